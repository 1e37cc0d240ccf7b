/*
 * Tests the start-up and shut-down of a Workspace. This covers the window title and GetParaValue's
 * argument lookup. It covers OnCreate reading the default type, option, caption and list files of
 * the start folder. It covers ApplyCommandLine applying options in a fixed table order and
 * reporting bad values or unreadable files, and OnExit writing the default files and chosen
 * tables. Each StartupTest uses its own TempFolder as the start folder, so OnCreate sees only
 * files the test writes there. The shut-down tests open a second Workspace on the same folder to
 * check what the next start reads back.
 */
#include "app/startup.h"

#include "app/unattended.h"
#include "app/workspace.h"
#include "app_test_support.h"
#include "data/list_files.h"
#include "data/table_grid.h"
#include "data/type_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace barvell::app {
namespace {

using data::PieceColumn;
using data::StockColumn;
using testing::TempFolder;

// The expected title, blanks included, is compared exactly.
TEST(MainWindowTitle, NamesTheVersion)
{
    EXPECT_EQ(MainWindowTitle(), "Barvell 1D version  2014 ");
}

// One lookup case. name becomes the test name and is all that PrintTo prints. args is the command
// line, tag the option sought and value the expected result.
struct ParaCase
{
    const char* name;
    std::vector<std::string> args;
    const char* tag;
    std::string value;
};

// Lets gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ParaCase& c, std::ostream* out)
{
    *out << c.name;
}

class GetParaValueTest : public ::testing::TestWithParam<ParaCase>
{
};

TEST_P(GetParaValueTest, FindsTheFirstArgumentBeginningWithTheTag)
{
    // The tag is matched without regard to case, while the value is returned as written after the
    // tag.
    EXPECT_EQ(GetParaValue(GetParam().args, GetParam().tag), GetParam().value);
}

// The generator at the end turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Lookups, GetParaValueTest,
    ::testing::Values(ParaCase{"NoArguments", {}, "-stock:", ""},
                      ParaCase{
                          "TagInCapitalsValueKeepsCase", {"-STOCK:My Bars.CSV"}, "-stock:", "My Bars.CSV"},
                      ParaCase{"FirstOfTwoCounts", {"-auto:no", "-auto:yes"}, "-auto:", "no"},
                      ParaCase{"MustBeginWithTheTag", {"x-stock:a.csv", "-stock:b.csv"}, "-stock:", "b.csv"},
                      ParaCase{"EmptyArgumentEndsTheSearch", {"-hide:yes", "", "-auto:yes"}, "-auto:", ""},
                      ParaCase{"EmptyValue", {"-stk:"}, "-stk:", ""},
                      ParaCase{"NoMatch", {"-stk:a.stk"}, "-dst:", ""},
                      // "-stk:" is not a prefix of "-stock:" and the other way round.
                      ParaCase{"SimilarTags", {"-stock:a.csv", "-stk:b.stk"}, "-stk:", "b.stk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetParaValue, CutsValuesAt255CharactersAndLooksAtTheFirst100Arguments)
{
    // 300 characters go in and only the first 255 come back.
    std::vector<std::string> args = {"-report:" + std::string(300, 'r')};
    EXPECT_EQ(GetParaValue(args, "-report:"), std::string(255, 'r'));

    // 100 fillers take indices 0 to 99. A "-auto:yes" at index 100 lies past the first hundred and
    // is not found, but at index 99 it is.
    std::vector<std::string> many(100, "-x:1");
    many.push_back("-auto:yes");
    EXPECT_EQ(GetParaValue(many, "-auto:"), "");
    many[99] = "-auto:yes";
    EXPECT_EQ(GetParaValue(many, "-auto:"), "yes");
}

class StartupTest : public ::testing::Test
{
  protected:
    // A fresh folder per test, so default files written by one test never reach another.
    TempFolder folder;
};

TEST_F(StartupTest, MissingDefaultFilesAreNoError)
{
    Workspace ws(folder.Path());
    const StartupMessages messages = OnCreate(ws);
    // Missing default files give no message. Built-in defaults apply: inch as the measure, cost
    // optimizing on, and the start folder as the list folder.
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(ws.Settings.TypeNames.empty());
    EXPECT_EQ(ws.Settings.Options.Measure, "inch");
    EXPECT_TRUE(ws.Settings.Options.CostOptimize);
    EXPECT_EQ(ws.Settings.Options.DirSheets, folder.Path().string());
    EXPECT_EQ(ws.Tables.Stocks().FileName, (folder / "default.stk").string());
    EXPECT_EQ(ws.Tables.Pieces().FileName, (folder / "default.dst").string());
    // The grid holds the caption row plus one blank row.
    EXPECT_EQ(ws.Tables.Stocks().Grid.RowCount(), 2);
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(StockColumn::Label, 0), "Name");
    EXPECT_EQ(ws.Tables.Pieces().Grid.Cell(PieceColumn::MaxQty, 0), "maximum quantity");
}

TEST_F(StartupTest, ReadsTheDefaultFilesOfTheStartFolder)
{
    // Two types are listed, and CHECK=1 marks only Steel as checked.
    folder.WriteLines("default.typ", {"[HEAD]", "NUMBER=2", "[TYPE0]", "STRING=Steel", "CHECK=1", "[TYPE1]",
                                      "STRING=Alu", "CHECK=0"});
    // COST_OPTIMIZE=F turns cost optimizing off and REPORT_RAW_PANELS=0 clears ReportStocksList.
    // SHEETS_FILE names the stock list to load in place of default.stk.
    folder.WriteLines("default.opt",
                      {"[OPTION]", "BLADE_WIDTH=3", "MEASURE=mm", "COST_OPTIMIZE=F", "REPORT_RAW_PANELS=0",
                       "SHEETS_FILE=" + (folder / "bars.stk").string()});
    folder.WriteLines("default.cap", {"[CAPTION]", "Stock Label Caption=Bezeichnung"});
    // ISBESTDIMENSION=1 switches the stock table to best dimension. QTY=7000 then sits under a
    // "maximum length" caption, and the cost caption follows the mm measure.
    folder.WriteLines("bars.stk", {"[OPTIONS]", "ISBESTDIMENSION=1", "[SHEET1]", "LABEL=S1", "TYPE=Steel",
                                   "LENGTH=6000", "QTY=7000", "COST=2", "PRIORITY=0", "COMMENT="});
    // This file must be skipped. The S1 row proves that bars.stk was loaded instead.
    folder.WriteLines("default.stk", {"[SHEET1]", "LABEL=never loaded"});
    folder.WriteLines("default.dst",
                      {"[PART1]", "LABEL=A", "TYPE=Steel", "LENGTH=1000", "QTY=2", "MAXQTY=", "COMMENT=x"});

    Workspace ws(folder.Path());
    EXPECT_TRUE(OnCreate(ws).messages.empty());
    EXPECT_EQ(ws.Settings.TypeNames, (std::vector<std::string>{"Steel", "Alu"}));
    EXPECT_EQ(ws.Settings.CheckedTypeNames, std::vector<std::string>{"Steel"});
    EXPECT_EQ(ws.Settings.Options.BladeWidth, "3");
    EXPECT_EQ(ws.Settings.Options.Measure, "mm");
    EXPECT_FALSE(ws.Settings.Options.CostOptimize);
    EXPECT_FALSE(ws.Report.ReportStocksList);
    // The caption file renames the column, the stock list file switches to best dimension.
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(StockColumn::Label, 0), "Bezeichnung");
    EXPECT_TRUE(ws.Tables.BestDimension);
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(StockColumn::Qty, 0), "maximum length");
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(StockColumn::Cost, 0), "Price/mm");
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(StockColumn::Label, 1), "S1");
    EXPECT_EQ(ws.Tables.Stocks().FileName, (folder / "bars.stk").string());
    EXPECT_EQ(ws.Tables.Pieces().Grid.Cell(PieceColumn::Label, 1), "A");
    // The piece totals are computed on load.
    EXPECT_EQ(ws.Tables.Pieces().Totals.quantity, "2");
}

TEST_F(StartupTest, CommandLineAppliesItsOptionsInTableOrder)
{
    folder.WriteLines("bars.csv", {"C1,T,6000,3,1,0,from csv,"});
    folder.WriteLines("bars.stk", {"[SHEET1]", "LABEL=L1", "TYPE=T", "LENGTH=5000", "QTY=2"});
    folder.WriteLines("cuts.csv", {"P1,T,1000,2,,note,"});
    folder.WriteLines("other.opt", {"[OPTION]", "BLADE_WIDTH=4", "MEASURE=cm"});
    Workspace ws(folder.Path());
    OnCreate(ws);
    ws.Settings.Options.Measure = "inch";

    // The options are given out of table order: -STK: comes first and is in capitals.
    const std::vector<std::string> args = {"-STK:" + (folder / "bars.stk").string(),
                                           "-stock:" + (folder / "bars.csv").string(),
                                           "-piece:" + (folder / "cuts.csv").string(),
                                           "-option:" + (folder / "other.opt").string(),
                                           "-measure:mm",
                                           "-Auto:YES",
                                           "-ex_stock:out.csv",
                                           "-hide:yes",
                                           "-report:-"};
    const StartupMessages messages = ApplyCommandLine(ws, args);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(messages.commandLineFileFailed);
    // "-stk:" comes after "-stock:" in the table, so the list file replaces the text file's rows.
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(StockColumn::Label, 1), "L1");
    // The list file enables saving. The comma-separated piece file does not, though it stays the
    // piece table's file name.
    EXPECT_TRUE(ws.Tables.Stocks().SaveEnabled);
    EXPECT_EQ(ws.Tables.Pieces().Grid.Cell(PieceColumn::Label, 1), "P1");
    EXPECT_EQ(ws.Tables.Pieces().Grid.Cell(PieceColumn::Comment, 1), "note");
    EXPECT_FALSE(ws.Tables.Pieces().SaveEnabled);
    EXPECT_EQ(ws.Tables.Pieces().FileName, (folder / "cuts.csv").string());
    // "-measure:" comes after "-option:".
    EXPECT_EQ(ws.Settings.Options.BladeWidth, "4");
    EXPECT_EQ(ws.Settings.Options.Measure, "mm");
    // Both tag and value of -Auto:YES are compared without case.
    EXPECT_TRUE(ws.Command.AutoRun);
    EXPECT_TRUE(ws.Command.HideMode);
    EXPECT_TRUE(ws.Command.UpdateAfterJob);
    EXPECT_EQ(ws.Command.ExportStockFile, "out.csv");
    EXPECT_EQ(ws.Command.ReportFile, "-");
}

TEST_F(StartupTest, CommandLineFlags)
{
    Workspace ws(folder.Path());
    ApplyCommandLine(ws, {});
    EXPECT_FALSE(ws.Command.AutoRun);
    EXPECT_FALSE(ws.Command.HideMode);

    // The first -auto: wins, so AutoRun stays off. The value of -update:Yes is compared without
    // case.
    ApplyCommandLine(ws, {"-auto:no", "-auto:yes", "-update:Yes"});
    EXPECT_FALSE(ws.Command.AutoRun);
    EXPECT_TRUE(ws.Command.UpdateAfterJob);
    EXPECT_TRUE(ws.Command.ExportStockFile.empty());
}

TEST_F(StartupTest, OutputOptionsGivenToTheWindowSayTheyWriteNothing)
{
    // The arguments, and the option words expected at the start of the messages, in the order
    // given.
    struct Case
    {
        std::vector<std::string> args;
        std::vector<std::string> options; // the options named, in order
    };
    // -auto:yes alone names nothing. -update:yes alone is named whole, but when exports are given
    // they are named instead of it.
    const Case cases[] = {
        {{"-auto:yes"}, {}},
        {{"-auto:yes", "-report:r.txt", "-pdf:plan.pdf"}, {"-report:", "-pdf:"}},
        {{"-update:yes"}, {"-update:yes"}},
        {{"-update:yes", "-ex_stock:s.csv", "-ex_piece:p.csv"}, {"-ex_stock:", "-ex_piece:"}},
    };
    for (const Case& c : cases) {
        // A fresh workspace per case, so command flags from an earlier case do not carry over.
        Workspace ws(folder.Path());
        ApplyCommandLine(ws, c.args);
        // No case passes -hide:yes, and each message has to point to it.
        const std::vector<data::Outcome> messages = OutputsIgnoredByWindow(ws.Command);
        ASSERT_EQ(messages.size(), c.options.size()) << c.args.size() << " arguments";
        for (size_t i = 0; i < messages.size(); ++i) {
            EXPECT_TRUE(messages[i].message.starts_with(c.options[i] + " has no effect in the window"))
                << messages[i].message;
            EXPECT_NE(messages[i].message.find("-hide:yes"), std::string::npos) << messages[i].message;
        }
    }
}

TEST_F(StartupTest, MethodAndTimeLimitFromTheCommandLine)
{
    Workspace ws(folder.Path());
    // The defaults are the standard method and 10 seconds.
    EXPECT_EQ(ws.Settings.Options.PlanMethod, "standard");
    EXPECT_EQ(ws.Settings.Options.PlanTimeLimit, 10);
    // The method word is matched without case and stored in lowercase.
    StartupMessages messages = ApplyCommandLine(ws, {"-method:Optimal", "-time:25"});
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(ws.Settings.Options.PlanMethod, "optimal");
    EXPECT_EQ(ws.Settings.Options.PlanTimeLimit, 25);
    // A word that names no method is reported and changes nothing.
    messages = ApplyCommandLine(ws, {"-method:fastest"});
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].message, "-method:fastest names no planning method (standard or optimal)");
    EXPECT_EQ(ws.Settings.Options.PlanMethod, "optimal");
    // The leading blank is ignored.
    messages = ApplyCommandLine(ws, {"-method: STANDARD"});
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(ws.Settings.Options.PlanMethod, "standard");

    // Zero, a word and a number with a unit are each refused with one message, and the limit stays
    // at 25.
    for (const char* bad : {"-time:0", "-time:ten", "-time:5s"}) {
        messages = ApplyCommandLine(ws, {bad});
        ASSERT_EQ(messages.messages.size(), 1u) << bad;
        EXPECT_EQ(messages.messages[0].message,
                  std::string(bad) + " is not a whole number of seconds above 0");
        EXPECT_EQ(ws.Settings.Options.PlanTimeLimit, 25) << bad;
    }
}

TEST_F(StartupTest, UnreadableCommandLineFilesAreReported)
{
    Workspace ws(folder.Path());
    OnCreate(ws);
    // Each option is applied alone, and each names a file that does not exist. The message must
    // contain the file name.
    for (const char* arg : {"-stk:missing.stk", "-dst:missing.dst", "-option:missing.opt",
                            "-stock:missing.csv", "-piece:missing.csv"}) {
        const StartupMessages messages = ApplyCommandLine(ws, {arg});
        EXPECT_TRUE(messages.commandLineFileFailed) << arg;
        ASSERT_EQ(messages.messages.size(), 1u) << arg;
        EXPECT_NE(messages.messages[0].message.find("missing."), std::string::npos)
            << messages.messages[0].message;
    }
    const StartupMessages messages = ApplyCommandLine(ws, {"-stock:" + (folder / "none.csv").string()});
    // For a missing comma-separated file given by full path, the message ends with the reader's
    // own wording.
    EXPECT_TRUE(messages.messages[0].message.ends_with("]Can not read file"));
}

TEST_F(StartupTest, ListFileThatCannotBeReadChangesNothingAndTheSaveGoesToTheOldFile)
{
    folder.WriteLines("bars.stk", {"[SHEET1]", "LABEL=S1", "LENGTH=6000", "QTY=4"});
    folder.WriteLines("cuts.dst", {"[PART1]", "LABEL=P1", "LENGTH=100", "QTY=4"});
    // A folder named like a list file, and a FIFO named like a piece file. Reading a FIFO with no
    // writer would wait forever, so it is expected to be refused as not a regular file.
    std::filesystem::create_directory(folder / "folder.stk");
    ASSERT_EQ(::mkfifo((folder / "pipe.dst").c_str(), 0600), 0);
    Workspace ws(folder.Path());
    OnCreate(ws);
    ASSERT_TRUE(LoadSheetsFile(ws, folder / "bars.stk").Ok());
    ASSERT_TRUE(LoadPartsFile(ws, folder / "cuts.dst").Ok());
    // A freshly loaded grid is not modified.
    EXPECT_FALSE(ws.Tables.Stocks().Grid.Modified());

    const data::Outcome sheets = LoadSheetsFile(ws, folder / "folder.stk");
    EXPECT_NE(sheets.message.find((folder / "folder.stk").string()), std::string::npos) << sheets.message;
    EXPECT_NE(sheets.message.find("Is a directory"), std::string::npos) << sheets.message;
    EXPECT_EQ(sheets.tab, data::Tab::Stocks);
    const data::Outcome parts = LoadPartsFile(ws, folder / "pipe.dst");
    EXPECT_NE(parts.message.find("Not a regular file"), std::string::npos) << parts.message;
    // The failed loads keep the earlier file names and rows.
    EXPECT_EQ(ws.Tables.Stocks().FileName, (folder / "bars.stk").string());
    EXPECT_EQ(ws.Tables.Pieces().FileName, (folder / "cuts.dst").string());
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(StockColumn::Label, 1), "S1");
    EXPECT_EQ(ws.Tables.Pieces().Grid.Cell(PieceColumn::Label, 1), "P1");

    // The edit marks the piece grid modified, so OnExit has something to save.
    ws.Tables.Pieces().Grid.SetCell(PieceColumn::Qty, 1, "5");
    EXPECT_TRUE(ws.Tables.Pieces().Grid.Modified());
    // OnExit returns its failure messages, which is empty when every write works. SaveChoices
    // lists the stock choice first, then the piece choice.
    EXPECT_TRUE(OnExit(ws, SaveChoices{true, true}).empty());
    EXPECT_FALSE(ws.Tables.Pieces().Grid.Modified()) << "saved to its own file";
    EXPECT_NE(folder.Read("cuts.dst").find("QTY=5"), std::string::npos);
    // The FIFO is still there, not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.dst")) << "never written over";
}

TEST_F(StartupTest, ShutDownWritesTheDefaultFilesAndTheChosenTables)
{
    Workspace ws(folder.Path());
    OnCreate(ws);
    ws.Settings.TypeNames = {"Steel", "Alu"};
    ws.Settings.CheckedTypeNames = {"Alu"};
    ws.Settings.Options.BladeWidth = "2.5";
    ws.Tables.Stocks().Grid.SetRow(1, {"S1", "Steel", "6000", "4", "1", "0", ""});
    ws.Tables.Pieces().Grid.SetRow(1, {"A", "Steel", "1000", "2", "3", ""});
    // DefaultSaveChoices proposes saving the stock list here.
    EXPECT_EQ(DefaultSaveChoices(ws).saveSheets, true);

    // Only the stock list is chosen, so default.dst is not written, while the type and option
    // files always are.
    EXPECT_TRUE(OnExit(ws, SaveChoices{true, false}).empty());
    EXPECT_TRUE(folder.Exists("default.typ"));
    EXPECT_TRUE(folder.Exists("default.opt"));
    EXPECT_TRUE(folder.Exists("default.stk"));
    EXPECT_FALSE(folder.Exists("default.dst"));

    // The next start reads back what was written, the save choices included.
    Workspace next(folder.Path());
    OnCreate(next);
    EXPECT_EQ(next.Settings.TypeNames, ws.Settings.TypeNames);
    EXPECT_EQ(next.Settings.CheckedTypeNames, ws.Settings.CheckedTypeNames);
    EXPECT_EQ(next.Settings.Options.BladeWidth, "2.5");
    EXPECT_EQ(next.Tables.Stocks().Grid.Row(1), ws.Tables.Stocks().Grid.Row(1));
    // The pieces were not saved, so the next start finds row 1 blank.
    EXPECT_TRUE(next.Tables.Pieces().Grid.RowBlank(1));
    // The save choices of the last shut-down come back as the next defaults.
    const SaveChoices remembered = DefaultSaveChoices(next);
    EXPECT_TRUE(remembered.saveSheets);
    EXPECT_FALSE(remembered.saveParts);
}

TEST_F(StartupTest, ShutDownNeverOverwritesACommaSeparatedFileWithAListFile)
{
    const std::string csv = "P1,T,1000,2,2,,\r\n";
    folder.Write("cuts.csv", csv);
    Workspace ws(folder.Path());
    OnCreate(ws);
    ApplyCommandLine(ws, {"-piece:" + (folder / "cuts.csv").string()});
    // Saving the pieces is chosen, yet the comma-separated file keeps its bytes.
    EXPECT_TRUE(OnExit(ws, SaveChoices{true, true}).empty());
    EXPECT_EQ(folder.Read("cuts.csv"), csv);
    // Nor is it named as the piece list file of the next start.
    Workspace next(folder.Path());
    OnCreate(next);
    // The next start falls back to default.dst.
    EXPECT_EQ(next.Tables.Pieces().FileName, (folder / "default.dst").string());
}

TEST_F(StartupTest, FailedWritesAreReportedAndTheOthersStillHappen)
{
    Workspace ws(folder.Path());
    OnCreate(ws);
    // The folder does not exist, so this write fails.
    ws.Tables.Stocks().FileName = (folder / "no such folder" / "bars.stk").string();
    const std::vector<std::string> failures = OnExit(ws, SaveChoices{true, false});
    // Only the stock list write fails. The default files are still written after it.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].starts_with("Unable to write to "));
    EXPECT_TRUE(folder.Exists("default.opt"));
    EXPECT_TRUE(folder.Exists("default.typ"));
}

} // namespace
} // namespace barvell::app
