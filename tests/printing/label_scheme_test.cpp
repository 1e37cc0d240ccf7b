/*
 * Tests how a label scheme is saved to, and loaded from, one numbered slot (section
 * LABEL_SCHEME_n) of a profile file. Filled builds a scheme whose fields all differ from the
 * defaults, so a field that is dropped or reset shows up in a comparison. A slot that was never
 * saved loads as the defaults, while the start row and any cells outside the default grid are left
 * as they were. A save touches only its own section and leaves other sections and comment lines in
 * place. Stored counts are clamped, out-of-range slots do nothing, and a failed save returns an
 * error message.
 */
#include "printing/label_scheme.h"
#include "printing_test_support.h"

#include "data/profile_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace barvell::printing {
namespace {

using testing::TempDir;

// A scheme whose every value differs from the defaults.
LabelScheme Filled()
{
    LabelScheme s;
    s.sheet.measure = MeasureMillimetre;
    s.sheet.LabelColNumber = "3";
    s.sheet.LabelRowNumber = "8";
    // The decimal comma is kept as text, and the round-trip test expects "2,5" back unchanged.
    s.sheet.LabelHorizontalGap = "2,5";
    s.sheet.LabelVerticalGap = "1";
    s.sheet.WidthMarge = "12";
    s.sheet.LengthMarge = "7";
    s.sheet.TopTitleWidth = "8";
    s.sheet.LeftTitleLength = "20";
    // The trailing blank in the caption is there to show that the loaded value comes back as
    // "Job:".
    s.layout.top = {true, "Job: ", 7};
    s.layout.left = {true, "#", 2};
    s.layout.SetRows(2);
    s.layout.SetColumns(3);
    // Widths are set after SetColumns because SetColumns resets them to equal shares; in the other
    // order these values would be lost.
    s.layout.widths = {40, 25, 15, 20};
    s.layout.cells[0] = {"name", "length", "date", ""};
    // Cell [1][2] lies outside a 1 x 1 grid, so the never-saved test can check that loading leaves
    // it alone.
    s.layout.cells[1] = {"note", "", "Qty 1", ""};
    s.portrait = false;
    return s;
}

TEST(LabelScheme, ANeverSavedSlotIsOneLabelPerPortraitPage)
{
    TempDir dir;
    LabelScheme s = Filled();
    // The start row is set here so the test can show that loading never overwrites it.
    s.sheet.PrintLabelFromRow = "4";
    // The fresh directory has no file, yet the load still succeeds and fills in the defaults.
    ASSERT_TRUE(LoadLabelScheme(dir.Path() / "default.opt", 5, s));
    EXPECT_EQ(s.sheet.measure, MeasureInch);
    EXPECT_EQ(s.sheet.LabelColNumber, "1");
    EXPECT_EQ(s.sheet.LabelRowNumber, "1");
    for (const std::string* box :
         {&s.sheet.LabelHorizontalGap, &s.sheet.LabelVerticalGap, &s.sheet.WidthMarge, &s.sheet.LengthMarge,
          &s.sheet.TopTitleWidth, &s.sheet.LeftTitleLength})
        EXPECT_EQ(*box, "0");
    EXPECT_FALSE(s.layout.top.enabled);
    EXPECT_FALSE(s.layout.left.enabled);
    EXPECT_EQ(s.layout.top.caption, "");
    EXPECT_EQ(s.layout.top.dataColumn, 0);
    EXPECT_EQ(s.layout.rows, 1);
    EXPECT_EQ(s.layout.columns, 1);
    EXPECT_EQ(s.layout.cells[0][0], "");
    EXPECT_EQ(s.layout.widths[0], 20);
    EXPECT_TRUE(s.portrait);
    // The start position is not part of a scheme; cells outside 1 x 1 stay in the grid.
    EXPECT_EQ(s.sheet.PrintLabelFromRow, "4");
    EXPECT_EQ(s.layout.cells[1][2], "Qty 1");
}

TEST(LabelScheme, SaveThenLoadGivesTheSameSchemeInItsSlotOnly)
{
    TempDir dir;
    const auto file = dir.Path() / "default.opt";
    {
        // The file starts with CRLF line endings, another section and a comment line, and all of
        // these must survive the save.
        std::ofstream out(file, std::ios::binary);
        out << "[OPTION]\r\nBLADE_WIDTH=3\r\n; kept\r\n";
    }
    const LabelScheme saved = Filled();
    // An empty string means the save succeeded.
    ASSERT_EQ(SaveLabelScheme(file, 2, saved), "");

    LabelScheme loaded;
    ASSERT_TRUE(LoadLabelScheme(file, 2, loaded));
    EXPECT_EQ(loaded.sheet.measure, saved.sheet.measure);
    EXPECT_EQ(loaded.sheet.LabelHorizontalGap, "2,5");
    EXPECT_EQ(loaded.sheet.WidthMarge, "12");
    EXPECT_EQ(loaded.sheet.LengthMarge, "7");
    EXPECT_EQ(loaded.sheet.TopTitleWidth, "8");
    EXPECT_EQ(loaded.sheet.LeftTitleLength, "20");
    EXPECT_EQ(loaded.layout.top.caption, "Job:"); // profile values lose their end blanks
    EXPECT_EQ(loaded.layout.top.dataColumn, 7);
    EXPECT_TRUE(loaded.layout.left.enabled);
    EXPECT_EQ(loaded.layout.left.dataColumn, 2);
    EXPECT_EQ(loaded.layout.rows, 2);
    EXPECT_EQ(loaded.layout.columns, 3);
    EXPECT_EQ(loaded.layout.cells[0][2], "date");
    EXPECT_EQ(loaded.layout.cells[1][2], "Qty 1");
    EXPECT_EQ(loaded.layout.widths[0], 40);
    EXPECT_EQ(loaded.layout.widths[2], 15);
    EXPECT_FALSE(loaded.portrait);

    // The raw keys are read back: landscape is stored as orientation "0" and an enabled title as
    // "1".
    const data::ProfileFile profile(file);
    EXPECT_EQ(profile.ReadString("OPTION", "BLADE_WIDTH", ""), "3");
    EXPECT_EQ(profile.ReadString("LABEL_SCHEME_2", "PrinterSetupDialog1_ORI", ""), "0");
    EXPECT_EQ(profile.ReadString("LABEL_SCHEME_2", "CheckBoxTopTitle", ""), "1");
    // Only the slot being saved gets a section; no other slot is created.
    EXPECT_FALSE(profile.SectionExists("LABEL_SCHEME_1"));
    // Every key of the slot, in the order written.
    EXPECT_EQ(profile.ReadSection("LABEL_SCHEME_2"), (std::vector<std::string>{
                                                         "ComboBoxMeasure",
                                                         "EditLabelColNumber",
                                                         "EditLabelRowNumber",
                                                         "EditLabelHorizontalGap",
                                                         "EditLabelVerticalGap",
                                                         "EditWidthMarge",
                                                         "EditLengthMarge",
                                                         "CheckBoxTopTitle",
                                                         "EditTopTitleCaption",
                                                         "ComboBoxTopTitleData",
                                                         "EditTopTitleWidth",
                                                         "CheckBoxLeftTitle",
                                                         "EditLeftTitleCaption",
                                                         "ComboBoxLeftTitleData",
                                                         "EditLeftTitleLength",
                                                         "ScrollBarLabelRowCount",
                                                         "ScrollBarLabelColCount",
                                                         "StringGridLabelDataFormat_1_1",
                                                         "StringGridLabelDataFormat_1_2",
                                                         "StringGridLabelDataFormat_1_3",
                                                         "StringGridLabelDataFormat_2_1",
                                                         "StringGridLabelDataFormat_2_2",
                                                         "StringGridLabelDataFormat_2_3",
                                                         "StringGridLabelDataFormat_WIDTH_1",
                                                         "StringGridLabelDataFormat_WIDTH_2",
                                                         "StringGridLabelDataFormat_WIDTH_3",
                                                         "PrinterSetupDialog1_ORI",
                                                     }));
    // The comment line and its CRLF ending are checked on the raw bytes, because a profile reader
    // would skip them.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("; kept\r\n"), std::string::npos);
}

TEST(LabelScheme, StoredCountsAreBroughtIntoTheScrollBarsRange)
{
    TempDir dir;
    const auto file = dir.Path() / "default.opt";
    {
        std::ofstream out(file, std::ios::binary);
        // The row count 12 is above the range and the column count -3 is below it; the file uses
        // plain LF endings.
        out << "[LABEL_SCHEME_9]\nScrollBarLabelRowCount=12\nScrollBarLabelColCount=-3\n"
               "StringGridLabelDataFormat_5_1=bottom\nStringGridLabelDataFormat_1_2=not loaded\n";
    }
    LabelScheme s;
    ASSERT_TRUE(LoadLabelScheme(file, 9, s));
    // 12 is clamped to 5 and -3 to 1.
    EXPECT_EQ(s.layout.rows, 5);
    EXPECT_EQ(s.layout.columns, 1);
    // Row 5 lies inside the clamped 5 rows, so its cell is loaded; cell 1_2 is column 2 of a
    // one-column grid, so it is not read.
    EXPECT_EQ(s.layout.cells[4][0], "bottom");
    EXPECT_EQ(s.layout.cells[0][1], "");
}

TEST(LabelScheme, SlotsOutsideTheListDoNothing)
{
    TempDir dir;
    const auto file = dir.Path() / "default.opt";
    LabelScheme s = Filled();
    // 0, 10 and -1 are not slots: the load fails and leaves the scheme untouched, and the save
    // returns "" without creating the file.
    for (int index : {0, 10, -1}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(LoadLabelScheme(file, index, s));
        EXPECT_EQ(s.sheet.LabelRowNumber, "8");
        EXPECT_EQ(SaveLabelScheme(file, index, s), "");
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(LabelScheme, AFailedSaveNamesTheFileAndKeepsIt)
{
    TempDir dir;
    // The parent folder does not exist, so the write must fail; the error message names the full
    // path and no file is left behind.
    const auto file = dir.Path() / "missing folder" / "default.opt";
    EXPECT_EQ(SaveLabelScheme(file, 1, Filled()), "Unable to write to " + file.string());
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace barvell::printing
