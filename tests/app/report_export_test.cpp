#include "app/report.h"
#include "app/report_export.h"
#include "app/workspace.h"
#include "data/text_file.h"
#include "engine/pubfunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace barvell::app {
namespace {

namespace fs = std::filesystem;

class ReportExportTest : public ::testing::Test
{
  protected:
    fs::path dir;

    void SetUp() override
    {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("barvell_report_export_" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
               std::to_string(counter++));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static std::string Bytes(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Before any successful job the list box is empty and so is the file: no line at all.
TEST_F(ReportExportTest, EmptyBoxGivesEmptyFile)
{
    Workspace ws{dir};
    const fs::path file = dir / "report.txt";
    EXPECT_TRUE(WriteExportTXTFile(ws, file).Ok());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(ReportFileText({}), "");
}

// Every line, the last one included, ends with CR LF; nothing is added; the text reads back as
// the same lines.
TEST_F(ReportExportTest, LinesWithCrLfRoundTrip)
{
    const std::vector<std::string> box{" ", " ", "Cost Optimize            : no", "M\xC3\xBCller 40x40",
                                       "  "};
    const fs::path file = dir / "r.txt";
    ASSERT_TRUE(WriteExportTXTFile(box, file).Ok());
    EXPECT_EQ(Bytes(file), " \r\n \r\nCost Optimize            : no\r\nM\xC3\xBCller 40x40\r\n  \r\n");
    EXPECT_EQ(Bytes(file), ReportFileText(box));

    const data::TextReadResult read = data::ReadTextFile(file);
    ASSERT_TRUE(read.Ok()) << read.message;
    EXPECT_EQ(data::SplitLinesCrLfOrLf(read.text), box);
}

// A second export to the same name leaves only the second report.
TEST_F(ReportExportTest, SecondExportReplacesFile)
{
    const fs::path file = dir / "r.txt";
    ASSERT_TRUE(WriteExportTXTFile(std::vector<std::string>{"first", "report", "long"}, file).Ok());
    ASSERT_TRUE(WriteExportTXTFile(std::vector<std::string>{"second"}, file).Ok());
    EXPECT_EQ(Bytes(file), "second\r\n");
}

// A file that cannot be written: the message names it and nothing is written.
TEST_F(ReportExportTest, FailureNamesFileAndWritesNothing)
{
    const fs::path missing = dir / "no such folder" / "r.txt";
    data::Outcome out = WriteExportTXTFile(std::vector<std::string>{"x"}, missing);
    EXPECT_EQ(out.message, "[Unable to write to " + missing.string() + "]");
    EXPECT_FALSE(fs::exists(missing));

    // A folder where the file should be: the write fails and the folder is untouched.
    const fs::path folder = dir / "taken";
    fs::create_directories(folder / "inner");
    out = WriteExportTXTFile(std::vector<std::string>{"x"}, folder);
    EXPECT_FALSE(out.Ok());
    EXPECT_TRUE(fs::is_directory(folder / "inner"));
}

// After a successful job the file holds the list box: a blank line, then the report; with
// "Stocks List" switched off the file has no stock table, as the Report tab.
TEST_F(ReportExportTest, FileFollowsTheReportTab)
{
    Workspace ws{dir};
    ws.Job.Settings.BladeWidth = 0;
    auto pieces = std::make_shared<engine::TPanels>();
    engine::T2DStock piece;
    piece.p_lab = "A";
    piece.disp_XSize = "2000";
    piece.p_cx = 2000000;
    piece.p_cy = 1000;
    piece.p_number = 3;
    piece.MatType = "T";
    pieces->AddPanel(piece);
    ws.Job.Result.Pieces.Copy(*pieces);
    ws.Job.Result.WantedQuantities.Copy(*pieces);
    engine::T2DStock bar;
    bar.p_lab = "S1";
    bar.MatType = "T";
    bar.disp_XSize = "6000";
    bar.p_cx = 6000000;
    bar.p_cy = 1000;
    bar.p_number = 4;
    bar.p_cost = 12000;
    ws.Job.Result.Stocks.AddPanel(bar);
    engine::TPacket pattern(pieces);
    pattern.T2DStock::Copy(bar);
    pattern.p_number = 1;
    pattern.SetNumber(0, 3);
    ws.Job.Result.Patterns.schemes.push_back(pattern);
    BuildReport(ws, "", 0);

    const fs::path file = dir / "report.txt";
    ASSERT_TRUE(WriteExportTXTFile(ws, file).Ok());
    std::vector<std::string> expected{" "};
    expected.insert(expected.end(), ws.Report.Lists.ReportLines.begin(), ws.Report.Lists.ReportLines.end());
    EXPECT_EQ(data::SplitLinesCrLfOrLf(data::ReadTextFile(file).text), expected);
    const std::string stockLine = "S1                  T                   6000      12        4         1   "
                                  "      3         0           ";
    EXPECT_NE(std::find(expected.begin(), expected.end(), stockLine), expected.end());

    ASSERT_TRUE(ChkReportAllPanelsClick(ws, false, "", 0));
    ASSERT_TRUE(WriteExportTXTFile(ws, file).Ok());
    const std::vector<std::string> lines = data::SplitLinesCrLfOrLf(data::ReadTextFile(file).text);
    EXPECT_EQ(lines, ws.Report.Lists.ReportBox);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), stockLine), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "used Qty.: 1"), lines.end());
}

} // namespace
} // namespace barvell::app
