#include "app/report_export.h"
#include "app/workspace.h"
#include "data/text_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace barvell::app {
namespace {

namespace fs = std::filesystem;

class ReportExportTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("barvell_report_export_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
               "_" + std::to_string(counter++));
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
    const std::vector<std::string> box{" ", " ", "Cost Optimize            : no", "M\xC3\xBCller 40x40", "  "};
    const fs::path file = dir / "r.txt";
    ASSERT_TRUE(WriteExportTXTFile(box, file).Ok());
    EXPECT_EQ(Bytes(file), " \r\n \r\nCost Optimize            : no\r\nM\xC3\xBCller 40x40\r\n  \r\n");
    EXPECT_EQ(Bytes(file), ReportFileText(box));

    std::optional<std::string> text = data::ReadTextFile(file);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(data::SplitLinesCrLfOrLf(*text), box);
}

// A second export to the same name leaves only the second report.
TEST_F(ReportExportTest, SecondExportReplacesFile)
{
    const fs::path file = dir / "r.txt";
    ASSERT_TRUE(WriteExportTXTFile(std::vector<std::string>{"first", "report", "long"}, file).Ok());
    ASSERT_TRUE(WriteExportTXTFile(std::vector<std::string>{"second"}, file).Ok());
    EXPECT_EQ(Bytes(file), "second\r\n");
}

// A file that cannot be written: the message names it, nothing is written, an old file stays.
TEST_F(ReportExportTest, FailureNamesFileAndKeepsOldOne)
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

} // namespace
} // namespace barvell::app
