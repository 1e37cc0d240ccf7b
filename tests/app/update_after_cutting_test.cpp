#include "app/job_inputs.h"
#include "app/update_after_cutting.h"
#include "app/workspace.h"
#include "captions/caption_table.h"
#include "data/cell_values.h"
#include "data/number_text.h"
#include "data/trim.h"
#include "engine/pubfunc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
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

// The row-by-row updates as they are defined: each piece type of a pattern against every row,
// each offcut against every row for its row and the first empty row.
void ReferenceSubtract(TableGrid& grid, int col, int row, int64_t amount, bool floorAtZero)
{
    int64_t value = static_cast<int64_t>(data::ReadWholeNumber(grid.Cell(col, row))) - amount;
    if (floorAtZero && value < 0)
        value = 0;
    grid.SetCell(col, row, std::to_string(value));
}

void ReferenceUpdateSheets(const engine::TSchemes& result, TableGrid& sheets)
{
    for (const TPacket& pattern : result.schemes)
        for (int row = 1; row < sheets.RowCount(); ++row)
            if (RowMatches(sheets, row, pattern.p_lab, pattern.MatType))
                ReferenceSubtract(sheets, StockColumn::Qty, row, pattern.p_number, true);
}

void ReferenceUpdateParts(const engine::TSchemes& result, TableGrid& parts)
{
    for (const TPacket& pattern : result.schemes)
        for (int index = 0; index < pattern.PieceTypeCount(); ++index) {
            const int64_t cut = static_cast<int64_t>(pattern.number(index)) * pattern.p_number;
            for (int row = 1; row < parts.RowCount(); ++row)
                if (RowMatches(parts, row, pattern.Piece(index).p_lab, pattern.MatType)) {
                    ReferenceSubtract(parts, PieceColumn::MaxQty, row, cut, false);
                    ReferenceSubtract(parts, PieceColumn::Qty, row, cut, true);
                }
        }
}

void ReferencePutOffcuts(const engine::TSchemes& result, TableGrid& sheets, int32_t minimum,
                         const std::string& prefix)
{
    const engine::TPubFunc& format = engine::NumberFormat();
    for (const TPacket& pattern : result.schemes) {
        const int32_t left = pattern.GetLeft(Blade);
        if (left < minimum)
            continue;
        const std::string label = OffcutLabel(prefix, left);
        int existing = -1;
        for (int row = 1; row < sheets.RowCount() && existing < 0; ++row)
            if (RowMatches(sheets, row, label, pattern.MatType))
                existing = row;
        if (existing > 0) {
            ReferenceSubtract(sheets, StockColumn::Qty, existing, -static_cast<int64_t>(pattern.p_number),
                              false);
            continue;
        }
        int row = -1;
        for (int r = 1; r < sheets.RowCount() && row < 0; ++r)
            if (data::Trim(sheets.Cell(StockColumn::Label, r)).empty())
                row = r;
        if (row < 0) {
            row = sheets.RowCount();
            sheets.Grow(TableGrid::GrowthStep);
            sheets.SetCell(StockColumn::Comment, row, "");
        }
        const int32_t barLength = pattern.real_cx(Blade);
        const double share =
            barLength > 0 ? static_cast<double>(left) / static_cast<double>(barLength) * pattern.p_cost : 0.0;
        const std::string comment = sheets.Cell(StockColumn::Comment, row) + " " + pattern.p_lab;
        sheets.SetCell(StockColumn::Label, row, label);
        sheets.SetCell(StockColumn::Type, row, pattern.MatType);
        sheets.SetCell(StockColumn::Length, row, format.IntToExtStr(left));
        sheets.SetCell(StockColumn::Qty, row, std::to_string(pattern.p_number));
        sheets.SetCell(StockColumn::Cost, row, format.IntToExtStr3(engine::RoundEven(share)));
        sheets.SetCell(StockColumn::Priority, row, "0");
        sheets.SetCell(StockColumn::Comment, row, comment);
    }
}

// Random tables (labels shared by rows, blanks around them, empty rows, cells that are not whole
// numbers, a quantity that leaves the range of whole numbers) and patterns of two piece lists: the
// piece update and the offcut rows come out cell for cell as the row-by-row updates make them, and
// a cell that does not read fails both alike.
TEST(UpdateRows, IndexedUpdatesMatchTheRowByRowUpdates)
{
    std::mt19937 rng(3);
    const auto pick = [&rng](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    for (int round = 0; round < 60; ++round) {
        const std::vector<std::string> labels = {"A", " A", "B", "C ", "D", ""};
        const std::vector<std::string> types = {"Steel", " Steel", "Alu"};
        TableGrid parts(data::TableKind::Pieces, 2 + static_cast<int>(rng() % 12));
        for (int row = 1; row < parts.RowCount(); ++row) {
            const std::string maxQty = rng() % 25 == 0   ? "x"
                                       : rng() % 30 == 0 ? "2147483000"
                                                         : std::to_string(rng() % 9);
            parts.SetRow(row, {pick(labels), pick(types), "100", std::to_string(rng() % 5), maxQty, ""});
        }
        TableGrid sheets(data::TableKind::Stocks, 2 + static_cast<int>(rng() % 6));
        for (int row = 1; row < sheets.RowCount(); ++row)
            if (rng() % 3 != 0)
                sheets.SetRow(row, {rng() % 2   ? "R-" + std::to_string(500 + rng() % 3 * 100) + "_1"
                                    : rng() % 2 ? pick(labels)
                                                : "S" + std::to_string(rng() % 2),
                                    pick(types), "500", rng() % 20 == 0 ? "y" : std::to_string(rng() % 4),
                                    "1", "0", ""});
        std::vector<std::shared_ptr<const TPanels>> lists = {
            Pieces({{"A", "100"}, {"B", "200"}, {"C", "150"}}),
            Pieces({{"D", "300"}, {"A", "100"}, {" A", "120"}})};
        engine::TSchemes result;
        for (int n = 0; n < 1 + static_cast<int>(rng() % 8); ++n) {
            const auto& list = lists[rng() % lists.size()];
            const T2DStock bar = Bar("S" + std::to_string(rng() % 2), rng() % 4 ? "Steel" : "Alu",
                                     std::to_string(800 + rng() % 3 * 100), "10");
            std::vector<engine::CountEntry> counts;
            for (int i = 0; i < list->Count(); ++i)
                if (rng() % 2)
                    counts.push_back({i, 1 + static_cast<int32_t>(rng() % 2)});
            result.schemes.push_back(
                Pattern(list, bar, rng() % 5 == 0 ? 0 : 1 + static_cast<int>(rng() % 3), counts));
        }
        if (round % 5 == 4) // a quantity taken out of range, then read again by the later patterns
            result.schemes.front().p_number = 2000000000;

        TableGrid expected = parts;
        std::string expectedError;
        try {
            ReferenceUpdateParts(result, expected);
        } catch (const data::ConvertError& error) {
            expectedError = error.what();
        }
        TableGrid updated = parts;
        std::string error;
        try {
            UpdateParts(result, updated);
        } catch (const data::ConvertError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, expectedError) << "round " << round;
        if (expectedError.empty()) {
            for (int row = 1; row < parts.RowCount(); ++row)
                EXPECT_EQ(updated.Row(row), expected.Row(row)) << "round " << round << " row " << row;
        }

        TableGrid expectedBars = sheets;
        TableGrid bars = sheets;
        std::string barError, expectedBarError;
        try {
            ReferenceUpdateSheets(result, expectedBars);
        } catch (const data::ConvertError& e) {
            expectedBarError = e.what();
        }
        try {
            UpdateSheets(result, bars);
        } catch (const data::ConvertError& e) {
            barError = e.what();
        }
        EXPECT_EQ(barError, expectedBarError) << "round " << round;
        for (int row = 1; row < sheets.RowCount(); ++row)
            EXPECT_EQ(bars.Row(row), expectedBars.Row(row)) << "round " << round << " stock row " << row;

        const std::string prefix = round % 2 ? "R-" : "";
        TableGrid expectedStocks = sheets;
        TableGrid stocks = sheets;
        std::string offcutError, expectedOffcutError;
        try {
            ReferencePutOffcuts(result, expectedStocks, 1, prefix);
        } catch (const data::ConvertError& e) {
            expectedOffcutError = e.what();
        }
        try {
            PutOffcutFromLayoutToSheet(result, stocks, false, 1, prefix, Blade);
        } catch (const data::ConvertError& e) {
            offcutError = e.what();
        }
        EXPECT_EQ(offcutError, expectedOffcutError) << "round " << round;
        ASSERT_EQ(stocks.RowCount(), expectedStocks.RowCount()) << "round " << round;
        for (int row = 1; row < stocks.RowCount(); ++row)
            EXPECT_EQ(stocks.Row(row), expectedStocks.Row(row)) << "round " << round << " row " << row;
    }
}

TEST(OffcutLabelTest, PrefixLengthAndUnitWidth)
{
    EXPECT_EQ(OffcutLabel("R-", 1994000), "R-1994_1");
    EXPECT_EQ(OffcutLabel("", 1994000), "1994_1");
    EXPECT_EQ(OffcutLabel("", 12500), "12.5_1");
}

} // namespace
} // namespace barvell::app
