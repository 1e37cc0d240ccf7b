// The cutting plan of a real job: its figures against the report of the same job, the settings it
// is drawn with, and the PDF the unattended run writes for the example workshop.

#include "app/cutting_plan.h"
#include "app/job.h"
#include "app/startup.h"
#include "app/workspace.h"
#include "app_test_support.h"
#include "engine/pubfunc.h"
#include "printing/pdf_file.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace barvell::app {
namespace {

using testing::TempFolder;
using Kind = printing::BarSegment::Kind;

// A start folder holding the example workshop.
void CopyExamples(const TempFolder& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(BARVELL_EXAMPLES))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename().string());
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class CuttingPlanTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CopyExamples(folder);
        for (const data::Outcome& message : OnCreate(ws).messages)
            ADD_FAILURE() << message.message;
        const data::Outcome outcome = RunJobHere(ws);
        ASSERT_TRUE(outcome.Ok()) << outcome.message;
    }

    TempFolder folder;
    Workspace ws{folder.Path()};
};

TEST_F(CuttingPlanTest, SummaryAndPiecesAgreeWithTheReport)
{
    const printing::CuttingPlan plan = CuttingPlanOf(ws);
    ASSERT_FALSE(plan.Patterns.empty());
    const printing::CuttingPlanTexts texts = CuttingPlanTextsOf(ws, plan, 0);
    const std::vector<std::string>& report = ws.Report.Lists.ReportLines;
    // The heading's date is the locale's, as the paper is (not the C library's month-first %x).
    ASSERT_FALSE(texts.HeadingLines.empty());
    EXPECT_TRUE(texts.HeadingLines[0].ends_with("   " + printing::ShortDate(0))) << texts.HeadingLines[0];

    // The bars used, the utilisation and the total price read as in the report, line for line.
    for (const char* start : {"used Qty.:", "Utilization", "total price"}) {
        const auto line = std::find_if(texts.SummaryLines.begin(), texts.SummaryLines.end(),
                                       [start](const std::string& l) { return l.starts_with(start); });
        ASSERT_NE(line, texts.SummaryLines.end()) << start;
        EXPECT_TRUE(Contains(report, *line)) << *line;
    }
    // Each pattern's number, stock line and leftover stand in the report as drawn.
    for (const printing::PatternDiagram& d : plan.Patterns) {
        const auto at = std::find(report.begin(), report.end(), "[" + std::to_string(d.Number) + "]");
        ASSERT_NE(at, report.end()) << d.Number;
        EXPECT_TRUE(at[2].starts_with(d.StockLabel)) << at[2];
        EXPECT_NE(at[2].find(" " + std::to_string(d.Repeats) + " "), std::string::npos) << at[2];
        const auto leftover =
            std::find_if(at, report.end(), [](const std::string& l) { return l.starts_with("scraps"); });
        ASSERT_NE(leftover, report.end());
        EXPECT_EQ(*leftover, "scraps     : " + d.LeftoverText);
    }
    // Pieces cut per label: the drawing's pieces times the bars equal the report's counts.
    std::map<std::string, int64_t> drawn;
    for (const printing::PatternDiagram& d : plan.Patterns)
        for (const printing::BarSegment& s : d.Segments)
            if (s.kind == Kind::Piece)
                drawn[s.Label] += d.Repeats;
    const engine::TPanels& used = ws.Report.Lists.UsedPieceCounts;
    for (int i = 0; i < used.Count(); ++i)
        EXPECT_EQ(drawn[used[i].p_lab], used[i].p_number) << used[i].p_lab;
}

TEST_F(CuttingPlanTest, OffcutsFollowTheMinimumLengthAndPrefixOfUpdateAll)
{
    ws.Settings.Options.OffcutsPrefix = "R-";
    ws.Settings.Options.MinOffcutLength1 = "0";
    const printing::CuttingPlan all = CuttingPlanOf(ws);
    int64_t leftovers = 0;
    for (const printing::PatternDiagram& d : all.Patterns) {
        leftovers += d.Offcut > 0;
        EXPECT_EQ(d.Waste, 0) << "pattern " << d.Number;
        if (d.Offcut > 0) {
            EXPECT_EQ(d.OffcutLabel, "R-" + d.LeftoverText + "_1");
        }
    }
    ASSERT_GT(leftovers, 0);

    // A minimum above every leftover keeps none; a box that does not read as a length falls back
    // to the job's own value.
    ws.Settings.Options.MinOffcutLength1 = "100000";
    EXPECT_EQ(CuttingPlanOf(ws).Summary.OffcutsKept, 0);
    ws.Settings.Options.MinOffcutLength1 = "12x";
    ws.Job.Settings.MinOffcutLength = 1;
    EXPECT_EQ(CuttingPlanOf(ws).Summary.OffcutsKept, all.Summary.OffcutsKept);
}

TEST(CuttingPlanWriteTest, NothingIsWrittenWithoutAResult)
{
    TempFolder folder;
    Workspace ws{folder.Path()};
    EXPECT_EQ(WriteCuttingPlan(ws, folder / "plan.pdf"), ws.Settings.Captions.Text("MSG_LAYOUT_IS_EMPTY"));
    EXPECT_FALSE(folder.Exists("plan.pdf"));
    EXPECT_TRUE(CuttingPlanOf(ws).Patterns.empty());
}

// ---- the program itself ----

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int Shell(const TempFolder& folder, const std::string& command)
{
    const int status = std::system(("cd " + Quoted(folder.Path().string()) + " && " + command).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The share of pixels darker than paper in a binary PGM image (P5, 8 bits).
double InkedShare(const std::string& pgm)
{
    size_t pos = 0;
    std::vector<int> header;
    while (header.size() < 3 && pos < pgm.size()) {
        while (pos < pgm.size() && (std::isspace(static_cast<unsigned char>(pgm[pos])) || pgm[pos] == 'P'))
            ++pos;
        size_t end = pos;
        while (end < pgm.size() && std::isdigit(static_cast<unsigned char>(pgm[end])))
            ++end;
        if (end == pos)
            return 0.0;
        header.push_back(std::stoi(pgm.substr(pos, end - pos)));
        pos = end;
    }
    // "P5" is read as the digit 5 first.
    if (header.size() < 3)
        return 0.0;
    ++pos;
    const size_t pixels = pgm.size() - pos;
    size_t inked = 0;
    for (size_t i = pos; i < pgm.size(); ++i)
        inked += static_cast<unsigned char>(pgm[i]) < 235;
    return pixels == 0 ? 0.0 : static_cast<double>(inked) / static_cast<double>(pixels);
}

// The core writes the PDF itself: with a QGuiApplication of the caller's (here on the offscreen
// platform, as the run without a window makes it) the file is written whole; without one nothing
// is written and the message says why, instead of the core making an application of its own.
TEST_F(CuttingPlanTest, TheCoreWritesThePdfWithTheCallersGuiApplication)
{
    const std::filesystem::path file = folder / "plan.pdf";
    const std::string refused = WriteCuttingPlan(ws, file);
    EXPECT_EQ(refused, "Unable to write to " + file.string() + " (no fonts without a Qt GUI application)");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    {
        char name[] = "app_tests";
        char option[] = "-platform";
        char platform[] = "offscreen";
        char* argv[] = {name, option, platform, nullptr};
        int argc = 3;
        QGuiApplication application(argc, argv);
        // An older plan of the same name is replaced whole, and no temporary file is left beside it.
        folder.Write("plan.pdf", "an older plan");
        ASSERT_EQ(WriteCuttingPlan(ws, file), "");
    }
    EXPECT_EQ(folder.Read("plan.pdf").substr(0, 5), "%PDF-");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    ASSERT_EQ(Shell(folder, "pdfinfo plan.pdf >info.txt"), 0);
    EXPECT_NE(folder.Read("info.txt").find("Pages:"), std::string::npos) << folder.Read("info.txt");
    EXPECT_NE(folder.Read("info.txt").find("Barvell 1D"), std::string::npos) << folder.Read("info.txt");
}

TEST(CuttingPlanPdfTest, UnattendedRunWritesThePlanOfTheExampleWorkshop)
{
    TempFolder folder;
    CopyExamples(folder);
    const int run = Shell(folder, "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C " + Quoted(BARVELL_BINARY) +
                                      " -auto:yes -hide:yes -pdf:plan.pdf >out.txt 2>err.txt");
    ASSERT_EQ(run, 0) << folder.Read("err.txt");
    ASSERT_TRUE(folder.Exists("plan.pdf"));
    EXPECT_TRUE(folder.Read("plan.pdf").starts_with("%PDF-"));

    // The same job in process gives the labels and the number of pages to expect.
    Workspace ws{folder.Path()};
    OnCreate(ws);
    ASSERT_TRUE(RunJobHere(ws).Ok());
    const printing::CuttingPlan plan = CuttingPlanOf(ws);

    ASSERT_EQ(Shell(folder, "pdftotext -layout plan.pdf plan.txt && pdfinfo plan.pdf >info.txt"), 0);
    const std::string text = folder.Read("plan.txt");
    const std::string info = folder.Read("info.txt");
    EXPECT_NE(text.find("Workshop cutting list"), std::string::npos) << text.substr(0, 400);
    ASSERT_FALSE(plan.PieceLabels.empty());
    for (const std::string& label : plan.PieceLabels)
        EXPECT_NE(text.find(label), std::string::npos) << label;
    for (const printing::PatternDiagram& d : plan.Patterns)
        EXPECT_NE(text.find("[" + std::to_string(d.Number) + "]"), std::string::npos) << d.Number;

    // A4 at 600 dots per inch, less 12 mm on each side.
    const printing::PrintablePage a4{4394, 6449, 600};
    const int pages = static_cast<int>(
        printing::CuttingPlanPages(plan, CuttingPlanTextsOf(ws, plan, 0), a4, CuttingPlanFont(ws))
            .pages.size());
    std::smatch match;
    ASSERT_TRUE(std::regex_search(info, match, std::regex("Pages: +([0-9]+)"))) << info;
    EXPECT_EQ(std::stoi(match[1]), pages) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +595(\\.[0-9]+)? x 84[12](\\.[0-9]+)? pts")))
        << info;
    for (int p = 1; p <= pages; ++p)
        EXPECT_NE(text.find(std::to_string(p) + " / " + std::to_string(pages)), std::string::npos) << p;

    ASSERT_EQ(Shell(folder, "pdftoppm -f 1 -l 1 -r 40 -gray plan.pdf page"), 0);
    std::string image;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("page"))
            image = folder.Read(entry.path().filename().string());
    ASSERT_FALSE(image.empty());
    // Text, coloured pieces and hatching: well above the dust of a blank page.
    EXPECT_GT(InkedShare(image), 0.03);
}

struct PaperCase
{
    const char* locale;
    const char* pageSize; // as pdfinfo prints it
};

class CuttingPlanPaperTest : public ::testing::TestWithParam<PaperCase>
{
};

// Letter where the locale measures in US units, A4 elsewhere.
TEST_P(CuttingPlanPaperTest, PageSizeFollowsTheLocale)
{
    TempFolder folder;
    CopyExamples(folder);
    const int run =
        Shell(folder, std::string("env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=") + GetParam().locale + " " +
                          Quoted(BARVELL_BINARY) + " -auto:yes -hide:yes -pdf:plan.pdf >out.txt 2>err.txt");
    ASSERT_EQ(run, 0) << folder.Read("err.txt");
    ASSERT_EQ(Shell(folder, "pdfinfo plan.pdf >info.txt"), 0);
    EXPECT_NE(folder.Read("info.txt").find(GetParam().pageSize), std::string::npos)
        << folder.Read("info.txt");
}

INSTANTIATE_TEST_SUITE_P(Locales, CuttingPlanPaperTest,
                         ::testing::Values(PaperCase{"C", "595 x 842 pts (A4)"},
                                           PaperCase{"en_US.UTF-8", "612 x 792 pts (letter)"},
                                           PaperCase{"en_GB.UTF-8", "595 x 842 pts (A4)"},
                                           PaperCase{"de_DE.UTF-8", "595 x 842 pts (A4)"}));

TEST(CuttingPlanPdfTest, UnwritableTargetFailsWithTheFileNamed)
{
    TempFolder folder;
    CopyExamples(folder);
    const int run = Shell(folder, "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C " + Quoted(BARVELL_BINARY) +
                                      " -auto:yes -hide:yes -pdf:missing/plan.pdf >out.txt 2>err.txt");
    EXPECT_EQ(run, 2);
    EXPECT_NE(folder.Read("err.txt").find("Unable to write to missing/plan.pdf"), std::string::npos)
        << folder.Read("err.txt");
}

} // namespace
} // namespace barvell::app
