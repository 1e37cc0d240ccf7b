// Inputs that used to lose or change rows without a word, through the run without a window: every
// row is read, or a message names the file (and where it matters the row and column), with the
// right exit status; no input file changes. Workbooks are written by openpyxl, a writer
// independent of the program's own.

#include "app/unattended.h"
#include "app/workspace.h"
#include "app_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace barvell::app {
namespace {

using testing::TempFolder;

// Runs a Python script (Debian's interpreter, which has openpyxl) with the folder as current
// folder; false when it fails.
bool RunPython(const TempFolder& folder, const std::string& script)
{
    folder.Write("make.py", script);
    const std::string command =
        "cd '" + folder.Path().string() + "' && /usr/bin/python3 make.py >make.out 2>&1";
    return std::system(command.c_str()) == 0;
}

struct RunResult
{
    int status = -1;
    std::string out;
    std::string err;
};

// Start-up, command line and the run without a window, in this process, with folder as start and
// current folder.
RunResult RunHere(const TempFolder& folder, const std::vector<std::string>& args)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    RunResult run;
    {
        Workspace ws(folder.Path());
        std::ostringstream out;
        std::ostringstream err;
        const bool failed = StartWithoutWindow(ws, args, err);
        run.status = RunUnattended(ws, failed, out, err);
        run.out = out.str();
        run.err = err.str();
    }
    std::filesystem::current_path(previous);
    return run;
}

// Writes an .xlsx whose first sheet holds rows (None for an empty cell; "" rows are blank).
std::string XlsxScript(const std::string& file, const std::string& rows, const std::string& after = "")
{
    return "import openpyxl\n"
           "wb = openpyxl.Workbook()\n"
           "ws = wb.active\n"
           "rows = " +
           rows +
           "\n"
           "for r, row in enumerate(rows, start=1):\n"
           "    for c, v in enumerate(row, start=1):\n"
           "        if v is not None:\n"
           "            ws.cell(row=r, column=c, value=v)\n"
           "wb.save('" +
           file + "')\n" + after;
}

// Writes an .xls with the test's own BIFF writer.
std::string XlsScript(const std::string& file, const std::string& rows)
{
    return "import sys\n"
           "sys.path.insert(0, '" BARVELL_TEST_DATA "')\n"
           "import biff_writer\n"
           "biff_writer.write('" +
           file + "', " + rows + ")\n";
}

const std::vector<std::string> Options = {"[OPTION]", "BLADE_WIDTH=0", "MEASURE=mm", "COST_OPTIMIZE=F"};
const std::string Stocks = "S1,T,6000,20,10,0,,\r\n";

struct ReaderCase
{
    const char* name;
    std::map<std::string, std::string> files; // written as they stand
    std::string python;                       // makes further files (workbooks)
    std::vector<std::string> args;
    int status;
    std::vector<std::string> inOut; // each found on standard output (the report)
    std::vector<std::string> inErr; // each found on standard error
    bool errEmpty = false;
};

std::string Lines(const std::vector<std::string>& lines)
{
    return testing::CrLfText(lines);
}

const std::vector<std::string> JobArgs = {"-option:opt.opt", "-auto:yes", "-hide:yes", "-report:-"};

std::vector<std::string> With(std::vector<std::string> first, const std::vector<std::string>& more = JobArgs)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

class ReaderInputs : public ::testing::TestWithParam<ReaderCase>
{
};

TEST_P(ReaderInputs, EveryRowReadOrNamedWithTheRightStatus)
{
    const ReaderCase& c = GetParam();
    TempFolder folder;
    folder.WriteLines("opt.opt", Options);
    folder.Write("stocks.csv", Stocks);
    for (const auto& [name, bytes] : c.files)
        folder.Write(name, bytes);
    if (!c.python.empty()) {
        ASSERT_TRUE(RunPython(folder, c.python)) << folder.Read("make.out");
    }
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        before[entry.path().filename().string()] = barvell::testing::ReadBytes(entry.path());
    }

    const RunResult run = RunHere(folder, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    for (const std::string& text : c.inOut) {
        EXPECT_NE(run.out.find(text), std::string::npos) << "missing \"" << text << "\" in\n" << run.out;
    }
    for (const std::string& text : c.inErr) {
        EXPECT_NE(run.err.find(text), std::string::npos) << "missing \"" << text << "\" in\n" << run.err;
    }
    if (c.errEmpty) {
        EXPECT_EQ(run.err, "");
    }
    for (const auto& [name, bytes] : before) {
        if (name != "default.opt" && name != "default.typ") {
            EXPECT_EQ(folder.Read(name), bytes) << name << " changed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ReaderInputs,
    ::testing::Values(
        // Workbook rows after blank rows.
        ReaderCase{"XlsxBlankRowsBetween",
                   {},
                   XlsxScript("p.xlsx", "[['P1','T',100,1],[],[],[],[],[],['P2','T',200,1],['P3','T',300,1],"
                                        "['P4','T',400,1]]"),
                   With({"-stock:stocks.csv", "-piece:p.xlsx"}),
                   0,
                   {"P1 ", "P2 ", "P3 ", "P4 "},
                   {},
                   true},
        ReaderCase{"XlsxBlankRowsOnTop",
                   {},
                   XlsxScript("p.xlsx", "[[],[],['P3','T',300,1],['P4','T',400,1],['P5','T',500,1]]"),
                   With({"-stock:stocks.csv", "-piece:p.xlsx"}),
                   0,
                   {"P3 ", "P4 ", "P5 "},
                   {},
                   true},
        ReaderCase{"XlsBlankRowsBetween",
                   {},
                   XlsScript("p.xls",
                             "[[('s','P1'),('s','T'),('n',100),('n',1)],[],[],[],[],[],"
                             "[('s','P2'),('s','T'),('n',200),('n',1)],[('s','P3'),('s','T'),('n',300),"
                             "('n',1)]]"),
                   With({"-stock:stocks.csv", "-piece:p.xls"}),
                   0,
                   {"P1 ", "P2 ", "P3 "},
                   {},
                   true},
        // .xls formula cells read the result the spreadsheet stored: =1+1 in the quantity is 2,
        // not empty (which would take the maximum), and a text formula keeps its text.
        ReaderCase{
            "XlsFormulaCellsReadTheirStoredResult",
            {},
            XlsScript("p.xls", "[[('s','P1'),('s','T'),('n',100),('f',2),('n',5),('fs','joined note')]]"),
            With({"-stock:stocks.csv", "-piece:p.xls"}),
            0,
            {"P1                  T                   100       2         5 ", "joined note"},
            {},
            true},
        // A refused cell names the sheet's own row: blank rows stay in place.
        ReaderCase{"XlsxRefusedCellNamesTheSheetRow",
                   {},
                   XlsxScript("p.xlsx", "[['P1','T',100,1],[],[],['P4','T','1 -1/2',1]]"),
                   With({"-stock:stocks.csv", "-piece:p.xlsx"}),
                   1,
                   {},
                   {"pieces table, row 4, column \"length\": \"1 -1/2\"", "is not a valid fraction"}},
        // A row numbered beyond any sheet before the real rows does not end the reading.
        ReaderCase{"XlsxHugeRowNumber",
                   {},
                   XlsxScript("p.xlsx", "[['P1','T',100,1],['P2','T',200,1],['P3','T',300,1]]",
                              "import zipfile, shutil\n"
                              "src = zipfile.ZipFile('p.xlsx')\n"
                              "dst = zipfile.ZipFile('q.xlsx', 'w')\n"
                              "for item in src.infolist():\n"
                              "    data = src.read(item.filename)\n"
                              "    if item.filename == 'xl/worksheets/sheet1.xml':\n"
                              "        data = data.replace(b'<row r=\"1\"', b'<row r=\"2147483647\"')\n"
                              "        data = data.replace(b'r=\"A1\"', b'').replace(b'r=\"B1\"', b'')\n"
                              "        data = data.replace(b'r=\"C1\"', b'').replace(b'r=\"D1\"', b'')\n"
                              "    dst.writestr(item, data)\n"
                              "dst.close()\n"),
                   With({"-stock:stocks.csv", "-piece:q.xlsx"}),
                   0,
                   {"P1 ", "P2 ", "P3 "},
                   {},
                   true},
        // Rows past the limit are named with their number.
        ReaderCase{"XlsxMoreThanTenThousandRows",
                   {},
                   XlsxScript("s.xlsx", "[['S%d' % i,'T',6000,1] for i in range(1, 10004)]"),
                   {"-stock:s.xlsx", "-hide:yes"},
                   0,
                   {},
                   {"s.xlsx, sheet \"Sheet\": 3 rows are not read: they lie below sheet row 10000"}},
        ReaderCase{"XlsxRowsBelowTheBlankRunAreNamed",
                   {},
                   XlsxScript("p.xlsx", "[['P1','T',100,1]] + [[]] * 25 + [['P2','T',100,1]]"),
                   With({"-stock:stocks.csv", "-piece:p.xlsx"}),
                   0,
                   {"P1 "},
                   {"p.xlsx, sheet \"Sheet\": 1 row is not read: it lies below more than 20 blank rows (from "
                    "sheet row 2)"}},
        // Comma-separated files: a lone CR ends a line; semicolons and tabs separate where the first
        // line holds no comma, with a decimal comma in the number columns.
        ReaderCase{"CsvCrLineEnds",
                   {{"p.csv", "P1,T,100,1,,,\rP2,T,200,1,,,\rP3,T,300,1,,,\r"}},
                   "",
                   With({"-stock:stocks.csv", "-piece:p.csv"}),
                   0,
                   {"P1 ", "P2 ", "P3 "},
                   {},
                   true},
        ReaderCase{"CsvSemicolonsAndDecimalCommas",
                   {{"s.csv", "S1;T;6000,5;20;12,5;0;;\r\n"},
                    {"p.csv", "P1;T;100,25;2;;;\r\nP2;T;200;1;;note, with comma;\r\n"}},
                   "",
                   With({"-stock:s.csv", "-piece:p.csv"}),
                   0,
                   {"6000.5", "12.5", "100.25", "note, with comma"},
                   {},
                   true},
        ReaderCase{"CsvTabs",
                   {{"p.csv", "P1\tT\t100\t2\t\t\t\r\nP2\tT\t200\t1\t\t\t\r\n"}},
                   "",
                   With({"-stock:stocks.csv", "-piece:p.csv"}),
                   0,
                   {"P1 ", "P2 "},
                   {},
                   true},
        ReaderCase{"WorkbookNamedCsv",
                   {},
                   XlsxScript("p.csv", "[['P1','T',100,1]]"),
                   With({"-stock:stocks.csv", "-piece:p.csv"}),
                   2,
                   {},
                   {"p.csv is a workbook (.xlsx, .xlsm or .ods: a zip package), not a comma-separated file"}},
        ReaderCase{"CsvNulIsDroppedAndNamed",
                   {{"p.csv", std::string("P\0"
                                          "1,T,100,1,,,\r\n",
                                          16)}},
                   "",
                   With({"-stock:stocks.csv", "-piece:p.csv"}),
                   0,
                   {"P1 "},
                   {"p.csv: NUL characters were dropped from 1 row, the first row 1"}},
        // List files: gaps, repeated sections and repeated keys lose nothing and are named.
        ReaderCase{
            "ListFileGapRepeatAndDuplicateKey",
            {{"p.dst", Lines({"[PART1]",  "LABEL=P1",   "TYPE=T",     "LENGTH=100", "QTY=1",   "QTY=5",
                              "[PART2]",  "LABEL=P2",   "TYPE=T",     "LENGTH=200", "QTY=1",   "[PART4]",
                              "LABEL=P4", "TYPE=T",     "LENGTH=400", "QTY=1",      "[PART2]", "LABEL=P2b",
                              "TYPE=T",   "LENGTH=250", "QTY=1"})}},
            "",
            With({"-stock:stocks.csv", "-dst:p.dst"}),
            0,
            {"P1 ", "P2 ", "P2b ", "P4 "},
            {"p.dst: section [PART3] is missing", "p.dst: section [PART2] is given more than once",
             "p.dst, section [PART1]: the key QTY is given more than once; the first value \"1\" counts"}},
        // The import mapping: a bad index and one column named twice are refused by key.
        ReaderCase{
            "MappingIndexOutOfRange",
            {{"default", Lines({"[PART_FIELDS]", "FIELD01=1", "FIELD02=2", "FIELD03=14", "FIELD04=4"})}},
            XlsxScript("p.xlsx", "[['P1','T',100,1]]"),
            With({"-stock:stocks.csv", "-piece:p.xlsx"}),
            2,
            {},
            {"section [PART_FIELDS]: FIELD03=14 names no column (0 for none, 1 to 6)"}},
        ReaderCase{"MappingColumnTwice",
                   {{"default", Lines({"[PART_FIELDS]", "FIELD01=1", "FIELD02=2", "FIELD03=3", "FIELD04=4",
                                       "FIELD05=4"})}},
                   XlsxScript("p.xlsx", "[['P1','T',100,2,5]]"),
                   With({"-stock:stocks.csv", "-piece:p.xlsx"}),
                   2,
                   {},
                   {"FIELD04 and FIELD05 both name column 4 (\"quantity\")"}},
        // A material type that is not ticked is named with its pieces.
        ReaderCase{"UntickedTypeIsNamed",
                   {{"default.typ", Lines({"[HEAD]", "NUMBER=2", "[TYPE0]", "STRING=T", "CHECK=1", "[TYPE1]",
                                           "STRING=U", "CHECK=0"})},
                    {"s.csv", "S1,T,6000,5,,,,\r\nS2,U,6000,5,,,,\r\n"},
                    {"p.csv", "A,T,800,1,,,\r\nB,U,700,17,,,\r\n"}},
                   "",
                   With({"-stock:s.csv", "-piece:p.csv"}),
                   0,
                   {"not optimised: type [U] is not ticked, 17 pieces"},
                   {"Warning: not optimised: type [U] is not ticked, 17 pieces"}},
        // Option flags in their usual spellings; a cut-off option file names the keys it lacks.
        ReaderCase{
            "OptionFlagSpellings",
            {{"o.opt", Lines({"[OPTION]", "BLADE_WIDTH=0", "MEASURE=mm", "COST_OPTIMIZE=Yes"})},
             {"p.csv", "P1,T,100,1,,,\r\n"}},
            "",
            {"-stock:stocks.csv", "-piece:p.csv", "-option:o.opt", "-auto:yes", "-hide:yes", "-report:-"},
            0,
            {"Cost Optimize            : yes"},
            {},
            true},
        ReaderCase{
            "OptionFileCutOff",
            {{"o.opt", Lines({"[OPTION]", "PARTS_IN_LAYOUT=0", "PRINTING_COMMENT=1", "BLADE_WIDTH=3"})},
             {"p.csv", "P1,T,100,1,,,\r\n"}},
            "",
            {"-stock:stocks.csv", "-piece:p.csv", "-option:o.opt", "-auto:yes", "-hide:yes", "-report:-"},
            0,
            {"Blade Width              : 3"},
            {"o.opt lacks", "(the file may be cut off): FAST_OPTIMIZE, COST_OPTIMIZE"}},
        // Outputs that would overwrite each other, and a file option without a file.
        ReaderCase{
            "SameExportTargetTwice",
            {},
            "",
            With({"-stock:stocks.csv", "-piece:stocks.csv", "-ex_stock:same.csv", "-ex_piece:same.csv"}),
            2,
            {},
            {"-ex_stock: and -ex_piece: name the same file \"same.csv\""}},
        ReaderCase{"ReportAndPdfSameFile",
                   {},
                   "",
                   {"-stock:stocks.csv", "-piece:stocks.csv", "-option:opt.opt", "-auto:yes", "-hide:yes",
                    "-report:x", "-pdf:./x"},
                   2,
                   {},
                   {"-report: and -pdf: name the same file"}},
        ReaderCase{"PieceOptionWithoutFile",
                   {},
                   "",
                   With({"-stock:stocks.csv", "-piece:"}),
                   2,
                   {},
                   {"\"-piece:\" names no file and is refused"}},
        // Fractions with a sign inside are refused; quantities are trimmed like lengths.
        ReaderCase{"SignedDenominatorRefused",
                   {{"p.csv", "P1,T,1 1/-2,1,,,\r\n"}},
                   "",
                   With({"-stock:stocks.csv", "-piece:p.csv"}),
                   1,
                   {},
                   {"['1 1/-2' is not a valid fraction]", "(pieces table, row 1, column \"length\""}},
        ReaderCase{"QuantityWithBlanksReads",
                   {{"p.csv", "P1,T, 1000 , 5 ,,,\r\n"}},
                   "",
                   With({"-stock:stocks.csv", "-piece:p.csv"}),
                   0,
                   {"P1 "},
                   {},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// The workbook export keeps texts that look like escapes, and openpyxl reads them back unchanged.
TEST(WorkbookExport, EscapeLookalikesReadBackAsWritten)
{
    TempFolder folder;
    folder.WriteLines("opt.opt", Options);
    folder.Write("stocks.csv", "S1,T,6000,20,10,0,_x0041_,\r\n");
    folder.Write("p.csv", "_x0041_,T,100,1,,a_x00_b\r\n");
    const RunResult run = RunHere(folder, With({"-stock:stocks.csv", "-piece:p.csv", "-ex_piece:p.xlsx"},
                                               {"-option:opt.opt", "-auto:yes", "-hide:yes"}));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(RunPython(folder, "import openpyxl\n"
                                  "ws = openpyxl.load_workbook('p.xlsx').active\n"
                                  "open('cells.txt', 'w').write(ws['A1'].value + '|' + ws['F1'].value)\n"))
        << folder.Read("make.out");
    EXPECT_EQ(folder.Read("cells.txt"), "_x0041_|a_x00_b");
}

} // namespace
} // namespace barvell::app
