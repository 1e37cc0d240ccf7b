#include "data/list_files.h"

#include <vector>

#include "data/profile_file.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"

namespace barvell::data {

namespace {

const char* const StockKeys[StockColumn::Count] = {"LABEL", "TYPE",     "LENGTH", "QTY",
                                                   "COST",  "PRIORITY", "COMMENT"};
const char* const PieceKeys[PieceColumn::Count] = {"LABEL", "TYPE", "LENGTH", "QTY", "MAXQTY", "COMMENT"};

std::string SectionName(TableKind kind, int n)
{
    return (kind == TableKind::Stocks ? "SHEET" : "PART") + std::to_string(n);
}

StockRecord ReadStockRecord(const ProfileFile& file, const std::string& section)
{
    StockRecord r;
    r.label = file.ReadString(section, "LABEL", "");
    r.type = file.ReadString(section, "TYPE", "");
    r.length = file.ReadString(section, "LENGTH", "");
    r.qty = file.ReadString(section, "QTY", "");
    r.cost = file.ReadString(section, "COST", "");
    r.priority = file.ReadString(section, "PRIORITY", "0");
    r.comment = file.ReadString(section, "COMMENT", "");
    return r;
}

PieceRecord ReadPieceRecord(const ProfileFile& file, const std::string& section)
{
    PieceRecord r;
    r.label = file.ReadString(section, "LABEL", "");
    r.type = file.ReadString(section, "TYPE", "");
    r.length = file.ReadString(section, "LENGTH", "");
    r.qty = file.ReadString(section, "QTY", "");
    r.maxQty = file.ReadString(section, "MAXQTY", "");
    r.comment = file.ReadString(section, "COMMENT", "");
    return r;
}

std::vector<std::string> Cells(const StockRecord& r)
{
    return {r.label, r.type, r.length, r.qty, r.cost, r.priority, r.comment};
}

std::vector<std::string> Cells(const PieceRecord& r)
{
    return {r.label, r.type, r.length, r.qty, r.maxQty, r.comment};
}

// Finds the row a record merges into: same trimmed label, type and length.
int MatchingRow(const TableGrid& grid, const std::string& label, const std::string& type,
                const std::string& length)
{
    const std::string l = Trim(label);
    const std::string t = Trim(type);
    const std::string len = Trim(length);
    if (l.empty() || len.empty())
        return -1;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (Trim(grid.Cell(0, row)) == l && Trim(grid.Cell(1, row)) == t && Trim(grid.Cell(2, row)) == len)
            return row;
    }
    return -1;
}

// Writes a record into the first row whose trimmed label and length are empty, growing the table
// when there is none. Only the record's columns are written.
void PlaceRecord(TableGrid& grid, const std::vector<std::string>& cells)
{
    int target = -1;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (Trim(grid.Cell(0, row)).empty() && Trim(grid.Cell(2, row)).empty()) {
            target = row;
            break;
        }
    }
    if (target < 0) {
        target = grid.RowCount();
        grid.Grow();
    }
    for (int col = 0; col < grid.ColCount(); ++col)
        grid.SetCell(col, target, cells[static_cast<size_t>(col)]);
}

std::string Sum(int32_t a, int32_t b)
{
    return std::to_string(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

template <typename Record, typename ReadRecord, typename Merge>
std::string AppendFile(TableGrid& grid, const std::filesystem::path& path, ReadRecord read, Merge merge)
{
    ProfileFile file(path);
    for (int n = 1; n <= MaxListRecords; ++n) {
        const std::string section = SectionName(grid.Kind(), n);
        if (!file.SectionExists(section))
            break;
        Record record = read(file, section);
        std::string error = merge(grid, record);
        if (!error.empty())
            return error;
    }
    return {};
}

} // namespace

int ReadSheetsFile(TableGrid& sheets, const std::filesystem::path& path, bool& bestDimension)
{
    ProfileFile file(path);
    sheets.BlankDataRows();
    bestDimension = file.ReadBool("OPTIONS", "ISBESTDIMENSION", false);
    int records = 0;
    for (int n = 1; n <= MaxListRecords; ++n) {
        const std::string section = SectionName(TableKind::Stocks, n);
        if (!file.SectionExists(section))
            break;
        if (n >= sheets.RowCount())
            sheets.SetRowCount(n + 1);
        sheets.SetRow(n, Cells(ReadStockRecord(file, section)));
        records = n;
    }
    sheets.SetRowCount(records + 2);
    return records;
}

int ReadPartsFile(TableGrid& parts, const std::filesystem::path& path)
{
    ProfileFile file(path);
    parts.BlankDataRows();
    int records = 0;
    for (int n = 1; n <= MaxListRecords; ++n) {
        const std::string section = SectionName(TableKind::Pieces, n);
        if (!file.SectionExists(section))
            break;
        if (n >= parts.RowCount())
            parts.SetRowCount(n + 1);
        parts.SetRow(n, Cells(ReadPieceRecord(file, section)));
        records = n;
    }
    parts.SetRowCount(records + 2);
    return records;
}

std::string SaveSheetsFile(const TableGrid& sheets, const std::filesystem::path& path, bool bestDimension)
{
    ProfileFile file(path);
    file.EraseAllSections();
    file.WriteBool("OPTIONS", "ISBESTDIMENSION", bestDimension);
    int n = 0;
    for (int row = 1; row < sheets.RowCount(); ++row) {
        if (sheets.Cell(StockColumn::Label, row).empty() && sheets.Cell(StockColumn::Length, row).empty() &&
            sheets.Cell(StockColumn::Qty, row).empty())
            continue;
        const std::string section = SectionName(TableKind::Stocks, ++n);
        for (int col = 0; col < StockColumn::Count; ++col)
            file.WriteString(section, StockKeys[col], sheets.Cell(col, row));
    }
    return file.Save();
}

std::string SavePartsFile(const TableGrid& parts, const std::filesystem::path& path)
{
    ProfileFile file(path);
    file.EraseAllSections();
    int n = 0;
    for (int row = 1; row < parts.RowCount(); ++row) {
        if (parts.Cell(PieceColumn::Label, row).empty() && parts.Cell(PieceColumn::Length, row).empty() &&
            parts.Cell(PieceColumn::MaxQty, row).empty())
            continue;
        const std::string section = SectionName(TableKind::Pieces, ++n);
        for (int col = 0; col < PieceColumn::Count; ++col)
            file.WriteString(section, PieceKeys[col], parts.Cell(col, row));
    }
    return file.Save();
}

std::string AppendToSheetsGrid(TableGrid& sheets, const StockRecord& record)
{
    const int row = MatchingRow(sheets, record.label, record.type, record.length);
    if (row < 0) {
        PlaceRecord(sheets, Cells(record));
        return {};
    }
    try {
        const int32_t have = engine::StrToInt(sheets.Cell(StockColumn::Qty, row));
        const int32_t add = engine::StrToInt(record.qty);
        sheets.SetCell(StockColumn::Qty, row, Sum(have, add));
    } catch (const engine::ConvertError& error) {
        return error.what();
    }
    return {};
}

std::string AppendToParttsGrid(TableGrid& parts, const PieceRecord& record)
{
    const int row = MatchingRow(parts, record.label, record.type, record.length);
    if (row < 0) {
        PlaceRecord(parts, Cells(record));
        return {};
    }
    try {
        const int32_t haveMax = engine::StrToInt(parts.Cell(PieceColumn::MaxQty, row));
        const int32_t addMax = engine::StrToInt(record.maxQty);
        const int32_t have = engine::StrToInt(parts.Cell(PieceColumn::Qty, row));
        const int32_t add = engine::StrToInt(record.qty);
        parts.SetCell(PieceColumn::MaxQty, row, Sum(haveMax, addMax));
        parts.SetCell(PieceColumn::Qty, row, Sum(have, add));
    } catch (const engine::ConvertError& error) {
        return error.what();
    }
    return {};
}

std::string AppendSheetsFile(TableGrid& sheets, const std::filesystem::path& file)
{
    return AppendFile<StockRecord>(sheets, file, ReadStockRecord, AppendToSheetsGrid);
}

std::string AppendPartsFile(TableGrid& parts, const std::filesystem::path& file)
{
    return AppendFile<PieceRecord>(parts, file, ReadPieceRecord, AppendToParttsGrid);
}

std::string ListFileFilter(std::string_view title, TableKind kind)
{
    const std::string ext = ListFileExtension(kind);
    return std::string(title) + "(*." + ext + ")|*." + ext;
}

std::string ListFileExtension(TableKind kind)
{
    return kind == TableKind::Stocks ? "stk" : "dst";
}

} // namespace barvell::data
