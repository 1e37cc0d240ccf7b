#include "app/job.h"

#include "app/job_inputs.h"
#include "app/report.h"
#include "app/snapshot.h"
#include "engine/optimize2d.h"
#include "engine/pubfunc.h"
#include "engine/seeds.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <limits>
#include <map>
#include <memory>

namespace barvell::app {

namespace {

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
double URate(const engine::TSchemes& result, int32_t bladeWidth)
{
    return result.Empty() ? 0.0 : result.GetURate(bladeWidth);
}

// The state of one job's engine part.
class JobRun
{
  public:
    JobRun(const JobInput& input, const JobProgress& progress) : m_in(input)
    {
        const JobSettings& s = input.Settings;
        m_settings.BladeWidth = s.BladeWidth;
        m_settings.SpeedLevel = s.SpeedLevel;
        m_settings.CostOptimize = s.CostOptimize;
        m_settings.BundleOptimize = s.BundleOptimize;
        m_settings.BestDimension = s.BestDimension;
        m_settings.MinOffcutSize = s.MinOffcutSize;
        m_settings.SearchTimeLimitMinutes = 120;
        m_settings.EngineRandomState = 479;
        m_settings.SearchStartTime = std::chrono::steady_clock::now();
        m_settings.Messages = input.Texts.Engine;
        m_settings.Progress = progress;
    }

    JobResult Run()
    {
        try {
            StartOptimizeProcess();
        } catch (const std::exception& e) {
            Fail(m_in.Texts.CantGetResult + "[" + e.what() + "]");
        }
        m_settings.Progress = nullptr;
        m_result.Settings = m_settings;
        return std::move(m_result);
    }

  private:
    // Ends the job without a result.
    void Fail(std::string error)
    {
        m_result.JobError = std::move(error);
        m_result.best_result.RemoveAll();
        m_result.sheets.RemoveAll();
        m_result.parts.RemoveAll();
        m_result.MinParts.RemoveAll();
        m_result.m_rest_sheets.RemoveAll();
    }

    std::string TypeLine(const std::string& type, const std::string& text) const
    {
        return "------>  " + m_in.Texts.MaterialType + " [" + type + "] \"" + text + "\"";
    }

    // The first wanted piece that fits no stock of its material type, as the job's error text.
    std::string PieceCheck() const
    {
        for (const engine::T2DStock& piece : m_in.PieceItems) {
            if (piece.p_number < 1)
                continue;
            bool fits = false;
            for (const engine::T2DStock& stock : m_in.StockItems) {
                if (stock.MatType != piece.MatType)
                    continue;
                // Smaller side against smaller side, larger against larger.
                const int32_t pieceSmall = std::min(piece.p_cx, piece.p_cy);
                const int32_t pieceLarge = std::max(piece.p_cx, piece.p_cy);
                const int32_t stockSmall = std::min(stock.p_cx, stock.p_cy);
                const int32_t stockLarge = std::max(stock.p_cx, stock.p_cy);
                if (pieceSmall <= stockSmall && pieceLarge <= stockLarge) {
                    fits = true;
                    break;
                }
            }
            if (!fits)
                return "ERROR :[" + piece.p_lab + "] [" + piece.MatType + "]" + piece.disp_XSize +
                       " is longer than all raw stocks" +
                       " or can NOT find any raw stocks with material type : [" + piece.MatType + "]";
        }
        return {};
    }

    void StartOptimizeProcess()
    {
        std::vector<std::string> jobTypes;
        for (const engine::T2DStock& stock : m_in.StockItems)
            if (!Contains(jobTypes, stock.MatType))
                jobTypes.push_back(stock.MatType);

        engine::TOptimize2d optimizer(m_settings);
        engine::TSchemes resultSchemes;
        engine::TPanels resultSheets;
        engine::TPanels resultParts;
        engine::TPanels resultMinParts;
        engine::TPanels resultRestSheets;
        std::string lastEngineText;

        for (const std::string& type : jobTypes) {
            if (!Contains(m_in.CheckedTypeNames, type) && Contains(m_in.TypeNames, type))
                continue;
            optimizer.RemoveAll();
            m_result.ReportBoxCleared = true;

            if (std::string error = PieceCheck(); !error.empty())
                return Fail(std::move(error));

            int stockCount = 0;
            for (const engine::T2DStock& s : m_in.StockItems) {
                if (s.MatType != type)
                    continue;
                ++stockCount;
                std::string refusal =
                    optimizer.AddSheet(s.p_lab, s.disp_XSize, s.disp_YSize, s.disp_Comment, "",
                                       Trimmed(s.p_cx, m_in.Settings.EdgeTrimLength), s.p_max_cx,
                                       Trimmed(s.p_cy, m_in.Settings.EdgeTrimWidth), s.p_number, s.Priority,
                                       s.p_cost, engine::owSheet);
                if (!refusal.empty())
                    return Fail(refusal + "[" + m_in.Texts.TabStocks + "-\"" + s.p_lab + "\"]");
            }
            for (int i = 0; i < m_in.PieceItems.Count(); ++i) {
                const engine::T2DStock& p = m_in.PieceItems[i];
                if (p.MatType != type || p.p_number < 1)
                    continue;
                std::string refusal = optimizer.AddPart(
                    p.p_lab, p.disp_XSize, p.disp_YSize, p.disp_Comment, p.p_cx, p.p_cy, p.p_can_rotate,
                    p.p_number, m_in.PieceQtyItems[i].p_number, p.p_shape, p.pPartEdge);
                if (!refusal.empty())
                    return Fail(refusal + "=[" + m_in.Texts.TabPieces + "-\"" + p.p_lab + "\"]");
            }
            if (optimizer.parts.Empty()) {
                m_result.JobMessages.push_back("------>  " + m_in.Texts.MaterialType + " [" + type + "] " +
                                               m_in.Texts.TabPieces + "'" + m_in.Texts.PartQty + "=0");
                continue;
            }
            m_settings.ReportProgress(engine::ProgressStep::One);

            if (m_settings.BestDimension && stockCount >= 2) {
                m_result.JobMessages.push_back(TypeLine(type, m_in.Texts.OneStockPerType));
                continue;
            }
            if (m_settings.BestDimension)
                BestDimensionSearch(optimizer);
            lastEngineText = optimizer.Run();

            if (!lastEngineText.empty()) {
                m_result.JobMessages.push_back(TypeLine(type, lastEngineText));
            } else if (optimizer.best_result.Empty()) {
                m_result.JobMessages.push_back(TypeLine(type, m_in.Texts.CantGetResult));
            } else {
                for (engine::TPacket& pattern : optimizer.best_result.schemes)
                    pattern.MatType = type;
                for (engine::T2DStock& s : optimizer.sheets)
                    s.MatType = type;
                for (engine::T2DStock& p : optimizer.parts)
                    p.MatType = type;
                resultSchemes.AppendSchemes(optimizer.best_result);
                resultSheets.AppendPanels(optimizer.sheets);
                resultParts.AppendPanels(optimizer.parts);
                resultMinParts.AppendPanels(optimizer.MinParts);
                resultRestSheets.AppendPanels(optimizer.m_rest_sheets);
            }
        }

        if (resultSchemes.Empty())
            return Fail(m_in.Texts.CantGetResult + lastEngineText);

        m_result.best_result.Copy(resultSchemes);
        m_result.parts.Copy(resultParts);
        m_result.MinParts.Copy(resultMinParts);
        m_result.sheets.Copy(resultSheets);
        m_result.m_rest_sheets.Copy(resultRestSheets);
        GiveCountsTheirType(m_result.best_result);
        m_result.best_result.SortUtilization(m_settings.BladeWidth);
    }

    // The pieces a pattern counts take the pattern's material type. Patterns of one engine run
    // share their piece list, so each list is copied once per material type.
    static void GiveCountsTheirType(engine::TSchemes& result)
    {
        std::map<std::pair<const engine::TPanels*, std::string>, std::shared_ptr<const engine::TPanels>>
            typed;
        for (engine::TPacket& pattern : result.schemes) {
            if (!pattern.pieces)
                continue;
            auto key = std::make_pair(pattern.pieces.get(), pattern.MatType);
            auto found = typed.find(key);
            if (found == typed.end()) {
                auto copy = std::make_shared<engine::TPanels>(*pattern.pieces);
                for (engine::T2DStock& piece : *copy)
                    piece.MatType = pattern.MatType;
                found = typed.emplace(key, std::move(copy)).first;
            }
            pattern.pieces = found->second;
        }
    }

    // Picks the bar length between the only stock's length and its longest length that gives the
    // best utilisation, and leaves it in the optimizer's stock for the final run.
    void BestDimensionSearch(engine::TOptimize2d& optimizer)
    {
        m_settings.CostOptimize = false;
        const double estimate = engine::RoundEven(optimizer.parts.GetTotalArea() / 1000.0 +
                                                  static_cast<double>(optimizer.parts.GetTotalNumber()) *
                                                      static_cast<double>(m_settings.BladeWidth));
        const engine::T2DStock stock = optimizer.sheets[0];
        std::vector<int32_t> candidates;
        if (estimate >= stock.p_cx && estimate <= stock.p_max_cx) {
            candidates.push_back(static_cast<int32_t>(estimate));
        } else {
            optimizer.GenAllRealXY();
            std::array<int32_t, 10> lengths{};
            const int count = engine::TSeeds::FindTheBestPanelDimension(optimizer.parts, stock.p_cx,
                                                                        stock.p_max_cx, lengths);
            candidates.assign(lengths.begin(), lengths.begin() + std::clamp(count, 0, 10));
        }

        engine::TPanels keptSheets;
        engine::TPanels keptParts;
        keptSheets.Copy(optimizer.sheets);
        keptParts.Copy(optimizer.parts);
        engine::TSchemes bestResult;
        engine::TPanels bestSheets;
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
        if (!optimizer.sheets.Empty())
            for (engine::TPacket& pattern : optimizer.best_result.schemes)
                pattern.p_cx = optimizer.sheets[0].p_cx;
    }

    const JobInput& m_in;
    engine::EngineSettings m_settings;
    JobResult m_result;
};

} // namespace

JobTexts JobTexts::From(const captions::CaptionTable& table)
{
    JobTexts texts;
    texts.MaterialType = CaptionOr(table, "Material Type Caption", "Stocks Type");
    texts.TabStocks = CaptionOr(table, "Tab Stocks", "Stocks");
    texts.TabPieces = CaptionOr(table, "Tab Pieces", "Pieces");
    texts.PartQty = CaptionOr(table, "Part Qty Caption", "quantity");
    texts.OneStockPerType = CaptionOr(table, "MSG_ONE_STOCK_PER_TYPE_IN_FIND_DIMENSION",
                                      ". only allow one record per material type.");
    texts.CantGetResult =
        CaptionOr(table, "MSG_CANT_GET_RESULT", "can not get solution, please check the data.");
    engine::EngineMessages& m = texts.Engine;
    m.MSG_STOCK_LABEL_CANT_BE_EMPTY =
        CaptionOr(table, "MSG_STOCK_LABEL_CANT_BE_EMPTY", m.MSG_STOCK_LABEL_CANT_BE_EMPTY);
    m.MSG_STOCK_LENGTH_FORMAT_INVALID =
        CaptionOr(table, "MSG_STOCK_LENGTH_FORMAT_INVALID", m.MSG_STOCK_LENGTH_FORMAT_INVALID);
    m.MSG_STOCK_QTY_FORMAT_INVALID =
        CaptionOr(table, "MSG_STOCK_QTY_FORMAT_INVALID", m.MSG_STOCK_QTY_FORMAT_INVALID);
    m.MSG_STOCK_COST_FORMAT_INVALID =
        CaptionOr(table, "MSG_STOCK_COST_FORMAT_INVALID", m.MSG_STOCK_COST_FORMAT_INVALID);
    m.MSG_PIECE_LABEL_CANT_BE_EMPTY =
        CaptionOr(table, "MSG_PIECE_LABEL_CANT_BE_EMPTY", m.MSG_PIECE_LABEL_CANT_BE_EMPTY);
    m.MSG_PIECE_LENGTH_FORMAT_INVALID =
        CaptionOr(table, "MSG_PIECE_LENGTH_FORMAT_INVALID", m.MSG_PIECE_LENGTH_FORMAT_INVALID);
    m.MSG_PIECE_QTY_FORMAT_INVALID =
        CaptionOr(table, "MSG_PIECE_QTY_FORMAT_INVALID", m.MSG_PIECE_QTY_FORMAT_INVALID);
    m.MSG_LABEL_ISNT_UNIQUE = CaptionOr(table, "MSG_LABEL_ISNT_UNIQUE", m.MSG_LABEL_ISNT_UNIQUE);
    m.MSG_PIECE_DATA_IS_EMPTY = CaptionOr(table, "MSG_PIECE_DATA_IS_EMPTY", m.MSG_PIECE_DATA_IS_EMPTY);
    m.MSG_CANT_GET_RESULT = texts.CantGetResult;
    return texts;
}

PreparedJob StartOptimize(Workspace& ws)
{
    PreparedJob job;
    job.SnapshotError = DumpErrorForCutomer(ws);

    ws.Settings.EngineRandomState = 479;
    ws.Optimizer.RemoveAll();
    ws.UpdateEnabled = true;
    ws.JobRunning = true;
    ws.JobError.clear();
    ws.Report.TotalUsedStock = 0;
    ws.Report.StockSectionLines.clear();
    ws.Report.StockSectionLinesCsv.clear();
    ws.Report.PieceSectionLines.clear();
    ws.Report.PieceSectionLinesCsv.clear();
    ws.Report.ReportLines.clear();
    ws.Report.ReportLinesCsv.clear();

    JobInput& in = job.Input;
    job.Failure = ReadOption(OptionTextsOf(ws), ws.Captions, ws.Job);
    if (job.Failure.Ok())
        job.Failure = ReadSheetsGrid(ws.StringGridSheets, ws.Job.BestDimension, ws.Captions, in.StockItems);
    if (job.Failure.Ok())
        job.Failure = ReadPartsGrid(ws.StringGridParts, ws.Captions, in.PieceItems, in.PieceQtyItems);
    in.Settings = ws.Job;
    in.TypeNames = ws.TypeNames;
    in.CheckedTypeNames = ws.CheckedTypeNames;
    in.Texts = JobTexts::From(ws.Captions);
    return job;
}

JobResult RunJob(const JobInput& input, const JobProgress& progress)
{
    return JobRun(input, progress).Run();
}

JobResult FailedJob(const data::Outcome& failure)
{
    JobResult result;
    result.JobError = failure.message;
    result.Place = failure;
    return result;
}

data::Outcome ThreadDone(Workspace& ws, JobResult result)
{
    ws.JobRunning = false;
    ws.JobError = result.JobError;
    ws.JobMessages = std::move(result.JobMessages);
    if (result.ReportBoxCleared)
        ws.Report.ReportBox.clear();
    // The engine settings as the job left them (the report shows the cost flag of the job); a job
    // whose inputs were refused never reached the engine.
    if (result.Place.message.empty()) {
        result.Settings.Progress = nullptr;
        ws.Settings = result.Settings;
        ws.Job.CostOptimize = ws.Settings.CostOptimize;
    }
    ws.Optimizer.RemoveAll();
    ws.Optimizer.best_result = std::move(result.best_result);
    ws.Optimizer.sheets = std::move(result.sheets);
    ws.Optimizer.parts = std::move(result.parts);
    ws.Optimizer.MinParts = std::move(result.MinParts);
    ws.Optimizer.m_rest_sheets = std::move(result.m_rest_sheets);

    data::Outcome outcome;
    if (!ws.Optimizer.best_result.Empty()) {
        BuildReport(ws, ws.Options.PrintTitle, std::time(nullptr));
        outcome.tab = data::Tab::Report;
        return outcome;
    }
    outcome = result.Place;
    outcome.message = ws.JobError;
    return outcome;
}

data::Outcome RunJobHere(Workspace& ws, const JobProgress& progress, std::string* snapshotError)
{
    PreparedJob job = StartOptimize(ws);
    if (snapshotError)
        *snapshotError = job.SnapshotError;
    if (!job.Ok())
        return ThreadDone(ws, FailedJob(job.Failure));
    return ThreadDone(ws, RunJob(job.Input, progress));
}

} // namespace barvell::app
