/*
 * Tests that check how the report is built from a cutting result. Each test builds a result by
 * hand or from one engine run, then calls the report builders and compares the text lines with
 * expected ones. The checks cover field padding, the pattern, stock and piece sections, the whole
 * report and its CSV twin, the Stocks List switch, pattern and piece order, and usage counts.
 * Piece, Stock, PatternPieces and Pattern build the engine records. Example gives most tests one
 * shared starting result. The fixture sets the time zone to UTC, so the report heading for time 0
 * always reads as the epoch.
 */
#include "app/report.h"
#include "app/workspace.h"
#include "data/number_text.h"
#include "engine/pubfunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace barvell::app {
namespace {

using engine::T2DStock;
using engine::TPacket;
using engine::TPanels;

// PatternPieces and Pattern add this to every pattern length, and DefaultSettings and Example pass
// the same width to the report. So a 2000 piece sits in a pattern as 2001, and the report takes
// one blade width off the remainder.
constexpr int32_t Blade = 1000; // a blade width of 1 unit

// Lengths, prices and Blade all share the scale this conversion gives. So "5600" and
// Scaled("5600") + Blade in the best-dimension test differ by exactly one blade.
int32_t Scaled(const std::string& text)
{
    return data::ExtStrToInt(text);
}

// Spells out padding by count, so each expected column width stays readable in the assertions.
std::string Blanks(size_t n)
{
    return std::string(n, ' ');
}

// p_number holds the maximum quantity. The wanted quantity lives in a separate list that Example
// fills. disp_XSize keeps the typed text, which the report shows unless best-dimension mode is on.
T2DStock Piece(const std::string& label, const std::string& type, const std::string& length, int maxQty,
               const std::string& comment = "")
{
    // Builds a piece row: owner is owPart and p_cy is fixed at 1000. The report checks only
    // lengths, labels, types, counts and comments.
    T2DStock p;
    p.p_lab = label;
    p.MatType = type;
    p.disp_XSize = length;
    p.p_cx = Scaled(length);
    p.p_cy = 1000;
    p.p_number = maxQty;
    p.disp_Comment = comment;
    p.owner = engine::owPart;
    return p;
}

// p_number is the quantity in stock and becomes the Quantity column. Price and length go through
// the same scaling. Priority and comment appear in the stock table's last two columns.
T2DStock Stock(const std::string& label, const std::string& type, const std::string& length, int qty,
               const std::string& cost, int priority = 0, const std::string& comment = "")
{
    T2DStock s;
    s.p_lab = label;
    s.MatType = type;
    s.disp_XSize = length;
    s.p_cx = Scaled(length);
    s.p_cy = 1000;
    s.p_number = qty;
    s.p_cost = Scaled(cost);
    s.Priority = priority;
    s.disp_Comment = comment;
    // Stock rows are owned by owSheet, piece rows by owPart.
    s.owner = engine::owSheet;
    return s;
}

// The piece list the patterns of a run share: the lengths carry one blade width.
std::shared_ptr<const TPanels> PatternPieces(const TPanels& parts, int32_t blade = Blade)
{
    // Copies the list, so the caller's parts (often the result's own Pieces) keep their plain
    // lengths.
    auto list = std::make_shared<TPanels>();
    list->Copy(parts);
    // Adds the kerf to both dimensions, as the patterns of a run hold them. The sort tests pass 0
    // so their utilisations come out as plain ratios.
    for (auto& p : *list) {
        p.p_cx += blade;
        p.p_cy += blade;
    }
    // p_id is set to the position, so a count's index in Pattern points at the same row here.
    for (int i = 0; i < list->Count(); ++i)
        (*list)[i].p_id = i;
    return list;
}

// Copies the stock's label, type, length, price and comment into the packet's base record, then
// adds the kerf. p_number is the number of bars cut this way. Each count entry places count pieces
// of list index c.index on one bar.
TPacket Pattern(const std::shared_ptr<const TPanels>& pieces, const T2DStock& stock, int bars,
                std::vector<engine::CountEntry> counts, int32_t blade = Blade)
{
    TPacket p(pieces);
    p.T2DStock::Copy(stock);
    p.p_cx += blade;
    p.p_cy += blade;
    p.p_number = bars;
    for (const auto& c : counts)
        p.SetNumber(c.index, c.count);
    return p;
}

// PrintTitle becomes the second heading line. BladeWidthText and MeasureText together give the
// "Blade Width : 1mm" line.
ReportSettings DefaultSettings()
{
    ReportSettings s;
    s.BladeWidth = Blade;
    s.BladeWidthText = "1";
    s.MeasureText = "mm";
    s.PrintTitle = "Hall 2";
    return s;
}

// The result the report examples start from: S1 (T, 6000, 5 in stock, price 12) cut 3 times into
// A (2000) twice and B (1500) once; S2 is not used. A is wanted 5 times, at most 7.
struct Example
{
    // The workspace needs a folder; the temp folder serves, since these tests write no files.
    Workspace ws{std::filesystem::temp_directory_path()};
    std::shared_ptr<const TPanels> pieces;

    // Worked numbers: each of the 3 bars takes A twice and B once, so 6 A and 3 B are used and 3
    // of the 5 S1 bars, leaving a surplus of 2. One bar is 6001 against 2001 + 2001 + 1501,
    // leaving 498, or 497 less one blade.
    Example()
    {
        TPanels& parts = ws.Job.Result.Pieces;
        parts.AddPanel(Piece("A", "T", "2000", 7, "door"));
        parts.AddPanel(Piece("B", "T", "1500", 3));
        ws.Job.Result.WantedQuantities.Copy(parts);
        // Overwrites the copied maximum quantities, so A reads wanted 5 and maximum 7, and B reads
        // 3 and 3.
        ws.Job.Result.WantedQuantities[0].p_number = 5;
        ws.Job.Result.WantedQuantities[1].p_number = 3;
        ws.Job.Result.Stocks.AddPanel(Stock("S1", "T", "6000", 5, "12", 2, "rack 3"));
        ws.Job.Result.Stocks.AddPanel(Stock("S2", "T", "4000", 2, "8"));
        pieces = PatternPieces(parts);
        ws.Job.Settings.CostOptimize = false;
        ws.Job.Settings.BladeWidth = Blade;
        ws.Job.Settings.BladeWidthText = "1";
        ws.Job.Settings.MeasureText = "mm";
        ws.Job.Result.Patterns.schemes.push_back(
            Pattern(pieces, ws.Job.Result.Stocks[0], 3, {{0, 2}, {1, 1}}));
    }
};

class ReportTest : public ::testing::Test
{
  protected:
    // POSIX setenv and tzset make local-time conversion use UTC, so the heading built for time 0
    // reads 01/01/70 00:00:00 on any machine.
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// Widths count characters; a longer text pushes the rest of the line instead of being cut.
TEST_F(ReportTest, FormatFieldsPadAndNeverCut)
{
    const std::string longLabel = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; // 26 characters
    // The 26-character label overflows its 20 column. "T" follows it at once and is still padded
    // to a full 20, so the following "|" lands 19 blanks later.
    EXPECT_EQ(FormatReportLine("%-20s%-20s|", {longLabel, "T"}), longLabel + "T" + Blanks(19) + "|");
    EXPECT_EQ(FormatReportLine("%-20s,%-10s,  %s", {"S1", "6000", "x"}),
              "S1" + Blanks(18) + "," + "6000" + Blanks(6) + ",  x");
    // Left-justified numbers keep the minus sign at the start: "-3" plus 8 blanks fills 10.
    EXPECT_EQ(FormatReportLine("%-10d|%d", {-3, 42}), "-3" + Blanks(8) + "|42");
    // Numbers that fill their column keep one blank before the next field; shorter ones do not move.
    EXPECT_EQ(FormatReportLine("%-10d%-10d%-10d  %s", {1000000000, 1000000000, 1000000000, "x"}),
              "1000000000 1000000000 1000000000  x");
    // 123456789 is 9 digits, one short of the width, so its normal padding is the single blank.
    // The blank is not added again, and "5" then pads to 10.
    EXPECT_EQ(FormatReportLine("%-10d%-10d|", {123456789, 5}), "123456789 5" + Blanks(9) + "|");
    EXPECT_EQ(FormatReportLine("%-40s: %10.3f", {"total price", 36.0}),
              "total price" + Blanks(29) + ":     36.000");
    EXPECT_EQ(FormatReportLine("%10.3f", {0.5}), "     0.500");
    // The 11-character text overflows width 10 and is not cut. With no field after it, there is no
    // blank to add.
    EXPECT_EQ(FormatReportLine("%10.3f", {1234567.25}), "1234567.250");
    // "Müller" is six characters in seven bytes: padded to 10 characters, not 10 bytes.
    EXPECT_EQ(FormatReportLine("%-10s|", {"M\xC3\xBCller"}), "M\xC3\xBCller" + Blanks(4) + "|");
}

// The pattern block of a result of one pattern cut 3 times, as the report's format gives it.
TEST_F(ReportTest, PatternBlockOfOnePattern)
{
    Example ex;
    // Sets the comment the pattern line shows after two blanks, the same text the stock S1 already
    // carried.
    ex.ws.Job.Result.Patterns[0].disp_Comment = "rack 3";
    BuildPatternSection(ex.ws.Job.Result, DefaultSettings(), ex.ws.Settings.Refreshed.words,
                        ex.ws.Report.Lists);

    // Lines for the pieces come B before A, although A is list index 0. The scraps line shows 497,
    // worked out in Example.
    const std::vector<std::string> expected{
        " ",
        "[1]",
        "-----------------------------------------------------------------------------",
        "S1                  T                   6000      3           rack 3",
        "          B                   1500 X 1",
        "          A                   2000 X 2",
        "scraps     : 497",
        " ",
    };
    EXPECT_EQ(ex.ws.Report.Lists.PatternSectionLines, expected);
    // The separator rule is 77 dashes long.
    EXPECT_EQ(expected[2].size(), 77u);

    // The CSV twin puts a comma after each padded field and before the comment and quantity parts.
    // The rule line and the blank lines stay unchanged.
    const std::vector<std::string> expectedCsv{
        " ",
        "[1]",
        "-----------------------------------------------------------------------------",
        "S1                  ,T                   ,6000      ,3         ,  rack 3",
        "          B                   ,1500, X ,1",
        "          A                   ,2000, X ,2",
        "scraps     : ,497",
        " ",
    };
    EXPECT_EQ(ex.ws.Report.Lists.PatternSectionLinesCsv, expectedCsv);
}

// A pattern with no bars is left out, but the numbers of the others stay their positions.
TEST_F(ReportTest, PatternNumbersSkipPatternsWithoutBars)
{
    Example ex;
    auto& result = ex.ws.Job.Result.Patterns.schemes;
    // This pattern cuts 0 bars, so it gets no block, yet it still holds position 2 in the
    // numbering.
    result.push_back(Pattern(ex.pieces, ex.ws.Job.Result.Stocks[0], 0, {{0, 3}}));
    result.push_back(Pattern(ex.pieces, ex.ws.Job.Result.Stocks[1], 1, {{0, 1}, {1, 1}}));
    BuildPatternSection(ex.ws.Job.Result, DefaultSettings(), ex.ws.Settings.Refreshed.words,
                        ex.ws.Report.Lists);

    std::vector<std::string> numbers;
    for (const auto& line : ex.ws.Report.Lists.PatternSectionLines)
        if (!line.empty() && line[0] == '[')
            numbers.push_back(line);
    // The bracketed numbers are scheme positions counted from 1, so the gap at [2] shows the
    // skipped pattern.
    EXPECT_EQ(numbers, (std::vector<std::string>{"[1]", "[3]"}));
    // S2: 4001 - 2001 - 1501 = 499 left after the pieces, less one blade width.
    EXPECT_EQ(ex.ws.Report.Lists.PatternSectionLines.end()[-2], "scraps     : 498");
}

// The whole report of the example, line by line, with the built-in words.
TEST_F(ReportTest, WholeReportWithStocksList)
{
    // The message line goes between the settings block and the Stocks heading, framed by blank
    // lines.
    Example ex;
    ex.ws.Job.Result.Messages = {"------>  Stocks Type [X] Pieces'quantity=0"};
    BuildReport(ex.ws.Job.Result, ex.ws.Job.Result.Messages, DefaultSettings(),
                ex.ws.Settings.Refreshed.words, ex.ws.Report.Lists, 0);

    // Worked totals: utilisation is 3 × (2000 + 2000 + 1500) = 16500 over 3 × 6000 = 18000, which
    // is 91.7%. The total price is 12 × 3 bars = 36. Surplus 2 is 5 in stock less 3 used. A shows
    // wanted 5, maximum 7 and used 6.
    const std::vector<std::string> expected{
        " ",
        "Cost Optimize" + Blanks(12) + ": no",
        "Measure" + Blanks(18) + ": mm",
        "Blade Width" + Blanks(14) + ": 1mm",
        " ",
        "------>  Stocks Type [X] Pieces'quantity=0",
        " ",
        "Stocks:",
        " ",
        "Name                Stocks Type         Length    Price     Quantity  used      surplus   priority  "
        "  note",
        " ",
        "S1                  T                   6000      12        5         3         2         2         "
        "  rack 3",
        " ",
        "used Qty.: 3",
        " ",
        "Pieces:",
        " ",
        "name                Stocks Type         length    quantity  maximum quantityused quantity  note",
        " ",
        "A                   T                   2000      5         7         6          door",
        "B                   T                   1500      3         3         3          ",
        " ",
        "Layouts",
        " ",
        "[1]",
        std::string(77, '-'),
        "S1                  T                   6000      3           rack 3",
        "          B                   1500 X 1",
        "          A                   2000 X 2",
        "scraps     : 497",
        " ",
        " ",
        "Utilization" + Blanks(29) + ": 91.7%",
        "total price" + Blanks(29) + ":     36.000",
    };
    EXPECT_EQ(ex.ws.Report.Lists.ReportLines, expected);
    ASSERT_EQ(ex.ws.Report.Lists.ReportLinesCsv.size(), expected.size());
    // In the CSV lines, a comma splits each caption from its value.
    EXPECT_EQ(ex.ws.Report.Lists.ReportLinesCsv[1], "Cost Optimize" + Blanks(12) + ": ,no");
    // The blade width and its unit land in separate CSV fields.
    EXPECT_EQ(ex.ws.Report.Lists.ReportLinesCsv[3], "Blade Width" + Blanks(14) + ": ,1,mm");
    EXPECT_EQ(
        ex.ws.Report.Lists.ReportLinesCsv[11],
        "S1                  ,T                   ,6000      ,12        ,5         ,3         ,2         ,"
        "2         ,  rack 3");
    // Even the words of the "used Qty.:" caption are split by commas in the CSV form.
    EXPECT_EQ(ex.ws.Report.Lists.ReportLinesCsv[13], "used ,Qty.: ,3");
    EXPECT_EQ(ex.ws.Report.Lists.ReportLinesCsv[19],
              "A                   ,T                   ,2000      ,5         ,7         ,6         , door");
    EXPECT_EQ(ex.ws.Report.Lists.ReportLinesCsv.end()[-1], "total price" + Blanks(29) + ": ,    36.000");

    // The heading is the date and time of the time value 0 passed above, then the print title.
    EXPECT_EQ(ex.ws.Report.Lists.ReportHeadingLines,
              (std::vector<std::string>{"    01/01/70   00:00:00", "Hall 2"}));
    EXPECT_EQ(ex.ws.Report.Lists.ReportHeadingLinesCsv, ex.ws.Report.Lists.ReportHeadingLines);

    // The list box: one blank line, then the report.
    ASSERT_EQ(ex.ws.Report.Lists.ReportBox.size(), expected.size() + 1);
    EXPECT_EQ(ex.ws.Report.Lists.ReportBox[0], " ");
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ex.ws.Report.Lists.ReportBox.begin() + 1));
}

// Without the stock table the frame around it and the total of bars used stay.
TEST_F(ReportTest, StocksListOffKeepsFrameAndTotal)
{
    Example ex;
    ReportSettings settings = DefaultSettings();
    settings.ReportStocksList = false;
    // An empty message list adds no message block, so the Stocks heading directly follows the
    // settings block and its blank line.
    BuildReport(ex.ws.Job.Result, {}, settings, ex.ws.Settings.Refreshed.words, ex.ws.Report.Lists, 0);

    // With the switch off, the stock section is a single blank line.
    EXPECT_EQ(ex.ws.Report.Lists.StockSectionLines, (std::vector<std::string>{" "}));
    const auto& lines = ex.ws.Report.Lists.ReportLines;
    // "Stocks:" is still followed by its blanks, and "used Qty.: 3" still counts the 3 bars, even
    // though no stock rows are shown.
    const std::vector<std::string> head{" ",
                                        "Cost Optimize" + Blanks(12) + ": no",
                                        "Measure" + Blanks(18) + ": mm",
                                        "Blade Width" + Blanks(14) + ": 1mm",
                                        " ",
                                        " ",
                                        "Stocks:",
                                        " ",
                                        " ",
                                        " ",
                                        "used Qty.: 3",
                                        " ",
                                        "Pieces:"};
    ASSERT_GE(lines.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), lines.begin()));
}

// "Stocks List" rebuilds only the stock table and the assembly; before any result it only
// changes the switch.
TEST_F(ReportTest, StocksListSwitch)
{
    Workspace empty{std::filesystem::temp_directory_path()};
    // A workspace with no result refuses the click and builds no report lines or list box.
    EXPECT_FALSE(ChkReportAllPanelsClick(empty, false, "", 0));
    EXPECT_FALSE(empty.Report.ReportStocksList);
    EXPECT_TRUE(empty.Report.Lists.ReportBox.empty());
    EXPECT_TRUE(empty.Report.Lists.ReportLines.empty());

    Example ex;
    ex.ws.Job.Result.Messages = {"msg"};
    BuildReport(ex.ws, "", 0);
    const auto withStocks = ex.ws.Report.Lists.ReportLines;
    const auto patterns = ex.ws.Report.Lists.PatternSectionLines;

    // A marker replaces the pattern section, to show whether the click rebuilds it.
    ex.ws.Report.Lists.PatternSectionLines = {"kept"};
    EXPECT_TRUE(ChkReportAllPanelsClick(ex.ws, false, "", 0));
    EXPECT_EQ(ex.ws.Report.Lists.StockSectionLines, (std::vector<std::string>{" "}));
    // The pattern section is not rebuilt.
    EXPECT_EQ(ex.ws.Report.Lists.ReportLines.end()[-4], "kept");
    EXPECT_EQ(ex.ws.Report.Lists.ReportBox.size(), ex.ws.Report.Lists.ReportLines.size() + 1);

    // After the real section is restored, turning the switch back on gives the first report line
    // for line.
    ex.ws.Report.Lists.PatternSectionLines = patterns;
    EXPECT_TRUE(ChkReportAllPanelsClick(ex.ws, true, "", 0));
    EXPECT_EQ(ex.ws.Report.Lists.ReportLines, withStocks);

    // While a job is running, the click is refused and the lines stay as they were.
    ex.ws.Job.JobRunning = true;
    EXPECT_FALSE(ChkReportAllPanelsClick(ex.ws, false, "", 0));
    EXPECT_EQ(ex.ws.Report.Lists.ReportLines, withStocks);
}

// Material type, then stock label ascending by character codes, then utilisation descending.
TEST_F(ReportTest, SortPatternsOrder)
{
    TPanels parts;
    parts.AddPanel(Piece("P9", "b", "900", 10));
    parts.AddPanel(Piece("P5", "b", "949", 10));
    // With no kerf, the pieces' lengths are the typed ones, so the utilisations are 900/1000 and
    // 949/1000.
    auto pieces = PatternPieces(parts, 0);
    const T2DStock bar = Stock("S1", "b", "1000", 9, "1");
    // Same label, but material type "A": the capital's code comes before lowercase "b", so it
    // sorts first.
    T2DStock capital = Stock("S1", "A", "1000", 9, "1");
    T2DStock s0 = Stock("S0", "b", "1000", 9, "1");

    engine::TSchemes result;
    result.schemes.push_back(Pattern(pieces, bar, 1, {{0, 1}}, 0));     // b S1 90 %
    result.schemes.push_back(Pattern(pieces, bar, 1, {{1, 1}}, 0));     // b S1 94.9 %
    result.schemes.push_back(Pattern(pieces, capital, 1, {{0, 1}}, 0)); // A first
    result.schemes.push_back(Pattern(pieces, s0, 1, {{0, 1}}, 0));      // b S0 before S1
    SortPatterns(result);

    std::vector<std::string> order;
    for (const auto& p : result.schemes)
        order.push_back(p.MatType + " " + p.p_lab + " " + std::to_string(p.counts[0].index));
    // The counts index tells the two "b S1" patterns apart: 94.9% (piece 1) sorts before 90%
    // (piece 0).
    EXPECT_EQ(order, (std::vector<std::string>{"A S1 0", "b S0 0", "b S1 1", "b S1 0"}));
}

// The exchange sort as the report order is defined, swapping whole patterns.
void ReferenceSort(engine::TSchemes& result)
{
    const int count = result.Count();
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const TPacket& a = result[i];
            const TPacket& b = result[j];
            bool exchange;
            if (a.MatType != b.MatType)
                exchange = a.MatType > b.MatType;
            else if (a.p_lab != b.p_lab)
                exchange = a.p_lab > b.p_lab;
            else
                exchange = b.UtRateShape() > a.UtRateShape();
            if (exchange)
                std::swap(result.schemes[static_cast<size_t>(i)], result.schemes[static_cast<size_t>(j)]);
        }
}

// Many ties (few types, labels and utilisations; patterns that differ only in their pieces and
// bar counts): the order, tie order included, is the exchange sort's, for shuffled, sorted and
// reversed lists.
TEST_F(ReportTest, SortPatternsKeepsTheExchangeSortsTieOrder)
{
    TPanels parts;
    // Lengths repeat as 100, 150 and 200, so many patterns share a utilisation and tie on every
    // key.
    for (int k = 0; k < 6; ++k)
        parts.AddPanel(Piece("P" + std::to_string(k), "b", std::to_string(100 + 50 * (k % 3)), 10));
    const auto pieces = PatternPieces(parts, 0);
    // "S10" against "S1" and "S0" checks label order by character codes, and type "a" sorts before
    // "b".
    const std::vector<T2DStock> bars = {Stock("S1", "b", "1000", 9, "1"), Stock("S0", "b", "1000", 9, "1"),
                                        Stock("S1", "a", "1000", 9, "1"), Stock("S10", "b", "800", 9, "1")};
    // A fixed seed makes every run draw the same 40 lists.
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        engine::TSchemes result;
        const int count = 1 + static_cast<int>(rng() % 60);
        for (int n = 0; n < count; ++n) {
            std::vector<engine::CountEntry> counts;
            for (int k = 0; k < 6; ++k)
                if (rng() % 3 == 0)
                    counts.push_back({k, 1 + static_cast<int32_t>(rng() % 2)});
            // Every pattern gets at least one piece.
            if (counts.empty())
                counts.push_back({static_cast<int32_t>(rng() % 6), 1});
            // p_number is n + 1, unique in each list, so the check below can tell tied patterns
            // apart.
            result.schemes.push_back(Pattern(pieces, bars[rng() % bars.size()], n + 1, counts, 0));
        }
        // Every fourth round from round 1 starts already in reference order. Every fourth from
        // round 2 starts in reversed generation order.
        if (round % 4 == 1)
            ReferenceSort(result);
        if (round % 4 == 2)
            std::reverse(result.schemes.begin(), result.schemes.end());
        engine::TSchemes expected = result;
        ReferenceSort(expected);
        SortPatterns(result);
        ASSERT_EQ(result.Count(), expected.Count());
        for (int i = 0; i < result.Count(); ++i) {
            EXPECT_EQ(result[i].p_lab, expected[i].p_lab) << "round " << round << " position " << i;
            EXPECT_EQ(result[i].p_number, expected[i].p_number) << "round " << round << " position " << i;
        }
    }
}

// Two piece rows (or stock rows) with the same label and type are both counted with every piece
// (bar) of that label and type.
TEST_F(ReportTest, CountUsageCountsEveryRowOfALabel)
{
    // Rows 0 and 2 share label A and type Steel, but have lengths 500 and 700.
    engine::CuttingResult result;
    result.Pieces.AddPanel(Piece("A", "Steel", "500", 10));
    result.Pieces.AddPanel(Piece("B", "Steel", "300", 10));
    result.Pieces.AddPanel(Piece("A", "Steel", "700", 10));
    result.Stocks.AddPanel(Stock("S", "Steel", "2000", 4, "1"));
    result.Stocks.AddPanel(Stock("S", "Steel", "3000", 4, "1"));
    const auto pieces = PatternPieces(result.Pieces);
    result.Patterns.schemes.push_back(Pattern(pieces, result.Stocks[0], 2, {{0, 1}, {1, 2}}));
    result.Patterns.schemes.push_back(Pattern(pieces, result.Stocks[1], 1, {{2, 3}}));
    ReportLists lists;
    CountUsage(result, lists);
    // Worked numbers: pattern one cuts 2 bars with A (row 0) once and B twice, giving A 2 and B 4.
    // Pattern two cuts 1 bar with row 2 three times, giving A 3. Both A rows read 2 + 3 = 5.
    EXPECT_EQ(lists.UsedPieceCounts[0].p_number, 5);
    EXPECT_EQ(lists.UsedPieceCounts[1].p_number, 4);
    EXPECT_EQ(lists.UsedPieceCounts[2].p_number, 5);
    // Both S rows get the 2 + 1 = 3 bars of label S and type Steel.
    EXPECT_EQ(lists.UsedStockCounts[0].p_number, 3);
    EXPECT_EQ(lists.UsedStockCounts[1].p_number, 3);
}

// The pieces section lists the pieces by material type and label in the exchange sort's order,
// rows of the same label and type (told apart here by their lengths) included.
TEST_F(ReportTest, PieceSectionOrderKeepsTheExchangeSortsTieOrder)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 30; ++round) {
        engine::CuttingResult result;
        const int count = 1 + static_cast<int>(rng() % 40);
        // Every third round uses labels that cannot repeat. The other rounds draw from five
        // labels, so ties on type and label are common.
        const bool unique = round % 3 == 0;
        for (int n = 0; n < count; ++n) {
            const std::string label =
                unique ? "L" + std::to_string(rng() % 1000 * 100 + n) : "L" + std::to_string(rng() % 5);
            // The length 1000 + n is unique per row and identifies it in the printed line.
            result.Pieces.AddPanel(Piece(label, rng() % 2 ? "Steel" : "Alu", std::to_string(1000 + n), 1));
        }
        result.WantedQuantities.Copy(result.Pieces);
        // Exchange-sorts the row indices by type, then label, the same way the pattern reference
        // sort works.
        std::vector<int> expected(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k)
            expected[static_cast<size_t>(k)] = k;
        for (size_t i = 0; i < expected.size(); ++i)
            for (size_t j = i + 1; j < expected.size(); ++j) {
                const T2DStock& a = result.Pieces[expected[i]];
                const T2DStock& b = result.Pieces[expected[j]];
                if (a.MatType != b.MatType ? a.MatType > b.MatType : a.p_lab > b.p_lab)
                    std::swap(expected[i], expected[j]);
            }
        ReportLists lists;
        CountUsage(result, lists);
        BuildPieceSection(result, captions::ReportWords{}, lists);
        // The first two lines are the column header and a blank line, so row k is line k + 2.
        ASSERT_EQ(lists.PieceSectionLines.size(), static_cast<size_t>(count) + 2) << "round " << round;
        for (int k = 0; k < count; ++k) {
            const std::string length = std::to_string(1000 + expected[static_cast<size_t>(k)]);
            EXPECT_NE(lists.PieceSectionLines[static_cast<size_t>(k) + 2].find(" " + length + " "),
                      std::string::npos)
                << "round " << round << " line " << k << ": "
                << lists.PieceSectionLines[static_cast<size_t>(k) + 2];
        }
    }
}

// Pieces and stocks are tallied by label and material type: the same label of another type is
// another item.
TEST_F(ReportTest, CountUsageMatchesLabelAndType)
{
    Workspace ws{std::filesystem::temp_directory_path()};
    TPanels& parts = ws.Job.Result.Pieces;
    parts.AddPanel(Piece("A", "Steel", "500", 10));
    parts.AddPanel(Piece("A", "Wood", "500", 10));
    parts.AddPanel(Piece("B", "Wood", "300", 10));
    ws.Job.Result.WantedQuantities.Copy(parts);
    ws.Job.Result.Stocks.AddPanel(Stock("S", "Steel", "2000", 4, "1"));
    // A stock with quantity 0 that still gets cut.
    ws.Job.Result.Stocks.AddPanel(Stock("S", "Wood", "2000", 0, "1"));

    TPanels steelParts;
    steelParts.AddPanel(parts[0]);
    TPanels woodParts;
    woodParts.AddPanel(parts[1]);
    woodParts.AddPanel(parts[2]);
    auto steel = PatternPieces(steelParts);
    auto wood = PatternPieces(woodParts);
    auto& result = ws.Job.Result.Patterns.schemes;
    // Worked usage: Steel A gets 2 × 3 = 6. Wood A gets 1 × 1 = 1. Wood B gets 1 × 4 + 2 × 5 = 14.
    // Steel S is used 2 times and Wood S 1 + 2 = 3 times.
    result.push_back(Pattern(steel, ws.Job.Result.Stocks[0], 2, {{0, 3}}));
    result.push_back(Pattern(wood, ws.Job.Result.Stocks[1], 1, {{0, 1}, {1, 4}}));
    result.push_back(Pattern(wood, ws.Job.Result.Stocks[1], 2, {{1, 5}}));

    CountUsage(ws.Job.Result, ws.Report.Lists);
    ASSERT_EQ(ws.Report.Lists.UsedPieceCounts.Count(), 3);
    EXPECT_EQ(ws.Report.Lists.UsedPieceCounts[0].p_number, 6);
    EXPECT_EQ(ws.Report.Lists.UsedPieceCounts[1].p_number, 1);
    EXPECT_EQ(ws.Report.Lists.UsedPieceCounts[2].p_number, 14);
    ASSERT_EQ(ws.Report.Lists.UsedStockCounts.Count(), 2);
    EXPECT_EQ(ws.Report.Lists.UsedStockCounts[0].p_number, 2);
    EXPECT_EQ(ws.Report.Lists.UsedStockCounts[1].p_number, 3);

    // A stock with quantity 0 that is used shows a negative surplus.
    ReportSettings settings = DefaultSettings();
    BuildStockSection(ws.Job.Result, settings, ws.Settings.Refreshed.words, ws.Report.Lists);
    // Four lines: the header, a blank line and one row for each S stock.
    ASSERT_EQ(ws.Report.Lists.StockSectionLines.size(), 4u);
    EXPECT_EQ(ws.Report.Lists.StockSectionLines[3],
              "S                   Wood                2000      1         0 "
              "        3         -3        0           ");
    // The total adds the bars of both stocks: 2 + 3.
    EXPECT_EQ(ws.Report.Lists.TotalUsedStock, 5);

    // The piece table is sorted by type and label; the engine's lists keep their order.
    BuildPieceSection(ws.Job.Result, ws.Settings.Refreshed.words, ws.Report.Lists);
    ASSERT_EQ(ws.Report.Lists.PieceSectionLines.size(), 5u);
    // "Steel" sorts before "Wood", so the two A rows come out in type order.
    EXPECT_EQ(ws.Report.Lists.PieceSectionLines[2].substr(0, 40), "A                   Steel               ");
    EXPECT_EQ(ws.Report.Lists.PieceSectionLines[3].substr(0, 40), "A                   Wood                ");
    EXPECT_EQ(ws.Report.Lists.PieceSectionLines[4],
              "B                   Wood                300       10        10        14         ");
    // The engine's piece list keeps its order after the section is built.
    EXPECT_EQ(ws.Job.Result.Pieces[2].p_lab, "B");
    EXPECT_EQ(ws.Report.Lists.UsedPieceCounts[2].p_number, 14);
}

// A label longer than 20 characters pushes the rest of its line to the right.
TEST_F(ReportTest, LongLabelPushesLine)
{
    Example ex;
    const std::string longLabel = "Aluminium profile 40x40"; // 23 characters
    ex.ws.Job.Result.Stocks[0].p_lab = longLabel;
    ex.ws.Job.Result.Patterns[0].p_lab = longLabel;
    BuildReport(ex.ws.Job.Result, {}, DefaultSettings(), ex.ws.Settings.Refreshed.words, ex.ws.Report.Lists,
                0);
    // The 23-character label overflows its 20 column, and the type follows it with no blank.
    EXPECT_EQ(ex.ws.Report.Lists.StockSectionLines[2],
              longLabel +
                  "T                   6000      12        5         3         2         2           rack 3");
    EXPECT_EQ(ex.ws.Report.Lists.PatternSectionLines[3],
              longLabel + "T                   6000      3           rack 3");
}

// In best-dimension mode the lengths shown are the ones the job chose, not the texts typed; the
// total price is per unit of length.
TEST_F(ReportTest, BestDimensionShowsChosenLength)
{
    Example ex;
    // The chosen length is held in p_cx, while disp_XSize still reads 6000. The pattern's copy
    // carries the kerf like any pattern length.
    ex.ws.Job.Result.Stocks[0].p_cx = Scaled("5600");
    ex.ws.Job.Result.Patterns[0].p_cx = Scaled("5600") + Blade;
    ReportSettings settings = DefaultSettings();
    settings.BestDimension = true;
    BuildReport(ex.ws.Job.Result, {}, settings, ex.ws.Settings.Refreshed.words, ex.ws.Report.Lists, 0);
    // Characters 40 to 49 are the length column after the two 20-wide label and type columns.
    EXPECT_EQ(ex.ws.Report.Lists.StockSectionLines[2].substr(40, 10), "5600      ");
    EXPECT_EQ(ex.ws.Report.Lists.PatternSectionLines[3].substr(40, 10), "5600      ");
    // price 12 per unit x 5600 units x 3 bars
    EXPECT_EQ(ex.ws.Report.Lists.ReportLines.back(), "total price" + Blanks(29) + ": 201600.000");
}

// The report of a real engine run on a tiny instance: six pieces of 2000 from bars of 6000 with no
// kerf fill two bars exactly.
TEST_F(ReportTest, ReportOfAnEngineRun)
{
    Workspace ws{std::filesystem::temp_directory_path()};
    engine::CuttingInput input;
    // One stock of ten 6000 bars priced 12. The engine is run here, not built by hand.
    input.Stocks.push_back({.Label = "S1",
                            .MaterialType = "T",
                            .Length = Scaled("6000"),
                            .LengthText = "6000",
                            .Quantity = 10,
                            .Price = Scaled("12"),
                            .Comment = "rack"});
    input.Pieces.push_back({.Label = "A",
                            .MaterialType = "T",
                            .Length = Scaled("2000"),
                            .LengthText = "2000",
                            .MaxQuantity = 6,
                            .WantedQuantity = 6,
                            .Comment = "cut"});
    engine::EngineSettings engineSettings;
    // With no kerf, three 2000 pieces fill a 6000 bar exactly, so six pieces take 2 bars with 0
    // scraps.
    engineSettings.BladeWidth = 0;
    engine::CuttingOutcome outcome = engine::Optimize(input, engineSettings);
    ASSERT_TRUE(outcome.Ok()) << outcome.Refusal;
    const engine::CuttingResult& opt = outcome.Result;

    // The report's blade width must match the engine's 0, or the scraps line would be off by the
    // difference.
    ReportSettings settings = DefaultSettings();
    settings.BladeWidth = 0;
    settings.BladeWidthText = "0";
    BuildReport(opt, {}, settings, ws.Settings.Refreshed.words, ws.Report.Lists, 0);

    // Worked numbers: 2 bars used of 10 leaves a surplus of 8. Priority 0 is the default, and the
    // note is the stock comment.
    const std::vector<std::string> stocks{
        "Name                Stocks Type         Length    Price     Quantity  used      surplus   priority  "
        "  note",
        " ",
        "S1                  T                   6000      12        10        2         8         0         "
        "  rack",
    };
    EXPECT_EQ(ws.Report.Lists.StockSectionLines, stocks);
    EXPECT_EQ(ws.Report.Lists.PieceSectionLines.back(),
              "A                   T                   2000      6         6         6          cut");
    const std::vector<std::string> patterns{
        " ",
        "[1]",
        std::string(77, '-'),
        "S1                  T                   6000      2           rack",
        "          A                   2000 X 3",
        "scraps     : 0",
        " ",
    };
    EXPECT_EQ(ws.Report.Lists.PatternSectionLines, patterns);
    // The bars are filled exactly, so utilisation is 100%. The total price is 12 × 2 bars = 24.
    EXPECT_EQ(ws.Report.Lists.ReportLines.end()[-2], "Utilization" + Blanks(29) + ": 100%");
    EXPECT_EQ(ws.Report.Lists.ReportLines.end()[-1], "total price" + Blanks(29) + ":     24.000");
}

} // namespace
} // namespace barvell::app
