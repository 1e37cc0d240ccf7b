/*
 * Builds cutting diagrams and a plan summary from engine cutting results and checks the numbers of
 * each bar. Small helpers build piece lists, patterns and results by hand, in the engine's scaled
 * integers, and BuildCuttingPlan turns them into per-pattern segment lists with offcut, waste and
 * kerf totals. Parameterised cases trace the bar geometry and the offcut-or-waste threshold. The
 * remaining tests cover proposed bar lengths, edge trim, numbering and colours, a real Optimize
 * run and the colour palette.
 */
#include "printing/cutting_diagram.h"

#include "data/number_text.h"
#include "engine/cutting.h"
#include "engine/pubfunc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barvell::printing {
namespace {

using engine::CuttingResult;
using engine::T2DStock;
using engine::TPacket;
using engine::TPanels;
using Kind = BarSegment::Kind;

constexpr int32_t Blade = 3000; // a blade width of 3 units

// Typed length text becomes the engine's scaled integer; the expectations assume 1000 per unit,
// e.g. "7.5" gives 7500 and a cost of "12" gives the 12000 per bar in the cost total below.
int32_t Scaled(const std::string& text)
{
    return data::ExtStrToInt(text);
}

// A piece list of one run: lengths carry one blade width, as the engine holds them.
std::shared_ptr<const TPanels> Pieces(const std::vector<std::pair<std::string, std::string>>& labelLengths,
                                      int32_t blade = Blade)
{
    // Each piece's p_cx is its length plus one blade, so a piece of 1998 takes 2001 in the engine;
    // p_id is the list position, which is the index CountEntry and SetNumber use.
    auto list = std::make_shared<TPanels>();
    for (const auto& [label, length] : labelLengths) {
        T2DStock p;
        p.p_lab = label;
        p.disp_XSize = length;
        p.p_cx = Scaled(length) + blade;
        p.p_cy = 1000 + blade;
        p.p_id = list->Count();
        list->AddPanel(p);
    }
    return list;
}

// A pattern cut `bars` times from a bar of the given (usable) length.
TPacket Pattern(const std::shared_ptr<const TPanels>& pieces, const std::string& length, int bars,
                const std::vector<engine::CountEntry>& counts, int32_t blade = Blade)
{
    // The bar's p_cx also carries one blade, matching the rule that a bar of length L offers L
    // plus one blade to pieces that each carry a blade; label, material and a cost of 12 per bar
    // are fixed here and overridden by tests that need others.
    TPacket p(pieces);
    p.p_lab = "S1";
    p.MatType = "Steel";
    p.disp_XSize = length;
    p.p_cx = Scaled(length) + blade;
    p.p_cy = 1000 + blade;
    p.p_cost = Scaled("12");
    p.p_number = bars;
    // Sets how many of piece `c.index` each bar of this pattern holds.
    for (const auto& c : counts)
        p.SetNumber(c.index, c.count);
    return p;
}

// Patterns keep their order in the result, and the diagrams number them from 1 by that position;
// the blade is stored so the result's own figures, such as GetURate, use the same width.
CuttingResult ResultOf(std::vector<TPacket> patterns, int32_t blade = Blade)
{
    CuttingResult r;
    for (TPacket& p : patterns)
        r.Patterns.schemes.push_back(std::move(p));
    r.Settings.BladeWidth = blade;
    return r;
}

// The segments as (kind, start, length) in whole units, for readable expectations.
struct Seg
{
    Kind kind;
    double start;
    double length;
    bool operator==(const Seg&) const = default;
};
// Dividing by 1000 turns scaled starts and lengths into units, so 1998000 reads as 1998.
std::vector<Seg> Segs(const PatternDiagram& d)
{
    std::vector<Seg> out;
    for (const BarSegment& s : d.Segments)
        out.push_back({s.kind, static_cast<double>(s.Start) / 1000.0, s.Length / 1000.0});
    return out;
}

// Segments follow one another without gap and end at the bar's length.
void ExpectContiguous(const PatternDiagram& d)
{
    // Running end of the previous segment; each segment must start exactly there, have positive
    // length, and the last must end at BarLength.
    int64_t at = 0;
    for (const BarSegment& s : d.Segments) {
        EXPECT_EQ(s.Start, at) << "pattern " << d.Number;
        EXPECT_GT(s.Length, 0) << "pattern " << d.Number;
        at += s.Length;
    }
    EXPECT_EQ(at, d.BarLength) << "pattern " << d.Number;
}

struct BarCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> pieces; // one of each, in cutting order reversed
    std::vector<Seg> expected;
    double offcut;
    double waste;
    double kerf;
};

class BarGeometryTest : public ::testing::TestWithParam<BarCase>
{
};

// Pieces are laid last piece type first with a kerf after each, and the last kerf shrinks to what
// is left. E.g. 1998+1998+1997 plus two kerfs is 5999 of 6000, so the third kerf is 1 and the
// total kerf 7; two pieces of 2000 plus two kerfs is 4006, leaving an offcut of 1994.
TEST_P(BarGeometryTest, KerfAfterEachPieceAndTheLastCutTakesAtMostOneBlade)
{
    const BarCase& c = GetParam();
    auto pieces = Pieces(c.pieces);
    std::vector<engine::CountEntry> counts;
    for (int i = 0; i < pieces->Count(); ++i)
        counts.push_back({i, 1});
    DiagramSettings settings;
    settings.BladeWidth = Blade;
    // One bar of 6000 holding one of each piece, cut once.
    const CuttingPlan plan = BuildCuttingPlan(ResultOf({Pattern(pieces, "6000", 1, counts)}), settings);
    ASSERT_EQ(plan.Patterns.size(), 1u);
    const PatternDiagram& d = plan.Patterns[0];
    EXPECT_EQ(Segs(d), c.expected);
    // Case values are in units, so they are scaled by 1000 before comparing.
    EXPECT_EQ(d.Offcut, static_cast<int32_t>(c.offcut * 1000));
    EXPECT_EQ(d.Waste, static_cast<int32_t>(c.waste * 1000));
    EXPECT_EQ(d.Kerf, static_cast<int32_t>(c.kerf * 1000));
    ExpectContiguous(d);
}

// Pieces are cut last piece type first, as the report lists them.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarGeometryTest,
    ::testing::Values(
        // Three pieces and two cuts fill the bar to the last unit: no cut after the last piece.
        BarCase{"ExactFitNoTrailingKerf",
                {{"A", "1998"}, {"B", "1998"}, {"C", "1998"}},
                {{Kind::Piece, 0, 1998},
                 {Kind::Kerf, 1998, 3},
                 {Kind::Piece, 2001, 1998},
                 {Kind::Kerf, 3999, 3},
                 {Kind::Piece, 4002, 1998}},
                0,
                0,
                6},
        // One blade width left after the last piece: the last cut takes it, nothing is left.
        BarCase{"RemainderOfOneBladeIsTheLastCut",
                {{"A", "1997"}, {"B", "1997"}, {"C", "1997"}},
                {{Kind::Piece, 0, 1997},
                 {Kind::Kerf, 1997, 3},
                 {Kind::Piece, 2000, 1997},
                 {Kind::Kerf, 3997, 3},
                 {Kind::Piece, 4000, 1997},
                 {Kind::Kerf, 5997, 3}},
                0,
                0,
                9},
        // Less than a blade width left: a narrower last cut, still no leftover.
        BarCase{"RemainderBelowOneBlade",
                {{"A", "1997"}, {"B", "1998"}, {"C", "1998"}},
                {{Kind::Piece, 0, 1998},
                 {Kind::Kerf, 1998, 3},
                 {Kind::Piece, 2001, 1998},
                 {Kind::Kerf, 3999, 3},
                 {Kind::Piece, 4002, 1997},
                 {Kind::Kerf, 5999, 1}},
                0,
                0,
                7},
        // Two pieces of 2000: a full last cut, then 1994 kept (the report's leftover).
        BarCase{"LeftoverAfterTheLastCut",
                {{"A", "2000"}, {"B", "2000"}},
                {{Kind::Piece, 0, 2000},
                 {Kind::Kerf, 2000, 3},
                 {Kind::Piece, 2003, 2000},
                 {Kind::Kerf, 4003, 3},
                 {Kind::Offcut, 4006, 1994}},
                1994,
                0,
                6}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

struct OffcutCase
{
    const char* name;
    std::string minimum;
    bool bestDimension;
    bool kept;
};

class OffcutOrWasteTest : public ::testing::TestWithParam<OffcutCase>
{
};

TEST_P(OffcutOrWasteTest, LeftoverIsKeptFromTheShortestReusableLengthOn)
{
    const OffcutCase& c = GetParam();
    auto pieces = Pieces({{"A", "2000"}});
    DiagramSettings settings;
    settings.BladeWidth = Blade;
    settings.MinOffcutLength = Scaled(c.minimum);
    settings.BestDimension = c.bestDimension;
    settings.OffcutPrefix = "R-";
    // Two pieces of 2000 and two kerfs use 4006 of 6000, leaving 1994 per bar; the pattern is cut
    // 5 times, so each summary total is five times the bar's value.
    const CuttingPlan plan = BuildCuttingPlan(ResultOf({Pattern(pieces, "6000", 5, {{0, 2}})}), settings);
    const PatternDiagram& d = plan.Patterns.at(0);
    const BarSegment& last = d.Segments.back();
    EXPECT_EQ(last.Length, Scaled("1994"));
    // The leftover is kept when it reaches the minimum: 1994 against "1994" is kept, against
    // "1994.001" it is waste; with BestDimension it is always waste.
    EXPECT_EQ(last.kind, c.kept ? Kind::Offcut : Kind::Waste);
    EXPECT_EQ(last.Label, c.kept ? "R-1994_1" : "");
    EXPECT_EQ(d.Offcut, c.kept ? Scaled("1994") : 0);
    EXPECT_EQ(d.Waste, c.kept ? 0 : Scaled("1994"));
    EXPECT_EQ(plan.Summary.OffcutsKept, c.kept ? 5 : 0);
    EXPECT_EQ(plan.Summary.OffcutLength, c.kept ? 5 * int64_t{Scaled("1994")} : 0);
    EXPECT_EQ(plan.Summary.WasteLength, c.kept ? 0 : 5 * int64_t{Scaled("1994")});
}

INSTANTIATE_TEST_SUITE_P(Leftover1994, OffcutOrWasteTest,
                         ::testing::Values(OffcutCase{"MinimumZero", "0", false, true},
                                           OffcutCase{"MinimumEqualToLeftover", "1994", false, true},
                                           OffcutCase{"MinimumOneAbove", "1995", false, false},
                                           OffcutCase{"MinimumJustAbove", "1994.001", false, false},
                                           // A proposed bar length: nothing goes back to stock.
                                           OffcutCase{"BestDimension", "0", true, false}),
                         [](const ::testing::TestParamInfo<OffcutCase>& info) {
                             return std::string(info.param.name);
                         });

// Three pieces of 1998 and two kerfs fill 6000 exactly, so no leftover exists to keep even with
// the default minimum; the kerf total is 2 bars x 2 cuts x 3 = 12 units, that is 12000 scaled.
TEST(CuttingPlanTest, BarWithoutRemainderNeverYieldsAnOffcutEvenWithMinimumZero)
{
    auto pieces = Pieces({{"A", "1998"}});
    DiagramSettings settings;
    settings.BladeWidth = Blade;
    const CuttingPlan plan = BuildCuttingPlan(ResultOf({Pattern(pieces, "6000", 2, {{0, 3}})}), settings);
    EXPECT_EQ(plan.Summary.OffcutsKept, 0);
    EXPECT_EQ(plan.Summary.WasteLength, 0);
    EXPECT_EQ(plan.Summary.KerfLength, 2 * 6000);
    EXPECT_EQ(plan.Patterns.at(0).Segments.back().kind, Kind::Piece);
}

TEST(CuttingPlanTest, BestDimensionBarIsTheProposedLengthAsTheReportShowsIt)
{
    // The search proposed 4100.5 for pieces of 1300 x 3 with a blade of 2.5.
    const int32_t blade = 2500;
    auto pieces = Pieces({{"P", "1300"}}, blade);
    // The bar length comes from the pattern's p_cx, 4100.5 plus the blade; disp_XSize is set to a
    // different text to show the diagram does not read it.
    TPacket p = Pattern(pieces, "4100.5", 4, {{0, 3}}, blade);
    p.disp_XSize = "3000"; // the shortest length as typed: not the bar that is bought
    DiagramSettings settings;
    settings.BladeWidth = blade;
    settings.BestDimension = true;
    settings.EdgeTrim = Scaled("10"); // not applied to a proposed length
    const CuttingPlan plan = BuildCuttingPlan(ResultOf({p}, blade), settings);
    const PatternDiagram& d = plan.Patterns.at(0);
    // Both the shown text and the drawn length are the proposed 4100.5, and the first segment is a
    // piece because the edge trim is not drawn on a proposed length.
    EXPECT_EQ(d.LengthText, "4100.5");
    EXPECT_EQ(d.BarLength, Scaled("4100.5"));
    // 3 x 1300 + 3 cuts of 2.5 = 3907.5; 193 left, all waste.
    EXPECT_EQ(d.Waste, Scaled("193"));
    EXPECT_EQ(d.Offcut, 0);
    EXPECT_EQ(d.Kerf, Scaled("7.5"));
    EXPECT_EQ(d.Segments.front().kind, Kind::Piece);
    ExpectContiguous(d);
    EXPECT_EQ(plan.Summary.Stocks.at(0).LengthText, "4100.5");
    EXPECT_EQ(plan.Summary.WasteLength, 4 * int64_t{Scaled("193")});
}

TEST(CuttingPlanTest, EdgeTrimStandsAtBothEndsOfTheTypedBar)
{
    // The engine cuts a 6000 bar trimmed by 10 at each end: 5980 usable.
    auto pieces = Pieces({{"A", "2000"}});
    // The pattern's usable length is 5980 while the typed text is 6000; the diagram draws the
    // typed bar with a trim of 10 at each end around the usable part.
    TPacket p = Pattern(pieces, "5980", 1, {{0, 2}});
    p.disp_XSize = "6000";
    DiagramSettings settings;
    settings.BladeWidth = Blade;
    settings.EdgeTrim = Scaled("10");
    settings.MinOffcutLength = Scaled("3000"); // 1974 left: waste
    const CuttingPlan plan = BuildCuttingPlan(ResultOf({p}), settings);
    const PatternDiagram& d = plan.Patterns.at(0);
    EXPECT_EQ(d.BarLength, Scaled("6000"));
    // Pieces start after the first trim at 10; 10 + 2000 + 3 + 2000 + 3 ends at 4016, and the
    // waste runs to the second trim at 5990, so 1974 against a minimum of 3000.
    EXPECT_EQ(Segs(d), (std::vector<Seg>{{Kind::Trim, 0, 10},
                                         {Kind::Piece, 10, 2000},
                                         {Kind::Kerf, 2010, 3},
                                         {Kind::Piece, 2013, 2000},
                                         {Kind::Kerf, 4013, 3},
                                         {Kind::Waste, 4016, 1974},
                                         {Kind::Trim, 5990, 10}}));
    EXPECT_EQ(plan.Summary.WasteLength, Scaled("1994")); // leftover and both trims
}

TEST(CuttingPlanTest, NumbersColoursAndSummaryFollowTheResult)
{
    auto pieces = Pieces({{"Leg", "1200"}, {"Rail", "1800"}, {"Post", "2100"}});
    // Three pieces and three kerfs: 6000 - 3600 - 1200 - 9 = 1191 left per bar.
    TPacket first = Pattern(pieces, "6000", 3, {{0, 1}, {1, 2}}); // 2 x 1800, 1200: 1191 left
    // Cut 0 times, so it yields no diagram but still holds position 2.
    TPacket unused = Pattern(pieces, "6000", 0, {{2, 1}});
    TPacket second = Pattern(pieces, "4000", 2, {{0, 1}, {2, 1}}); // 2100, 1200
    second.p_lab = "S2";
    second.p_cost = Scaled("7.5");
    DiagramSettings settings;
    settings.BladeWidth = Blade;
    settings.MinOffcutLength = Scaled("500");
    const CuttingResult result = ResultOf({first, unused, second});
    const CuttingPlan plan = BuildCuttingPlan(result, settings);

    // A pattern cut 0 times is left out; numbers keep the result's positions, as in the report.
    ASSERT_EQ(plan.Patterns.size(), 2u);
    EXPECT_EQ(plan.Patterns[0].Number, 1);
    EXPECT_EQ(plan.Patterns[1].Number, 3);
    // Cutting order is the last piece type first.
    EXPECT_EQ(plan.Patterns[0].Pieces,
              (std::vector<PatternDiagram::PieceCount>{{"Rail", "1800", 2, 0}, {"Leg", "1200", 1, 1}}));
    EXPECT_EQ(plan.Patterns[1].Pieces,
              (std::vector<PatternDiagram::PieceCount>{{"Post", "2100", 1, 2}, {"Leg", "1200", 1, 1}}));
    // Piece labels are listed in order of first appearance in cutting order, and a piece's colour
    // is its position here: Leg is id 0 in the list but colour 1.
    EXPECT_EQ(plan.PieceLabels, (std::vector<std::string>{"Rail", "Leg", "Post"}));
    for (const BarSegment& s : plan.Patterns[1].Segments) {
        if (s.kind == Kind::Piece && s.Label == "Leg") {
            EXPECT_EQ(s.Colour, 1);
        }
    }

    // 4000 - 2100 - 1200 - 2 cuts = 694, kept as an offcut.
    EXPECT_EQ(plan.Patterns[1].Offcut, Scaled("694"));
    const PlanSummary& sum = plan.Summary;
    // Bars of all drawn patterns: 3 + 2.
    EXPECT_EQ(sum.TotalBars, 5);
    ASSERT_EQ(sum.Stocks.size(), 2u);
    EXPECT_EQ(sum.Stocks[0].Label, "S1");
    EXPECT_EQ(sum.Stocks[0].Bars, 3);
    EXPECT_EQ(sum.Stocks[1].Label, "S2");
    EXPECT_EQ(sum.Stocks[1].Bars, 2);
    // Both leftovers, 1191 and 694, reach the minimum of 500, so each of the five bars keeps one
    // offcut.
    EXPECT_EQ(sum.OffcutsKept, 5);
    EXPECT_EQ(sum.OffcutLength, 3 * int64_t{Scaled("1191")} + 2 * int64_t{Scaled("694")});
    // Every bar has two kerfs of 3 and the three bars of the first pattern a third: 5 x 6 + 3 x 3
    // = 39 units.
    EXPECT_EQ(sum.KerfLength, 5 * int64_t{Scaled("6")} + 3 * int64_t{Scaled("3")});
    EXPECT_DOUBLE_EQ(sum.UtilisationPercent, result.Patterns.GetURate(Blade));
    // Each pattern's cost per bar times its bars: 3 x 12 plus 2 x 7.5, scaled.
    EXPECT_DOUBLE_EQ(sum.TotalCost, 3 * 12000.0 + 2 * 7500.0);
    EXPECT_EQ(plan.LongestBar, Scaled("6000"));
}

// Every pattern of a real run: the drawing accounts for the whole bar, its offcut is the report's
// leftover (GetLeft) and its piece counts are the pattern's.
TEST(CuttingPlanTest, EngineResultIsDrawnToTheLastUnit)
{
    engine::CuttingInput input;
    auto stock = [&input](const char* label, const char* length, int qty) {
        engine::StockRow s;
        s.Label = label;
        s.MaterialType = "Steel";
        s.LengthText = length;
        s.Length = Scaled(length);
        s.Quantity = qty;
        s.Price = Scaled("10");
        input.Stocks.push_back(s);
    };
    auto piece = [&input](const char* label, const char* length, int qty) {
        engine::PieceRow p;
        p.Label = label;
        p.MaterialType = "Steel";
        p.LengthText = length;
        p.Length = Scaled(length);
        p.WantedQuantity = qty;
        p.MaxQuantity = qty;
        input.Pieces.push_back(p);
    };
    stock("L6000", "6000", 20);
    stock("L2500", "2500", 5);
    piece("A", "1200", 8);
    piece("B", "1800", 6);
    piece("C", "750.5", 7);
    piece("D", "333", 9);
    engine::EngineSettings engineSettings;
    engineSettings.BladeWidth = Scaled("3.2");
    engineSettings.SpeedLevel = 0;
    // A full engine run on two stock lengths and four piece types, including a fractional length
    // and a fractional blade, gives patterns whose geometry is not set by hand.
    const engine::CuttingOutcome outcome = engine::Optimize(input, engineSettings);
    ASSERT_TRUE(outcome.Ok()) << outcome.Refusal;

    DiagramSettings settings;
    settings.BladeWidth = engineSettings.BladeWidth;
    settings.MinOffcutLength = Scaled("300");
    const CuttingPlan plan = BuildCuttingPlan(outcome.Result, settings);
    ASSERT_FALSE(plan.Patterns.empty());
    for (const PatternDiagram& d : plan.Patterns) {
        // Diagram numbers are result positions counted from 1, so Number - 1 finds the source
        // pattern.
        const TPacket& pattern = outcome.Result.Patterns[d.Number - 1];
        ExpectContiguous(d);
        EXPECT_EQ(d.BarLength, pattern.real_cx(settings.BladeWidth));
        // A negative leftover from GetLeft is treated as none, so offcut plus waste must then be
        // zero.
        const int32_t left = std::max(pattern.GetLeft(settings.BladeWidth), 0);
        EXPECT_EQ(d.Offcut + d.Waste, left) << "pattern " << d.Number;
        // An offcut appears exactly when the leftover reaches the minimum of 300; below it the
        // leftover is waste.
        EXPECT_EQ(d.Offcut > 0, left >= settings.MinOffcutLength) << "pattern " << d.Number;
        int pieces = 0;
        for (const BarSegment& s : d.Segments)
            pieces += s.kind == Kind::Piece;
        // One Piece segment is drawn for each piece the pattern holds.
        EXPECT_EQ(pieces, pattern.totalnumber()) << "pattern " << d.Number;
    }
}

TEST(CuttingPlanTest, PaletteRepeatsAndItsTintsStayLightForBlackText)
{
    for (int i = 0; i < 9; ++i) {
        const DrawingColor c = PieceColour(i);
        // Luminance with the 0.299, 0.587 and 0.114 weights over the red, green and blue bytes of
        // the colour; above 120 keeps black text readable.
        const double grey = 0.299 * (c >> 16) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
        EXPECT_GT(grey, 120.0) << "colour " << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(PieceColour(j), c);
    }
    // The palette has nine distinct colours, checked pairwise above, and index 9 starts it again.
    EXPECT_EQ(PieceColour(9), PieceColour(0));
}

} // namespace
} // namespace barvell::printing
