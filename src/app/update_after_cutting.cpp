#include "app/update_after_cutting.h"

#include "data/cell_values.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"
#include "printing/cutting_diagram.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Whether a number SubtractFromCell wrote reads as a whole number again (it may have left the range).
bool ReadsBack(const std::string& text)
{
    try {
        (void)data::ReadWholeNumber(text);
        return true;
    } catch (const data::ConvertError&) {
        return false;
    }
}

// Where a conversion error of the stock or piece update happened.
struct CellError
{
    data::Tab tab = data::Tab::None;
    int col = -1;
    int row = -1;
};

// The rows of a table by their trimmed label and type (as RowMatches compares them), each list in
// row order.
class RowIndex
{
  public:
    explicit RowIndex(const data::TableGrid& grid)
    {
        for (int row = 1; row < grid.RowCount(); ++row)
            Add(grid, row);
    }

    // The rows RowMatches(grid, row, label, materialType) finds, in row order; null when none.
    const std::vector<int>* Find(std::string_view label, std::string_view materialType) const
    {
        const auto found = m_rows.find(Key(label, materialType));
        return found == m_rows.end() ? nullptr : &found->second;
    }

    // A row whose label or type was written, or that was added after every other.
    void Add(const data::TableGrid& grid, int row)
    {
        m_rows[Key(data::Trim(grid.Cell(0, row)), data::Trim(grid.Cell(1, row)))].push_back(row);
    }

  private:
    // Label and type joined by their lengths, so that no two pairs give one key.
    static std::string Key(std::string_view label, std::string_view materialType)
    {
        std::string key = std::to_string(label.size());
        key += ':';
        key += label;
        key += materialType;
        return key;
    }

    std::unordered_map<std::string, std::vector<int>> m_rows;
};

// UpdateSheets / UpdateParts with the failing cell recorded.
void UpdateSheetsAt(const engine::TSchemes& result, data::TableGrid& sheets, CellError& where)
{
    const RowIndex index(sheets);
    for (const TPacket& pattern : result.schemes) {
        const std::vector<int>* rows = index.Find(pattern.p_lab, pattern.MatType);
        if (!rows)
            continue;
        for (int row : *rows) {
            where = {data::Tab::Stocks, StockColumn::Qty, row};
            // Bars used beyond the row's quantity were bought and are cut up: the row ends at 0.
            SubtractFromCell(sheets, StockColumn::Qty, row, pattern.p_number, true);
        }
    }
}

void UpdatePartsAt(const engine::TSchemes& result, data::TableGrid& parts, CellError& where)
{
    // Every piece type of the run is taken off its rows, also those a pattern does not cut: a row
    // is read and written even for 0. Once a row has been written (with numbers that read back),
    // taking 0 off again changes nothing, so that is skipped.
    const RowIndex index(parts);
    std::vector<char> written(static_cast<size_t>(parts.RowCount()), 0);
    // The rows of each piece type, per piece list and material type of the patterns.
    std::map<std::pair<const engine::TPanels*, std::string>, std::vector<const std::vector<int>*>> rowsOfList;
    for (const TPacket& pattern : result.schemes) {
        const int types = pattern.PieceTypeCount();
        auto [entry, added] = rowsOfList.try_emplace({pattern.pieces.get(), pattern.MatType});
        std::vector<const std::vector<int>*>& rowsOf = entry->second;
        if (added) {
            rowsOf.resize(static_cast<size_t>(types));
            for (int i = 0; i < types; ++i)
                rowsOf[static_cast<size_t>(i)] = index.Find(pattern.Piece(i).p_lab, pattern.MatType);
        }
        for (int i = 0; i < types; ++i) {
            const std::vector<int>* rows = rowsOf[static_cast<size_t>(i)];
            if (!rows)
                continue;
            const int64_t cut = static_cast<int64_t>(pattern.number(i)) * pattern.p_number;
            for (int row : *rows) {
                if (cut == 0 && written[static_cast<size_t>(row)])
                    continue;
                where = {data::Tab::Pieces, PieceColumn::MaxQty, row};
                SubtractFromCell(parts, PieceColumn::MaxQty, row, cut, false);
                where = {data::Tab::Pieces, PieceColumn::Qty, row};
                SubtractFromCell(parts, PieceColumn::Qty, row, cut, true);
                written[static_cast<size_t>(row)] = ReadsBack(parts.Cell(PieceColumn::MaxQty, row)) &&
                                                    ReadsBack(parts.Cell(PieceColumn::Qty, row));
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
    RowIndex index(sheets);
    // The rows with an empty label, the first of which takes a new offcut.
    std::set<int> empty;
    for (int r = 1; r < sheets.RowCount(); ++r)
        if (data::Trim(sheets.Cell(StockColumn::Label, r)).empty())
            empty.insert(r);
    for (const TPacket& pattern : result.schemes) {
        const int32_t left = pattern.GetLeft(bladeWidth);
        if (left < minOffcutLength)
            continue;
        const std::string label = OffcutLabel(offcutPrefix, left);

        if (const std::vector<int>* rows = index.Find(label, pattern.MatType)) {
            const int existing = rows->front();
            where = {data::Tab::Stocks, StockColumn::Qty, existing};
            SubtractFromCell(sheets, StockColumn::Qty, existing, -static_cast<int64_t>(pattern.p_number),
                             false);
            continue;
        }

        int row = -1;
        if (!empty.empty()) {
            row = *empty.begin();
            empty.erase(empty.begin());
        } else {
            row = sheets.RowCount();
            sheets.Grow(data::TableGrid::GrowthStep);
            sheets.SetCell(StockColumn::Comment, row, "");
            for (int r = row + 1; r < sheets.RowCount(); ++r)
                empty.insert(r);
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
        // The row was empty (in no list) and is now an offcut's.
        index.Add(sheets, row);
        if (data::Trim(label).empty())
            empty.insert(row);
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
