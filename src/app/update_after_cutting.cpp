#include "app/update_after_cutting.h"

#include "data/cell_values.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"
#include "printing/cutting_diagram.h"

#include <cmath>
#include <string>

namespace barvell::app {

namespace {

using data::PieceColumn;
using data::StockColumn;
using engine::TPacket;

constexpr std::string_view LayoutIsEmptyKey = "MSG_LAYOUT_IS_EMPTY";
constexpr std::string_view MinLengthInvalidKey = "MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID";

// Whole-number cell minus amount, written back as plain decimal text. Throws ConvertError.
void SubtractFromCell(data::TableGrid& grid, int col, int row, int64_t amount, bool floorAtZero)
{
    int64_t value = static_cast<int64_t>(data::ReadWholeNumber(grid.Cell(col, row))) - amount;
    if (floorAtZero && value < 0)
        value = 0;
    grid.SetCell(col, row, std::to_string(value));
}

// Where a conversion error of the stock or piece update happened.
struct CellError
{
    data::Tab tab = data::Tab::None;
    int col = -1;
    int row = -1;
};

// UpdateSheets / UpdateParts with the failing cell recorded.
void UpdateSheetsAt(const engine::TSchemes& result, data::TableGrid& sheets, CellError& where)
{
    for (const TPacket& pattern : result.schemes) {
        for (int row = 1; row < sheets.RowCount(); ++row) {
            if (!RowMatches(sheets, row, pattern.p_lab, pattern.MatType))
                continue;
            where = {data::Tab::Stocks, StockColumn::Qty, row};
            // Bars used beyond the row's quantity were bought and are cut up: the row ends at 0.
            SubtractFromCell(sheets, StockColumn::Qty, row, pattern.p_number, true);
        }
    }
}

void UpdatePartsAt(const engine::TSchemes& result, data::TableGrid& parts, CellError& where)
{
    for (const TPacket& pattern : result.schemes) {
        // Every piece type of the run, also those this pattern does not cut.
        for (int index = 0; index < pattern.PieceTypeCount(); ++index) {
            const std::string& label = pattern.Piece(index).p_lab;
            const int64_t cut = static_cast<int64_t>(pattern.number(index)) * pattern.p_number;
            for (int row = 1; row < parts.RowCount(); ++row) {
                if (!RowMatches(parts, row, label, pattern.MatType))
                    continue;
                where = {data::Tab::Pieces, PieceColumn::MaxQty, row};
                SubtractFromCell(parts, PieceColumn::MaxQty, row, cut, false);
                where = {data::Tab::Pieces, PieceColumn::Qty, row};
                SubtractFromCell(parts, PieceColumn::Qty, row, cut, true);
            }
        }
    }
}

void PutOffcutsAt(const engine::TSchemes& result, data::TableGrid& sheets, bool bestDimension,
                  int32_t minOffcutLength, std::string_view offcutPrefix, int32_t bladeWidth,
                  CellError& where)
{
    if (bestDimension)
        return;
    const engine::TPubFunc& format = engine::NumberFormat();
    for (const TPacket& pattern : result.schemes) {
        const int32_t left = pattern.GetLeft(bladeWidth);
        if (left < minOffcutLength)
            continue;
        const std::string label = OffcutLabel(offcutPrefix, left);

        int existing = -1;
        for (int row = 1; row < sheets.RowCount() && existing < 0; ++row)
            if (RowMatches(sheets, row, label, pattern.MatType))
                existing = row;
        if (existing > 0) {
            where = {data::Tab::Stocks, StockColumn::Qty, existing};
            SubtractFromCell(sheets, StockColumn::Qty, existing, -static_cast<int64_t>(pattern.p_number),
                             false);
            continue;
        }

        int row = -1;
        for (int r = 1; r < sheets.RowCount() && row < 0; ++r)
            if (data::Trim(sheets.Cell(StockColumn::Label, r)).empty())
                row = r;
        if (row < 0) {
            row = sheets.RowCount();
            sheets.Grow(data::TableGrid::GrowthStep);
            sheets.SetCell(StockColumn::Comment, row, "");
        }

        // The bar's price shared out by length, in scaled units.
        const int32_t barLength = pattern.real_cx(bladeWidth);
        const double share =
            barLength > 0 ? static_cast<double>(left) / static_cast<double>(barLength) * pattern.p_cost : 0.0;
        const std::string comment = sheets.Cell(StockColumn::Comment, row) + " " + pattern.p_lab;
        sheets.SetCell(StockColumn::Label, row, label);
        sheets.SetCell(StockColumn::Type, row, pattern.MatType);
        sheets.SetCell(StockColumn::Length, row, format.IntToExtStr(left));
        sheets.SetCell(StockColumn::Qty, row, std::to_string(pattern.p_number));
        sheets.SetCell(StockColumn::Cost, row, format.IntToExtStr3(engine::RoundEven(share)));
        sheets.SetCell(StockColumn::Priority, row, "0");
        sheets.SetCell(StockColumn::Comment, row, comment);
    }
}

} // namespace

bool RowMatches(const data::TableGrid& grid, int row, std::string_view label, std::string_view materialType)
{
    return data::Trim(grid.Cell(0, row)) == label && data::Trim(grid.Cell(1, row)) == materialType;
}

void UpdateSheets(const engine::TSchemes& result, data::TableGrid& sheets)
{
    CellError where;
    UpdateSheetsAt(result, sheets, where);
}

void UpdateParts(const engine::TSchemes& result, data::TableGrid& parts)
{
    CellError where;
    UpdatePartsAt(result, parts, where);
}

std::string OffcutLabel(std::string_view prefix, int32_t left)
{
    return printing::OffcutLabel(prefix, left);
}

void PutOffcutFromLayoutToSheet(const engine::TSchemes& result, data::TableGrid& sheets, bool bestDimension,
                                int32_t minOffcutLength, std::string_view offcutPrefix, int32_t bladeWidth)
{
    CellError where;
    PutOffcutsAt(result, sheets, bestDimension, minOffcutLength, offcutPrefix, bladeWidth, where);
}

data::Outcome ReadMinOffcutLength(std::string_view text, const data::TextSource& texts,
                                  int32_t& minOffcutLength)
{
    std::string reason;
    bool valid = false;
    int32_t value = 0;
    try {
        value = data::ReadSettingLength(std::string(text));
        valid = value >= 0;
        if (!valid)
            reason = "'" + data::Trim(std::string(text)) + "' is below 0";
    } catch (const data::ConvertError& error) {
        reason = error.what();
    }
    if (!valid) {
        data::Outcome outcome;
        outcome.message = "[" + reason + "]" + texts.Text(MinLengthInvalidKey);
        outcome.tab = data::Tab::Settings;
        outcome.field = data::SettingsField::MinOffcutLength1;
        return outcome;
    }
    minOffcutLength = value == 0 ? 1 : value;
    return {};
}

UpdateOutcome UpdateAll(Workspace& ws, const OffcutSettings& offcuts, data::TableTotals& stockTotals,
                        const data::TextSource& texts)
{
    UpdateOutcome result;
    if (ws.Job.JobRunning) {
        result.status = UpdateStatus::JobRunning;
        return result;
    }
    const engine::TSchemes& patterns = ws.Job.Result.Patterns;
    if (patterns.Empty()) {
        result.status = UpdateStatus::NoResult;
        result.outcome.message = texts.Text(LayoutIsEmptyKey);
        return result;
    }
    if (!ws.Report.UpdateEnabled) {
        result.status = UpdateStatus::AlreadyUpdated;
        return result;
    }

    const bool bestDimension = ws.Job.Settings.BestDimension;
    const int32_t bladeWidth = ws.Job.Settings.BladeWidth;

    // The update works on copies and replaces the tables only when every cell it reads is a whole
    // number, so a bad cell leaves both tables as they were and the user can correct it and
    // update again without taking any bars or pieces off twice.
    data::TableGrid sheets = ws.Tables.Stocks().Grid;
    data::TableGrid parts = ws.Tables.Pieces().Grid;
    CellError where;
    auto cellInvalid = [&](const data::ConvertError& error) {
        result.status = UpdateStatus::CellInvalid;
        result.outcome.message = error.what();
        result.outcome.tab = where.tab;
        result.outcome.col = where.col;
        result.outcome.row = where.row;
        return result;
    };
    try {
        if (!bestDimension)
            UpdateSheetsAt(patterns, sheets, where);
        UpdatePartsAt(patterns, parts, where);
    } catch (const data::ConvertError& error) {
        return cellInvalid(error);
    }

    int32_t minOffcutLength = 1;
    data::Outcome read = ReadMinOffcutLength(offcuts.MinOffcutLengthText, texts, minOffcutLength);
    if (!read.Ok()) {
        ws.Tables.Stocks().Grid = std::move(sheets);
        ws.Tables.Pieces().Grid = std::move(parts);
        ws.Report.UpdateEnabled = false;
        result.status = UpdateStatus::MinLengthInvalid;
        result.outcome = std::move(read);
        return result;
    }
    try {
        PutOffcutsAt(patterns, sheets, bestDimension, minOffcutLength, offcuts.OffcutPrefix, bladeWidth,
                     where);
    } catch (const data::ConvertError& error) {
        return cellInvalid(error);
    }
    ws.Tables.Stocks().Grid = std::move(sheets);
    ws.Tables.Pieces().Grid = std::move(parts);
    ws.Report.UpdateEnabled = false;
    ws.Job.Settings.MinOffcutLength = minOffcutLength;

    data::Outcome totals = data::TotalOfSheets(ws.Tables.Stocks().Grid, stockTotals, texts);
    if (!totals.Ok()) {
        result.status = UpdateStatus::TotalsInvalid;
        result.outcome = std::move(totals);
    }
    return result;
}

UpdateOutcome UpdateAll(Workspace& ws)
{
    OffcutSettings offcuts;
    offcuts.MinOffcutLengthText = ws.Settings.Options.MinOffcutLength1;
    offcuts.OffcutPrefix = ws.Settings.Options.OffcutsPrefix;
    return UpdateAll(ws, offcuts, ws.Tables.Stocks().Totals, ws.Settings.Captions);
}

} // namespace barvell::app
