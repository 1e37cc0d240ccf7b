#include "app/job_inputs.h"
#include "app/update_after_cutting.h"
#include "app/workspace.h"
#include "captions/caption_table.h"
#include "data/number_text.h"
#include "engine/pubfunc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace barvell::app {
namespace {

using data::PieceColumn;
using data::StockColumn;
using data::TableGrid;
using engine::T2DStock;
using engine::TPacket;
using engine::TPanels;

constexpr int32_t Blade = 3000; // a blade width of 3 units

int32_t Scaled(const std::string& text)
{
    return data::ExtStrToInt(text);
}

// A stock bar as a pattern carries it: length with one blade width.
T2DStock Bar(const std::string& label, const std::string& type, const std::string& length,
             const std::string& cost)
{
    T2DStock s;
    s.p_lab = label;
    s.MatType = type;
    s.disp_XSize = length;
    s.p_cx = Scaled(length) + Blade;
    s.p_cy = 1000 + Blade;
    s.p_cost = Scaled(cost);
    s.owner = engine::owSheet;
    return s;
}

// The piece list of one run (labels and lengths with one blade width).
std::shared_ptr<const TPanels> Pieces(const std::vector<std::pair<std::string, std::string>>& labelLengths)
{
    auto list = std::make_shared<TPanels>();
    for (const auto& [label, length] : labelLengths) {
        T2DStock p;
        p.p_lab = label;
        p.disp_XSize = length;
        p.p_cx = Scaled(length) + Blade;
        p.p_cy = 1000 + Blade;
        p.p_id = list->Count();
        list->AddPanel(p);
    }
    return list;
}

TPacket Pattern(const std::shared_ptr<const TPanels>& pieces, const T2DStock& bar, int bars,
                const std::vector<engine::CountEntry>& counts)
{
    TPacket p(pieces);
    p.T2DStock::Copy(bar);
    p.p_number = bars;
    for (const auto& c : counts)
        p.SetNumber(c.index, c.count);
    return p;
}

void SetRow(TableGrid& grid, int row, std::vector<std::string> cells)
{
    grid.SetRow(row, std::move(cells));
}

class UpdateTest : public ::testing::Test
{
  protected:
    Workspace ws{std::filesystem::temp_directory_path()};
    data::TableTotals totals;
    OffcutSettings offcuts;

    void SetUp() override
    {
        ws.Job.Settings.BladeWidth = Blade;
        ws.Job.Settings.BladeWidthText = "3";
        ws.Tables.Stocks().Grid.SetRowCount(21);
        ws.Tables.Pieces().Grid.SetRowCount(21);
    }

    void AddPattern(const TPacket& p) { ws.Job.Result.Patterns.schemes.push_back(p); }

    UpdateOutcome Update() { return UpdateAll(ws, offcuts, totals, ws.Settings.Captions); }

    const std::string& StockCell(int col, int row) const { return ws.Tables.Stocks().Grid.Cell(col, row); }
    const std::string& PieceCell(int col, int row) const { return ws.Tables.Pieces().Grid.Cell(col, row); }
};

// Before any result: the warning, nothing changed, the button stays enabled.
TEST_F(UpdateTest, NoResultChangesNothing)
{
    SetRow(ws.Tables.Stocks().Grid, 1, {"A", "Steel", "6000", "5", "12", "0", ""});
    const TableGrid before = ws.Tables.Stocks().Grid;
    UpdateOutcome out = Update();
    EXPECT_EQ(out.status, UpdateStatus::NoResult);
    EXPECT_EQ(out.outcome.message, "Layout list is empty, please click optimize button in Toolsbar");
    EXPECT_TRUE(ws.Report.UpdateEnabled);
    EXPECT_EQ(ws.Tables.Stocks().Grid.Row(1), before.Row(1));
}

// Every matching stock row loses the bars of every pattern of its stock, down to 0 at most (bars
// used beyond the quantity were bought, and are not stock); label and type are compared after
// trimming and exactly.
TEST_F(UpdateTest, StockUpdateReducesEveryMatchingRow)
{
    SetRow(ws.Tables.Stocks().Grid, 1, {"A", "Steel", "6000", "5", "12", "0", ""});
    SetRow(ws.Tables.Stocks().Grid, 2, {" A ", "Steel ", "6000", "5", "12", "0", ""});
    SetRow(ws.Tables.Stocks().Grid, 3, {"A", "steel", "6000", "5", "12", "0", ""}); // another type
    SetRow(ws.Tables.Stocks().Grid, 4, {"B", "Steel", "3000", "2", "6", "0", ""});
    auto pieces = Pieces({{"P", "1000"}});
    const T2DStock a = Bar("A", "Steel", "6000", "12");
    const T2DStock b = Bar("B", "Steel", "3000", "6");
    AddPattern(Pattern(pieces, a, 3, {{0, 5}}));
    AddPattern(Pattern(pieces, a, 1, {{0, 6}}));
    AddPattern(Pattern(pieces, b, 3, {{0, 2}}));
    offcuts.MinOffcutLengthText = "100000"; // no offcut rows in this test

    totals.quantity = "unchanged";
    UpdateOutcome out = Update();
    EXPECT_EQ(StockCell(StockColumn::Qty, 1), "1");
    EXPECT_EQ(StockCell(StockColumn::Qty, 2), "1");
    EXPECT_EQ(StockCell(StockColumn::Qty, 3), "5");
    EXPECT_EQ(StockCell(StockColumn::Qty, 4), "0"); // 2 in stock, 3 drawn: one was bought
    EXPECT_FALSE(ws.Report.UpdateEnabled);
    // The stock totals follow: 1 + 1 + 5 + 0 bars.
    EXPECT_EQ(out.status, UpdateStatus::Updated);
    EXPECT_EQ(out.outcome.message, "");
    EXPECT_EQ(totals.quantity, "7");
}

// MaxQty loses every piece cut, Qty too but not below 0; a count of 0 rewrites the cells in plain
// integer form; a row of another material type is not touched.
TEST_F(UpdateTest, PieceUpdate)
{
    SetRow(ws.Tables.Pieces().Grid, 1, {"P", "Steel", "1000", "4", "10", ""});
    SetRow(ws.Tables.Pieces().Grid, 2, {"Q", "Steel", "500", "007", "+09", ""});
    SetRow(ws.Tables.Pieces().Grid, 3, {"P", "Wood", "1000", "4", "10", ""});
    SetRow(ws.Tables.Pieces().Grid, 4, {"P", "Steel", "1000", "8", "6", "twin row"});
    auto pieces = Pieces({{"P", "1000"}, {"Q", "500"}});
    AddPattern(Pattern(pieces, Bar("A", "Steel", "6000", "12"), 2, {{0, 3}}));
    offcuts.MinOffcutLengthText = "100000";

    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    EXPECT_EQ(PieceCell(PieceColumn::Qty, 1), "0");
    EXPECT_EQ(PieceCell(PieceColumn::MaxQty, 1), "4");
    EXPECT_EQ(PieceCell(PieceColumn::Qty, 2), "7");
    EXPECT_EQ(PieceCell(PieceColumn::MaxQty, 2), "9");
    EXPECT_EQ(PieceCell(PieceColumn::Qty, 3), "4");
    EXPECT_EQ(PieceCell(PieceColumn::MaxQty, 3), "10");
    EXPECT_EQ(PieceCell(PieceColumn::Qty, 4), "2");
    EXPECT_EQ(PieceCell(PieceColumn::MaxQty, 4), "0");
}

// A bar of 6000 priced 12, two pieces of 2000, blade width 3, cut from 5 bars, empty prefix and
// minimum length 0: the first empty stocks row becomes the offcut 1994_1.
TEST_F(UpdateTest, OffcutRowFromTheExample)
{
    SetRow(ws.Tables.Stocks().Grid, 1, {"S1", "Steel", "6000", "10", "12", "1", ""});
    SetRow(ws.Tables.Stocks().Grid, 2, {"", "", "", "", "", "", "old note"});
    SetRow(ws.Tables.Stocks().Grid, 3, {"S2", "Steel", "3000", "1", "6", "1", ""});
    SetRow(ws.Tables.Pieces().Grid, 1, {"P", "Steel", "2000", "10", "12", ""});
    auto pieces = Pieces({{"P", "2000"}});
    AddPattern(Pattern(pieces, Bar("S1", "Steel", "6000", "12"), 5, {{0, 2}}));
    offcuts.MinOffcutLengthText = "0";

    UpdateOutcome out = Update();
    ASSERT_EQ(out.status, UpdateStatus::Updated) << out.outcome.message;
    EXPECT_EQ(ws.Tables.Stocks().Grid.Row(2),
              (std::vector<std::string>{"1994_1", "Steel", "1994", "5", "3.988", "0", "old note S1"}));
    EXPECT_EQ(StockCell(StockColumn::Qty, 1), "5");
    EXPECT_EQ(PieceCell(PieceColumn::Qty, 1), "0");
    EXPECT_EQ(PieceCell(PieceColumn::MaxQty, 1), "2");
    // The stock totals follow: 6000 x 5 + 1994 x 5 + 3000, 11 bars, 12 x 5 + 3.988 x 5 + 6.
    EXPECT_EQ(totals.length, "42970");
    EXPECT_EQ(totals.quantity, "11");
    EXPECT_EQ(totals.cost, "85.94");
}

// Where the shortest reusable offcut draws the line (the offcut is 1994).
TEST_F(UpdateTest, MinimumOffcutLength)
{
    struct Case
    {
        const char* minText;
        bool entered;
    };
    const Case cases[] = {
        {"1994", true},                       // exactly the minimum
        {"1995", false},                      // one more
        {"", true},                           // empty counts as 0
        {" 0 ", true},   {"1993.9995", true}, // read to four decimals: 1994
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minText);
        Workspace w{std::filesystem::temp_directory_path()};
        w.Job.Settings.BladeWidth = Blade;
        SetRow(w.Tables.Stocks().Grid, 1, {"S1", "Steel", "6000", "10", "12", "1", ""});
        auto pieces = Pieces({{"P", "2000"}});
        w.Job.Result.Patterns.schemes.push_back(
            Pattern(pieces, Bar("S1", "Steel", "6000", "12"), 5, {{0, 2}}));
        OffcutSettings settings;
        settings.MinOffcutLengthText = c.minText;
        data::TableTotals t;
        ASSERT_EQ(UpdateAll(w, settings, t, w.Settings.Captions).status, UpdateStatus::Updated);
        EXPECT_EQ(w.Tables.Stocks().Grid.Cell(StockColumn::Label, 2), c.entered ? "1994_1" : "");
    }
}

// A bar cut without remainder never yields an offcut, also with minimum length 0.
TEST_F(UpdateTest, NoOffcutWithoutRemainder)
{
    SetRow(ws.Tables.Stocks().Grid, 1, {"S1", "Steel", "6000", "10", "12", "1", ""});
    auto pieces = Pieces({{"P", "1997"}});
    AddPattern(Pattern(pieces, Bar("S1", "Steel", "6000", "12"), 2, {{0, 3}}));
    offcuts.MinOffcutLengthText = "0";
    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    EXPECT_TRUE(ws.Tables.Stocks().Grid.RowBlank(2));
}

// A later result leaving the same offcut of the same type adds bars to the existing row.
TEST_F(UpdateTest, ExistingOffcutRowGrows)
{
    SetRow(ws.Tables.Stocks().Grid, 1, {"S1", "Steel", "6000", "20", "12", "1", ""});
    auto pieces = Pieces({{"P", "2000"}});
    AddPattern(Pattern(pieces, Bar("S1", "Steel", "6000", "12"), 5, {{0, 2}}));
    offcuts.OffcutPrefix = "R-";
    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    EXPECT_EQ(StockCell(StockColumn::Label, 2), "R-1994_1");

    // The next job: a new result with 2 bars, and the button enabled again.
    ws.Job.Result.Patterns.schemes[0].p_number = 2;
    ws.Report.UpdateEnabled = true;
    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    EXPECT_EQ(StockCell(StockColumn::Qty, 2), "7");
    EXPECT_EQ(StockCell(StockColumn::Qty, 1), "13");
    EXPECT_TRUE(ws.Tables.Stocks().Grid.RowBlank(3));
}

// A prefix beginning with a blank never matches the trimmed label: every update writes a row.
TEST_F(UpdateTest, PrefixWithLeadingBlankWritesNewRows)
{
    SetRow(ws.Tables.Stocks().Grid, 1, {"S1", "Steel", "6000", "20", "12", "1", ""});
    auto pieces = Pieces({{"P", "2000"}});
    AddPattern(Pattern(pieces, Bar("S1", "Steel", "6000", "12"), 1, {{0, 2}}));
    offcuts.OffcutPrefix = " R-";
    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    ws.Report.UpdateEnabled = true;
    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    EXPECT_EQ(StockCell(StockColumn::Label, 2), " R-1994_1");
    EXPECT_EQ(StockCell(StockColumn::Label, 3), " R-1994_1");
}

// A full stocks table grows by 10 rows; the offcut takes the first new row.
TEST_F(UpdateTest, FullTableGrows)
{
    ws.Tables.Stocks().Grid.SetRowCount(3);
    SetRow(ws.Tables.Stocks().Grid, 1, {"S1", "Steel", "6000", "20", "12", "1", "n1"});
    SetRow(ws.Tables.Stocks().Grid, 2, {"S2", "Steel", "6000", "20", "12", "1", "n2"});
    auto pieces = Pieces({{"P", "2000"}});
    AddPattern(Pattern(pieces, Bar("S1", "Steel", "6000", "12"), 1, {{0, 2}}));
    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    EXPECT_EQ(ws.Tables.Stocks().Grid.RowCount(), 13);
    EXPECT_EQ(ws.Tables.Stocks().Grid.Row(3),
              (std::vector<std::string>{"1994_1", "Steel", "1994", "1", "3.988", "0", " S1"}));
}

// Best-dimension mode: the pieces are updated, the Qty column (the longest bar that may be
// bought) stays, no offcut is entered and the totals are refreshed.
TEST_F(UpdateTest, BestDimension)
{
    ws.Job.Settings.BestDimension = true;
    SetRow(ws.Tables.Stocks().Grid, 1, {"S1", "Steel", "5000", "8000", "2", "1", ""});
    SetRow(ws.Tables.Pieces().Grid, 1, {"P", "Steel", "2000", "4", "4", ""});
    auto pieces = Pieces({{"P", "2000"}});
    AddPattern(Pattern(pieces, Bar("S1", "Steel", "6000", "2"), 2, {{0, 2}}));
    totals.quantity = "stale";
    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    EXPECT_EQ(StockCell(StockColumn::Qty, 1), "8000");
    EXPECT_EQ(PieceCell(PieceColumn::Qty, 1), "0");
    EXPECT_EQ(PieceCell(PieceColumn::MaxQty, 1), "0");
    EXPECT_TRUE(ws.Tables.Stocks().Grid.RowBlank(2));
    EXPECT_EQ(totals.quantity, "8000");
}

// An invalid minimum length: stocks and pieces are updated, no offcut, the warning names the
// field, and the result cannot update the tables again.
TEST_F(UpdateTest, InvalidMinimumLength)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "['abc' is not a valid floating point value]the data of field is invalid"},
        {"-5", "['-5' is below 0]the data of field is invalid"},
        {"2 5", "['2 5' is not a valid floating point value]the data of field is invalid"},
        {"99999999", "['99999999' is too large]the data of field is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Workspace w{std::filesystem::temp_directory_path()};
        w.Job.Settings.BladeWidth = Blade;
        SetRow(w.Tables.Stocks().Grid, 1, {"S1", "Steel", "6000", "10", "12", "1", ""});
        SetRow(w.Tables.Pieces().Grid, 1, {"P", "Steel", "2000", "10", "10", ""});
        auto pieces = Pieces({{"P", "2000"}});
        w.Job.Result.Patterns.schemes.push_back(
            Pattern(pieces, Bar("S1", "Steel", "6000", "12"), 5, {{0, 2}}));
        OffcutSettings settings;
        settings.MinOffcutLengthText = c.text;
        data::TableTotals t;
        t.quantity = "unchanged";
        UpdateOutcome out = UpdateAll(w, settings, t, w.Settings.Captions);
        EXPECT_EQ(out.status, UpdateStatus::MinLengthInvalid);
        EXPECT_EQ(out.outcome.message, c.message);
        EXPECT_EQ(out.outcome.tab, data::Tab::Settings);
        EXPECT_EQ(out.outcome.field, data::SettingsField::MinOffcutLength1);
        EXPECT_EQ(w.Tables.Stocks().Grid.Cell(StockColumn::Qty, 1), "5");
        EXPECT_EQ(w.Tables.Pieces().Grid.Cell(PieceColumn::Qty, 1), "0");
        EXPECT_TRUE(w.Tables.Stocks().Grid.RowBlank(2));
        EXPECT_EQ(t.quantity, "unchanged");
        EXPECT_FALSE(w.Report.UpdateEnabled);
    }
}

// The job and Update All read the minimum offcut length alike: a text one accepts the other
// accepts with the same value (0 becoming 1 for the update), a text one refuses the other refuses
// with the same reason.
TEST(MinOffcutLength, JobAndUpdateReadItAlike)
{
    struct Case
    {
        const char* text;
        int32_t value; // -1: refused
    };
    const Case cases[] = {
        {"1 1/2", 1500}, {"3/4", 750}, {"12.5", 12500}, {"", 0},          {"0", 0},
        {"2 5", -1},     {"abc", -1},  {"-1", -1},      {"99999999", -1}, {"1/0", -1},
    };
    captions::CaptionTable texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OptionTexts in;
        in.MinOffcutLength = c.text;
        JobSettings job;
        const data::Outcome jobRead = ReadOption(in, texts, job);
        int32_t updateValue = -7;
        const data::Outcome updateRead = ReadMinOffcutLength(c.text, texts, updateValue);
        if (c.value < 0) {
            EXPECT_FALSE(jobRead.Ok());
            EXPECT_FALSE(updateRead.Ok());
            EXPECT_EQ(jobRead.message, updateRead.message);
            EXPECT_EQ(jobRead.field, data::SettingsField::MinOffcutLength1);
            EXPECT_EQ(updateRead.field, data::SettingsField::MinOffcutLength1);
            EXPECT_EQ(updateValue, -7);
        } else {
            EXPECT_TRUE(jobRead.Ok()) << jobRead.message;
            EXPECT_TRUE(updateRead.Ok()) << updateRead.message;
            EXPECT_EQ(job.MinOffcutLength, c.value);
            EXPECT_EQ(updateValue, c.value == 0 ? 1 : c.value);
        }
    }
}

// A Qty or MaxQty cell that is not a whole number: nothing changes in either table, the cell is
// named and the button stays enabled, so after the correction the update runs exactly once.
TEST_F(UpdateTest, BadCellChangesNothing)
{
    SetRow(ws.Tables.Stocks().Grid, 1, {"S1", "Steel", "6000", "10", "12", "1", ""});
    SetRow(ws.Tables.Pieces().Grid, 1, {"P", "Steel", "2000", "10", "12", ""});
    SetRow(ws.Tables.Pieces().Grid, 2, {"P", "Steel", "2000", "3", "x", ""});
    auto pieces = Pieces({{"P", "2000"}});
    AddPattern(Pattern(pieces, Bar("S1", "Steel", "6000", "12"), 5, {{0, 2}}));
    const TableGrid sheetsBefore = ws.Tables.Stocks().Grid;
    const TableGrid partsBefore = ws.Tables.Pieces().Grid;

    UpdateOutcome out = Update();
    EXPECT_EQ(out.status, UpdateStatus::CellInvalid);
    EXPECT_EQ(out.outcome.message, "''x'' is not a valid integer value");
    EXPECT_EQ(out.outcome.tab, data::Tab::Pieces);
    EXPECT_EQ(out.outcome.col, PieceColumn::MaxQty);
    EXPECT_EQ(out.outcome.row, 2);
    EXPECT_TRUE(ws.Report.UpdateEnabled);
    for (int row = 1; row < 4; ++row) {
        EXPECT_EQ(ws.Tables.Stocks().Grid.Row(row), sheetsBefore.Row(row));
        EXPECT_EQ(ws.Tables.Pieces().Grid.Row(row), partsBefore.Row(row));
    }

    ws.Tables.Pieces().Grid.SetCell(PieceColumn::MaxQty, 2, "12");
    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    EXPECT_EQ(StockCell(StockColumn::Qty, 1), "5");
    EXPECT_EQ(PieceCell(PieceColumn::MaxQty, 1), "2");
    EXPECT_EQ(PieceCell(PieceColumn::MaxQty, 2), "2");
    EXPECT_EQ(StockCell(StockColumn::Qty, 2), "5"); // the offcut row
}

// One result updates the tables at most once; a running job keeps the update away.
TEST_F(UpdateTest, OncePerResult)
{
    SetRow(ws.Tables.Stocks().Grid, 1, {"S1", "Steel", "6000", "10", "12", "1", ""});
    auto pieces = Pieces({{"P", "2000"}});
    AddPattern(Pattern(pieces, Bar("S1", "Steel", "6000", "12"), 5, {{0, 2}}));
    ASSERT_EQ(Update().status, UpdateStatus::Updated);
    const TableGrid after = ws.Tables.Stocks().Grid;

    UpdateOutcome again = Update();
    EXPECT_EQ(again.status, UpdateStatus::AlreadyUpdated);
    EXPECT_TRUE(again.outcome.Ok());
    EXPECT_EQ(ws.Tables.Stocks().Grid.Row(1), after.Row(1));
    EXPECT_EQ(ws.Tables.Stocks().Grid.Row(2), after.Row(2));

    ws.Report.UpdateEnabled = true;
    ws.Job.JobRunning = true;
    EXPECT_EQ(Update().status, UpdateStatus::JobRunning);
    EXPECT_EQ(ws.Tables.Stocks().Grid.Row(1), after.Row(1));
    EXPECT_TRUE(ws.Report.UpdateEnabled);
}

TEST(OffcutLabelTest, PrefixLengthAndUnitWidth)
{
    EXPECT_EQ(OffcutLabel("R-", 1994000), "R-1994_1");
    EXPECT_EQ(OffcutLabel("", 1994000), "1994_1");
    EXPECT_EQ(OffcutLabel("", 12500), "12.5_1");
}

} // namespace
} // namespace barvell::app
