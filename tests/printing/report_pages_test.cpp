#include "printing/report_pages.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace barvell::printing
