#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

namespace barvell::engine {

// Texts of the engine's messages. The defaults are the caption table's defaults of the same keys
// (a test of the job checks that they agree); the job fills them from the caption table so that a
// language file replaces them.
struct EngineMessages
{
    std::string MSG_STOCK_LABEL_CANT_BE_EMPTY = "the field can not be empty";
    std::string MSG_STOCK_LENGTH_FORMAT_INVALID = "the data of field is invalid";
    std::string MSG_STOCK_QTY_FORMAT_INVALID = "the data of field is invalid";
    std::string MSG_STOCK_COST_FORMAT_INVALID = "the data of field is invalid";
    std::string MSG_PIECE_LABEL_CANT_BE_EMPTY = "the field can not be empty";
    std::string MSG_PIECE_LENGTH_FORMAT_INVALID = "the data of field is invalid";
    std::string MSG_PIECE_QTY_FORMAT_INVALID = "the data of field is invalid";
    std::string MSG_LABEL_ISNT_UNIQUE = "Name is not unique";
    std::string MSG_PIECE_DATA_IS_EMPTY = "pieces list is empty";
    std::string MSG_CANT_GET_RESULT = "can not get solution, please check the data.";
    // The optimal method found no plan before its time limit or a stop request.
    std::string MSG_PLAN_NOT_FOUND = "the optimal method found no plan within its time limit";
    // Words of the lines Optimize writes about a material type or a refused row.
    std::string MaterialTypeCaption = "Stocks Type";
    std::string TabStocks = "Stocks";
    std::string TabPieces = "Pieces";
    std::string PartQtyCaption = "quantity";
    std::string MSG_ONE_STOCK_PER_TYPE_IN_FIND_DIMENSION = ". only allow one record per material type.";

    bool operator==(const EngineMessages&) const = default;
};

// How far the engine has come: one step, or the whole bar's maximum at once.
enum class ProgressStep { One, Full };

// Everything the engine reads or writes besides its lists. One object per job; the engine keeps a
// reference to it, so a job on a worker thread shares nothing with anything else.
struct EngineSettings
{
    int32_t BladeWidth = 0; // scaled kerf
    int SpeedLevel = 2;     // 0..2
    bool CostOptimize = false;
    bool BundleOptimize = false;
    bool BestDimension = false;
    int32_t MinOffcutSize = 0; // scaled
    // The label prefix of offcut rows, which cannot be bought (set by Optimize from its input).
    std::string OffcutPrefix;
    int SearchTimeLimitMinutes = 120;
    bool SinglePassRun = true;       // set by TOptimize2d::Run
    bool FewPiecesPerType = false;   // set by the search
    int64_t EngineRandomState = 479; // reset to 479 at the start of every job
    // The search takes its exact shortcuts (a run of equal placements at once, a search that
    // cannot succeed ended before it starts). Off, it takes every step one by one: the tests
    // compare both ways.
    bool SearchShortcuts = true;
    std::chrono::steady_clock::time_point SearchStartTime{};
    EngineMessages Messages;
    // Called at the engine's progress points; may be empty. Runs on the engine's thread.
    std::function<void(ProgressStep)> Progress;
    // A request to stop: the search ends its construction and keeps the best solution it has
    // (it goes on until it has a first one).
    std::stop_token Stop;

    void ReportProgress(ProgressStep step) const
    {
        if (Progress)
            Progress(step);
    }
    bool StopRequested() const { return Stop.stop_requested(); }
};

// The engine's own pseudo-random function: an integer in 0..n-1 from the state in `settings`.
int EngineRandom(EngineSettings& settings, int n);
int EngineRandom(int64_t& state, int n);

} // namespace barvell::engine
