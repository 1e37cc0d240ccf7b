// The option table against what documents it (--help, README, manual page), the bare list-file
// arguments, and the start folder the command line can name.

#include "app/command_options.h"
#include "app/start_folder.h"
#include "app_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace barvell::app {
namespace {

namespace fs = std::filesystem;
using barvell::testing::ReadBytes;
using testing::TempFolder;

// tests/app/data → the repository.
const fs::path SourceRoot = fs::path(BARVELL_TEST_DATA).parent_path().parent_path().parent_path();

std::string Spelled(const CommandOption& option)
{
    return std::string(option.tag) + std::string(option.argument);
}

std::set<std::string> TableSpellings()
{
    std::set<std::string> spellings;
    for (const CommandOption& option : CommandOptions())
        spellings.insert(Spelled(option));
    return spellings;
}

// Every match of pattern's first group in text.
std::set<std::string> Matches(const std::string& text, const std::string& pattern)
{
    std::set<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1].str());
    return found;
}

TEST(CommandOptions, HelpListsEveryOptionOfTheTable)
{
    const std::string usage = UsageText();
    for (const CommandOption& option : CommandOptions())
        EXPECT_NE(usage.find("  " + Spelled(option)), std::string::npos) << Spelled(option);
    // Nothing else is listed as an option.
    EXPECT_EQ(Matches(usage, R"(\n  (-{1,2}[a-z_]+:?[A-Za-z]*))"), TableSpellings());
}

TEST(CommandOptions, ReadmeTableListsTheSameOptions)
{
    const std::string readme = ReadBytes(SourceRoot / "README.md");
    ASSERT_FALSE(readme.empty());
    std::set<std::string> listed;
    // A row of the options table names one or two options: "| `-stock:FILE` |", "| `--help`, `--version` |".
    const std::regex row(R"(\n\| (`-[^|]*) \|)");
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), row); it != std::sregex_iterator();
         ++it) {
        const std::string cell = (*it)[1].str();
        for (const std::string& option : Matches(cell, "`([^`]+)`"))
            listed.insert(option);
    }
    EXPECT_EQ(listed, TableSpellings());
}

TEST(CommandOptions, ManualPageListsTheSameOptions)
{
    const std::string page = ReadBytes(SourceRoot / "packaging" / "barvell1d.1");
    ASSERT_FALSE(page.empty());
    const size_t options = page.find(".SH OPTIONS");
    const size_t exit = page.find(".SH EXIT STATUS");
    ASSERT_NE(options, std::string::npos);
    ASSERT_NE(exit, std::string::npos);
    std::string section = page.substr(options, exit - options);
    // An entry is ".TP" followed by ".B \-auto:yes" or ".BI \-stock: FILE".
    std::set<std::string> listed;
    const std::regex entry(R"(\.TP\n\.BI? ((?:\\-)+)([a-z_]+:?)(?: ?([A-Za-z]+))?\n)");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), entry); it != std::sregex_iterator();
         ++it) {
        const std::string dashes = (*it)[1].str() == "\\-" ? "-" : "--";
        listed.insert(dashes + (*it)[2].str() + (*it)[3].str());
    }
    EXPECT_EQ(listed, TableSpellings());
}

struct ExpandCase
{
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> expanded;
};

class ExpandFileArgumentsTest : public ::testing::TestWithParam<ExpandCase>
{
};

TEST_P(ExpandFileArgumentsTest, BareListFilesBecomeOptions)
{
    EXPECT_EQ(ExpandFileArguments(GetParam().args), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandFileArgumentsTest,
    ::testing::Values(
        // Options stay where they are; the files follow them, so an explicit -stk: counts first.
        ExpandCase{"BothKinds",
                   {"bars.stk", "-auto:yes", "/tmp/cuts.DST"},
                   {"-auto:yes", "-stk:bars.stk", "-dst:/tmp/cuts.DST"}},
        ExpandCase{"ExplicitOptionFirst", {"-stk:a.stk", "b.stk"}, {"-stk:a.stk", "-stk:b.stk"}},
        // Other bare arguments are left for the check to name.
        ExpandCase{"OtherFilesKept", {"stocks.csv", "notes.stk.txt"}, {"stocks.csv", "notes.stk.txt"}},
        // Only the arguments before the first empty one are read: the files stay before it.
        ExpandCase{"BeforeTheEnd", {"a.stk", "", "b.dst"}, {"-stk:a.stk", "", "b.dst"}},
        ExpandCase{"NoArguments", {}, {}}),
    [](const ::testing::TestParamInfo<ExpandCase>& info) { return info.param.name; });

// Restores the process's current folder, which EnterStartFolder changes.
class KeepCurrentFolder : public ::testing::Test
{
  protected:
    void TearDown() override { fs::current_path(m_previous); }

  private:
    fs::path m_previous = fs::current_path();
};

using StartFolderTest = KeepCurrentFolder;

TEST_F(StartFolderTest, NewFolderIsCreatedWithTheExampleWorkshop)
{
    TempFolder temp;
    const fs::path shop = temp / "a" / "shop";
    EXPECT_EQ(EnterStartFolder(shop, BARVELL_EXAMPLES), "");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), shop));
    for (const char* name : {"default.stk", "default.dst", "default.typ", "default.opt"})
        EXPECT_EQ(ReadBytes(shop / name), ReadBytes(fs::path(BARVELL_EXAMPLES) / name)) << name;
}

TEST_F(StartFolderTest, ExistingFolderIsLeftAsItIs)
{
    TempFolder temp;
    temp.Write("default.stk", "[OPTIONS]\r\n");
    EXPECT_EQ(EnterStartFolder(temp.Path(), BARVELL_EXAMPLES), "");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), temp.Path()));
    EXPECT_EQ(ReadBytes(temp / "default.stk"), "[OPTIONS]\r\n");
    EXPECT_FALSE(fs::exists(temp / "default.dst"));
}

TEST_F(StartFolderTest, FailuresNameTheFolder)
{
    TempFolder temp;
    const fs::path file = temp.Write("plain", "x");
    const std::string notFolder = EnterStartFolder(file, {});
    EXPECT_NE(notFolder.find(file.string()), std::string::npos) << notFolder;
    const std::string cannotCreate = EnterStartFolder(file / "below", {});
    EXPECT_NE(cannotCreate.find((file / "below").string()), std::string::npos) << cannotCreate;
    EXPECT_FALSE(fs::equivalent(fs::current_path(), temp.Path()));
}

TEST(StartFolder, WorkshopFolderFollowsXdgDataHome)
{
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const std::string keptData = savedData ? savedData : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(UserWorkshopFolder(), fs::path("/srv/data/barvell1d"));
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(UserWorkshopFolder(), fs::path(std::getenv("HOME")) / ".local/share/barvell1d");
    if (savedData)
        setenv("XDG_DATA_HOME", keptData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(StartFolder, HelpIsLookedUpInTheStartFolderFirst)
{
    const std::vector<fs::path> places = HelpFileCandidates("/work/shop");
    ASSERT_GE(places.size(), 2u);
    EXPECT_EQ(places.front(), fs::path("/work/shop/help/opt1dhelp.pdf"));
    // Then beside the running program (the build folder holds the rendered manual there).
    EXPECT_EQ(places[1], fs::read_symlink("/proc/self/exe").parent_path() / "help" / "opt1dhelp.pdf");
}

int RunShell(const std::string& command)
{
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(StartFolder, ProgramWorksInTheFolderNamedAndLoadsBareListFiles)
{
    TempFolder temp;
    for (const char* name : {"default.stk", "default.dst", "default.typ", "default.opt"})
        fs::copy_file(fs::path(BARVELL_EXAMPLES) / name,
                      temp / (std::string("my") + fs::path(name).extension().string()));
    const std::string program = "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C " + std::string(BARVELL_BINARY);
    const std::string folder = (temp / "shop").string();
    // The report of bare list files equals the one of -stk: and -dst:.
    ASSERT_EQ(RunShell(program + " -folder:" + folder +
                       " -auto:yes -hide:yes -option:" + (temp / "my.opt").string() + " -report:bare.txt " +
                       (temp / "my.stk").string() + " " + (temp / "my.dst").string() + " 2>/dev/null"),
              0);
    ASSERT_EQ(RunShell(program + " -folder:" + folder + " -auto:yes -hide:yes -option:" +
                       (temp / "my.opt").string() + " -report:named.txt -stk:" + (temp / "my.stk").string() +
                       " -dst:" + (temp / "my.dst").string() + " 2>/dev/null"),
              0);
    const std::string bare = ReadBytes(temp / "shop" / "bare.txt");
    EXPECT_NE(bare.find("ST-6000"), std::string::npos);
    EXPECT_EQ(bare, ReadBytes(temp / "shop" / "named.txt"));
    // The job's snapshot went to the folder named, not to the current one.
    EXPECT_TRUE(fs::exists(temp / "shop" / "dump.sht"));
    // A folder that cannot be made is a file error.
    EXPECT_EQ(RunShell(program + " -folder:" + (temp / "my.stk" / "x").string() + " -hide:yes 2>/dev/null"),
              2);
}

} // namespace
} // namespace barvell::app
