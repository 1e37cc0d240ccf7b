/*
 * Checks how stock lists (".stk", [SHEETn] sections) and piece lists (".dst", [PARTn] sections)
 * are saved, loaded and appended, each test in its own TempFolder. Read and ReadPieces turn a
 * ReadListFile result into a record count or -1, and Append returns AppendListFile's message.
 * DataRows gives every row below header row 0, the trailing blank row included. ReferenceAppend
 * redoes the append merge as a plain search, so that random files can compare it with
 * AppendListFile. The last tests fix when a table counts as modified and how dialog filters are
 * built.
 */
#include "data/list_files.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

#include "data/text_util.h"

#include "test_support.h"

namespace barvell::data {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Reads a list file into grid as a load does; the number of records, or -1 with the reason in
// error when the file is not read.
int Read(TableGrid& grid, const std::filesystem::path& file, bool& best, std::string* error = nullptr,
         std::vector<std::string>* warnings = nullptr)
{
    // The file's options also set best; files without an [OPTIONS] section leave it false, as the
    // load cases show.
    ListFileReadResult read = ReadListFile(grid, file, best);
    if (error)
        *error = read.message;
    if (warnings)
        *warnings = read.warnings;
    // A missing file is no failure: it counts as 0 records, while a folder or a pipe gives -1.
    return read.Ok() ? read.records : -1;
}

int ReadPieces(TableGrid& parts, const std::filesystem::path& file, std::string* error = nullptr)
{
    bool best = false;
    return Read(parts, file, best, error);
}

std::string Append(TableGrid& grid, const std::filesystem::path& file,
                   std::vector<std::string>* warnings = nullptr)
{
    FileReadResult read = AppendListFile(grid, file);
    if (warnings)
        *warnings = read.warnings;
    return read.message;
}

std::vector<std::vector<std::string>> DataRows(const TableGrid& grid)
{
    std::vector<std::vector<std::string>> rows;
    // The loop starts at 1 because row 0 is the header; the blank row a load leaves at the end is
    // included.
    for (int row = 1; row < grid.RowCount(); ++row)
        rows.push_back(grid.Row(row));
    return rows;
}

TEST(ListFileRoundTrip, StocksKeepNonEmptyRowsInOrderAndSkipRowsWithOnlyCost)
{
    TempFolder dir;
    TableGrid sheets(TableKind::Stocks);
    sheets.SetRow(1, {"Bar A", "Type 1", "6000", "10", "12.5", "0", ""});
    sheets.SetRow(3, {"", "", "", "", "7", "", "only cost"}); // skipped
    sheets.SetRow(4, {"", "", "", "3", "", "", ""});          // only Qty: written
    // The padded label reloads trimmed, while texts that are no numbers, such as "x", are kept as
    // they stand.
    sheets.SetRow(6, {" Bar B ", "Type 1", "1 1/2", "x", "", "", "invalid texts stay"});
    // Passing true stores the best-dimension option, which the load below reads back into best.
    ASSERT_EQ(SaveSheetsFile(sheets, dir / "t.stk", true), "");

    TableGrid loaded(TableKind::Stocks);
    // An undo entry set before the load shows that reading does not clear the undo stack.
    loaded.m_UndoStack.push_back(UndoEntry{1, {"kept"}});
    bool best = false;
    EXPECT_EQ(Read(loaded, dir / "t.stk", best), 3);
    EXPECT_TRUE(best);
    // Five rows: the header, the three written records and one blank row. Blank rows 2 and 5 and
    // the cost-only row 3 leave no trace.
    EXPECT_EQ(loaded.RowCount(), 5);
    EXPECT_EQ(DataRows(loaded), (std::vector<std::vector<std::string>>{
                                    {"Bar A", "Type 1", "6000", "10", "12.5", "0", ""},
                                    {"", "", "", "3", "", "", ""},
                                    {"Bar B", "Type 1", "1 1/2", "x", "", "", "invalid texts stay"},
                                    {"", "", "", "", "", "", ""},
                                }));
    EXPECT_EQ(loaded.m_UndoStack.size(), 1u) << "loading keeps the undo stack";
}

TEST(ListFileRoundTrip, PiecesSkipRowsWithOnlyQtyAndKeepRowsWithOnlyMaxQty)
{
    TempFolder dir;
    TableGrid parts(TableKind::Pieces);
    parts.SetRow(1, {"P1", "T", "500", "4", "6", "note"});
    parts.SetRow(2, {"", "", "", "9", "", ""}); // only Qty: skipped
    parts.SetRow(3, {"", "", "", "", "2", ""}); // only MaxQty: written
    // A record far down the table still becomes the third record, and its quotes are gone after
    // the reload.
    parts.SetRow(500, {"last", "", "1", "1", "", "\"quoted\""});
    ASSERT_EQ(SavePartsFile(parts, dir / "t.dst"), "");
    // The load replaces a table that already has rows, leaving the header, three records and a
    // blank row.
    TableGrid loaded(TableKind::Pieces, 3);
    EXPECT_EQ(ReadPieces(loaded, dir / "t.dst"), 3);
    EXPECT_EQ(DataRows(loaded), (std::vector<std::vector<std::string>>{
                                    {"P1", "T", "500", "4", "6", "note"},
                                    {"", "", "", "", "2", ""},
                                    {"last", "", "1", "1", "", "quoted"},
                                    {"", "", "", "", "", ""},
                                }));
}

TEST(ListFileFormat, WritesTheKeysInOrderWithCrLfAndReplacesOldSections)
{
    TempFolder dir;
    // The comment before the first section survives the save, while every old section is replaced,
    // including [SHEET9] beyond the new data.
    WriteBytes(dir / "a.stk", "; kept comment\r\n[SHEET1]\r\nLABEL=old\r\n[SHEET9]\r\nLABEL=gone\r\n");
    TableGrid sheets(TableKind::Stocks, 3);
    sheets.SetRow(1, {"Bar A", "Type 1", "6000", "10", "12.5", "", ""});
    ASSERT_EQ(SaveSheetsFile(sheets, dir / "a.stk", false), "");
    // [OPTIONS] comes first, then each written row's keys in column order, each line ended by CR
    // LF.
    EXPECT_EQ(ReadBytes(dir / "a.stk"),
              "; kept comment\r\n[OPTIONS]\r\nISBESTDIMENSION=0\r\n[SHEET1]\r\nLABEL=Bar A\r\nTYPE=Type 1\r\n"
              "LENGTH=6000\r\nQTY=10\r\nCOST=12.5\r\nPRIORITY=\r\nCOMMENT=\r\n");
    // The empty priority reloads as empty, a missing one as "0".
    TableGrid loaded(TableKind::Stocks);
    bool best = true;
    // best starts true so that ISBESTDIMENSION=0 is seen to clear it.
    Read(loaded, dir / "a.stk", best);
    EXPECT_FALSE(best);
    EXPECT_EQ(loaded.Cell(StockColumn::Priority, 1), "");
    // Lower-case section and key names are read too.
    WriteBytes(dir / "b.stk", "[sheet1]\r\nlabel=x\r\n");
    Read(loaded, dir / "b.stk", best);
    EXPECT_EQ(loaded.Cell(StockColumn::Priority, 1), "0");
    EXPECT_EQ(loaded.Cell(StockColumn::Label, 1), "x");
}

// Sections are read whatever their numbering: a gap, a section given twice (two files put
// together), sections out of order lose no record; each oddity is named with file and section.
TEST(ListFileLoad, ReadsEverySectionInNumberOrderAndNamesGapsAndRepeats)
{
    TempFolder dir;
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> labels;
        std::vector<std::string> warnings;
    };
    // In "twice" the records go by section number, both first sections before both second ones. In
    // "others", [SHEET01] and [SHEETS] are not numbered sections, so only [SHEET1] counts and
    // nothing is warned.
    const Case cases[] = {
        {"plain", "[SHEET1]\r\nLABEL=one\r\n[SHEET2]\r\nLABEL=two\r\n", {"one", "two"}, {}},
        {"gap",
         "[SHEET1]\r\nLABEL=one\r\n[SHEET2]\r\nLABEL=two\r\n[SHEET4]\r\nLABEL=four\r\n",
         {"one", "two", "four"},
         {"gap.stk: section [SHEET3] is missing; the records after the gap are read all the same"}},
        {"wide",
         "[SHEET1]\r\nLABEL=one\r\n[SHEET5]\r\nLABEL=five\r\n",
         {"one", "five"},
         {"wide.stk: sections [SHEET2] to [SHEET4] are missing"}},
        {"twice",
         "[SHEET1]\r\nLABEL=a1\r\n[SHEET2]\r\nLABEL=a2\r\n[SHEET1]\r\nLABEL=b1\r\n[sheet2]\r\nLABEL=b2\r\n",
         {"a1", "b1", "a2", "b2"},
         {"twice.stk: section [SHEET1] is given more than once",
          "twice.stk: section [sheet2] is given more"}},
        {"order", "[SHEET2]\r\nLABEL=two\r\n[SHEET1]\r\nLABEL=one\r\n", {"one", "two"}, {}},
        {"keys",
         "[SHEET1]\r\nLABEL=one\r\nlabel=uno\r\n",
         {"one"},
         {"keys.stk, section [SHEET1]: the key LABEL is given more than once; the first value \"one\" "
          "counts"}},
        {"others", "[SHEET01]\r\nLABEL=x\r\n[SHEETS]\r\nLABEL=y\r\n[SHEET1]\r\nLABEL=one\r\n", {"one"}, {}},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = dir / (std::string(c.name) + ".stk");
        WriteBytes(file, c.text);
        TableGrid sheets(TableKind::Stocks);
        // This leftover row must vanish: the load replaces the table, so the row count is the
        // records plus the header and the trailing blank row.
        sheets.SetRow(7, {"old"});
        bool best = true;
        std::vector<std::string> warnings;
        EXPECT_EQ(Read(sheets, file, best, nullptr, &warnings), static_cast<int>(c.labels.size())) << c.name;
        EXPECT_FALSE(best);
        EXPECT_EQ(sheets.RowCount(), static_cast<int>(c.labels.size()) + 2) << c.name;
        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(sheets.Cell(0, static_cast<int>(i) + 1), c.labels[i]) << c.name;
        std::string all;
        for (const std::string& warning : warnings)
            all += warning + "\n";
        EXPECT_EQ(warnings.size() == 0, c.warnings.empty()) << c.name << ": " << all;
        for (const std::string& expected : c.warnings)
            EXPECT_NE(all.find(expected), std::string::npos) << c.name << ": " << all;

        // The append merges the same records.
        TableGrid appended(TableKind::Stocks);
        std::vector<std::string> appendWarnings;
        EXPECT_EQ(Append(appended, file, &appendWarnings), "");
        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(appended.Cell(0, static_cast<int>(i) + 1), c.labels[i]) << c.name;
        // Appending the same file gives the same records in the same order and word for word the
        // same warnings.
        EXPECT_EQ(appendWarnings, warnings) << c.name;
    }
}

TEST(ListFileLoad, MissingFileLeavesOneEmptyRow)
{
    TempFolder dir;
    TableGrid parts(TableKind::Pieces);
    parts.SetRow(1, {"old"});
    // A missing file reads as 0 records: the old row goes, and only the header and one blank row
    // remain.
    EXPECT_EQ(ReadPieces(parts, dir / "none.dst"), 0);
    EXPECT_EQ(parts.RowCount(), 2);
    EXPECT_TRUE(parts.RowBlank(1));
}

TEST(ListFileLoad, ReadsFilesWrittenInUtf16AndInAnEightBitCodePage)
{
    TempFolder dir;
    const std::u16string units = u"[PART1]\r\nLABEL=Stra\u00DFe\r\nLENGTH=1 1/2\r\n";
    // FF FE is the little-endian UTF-16 byte order mark, and each unit is then written low byte
    // first.
    std::string utf16 = "\xFF\xFE";
    for (char16_t u : units) {
        utf16 += static_cast<char>(u & 0xFF);
        utf16 += static_cast<char>(u >> 8);
    }
    WriteBytes(dir / "w.dst", utf16);
    // The literal is split after \xDF because a hex escape would otherwise take the following "e"
    // into the escape.
    WriteBytes(dir / "a.dst", "[PART1]\r\nLABEL=Stra\xDF"
                              "e\r\nCOMMENT=\x80 5\r\n");
    TableGrid parts(TableKind::Pieces);
    EXPECT_EQ(ReadPieces(parts, dir / "w.dst"), 1);
    EXPECT_EQ(parts.Cell(PieceColumn::Label, 1), "Stra\u00DFe");
    EXPECT_EQ(parts.Cell(PieceColumn::Length, 1), "1 1/2");
    // The expected cells show byte 0xDF read as U+00DF and byte 0x80 as U+20AC, each compared in
    // UTF-8.
    EXPECT_EQ(ReadPieces(parts, dir / "a.dst"), 1);
    EXPECT_EQ(parts.Cell(PieceColumn::Label, 1), "Stra\u00DFe");
    EXPECT_EQ(parts.Cell(PieceColumn::Comment, 1), "\u20AC 5");
}

TEST(ListFileLoad, FileOfMoreThanTenThousandRecordsLoadsWhole)
{
    TempFolder dir;
    // 10005 records lie past ten thousand, and the rows checked below straddle that mark.
    constexpr int Rows = 10005;
    TableGrid saved(TableKind::Pieces, Rows + 1);
    for (int n = 1; n <= Rows; ++n)
        saved.SetRow(n, {"p" + std::to_string(n), "T", std::to_string(n), "1", "2", ""});
    ASSERT_EQ(SavePartsFile(saved, dir / "big.dst"), "");
    TableGrid parts(TableKind::Pieces);
    ASSERT_EQ(ReadPieces(parts, dir / "big.dst"), Rows);
    // The header and the trailing blank row make the row count two more than the records.
    EXPECT_EQ(parts.RowCount(), Rows + 2);
    for (int n : {1, 10000, 10001, Rows})
        EXPECT_EQ(parts.Row(n), saved.Row(n)) << "row " << n;
    EXPECT_TRUE(parts.RowBlank(Rows + 1));
}

TEST(ListFileSave, FailedWriteKeepsTheOldFile)
{
    TempFolder dir;
    const std::string old = "[SHEET1]\r\nLABEL=old\r\n";
    WriteBytes(dir / "old.stk", old);
    // A folder standing where the file goes: the write cannot replace it.
    std::filesystem::create_directory(dir / "taken.dst");
    TableGrid parts(TableKind::Pieces, 3);
    parts.SetRow(1, {"P"});
    // The message is "Unable to write to " followed by the full target path, and the folder is
    // left in place.
    EXPECT_EQ(SavePartsFile(parts, dir / "taken.dst"), "Unable to write to " + (dir / "taken.dst").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.dst"));
    // A parent that is a file.
    TableGrid sheets(TableKind::Stocks, 3);
    sheets.SetRow(1, {"new"});
    const auto bad = dir / "old.stk" / "x.stk";
    EXPECT_EQ(SaveSheetsFile(sheets, bad, false), "Unable to write to " + bad.string());
    // The failed save through old.stk used as a parent leaves that file's bytes as they were.
    EXPECT_EQ(ReadBytes(dir / "old.stk"), old);
}

TEST(ListFileAppend, MergesByLabelTypeAndLengthElseFillsEmptyRows)
{
    TempFolder dir;
    // SHEET1 matches row 1 once label, type and length are trimmed. SHEET2 differs from it only in
    // the case of its label, and SHEET3 only in writing 6000 as 6000.0, so neither of these two
    // merges; the unknown WIDTH key is dropped.
    WriteBytes(dir / "add.stk",
               "[SHEET1]\r\nLABEL=Bar A\r\nTYPE=Type 1\r\nLENGTH=6000\r\nQTY=5\r\nCOST=99\r\n"
               "[SHEET2]\r\nLABEL=bar a\r\nTYPE=Type 1\r\nLENGTH=6000\r\nQTY=1\r\n"
               "[SHEET3]\r\nLABEL=Bar A\r\nTYPE=Type 1\r\nLENGTH=6000.0\r\nQTY=2\r\nWIDTH=9\r\n");
    TableGrid sheets(TableKind::Stocks, 5);
    sheets.SetRow(1, {" Bar A ", "Type 1", "6000 ", "10", "12.5", "0", "c"});
    sheets.SetRow(2, {"", "", "", "", "", "", "keeps nothing of its own"});
    sheets.SetRow(3, {"", "Other", "", "7", "", "", ""});
    ASSERT_EQ(Append(sheets, dir / "add.stk"), "");
    EXPECT_EQ(sheets.RowCount(), 5);
    // Merging adds the quantities, 10 + 5 = 15, keeps the row's own texts and ignores the file's
    // COST of 99.
    EXPECT_EQ(sheets.Row(1),
              (std::vector<std::string>{" Bar A ", "Type 1", "6000 ", "15", "12.5", "0", "c"}));
    // A row with empty label and length counts as free, so row 2 loses its comment and row 3 its
    // type and Qty. A record without PRIORITY gets "0", and the table does not grow because both
    // records fit.
    EXPECT_EQ(sheets.Row(2), (std::vector<std::string>{"bar a", "Type 1", "6000", "1", "", "0", ""}));
    EXPECT_EQ(sheets.Row(3), (std::vector<std::string>{"Bar A", "Type 1", "6000.0", "2", "", "0", ""}));
}

TEST(ListFileAppend, FullTableGrowsByTen)
{
    TableGrid parts(TableKind::Pieces, 3);
    parts.SetRow(1, {"a", "", "1", "1", "1", ""});
    parts.SetRow(2, {"b", "", "2", "1", "1", ""});
    ASSERT_EQ(AppendToParttsGrid(parts, {"c", "T", "3", "2", "4", "n"}), "");
    // None of the rows is free, so the table grows by ten rows to 13 and the record takes the
    // first new row, 3.
    EXPECT_EQ(parts.RowCount(), 13);
    EXPECT_EQ(parts.Row(3), (std::vector<std::string>{"c", "T", "3", "2", "4", "n"}));
    // Merging adds both the maximum and the wanted quantity.
    ASSERT_EQ(AppendToParttsGrid(parts, {"c", "T", "3", "1", "2", ""}), "");
    EXPECT_EQ(parts.Cell(PieceColumn::Qty, 3), "3");
    // The second record matches row 3, so Qty becomes 2 + 1 = 3 and MaxQty becomes 4 + 2 = 6.
    EXPECT_EQ(parts.Cell(PieceColumn::MaxQty, 3), "6");
    // A record without label is never merged.
    ASSERT_EQ(AppendToParttsGrid(parts, {"", "", "3", "1", "1", ""}), "");
    // The empty label rules out a merge, so the record fills the first free row, 4.
    EXPECT_EQ(parts.Cell(PieceColumn::Length, 4), "3");
}

TEST(ListFileAppend, BadQuantityStopsWithTheConversionError)
{
    TempFolder dir;
    WriteBytes(dir / "add.dst", "[PART1]\r\nLABEL=new\r\nLENGTH=5\r\nQTY=1\r\n"
                                "[PART2]\r\nLABEL=p\r\nLENGTH=10\r\nQTY=2\r\nMAXQTY=\r\n"
                                "[PART3]\r\nLABEL=later\r\nLENGTH=7\r\nQTY=1\r\n");
    TableGrid parts(TableKind::Pieces, 6);
    parts.SetRow(1, {"p", "", "10", "3", "4", ""});
    // PART2 matches row 1, and its empty MAXQTY stops the merge; the message quotes that empty
    // text between doubled quotes.
    EXPECT_EQ(Append(parts, dir / "add.dst"), "'''' is not a valid integer value");
    EXPECT_EQ(parts.Row(1), (std::vector<std::string>{"p", "", "10", "3", "4", ""})) << "no half merge";
    EXPECT_EQ(parts.Cell(0, 2), "new") << "records before the bad one stay";
    EXPECT_EQ(parts.Cell(0, 3), "");
    // A missing file appends nothing and is no error.
    EXPECT_EQ(Append(parts, dir / "missing.dst"), "");
}

// The merge as a plain search over every row for every record: what the indexed merge must match.
std::string ReferenceAppend(TableGrid& grid, const PieceRecord& r)
{
    // Trims spaces and tabs only; a text made of nothing else becomes empty.
    const auto trim = [](const std::string& s) {
        const size_t b = s.find_first_not_of(" \t");
        return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t") - b + 1);
    };
    // Only records with both a label and a length can merge; the others go straight to a free row.
    if (!trim(r.label).empty() && !trim(r.length).empty()) {
        for (int row = 1; row < grid.RowCount(); ++row) {
            // Matching compares trimmed label, type and length, and is case-sensitive.
            if (trim(grid.Cell(0, row)) != trim(r.label) || trim(grid.Cell(1, row)) != trim(r.type) ||
                trim(grid.Cell(2, row)) != trim(r.length))
                continue;
            // All four quantities are checked before either sum is written, in the order row
            // MaxQty, record MaxQty, row Qty, record Qty. The first bad one is named and no half
            // merge happens. Only digits pass, so "x", signs and empty texts fail.
            const std::string cells[] = {grid.Cell(PieceColumn::MaxQty, row), r.maxQty,
                                         grid.Cell(PieceColumn::Qty, row), r.qty};
            for (const auto& cell : cells) {
                if (cell.empty() || cell.find_first_not_of("0123456789") != std::string::npos)
                    return "''" + cell + "'' is not a valid integer value";
            }
            grid.SetCell(PieceColumn::MaxQty, row, std::to_string(std::stoi(cells[0]) + std::stoi(cells[1])));
            grid.SetCell(PieceColumn::Qty, row, std::to_string(std::stoi(cells[2]) + std::stoi(cells[3])));
            return {};
        }
    }
    // A free row has an empty trimmed label and length. With none, the table grows and the record
    // goes to the first new row, at the old row count.
    int target = grid.RowCount();
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (trim(grid.Cell(0, row)).empty() && trim(grid.Cell(2, row)).empty()) {
            target = row;
            break;
        }
    }
    if (target == grid.RowCount())
        grid.Grow();
    grid.SetRow(target, {r.label, r.type, r.length, r.qty, r.maxQty, r.comment});
    return {};
}

TEST(ListFileAppend, IndexedMergeMatchesARowByRowSearch)
{
    const char* labels[] = {"", "a", " a", "b", "c"};
    const char* types[] = {"", "T", "T "};
    const char* lengths[] = {"", "1", "1 ", "2"};
    const char* quantities[] = {"1", "2", "10", "x"};
    // A fixed seed keeps every round the same on each run.
    std::mt19937 rng(8);
    auto pick = [&rng](const auto& options) { return std::string(options[rng() % std::size(options)]); };
    for (int round = 0; round < 200; ++round) {
        // The starting tables have 2 to 7 rows, about a third of their data rows left blank.
        TableGrid start(TableKind::Pieces, 2 + static_cast<int>(rng() % 6));
        for (int row = 1; row < start.RowCount(); ++row) {
            if (rng() % 3 != 0)
                start.SetRow(row, {pick(labels), pick(types), pick(lengths), "1", "3", ""});
        }
        std::string file;
        std::vector<PieceRecord> records;
        for (int n = 1; n <= 12; ++n) {
            PieceRecord r{pick(labels),     pick(types),
                          pick(lengths),    rng() % 20 ? "1" : pick(quantities),
                          pick(quantities), "n" + std::to_string(n)};
            records.push_back(r);
            file += "[PART" + std::to_string(n) + "]\r\nLABEL=" + r.label + "\r\nTYPE=" + r.type +
                    "\r\nLENGTH=" + r.length + "\r\nQTY=" + r.qty + "\r\nMAXQTY=" + r.maxQty +
                    "\r\nCOMMENT=" + r.comment + "\r\n";
        }
        TableGrid expected = start;
        std::string expectedError;
        for (const auto& r : records) {
            // The file's values are read trimmed.
            PieceRecord read{Trim(r.label), Trim(r.type), Trim(r.length), r.qty, r.maxQty, r.comment};
            // The first error stops the reference, just as the append stops at its first bad
            // record.
            expectedError = ReferenceAppend(expected, read);
            if (!expectedError.empty())
                break;
        }
        TempFolder dir;
        WriteBytes(dir / "add.dst", file);
        TableGrid merged = start;
        // The append must give the same message and leave the same rows as the reference.
        EXPECT_EQ(Append(merged, dir / "add.dst"), expectedError) << "round " << round;
        EXPECT_EQ(DataRows(merged), DataRows(expected)) << "round " << round;
    }
}

TEST(ListFileLoad, FileThatCannotBeReadLeavesTheTableAlone)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "folder.stk");
    // A named pipe that no process writes to.
    ASSERT_EQ(::mkfifo((dir / "pipe.dst").c_str(), 0600), 0);
    TableGrid sheets(TableKind::Stocks, 4);
    sheets.SetRow(1, {"kept", "", "100", "1", "", "", ""});
    // The table is marked modified beforehand, so the failed read is seen to leave the flag alone
    // too.
    sheets.SetModified(true);
    bool best = true;
    std::string error;
    EXPECT_EQ(Read(sheets, dir / "folder.stk", best, &error), -1);
    EXPECT_NE(error.find("folder.stk"), std::string::npos) << error;
    // The message names the file and carries the system's reason text.
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_EQ(sheets.Cell(0, 1), "kept");
    EXPECT_EQ(sheets.RowCount(), 4);
    EXPECT_TRUE(best);
    EXPECT_TRUE(sheets.Modified());

    TableGrid parts(TableKind::Pieces, 3);
    parts.SetRow(2, {"p", "", "5", "1", "1", ""});
    error.clear();
    EXPECT_EQ(ReadPieces(parts, dir / "pipe.dst", &error), -1);
    EXPECT_NE(error.find("Not a regular file"), std::string::npos) << error;
    EXPECT_EQ(parts.Cell(0, 2), "p");
    // Appending refuses the pipe with the same reason and adds no row.
    EXPECT_NE(Append(parts, dir / "pipe.dst").find("Not a regular file"), std::string::npos);
    EXPECT_EQ(parts.RowCount(), 3) << "nothing appended";
    // A missing file is no error: it reads as an empty table.
    EXPECT_EQ(ReadPieces(parts, dir / "none.dst", &error), 0);
    EXPECT_TRUE(parts.RowBlank(1));
}

TEST(ListFileModified, LoadClearsItEditsSetIt)
{
    TempFolder dir;
    TableGrid parts(TableKind::Pieces);
    EXPECT_FALSE(parts.Modified()) << "a new table";
    parts.SetCell(0, 0, "title");
    EXPECT_FALSE(parts.Modified()) << "the header is no data";
    parts.Grow();
    EXPECT_FALSE(parts.Modified()) << "more blank rows change nothing";
    parts.SetCell(0, 1, "");
    EXPECT_FALSE(parts.Modified()) << "the same text again";
    parts.SetRow(1, {"p", "", "10", "2", "2", ""});
    EXPECT_TRUE(parts.Modified());
    ASSERT_EQ(SavePartsFile(parts, dir / "p.dst"), "");
    EXPECT_TRUE(parts.Modified()) << "only the caller knows whether that was the table's own file";
    parts.SetModified(false);
    WriteBytes(dir / "add.dst", "[PART1]\r\nLABEL=p\r\nLENGTH=10\r\nQTY=1\r\nMAXQTY=1\r\n");
    ASSERT_EQ(Append(parts, dir / "add.dst"), "");
    EXPECT_TRUE(parts.Modified()) << "append";
    EXPECT_EQ(ReadPieces(parts, dir / "p.dst"), 1);
    EXPECT_FALSE(parts.Modified()) << "the table now holds what its file holds";
    // After the load, rows 1 and 2 are the record and the blank row, so exchanging them changes
    // data.
    parts.ExchangeRows(1, 2);
    EXPECT_TRUE(parts.Modified()) << "rows exchanged";
    parts.SetModified(false);
    parts.Grow();
    // Grow adds blank rows, so rows 3 and 4 are both blank and exchanging them changes nothing.
    parts.ExchangeRows(3, 4);
    EXPECT_FALSE(parts.Modified()) << "two blank rows exchanged";
    parts.BlankDataRows();
    EXPECT_TRUE(parts.Modified()) << "delete all";
    parts.SetModified(false);
    parts.InsertRow(1);
    EXPECT_TRUE(parts.Modified()) << "row inserted";
    parts.SetModified(false);
    parts.RemoveRow(1);
    EXPECT_TRUE(parts.Modified()) << "row removed";
}

TEST(ListFileDialogs, FilterAndExtension)
{
    // The filter is the caption, the pattern in parentheses, a bar and the pattern again, with the
    // pattern chosen by the table kind.
    EXPECT_EQ(ListFileFilter("open a file", TableKind::Stocks), "open a file(*.stk)|*.stk");
    EXPECT_EQ(ListFileFilter("save as", TableKind::Pieces), "save as(*.dst)|*.dst");
}

} // namespace
} // namespace barvell::data
