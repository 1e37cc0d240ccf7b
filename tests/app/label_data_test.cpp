/*
 * Checks that StockLabelData and PieceLabelData turn a stocks or pieces grid into label column
 * titles plus one row per bar or piece to label, with date and time taken from a clock passed in.
 * Grid builds the input table, Local formats the expected date or time text, and Ticking supplies
 * a clock that moves one second per call, so each row's time can be checked. A table the job
 * refuses must leave the label rows empty and return an outcome that names the tab, the row and
 * the message.
 */
#include "app/label_data.h"

#include "captions/caption_table.h"
#include "data/table_grid.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace barvell::app {
namespace {

using data::TableGrid;
using data::TableKind;

TableGrid Grid(TableKind kind, const std::vector<std::vector<std::string>>& rows)
{
    // Data starts at grid row 1, and one blank row follows it: three rows give a grid of five
    // rows, numbered 0 to 4.
    TableGrid grid(kind, static_cast<int>(rows.size()) + 2);
    for (size_t r = 0; r < rows.size(); ++r)
        grid.SetRow(static_cast<int>(r) + 1, rows[r]);
    return grid;
}

std::string Local(std::time_t when, const char* format)
{
    std::tm local{};
    // Uses the machine's time zone and the current locale's %x and %X, so the expected text is
    // built on the same machine the labels are made on.
    localtime_r(&when, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Each row asks the clock once: the rows count the seconds.
LabelClock Ticking(std::time_t start)
{
    // The lambda is mutable and n starts at 0, so the calls return start, start + 1, start + 2 and
    // so on.
    return [start, n = 0]() mutable { return start + n++; };
}

TEST(LabelData, OneRowPerStockBarWithTheEightColumns)
{
    captions::CaptionTable texts;
    // S1 with quantity 3 gives three rows, S2 with quantity 0 gives none and S3 gives one, which
    // makes four rows; the padded " S1 " and " Steel " come back trimmed.
    TableGrid grid = Grid(TableKind::Stocks, {{" S1 ", " Steel ", "6000", "3", "", "", "rack A"},
                                              {"S2", "Alu", "12 3/8", "0", "1", "0", ""},
                                              {"S3", "Alu", "2500.5", "1", "1", "0", "x"}});
    LabelData data;
    const std::time_t start = 1'800'000'000;
    ASSERT_TRUE(StockLabelData(grid, texts, "Hall B", data, Ticking(start)).Ok());
    EXPECT_EQ(data.titles, (std::vector<std::string>{"name", "Stocks Type", "length", "note", "Layouts",
                                                     "date", "time", "Print on title"}));
    ASSERT_EQ(data.rows.size(), 4u);
    const std::vector<std::string> first{
        "S1", "Steel", "6000 X 1", "rack A", "", Local(start, "%x"), Local(start, "%X"), "Hall B"};
    EXPECT_EQ(data.rows[0], first);
    EXPECT_EQ(data.rows[1][0], "S1");
    // The third row is the clock's third call.
    EXPECT_EQ(data.rows[2][6], Local(start + 2, "%X"));
    // A quantity of 0 gives no label; the length text stays as typed.
    EXPECT_EQ(data.rows[3][0], "S3");
    EXPECT_EQ(data.rows[3][2], "2500.5 X 1");
    // The reading fills the empty cost and priority cells, as a job does.
    EXPECT_EQ(grid.Cell(data::StockColumn::Cost, 1), "0");
}

TEST(LabelData, PiecesGiveTheirMaximumQuantityAndTheCaptionsFollowTheTable)
{
    captions::CaptionTable texts;
    ASSERT_TRUE(texts.SetCaption("Part Label Caption", "Teil"));
    TableGrid grid = Grid(TableKind::Pieces,
                          {{"P1", "Steel", "1 1/2", "2", "5", "first"}, {"P2", "Steel", "10", "1", "", ""}});
    LabelData data;
    ASSERT_TRUE(PieceLabelData(grid, texts, "", data, Ticking(0)).Ok());
    EXPECT_EQ(data.titles.front(), "Teil");
    ASSERT_EQ(data.rows.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(data.rows[static_cast<size_t>(i)][2], "1 1/2 X 1");
    EXPECT_EQ(data.rows[5][0], "P2");
    EXPECT_EQ(data.rows[5][7], "");
}

TEST(LabelData, ATableTheJobRefusesGivesItsMessageAndNoRows)
{
    captions::CaptionTable texts;
    LabelData data;
    // A stale row left in the output must be gone after a refused reading.
    data.rows.push_back({"stale"});
    // "abc" in the length column of row 1 gives the Stocks tab and row 1 in the outcome.
    TableGrid stocks = Grid(TableKind::Stocks, {{"S1", "T", "abc", "3"}});
    const data::Outcome bad = StockLabelData(stocks, texts, "", data);
    EXPECT_EQ(bad.tab, data::Tab::Stocks);
    EXPECT_EQ(bad.row, 1);
    EXPECT_NE(bad.message.find("'abc' is not a valid floating point value"), std::string::npos);
    EXPECT_TRUE(data.rows.empty());

    // Three blank rows count as an empty table.
    TableGrid pieces(TableKind::Pieces, 3);
    const data::Outcome empty = PieceLabelData(pieces, texts, "", data);
    EXPECT_EQ(empty.message, texts.Text("MSG_PIECE_DATA_IS_EMPTY"));
    EXPECT_TRUE(data.titles.empty());
}

} // namespace
} // namespace barvell::app
