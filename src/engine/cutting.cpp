#include "engine/cutting.h"

#include "engine/optimize2d.h"
#include "engine/pubfunc.h"
#include "engine/seeds.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace barvell::engine {

namespace {

// Every bar and piece is one unit of width (scaled); the engine works on lengths only.
constexpr int32_t UnitWidth = 1000;

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A stock length less twice the trim at its ends, kept inside 32 bits (a trim longer than the
// bar leaves a length the engine refuses).
int32_t Trimmed(int32_t length, int32_t trim)
{
    const int64_t value = static_cast<int64_t>(length) - 2 * static_cast<int64_t>(trim);
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Utilisation of a result; a result without a pattern rates 0.
double URate(const TSchemes& result, int32_t bladeWidth)
{
    return result.Empty() ? 0.0 : result.GetURate(bladeWidth);
}

// The pieces a pattern counts take the pattern's material type. Patterns of one engine run share
// their piece list, so each list is copied once per material type.
void GiveCountsTheirType(TSchemes& result)
{
    std::map<std::pair<const TPanels*, std::string>, std::shared_ptr<const TPanels>> typed;
    for (TPacket& pattern : result.schemes) {
        if (!pattern.pieces)
            continue;
        auto key = std::make_pair(pattern.pieces.get(), pattern.MatType);
        auto found = typed.find(key);
        if (found == typed.end()) {
            auto copy = std::make_shared<TPanels>(*pattern.pieces);
            for (T2DStock& piece : *copy)
                piece.MatType = pattern.MatType;
            found = typed.emplace(key, std::move(copy)).first;
        }
        pattern.pieces = found->second;
    }
}

// One call of Optimize.
class CuttingRun
{
  public:
    CuttingRun(const CuttingInput& input, EngineSettings& settings, const TypePlanner& planner)
        : m_in(input), m_settings(settings), m_planner(planner)
    {
    }

    CuttingOutcome Run()
    {
        m_settings.OffcutPrefix = m_in.OffcutPrefix;
        try {
            RunAllTypes();
        } catch (const std::exception& e) {
            Fail(m_settings.Messages.MSG_CANT_GET_RESULT + "[" + e.what() + "]");
        }
        m_outcome.Result.Settings = m_settings;
        m_outcome.Result.Settings.Progress = nullptr;
        m_outcome.Result.Stopped = m_settings.StopRequested();
        m_outcome.Result.Settings.Stop = {};
        return std::move(m_outcome);
    }

  private:
    const EngineMessages& Texts() const { return m_settings.Messages; }

    // Ends the run without a result; the messages so far stay.
    void Fail(std::string refusal)
    {
        CuttingResult& result = m_outcome.Result;
        m_outcome.Refusal = std::move(refusal);
        result.Patterns.RemoveAll();
        result.Stocks.RemoveAll();
        result.Pieces.RemoveAll();
        result.WantedQuantities.RemoveAll();
        result.StockLeft.RemoveAll();
    }

    std::string TypeLine(const std::string& type, const std::string& text) const
    {
        return "------>  " + Texts().MaterialTypeCaption + " [" + type + "] \"" + text + "\"";
    }

    // The first wanted piece that fits no stock of its material type, as the refusal text.
    std::string PieceCheck() const
    {
        for (const PieceRow& piece : m_in.Pieces) {
            if (piece.MaxQuantity < 1)
                continue;
            bool fits = false;
            for (const StockRow& stock : m_in.Stocks) {
                if (stock.MaterialType != piece.MaterialType)
                    continue;
                // Smaller side against smaller side, larger against larger.
                const int32_t pieceSmall = std::min(piece.Length, UnitWidth);
                const int32_t pieceLarge = std::max(piece.Length, UnitWidth);
                const int32_t stockSmall = std::min(stock.Length, UnitWidth);
                const int32_t stockLarge = std::max(stock.Length, UnitWidth);
                if (pieceSmall <= stockSmall && pieceLarge <= stockLarge) {
                    fits = true;
                    break;
                }
            }
            if (!fits)
                return "ERROR :[" + piece.Label + "] [" + piece.MaterialType + "]" + piece.LengthText +
                       " is longer than all raw stocks" +
                       " or can NOT find any raw stocks with material type : [" + piece.MaterialType + "]";
        }
        return {};
    }

    // Fills the engine with the rows of one material type. Returns the refusal text, empty when
    // every row was taken; stockCount receives the number of stock rows.
    std::string AddRows(TOptimize2d& optimizer, const std::string& type, int& stockCount) const
    {
        stockCount = 0;
        for (const StockRow& s : m_in.Stocks) {
            if (s.MaterialType != type)
                continue;
            ++stockCount;
            std::string refusal = optimizer.AddSheet(s.Label, s.LengthText, "1", s.Comment, "",
                                                     Trimmed(s.Length, m_in.EdgeTrimLength), s.MaxLength,
                                                     Trimmed(UnitWidth, m_in.EdgeTrimWidth), s.Quantity,
                                                     s.Priority, s.Price, owSheet);
            if (!refusal.empty())
                return refusal + "[" + Texts().TabStocks + "-\"" + s.Label + "\"]";
        }
        std::vector<TOptimize2d::PieceToAdd> pieces;
        for (const PieceRow& p : m_in.Pieces) {
            if (p.MaterialType != type || p.MaxQuantity < 1)
                continue;
            pieces.push_back({p.Label, p.LengthText, p.Comment, p.Length, UnitWidth, p.MaxQuantity,
                              p.WantedQuantity, shRect, nullptr});
        }
        size_t refused = 0;
        if (std::string refusal = optimizer.AddParts(pieces, &refused); !refusal.empty())
            return refusal + "=[" + Texts().TabPieces + "-\"" + pieces[refused].label + "\"]";
        return {};
    }

    void RunAllTypes()
    {
        std::vector<std::string> types;
        for (const StockRow& stock : m_in.Stocks)
            if (!Contains(types, stock.MaterialType))
                types.push_back(stock.MaterialType);

        TOptimize2d optimizer(m_settings);
        std::optional<std::string> pieceCheck;
        CuttingResult joined;
        std::string lastEngineText;
        std::vector<std::string>& messages = m_outcome.Result.Messages;

        for (const std::string& type : types) {
            if (Contains(m_in.SkippedTypes, type))
                continue;
            optimizer.RemoveAll();

            // The check covers the pieces of every type: made once, for the first type planned.
            if (!pieceCheck)
                pieceCheck = PieceCheck();
            if (!pieceCheck->empty())
                return Fail(*pieceCheck);
            int stockCount = 0;
            if (std::string refusal = AddRows(optimizer, type, stockCount); !refusal.empty())
                return Fail(std::move(refusal));
            if (optimizer.parts.Empty()) {
                messages.push_back("------>  " + Texts().MaterialTypeCaption + " [" + type + "] " +
                                   Texts().TabPieces + "'" + Texts().PartQtyCaption + "=0");
                continue;
            }
            m_settings.ReportProgress(ProgressStep::One);

            if (m_settings.BestDimension && stockCount >= 2) {
                messages.push_back(TypeLine(type, Texts().MSG_ONE_STOCK_PER_TYPE_IN_FIND_DIMENSION));
                continue;
            }
            if (m_settings.BestDimension)
                BestDimensionSearch(optimizer);
            lastEngineText =
                m_planner && !m_settings.BestDimension ? PlanType(optimizer, type) : optimizer.Run();

            if (!lastEngineText.empty()) {
                messages.push_back(TypeLine(type, lastEngineText));
            } else if (optimizer.best_result.Empty()) {
                messages.push_back(TypeLine(type, Texts().MSG_CANT_GET_RESULT));
            } else {
                if (!m_settings.BestDimension)
                    SettleShortage(optimizer, type, joined);
                for (TPacket& pattern : optimizer.best_result.schemes)
                    pattern.MatType = type;
                for (T2DStock& s : optimizer.sheets)
                    s.MatType = type;
                for (T2DStock& p : optimizer.parts)
                    p.MatType = type;
                joined.Patterns.AppendSchemes(optimizer.best_result);
                joined.Stocks.AppendPanels(optimizer.sheets);
                joined.Pieces.AppendPanels(optimizer.parts);
                joined.WantedQuantities.AppendPanels(optimizer.MinParts);
                joined.StockLeft.AppendPanels(optimizer.m_rest_sheets);
            }
        }

        if (joined.Patterns.Empty())
            return Fail(Texts().MSG_CANT_GET_RESULT + lastEngineText);

        CuttingResult& result = m_outcome.Result;
        result.Patterns = std::move(joined.Patterns);
        result.Stocks = std::move(joined.Stocks);
        result.Pieces = std::move(joined.Pieces);
        result.WantedQuantities = std::move(joined.WantedQuantities);
        result.StockLeft = std::move(joined.StockLeft);
        result.Purchases = std::move(joined.Purchases);
        result.Uncut = std::move(joined.Uncut);
        GiveCountsTheirType(result.Patterns);
        result.Patterns.SortUtilization(m_settings.BladeWidth);
    }

    // A plan of one material type that uses more bars than are on hand uses the bars on hand first
    // and buys only standard bars (SettleShortage); the bars to buy and the pieces that cannot be
    // cut go into `joined`, and a line naming those pieces into the messages. A plan within the
    // stock is left exactly as it is.
    void SettleShortage(TOptimize2d& optimizer, const std::string& type, CuttingResult& joined)
    {
        const ShortageSettlement settled =
            engine::SettleShortage(optimizer.best_result, optimizer.sheets, optimizer.parts,
                                   optimizer.MinParts, m_settings.BladeWidth, m_settings.OffcutPrefix);
        const TPanels& stocks = optimizer.sheets;
        for (int s = 0; s < stocks.Count(); ++s) {
            const int64_t bars = settled.Bought[static_cast<size_t>(s)];
            if (bars > 0)
                joined.Purchases.push_back(
                    {stocks[s].p_lab, type, stocks[s].disp_XSize, stocks[s].p_cx, stocks[s].p_cost, bars});
        }
        std::string uncutText;
        for (int i = 0; i < optimizer.parts.Count(); ++i) {
            const int64_t missing = settled.Uncut[static_cast<size_t>(i)];
            if (missing <= 0)
                continue;
            const T2DStock& piece = optimizer.parts[i];
            const int64_t wanted = optimizer.MinParts[i].p_number;
            joined.Uncut.push_back({piece.p_lab, type, piece.disp_XSize, missing, wanted});
            uncutText += (uncutText.empty() ? "" : ", ") + piece.p_lab + " " + piece.disp_XSize + " (" +
                         std::to_string(missing) + " of " + std::to_string(wanted) + ")";
        }
        if (!uncutText.empty())
            m_outcome.Result.Messages.push_back(
                TypeLine(type, "cannot be cut, no bar on hand or to buy holds them: " + uncutText));
        if (!settled.Changed)
            return;
        optimizer.best_result.SortUtilization(m_settings.BladeWidth);
        for (int s = 0; s < optimizer.m_rest_sheets.Count() && s < stocks.Count(); ++s) {
            const size_t ps = static_cast<size_t>(s);
            T2DStock& rest = optimizer.m_rest_sheets[s];
            rest.SetNegativeNumber(
                static_cast<int32_t>(rest.p_number + settled.UsedBefore[ps] - settled.UsedAfter[ps]));
        }
    }

    // The planner's plan of the rows loaded into optimizer, left where Run leaves its result.
    std::string PlanType(TOptimize2d& optimizer, const std::string& type) const
    {
        optimizer.best_result.RemoveAll();
        optimizer.m_rest_sheets.RemoveAll();
        if (std::string error = optimizer.GenAllPartsId(); !error.empty())
            return error;
        TypePlan plan =
            m_planner(TypeRows{type, optimizer.sheets, optimizer.parts, optimizer.MinParts}, m_settings);
        if (!plan.Error.empty())
            return plan.Error;
        optimizer.best_result = std::move(plan.Patterns);
        optimizer.m_rest_sheets = std::move(plan.StockLeft);
        return {};
    }

    // Picks the bar length between the only stock's length and its longest length that gives the
    // best utilisation, and leaves it in the optimizer's stock for the final run.
    void BestDimensionSearch(TOptimize2d& optimizer)
    {
        m_settings.CostOptimize = false;
        const double estimate = RoundEven(optimizer.parts.GetTotalArea() / 1000.0 +
                                          static_cast<double>(optimizer.parts.GetTotalNumber()) *
                                              static_cast<double>(m_settings.BladeWidth));
        const T2DStock stock = optimizer.sheets[0];
        // Every run adds the blade width to the lists it is given, so the candidate runs start
        // from the lists as given, without the allowance the length search needs.
        TPanels keptSheets;
        TPanels keptParts;
        keptSheets.Copy(optimizer.sheets);
        keptParts.Copy(optimizer.parts);
        std::vector<int32_t> candidates;
        if (estimate >= stock.p_cx && estimate <= stock.p_max_cx) {
            candidates.push_back(static_cast<int32_t>(estimate));
        } else {
            // The fillings of a bar count one blade width per piece.
            optimizer.GenAllRealXY();
            std::array<int32_t, 10> lengths{};
            const int count =
                TSeeds::FindTheBestPanelDimension(optimizer.parts, stock.p_cx, stock.p_max_cx, lengths);
            candidates.assign(lengths.begin(), lengths.begin() + std::clamp(count, 0, 10));
        }

        TSchemes bestResult;
        TPanels bestSheets;
        for (const int32_t length : candidates) {
            optimizer.sheets.Copy(keptSheets);
            optimizer.parts.Copy(keptParts);
            optimizer.sheets[0].p_cx = length;
            optimizer.Run();
            if (URate(optimizer.best_result, m_settings.BladeWidth) >
                URate(bestResult, m_settings.BladeWidth)) {
                bestResult.Copy(optimizer.best_result);
                bestSheets.Copy(optimizer.sheets);
            }
        }
        optimizer.best_result.Copy(bestResult);
        optimizer.sheets.Copy(bestSheets);
        optimizer.parts.Copy(keptParts);
        if (!optimizer.sheets.Empty())
            for (TPacket& pattern : optimizer.best_result.schemes)
                pattern.p_cx = optimizer.sheets[0].p_cx;
    }

    const CuttingInput& m_in;
    EngineSettings& m_settings;
    const TypePlanner& m_planner;
    CuttingOutcome m_outcome;
};

} // namespace

CuttingOutcome Optimize(const CuttingInput& input, EngineSettings& settings, const TypePlanner& planner)
{
    return CuttingRun(input, settings, planner).Run();
}

} // namespace barvell::engine
