#include "printing/report_pages.h"

#include "printing/cutting_plan_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barvell::printing {
namespace {

DrawingFont Font(int height)
{
    DrawingFont font;
    font.family = "DejaVu Sans Mono";
    font.pixelHeight = height;
    return font;
}

std::vector<std::string> Lines(int n)
{
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i)
        out.push_back("line " + std::to_string(i));
    return out;
}

std::vector<std::string> PageTexts(const DrawingPage& page)
{
    std::vector<std::string> out;
    for (const auto& c : page.commands)
        out.push_back(c.text);
    return out;
}

// 100 dpi, 8 x 10 inches: margins of 50 px, pitch 25 px for a height of 20 px, so
// (1000 - 100 - 50) / 25 = 34 lines per page.
const PrintablePage Page{800, 1000, 100};

TEST(ReportPages, HeadingsThenLinesAtAFixedPitchWithPageNumbers)
{
    const Drawing doc = ReportPages({"  13/12/26  10:00:00", "Hall B"}, Lines(70), Page, Font(20));
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.dpi, 100);
    const auto first = PageTexts(doc.pages[0]);
    ASSERT_EQ(first.size(), 35u);
    EXPECT_EQ(first[0], "  13/12/26  10:00:00");
    EXPECT_EQ(first[1], "Hall B");
    EXPECT_EQ(first[2], "line 1");
    EXPECT_EQ(first[33], "line 32");
    EXPECT_EQ(first[34], "1 / 3");
    EXPECT_EQ(PageTexts(doc.pages[1]).front(), "line 33");
    EXPECT_EQ(PageTexts(doc.pages[2]),
              (std::vector<std::string>{"line 67", "line 68", "line 69", "line 70", "3 / 3"}));

    const auto& c = doc.pages[0].commands;
    for (size_t i = 0; i + 1 < 34; ++i) {
        EXPECT_EQ(c[i].x, 50);
        EXPECT_EQ(c[i + 1].y - c[i].y, 25);
        EXPECT_EQ(c[i].font, Font(20));
    }
    EXPECT_EQ(c[0].y, 50);
    // The page number sits in the footer, below the last line.
    EXPECT_EQ(c[34].y, 1000 - 50 - 25);
    EXPECT_GT(c[34].y, c[33].y + 20);
}

TEST(ReportPages, BlankLinesKeepTheirPlaceAndTinyPagesStillAdvance)
{
    const Drawing doc = ReportPages({"", ""}, {"a", "", "b"}, Page, Font(20));
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& c = doc.pages[0].commands;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].text, "a");
    EXPECT_EQ(c[0].y, 50 + 2 * 25);
    EXPECT_EQ(c[1].text, "b");
    EXPECT_EQ(c[1].y, 50 + 4 * 25);

    // A font taller than the page: one line per page, every line printed once.
    const Drawing tiny = ReportPages({}, Lines(3), Page, Font(2000));
    ASSERT_EQ(tiny.pages.size(), 3u);
    EXPECT_EQ(tiny.Texts(),
              (std::vector<std::string>{"line 1", "1 / 3", "line 2", "2 / 3", "line 3", "3 / 3"}));
    EXPECT_TRUE(ReportPages({}, {}, Page, Font(20)).pages.empty());
}

// The widest right edge of the page's texts, by the fixed-pitch estimate.
int RightEdge(const DrawingPage& page)
{
    int right = 0;
    for (const auto& c : page.commands)
        right = std::max(right, c.x + EstimatedTextWidth(c.text, c.font));
    return right;
}

// A pattern line whose note runs past the right margin: the whole report takes a smaller font
// (the same for every line, so the columns stay aligned) and nothing is cut at the margin.
TEST(ReportPages, AWideNoteShrinksTheReportToThePage)
{
    // 700 px between the margins: 58 characters at 20 px, 70 at 16 px.
    const std::string wide = "ST-6000             Steel 40x40x2       6000       remnant rack off";
    ASSERT_EQ(wide.size(), 67u);
    const Drawing doc = ReportPages({"  13/12/26"}, {"short line", wide}, Page, Font(20));
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& c = doc.pages[0].commands;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[2].text, wide) << "shrunk, not wrapped";
    EXPECT_LE(RightEdge(doc.pages[0]), 800 - 50);
    for (const auto& command : c) {
        EXPECT_EQ(command.font.pixelHeight, c[0].font.pixelHeight);
        EXPECT_LT(command.font.pixelHeight, 20);
        EXPECT_GE(command.font.pixelHeight, 16);
    }
    EXPECT_EQ(c[1].y - c[0].y, c[0].font.pixelHeight * 125 / 100) << "the pitch follows the font";
}

// A line too wide even at the smallest size goes on in indented lines; every word is printed.
TEST(ReportPages, ALineTooWideForTheSmallestSizeWraps)
{
    std::string wide = "P-1";
    for (int i = 0; i < 40; ++i)
        wide += " note" + std::to_string(i);
    ReportPageLayout layout;
    layout.smallestPoints = 14.4; // 20 px at 100 dpi: no shrinking at all
    const Drawing doc = ReportPages({}, {wide, "next"}, Page, Font(20), layout);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto texts = PageTexts(doc.pages[0]);
    ASSERT_GT(texts.size(), 4u);
    EXPECT_LE(RightEdge(doc.pages[0]), 800 - 50);
    EXPECT_TRUE(texts[0].starts_with("P-1 note0 "));
    std::string joined = texts[0];
    for (size_t i = 1; i + 2 < texts.size(); ++i) {
        EXPECT_TRUE(texts[i].starts_with("    ") && texts[i][4] != ' ') << texts[i];
        joined += " " + texts[i].substr(4);
    }
    EXPECT_EQ(joined, wide) << "broken at blanks, nothing lost";
    EXPECT_EQ(texts[texts.size() - 2], "next");
    for (const auto& c : doc.pages[0].commands)
        EXPECT_EQ(c.font.pixelHeight, 20);

    // A printer's own metrics decide: a font twice as wide as estimated needs more lines.
    layout.measure = [](const std::string& text, const DrawingFont& font) {
        return 2 * EstimatedTextWidth(text, font);
    };
    const Drawing measured = ReportPages({}, {wide}, Page, Font(20), layout);
    EXPECT_GT(measured.pages[0].commands.size(), texts.size());
    for (const auto& c : measured.pages[0].commands)
        EXPECT_LE(c.x + 2 * EstimatedTextWidth(c.text, c.font), 800 - 50) << c.text;
}

} // namespace
} // namespace barvell::printing
