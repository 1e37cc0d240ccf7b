/*
 * Tests how the label sheet's text boxes are read into a LabelGeometry, and how a range of data
 * rows is placed on label cells. ReadPrintLabelOption fills empty boxes with default texts and
 * converts millimetres by a fixed factor. It refuses the first bad field, in field order, with a
 * bracketed reason and the field's key. ReadPrintOptions checks the start row and column against
 * the sheet, and PlaceLabels turns data rows into pages, grid cells and offsets. Every reading
 * test uses the Letter page and FakeTexts, so each refusal message ends in "invalid data".
 */
#include "printing/label_sheet.h"
#include "printing_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barvell::printing {
namespace {

using testing::FakeTexts;

// A Letter page at 600 dpi whose printable area is 8 x 10.5 inches.
const PrintablePage Letter{4800, 6300, 600};

TEST(ReadPrintLabelOption, EmptyBoxesReceiveTheirTextsAndTheLabelSizeFollows)
{
    LabelSheetFields f;
    f.LabelColNumber = "";
    f.LabelRowNumber = "  ";
    f.LabelHorizontalGap = "";
    f.LabelVerticalGap = "";
    f.LengthMarge = "";
    f.WidthMarge = " ";
    f.TopTitleWidth = "";
    f.LeftTitleLength = "";
    LabelGeometry g;
    // Blank boxes such as "  " and " " count as empty and receive their default texts too.
    ASSERT_TRUE(ReadPrintLabelOption(f, Letter, FakeTexts{}, g).Ok());
    const std::vector<std::string> boxes{f.LabelColNumber,   f.LabelRowNumber, f.LabelHorizontalGap,
                                         f.LabelVerticalGap, f.LengthMarge,    f.WidthMarge,
                                         f.TopTitleWidth,    f.LeftTitleLength};
    EXPECT_EQ(boxes, (std::vector<std::string>{"3", "10", "0", "0", "0", "0", "0.3", "1"}));
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.rows, 10);
    EXPECT_DOUBLE_EQ(g.topTitleWidth, 0.3);
    EXPECT_DOUBLE_EQ(g.leftTitleLength, 1.0);
    // The printable width is 4800 / 600 = 8 inches, shared by 3 columns with no gaps or margins.
    // The title bands of 0.3 and 1 do not reduce the label size.
    EXPECT_DOUBLE_EQ(g.labelWidth, 8.0 / 3);
    // The printable height of 6300 / 600 = 10.5 inches, shared by 10 rows, gives 1.05.
    EXPECT_DOUBLE_EQ(g.labelHeight, 1.05);
}

TEST(ReadPrintLabelOption, GapsAndMarginsShrinkTheLabels)
{
    LabelSheetFields f;
    f.LabelColNumber = "2";
    f.LabelRowNumber = "5";
    f.LabelHorizontalGap = "0.5";
    f.LabelVerticalGap = "0.25";
    f.LengthMarge = "0.75";
    f.WidthMarge = "1";
    LabelGeometry g;
    ASSERT_TRUE(ReadPrintLabelOption(f, Letter, FakeTexts{}, g).Ok());
    // LengthMarge narrows the width: 8 - 2 * 0.75 - one gap of 0.5 = 6, over 2 columns gives 3.
    // WidthMarge shortens the height: 10.5 - 2 * 1 - 4 gaps of 0.25 = 7.5, over 5 rows gives 1.5.
    EXPECT_DOUBLE_EQ(g.labelWidth, (8.0 - 1.5 - 0.5) / 2);
    EXPECT_DOUBLE_EQ(g.labelHeight, (10.5 - 2.0 - 4 * 0.25) / 5);
}

TEST(ReadPrintLabelOption, MillimetresUseTheFixedFactorNotOneInchPer25Point4)
{
    LabelSheetFields f;
    f.measure = MeasureMillimetre;
    f.LabelHorizontalGap = "25.4";
    f.LengthMarge = "10";
    LabelGeometry g;
    ASSERT_TRUE(ReadPrintLabelOption(f, Letter, FakeTexts{}, g).Ok());
    // 10 mm giving 0.3937 and 25.4 mm giving 0.999998 both trace to 0.03937 inches per millimetre,
    // so 25.4 mm never comes out as exactly one inch.
    EXPECT_NEAR(g.horizontalGap, 0.999998, 1e-12);
    EXPECT_NE(g.horizontalGap, 1.0);
    EXPECT_DOUBLE_EQ(g.lengthMarge, 0.3937);
    // Changing the measure converts nothing: the boxes keep their numbers.
    EXPECT_EQ(f.LabelHorizontalGap, "25.4");
}

// One refused input: the name that suffixes the test, a member pointer to the box to fill, the
// text to put in it, and the expected message and field key.
struct BadField
{
    const char* name;
    std::string LabelSheetFields::*box;
    std::string text;
    std::string message;
    const char* field;
};

class ReadPrintLabelOptionRefuses : public ::testing::TestWithParam<BadField>
{
};

TEST_P(ReadPrintLabelOptionRefuses, TheFirstBadFieldWithItsReason)
{
    const BadField& c = GetParam();
    LabelSheetFields f;
    // Only this box changes; the default-constructed fields are accepted elsewhere, so the refusal
    // comes from this box alone.
    f.*c.box = c.text;
    LabelGeometry g;
    const data::Outcome out = ReadPrintLabelOption(f, Letter, FakeTexts{}, g);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(data::SettingsFieldKey(out.field), c.field);
}

// Texts that do not parse quote the text inside the brackets, doubled quotes for integer boxes and
// single quotes for decimal boxes. Numbers out of range leave the brackets empty. "inf" and "3mm"
// both count as unparsable.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReadPrintLabelOptionRefuses,
    ::testing::Values(
        // Zero labels across reads as a number out of range: empty brackets.
        BadField{"ZeroAcross", &LabelSheetFields::LabelColNumber, "0", "[]invalid data",
                 "EditLabelColNumber"},
        BadField{"NegativeDown", &LabelSheetFields::LabelRowNumber, "-2", "[]invalid data",
                 "EditLabelRowNumber"},
        BadField{"DecimalAcross", &LabelSheetFields::LabelColNumber, "2.5",
                 "[''2.5'' is not a valid integer value]invalid data", "EditLabelColNumber"},
        BadField{"WordGap", &LabelSheetFields::LabelHorizontalGap, "wide",
                 "['wide' is not a valid floating point value]invalid data", "EditLabelHorizontalGap"},
        BadField{"NegativeGap", &LabelSheetFields::LabelVerticalGap, "-0.1", "[]invalid data",
                 "EditLabelVerticalGap"},
        BadField{"MarginWithUnit", &LabelSheetFields::LengthMarge, "3mm",
                 "['3mm' is not a valid floating point value]invalid data", "EditLengthMarge"},
        BadField{"NegativeMargin", &LabelSheetFields::WidthMarge, "-1", "[]invalid data", "EditWidthMarge"},
        BadField{"NotFiniteBand", &LabelSheetFields::TopTitleWidth, "inf",
                 "['inf' is not a valid floating point value]invalid data", "EditTopTitleWidth"},
        BadField{"NegativeBand", &LabelSheetFields::LeftTitleLength, "-3", "[]invalid data",
                 "EditLeftTitleLength"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadPrintLabelOption, StopsAtTheFirstFailureInFieldOrder)
{
    LabelSheetFields f;
    f.LeftTitleLength = "x";
    f.LabelVerticalGap = "-1";
    LabelGeometry g;
    // Both the vertical gap and the left title band are bad, and the gap is the one reported, so
    // it is checked earlier.
    EXPECT_EQ(ReadPrintLabelOption(f, Letter, FakeTexts{}, g).field, data::SettingsField::LabelVerticalGap);
}

TEST(ReadPrintOptions, StartPositionMustLieOnTheSheet)
{
    struct Case
    {
        std::string row, col, message, field;
    };
    // The default sheet is 3 across and 10 down, so rows 1 to 10 and columns 1 to 3 pass. An
    // accepted case expects an empty message and an empty field key.
    const std::vector<Case> cases{
        {"1", "1", "", ""},
        {"10", "3", "", ""},
        {"11", "1", "[]invalid data", "EditPrintLabelFromRow"},
        {"0", "1", "[]invalid data", "EditPrintLabelFromRow"},
        {"2", "4", "[]invalid data", "EditPrintLabelFromCol"},
        {"", "1", "['''' is not a valid integer value]invalid data", "EditPrintLabelFromRow"},
        {"1", "b", "[''b'' is not a valid integer value]invalid data", "EditPrintLabelFromCol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row + "," + c.col);
        LabelSheetFields f; // 3 across, 10 down
        f.PrintLabelFromRow = c.row;
        f.PrintLabelFromCol = c.col;
        LabelGeometry g;
        const data::Outcome out = ReadPrintOptions(f, Letter, FakeTexts{}, g);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(data::SettingsFieldKey(out.field), c.field);
        // On success the parsed start position prints back as the texts given.
        if (out.Ok()) {
            EXPECT_EQ(std::to_string(g.startRow), c.row);
            EXPECT_EQ(std::to_string(g.startColumn), c.col);
        }
    }
}

// Builds a 3 x 10 sheet of 2 x 1 labels. lengthMarge offsets x and widthMarge offsets y, and the
// start position counts from 1.
LabelGeometry ThreeByTen(int startRow, int startColumn)
{
    LabelGeometry g;
    g.columns = 3;
    g.rows = 10;
    g.labelWidth = 2;
    g.labelHeight = 1;
    g.horizontalGap = 0.5;
    g.verticalGap = 0.25;
    g.lengthMarge = 0.1;
    g.widthMarge = 0.2;
    g.startRow = startRow;
    g.startColumn = startColumn;
    return g;
}

TEST(PlaceLabels, StartAtRowTwoColumnThree)
{
    // Start row 2, column 3 is the 0-based cell (1, 2). Data rows 1 to 5, both ends included, fill
    // across from there and wrap to the next row.
    const auto placed = PlaceLabels(ThreeByTen(2, 3), 1, 5);
    ASSERT_EQ(placed.size(), 5u);
    const std::vector<std::pair<int, int>> expected{{1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0}};
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].dataRow, static_cast<int>(i) + 1);
        EXPECT_EQ(placed[i].page, 0);
        EXPECT_EQ(std::make_pair(placed[i].labelRow, placed[i].labelColumn), expected[i]);
    }
    // Row 2, column 3 (0-based 1, 2): x = (2 + 0.5) * 2 + 0.1, y = (1 + 0.25) * 1 + 0.2.
    EXPECT_DOUBLE_EQ(placed[0].x, 5.1);
    EXPECT_DOUBLE_EQ(placed[0].y, 1.45);
    // The cell (3, 0) gives x = 0 * 2.5 + 0.1 and y = 3 * 1.25 + 0.2 = 3.95.
    EXPECT_DOUBLE_EQ(placed[4].x, 0.1);
    EXPECT_DOUBLE_EQ(placed[4].y, 3.95);
}

TEST(PlaceLabels, ThirtyOneRowsTakeTwoPagesAndLaterPagesStartAtTheTop)
{
    // A page holds 30 labels from the top left, so the 31st data row opens page 1 at cell (0, 0).
    auto placed = PlaceLabels(ThreeByTen(1, 1), 1, 31);
    ASSERT_EQ(placed.size(), 31u);
    EXPECT_EQ(placed[29].page, 0);
    EXPECT_EQ(placed[30].page, 1);
    EXPECT_EQ(placed[30].labelRow, 0);
    EXPECT_EQ(placed[30].labelColumn, 0);

    // With a late start the first page holds fewer labels, the second starts at its top left.
    placed = PlaceLabels(ThreeByTen(10, 3), 4, 6);
    // Starting on the sheet's last cell, only data row 4 fits on page 0; rows 5 and 6 begin page 1
    // at its top left.
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].dataRow, 4);
    EXPECT_EQ(placed[0].page, 0);
    EXPECT_EQ(placed[1].page, 1);
    EXPECT_EQ(std::make_pair(placed[1].labelRow, placed[1].labelColumn), std::make_pair(0, 0));
    EXPECT_EQ(std::make_pair(placed[2].labelRow, placed[2].labelColumn), std::make_pair(0, 1));
}

TEST(PlaceLabels, NothingForAnEmptyOrReversedRange)
{
    // A range starting at 0, and one whose end lies below its start, both place nothing.
    EXPECT_TRUE(PlaceLabels(ThreeByTen(1, 1), 0, 3).empty());
    EXPECT_TRUE(PlaceLabels(ThreeByTen(1, 1), 4, 3).empty());
}

} // namespace
} // namespace barvell::printing
