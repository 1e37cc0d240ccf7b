/*
 * Runs an optimising job in two halves around the Workspace. StartOptimize, on the user-interface
 * thread, resets the job and report groups, sets JobRunning and copies the settings and both
 * tables into a JobInput. RunJob plans on that copy alone, so a worker thread may run it, and
 * ThreadDone stores the JobResult, clears JobRunning and builds the report. FailedJob stands in
 * for RunJob when the reading failed, PlaceOfUncuttablePiece finds the cell behind an engine
 * refusal, and RunJobHere chains the halves on one thread.
 */
#include "app/job.h"

#include "app/job_inputs.h"
#include "app/report.h"
#include "app/snapshot.h"
#include "data/cell_values.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"
#include "optimal/optimal_method.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace barvell::app {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The method settings of a job from the settings it read.
engine::MethodSettings MethodSettingsOf(const JobInput& input)
{
    const JobSettings& s = input.Settings;
    engine::MethodSettings method;
    engine::EngineSettings& settings = method.Engine;
    settings.BladeWidth = s.BladeWidth;
    settings.SpeedLevel = s.SpeedLevel;
    settings.CostOptimize = s.CostOptimize;
    settings.BundleOptimize = s.BundleOptimize;
    settings.BestDimension = s.BestDimension;
    settings.MinOffcutSize = s.MinOffcutSize;
    // The search time limit and the random state are fixed here rather than read from the
    // settings; only the plan time limit comes from the job.
    settings.SearchTimeLimitMinutes = 120;
    settings.EngineRandomState = 479;
    // The clock starts when these settings are built, which RunJob does inside its call to Plan.
    settings.SearchStartTime = std::chrono::steady_clock::now();
    settings.Messages = input.Texts.Engine;
    method.TimeLimitSeconds = s.PlanTimeLimitSeconds;
    return method;
}

// The engine adds the blade width to every scaled length (at least 1000, the bar width of one
// unit) and the sum must fit 32 bits. When the blade width is the larger of the two it is the
// setting's fault and refused as too large; otherwise the row of the longest length is refused
// (a piece of 2147483 with a blade of 3 is the piece's fault).
data::Outcome CheckBladeRoom(const JobSettings& settings, const engine::TPanels& stockItems,
                             const engine::TPanels& pieceItems, const captions::CaptionTable& texts,
                             const data::TableGrid& sheets, const data::TableGrid& parts)
{
    // Starts at 1000, so when every length is shorter, a sum that overflows can only come from the
    // blade width and is blamed on it.
    int32_t longest = 1000;
    bool inStocks = true;
    for (const engine::TPanels* list : {&stockItems, &pieceItems})
        for (const engine::T2DStock& item : *list)
            if (std::max(item.p_cx, item.p_max_cx) > longest) {
                longest = std::max(item.p_cx, item.p_max_cx);
                inStocks = list == &stockItems;
            }
    // A negative blade width counts as 0.
    const int32_t blade = std::max(settings.BladeWidth, 0);
    // The sum is taken in 64 bits: a longest scaled length of 2147480000 with a blade of 5000
    // gives 2147485000, above 2147483647, and the job is refused.
    if (int64_t{longest} + blade <= std::numeric_limits<int32_t>::max())
        return {};
    data::Outcome outcome;
    if (blade < longest) {
        const data::TableGrid& grid = inStocks ? sheets : parts;
        const int lengthCol = inStocks ? data::StockColumn::Length : data::PieceColumn::Length;
        // Looks for the first row, from row 1, whose length cell reads exactly as the longest
        // value; in best-dimension mode the stocks' Qty column is read as a length too, and -1
        // stands for no second column.
        for (int row = 1; row < grid.RowCount() && outcome.message.empty(); ++row) {
            for (const int col :
                 {lengthCol, inStocks && settings.BestDimension ? int{data::StockColumn::Qty} : -1}) {
                const data::CellNumber length =
                    col < 0 ? data::CellNumber{}
                            : data::ReadCell(data::CellKind::Length, grid.Cell(col, row));
                if (!length.Ok() || length.value != longest)
                    continue;
                const char* key =
                    inStocks ? "MSG_STOCK_LENGTH_FORMAT_INVALID" : "MSG_PIECE_LENGTH_FORMAT_INVALID";
                outcome.message = texts.Text(key) + "['" + data::Trim(grid.Cell(col, row)) +
                                  "' is too large with the blade width of " +
                                  data::Trim(settings.BladeWidthText) + "]";
                outcome.tab = inStocks ? data::Tab::Stocks : data::Tab::Pieces;
                outcome.row = row;
                outcome.col = col;
                // Leaves the column loop; the row loop then stops because the message is set.
                break;
            }
        }
        // When no cell reads as the longest value, the blade width is blamed after all.
        if (!outcome.message.empty())
            return outcome;
    }
    // Here the bracketed part comes before the caption text, the reverse of the order in the cell
    // message.
    outcome.message = "['" + data::Trim(settings.BladeWidthText) + "' is too large]" +
                      texts.Text("MSG_BLADE_WIDTH_FORMAT_INVALID");
    outcome.tab = data::Tab::Settings;
    outcome.field = data::SettingsField::BladeWidth;
    return outcome;
}

} // namespace

engine::CuttingInput CuttingInputOf(const engine::TPanels& stockItems, const engine::TPanels& pieceItems,
                                    const engine::TPanels& pieceQtyItems,
                                    const std::vector<std::string>& typeNames,
                                    const std::vector<std::string>& checkedTypeNames,
                                    const JobSettings& settings)
{
    engine::CuttingInput input;
    input.Stocks.reserve(static_cast<size_t>(stockItems.Count()));
    for (const engine::T2DStock& s : stockItems) {
        engine::StockRow row;
        row.Label = s.p_lab;
        row.MaterialType = s.MatType;
        row.Length = s.p_cx;
        row.LengthText = s.disp_XSize;
        row.MaxLength = s.p_max_cx;
        row.Quantity = s.p_number;
        row.Price = s.p_cost;
        row.Priority = s.Priority;
        row.Comment = s.disp_Comment;
        input.Stocks.push_back(std::move(row));
    }
    input.Pieces.reserve(static_cast<size_t>(pieceItems.Count()));
    for (int i = 0; i < pieceItems.Count(); ++i) {
        const engine::T2DStock& p = pieceItems[i];
        engine::PieceRow row;
        row.Label = p.p_lab;
        row.MaterialType = p.MatType;
        row.Length = p.p_cx;
        row.LengthText = p.disp_XSize;
        row.MaxQuantity = p.p_number;
        // Wanted quantities are matched by index; a piece with no counterpart in pieceQtyItems
        // wants 0.
        row.WantedQuantity = i < pieceQtyItems.Count() ? pieceQtyItems[i].p_number : 0;
        row.Comment = p.disp_Comment;
        input.Pieces.push_back(std::move(row));
    }
    // Skipped types keep the order of typeNames and appear once each, even if typeNames repeats
    // one.
    for (const std::string& type : typeNames)
        if (!Contains(checkedTypeNames, type) && !Contains(input.SkippedTypes, type))
            input.SkippedTypes.push_back(type);
    input.EdgeTrimLength = settings.EdgeTrimLength;
    input.EdgeTrimWidth = settings.EdgeTrimWidth;
    return input;
}

// The texts are copied here so the engine part reads copies rather than the caption table; each
// engine field takes the text of the key it is named after, and the captions at the end take their
// caption keys.
JobTexts JobTexts::From(const captions::CaptionTable& table)
{
    JobTexts texts;
    engine::EngineMessages& m = texts.Engine;
    m.MSG_STOCK_LABEL_CANT_BE_EMPTY = table.Text("MSG_STOCK_LABEL_CANT_BE_EMPTY");
    m.MSG_STOCK_LENGTH_FORMAT_INVALID = table.Text("MSG_STOCK_LENGTH_FORMAT_INVALID");
    m.MSG_STOCK_QTY_FORMAT_INVALID = table.Text("MSG_STOCK_QTY_FORMAT_INVALID");
    m.MSG_STOCK_COST_FORMAT_INVALID = table.Text("MSG_STOCK_COST_FORMAT_INVALID");
    m.MSG_PIECE_LABEL_CANT_BE_EMPTY = table.Text("MSG_PIECE_LABEL_CANT_BE_EMPTY");
    m.MSG_PIECE_LENGTH_FORMAT_INVALID = table.Text("MSG_PIECE_LENGTH_FORMAT_INVALID");
    m.MSG_PIECE_QTY_FORMAT_INVALID = table.Text("MSG_PIECE_QTY_FORMAT_INVALID");
    m.MSG_LABEL_ISNT_UNIQUE = table.Text("MSG_LABEL_ISNT_UNIQUE");
    m.MSG_PIECE_DATA_IS_EMPTY = table.Text("MSG_PIECE_DATA_IS_EMPTY");
    m.MSG_CANT_GET_RESULT = table.Text("MSG_CANT_GET_RESULT");
    m.MSG_PLAN_NOT_FOUND = table.Text("MSG_PLAN_NOT_FOUND");
    m.MaterialTypeCaption = table.Text("Material Type Caption");
    m.TabStocks = table.Text("Tab Stocks");
    m.TabPieces = table.Text("Tab Pieces");
    m.PartQtyCaption = table.Text("Part Qty Caption");
    m.MSG_ONE_STOCK_PER_TYPE_IN_FIND_DIMENSION = table.Text("MSG_ONE_STOCK_PER_TYPE_IN_FIND_DIMENSION");
    return texts;
}

PreparedJob StartOptimize(Workspace& ws)
{
    PreparedJob job;
    // The snapshot is written before anything is reset; its error is only passed on and does not
    // stop the job.
    job.SnapshotError = DumpErrorForCutomer(ws);

    // Resetting first means a refused job leaves no result of an earlier run; JobRunning stays
    // true until ThreadDone, so every StartOptimize must end in ThreadDone.
    ws.Job.Reset();
    ws.Report.Reset();
    ws.Job.JobRunning = true;

    job.Failure = ReadOption(OptionTextsOf(ws), ws.Settings.Captions, ws.Job.Settings);
    engine::TPanels stockItems;
    engine::TPanels pieceItems;
    engine::TPanels pieceQtyItems;
    // Each reader runs only while every earlier step succeeded, so Failure holds the first error.
    if (job.Failure.Ok())
        job.Failure = ReadSheetsGrid(ws.Tables.Stocks().Grid, ws.Job.Settings.BestDimension,
                                     ws.Settings.Captions, stockItems);
    if (job.Failure.Ok())
        job.Failure = ReadPartsGrid(ws.Tables.Pieces().Grid, ws.Settings.Captions, pieceItems, pieceQtyItems);
    if (job.Failure.Ok())
        job.Failure = CheckBladeRoom(ws.Job.Settings, stockItems, pieceItems, ws.Settings.Captions,
                                     ws.Tables.Stocks().Grid, ws.Tables.Pieces().Grid);
    // The input is built even after a failure, from whatever rows were read; RunJobHere checks Ok
    // before running it.
    JobInput& in = job.Input;
    in.Settings = ws.Job.Settings;
    in.Cutting = CuttingInputOf(stockItems, pieceItems, pieceQtyItems, ws.Settings.TypeNames,
                                ws.Settings.CheckedTypeNames, ws.Job.Settings);
    // Rows of offcuts (named by Update All) cannot be bought when the stock runs short.
    in.Cutting.OffcutPrefix = ws.Settings.Options.OffcutsPrefix;
    in.Texts = JobTexts::From(ws.Settings.Captions);
    return job;
}

JobResult RunJob(const JobInput& input, const JobProgress& progress, std::stop_token stop)
{
    JobResult result;
    // The report box is emptied as soon as the engine takes up a material type.
    for (const engine::StockRow& stock : input.Cutting.Stocks)
        if (!Contains(input.Cutting.SkippedTypes, stock.MaterialType))
            result.ReportBoxCleared = true;
    // The method comes from the input's own copy of the settings, not from the Workspace.
    const std::unique_ptr<engine::PlanningMethod> method = optimal::MethodFor(input.Settings.Method);
    engine::CuttingOutcome outcome =
        method->Plan(input.Cutting, MethodSettingsOf(input), progress, std::move(stop));
    result.JobError = std::move(outcome.Refusal);
    result.Cutting = std::move(outcome.Result);
    result.Unticked = UntickedTypeLines(input.Cutting);
    // The unticked lines follow the engine's own messages.
    result.Cutting.Messages.insert(result.Cutting.Messages.end(), result.Unticked.begin(),
                                   result.Unticked.end());
    // Sorted here, so the stored result is already in report order.
    SortPatterns(result.Cutting.Patterns);
    return result;
}

std::vector<std::string> UntickedTypeLines(const engine::CuttingInput& input)
{
    std::vector<std::string> lines;
    // Traced: a skipped type with piece rows wanting 3 and 1 gives "... is not ticked, 4 pieces",
    // one wanting 1 gives "1 piece"; a skipped type with no piece rows gives no line, while rows
    // wanting 0 give "0 pieces".
    for (const std::string& type : input.SkippedTypes) {
        int64_t pieces = 0;
        bool rows = false;
        for (const engine::PieceRow& piece : input.Pieces) {
            if (piece.MaterialType != type)
                continue;
            rows = true;
            pieces += piece.WantedQuantity;
        }
        if (rows)
            lines.push_back("not optimised: type [" + type + "] is not ticked, " + std::to_string(pieces) +
                            (pieces == 1 ? " piece" : " pieces"));
    }
    return lines;
}

JobResult FailedJob(const data::Outcome& failure)
{
    JobResult result;
    result.JobError = failure.message;
    // Place keeps the failing outcome whole, so ThreadDone can send the user to its tab and cell.
    result.Place = failure;
    return result;
}

data::Outcome ThreadDone(Workspace& ws, JobResult result)
{
    JobState& job = ws.Job;
    job.JobRunning = false;
    job.JobError = result.JobError;
    job.Unticked = std::move(result.Unticked);
    if (result.ReportBoxCleared)
        ws.Report.Lists.ReportBox.clear();
    // The report shows the cost flag the job ran with; a job whose inputs were refused never
    // reached the engine.
    const bool reachedEngine = result.Place.message.empty();
    job.Result = std::move(result.Cutting);
    // FailedJob's Cutting is default-constructed, so copying its CostOptimize would replace the
    // user's flag with a default value.
    if (reachedEngine)
        job.Settings.CostOptimize = job.Result.Settings.CostOptimize;

    data::Outcome outcome;
    // Any result builds the report; JobError stays stored in the job group, but the outcome
    // carries no message.
    if (!job.Result.Empty()) {
        BuildReport(ws, ws.Settings.Options.PrintTitle, std::time(nullptr));
        outcome.tab = data::Tab::Report;
        return outcome;
    }
    // An engine refusal has an empty Place, which leaves PlaceOfUncuttablePiece to find a cell.
    outcome = result.Place;
    outcome.message = job.JobError;
    return outcome;
}

data::Outcome PlaceOfUncuttablePiece(const Workspace& ws, data::Outcome outcome)
{
    // Only a failed outcome without a tab is searched.
    if (outcome.Ok() || outcome.tab != data::Tab::None)
        return outcome;
    const auto read = [](data::CellKind kind, const std::string& text) -> std::optional<int32_t> {
        const data::CellNumber number = data::ReadCell(kind, text);
        return number.Ok() ? std::optional<int32_t>(number.value) : std::nullopt;
    };
    using data::PieceColumn;
    using data::StockColumn;
    const data::TableGrid& stocks = ws.Tables.Stocks().Grid;
    const data::TableGrid& pieces = ws.Tables.Pieces().Grid;
    const bool bestDimension = ws.Tables.BestDimension;
    for (int row = 1; row < pieces.RowCount(); ++row) {
        const std::optional<int32_t> length =
            read(data::CellKind::Length, pieces.Cell(PieceColumn::Length, row));
        const std::optional<int32_t> maxQty =
            read(data::CellKind::WholeNumber, pieces.Cell(PieceColumn::MaxQty, row));
        // Rows whose length or maximum quantity does not read, or reads as zero or less, are
        // passed over.
        if (!length || *length <= 0 || !maxQty || *maxQty < 1)
            continue;
        const std::string type = data::Trim(pieces.Cell(PieceColumn::Type, row));
        bool typeFound = false;
        bool fits = false;
        // The search stops at the first stock row of the same trimmed type that is at least as
        // long as the piece.
        for (int s = 1; s < stocks.RowCount() && !fits; ++s) {
            if (data::Trim(stocks.Cell(StockColumn::Type, s)) != type)
                continue;
            // In best-dimension mode the stock length is read from the Qty column, following
            // ws.Tables.BestDimension rather than the job's settings.
            const std::optional<int32_t> stockLength =
                read(data::CellKind::Length,
                     stocks.Cell(bestDimension ? StockColumn::Qty : StockColumn::Length, s));
            if (!stockLength || *stockLength <= 0)
                continue; // an empty row (read as 0) or one the reader would have refused
            typeFound = true;
            fits = *length <= *stockLength;
        }
        if (fits)
            continue;
        outcome.tab = data::Tab::Pieces;
        outcome.row = row;
        // Traced: a piece of 2500 whose type has stocks of 2000 and 2400 gets its Length cell; a
        // piece whose type no readable stock row has gets its Type cell.
        outcome.col = typeFound ? PieceColumn::Length : PieceColumn::Type;
        return outcome;
    }
    // When no row explains the refusal, the outcome is returned as it came.
    return outcome;
}

data::Outcome RunJobHere(Workspace& ws, const JobProgress& progress, std::string* snapshotError,
                         std::stop_token stop)
{
    PreparedJob job = StartOptimize(ws);
    // The snapshot error is passed on before the Ok check, so a refused job still reports a failed
    // snapshot.
    if (snapshotError)
        *snapshotError = job.SnapshotError;
    if (!job.Ok())
        return ThreadDone(ws, FailedJob(job.Failure));
    return ThreadDone(ws, RunJob(job.Input, progress, std::move(stop)));
}

} // namespace barvell::app
