/*
 * Converts the typed texts of the Settings boxes, the stocks table and the pieces table into job
 * settings and engine item lists, checking each value and stopping at the first problem with a
 * data::Outcome that points at its tab and its cell or box. Every numeric check first reads
 * through Value, which records a conversion error in an optional CellFailure, then applies range
 * tests that fill the same failure with OutOfRange text. CellReadProblem applies the same per-cell
 * rules to a single cell and returns only the reason, so a problem can be shown before a job reads
 * the whole table. The table readers write defaults into some empty cells as they go, so they take
 * the grid by non-const reference.
 */
#include "app/job_inputs.h"

#include "captions/caption_entries.h"
#include "data/cell_values.h"
#include "data/text_util.h"
#include "engine/method.h"
#include "engine/pubfunc.h"
#include "engine/seeds.h"

#include <optional>

namespace barvell::app {

namespace {

using data::PieceColumn;
using data::StockColumn;

// A failed check: the conversion error's text, empty for a value out of range.
struct CellFailure
{
    // Either the conversion error from data::ReadCell or the quoted text plus the broken rule
    // built by OutOfRange; the outcome builders put it between brackets.
    std::string reason;
};

// A value that reads but lies outside its range: "'<text>' <why>".
CellFailure OutOfRange(const std::string& text, const std::string& why)
{
    // The text is trimmed before quoting: OutOfRange("  -3 ", "is below 0") gives "'-3' is below
    // 0".
    return CellFailure{"'" + data::Trim(text) + "' " + why};
}

// Best-dimension lengths must stay below the length histogram.
const std::string TooLong = "is too large for the best-dimension search (at most 9999.999)";

// Reads a cell or settings text of the given kind; a text that does not read leaves its reason in
// failure and gives 0.
int32_t Value(data::CellKind kind, const std::string& text, std::optional<CellFailure>& failure)
{
    // The value is returned even when the read fails, so callers must test failure before
    // range-checking it. A failure that is already set is only replaced when this read fails,
    // never cleared, which is why the readers stop at the first failure and each check starts with
    // failure still empty.
    data::CellNumber read = data::ReadCell(kind, text);
    if (!read.Ok())
        failure = CellFailure{std::move(read.error)};
    return read.value;
}

// The reason always goes in brackets after the message, so a label failure, which passes "", ends
// in "[]". Row and column locate the cell for the view.
data::Outcome CellOutcome(data::Tab tab, int row, int col, const std::string& message,
                          const std::string& reason)
{
    data::Outcome outcome;
    outcome.message = message + "[" + reason + "]";
    outcome.tab = tab;
    outcome.row = row;
    outcome.col = col;
    return outcome;
}

// Row 1, column 0 is the first cell the readers look at, since every reading loop starts at row 1.
data::Outcome EmptyListOutcome(data::Tab tab, const std::string& message)
{
    data::Outcome outcome;
    outcome.message = message;
    outcome.tab = tab;
    outcome.row = 1;
    outcome.col = 0;
    return outcome;
}

} // namespace

// Copies the boxes field by field; BestDimension comes from the tables state, not from the
// options. EdgeTrimWidth takes LengthEdge and EdgeTrimLength takes WidthEdge, the same pairing
// ReadOption uses for the boxes it points at.
OptionTexts OptionTextsOf(const Workspace& ws)
{
    const data::OptionSettings& o = ws.Settings.Options;
    OptionTexts in;
    in.CostOptimize = o.CostOptimize;
    in.BundleOptimize = o.BundleOptimize;
    in.SpeedLevel = o.SpeedLevel;
    in.BestDimension = ws.Tables.BestDimension;
    in.MinOffcutSize = o.MinOffcutSize;
    in.BladeWidth = o.BladeWidth;
    in.EdgeTrimWidth = o.LengthEdge;
    in.EdgeTrimLength = o.WidthEdge;
    in.MinOffcutLength = o.MinOffcutLength1;
    in.MinOffcutWidth = o.MinOffcutLength2;
    in.MeasureText = o.Measure;
    in.PlanMethod = o.PlanMethod;
    in.PlanTimeLimit = o.PlanTimeLimit;
    return in;
}

data::Outcome ReadOption(const OptionTexts& in, const captions::CaptionTable& texts, JobSettings& out)
{
    // Set before any check, so it holds even when a numeric field fails.
    out.CostOptimize = in.CostOptimize;

    // Binds each input text to its output value, its stored copy of the text, the box an error
    // points at and its caption key, so one loop handles the six numeric settings alike.
    struct Field
    {
        const std::string& text;
        int32_t& value;
        std::string& valueText;
        data::SettingsField box;
        const char* key;
    };
    // The array order is the check order: with two bad boxes, the one listed first is reported.
    const Field fields[] = {
        {in.MinOffcutSize, out.MinOffcutSize, out.MinOffcutSizeText, data::SettingsField::MinOffcutSize,
         "MSG_MIN_OFFCUT_SIZE_WIDTH_FORMAT_INVALID"},
        {in.BladeWidth, out.BladeWidth, out.BladeWidthText, data::SettingsField::BladeWidth,
         "MSG_BLADE_WIDTH_FORMAT_INVALID"},
        {in.EdgeTrimWidth, out.EdgeTrimWidth, out.EdgeTrimWidthText, data::SettingsField::LengthEdge,
         "MSG_WIDTH_EDGE_FORMAT_INVALID"},
        {in.EdgeTrimLength, out.EdgeTrimLength, out.EdgeTrimLengthText, data::SettingsField::WidthEdge,
         "MSG_LENGTH_EDGE_FORMAT_INVALID"},
        {in.MinOffcutLength, out.MinOffcutLength, out.MinOffcutLengthText,
         data::SettingsField::MinOffcutLength1, "MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID"},
        {in.MinOffcutWidth, out.MinOffcutWidth, out.MinOffcutWidthText, data::SettingsField::MinOffcutLength2,
         "MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID"},
    };
    for (const Field& field : fields) {
        std::optional<CellFailure> failure;
        const int32_t value = Value(data::CellKind::SettingLength, field.text, failure);
        // The sign test only runs when the text read, so a text that does not convert keeps its
        // own error.
        if (!failure && value < 0)
            failure = OutOfRange(field.text, "is below 0");
        if (failure) {
            data::Outcome outcome;
            // Unlike the table outcomes, the bracketed reason comes before the caption text: a
            // blade width of "-1" gives "['-1' is below 0]" followed by the blade width message.
            outcome.message = "[" + failure->reason + "]" + texts.Text(field.key);
            outcome.tab = data::Tab::Settings;
            outcome.field = field.box;
            return outcome;
        }
        // Stored only after the checks pass, so the failing field and every later one keep
        // whatever out held before.
        field.value = value;
        field.valueText = field.text;
    }
    out.MeasureText = in.MeasureText;
    out.BundleOptimize = in.BundleOptimize;
    out.SpeedLevel = in.SpeedLevel;
    out.BestDimension = in.BestDimension;
    out.Method = engine::MethodOf(in.PlanMethod);
    // A limit below one second or beyond a day is taken as the nearest of the two.
    out.PlanTimeLimitSeconds = std::clamp(in.PlanTimeLimit, 1, 86400);
    return {};
}

// On failure StockItems keeps the rows read before the failing row, since items are added row by
// row.
data::Outcome ReadSheetsGrid(data::TableGrid& grid, bool bestDimension, const captions::CaptionTable& texts,
                             engine::TPanels& StockItems)
{
    StockItems.RemoveAll();
    const data::Tab tab = data::Tab::Stocks;
    const std::string lengthMessage = texts.Text("MSG_STOCK_LENGTH_FORMAT_INVALID");
    // Row 0 is never read.
    for (int row = 1; row < grid.RowCount(); ++row) {
        // A row is skipped only when Label, Length and Qty are all exactly empty, even if Cost,
        // Priority or Comment hold text; a cell of blanks is not empty here and goes on to be
        // checked.
        if (grid.Cell(StockColumn::Label, row).empty() && grid.Cell(StockColumn::Length, row).empty() &&
            grid.Cell(StockColumn::Qty, row).empty())
            continue;
        engine::T2DStock item;
        std::optional<CellFailure> failure;

        // The label is trimmed, so a label of only blanks fails as empty, with an empty reason.
        item.p_lab = data::Trim(grid.Cell(StockColumn::Label, row));
        if (item.p_lab.empty())
            return CellOutcome(tab, row, StockColumn::Label, texts.Text("MSG_STOCK_LABEL_CANT_BE_EMPTY"), "");

        item.p_cx = Value(data::CellKind::Length, grid.Cell(StockColumn::Length, row), failure);
        // Length must be above 0 and, in best-dimension mode, below engine::LengthHistogramSize; a
        // value equal to the bound already fails.
        if (!failure && (item.p_cx <= 0 || (bestDimension && item.p_cx >= engine::LengthHistogramSize)))
            failure =
                OutOfRange(grid.Cell(StockColumn::Length, row), item.p_cx <= 0 ? "is not above 0" : TooLong);
        if (failure)
            return CellOutcome(tab, row, StockColumn::Length, lengthMessage, failure->reason);

        if (bestDimension) {
            // In best-dimension mode the Qty column is read as a length, the longest bar. It must
            // be above 0, above the row's length and below the histogram bound.
            item.p_max_cx = Value(data::CellKind::Length, grid.Cell(StockColumn::Qty, row), failure);
            if (!failure && (item.p_max_cx <= 0 || item.p_max_cx <= item.p_cx ||
                             item.p_max_cx >= engine::LengthHistogramSize))
                failure = OutOfRange(
                    grid.Cell(StockColumn::Qty, row),
                    item.p_max_cx >= engine::LengthHistogramSize ? TooLong : "is not above the length");
            if (failure)
                return CellOutcome(tab, row, StockColumn::Qty, lengthMessage, failure->reason);
            // Best-dimension stocks carry no count.
            item.p_number = 0;
        } else {
            item.p_max_cx = 0;
            // In normal mode Qty is a whole-number count, and 0 is accepted.
            item.p_number = Value(data::CellKind::WholeNumber, grid.Cell(StockColumn::Qty, row), failure);
            if (!failure && item.p_number < 0)
                failure = OutOfRange(grid.Cell(StockColumn::Qty, row), "is below 0");
            if (failure)
                return CellOutcome(tab, row, StockColumn::Qty, texts.Text("MSG_STOCK_QTY_FORMAT_INVALID"),
                                   failure->reason);
        }

        // The "0" written here stays in the grid even when a later check in this row or a later
        // row fails.
        if (grid.Cell(StockColumn::Cost, row).empty())
            grid.SetCell(StockColumn::Cost, row, "0");
        item.p_cost = Value(data::CellKind::Decimal, grid.Cell(StockColumn::Cost, row), failure);
        if (!failure && item.p_cost < 0)
            failure = OutOfRange(grid.Cell(StockColumn::Cost, row), "is below 0");
        if (failure)
            return CellOutcome(tab, row, StockColumn::Cost, texts.Text("MSG_STOCK_COST_FORMAT_INVALID"),
                               failure->reason);

        if (grid.Cell(StockColumn::Priority, row).empty())
            grid.SetCell(StockColumn::Priority, row, "0");
        // Read as a whole number after an empty cell is given "0", like Cost.
        item.Priority = Value(data::CellKind::WholeNumber, grid.Cell(StockColumn::Priority, row), failure);
        if (!failure && item.Priority < 0)
            failure = OutOfRange(grid.Cell(StockColumn::Priority, row), "is below 0");
        if (failure)
            return CellOutcome(tab, row, StockColumn::Priority,
                               texts.Text("MSG_STOCK_PRIORITY_FORMAT_INVALID"), failure->reason);

        // Every bar gets the same second dimension of 1000, displayed as "1".
        item.p_cy = 1000;
        // The displayed length is the text as typed, not a reformatted value.
        item.disp_XSize = grid.Cell(StockColumn::Length, row);
        item.disp_YSize = "1";
        item.disp_Comment = grid.Cell(StockColumn::Comment, row);
        item.owner = engine::owSheet;
        item.MatType = data::Trim(grid.Cell(StockColumn::Type, row));
        StockItems.AddPanel(item);
    }
    // Only rows that were read count: a table of skipped rows fails the same way as an empty one.
    if (StockItems.Empty())
        return EmptyListOutcome(tab, texts.Text("MSG_STOCK_DATA_IS_EMPTY"));
    return {};
}

std::string CellReadProblem(const data::TableGrid& grid, int col, int row, bool bestDimension)
{
    // A position outside the grid, or the heading row 0, is not a problem.
    if (row < 1 || row >= grid.RowCount() || col < 0 || col >= grid.ColCount())
        return {};
    const std::string& text = grid.Cell(col, row);
    // A blank cell is never reported, because the readers either skip such a row or fill the cell.
    if (data::Trim(text).empty())
        return {};
    std::optional<CellFailure> failure;
    // Best-dimension stock lengths stay below the length histogram; piece lengths have no bound.
    const auto length = [&](const std::string& cell, bool bounded) {
        const int32_t value = Value(data::CellKind::Length, cell, failure);
        if (!failure && (value <= 0 || (bounded && value >= engine::LengthHistogramSize)))
            failure = OutOfRange(cell, value <= 0 ? "is not above 0" : TooLong);
        return value;
    };
    // Tests the cell's own text; it only adds a reason when the read gave none.
    const auto notBelowZero = [&](int32_t value) {
        if (!failure && value < 0)
            failure = OutOfRange(text, "is below 0");
    };
    // Any table kind other than Stocks is checked with the pieces columns.
    if (grid.Kind() == data::TableKind::Stocks) {
        switch (col) {
        case StockColumn::Length:
            length(text, bestDimension);
            break;
        case StockColumn::Qty:
            if (bestDimension) {
                const int32_t maxLength = length(text, true);
                // A separate failure slot, so a bad length elsewhere in the row never becomes this
                // cell's reason.
                std::optional<CellFailure> ownLength;
                const int32_t rowLength =
                    Value(data::CellKind::Length, grid.Cell(StockColumn::Length, row), ownLength);
                // The row comparison is made only when the row's length reads and is above 0;
                // otherwise the maximum is checked on its own. Length "6" with maximum "5" gives
                // "'5' is not above the length".
                if (!failure && !ownLength && rowLength > 0 && maxLength <= rowLength)
                    failure = OutOfRange(text, "is not above the length");
            } else {
                notBelowZero(Value(data::CellKind::WholeNumber, text, failure));
            }
            break;
        case StockColumn::Cost:
            notBelowZero(Value(data::CellKind::Decimal, text, failure));
            break;
        case StockColumn::Priority:
            notBelowZero(Value(data::CellKind::WholeNumber, text, failure));
            break;
        default:
            break;
        }
    } else {
        switch (col) {
        case PieceColumn::Length:
            length(text, false);
            break;
        case PieceColumn::Qty:
        // MaxQty below Qty is not reported here, since ReadPartsGrid raises MaxQty to Qty.
        case PieceColumn::MaxQty:
            notBelowZero(Value(data::CellKind::WholeNumber, text, failure));
            break;
        default:
            break;
        }
    }
    return failure ? failure->reason : std::string();
}

data::Outcome ReadPartsGrid(data::TableGrid& grid, const captions::CaptionTable& texts,
                            engine::TPanels& PieceItems, engine::TPanels& PieceQtyItems)
{
    // On failure both lists keep the rows read before the failing row.
    PieceItems.RemoveAll();
    PieceQtyItems.RemoveAll();
    const data::Tab tab = data::Tab::Pieces;
    const std::string qtyMessage = texts.Text("MSG_PIECE_QTY_FORMAT_INVALID");
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (grid.Cell(PieceColumn::Label, row).empty() && grid.Cell(PieceColumn::Length, row).empty() &&
            grid.Cell(PieceColumn::Qty, row).empty())
            continue;
        engine::T2DStock item;
        std::optional<CellFailure> failure;

        item.p_lab = data::Trim(grid.Cell(PieceColumn::Label, row));
        if (item.p_lab.empty())
            return CellOutcome(tab, row, PieceColumn::Label, texts.Text("MSG_PIECE_LABEL_CANT_BE_EMPTY"), "");

        // Piece lengths have only a lower bound, unlike best-dimension stock lengths.
        item.p_cx = Value(data::CellKind::Length, grid.Cell(PieceColumn::Length, row), failure);
        if (!failure && item.p_cx <= 0)
            failure = OutOfRange(grid.Cell(PieceColumn::Length, row), "is not above 0");
        if (failure)
            return CellOutcome(tab, row, PieceColumn::Length, texts.Text("MSG_PIECE_LENGTH_FORMAT_INVALID"),
                               failure->reason);

        // MaxQty is filled from Qty first, then Qty from MaxQty, so a row with only one of them
        // typed gets the same text in both. With both empty, both stay empty and the read of the
        // empty text decides.
        if (data::Trim(grid.Cell(PieceColumn::MaxQty, row)).empty())
            grid.SetCell(PieceColumn::MaxQty, row, grid.Cell(PieceColumn::Qty, row));
        // MaxQty is checked before Qty, so when both are bad the MaxQty cell is reported.
        int32_t maxQty = Value(data::CellKind::WholeNumber, grid.Cell(PieceColumn::MaxQty, row), failure);
        if (!failure && maxQty < 0)
            failure = OutOfRange(grid.Cell(PieceColumn::MaxQty, row), "is below 0");
        if (failure)
            return CellOutcome(tab, row, PieceColumn::MaxQty, qtyMessage, failure->reason);

        if (data::Trim(grid.Cell(PieceColumn::Qty, row)).empty())
            grid.SetCell(PieceColumn::Qty, row, grid.Cell(PieceColumn::MaxQty, row));
        const int32_t qty = Value(data::CellKind::WholeNumber, grid.Cell(PieceColumn::Qty, row), failure);
        if (!failure && qty < 0)
            failure = OutOfRange(grid.Cell(PieceColumn::Qty, row), "is below 0");
        if (failure)
            return CellOutcome(tab, row, PieceColumn::Qty, qtyMessage, failure->reason);

        // With Qty "5" and MaxQty "3", the MaxQty cell becomes "5" and PieceItems gets 5.
        if (maxQty < qty) {
            grid.SetCell(PieceColumn::MaxQty, row, grid.Cell(PieceColumn::Qty, row));
            maxQty = qty;
        }

        item.p_cy = 1000;
        // Every piece is a rotatable rectangle.
        item.p_can_rotate = true;
        item.p_shape = engine::shRect;
        item.disp_XSize = grid.Cell(PieceColumn::Length, row);
        item.disp_YSize = "1";
        item.disp_Comment = grid.Cell(PieceColumn::Comment, row);
        item.owner = engine::owPart;
        item.MatType = data::Trim(grid.Cell(PieceColumn::Type, row));
        // The two lists get one entry per row in the same iteration, so they line up position by
        // position and differ only in p_number.
        item.p_number = maxQty;
        PieceItems.AddPanel(item);
        item.p_number = qty;
        PieceQtyItems.AddPanel(item);
    }
    // Only PieceItems is tested, as PieceQtyItems always has the same count.
    if (PieceItems.Empty())
        return EmptyListOutcome(tab, texts.Text("MSG_PIECE_DATA_IS_EMPTY"));
    return {};
}

} // namespace barvell::app
