#include "data/list_files.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "data/cell_values.h"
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

// The keys of one record section, read as the profile rules read them: names without regard to
// case, the first of two equal keys wins.
class RecordSection
{
  public:
    explicit RecordSection(const ProfileFile::SectionBlock& block) : m_Block(block) {}

    std::string Read(std::string_view key, std::string_view def) const
    {
        const std::string lower = AsciiLower(key);
        for (const auto& [name, value] : m_Block.keys)
            if (name == lower)
                return value;
        return std::string(def);
    }

  private:
    const ProfileFile::SectionBlock& m_Block;
};

StockRecord ReadStockRecord(const RecordSection& section)
{
    StockRecord r;
    r.label = section.Read("LABEL", "");
    r.type = section.Read("TYPE", "");
    r.length = section.Read("LENGTH", "");
    r.qty = section.Read("QTY", "");
    r.cost = section.Read("COST", "");
    r.priority = section.Read("PRIORITY", "0");
    r.comment = section.Read("COMMENT", "");
    return r;
}

PieceRecord ReadPieceRecord(const RecordSection& section)
{
    PieceRecord r;
    r.label = section.Read("LABEL", "");
    r.type = section.Read("TYPE", "");
    r.length = section.Read("LENGTH", "");
    r.qty = section.Read("QTY", "");
    r.maxQty = section.Read("MAXQTY", "");
    r.comment = section.Read("COMMENT", "");
    return r;
}

// The record number of a section name: "PART12" gives 12 for pieces; 0 for any other name.
int RecordNumber(std::string_view name, TableKind kind)
{
    const std::string_view prefix = kind == TableKind::Stocks ? "SHEET" : "PART";
    if (name.size() <= prefix.size() || AsciiLower(name.substr(0, prefix.size())) != AsciiLower(prefix))
        return 0;
    const std::string_view digits = name.substr(prefix.size());
    // "PART01" or "PART1a" is no record section (the numbering never writes them).
    if (digits.front() == '0' || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    if (digits.size() > 9)
        return 0;
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The record sections of a list file in number order (sections of the same number in file
// order). A file numbered 1, 2, 3, ... without repeats gives exactly the sections the numbering
// names. What differs from that is said in warnings, naming the file, the sections and the keys:
// a gap in the numbering, a section given twice, a key given twice in a section.
std::vector<ProfileFile::SectionBlock> RecordSections(const ProfileFile& file, TableKind kind,
                                                      std::vector<std::string>* warnings)
{
    std::vector<std::pair<int, ProfileFile::SectionBlock>> numbered;
    for (auto& block : file.SectionBlocks()) {
        const int n = RecordNumber(block.name, kind);
        if (n > 0)
            numbered.emplace_back(n, std::move(block));
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::string prefix = kind == TableKind::Stocks ? "SHEET" : "PART";
    const std::string where = file.Path().string();
    std::vector<ProfileFile::SectionBlock> sections;
    sections.reserve(numbered.size());
    int expected = 1;
    for (size_t i = 0; i < numbered.size(); ++i) {
        const int n = numbered[i].first;
        const ProfileFile::SectionBlock& block = numbered[i].second;
        if (warnings) {
            if (n > expected)
                warnings->push_back(where + ": " +
                                    (n == expected + 1
                                         ? "section [" + prefix + std::to_string(expected) + "] is missing"
                                         : "sections [" + prefix + std::to_string(expected) + "] to [" +
                                               prefix + std::to_string(n - 1) + "] are missing") +
                                    "; the records after the gap are read all the same");
            if (i > 0 && numbered[i - 1].first == n)
                warnings->push_back(where + ": section [" + block.name +
                                    "] is given more than once; each is read as a record of its own");
            for (size_t k = 0; k < block.keys.size(); ++k)
                for (size_t j = 0; j < k; ++j)
                    if (block.keys[j].first == block.keys[k].first) {
                        warnings->push_back(where + ", section [" + block.name + "]: the key " +
                                            Upper(block.keys[k].first) +
                                            " is given more than once; the "
                                            "first value \"" +
                                            block.keys[j].second + "\" counts");
                        break;
                    }
        }
        expected = n + 1;
        sections.push_back(block);
    }
    return sections;
}

std::vector<std::string> Cells(const StockRecord& r)
{
    return {r.label, r.type, r.length, r.qty, r.cost, r.priority, r.comment};
}

std::vector<std::string> Cells(const PieceRecord& r)
{
    return {r.label, r.type, r.length, r.qty, r.maxQty, r.comment};
}

std::string Sum(int32_t a, int32_t b)
{
    return std::to_string(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

// Merges records into a table. The rows are indexed once by trimmed label, type and length, and
// the search for a free row goes on from where it last stopped, so merging many records costs
// about one pass over the table rather than one per record. The merging itself only ever fills
// free rows and changes quantities, which keeps the index and the free-row cursor valid.
class Appender
{
  public:
    explicit Appender(TableGrid& grid) : m_Grid(grid)
    {
        for (int row = 1; row < grid.RowCount(); ++row)
            Index(row);
    }

    std::string Add(const StockRecord& record)
    {
        const int row = Find(record.label, record.type, record.length);
        if (row < 0) {
            Place(Cells(record));
            return {};
        }
        try {
            const int32_t have = ReadWholeNumber(m_Grid.Cell(StockColumn::Qty, row));
            const int32_t add = ReadWholeNumber(record.qty);
            m_Grid.SetCell(StockColumn::Qty, row, Sum(have, add));
        } catch (const ConvertError& error) {
            return error.what();
        }
        return {};
    }

    std::string Add(const PieceRecord& record)
    {
        const int row = Find(record.label, record.type, record.length);
        if (row < 0) {
            Place(Cells(record));
            return {};
        }
        try {
            const int32_t haveMax = ReadWholeNumber(m_Grid.Cell(PieceColumn::MaxQty, row));
            const int32_t addMax = ReadWholeNumber(record.maxQty);
            const int32_t have = ReadWholeNumber(m_Grid.Cell(PieceColumn::Qty, row));
            const int32_t add = ReadWholeNumber(record.qty);
            m_Grid.SetCell(PieceColumn::MaxQty, row, Sum(haveMax, addMax));
            m_Grid.SetCell(PieceColumn::Qty, row, Sum(have, add));
        } catch (const ConvertError& error) {
            return error.what();
        }
        return {};
    }

  private:
    // Label, type and length as one key; a label or length that is empty gives no key, since such
    // a row never matches.
    static std::optional<std::string> Key(std::string_view label, std::string_view type,
                                          std::string_view length)
    {
        std::string l = Trim(label);
        std::string len = Trim(length);
        if (l.empty() || len.empty())
            return std::nullopt;
        // A zero byte cannot be typed into a cell, so it separates the parts unambiguously enough;
        // the sizes make it exact.
        return std::to_string(l.size()) + '\0' + l + '\0' + std::to_string(len.size()) + '\0' + len + '\0' +
               Trim(type);
    }

    // Records the row under its key unless an earlier row holds the key already (the first
    // matching row wins).
    void Index(int row)
    {
        if (auto key = Key(m_Grid.Cell(0, row), m_Grid.Cell(1, row), m_Grid.Cell(2, row)))
            m_Rows.emplace(std::move(*key), row);
    }

    int Find(const std::string& label, const std::string& type, const std::string& length) const
    {
        auto key = Key(label, type, length);
        if (!key)
            return -1;
        auto it = m_Rows.find(*key);
        return it == m_Rows.end() ? -1 : it->second;
    }

    // Writes a record into the first row whose trimmed label and length are empty, growing the
    // table when there is none. Only the record's columns are written.
    void Place(const std::vector<std::string>& cells)
    {
        int target = -1;
        for (; m_FreeFrom < m_Grid.RowCount(); ++m_FreeFrom) {
            if (Trim(m_Grid.Cell(0, m_FreeFrom)).empty() && Trim(m_Grid.Cell(2, m_FreeFrom)).empty()) {
                target = m_FreeFrom;
                break;
            }
        }
        if (target < 0) {
            target = m_Grid.RowCount();
            m_Grid.Grow();
        }
        for (int col = 0; col < m_Grid.ColCount(); ++col)
            m_Grid.SetCell(col, target, cells[static_cast<size_t>(col)]);
        // A record without label and length leaves its row free for the next one.
        const bool stillFree = Trim(cells[0]).empty() && Trim(cells[2]).empty();
        m_FreeFrom = stillFree ? target : target + 1;
        Index(target);
    }

    TableGrid& m_Grid;
    std::unordered_map<std::string, int> m_Rows;
    int m_FreeFrom = 1;
};

// Loads a list file for reading. A missing file reads as empty (""); a file that exists but
// cannot be read gives its reason.
std::string LoadListFile(ProfileFile& file, const std::filesystem::path& path)
{
    std::string reason = file.Load(path);
    if (reason.empty())
        return reason;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return {};
    return reason;
}

template <typename ReadRecord>
std::string AppendRecords(TableGrid& grid, const ProfileFile& file, ReadRecord read,
                          std::vector<std::string>* warnings)
{
    Appender appender(grid);
    for (const auto& block : RecordSections(file, grid.Kind(), warnings)) {
        std::string error = appender.Add(read(RecordSection(block)));
        if (!error.empty())
            return error;
    }
    return {};
}

template <typename ReadRecord>
int ReadRecords(TableGrid& grid, const ProfileFile& file, ReadRecord read, std::vector<std::string>* warnings)
{
    grid.BlankDataRows();
    int records = 0;
    for (const auto& block : RecordSections(file, grid.Kind(), warnings)) {
        const int n = ++records;
        if (n >= grid.RowCount())
            grid.SetRowCount(std::max(n + 1, grid.RowCount() + grid.RowCount() / 2));
        grid.SetRow(n, Cells(read(RecordSection(block))));
    }
    grid.SetRowCount(records + 2);
    return records;
}

} // namespace

ListFileReadResult ReadListFile(TableGrid& grid, const std::filesystem::path& path, bool& bestDimension)
{
    ProfileFile file;
    if (std::string error = LoadListFile(file, path); !error.empty()) {
        ListFileReadResult failed;
        failed.message = std::move(error);
        return failed;
    }
    ListFileReadResult read = ReadListProfile(grid, file, bestDimension);
    grid.SetModified(false);
    return read;
}

ListFileReadResult ReadListProfile(TableGrid& grid, const ProfileFile& file, bool& bestDimension)
{
    ListFileReadResult read;
    if (grid.Kind() == TableKind::Stocks) {
        bestDimension = file.ReadBool("OPTIONS", "ISBESTDIMENSION", false);
        grid.SetBestDimension(bestDimension);
        read.records = ReadRecords(grid, file, ReadStockRecord, &read.warnings);
    } else {
        read.records = ReadRecords(grid, file, ReadPieceRecord, &read.warnings);
    }
    return read;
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
    return Appender(sheets).Add(record);
}

std::string AppendToParttsGrid(TableGrid& parts, const PieceRecord& record)
{
    return Appender(parts).Add(record);
}

FileReadResult AppendListFile(TableGrid& grid, const std::filesystem::path& path)
{
    ProfileFile file;
    FileReadResult read;
    read.message = LoadListFile(file, path);
    return read.Ok() ? AppendListProfile(grid, file) : read;
}

FileReadResult AppendListProfile(TableGrid& grid, const ProfileFile& file)
{
    FileReadResult read;
    read.message = grid.Kind() == TableKind::Stocks
                       ? AppendRecords(grid, file, ReadStockRecord, &read.warnings)
                       : AppendRecords(grid, file, ReadPieceRecord, &read.warnings);
    return read;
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

Outcome ClearNegativeStockQuantities(TableGrid& sheets)
{
    Outcome outcome;
    if (sheets.BestDimension())
        return outcome;
    std::string rows;
    for (int row = 1; row < sheets.RowCount(); ++row) {
        const std::string qty = sheets.Cell(StockColumn::Qty, row);
        int32_t value = 0;
        try {
            value = ReadWholeNumber(qty);
        } catch (const ConvertError&) {
            continue; // the totals check names it
        }
        if (value >= 0)
            continue;
        if (rows.empty()) {
            outcome.tab = Tab::Stocks;
            outcome.row = row;
            outcome.col = StockColumn::Qty;
        }
        rows += (rows.empty() ? "" : ", ") + std::string("row ") + std::to_string(row) + " \"" +
                Trim(sheets.Cell(StockColumn::Label, row)) + "\" (" + Trim(qty) + ")";
        sheets.SetCell(StockColumn::Qty, row, "0");
    }
    if (rows.empty())
        return outcome;
    sheets.SetModified(true);
    outcome.message = "Quantities below 0 in the stock list are read as 0 (more bars were used than were "
                      "in stock): " +
                      rows;
    return outcome;
}

} // namespace barvell::data
