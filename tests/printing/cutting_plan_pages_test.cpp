#include "printing/cutting_plan_pages.h"

#include "engine/pubfunc.h"
#include "printing/pdf_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace barvell::printing {
namespace {

using Kind = BarSegment::Kind;

// A plan of `count` patterns, each a 6000 bar with two pieces and an offcut. stockLabel: the
// label of every bar.
CuttingPlan PlanOf(int count, const std::string& stockLabel = "S")
{
    CuttingPlan plan;
    plan.LongestBar = 6000000;
    plan.PieceLabels = {"Leg", "Rail"};
    for (int i = 0; i < count; ++i) {
        PatternDiagram d;
        d.Number = i + 1;
        d.StockLabel = stockLabel + std::to_string(i + 1);
        d.MaterialType = "Steel";
        d.LengthText = "6000";
        d.Repeats = i + 2;
        d.BarLength = 6000000;
        d.Segments = {{Kind::Piece, 0, 2000000, "Leg", "2000", 0},
                      {Kind::Kerf, 2000000, 3000, "", "", 0},
                      {Kind::Piece, 2003000, 1000000, "Rail", "1000", 1},
                      {Kind::Kerf, 3003000, 3000, "", "", 0},
                      {Kind::Offcut, 3006000, 2994000, "R-2994_1", "2994", 0}};
        d.Offcut = 2994000;
        d.OffcutLabel = "R-2994_1";
        d.LeftoverText = "2994";
        d.Pieces = {{"Leg", "2000", 1, 0}, {"Rail", "1000", 1, 1}};
        plan.Patterns.push_back(d);
    }
    return plan;
}

CuttingPlanTexts Texts()
{
    CuttingPlanTexts t;
    t.Title = "Workshop";
    t.HeadingLines = {"Cutting plan   12/13/26", "Measure: mm", "Blade Width: 3mm"};
    t.SummaryLines = {"used Qty.: 9", "Utilization: 80%"};
    t.PatternsTitle = "Layouts";
    t.LeftoverWord = "scraps";
    t.OffcutWord = "offcut";
    t.WasteWord = "waste";
    t.Measure = "mm";
    return t;
}

struct PageCase
{
    const char* name;
    int patterns;
    PrintablePage page;
    int fontHeight;
    std::string stockLabel = "S";
};

class PlanPagesTest : public ::testing::TestWithParam<PageCase>
{
};

// Every pattern's heading, bar and legend stand on one page, inside it; every page is numbered.
TEST_P(PlanPagesTest, PatternsAreNeverSplitAndEveryPageIsNumbered)
{
    const PageCase& c = GetParam();
    DrawingFont font;
    font.pixelHeight = c.fontHeight;
    const Drawing doc = CuttingPlanPages(PlanOf(c.patterns, c.stockLabel), Texts(), c.page, font);
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_EQ(doc.dpi, c.page.dpi);
    const int count = static_cast<int>(doc.pages.size());

    std::vector<int> pageOfHeading(static_cast<size_t>(c.patterns) + 1, -1);
    std::vector<int> pageOfLegend(static_cast<size_t>(c.patterns) + 1, -1);
    for (int p = 0; p < count; ++p) {
        const auto& commands = doc.pages[static_cast<size_t>(p)].commands;
        // The last command is the page number.
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back().text, std::to_string(p + 1) + " / " + std::to_string(count));
        int barOutlines = 0;
        int lastHeading = -1;
        for (const DrawCommand& command : commands) {
            if (command.kind == DrawCommand::Kind::Text) {
                EXPECT_GE(command.y, 0);
                EXPECT_LE(command.y + command.font.pixelHeight, c.page.heightPx) << command.text;
                EXPECT_LE(command.x + EstimatedTextWidth(command.text, command.font), c.page.widthPx)
                    << command.text;
                if (command.text.starts_with("[")) {
                    const int n = std::stoi(command.text.substr(1));
                    pageOfHeading[static_cast<size_t>(n)] = p;
                    lastHeading = n;
                    // A heading too long for the page is cut and says so.
                    const bool tooLong = EstimatedTextWidth(c.stockLabel, command.font) > c.page.widthPx;
                    EXPECT_EQ(command.text.ends_with("\u2026"), tooLong) << command.text;
                }
                // A legend belongs to the last heading above it on the same page.
                if (command.text.starts_with("Leg 2000")) {
                    EXPECT_GE(lastHeading, 1) << "legend without its heading on page " << p + 1;
                    if (lastHeading >= 1)
                        pageOfLegend[static_cast<size_t>(lastHeading)] = p;
                }
            } else if (command.kind == DrawCommand::Kind::Polyline && command.points.size() == 5) {
                ++barOutlines;
                for (const auto& [x, y] : command.points) {
                    EXPECT_LE(x, c.page.widthPx);
                    EXPECT_LE(y, c.page.heightPx);
                }
            }
        }
        // One outline per bar, and a bar under every heading of the page.
        EXPECT_EQ(barOutlines, static_cast<int>(std::count(pageOfHeading.begin(), pageOfHeading.end(), p)));
    }
    for (int n = 1; n <= c.patterns; ++n) {
        EXPECT_GE(pageOfHeading[static_cast<size_t>(n)], 0) << "pattern " << n;
        EXPECT_EQ(pageOfLegend[static_cast<size_t>(n)], pageOfHeading[static_cast<size_t>(n)])
            << "pattern " << n;
    }
    // Pages are filled in order: the headings' pages never go back.
    EXPECT_TRUE(std::is_sorted(pageOfHeading.begin() + 1, pageOfHeading.end()));
    EXPECT_EQ(doc.pages.front().commands.front().text, "Workshop");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PlanPagesTest,
    ::testing::Values(
        // A4 at 600 dpi less 12 mm margins, the plan's own font height.
        PageCase{"A4ManyPatterns", 40, {4393, 6449, 600}, 60},
        PageCase{"LetterFewPatterns", 3, {4816, 6032, 600}, 60},
        // A page that takes about one pattern: still one block per page, none split.
        PageCase{"TinyPage", 5, {1200, 900, 150}, 40}, PageCase{"NoPattern", 0, {4393, 6449, 600}, 60},
        // Headings far wider than the page end in "…" at its edge.
        PageCase{"LongStockLabels", 4, {4393, 6449, 600}, 60, std::string(120, 'W') + "\u00C4"}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST(BarCommandsTest, PiecesShowLabelAndLengthOnlyWhereTheyFit)
{
    const CuttingPlan plan = PlanOf(1);
    DrawingFont font;
    font.pixelHeight = 20;
    auto textsAt = [&](int width) {
        std::vector<std::string> texts;
        for (const DrawCommand& c :
             BarCommands(plan.Patterns[0], plan.LongestBar, 0, 0, width, 80, font, "offcut"))
            if (c.kind == DrawCommand::Kind::Text)
                texts.push_back(c.text);
        return texts;
    };
    // Wide: both lines in every piece, the offcut named.
    EXPECT_EQ(textsAt(6000), (std::vector<std::string>{"Leg", "2000", "Rail", "1000", "offcut", "R-2994_1"}));
    // Narrow: the 1000 piece (about 17 px) shows nothing; the 2000 piece its length only.
    const std::vector<std::string> narrow = textsAt(100);
    EXPECT_EQ(std::count(narrow.begin(), narrow.end(), "Rail"), 0);
    EXPECT_EQ(std::count(narrow.begin(), narrow.end(), "Leg"), 0);
    for (const std::string& text : narrow)
        EXPECT_LE(EstimatedTextWidth(text, font), 100);
}

TEST(BarCommandsTest, WasteIsHatchedInsideItsBox)
{
    CuttingPlan plan = PlanOf(1);
    PatternDiagram& d = plan.Patterns[0];
    d.Segments.back().kind = Kind::Waste; // 3006..6000 of 6000: x 501..1000 at 1000 px
    DrawingFont font;
    int hatches = 0;
    for (const DrawCommand& c : BarCommands(d, plan.LongestBar, 0, 100, 1000, 60, font, "offcut")) {
        if (c.kind != DrawCommand::Kind::Polyline || c.points.size() != 2)
            continue;
        ++hatches;
        for (const auto& [x, y] : c.points) {
            EXPECT_GE(x, 501);
            EXPECT_LE(x, 1000);
            EXPECT_GE(y, 100);
            EXPECT_LE(y, 160);
        }
        // Diagonal, rising to the right.
        EXPECT_EQ(c.points[1].first - c.points[0].first, c.points[0].second - c.points[1].second);
    }
    // About one line per 12 px along a 499 px box.
    EXPECT_GT(hatches, 30);
}

TEST(BarCommandsTest, BarIsDrawnToThePlansScale)
{
    CuttingPlan plan = PlanOf(2);
    plan.Patterns[1].BarLength = 3000000; // half the longest bar
    plan.Patterns[1].Segments = {{Kind::Piece, 0, 3000000, "Leg", "3000", 0}};
    DrawingFont font;
    auto outlineWidth = [&](const PatternDiagram& d) {
        const auto commands = BarCommands(d, plan.LongestBar, 100, 0, 1000, 50, font, "offcut");
        const DrawCommand& outline = commands.back();
        return outline.points[2].first - outline.points[0].first;
    };
    EXPECT_EQ(outlineWidth(plan.Patterns[0]), 1000);
    EXPECT_EQ(outlineWidth(plan.Patterns[1]), 500);
}

// The plan's date is written as the locale that chose its paper writes dates: a day-first date on
// the A4 pages of Europe, the month first only on the Letter pages of the United States, and
// the month's name where no locale is chosen.
TEST(ShortDateTest, FollowsThePapersLocale)
{
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 11;
    day.tm_mday = 13;
    day.tm_hour = 12;
    const std::time_t when = std::mktime(&day);
    const struct
    {
        const char* locale;
        const char* date;
    } cases[] = {{"de_DE", "13.12.26"}, {"en_GB", "13/12/2026"}, {"en_US", "12/13/26"}, {"C", "13 Dec 2026"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShortDate(when, QLocale(QString::fromLatin1(c.locale))), c.date) << c.locale;
}

} // namespace
} // namespace barvell::printing
