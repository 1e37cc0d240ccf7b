/*
 * Tests the table format registry: which format a file name picks, the dialog patterns and prose
 * lists built from registry filters, and the writing paths. Each writable format must round-trip a
 * table through WriteTable and ReadPreview, with or without the titles row. Formats that are only
 * read must refuse to write, name both the file and the format in the refusal, and leave no file
 * behind.
 */
#include <gtest/gtest.h>

#include "captions/caption_table.h"
#include "exchange/table_formats.h"
#include "exchange_test_support.h"

namespace barvell::exchange {
namespace {

using testing::MakeTable;
using testing::StockTitles;
using testing::TempFolder;

// One file name, the format id expected from it (nullopt when none matches), and whether it counts
// as a workbook name.
struct NameCase
{
    const char* file;
    std::optional<TableFormatId> format;
    bool workbook;
};

// The extension alone names the format, in any case; other names name none.
TEST(TableFormats, TheNameChoosesTheFormat)
{
    // Only the last extension counts, so "book.xlsx.bak" names nothing. A bare "xlsx" with no dot
    // names nothing either. Folders in the path and the letter case of the extension make no
    // difference.
    const NameCase cases[] = {
        {"bars.csv", TableFormatId::CommaSeparated, false},
        {"/a/b/BARS.CSV", TableFormatId::CommaSeparated, false},
        {"default.stk", TableFormatId::ListFile, false},
        {"default.DST", TableFormatId::ListFile, false},
        {"book.xlsx", TableFormatId::Xlsx, true},
        {"book.XlSm", TableFormatId::Xlsm, true},
        {"book.ods", TableFormatId::Ods, true},
        {"book.xls", TableFormatId::Xls, true},
        {"notes.txt", std::nullopt, false},
        {"xlsx", std::nullopt, false},
        {"book.xlsx.bak", std::nullopt, false},
    };
    for (const NameCase& c : cases) {
        const TableFormat* format = FormatOfName(c.file);
        // Turns the returned pointer into an optional id, so a null result compares equal to
        // nullopt and a match compares by its id.
        EXPECT_EQ(format ? std::optional(format->id) : std::nullopt, c.format) << c.file;
        EXPECT_EQ(IsWorkbookName(c.file), c.workbook) << c.file;
    }
}

// Dialogs and --help list the formats from the registry.
TEST(TableFormats, DialogPatternsAndProseListTheFormats)
{
    // A filter over registry entries. The expected strings fix the joining: NamePatterns puts "*"
    // before each extension and joins them with spaces. ExtensionList joins with commas and puts
    // "or" before the last extension, and a single match gives the extension alone.
    auto workbooks = [](const TableFormat& f) { return f.workbook; };
    EXPECT_EQ(NamePatterns(workbooks), "*.xlsx *.xlsm *.ods *.xls");
    EXPECT_EQ(ExtensionList(workbooks), ".xlsx, .xlsm, .ods or .xls");
    EXPECT_EQ(ExtensionList([](const TableFormat& f) { return f.writes; }), ".csv or .xlsx");
    EXPECT_EQ(ExtensionList([](const TableFormat& f) { return f.id == TableFormatId::Ods; }), ".ods");
    EXPECT_EQ(NamePatterns(TableFormatId::CommaSeparated), "*.csv");
    // FormatOf must hand back the registry entry itself, not an equal copy, for each id; the
    // pointer comparison checks that.
    for (const TableFormat& format : TableFormats())
        EXPECT_EQ(&FormatOf(format.id), &format);
}

// What a written format writes, its preview reads back: the titles row when asked for, then the rows.
TEST(TableFormats, EveryWrittenFormatReadsBackThroughItsPreview)
{
    TempFolder dir;
    captions::CaptionTable texts;
    // The cells hold a comma, embedded quotes, empty cells and a text that looks like a workbook
    // escape. Each must come back exactly as written.
    const data::TableGrid table = MakeTable(data::TableKind::Stocks, StockTitles(),
                                            {{"S1", "Steel 40", "6000", "4", "12.5", "1", "rack, left"},
                                             {"S2", "Pine \"dry\"", "4800", "10", "", "", "_x0041_"}});
    for (const TableFormat& format : TableFormats()) {
        if (!format.writes)
            continue;
        for (bool titles : {false, true}) {
            // The same file name is rewritten on each pass. ReadPreview is given the format id, so
            // the name does not choose the reader.
            const auto file = dir.Path() / ("table" + std::string(format.extensions.front()));
            ASSERT_EQ(WriteTable(format.id, table, file, titles), "") << format.name;
            PreviewGrid preview;
            const data::FileReadResult read = ReadPreview(format.id, preview, file, 0, texts);
            ASSERT_EQ(read.message, "") << format.name;
            EXPECT_TRUE(read.warnings.empty()) << format.name;
            // With titles, preview row 0 is the header row (table row 0); without them, preview
            // row 0 is table row 1. For example, with titles false, table row 2 is compared with
            // preview row 1.
            const int first = titles ? 0 : 1;
            // MakeTable sized the table to the two data rows plus two, so rows 0 to 2 hold all the
            // written content.
            for (int row = first; row <= 2; ++row)
                for (int col = 0; col < table.ColCount(); ++col)
                    EXPECT_EQ(preview.Cell(col, row - first), table.Cell(col, row))
                        << format.name << " titles " << titles << " row " << row << " col " << col;
        }
    }
}

// A format the program only reads refuses to write and leaves no file; a format the import does not
// preview is refused by name.
TEST(TableFormats, ReadOnlyFormatsAreRefusedByName)
{
    TempFolder dir;
    captions::CaptionTable texts;
    const data::TableGrid table =
        MakeTable(data::TableKind::Stocks, StockTitles(), {{"S1", "Steel", "6000"}});
    // None of these four ids writes, so each call must return a refusal rather than an empty
    // string.
    for (TableFormatId id :
         {TableFormatId::Ods, TableFormatId::Xls, TableFormatId::Xlsm, TableFormatId::ListFile}) {
        // The path has no extension, so only the id passed to WriteTable can decide the refusal.
        const auto file = dir.Path() / "out";
        const std::string refused = WriteTable(id, table, file, true);
        EXPECT_NE(refused.find(file.string()), std::string::npos) << refused;
        EXPECT_NE(refused.find(FormatOf(id).name), std::string::npos) << refused;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    PreviewGrid preview;
    const std::string refused =
        ReadPreview(TableFormatId::ListFile, preview, dir.Path() / "default.stk", 0, texts).message;
    EXPECT_NE(refused.find("default.stk"), std::string::npos) << refused;
}

} // namespace
} // namespace barvell::exchange
