#pragma once

#include "engine/optimize2d.h"
#include "engine/panels.h"
#include "engine/schemes.h"
#include "engine/settings.h"
#include "engine/shortage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace barvell::engine {

// One stock row of a job: bars of one length (or, in best-dimension mode, a range of lengths) of
// one material type. Lengths and prices are scaled integers (value x 1000).
struct StockRow
{
    std::string Label;
    std::string MaterialType;
    int32_t Length = 0;     // the bar length before edge trim; in best-dimension mode the shortest
    std::string LengthText; // the length as typed (shown by the report)
    int32_t MaxLength = 0;  // best-dimension mode: the longest bar that may be bought; else 0
    int32_t Quantity = 0;   // bars on hand (0 in best-dimension mode)
    int32_t Price = 0;      // scaled price of one bar (of one unit of length in best-dimension mode)
    int32_t Priority = 0;
    std::string Comment;
};

// One piece row of a job: pieces of one length and material type.
struct PieceRow
{
    std::string Label;
    std::string MaterialType;
    int32_t Length = 0; // scaled, without the blade width
    std::string LengthText;
    int32_t MaxQuantity = 0;    // at most this many are cut (rows below 1 are left out)
    int32_t WantedQuantity = 0; // at least this many should be cut
    std::string Comment;
};

// Everything a job hands to the engine besides its settings.
struct CuttingInput
{
    std::vector<StockRow> Stocks;
    std::vector<PieceRow> Pieces;
    // Material types the user did not select for optimising: their stocks are left out.
    std::vector<std::string> SkippedTypes;
    // Trim taken off both ends of every bar (scaled), and off both sides of its unit width.
    int32_t EdgeTrimLength = 0;
    int32_t EdgeTrimWidth = 0;
    // The label prefix of offcut rows (Update All's offcut prefix): such rows cannot be bought.
    std::string OffcutPrefix;
};

// What a successful job leaves: the cutting patterns joined over every material type, and the
// lists they refer to. A value: it owns everything it holds (the patterns share their piece lists
// with each other, never with an engine) and may be copied, moved and read from any thread.
struct CuttingResult
{
    // The patterns, by material type and then utilisation (the job puts them in report order:
    // material type, stock label, utilisation descending). Each carries its stock's label, index, price and
    // texts, its lengths with one blade width (use real_cx) and in p_number the number of bars cut this way.
    TSchemes Patterns;
    // The stock rows of the material types run, with their material type (engine `sheets`).
    TPanels Stocks;
    // The piece rows run, longest first per material type; p_number = maximum quantity
    // (engine `parts`).
    TPanels Pieces;
    // Aligned with Pieces; p_number = wanted quantity (engine `MinParts`).
    TPanels WantedQuantities;
    // Bars left per stock index of each material type run, negative when more bars were needed
    // than on hand (engine `m_rest_sheets`).
    TPanels StockLeft;
    // One line per material type that gave no pattern, in the order of the types, and one per
    // material type whose wanted pieces could not all be cut.
    std::vector<std::string> Messages;
    // Short of stock: the bars to buy beyond the stock on hand (only standard bars, one line per
    // stock row, in the order of the types and rows), and the wanted pieces that no bar on hand or
    // to buy holds.
    std::vector<Purchase> Purchases;
    std::vector<UncutPiece> Uncut;
    // Set by a planning method that proves how good its plan is (never by the engine's own
    // search): the plan's objective and a lower bound of every possible plan's, summed over the
    // material types, in bars, scaled stock length or scaled price.
    struct QualityBound
    {
        enum class Unit { Bars, Length, Cost };
        bool Present = false;
        Unit Kind = Unit::Bars;
        double Objective = 0.0;
        double LowerBound = 0.0;
        // The gap in percent of the plan (never negative).
        double GapPercent() const
        {
            return Objective <= 0.0 || LowerBound >= Objective ? 0.0
                                                               : (Objective - LowerBound) / Objective * 100.0;
        }
    } Bound;
    // The settings as the job left them: a best-dimension run clears CostOptimize. Progress and
    // Stop are always empty.
    EngineSettings Settings;
    // A stop request ended the planning early: the patterns are the best found by then.
    bool Stopped = false;

    // No pattern: no job ran, or it failed.
    bool Empty() const { return Patterns.Empty(); }
    // Back to the empty state (default settings, no messages).
    void Reset() { *this = CuttingResult{}; }
};

// The outcome of Optimize: a result, or the refusal text. A refusal keeps the messages and
// settings the run had reached in Result (its lists are empty).
struct CuttingOutcome
{
    CuttingResult Result;
    std::string Refusal;

    bool Ok() const { return !Result.Empty(); }
};

// The one call for cutting a job. Runs every material type of the stock rows (in the order they
// first appear, skipping input.SkippedTypes) through one TOptimize2d, with the best-dimension
// search when settings.BestDimension is set, joins the results, gives each pattern's pieces its
// material type and sorts the patterns by utilisation.
//
// settings: the job's engine settings (blade width, speed, cost and bundle choice, messages,
// progress callback, random state). Optimize advances the random state and clears CostOptimize
// in best-dimension mode; the outcome's Result.Settings is a copy of settings at the end without
// the progress callback. Progress is reported on the calling thread.
//
// Fails (Ok() false, Refusal says why) when a wanted piece fits no stock of its type, when the
// engine refuses a row (its text followed by "[" + TabStocks + "-\"label\"]" or
// "=[" + TabPieces + "-\"label\"]"), or when no material type gave a pattern
// (MSG_CANT_GET_RESULT followed by the last engine text). Never throws: an exception becomes
// MSG_CANT_GET_RESULT + "[" + its text + "]".
//
// planner: plans each material type instead of the engine's own search (not in best-dimension
// mode). It is given the type's rows as the engine took them (checked by AddSheet and AddPart,
// pieces ordered longest first and numbered) and the settings, and returns the patterns and the
// stock left, or the error text.
struct TypeRows
{
    const std::string& MaterialType;
    const TPanels& Stocks; // engine `sheets`
    const TPanels& Pieces; // engine `parts` (p_number = maximum quantity)
    const TPanels& Wanted; // engine `MinParts`
};
struct TypePlan
{
    std::string Error; // empty on success
    // As TOptimize2d::Run leaves best_result and m_rest_sheets.
    TSchemes Patterns;
    TPanels StockLeft;
};
using TypePlanner = std::function<TypePlan(const TypeRows& rows, const EngineSettings& settings)>;
CuttingOutcome Optimize(const CuttingInput& input, EngineSettings& settings, const TypePlanner& planner = {});

} // namespace barvell::engine
