#include "captions/caption_file.h"

#include <gtest/gtest.h>

#include "folder_fixture.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "captions/caption_entries.h"
#include "data/profile_file.h"
#include "data/text_file.h"

namespace barvell::captions {
namespace {

namespace fs = std::filesystem;

using CaptionFileTest = FolderTest;

// One entry at a time, in both file directions; headings and indexes outside the list touch
// neither the file nor the table.
TEST(CaptionFileMoveTest, SetCaptionIndexMovesOneEntryBetweenFileAndTable)
{
    data::ProfileFile file;
    file.SetText(
        "[CAPTION]\r\nSave As Button=Speichern unter\r\nTab Report=\r\n[HINT]\r\nSave As Button=\r\n");
    CaptionTable table;
    const int saveAs = FindCaptionEntry("Save As Button");
    const int tabReport = FindCaptionEntry("Tab Report");
    table.SetCaptionIndex(saveAs, CaptionSet::csFile2Cap, &file);
    EXPECT_EQ(table.Caption("Save As Button"), "Speichern unter");
    EXPECT_EQ(table.Hint("Save As Button"), "");
    // Only the moved entry changes, although the file names another one.
    EXPECT_EQ(table.Caption("Tab Report"), "Report");
    table.SetCaptionIndex(tabReport, CaptionSet::csFile2Cap, &file);
    EXPECT_EQ(table.Caption("Tab Report"), "");

    data::ProfileFile out;
    table.SetCaptionIndex(0, CaptionSet::csCap2File, &out);
    table.SetCaptionIndex(-1, CaptionSet::csCap2File, &out);
    table.SetCaptionIndex(table.Count(), CaptionSet::csCap2File, &out);
    EXPECT_EQ(out.Text(), "");
    table.SetCaptionIndex(FindCaptionEntry("Menu Exit"), CaptionSet::csCap2File, &out);
    table.SetCaptionIndex(FindCaptionEntry("Help Tool Button"), CaptionSet::csCap2File, &out);
    table.SetCaptionIndex(saveAs, CaptionSet::csCap2File, &out);
    EXPECT_EQ(out.Text(), "[CAPTION]\r\nMenu Exit=E&xit\r\nSave As Button=Speichern unter\r\n"
                          "[HINT]\r\nHelp Tool Button=Help\r\nSave As Button=\r\n");

    const CaptionTable before = table;
    table.SetCaptionIndex(saveAs, CaptionSet::csFile2Cap, nullptr);
    table.SetCaptionIndex(FindCaptionEntry("----------BUTTON----------------"), CaptionSet::csFile2Cap,
                          &file);
    EXPECT_EQ(table, before);
}

TEST(CaptionFileDialogTest, DialogTextsFollowTheTable)
{
    CaptionTable table;
    const CaptionFileDialog load = LoadCaptionDialog(table);
    EXPECT_EQ(load.title, "open a file");
    EXPECT_EQ(load.filterDescription, "open a file(*.cap)");
    EXPECT_EQ(load.filterPattern, "*.cap");
    EXPECT_EQ(load.defaultExtension, "Cap");
    table.SetCaption("MSG_SAVE_AS_FILE_TITLE", "speichern unter");
    const CaptionFileDialog save = SaveCaptionDialog(table);
    EXPECT_EQ(save.title, "speichern unter");
    EXPECT_EQ(save.filterDescription, "speichern unter(*.cap)");
    EXPECT_EQ(save.defaultExtension, "cap");
}

// Loading a file that lacks keys after another file keeps the earlier file's texts; a present key
// with an empty value blanks its text; unknown keys change nothing.
TEST_F(CaptionFileTest, LoadingIsAnOverlay)
{
    const fs::path first =
        Write("first.cap", "[CAPTION]\r\nTab Stocks=Stangen\r\nMenu File=&Datei\r\nTotal Cost=Gesamtpreis\r\n"
                           "[HINT]\r\nTab Stocks=Alle Stangen\r\n");
    const fs::path second = Write("second.cap", "[CAPTION]\nTab Pieces=Teile\nTotal Cost=\nNo Such Entry=x\n"
                                                "----------TAB-------------------=heading\n");
    CaptionTable table;
    LoadCaptionFile(table, first);
    LoadCaptionFile(table, second);
    EXPECT_EQ(table.Caption("Tab Stocks"), "Stangen");
    EXPECT_EQ(table.Hint("Tab Stocks"), "Alle Stangen");
    EXPECT_EQ(table.Caption("Menu File"), "&Datei");
    EXPECT_EQ(table.Caption("Tab Pieces"), "Teile");
    EXPECT_EQ(table.Caption("Total Cost"), "");
    EXPECT_EQ(table.Text("No Such Entry"), "");
    // Everything the files do not name keeps its built-in text.
    CaptionTable expected;
    expected.SetCaption("Tab Stocks", "Stangen");
    expected.SetHint("Tab Stocks", "Alle Stangen");
    expected.SetCaption("Menu File", "&Datei");
    expected.SetCaption("Tab Pieces", "Teile");
    expected.SetCaption("Total Cost", "");
    EXPECT_EQ(table, expected);
}

// A file with only a HINT section changes only hints; a hint for a menu entry or a free text and
// a caption for a toolbar entry are ignored.
TEST_F(CaptionFileTest, ValuesForPartsAnEntryDoesNotStoreAreIgnored)
{
    const fs::path file =
        Write("hints.cap", "[HINT]\r\nLoad File Button=Datei laden\r\nMenu File=ignored\r\n"
                           "MSG_CANT_GET_RESULT=ignored\r\nCut Tool Button=Ausschneiden|Schneidet aus\r\n");
    const fs::path toolbarCaption = Write("toolbar.cap", "[CAPTION]\r\nCut Tool Button=ignored\r\n");
    CaptionTable table;
    LoadCaptionFile(table, file);
    LoadCaptionFile(table, toolbarCaption);
    CaptionTable expected;
    expected.SetHint("Load File Button", "Datei laden");
    expected.SetHint("Cut Tool Button", "Ausschneiden|Schneidet aus");
    EXPECT_EQ(table, expected);
    EXPECT_EQ(table.Caption("Load File Button"), "Load");
}

TEST_F(CaptionFileTest, MissingFileOrFolderChangesNothingAndStillRefreshes)
{
    fs::create_directory(m_dir / "folder.cap");
    CaptionTable table;
    table.SetCaption("Stock Cost Caption", "Kosten");
    const CaptionTable before = table;
    LoadCaptionFile(table, m_dir / "absent.cap");
    LoadCaptionFile(table, m_dir / "folder.cap");
    const CaptionRefresh refresh = ReadCaptionFile(table, m_dir / "absent.cap", "m");
    EXPECT_EQ(refresh.stockTitlesBestDimension[4], "Kosten/m");
    // The refresh puts the best-dimension free text into its check box entry.
    CaptionTable expected = before;
    expected.SetCaption("Finding Best Dimension", "find best dimension");
    EXPECT_EQ(table, expected);
}

// Caption files written elsewhere come in other encodings; they read as the same texts.
TEST_F(CaptionFileTest, ReadsWindows1252AndUtf16Files)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const std::string utf16Le = [] {
        const std::u16string text = u"[CAPTION]\r\nStock Length Caption=L\u00e4nge \u00bd\r\n";
        std::string bytes = "\xFF\xFE";
        for (char16_t unit : text) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    }();
    const Case cases[] = {
        {"utf8.cap", "[CAPTION]\r\nStock Length Caption=L\xC3\xA4nge \xC2\xBD\r\n"},
        {"utf8bom.cap", "\xEF\xBB\xBF[CAPTION]\r\nStock Length Caption=L\xC3\xA4nge \xC2\xBD\r\n"},
        {"cp1252.cap", "[CAPTION]\r\nStock Length Caption=L\xE4nge \xBD\r\n"},
        {"utf16le.cap", utf16Le},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptionTable table;
        LoadCaptionFile(table, Write(c.name, c.bytes));
        EXPECT_EQ(table.Caption("Stock Length Caption"), "L\xC3\xA4nge \xC2\xBD");
    }
}

// Every entry gets a text of its own (non-ASCII, blanks at the ends, quotes, "=", empty), is
// saved, and read back into a table of built-in texts: the table comes back exactly.
TEST_F(CaptionFileTest, SaveAndReadReproduceTheWholeTable)
{
    const std::vector<std::string> samples = {
        "Länge",
        "长度 ✂",
        " leading",
        "trailing ",
        "\"quoted\"",
        "'single'",
        "a=b; c",
        "",
        "[NotASection]",
        "Ω|Ohm",
        " << faster  |  save more >> ",
        "\"",
    };
    CaptionTable table;
    int n = 0;
    for (int i = 0; i < table.Count(); ++i) {
        const std::string key(table.ItemText(i));
        const std::string& sample = samples[static_cast<std::size_t>(n++) % samples.size()];
        table.SetCaption(key, sample + "#" + std::to_string(i));
        table.SetHint(key, std::to_string(i) + sample);
    }
    const fs::path file = m_dir / "round.cap";
    ASSERT_EQ(SaveCaptionFile(table, file), "");
    CaptionTable readBack;
    LoadCaptionFile(readBack, file);
    EXPECT_EQ(readBack, table);
    for (int i = 0; i < table.Count(); ++i) {
        const std::string key(table.ItemText(i));
        EXPECT_EQ(readBack.Caption(key), table.Caption(key)) << key;
        EXPECT_EQ(readBack.Hint(key), table.Hint(key)) << key;
    }

    // And back to the built-in texts: a saved default table restores every default, blanks included.
    ASSERT_EQ(SaveCaptionFile(CaptionTable(), file), "");
    LoadCaptionFile(readBack, file);
    EXPECT_EQ(readBack, CaptionTable());
}

// A new file holds [CAPTION] then [HINT], each with its keys in list order; headings write
// nothing, menu entries and free texts no hint, toolbar entries no caption.
TEST_F(CaptionFileTest, NewFileHasBothSectionsInListOrder)
{
    const fs::path file = m_dir / "new.cap";
    ASSERT_EQ(SaveCaptionFile(CaptionTable(), file), "");
    const std::string bytes = ReadBytes(file);
    const std::vector<std::string> lines = data::SplitLinesCrLfOrLf(bytes);
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "lines end in CR LF";

    std::vector<std::string> expected = {"[CAPTION]"};
    std::vector<std::string> hints = {"[HINT]"};
    for (const CaptionEntry& entry : CaptionEntries()) {
        if (StoresCaption(entry.kind)) {
            expected.push_back(std::string(entry.key) + "=");
        }
        if (StoresHint(entry.kind)) {
            hints.push_back(std::string(entry.key) + "=");
        }
    }
    expected.insert(expected.end(), hints.begin(), hints.end());
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(expected.size(), 2u + 154u + 49u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with(expected[i])) << lines[i] << " / " << expected[i];
    }
    EXPECT_NE(bytes.find("Menu Print Setup=P&rint Setup...\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Fastest to Max Utilization Speed Bar Caption=\" << faster  |  save more >> \"\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("Cut Tool Button=Cut|Cuts the selection and puts it on the Clipboard\r\n"),
              std::string::npos);
}

// Writing into an existing file replaces the values it has and adds the others; its other lines
// (comments, foreign keys and sections) stay.
TEST_F(CaptionFileTest, SavingIntoAnExistingFileKeepsItsOtherLines)
{
    const fs::path file =
        Write("mine.cap", "; translated by hand\r\n[CAPTION]\r\nTab Stocks=Stangen\r\nMy Own Key=kept\r\n"
                          "[EXTRA]\r\nx=1\r\n");
    CaptionTable table;
    table.SetCaption("Tab Stocks", "Barren");
    ASSERT_EQ(SaveCaptionFile(table, file), "");
    const std::string bytes = ReadBytes(file);
    EXPECT_TRUE(
        bytes.starts_with("; translated by hand\r\n[CAPTION]\r\nTab Stocks=Barren\r\nMy Own Key=kept\r\n"))
        << bytes;
    EXPECT_NE(bytes.find("[EXTRA]\r\nx=1\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Stangen"), std::string::npos);
    CaptionTable readBack;
    LoadCaptionFile(readBack, file);
    EXPECT_EQ(readBack, table);
}

// A failed write reports "Unable to write to <file>", leaves what stood there as it was and does
// not touch the table.
TEST_F(CaptionFileTest, FailedWriteReportsAndKeepsTheOldFile)
{
    // A folder where the file would go.
    fs::create_directory(m_dir / "default.cap");
    Write("default.cap/inside.txt", "keep");
    // A path whose parent is a regular file.
    const fs::path plain = Write("plain", "old content");

    CaptionTable table;
    table.SetCaption("Tab Stocks", "Stangen");
    const CaptionTable before = table;

    const std::string message = SetAsDefaultCaption(table, m_dir);
    EXPECT_EQ(message, data::UnableToWriteMessage(m_dir / "default.cap"));
    EXPECT_TRUE(message.starts_with("Unable to write to ")) << message;
    EXPECT_NE(message.find("default.cap"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(m_dir / "default.cap"));
    EXPECT_EQ(ReadBytes(m_dir / "default.cap" / "inside.txt"), "keep");

    const std::string nested = SaveCaptionFile(table, plain / "x.cap");
    EXPECT_EQ(nested, data::UnableToWriteMessage(plain / "x.cap"));
    EXPECT_EQ(ReadBytes(plain), "old content");
    EXPECT_EQ(table, before);

    // Nothing else was left in the folder (no temporary file).
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir)) {
        ++entries;
    }
    EXPECT_EQ(entries, 2);
}

TEST_F(CaptionFileTest, SetAsDefaultWritesDefaultCapThatStartUpReadsBack)
{
    CaptionTable table;
    table.SetCaption("Tab Report", "Bericht");
    table.SetHint("Help Tool Button", "Hilfe");
    ASSERT_EQ(SetAsDefaultCaption(table, m_dir), "");
    ASSERT_TRUE(fs::is_regular_file(m_dir / "default.cap"));
    CaptionTable next;
    ReadCaptionFile(next, m_dir / "default.cap", "mm");
    EXPECT_EQ(next.Caption("Tab Report"), "Bericht");
    EXPECT_EQ(next.Hint("Help Tool Button"), "Hilfe");
}

} // namespace
} // namespace barvell::captions
