// Runs of the program on a temporary start folder with its input files: the unattended run, then
// the report file, the written tables, the messages and the exit status. The cases run in process
// through the entry of a run without a window; a few runs of the real program check what only the
// program itself does (standard output, exit status, help, the missing window).

#include "app/unattended.h"
#include "app/workspace.h"
#include "app_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace barvell::app {
namespace {

using testing::CrLfText;
using testing::TempFolder;

struct RunResult
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the program in folder (its start folder) with the C locale.
RunResult RunProgram(const TempFolder& folder, const std::vector<std::string>& args)
{
    // Without a display, so that a run without -hide:yes never opens the window.
    std::string command = "cd " + Quoted(folder.Path().string()) +
                          " && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C " + Quoted(BARVELL_BINARY);
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    command += " >.stdout 2>.stderr";
    const int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = folder.Read(".stdout");
    result.err = folder.Read(".stderr");
    return result;
}

const std::string Hyphens(77, '-');
const std::string StockHeading = "Name                Stocks Type         Length    Price     Quantity  used "
                                 "     surplus   priority    note";
const std::string PieceHeading =
    "name                Stocks Type         length    quantity  maximum quantityused quantity  note";

// The settings of most runs: blade width 0, unit mm, no cost optimisation.
const std::vector<std::string> Options = {"[OPTION]", "BLADE_WIDTH=0", "MEASURE=mm", "COST_OPTIMIZE=F"};

// The current folder of the process for as long as it lives (file names on the command line are
// relative to it, as for the program).
class InFolder
{
  public:
    explicit InFolder(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder()
    {
        std::error_code error;
        std::filesystem::current_path(m_previous, error);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    std::filesystem::path m_previous;
};

// What the program does without a window, in this process: start-up and command line, then the
// unattended run, with folder as start and current folder.
RunResult RunInProcess(const TempFolder& folder, const std::vector<std::string>& args)
{
    InFolder here(folder.Path());
    Workspace ws(folder.Path());
    std::ostringstream out;
    std::ostringstream err;
    const bool commandLineFileFailed = StartWithoutWindow(ws, args, err);
    RunResult result;
    result.status = RunUnattended(ws, commandLineFileFailed, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

using Files = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Stock S1 of type T (6000, 3 on hand, price 10), stock S2 of type U; piece A of type T wanted
// 3 times, piece B of type U not wanted at all.
Files TwoTypes()
{
    return {{"opt.opt", Options},
            {"stocks.csv", {"S1,T,6000,3,10,0,note1,", "S2,U,3000,2,5,1,,"}},
            {"pieces.csv", {"A,T,2000,3,3,,", "B,U,1000,0,0,,"}}};
}
std::vector<std::string> TwoTypesArgs(std::vector<std::string> more = {})
{
    std::vector<std::string> args{"-stock:stocks.csv", "-piece:pieces.csv", "-option:opt.opt", "-auto:yes",
                                  "-hide:yes"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}
// The same with extra arguments in front (earlier arguments win).
std::vector<std::string> TwoTypesArgsAfter(std::vector<std::string> first)
{
    const std::vector<std::string> rest = TwoTypesArgs();
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// Three A of 2000 fill one bar of 6000 exactly; type U has no wanted piece and yields the line of
// the job messages. Only S1 is used, so S2 is not listed; B never reached the engine.
const std::string TwoTypesReport = CrLfText({
    " ",
    " ",
    "Cost Optimize            : no",
    "Measure                  : mm",
    "Blade Width              : 0mm",
    " ",
    "------>  Stocks Type [U] Pieces'quantity=0",
    " ",
    "Stocks:",
    " ",
    StockHeading,
    " ",
    "S1                  T                   6000      10        3         1         2         0           "
    "note1",
    " ",
    "used Qty.: 1",
    " ",
    "Pieces:",
    " ",
    PieceHeading,
    " ",
    "A                   T                   2000      3         3         3          ",
    " ",
    "Layouts",
    " ",
    "[1]",
    Hyphens,
    "S1                  T                   6000      1           note1",
    "          A                   2000 X 3",
    "scraps     : 0",
    " ",
    " ",
    "Utilization                             : 100%",
    "total price                             :     10.000",
});

// One run of the table: the files of the start folder, the arguments, and what the run must leave.
struct CliCase
{
    std::string name;
    Files files;
    std::vector<std::string> args;
    int status = 0;
    std::string err;         // the whole standard error, unless errContains is given
    std::string errContains; // a part of it (a message naming a temporary path)
    std::string out;
    std::vector<std::pair<std::string, std::string>> written; // file, its bytes
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

void PrintTo(const CliCase& c, std::ostream* out)
{
    *out << c.name;
}

CliCase& Add(std::vector<CliCase>& cases, std::string name, Files files, std::vector<std::string> args,
             int status)
{
    CliCase& c = cases.emplace_back();
    c.name = std::move(name);
    c.files = std::move(files);
    c.args = std::move(args);
    c.status = status;
    return c;
}

std::vector<CliCase> Cases()
{
    std::vector<CliCase> cases;
    const std::string bom = "\xEF\xBB\xBF";

    // Every job leaves the snapshot of its inputs; the hidden mode saves nothing at the end.
    CliCase* c = &Add(cases, "TwoMaterialTypesOneWithoutWantedPieces", TwoTypes(),
                      TwoTypesArgs({"-report:report.txt"}), ExitSuccess);
    c->written = {{"report.txt", TwoTypesReport}};
    c->present = {"dump.sht", "dump.prt", "dump.typ", "dump.opt"};
    c->absent = {"default.opt"};

    // One bar of 1000 on hand, three pieces of 1000 wanted: three bars are cut, two more than
    // listed, which the purchase list under the used quantity names (and standard error).
    // Price 2.5 a bar: 7.5 in total.
    c = &Add(
        cases, "StockUsedBeyondItsQuantityShowsANegativeSurplus",
        {{"opt.opt", Options}, {"stocks.csv", {"S1,T,1000,1,2.5,3,,"}}, {"pieces.csv", {"A,T,1000,3,,,"}}},
        {"-stock:stocks.csv", "-piece:pieces.csv", "-option:opt.opt", "-auto:yes", "-hide:yes",
         "-report:report.txt"},
        ExitSuccess);
    c->written = {
        {"report.txt",
         CrLfText({
             " ",
             " ",
             "Cost Optimize            : no",
             "Measure                  : mm",
             "Blade Width              : 0mm",
             " ",
             " ",
             "Stocks:",
             " ",
             StockHeading,
             " ",
             "S1                  T                   1000      2.5       1         3         -2        "
             "3           ",
             " ",
             "used Qty.: 3",
             "Bars to buy:",
             "Name                Stocks Type         Length    Quantity  ",
             "S1                  T                   1000      2         ",
             " ",
             "Pieces:",
             " ",
             PieceHeading,
             " ",
             "A                   T                   1000      3         3         3          ",
             " ",
             "Layouts",
             " ",
             "[1]",
             Hyphens,
             "S1                  T                   1000      3           ",
             "          A                   1000 X 1",
             "scraps     : 0",
             " ",
             " ",
             "Utilization                             : 100%",
             "total price                             :      7.500",
         })}};
    c->err = "Warning: Bars to buy: \"S1\" of type \"T\", length 1000: 2 bars\n";

    // Type T has two stock rows and is not optimised; type U has one row with lengths 1000 to
    // 3000, its pieces need 2 x 1000, so the bar of 2000 is chosen. The search switches cost
    // optimisation off. The price is per unit of length: 2 x 2000 = 4000.
    c = &Add(cases, "BestDimensionWithTwoRowsOfOneType",
             {{"opt.opt", {"[OPTION]", "BLADE_WIDTH=0", "MEASURE=mm", "COST_OPTIMIZE=T"}},
              {"bars.stk", {"[OPTIONS]", "ISBESTDIMENSION=1",
                            "[SHEET1]",  "LABEL=S1",
                            "TYPE=T",    "LENGTH=1000",
                            "QTY=3000",  "COST=1",
                            "[SHEET2]",  "LABEL=S2",
                            "TYPE=T",    "LENGTH=1500",
                            "QTY=3000",  "COST=1",
                            "[SHEET3]",  "LABEL=R",
                            "TYPE=U",    "LENGTH=1000",
                            "QTY=3000",  "COST=2"}},
              {"pieces.csv", {"A,T,500,1,,,", "B,U,1000,2,,,"}}},
             {"-stk:bars.stk", "-piece:pieces.csv", "-option:opt.opt", "-auto:yes", "-hide:yes",
              "-report:report.txt"},
             ExitSuccess);
    c->written = {
        {"report.txt",
         CrLfText({
             " ",
             " ",
             "Cost Optimize            : no",
             "Measure                  : mm",
             "Blade Width              : 0mm",
             " ",
             "------>  Stocks Type [T] \". only allow one record per material type.\"",
             " ",
             "Stocks:",
             " ",
             StockHeading,
             " ",
             "R                   U                   2000      2         0         1         -1        "
             "0           ",
             " ",
             "used Qty.: 1",
             " ",
             "Pieces:",
             " ",
             PieceHeading,
             " ",
             "B                   U                   1000      2         2         2          ",
             " ",
             "Layouts",
             " ",
             "[1]",
             Hyphens,
             "R                   U                   2000      1           ",
             "          B                   1000 X 2",
             "scraps     : 0",
             " ",
             " ",
             "Utilization                             : 100%",
             "total price                             :   4000.000",
         })}};

    c = &Add(cases, "PieceLongerThanEveryStock",
             {{"opt.opt", Options},
              {"stocks.csv", {"S1,T,1000,5,,,,"}},
              {"pieces.csv", {"A,T,800,1,,,", "Long,T,1500,2,,,"}}},
             {"-stock:stocks.csv", "-piece:pieces.csv", "-option:opt.opt", "-auto:yes", "-hide:yes",
              "-report:report.txt"},
             ExitJobFailed);
    c->err = "ERROR :[Long] [T]1500 is longer than all raw stocks or can NOT find any raw stocks with "
             "material type : [T]\n";
    c->absent = {"report.txt"};

    c = &Add(cases, "UncheckedMaterialTypeGivesNoSolution",
             {{"opt.opt", Options},
              {"default.typ", {"[HEAD]", "NUMBER=1", "[TYPE0]", "STRING=T", "CHECK=0"}},
              {"stocks.csv", {"S1,T,6000,5,,,,"}},
              {"pieces.csv", {"A,T,800,1,,,"}}},
             {"-stock:stocks.csv", "-piece:pieces.csv", "-option:opt.opt", "-auto:yes", "-hide:yes",
              "-report:report.txt"},
             ExitJobFailed);
    c->err = "can not get solution, please check the data.\nnot optimised: type [T] is not ticked, 1 piece\n";
    c->absent = {"report.txt"};

    // No material type gives a pattern: after the refusal, the reason of every type (the lines
    // the report would have shown).
    c = &Add(cases, "FailedJobNamesTheReasonOfEveryType",
             {{"opt.opt", Options},
              {"stocks.csv", {"S1,T,6000,3,10,0,,", "S2,U,3000,2,5,1,,"}},
              {"pieces.csv", {"A,T,2000,0,0,,", "B,U,1000,0,0,,"}}},
             TwoTypesArgs({"-report:report.txt"}), ExitJobFailed);
    c->err = "can not get solution, please check the data.\n"
             "------>  Stocks Type [T] Pieces'quantity=0\n"
             "------>  Stocks Type [U] Pieces'quantity=0\n";
    c->absent = {"report.txt"};

    // In best-dimension mode Qty holds the longest bar length, here with decimals: loading, the
    // job and the update after it all read it as a length, and both tables are written (the
    // stocks as read: bars of the chosen length are bought, not taken from stock; the job fills the
    // empty priority with 0).
    const std::vector<std::string> bestBars = {"[OPTIONS]", "ISBESTDIMENSION=1", "[SHEET1]",   "LABEL=R",
                                               "TYPE=U",    "LENGTH=1000",       "QTY=3000.5", "COST=2"};
    c = &Add(cases, "BestDimensionMaximumLengthWithDecimals",
             {{"opt.opt", Options}, {"bars.stk", bestBars}, {"pieces.csv", {"B,U,1000,2,,,"}}},
             {"-stk:bars.stk", "-piece:pieces.csv", "-option:opt.opt", "-auto:yes", "-hide:yes",
              "-update:yes", "-ex_stock:out_stocks.csv", "-ex_piece:out_pieces.csv"},
             ExitSuccess);
    c->written = {{"bars.stk", CrLfText(bestBars)},
                  {"out_stocks.csv", bom + CrLfText({"R,U,1000,3000.5,2,0,,", ",,,,,,,"})},
                  {"out_pieces.csv", bom + CrLfText({"B,U,1000,0,0,,"})}};

    // One of the three bars of S1 is used and all three A are cut; no offcut is left.
    c = &Add(cases, "UpdateAfterTheJobWritesTheTables", TwoTypes(),
             TwoTypesArgs({"-update:yes", "-ex_stock:out_stocks.csv", "-ex_piece:out_pieces.csv"}),
             ExitSuccess);
    c->written = {{"out_stocks.csv", bom + CrLfText({"S1,T,6000,2,10,0,note1,", "S2,U,3000,2,5,1,,"})},
                  {"out_pieces.csv", bom + CrLfText({"A,T,2000,0,0,,", "B,U,1000,0,0,,"})}};

    // Two pieces of 2000 from a bar of 6000 with a blade width of 3 leave an offcut of 1994. The
    // stocks table read from the text file has no empty row, so it grows by 10 rows: the offcut
    // goes into the first of them (its note is the bar's label after a blank, written trimmed)
    // and the nine others are written as empty lines. Its price is the bar's price shared out by
    // length: 12 x 1994 / 6000 = 3.988.
    c = &Add(cases, "UpdateEntersTheOffcutAsNewStock",
             {{"opt.opt",
               {"[OPTION]", "BLADE_WIDTH=3", "MEASURE=mm", "COST_OPTIMIZE=F", "SCRAP_LEN1=1000",
                "OFFCUTS_PREFIX=R-"}},
              {"stocks.csv", {"S1,T,6000,2,12,0,,"}},
              {"pieces.csv", {"A,T,2000,2,2,,"}}},
             {"-stock:stocks.csv", "-piece:pieces.csv", "-option:opt.opt", "-auto:yes", "-hide:yes",
              "-ex_stock:out_stocks.csv", "-ex_piece:out_pieces.csv"},
             ExitSuccess);
    std::vector<std::string> stocks = {"S1,T,6000,1,12,0,,", "R-1994_1,T,1994,1,3.988,0,S1,"};
    stocks.insert(stocks.end(), 9, ",,,,,,,");
    c->written = {{"out_stocks.csv", bom + CrLfText(stocks)},
                  {"out_pieces.csv", bom + CrLfText({"A,T,2000,0,0,,"})}};

    c = &Add(cases, "ExportNameAloneAsksForTheUpdate", TwoTypes(), TwoTypesArgs({"-ex_piece:out_pieces.csv"}),
             ExitSuccess);
    c->written = {{"out_pieces.csv", bom + CrLfText({"A,T,2000,0,0,,", "B,U,1000,0,0,,"})}};

    c = &Add(cases, "NothingIsWrittenWithoutASuccessfulJob",
             {{"opt.opt", Options}, {"stocks.csv", {"S1,T,1000,5,,,,"}}, {"pieces.csv", {"A,T,-5,1,,,"}}},
             {"-stock:stocks.csv", "-piece:pieces.csv", "-option:opt.opt", "-auto:yes", "-hide:yes",
              "-report:report.txt", "-ex_stock:out.csv"},
             ExitJobFailed);
    c->err = "the data of field is invalid['-5' is not above 0] (pieces table, row 1, column \"length\": "
             "\"-5\")\n";
    c->absent = {"report.txt", "out.csv"};

    // Exit statuses; earlier arguments win.
    Add(cases, "StatusSuccess", TwoTypes(), TwoTypesArgsAfter({"-report:report.txt"}), ExitSuccess);
    c = &Add(cases, "StatusNoAutomaticJob", TwoTypes(), TwoTypesArgsAfter({"-auto:no"}), ExitSuccess);
    c->err = "Argument ignored: \"-auto:yes\" (an earlier -auto: counts)\n";
    c->absent = {"dump.sht"};
    for (const auto& [name, arg] : std::vector<std::pair<std::string, std::string>>{
             {"StatusMissingTextFile", "-stock:missing.csv"},
             {"StatusMissingListFile", "-stk:missing.stk"},
             {"StatusMissingOptionFile", "-option:missing.opt"}}) {
        c = &Add(cases, name, TwoTypes(), TwoTypesArgsAfter({arg}), ExitFileFailed);
        c->errContains = arg.substr(arg.find(':') + 1);
    }
    for (const auto& [name, arg] : std::vector<std::pair<std::string, std::string>>{
             {"StatusReportNotWritable", "-report:no-such-folder/report.txt"},
             {"StatusTableNotWritable", "-ex_stock:no-such-folder/out.csv"}}) {
        c = &Add(cases, name, TwoTypes(), TwoTypesArgsAfter({arg}), ExitFileFailed);
        c->errContains = "no-such-folder";
    }

    // A file named on the command line that cannot be read stops the run before the job.
    c = &Add(cases, "MissingCommandLineFileStopsBeforeTheJob", TwoTypes(),
             TwoTypesArgsAfter({"-stk:missing.stk", "-report:report.txt"}), ExitFileFailed);
    c->errContains = "missing.stk";
    c->absent = {"report.txt", "dump.sht"};

    c = &Add(cases, "HiddenStartWithoutJobEndsAtOnceAndSavesNothing", {}, {"-hide:yes"}, ExitSuccess);
    c->absent = {"default.opt", "default.typ"};

    // Without table options the program works on default.stk and default.dst with default.opt.
    c = &Add(cases, "DefaultFilesOfTheStartFolderAreUsed",
             {{"default.opt", Options},
              {"default.stk",
               {"[OPTIONS]", "ISBESTDIMENSION=0", "[SHEET1]", "LABEL=S1", "TYPE=T", "LENGTH=6000", "QTY=3",
                "COST=10", "PRIORITY=0", "COMMENT=note1", "[SHEET2]", "LABEL=S2", "TYPE=U", "LENGTH=3000",
                "QTY=2", "COST=5", "PRIORITY=1", "COMMENT="}},
              {"default.dst",
               {"[PART1]", "LABEL=A", "TYPE=T", "LENGTH=2000", "QTY=3", "MAXQTY=3", "COMMENT=", "[PART2]",
                "LABEL=B", "TYPE=U", "LENGTH=1000", "QTY=0", "MAXQTY=0", "COMMENT="}}},
             {"-auto:yes", "-hide:yes", "-report:report.txt"}, ExitSuccess);
    c->written = {{"report.txt", TwoTypesReport}};

    // A length the default stock file holds in a form no reader takes: the job's refusal says
    // where it is, once.
    c = &Add(
        cases, "BadCellOfADefaultFileIsNamedOnceByTheJob",
        {{"default.opt", Options},
         {"default.stk",
          {"[OPTIONS]", "ISBESTDIMENSION=0", "[SHEET1]", "LABEL=S1", "TYPE=T", "LENGTH=60 00", "QTY=3",
           "COST=10", "PRIORITY=0", "COMMENT="}},
         {"default.dst", {"[PART1]", "LABEL=A", "TYPE=T", "LENGTH=2000", "QTY=3", "MAXQTY=3", "COMMENT="}}},
        {"-auto:yes", "-hide:yes"}, ExitJobFailed);
    // The job names the cell; the start's check of the same rows does not say it a second time.
    c->err = "the data of field is invalid['60 00' is not above 0] (stocks table, row 1, column \"Length\": "
             "\"60 00\")\n";
    c->absent = {"default.typ"};
    return cases;
}

class CliRun : public ::testing::TestWithParam<CliCase>
{
  protected:
    TempFolder folder;
};

TEST_P(CliRun, LeavesTheFilesMessagesAndStatus)
{
    const CliCase& c = GetParam();
    for (const auto& [name, lines] : c.files)
        folder.WriteLines(name, lines);
    const RunResult run = RunInProcess(folder, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.errContains.empty())
        EXPECT_EQ(run.err, c.err);
    else
        EXPECT_NE(run.err.find(c.errContains), std::string::npos) << run.err;
    EXPECT_EQ(run.out, c.out);
    for (const auto& [name, bytes] : c.written)
        EXPECT_EQ(folder.Read(name), bytes) << name;
    for (const std::string& name : c.present)
        EXPECT_TRUE(folder.Exists(name)) << name;
    for (const std::string& name : c.absent)
        EXPECT_FALSE(folder.Exists(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CliRun, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CliCase>& info) { return info.param.name; });

// ---- the program itself ----

class CliTest : public ::testing::Test
{
  protected:
    void TwoTypes()
    {
        for (const auto& [name, lines] : app::TwoTypes())
            folder.WriteLines(name, lines);
    }

    TempFolder folder;
};

TEST_F(CliTest, ReportToStandardOutput)
{
    TwoTypes();
    const std::vector<std::string> args = TwoTypesArgs({"-report:-"});
    const RunResult run = RunProgram(folder, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, TwoTypesReport);
}

TEST_F(CliTest, JobFailureExitsWithOne)
{
    TwoTypes();
    folder.WriteLines("stocks.csv", {",T,6000,3,10,0,,"});
    const RunResult run = RunProgram(folder, TwoTypesArgs());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "the field can not be empty[] (stocks table, row 1, column \"Name\": \"\")\n");
}

TEST_F(CliTest, StartWithoutHideExplainsThatThereIsNoWindow)
{
    TwoTypes();
    const RunResult run = RunProgram(folder, {"-stock:stocks.csv", "-piece:pieces.csv", "-option:opt.opt",
                                              "-auto:yes", "-report:report.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("window is not available"), std::string::npos) << run.err;
    EXPECT_EQ(folder.Read("report.txt"), TwoTypesReport);
}

TEST_F(CliTest, HelpAndVersion)
{
    RunResult run = RunProgram(folder, {"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"-stock:", "-piece:", "-stk:", "-dst:", "-option:", "-measure:", "-auto:",
                               "-update:", "-ex_stock:", "-ex_piece:", "-hide:", "-report:"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    run = RunProgram(folder, {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Barvell 1D " BARVELL_VERSION)) << run.out;
}

// ---- workbooks, in process ----

// Runs a Python script with Debian's interpreter (it has openpyxl) in the folder; returns its output.
std::string RunPython(const TempFolder& folder, const std::string& script)
{
    folder.Write(".script.py", script);
    const std::string command =
        "cd " + Quoted(folder.Path().string()) + " && /usr/bin/python3 .script.py >.pyout 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = folder.Read(".pyout");
    EXPECT_EQ(status, 0) << output;
    return output;
}

TEST_F(CliTest, WorkbooksInAndOut)
{
    // The two tables as workbooks written by an independent program, numbers as numbers; the
    // first sheet is read, the others are not.
    folder.WriteLines("opt.opt", Options);
    RunPython(folder, R"(
import openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(["S1", "T", 6000, 3, 10, 0, "note1"])
ws.append(["S2", "U", 3000, 2, 5, 1])
wb.create_sheet("ignored")["A1"] = "S9"
wb.save("stocks.xlsx")
wb = openpyxl.Workbook()
wb.active.append(["A", "T", 2000, 3, 3])
wb.active.append(["B", "U", 1000, 0, 0])
wb.save("pieces.xlsx")
)");
    const RunResult run = RunInProcess(folder, {"-stock:stocks.xlsx", "-piece:pieces.xlsx", "-option:opt.opt",
                                                "-auto:yes", "-hide:yes", "-report:report.txt",
                                                "-ex_stock:out_stocks.xlsx", "-ex_piece:out_pieces.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.Read("report.txt"), TwoTypesReport);
    // The import leaves one empty row below the sheet's rows, as the import dialog does.
    EXPECT_EQ(folder.Read("out_pieces.csv"),
              "\xEF\xBB\xBF" + CrLfText({"A,T,2000,0,0,,", "B,U,1000,0,0,,", ",,,,,,"}));
    EXPECT_EQ(RunPython(folder, R"(
import openpyxl
wb = openpyxl.load_workbook("out_stocks.xlsx")
ws = wb["panels"]
print(wb.sheetnames, ws.max_row)
for row in ws.iter_rows(min_row=1, max_row=2, values_only=True):
    print(row)
)"),
              "['panels'] 2\n('S1', 'T', '6000', '2', '10', '0', 'note1')\n('S2', 'U', '3000', '2', '5', "
              "'1', None)\n");
}

TEST_F(CliTest, WorkbookColumnsFollowTheRememberedMapping)
{
    // The workbook's columns are Length, Qty, Label, Type, Cost; the mapping file of the start
    // folder sends them to the right table columns (item k is table column k - 1).
    folder.WriteLines("opt.opt", Options);
    folder.WriteLines("default",
                      {"[SHEET_FIELDS]", "FIELD01=3", "FIELD02=4", "FIELD03=1", "FIELD04=2", "FIELD05=5",
                       "[PART_FIELDS]", "FIELD01=3", "FIELD02=4", "FIELD03=1", "FIELD04=2", "FIELD05=5"});
    RunPython(folder, R"(
import openpyxl
wb = openpyxl.Workbook()
wb.active.append([6000, 3, "S1", "T", 10])
wb.save("stocks.ods.xlsx")
wb = openpyxl.Workbook()
wb.active.append([2000, 3, "A", "T", 3])
wb.save("pieces.xlsx")
)");
    const RunResult run =
        RunInProcess(folder, {"-stock:stocks.ods.xlsx", "-piece:pieces.xlsx", "-option:opt.opt", "-auto:yes",
                              "-hide:yes", "-ex_stock:out.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.Read("out.csv"), "\xEF\xBB\xBF" + CrLfText({"S1,T,6000,2,10,0,,", ",,,,,,,"}));
}

TEST_F(CliTest, FileThatIsNoWorkbookStopsBeforeTheJob)
{
    TwoTypes();
    folder.Write("stocks.xlsx", "S1,T,6000,3,10,0,note1,\n");
    const RunResult run = RunInProcess(folder, {"-stock:stocks.xlsx", "-piece:pieces.csv", "-option:opt.opt",
                                                "-auto:yes", "-hide:yes", "-report:report.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("stocks.xlsx: the file is not a workbook]need EXCEL"), std::string::npos)
        << run.err;
    EXPECT_FALSE(folder.Exists("report.txt"));
}

} // namespace
} // namespace barvell::app

namespace barvell::app {
namespace {

// A plan that needs more bars than the table lists still writes both updated tables: the stock
// row ends at 0 (the bars beyond it are bought), and the purchase is named in a warning.
TEST_F(CliTest, StockUsedBeyondItsQuantityStillWritesBothTables)
{
    folder.WriteLines("opt.opt", Options);
    folder.WriteLines("stocks.csv", {"S1,T,1000,1,2.5,3,,", "S2,U,500,4,1,0,,"});
    folder.WriteLines("pieces.csv", {"A,T,1000,3,,,"});
    const RunResult run =
        RunProgram(folder, {"-stock:stocks.csv", "-piece:pieces.csv", "-option:opt.opt", "-auto:yes",
                            "-hide:yes", "-ex_stock:s.csv", "-ex_piece:p.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Warning: Bars to buy: \"S1\" of type \"T\", length 1000: 2 bars\n");
    EXPECT_EQ(folder.Read("s.csv"), "\xEF\xBB\xBF" + CrLfText({"S1,T,1000,0,2.5,3,,", "S2,U,500,4,1,0,,"}));
    EXPECT_EQ(folder.Read("p.csv"), "\xEF\xBB\xBF" + CrLfText({"A,T,1000,0,0,,"}));
}

// Bad and unusual input through the unattended run: every case gives a clear message and its exit
// status, and no input file changes.
struct BadInputCase
{
    const char* name;
    std::string stocks;             // stocks.csv
    std::vector<std::string> extra; // arguments before the usual ones (the first of an option counts)
    int status;
    std::string message;                   // part of standard error ("" : standard error empty)
    std::vector<std::string> options = {}; // opt.opt when not empty
    std::string pieces = {};               // pieces.csv when not empty
};

class CliBadInputTest : public CliTest, public ::testing::WithParamInterface<BadInputCase>
{
};

const std::string LongName = std::string(150, 'd') + "/" + std::string(150, 'r') + ".txt";

TEST_P(CliBadInputTest, ClearMessageRightStatusInputsUnchanged)
{
    const BadInputCase& c = GetParam();
    TwoTypes();
    folder.Write("stocks.csv", c.stocks);
    if (!c.options.empty())
        folder.WriteLines("opt.opt", c.options);
    if (!c.pieces.empty())
        folder.Write("pieces.csv", c.pieces);
    std::filesystem::create_directory(folder / std::string(150, 'd'));
    const std::string pieces = folder.Read("pieces.csv");
    const std::string options = folder.Read("opt.opt");
    std::vector<std::string> args = c.extra;
    const std::vector<std::string> usual = TwoTypesArgs();
    args.insert(args.end(), usual.begin(), usual.end());
    const RunResult run = RunProgram(folder, args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.message.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(folder.Read("stocks.csv"), c.stocks);
    EXPECT_EQ(folder.Read("pieces.csv"), pieces);
    EXPECT_EQ(folder.Read("opt.opt"), options);
}

const std::string GoodStocks = "S1,T,6000,3,10,0,note1,\r\nS2,U,3000,2,5,1,,\r\n";

INSTANTIATE_TEST_SUITE_P(
    BadInputs, CliBadInputTest,
    ::testing::Values(
        BadInputCase{
            "UnknownArgument", GoodStocks, {"-colour:red"}, 0, "Unknown argument ignored: \"-colour:red\""},
        BadInputCase{
            "BareFileName", GoodStocks, {"stocks.csv"}, 0, "Unknown argument ignored: \"stocks.csv\""},
        BadInputCase{"AutoTrue", GoodStocks, {"-auto:true"}, 0, "\"-auto:true\" (-auto: takes yes or no)"},
        BadInputCase{
            "RepeatedOption", GoodStocks, {"-auto:no"}, 0, "\"-auto:yes\" (an earlier -auto: counts)"},
        BadInputCase{"ReportWithoutAuto",
                     GoodStocks,
                     {"-auto:no", "-report:r.txt"},
                     2,
                     "-report: has no effect without -auto:yes"},
        BadInputCase{"ExportWithoutAuto",
                     GoodStocks,
                     {"-auto:no", "-ex_piece:p.csv"},
                     2,
                     "-ex_piece: has no effect without -auto:yes"},
        BadInputCase{"LongReportNameIsNeverCut", GoodStocks, {"-report:" + LongName}, 0, ""},
        BadInputCase{"LongInputNameIsRefused",
                     GoodStocks,
                     {"-stk:" + std::string(300, 'x') + ".stk"},
                     2,
                     "longer than 255 characters"},
        // An unclosed quote is an ordinary character: the label is "S1 with its quote.
        BadInputCase{"UnclosedQuote", "\"S1,T,6000,3,10,0,,\r\n", {}, 0, ""},
        BadInputCase{"NegativeQuantity", "S1,T,6000,-3,10,0,,\r\n", {}, 1, "the data of field is invalid"},
        BadInputCase{"HugeLength", "S1,T,99999999999,3,10,0,,\r\n", {}, 1, "the data of field is invalid"},
        BadInputCase{"EmptyStocks", "", {}, 1, "raw stock list is empty"},
        BadInputCase{
            "LabelOfTenThousandCharacters", std::string(10000, 'L') + ",T,6000,3,10,0,,\r\n", {}, 0, ""},
        // A NUL character cannot stay in a cell (a later write would cut the text there): it is
        // dropped, and said.
        BadInputCase{"NulBytes",
                     std::string("S1\0x,T,6000,3,10,0,,\r\n", 22),
                     {},
                     0,
                     "Warning: stocks.csv: NUL characters were dropped from 1 row, the first row 1"},
        BadInputCase{"InvalidUtf8", "S\xFF\xFE\xC3,T,6000,3,10,0,,\r\n", {}, 0, ""},
        // Settings that do not read whole as one number, or too large for a length.
        BadInputCase{"BladeWidthWithABlank",
                     GoodStocks,
                     {},
                     1,
                     "['2 5' is not a valid floating point value]blade width is invalid. (settings field "
                     "BLADE_WIDTH)",
                     {"[OPTION]", "BLADE_WIDTH=2 5", "MEASURE=mm"}},
        BadInputCase{"BladeWidthTooLarge",
                     GoodStocks,
                     {},
                     1,
                     "['99999999' is too large]blade width is invalid.",
                     {"[OPTION]", "BLADE_WIDTH=99999999", "MEASURE=mm"}},
        // Fits 32 bits, but not once added to the bar of 6000.
        BadInputCase{"BladeWidthWithoutRoomForTheBar",
                     GoodStocks,
                     {},
                     1,
                     "['2147483' is too large]blade width is invalid. (settings field BLADE_WIDTH)",
                     {"[OPTION]", "BLADE_WIDTH=2147483", "MEASURE=mm"}},
        BadInputCase{
            "MinOffcutLengthWithABlank",
            GoodStocks,
            {"-update:yes", "-ex_stock:s.csv"},
            1,
            "['2 5' is not a valid floating point value]the data of field is invalid (settings field "
            "SCRAP_LEN1)",
            {"[OPTION]", "BLADE_WIDTH=0", "MEASURE=mm", "SCRAP_LEN1=2 5"}},
        // A fraction reads in the job and in the update after it alike.
        BadInputCase{"MinOffcutLengthFraction",
                     GoodStocks,
                     {"-update:yes", "-ex_stock:s.csv"},
                     0,
                     "",
                     {"[OPTION]", "BLADE_WIDTH=0", "MEASURE=mm", "SCRAP_LEN1=1 1/2"}},
        // Three pieces of 2000 need two bars of 4000, one is listed: both tables are written
        // and the shortage is named.
        BadInputCase{"StockShortOfBars",
                     "S1,T,4000,1,10,0,,\r\n",
                     {"-update:yes", "-ex_stock:s.csv", "-ex_piece:p.csv"},
                     0,
                     "Warning: Bars to buy: \"S1\" of type \"T\", length 4000: 1 bar"},
        BadInputCase{
            "NoTypeGivesAPattern",
            GoodStocks,
            {},
            1,
            "can not get solution, please check the data.\n------>  Stocks Type [T] Pieces'quantity=0\n",
            {},
            "A,T,2000,0,0,,\r\nB,U,1000,0,0,,\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, LongReportNameWritesTheWholeName)
{
    TwoTypes();
    std::filesystem::create_directory(folder / std::string(150, 'd'));
    std::vector<std::string> args = TwoTypesArgs();
    args.push_back("-report:" + LongName);
    const RunResult run = RunProgram(folder, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(folder.Exists(LongName));
    EXPECT_FALSE(folder.Exists(LongName.substr(0, 255)));
}

} // namespace
} // namespace barvell::app
