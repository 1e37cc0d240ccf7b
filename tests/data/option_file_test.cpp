/*
 * Tests reading and writing the option file: a temporary file holds key=value lines under an
 * [OPTION] section, it is read into settings that start from DefaultOptionSettings, and the
 * resulting fields or the returned warnings are checked. Reading leaves keys the file lacks at
 * their defaults, replaces values it cannot use, and reports bad minimum lengths as Outcome
 * warnings. Writing is checked byte for byte: a read followed by a write reproduces a file with
 * foreign sections and keys unchanged, and a fresh file reads back to the settings it came from.
 */
#include "data/option_file.h"

#include <gtest/gtest.h>

#include "captions/caption_table.h"

#include "test_support.h"

namespace barvell::data {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Reads one option text through a real file, so each call starts from fresh defaults for /start;
// typeEntries goes into the context passed to ReadOptionFile, and with the default of 5 the cases
// below keep MATERIAL_TYPE 4 but replace 7 with 0.
OptionSettings Read(const std::string& fileText, int typeEntries = 5,
                    std::vector<Outcome>* warnings = nullptr)
{
    TempFolder dir;
    WriteBytes(dir / "x.opt", fileText);
    OptionSettings settings = DefaultOptionSettings("/start");
    const captions::CaptionTable texts;
    auto out = ReadOptionFile(dir / "x.opt", settings, {"/start", typeEntries}, texts);
    // Warnings are copied out only when asked for; the settings are returned either way.
    if (warnings)
        *warnings = out;
    return settings;
}

TEST(OptionFileRead, DefaultsWithoutAFile)
{
    TempFolder dir;
    OptionSettings settings = DefaultOptionSettings("/start");
    // Measure and AppLeft are moved away from their defaults so the checks below show that a
    // missing file leaves both as the caller set them.
    settings.Measure = "cm"; // the current unit text is the default of MEASURE
    settings.AppLeft = 33;
    const captions::CaptionTable texts;
    // A missing file is not an error: no warnings come back.
    EXPECT_TRUE(ReadOptionFile(dir / "default.opt", settings, {"/start", 3}, texts).empty());
    EXPECT_TRUE(settings.CostOptimize);
    EXPECT_FALSE(settings.BundleOptimize);
    EXPECT_EQ(settings.BladeWidth, "0");
    EXPECT_EQ(settings.Measure, "cm");
    EXPECT_EQ(settings.SpeedLevel, 0);
    EXPECT_EQ(settings.PrintTitle, "");
    EXPECT_EQ(settings.OffcutsPrefix, "");
    EXPECT_EQ(settings.CutMode, 1) << "Guillotine";
    EXPECT_EQ(settings.MinOffcutLength1, "0");
    EXPECT_EQ(settings.MinOffcutLength, 0);
    EXPECT_EQ(settings.PrinterFontName, "MS Mincho");
    EXPECT_EQ(settings.PrinterFontSize, "72");
    EXPECT_EQ(settings.LabelFontSize, 8);
    EXPECT_EQ(settings.AutoPrinterFontZoom, 99);
    EXPECT_TRUE(settings.ReportRawPanels);
    EXPECT_TRUE(settings.AutoSavePanel);
    EXPECT_TRUE(settings.AutoSavePart);
    // Folder settings default to the start folder given to DefaultOptionSettings.
    EXPECT_EQ(settings.DirSheets, "/start");
    EXPECT_EQ(settings.DirExportCnc, "/start");
    EXPECT_EQ(settings.AppLeft, 33);
    EXPECT_EQ(settings.SheetColor, "32768");
    EXPECT_EQ(settings.DrillDepth, "-0.02");
    // DefaultOptionSettings itself gives inch, so the cm above was kept, not defaulted.
    EXPECT_EQ(DefaultOptionSettings("/s").Measure, "inch");
}

TEST(OptionFileRead, FlagsBooleansAndIntegers)
{
    struct Case
    {
        const char* line;
        bool (*check)(const OptionSettings&);
    };
    // Each key has its own reading rule: COST_OPTIMIZE is true only for an uppercase T, so t and 1
    // read false; BUNDLE_OPTIMIZE takes 1 and leaves yes false; REPORT_RAW_PANELS turns false only
    // on 0. Unusable numbers are replaced: MATERIAL_TYPE 7 or -1 gives 0, TRACK_OPTIMIZE_SPEED 9
    // gives 2, and unreadable PLAN_TIME_LIMIT or LABEL_FONT_SIZE leave 10 and 8.
    const Case cases[] = {
        {"COST_OPTIMIZE=t", [](const OptionSettings& s) { return !s.CostOptimize; }},
        {"COST_OPTIMIZE=T", [](const OptionSettings& s) { return s.CostOptimize; }},
        {"COST_OPTIMIZE=1", [](const OptionSettings& s) { return !s.CostOptimize; }},
        {"ORDER_OPTIMIZE=T", [](const OptionSettings& s) { return s.OrderOptimize; }},
        {"BUNDLE_OPTIMIZE=1", [](const OptionSettings& s) { return s.BundleOptimize; }},
        {"BUNDLE_OPTIMIZE=yes", [](const OptionSettings& s) { return !s.BundleOptimize; }},
        {"REPORT_RAW_PANELS=0", [](const OptionSettings& s) { return !s.ReportRawPanels; }},
        {"REPORT_RAW_PANELS=x", [](const OptionSettings& s) { return s.ReportRawPanels; }},
        {"MATERIAL_TYPE=7", [](const OptionSettings& s) { return s.MaterialType == 0; }},
        {"MATERIAL_TYPE=4", [](const OptionSettings& s) { return s.MaterialType == 4; }},
        {"MATERIAL_TYPE=-1", [](const OptionSettings& s) { return s.MaterialType == 0; }},
        {"TRACK_OPTIMIZE_SPEED=2", [](const OptionSettings& s) { return s.SpeedLevel == 2; }},
        {"PLAN_METHOD=optimal", [](const OptionSettings& s) { return s.PlanMethod == "optimal"; }},
        {"PLAN_TIME_LIMIT=30", [](const OptionSettings& s) { return s.PlanTimeLimit == 30; }},
        {"PLAN_TIME_LIMIT=x", [](const OptionSettings& s) { return s.PlanTimeLimit == 10; }},
        {"TRACK_OPTIMIZE_SPEED=9", [](const OptionSettings& s) { return s.SpeedLevel == 2; }},
        {"APP_WIN_STYLE=2", [](const OptionSettings& s) { return s.AppMaximized; }},
        {"GUILLOTINE=F", [](const OptionSettings& s) { return s.CutMode == 0; }},
        {"SHEETS_GRID_COL_3=200", [](const OptionSettings& s) { return s.SheetsColWidths[3] == 200; }},
        {"FONT_SETUP_STYLES=SxB",
         [](const OptionSettings& s) {
             // FONT_SETUP_STYLES is read letter by letter: S sets strike-out and B bold, the x is
             // skipped, and italic and underline stay off because their letters are absent.
             return s.FontBold && s.FontStrikeOut && !s.FontItalic && !s.FontUnderline;
         }},
        {"AUTO_SETUP_PRINTER_FONT_SIZE=1",
         [](const OptionSettings& s) { return !s.AutoSetupPrinterFontSize; }},
        {"LABEL_FONT_SIZE=abc", [](const OptionSettings& s) { return s.LabelFontSize == 8; }},
        {"SCRAP_LEN1=1.5", [](const OptionSettings& s) { return s.MinOffcutLength == 1500; }},
    };
    // Each line gets its own [OPTION] section with CRLF endings and a fresh read, so no case sees
    // another case's value.
    for (const auto& c : cases)
        EXPECT_TRUE(c.check(Read(std::string("[OPTION]\r\n") + c.line + "\r\n"))) << c.line;
}

TEST(OptionFileRead, InvalidMinimumLengthWarnsAndKeepsTheOldValue)
{
    std::vector<Outcome> warnings;
    // SCRAP_LEN1 fails to parse and SCRAP_LEN2 is rejected as -1; each failure becomes one
    // warning, in file order.
    OptionSettings s = Read("[OPTION]\r\nSCRAP_LEN1=abc\r\nSCRAP_LEN2=-1\r\n", 5, &warnings);
    ASSERT_EQ(warnings.size(), 2u);
    // The conversion error goes in brackets before the caption text; for -1 the brackets are
    // empty, as -1 itself is a valid number.
    EXPECT_EQ(warnings[0].message, "['abc' is not a valid floating point value]the data of field is invalid");
    EXPECT_EQ(warnings[0].tab, Tab::Settings);
    EXPECT_EQ(warnings[0].field, SettingsField::MinOffcutLength1);
    EXPECT_EQ(warnings[1].message, "[]the data of field is invalid");
    EXPECT_EQ(warnings[1].field, SettingsField::MinOffcutLength2);
    // The raw text is stored even when invalid, while the scaled MinOffcutLength keeps its
    // previous 0.
    EXPECT_EQ(s.MinOffcutLength1, "abc");
    EXPECT_EQ(s.MinOffcutLength, 0);

    const captions::CaptionTable texts;
    s.MinOffcutLength1 = "250";
    // OnChangeMinLength recomputes the scaled value from the text, 250 giving 250000 in
    // thousandths; a negative text fails and leaves 250000 in place.
    EXPECT_TRUE(OnChangeMinLength(s, texts).Ok());
    EXPECT_EQ(s.MinOffcutLength, 250000);
    s.MinOffcutLength1 = "-3";
    EXPECT_FALSE(OnChangeMinLength(s, texts).Ok());
    EXPECT_EQ(s.MinOffcutLength, 250000);
}

// Every key of the file, in the program's own spelling, plus foreign sections and keys.
std::string FullFile()
{
    // Keys stand in the order the writer produces, since the round-trip test compares whole files.
    std::string keys =
        "PARTS_IN_LAYOUT=1\r\nPRINTING_COMMENT=0\r\nBLADE_WIDTH=1/8\r\nFAST_OPTIMIZE=F\r\nCOST_OPTIMIZE=F\r\n"
        "BUNDLE_OPTIMIZE=1\r\nGUILLOTINE=F\r\nORDER_OPTIMIZE=T\r\nMEASURE=mm\r\nPRINTERFONTSIZE=10\r\n"
        "PRINTERFONTNAME=Courier\r\nPRINTERFONTSIZELABEL=11\r\nPRINTERFONTNAMELABEL=A\r\nPRINTERFONTSIZEDIM="
        "12\r\n"
        "PRINTERFONTNAMEDIM=B\r\nPRINTERFONTSIZEPOSITION=13\r\nPRINTERFONTNAMEPOSITION=C\r\n"
        "PRINTERFONTSIZECUTSEQ=14\r\nPRINTERFONTNAMECUTSEQ=D\r\nMIN_OFFCUT_SIZE=5\r\nLENGTH_EDGE=1\r\n"
        "WIDTH_EDGE=2\r\nSCRAP_LEN1=300\r\nSCRAP_LEN2=7\r\nOFFCUT_LEN_ROTATABLE=0\r\nSHEET_COLOR=1\r\n"
        "PART_COLOR=2\r\nEDGE_COLOR=3\r\nOFFCUT_COLOR=4\r\nZ_AXIS=0\r\nDRILL_DEPTH=-1\r\nSAFETY_HEIGTH=1\r\n"
        "PROJECT_TITLE=Job 12\r\nMATERIAL_TYPE=2\r\nSHEETS_FILE=/w/a.stk\r\nPARTS_FILE=/w/a.dst\r\n"
        "PROFILES_FILE=p\r\nOFFCUTS_RACK_FILE=o\r\nPARTS_RACK_FILE=r\r\nSHEETS_LABEL_PRINT_INDEX=3\r\n"
        "PARTS_LABEL_PRINT_INDEX=4\r\nPROFILES_LABEL_PRINT_INDEX=5\r\nOFFCUTS_RACK_LABEL_PRINT_INDEX=6\r\n"
        "PARTS_RACK_LABEL_PRINT_INDEX=7\r\nLAYOUTS_LABEL_PRINT_INDEX=8\r\nCheckBoxDisableOffcutsRack=0\r\n"
        "CheckBoxDisablePartsRack=1\r\n";
    // Each folder key gets a value naming the key, so a mix-up between keys and fields would show
    // in the read values or the rewritten bytes.
    for (const char* dir : {"DIR_SHEETS",
                            "DIR_PARTS",
                            "DIR_OFFCUTS",
                            "DIR_PROFILES",
                            "DIR_PARTS_RACK",
                            "DIR_IMPORT_SHEETS_TXT",
                            "DIR_IMPORT_SHEETS_EXCEL",
                            "DIR_IMPORT_PARTS_TXT",
                            "DIR_IMPORT_PARTS_EXCEL",
                            "DIR_IMPORT_DXFS",
                            "DIR_EXPORT_SHEETS_TXT",
                            "DIR_EXPORT_SHEETS_EXCEL",
                            "DIR_EXPORT_PARTS_TXT",
                            "DIR_EXPORT_PARTS_EXCEL",
                            "DIR_EXPORT_OFFCUTS_TXT",
                            "DIR_EXPORT_OFFCUTS_EXCEL",
                            "DIR_EXPORT_PARTS_RACK_TXT",
                            "DIR_EXPORT_PARTS_RACK_EXCEL",
                            "DIR_EXPORT_HTML",
                            "DIR_EXPORT_DXF",
                            "DIR_EXPORT_CNC",
                            "DIR_REPORT"})
        keys += std::string(dir) + "=/home/u/" + dir + "\r\n";
    keys += "OFFCUTS_PREFIX=R-\r\nAPP_LEFT=10\r\nAPP_TOP=20\r\nAPP_WIN_STYLE=1\r\n";
    // Seven sheet grid columns, 0 to 6, with widths 100 to 106; the new-file test shows no column
    // 7 is written.
    for (int i = 0; i < 7; ++i)
        keys += "SHEETS_GRID_COL_" + std::to_string(i) + "=" + std::to_string(100 + i) + "\r\n";
    // Six parts grid columns with widths 200 to 205, so PartsColWidths[5] reads 205.
    for (int i = 0; i < 6; ++i)
        keys += "PARTS_GRID_COL_" + std::to_string(i) + "=" + std::to_string(200 + i) + "\r\n";
    keys += "LAYOUTS_ORDER_STYLE=2\r\nLAYOUTS_SHOW_LABEL=0\r\nLAYOUTS_SHOW_POSITION=1\r\nLAYOUTS_SHOW_"
            "DIMENSION=0\r\n"
            "LAYOUTS_SHOW_OFFCUT=1\r\nLAYOUTS_PRINT_COL=2\r\nLAYOUTS_PRINT_ROW=3\r\nLAYOUTS_PRINT_PARTS=1\r\n"
            "TRACK_OPTIMIZE_SPEED=1\r\nAUTO_SAVE_PANEL=0\r\nAUTO_SAVE_PART=1\r\nAUTO_SAVE_OFFCUT=0\r\n"
            "AUTO_SAVE_PARTRACK=0\r\nAUTO_SAVE_PROFILE=0\r\nLABEL_FONT_NAME=Arial\r\nLABEL_FONT_SIZE=9\r\n"
            "AUTO_SETUP_PRINTER_FONT_SIZE=0\r\nAUTO_PRINTER_FONT_ZOOM=80\r\nREPORT_RAW_PANELS=0\r\n"
            "FONT_SETUP_STYLES=BIUS\r\nPLAN_METHOD=optimal\r\nPLAN_TIME_LIMIT=30\r\n";
    // A comment line, a section before [OPTION], an unknown key inside it and a trailing section
    // must all come back from the writer although the reader ignores them.
    return "; written by hand\r\n[LABEL SCHEME 1]\r\nWIDTH=70\r\n[OPTION]\r\nUNKNOWN_KEY=kept\r\n" + keys +
           "[Extra]\r\nz=1\r\n";
}

TEST(OptionFileWrite, FileWithUnknownSectionsAndHiddenKeysSurvivesReadAndWriteUnchanged)
{
    TempFolder dir;
    const std::string text = FullFile();
    WriteBytes(dir / "default.opt", text);
    OptionSettings settings = DefaultOptionSettings("/start");
    const captions::CaptionTable texts;
    // BladeWidth stays text such as 1/8, while SCRAP_LEN1=300 is scaled to 300000.
    ASSERT_TRUE(ReadOptionFile(dir / "default.opt", settings, {"/start", 3}, texts).empty());
    EXPECT_EQ(settings.BladeWidth, "1/8");
    EXPECT_EQ(settings.DirReport, "/home/u/DIR_REPORT");
    EXPECT_EQ(settings.PartsColWidths[5], 205);
    EXPECT_EQ(settings.MinOffcutLength, 300000);
    // An empty string from WriteOptionFile means success.
    ASSERT_EQ(WriteOptionFile(dir / "default.opt", settings), "");
    EXPECT_EQ(ReadBytes(dir / "default.opt"), text);
}

TEST(OptionFileWrite, NewFileReadsBackTheSameSettings)
{
    TempFolder dir;
    OptionSettings written = DefaultOptionSettings("/start");
    written.CostOptimize = false;
    written.Measure = "mm";
    written.SpeedLevel = 2;
    written.MaterialType = 1;
    written.AppMaximized = true;
    written.FontItalic = true;
    // A CutMode of -1 selects no cut mode, so no GUILLOTINE key is written.
    written.CutMode = -1;
    written.AutoSaveOffcut = true;
    written.SheetsColWidths[6] = 77;
    written.OffcutsPrefix = "off";
    // OptionFilePath joins the folder and the name and adds the .opt extension.
    const auto file = OptionFilePath(dir.Path(), "dump");
    EXPECT_EQ(file, dir / "dump.opt");
    ASSERT_EQ(WriteOptionFile(file, written), "");
    const std::string bytes = ReadBytes(file);
    // A new file starts with the [OPTION] section and PARTS_IN_LAYOUT as its first key.
    EXPECT_EQ(bytes.rfind("[OPTION]\r\nPARTS_IN_LAYOUT=0\r\n", 0), 0u);
    EXPECT_NE(bytes.find("APP_WIN_STYLE=1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("AUTO_SAVE_OFFCUT=0\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("FONT_SETUP_STYLES=I\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("GUILLOTINE"), std::string::npos) << "no cut mode selected: not written";
    EXPECT_EQ(bytes.find("SHEETS_GRID_COL_7"), std::string::npos);

    // Defaults for another folder show what came from the file: DirSheets is still /start because
    // the written file carries it.
    OptionSettings read = DefaultOptionSettings("/elsewhere");
    const captions::CaptionTable texts;
    ReadOptionFile(file, read, {"/elsewhere", 3}, texts);
    EXPECT_FALSE(read.CostOptimize);
    EXPECT_EQ(read.Measure, "mm");
    EXPECT_EQ(read.SpeedLevel, 2);
    EXPECT_EQ(read.MaterialType, 1);
    EXPECT_TRUE(read.AppMaximized);
    EXPECT_TRUE(read.FontItalic);
    EXPECT_FALSE(read.FontBold);
    // A missing GUILLOTINE key reads as 1, so the written -1 does not come back.
    EXPECT_EQ(read.CutMode, 1) << "a missing GUILLOTINE reads as Guillotine";
    EXPECT_FALSE(read.AutoSaveOffcut);
    EXPECT_EQ(read.SheetsColWidths[6], 77);
    EXPECT_EQ(read.OffcutsPrefix, "off");
    EXPECT_EQ(read.DirSheets, "/start");
}

TEST(OptionFileWrite, UnwritableTargetReportsTheFile)
{
    TempFolder dir;
    WriteBytes(dir / "file", "x");
    // A path below a regular file cannot be created; the failure comes back as a message naming
    // the full path.
    const auto bad = dir / "file" / "default.opt";
    EXPECT_EQ(WriteOptionFile(bad, DefaultOptionSettings("/")), "Unable to write to " + bad.string());
}

} // namespace
} // namespace barvell::data
