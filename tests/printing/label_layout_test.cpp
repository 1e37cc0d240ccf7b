#include "printing/label_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barvell::printing {
namespace {

// The eight label columns of a stock label; column 8 is not displayed but can be printed.
LabelTable StockTable()
{
    LabelTable t;
    t.SetData({"name", "Stocks Type", "length", "note", "Layouts", "date", "time", "Print on title"},
              {{"Bar-1", "steel", "6000 X 1", "rack 4", "", "13/12/26", "10:00:00", "Hall B"},
               {"Bar-2", "alu", "2500 X 1", "", "", "13/12/26", "10:00:01", "Hall B"}});
    return t;
}

LabelFrame Frame()
{
    LabelFrame f;
    f.x = 1.0;
    f.y = 0.5;
    f.width = 2.5;
    f.height = 1.25;
    f.topBand = 0.3;
    f.leftBand = 0.75;
    f.dpi = 200;
    return f;
}

DrawingFont Font(int height)
{
    DrawingFont font;
    font.family = "Mono";
    font.pixelHeight = height;
    return font;
}

std::vector<DrawCommand> Texts(const std::vector<DrawCommand>& commands)
{
    std::vector<DrawCommand> out;
    for (const auto& c : commands)
        if (c.kind == DrawCommand::Kind::Text)
            out.push_back(c);
    return out;
}

TEST(DrawLabel, BorderIsOneClosedLineAndBodyCellsSplitTheLabel)
{
    LabelLayout layout;
    layout.SetRows(2);
    layout.SetColumns(2);
    layout.widths = {30, 10, 20, 20};
    layout.cells[0] = {"name", "length", "", ""};
    layout.cells[1] = {"Qty:", "note", "", ""};
    const auto commands = DrawLabel(layout, StockTable(), 1, Frame(), Font(21));

    ASSERT_FALSE(commands.empty());
    // X = 200, Y = 100, W = 500, H = 250.
    const DrawCommand& border = commands.front();
    EXPECT_EQ(border.kind, DrawCommand::Kind::Polyline);
    EXPECT_EQ(border.points,
              (std::vector<std::pair<int, int>>{{200, 100}, {200, 350}, {700, 350}, {700, 100}, {200, 100}}));
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [](const auto& c) { return c.kind != DrawCommand::Kind::Text; }),
              1);

    // Rows of h = 125; k = 500 / 40 = 12.5, so column 2 starts at 200 + trunc(30 * 12.5) = 575.
    // Texts sit at (x + 3, top + h/2 - fh/2) = (x + 3, top + 62 - 10).
    const auto texts = Texts(commands);
    ASSERT_EQ(texts.size(), 4u);
    const std::vector<std::tuple<std::string, int, int>> expected{
        {"Bar-1", 203, 152}, {"6000 X 1", 578, 152}, {"Qty:", 203, 277}, {"rack 4", 578, 277}};
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].text, std::get<0>(expected[i]));
        EXPECT_EQ(texts[i].x, std::get<1>(expected[i]));
        EXPECT_EQ(texts[i].y, std::get<2>(expected[i]));
        EXPECT_EQ(texts[i].font, Font(21));
    }
}

TEST(DrawLabel, TitlesTakeTheirBandsAndShiftTheBody)
{
    LabelLayout layout;
    layout.top = {true, "Job ", 7};
    layout.left = {true, "", 1};
    layout.cells[0][0] = "time";
    const auto texts = Texts(DrawLabel(layout, StockTable(), 2, Frame(), Font(20)));
    ASSERT_EQ(texts.size(), 3u);
    // T = trunc(200 * 0.3) = 60.
    EXPECT_EQ(texts[0].text, "Job Hall B");
    EXPECT_EQ(texts[0].x, 203);
    EXPECT_EQ(texts[0].y, 100 + 60 / 2 - 10);
    // The left title is centred in what is left below the top band.
    EXPECT_EQ(texts[1].text, "alu");
    EXPECT_EQ(texts[1].x, 203);
    EXPECT_EQ(texts[1].y, 160 + (250 - 60) / 2 - 10);
    // The body starts right of the left band L = 150 and below the top band.
    EXPECT_EQ(texts[2].text, "10:00:01");
    EXPECT_EQ(texts[2].x, 353);
    EXPECT_EQ(texts[2].y, 160 + 190 / 2 - 10);
}

TEST(DrawLabel, CellTextsNameColumnsExactlyOrPrintLiterally)
{
    struct Case
    {
        std::string cell, printed;
    };
    const std::vector<Case> cases{
        {"name", "Bar-1"},                          // exactly a title: the value
        {"Name", "Name"},                           // another letter case: the text itself
        {"Print on title", "Hall B"},               // eighth column, not displayed
        {" name", " name"},                         // blanks make it another text
        {"Stocks Type", "steel"},                   //
        {"cut at 45\xC2\xB0", "cut at 45\xC2\xB0"}, // any fixed text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        LabelLayout layout;
        layout.cells[0][0] = c.cell;
        const auto texts = Texts(DrawLabel(layout, StockTable(), 1, Frame(), Font(10)));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.printed);
    }
}

TEST(DrawLabel, ATitleWithoutAChosenColumnPrintsTheFirstAndDisabledTitlesTakeNoBand)
{
    LabelLayout layout;
    layout.top = {false, "ignored", -1};
    layout.left = {true, "", 99}; // beyond the list: nothing chosen
    const auto texts = Texts(DrawLabel(layout, StockTable(), 1, Frame(), Font(10)));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Bar-1");
    // No top band: the left title is centred on the whole label height.
    EXPECT_EQ(texts[0].y, 100 + 250 / 2 - 5);
}

TEST(LabelLayout, ChangingColumnsMakesThemEqualAndCountsStayInRange)
{
    LabelLayout layout;
    layout.SetColumns(2);
    layout.widths = {35, 5, 20, 20};
    layout.SetColumns(3);
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(layout.widths[0], 20);
    EXPECT_EQ(layout.widths[1], 20);
    EXPECT_EQ(layout.widths[2], 20);
    layout.SetColumns(9);
    EXPECT_EQ(layout.columns, 4);
    layout.SetRows(0);
    EXPECT_EQ(layout.rows, 1);
    layout.SetRows(6);
    EXPECT_EQ(layout.rows, 5);
}

TEST(LabelPages, OnePageOfLabelsPerSheetWithTheDataRowsInOrder)
{
    LabelGeometry g;
    g.columns = 2;
    g.rows = 1;
    g.labelWidth = 2;
    g.labelHeight = 1;
    g.startRow = 1;
    g.startColumn = 2;
    LabelLayout layout;
    layout.cells[0][0] = "name";
    LabelTable table;
    table.SetData({"name"}, {{"A"}, {"B"}, {"C"}, {"D"}});
    const Drawing doc = LabelPages(layout, table, g, 1, 4, 100, Font(10));
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.Texts(), (std::vector<std::string>{"A", "B", "C", "D"}));
    // A starts in the second column of the first sheet; B and C share the second sheet.
    EXPECT_EQ(doc.pages[0].commands.front().points.front(), std::make_pair(200, 0));
    EXPECT_EQ(doc.pages[1].commands.size(), 4u);
    EXPECT_TRUE(LabelPages(layout, table, g, 3, 2, 100, Font(10)).pages.empty());
}

} // namespace
} // namespace barvell::printing
