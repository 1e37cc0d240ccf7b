#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/outcome.h"
#include "data/text_source.h"

namespace barvell::data {

// The values of the Settings controls and the other settings the option file keeps (section
// "OPTION"), visible and hidden ones alike, so that a file survives a read and a write. Texts are
// kept as typed; flags ("T"/"F") and booleans ("1"/"0") are bools. The comment of each field
// names its key. Start values are the program's defaults.
struct OptionSettings
{
    // Settings tab.
    std::string BladeWidth = "0";       // BLADE_WIDTH, EditBladeWidth
    bool CostOptimize = true;           // COST_OPTIMIZE (flag)
    bool BundleOptimize = false;        // BUNDLE_OPTIMIZE
    std::string Measure = "inch";       // MEASURE, EditMeasure (default: the current text)
    std::string MinOffcutLength1 = "0"; // SCRAP_LEN1, EditMinOffcutLength1
    int32_t MinOffcutLength = 0;        // scaled value set by OnChangeMinLength
    std::string OffcutsPrefix;          // OFFCUTS_PREFIX
    int SpeedLevel = 0;                 // TRACK_OPTIMIZE_SPEED, TrackBarSpeed 0..2
    int MaterialType = 0;               // MATERIAL_TYPE, selected entry of ComboBoxTypeSelect
    std::string PrintTitle;             // PROJECT_TITLE, EditPrintTitle
    bool ReportRawPanels = true;        // REPORT_RAW_PANELS, chkReportAllPanels

    // Report printer font and labels.
    std::string PrinterFontSize = "72";        // PRINTERFONTSIZE
    std::string PrinterFontName = "MS Mincho"; // PRINTERFONTNAME
    bool FontBold = false;                     // FONT_SETUP_STYLES "B"
    bool FontItalic = false;                   // "I"
    bool FontUnderline = false;                // "U"
    bool FontStrikeOut = false;                // "S"
    std::string LabelFontName = "MS Mincho";   // LABEL_FONT_NAME
    int LabelFontSize = 8;                     // LABEL_FONT_SIZE
    int SheetsLabelPrintIndex = 0;             // SHEETS_LABEL_PRINT_INDEX
    int PartsLabelPrintIndex = 0;              // PARTS_LABEL_PRINT_INDEX
    int AutoPrinterFontZoom = 99;              // AUTO_PRINTER_FONT_ZOOM
    bool AutoSetupPrinterFontSize = false; // AUTO_SETUP_PRINTER_FONT_SIZE (written only; cleared on reading)

    // Files and folders (folders default to the start folder when missing).
    std::string SheetsFile;           // SHEETS_FILE
    std::string PartsFile;            // PARTS_FILE
    std::string DirSheets;            // DIR_SHEETS
    std::string DirParts;             // DIR_PARTS
    std::string DirImportSheetsTxt;   // DIR_IMPORT_SHEETS_TXT
    std::string DirImportSheetsExcel; // DIR_IMPORT_SHEETS_EXCEL
    std::string DirImportPartsTxt;    // DIR_IMPORT_PARTS_TXT
    std::string DirImportPartsExcel;  // DIR_IMPORT_PARTS_EXCEL
    std::string DirExportSheetsTxt;   // DIR_EXPORT_SHEETS_TXT
    std::string DirExportSheetsExcel; // DIR_EXPORT_SHEETS_EXCEL
    std::string DirExportPartsTxt;    // DIR_EXPORT_PARTS_TXT
    std::string DirExportPartsExcel;  // DIR_EXPORT_PARTS_EXCEL
    std::string DirReport;            // DIR_REPORT
    bool AutoSavePanel = true;        // AUTO_SAVE_PANEL
    bool AutoSavePart = true;         // AUTO_SAVE_PART

    // Main window (defaults when missing: the current values).
    int AppLeft = 0;           // APP_LEFT
    int AppTop = 0;            // APP_TOP
    bool AppMaximized = false; // APP_WIN_STYLE (0 normal, else maximised; written 0/1)
    std::array<int, 7> SheetsColWidths{130, 150, 80, 80, 80, 70, 200}; // SHEETS_GRID_COL_0..6, pixels
    std::array<int, 6> PartsColWidths{150, 150, 80, 80, 150, 200};     // PARTS_GRID_COL_0..5, pixels

    // Hidden controls whose values the job still reads.
    int CutMode = 1;            // GUILLOTINE: 1 "Guillotine" ("T"), 0 "Nested" ("F"), -1 none (not written)
    bool FastOptimize = true;   // FAST_OPTIMIZE (flag)
    bool OrderOptimize = false; // ORDER_OPTIMIZE (flag)
    std::string PlanMethod = "standard"; // PLAN_METHOD: "standard" or "optimal"
    int PlanTimeLimit = 10;              // PLAN_TIME_LIMIT: seconds the optimal method may take
    std::string MinOffcutSize = "0";     // MIN_OFFCUT_SIZE, EditMinOffcutSize
    std::string LengthEdge = "0";        // LENGTH_EDGE, EditHeightEdige
    std::string WidthEdge = "0";         // WIDTH_EDGE, EditWidthEdge
    std::string MinOffcutLength2 = "0";  // SCRAP_LEN2, EditMinOffcutLength2
    int32_t MinOffcutWidth = 0;          // scaled value set by OnChangeMinWidth
    bool OffcutRotatable = true;         // OFFCUT_LEN_ROTATABLE (item 0 "Rotatable")

    // Hidden two-dimensional features: read and written back, no effect.
    bool PartsInLayout = false;                        // PARTS_IN_LAYOUT
    bool PrintingComment = true;                       // PRINTING_COMMENT
    std::string PrinterFontSizeLabel = "72";           // PRINTERFONTSIZELABEL
    std::string PrinterFontNameLabel = "MS Mincho";    // PRINTERFONTNAMELABEL
    std::string PrinterFontSizeDim = "72";             // PRINTERFONTSIZEDIM
    std::string PrinterFontNameDim = "MS Mincho";      // PRINTERFONTNAMEDIM
    std::string PrinterFontSizePosition = "72";        // PRINTERFONTSIZEPOSITION
    std::string PrinterFontNamePosition = "MS Mincho"; // PRINTERFONTNAMEPOSITION
    std::string PrinterFontSizeCutSeq = "72";          // PRINTERFONTSIZECUTSEQ
    std::string PrinterFontNameCutSeq = "MS Mincho";   // PRINTERFONTNAMECUTSEQ
    std::string SheetColor = "32768";                  // SHEET_COLOR
    std::string PartColor = "16776960";                // PART_COLOR
    std::string EdgeColor = "8421504";                 // EDGE_COLOR
    std::string OffcutColor = "65280";                 // OFFCUT_COLOR
    bool ZAxis = true;                                 // Z_AXIS
    std::string DrillDepth = "-0.02";                  // DRILL_DEPTH
    std::string SafetyHeight = "0.02";                 // SAFETY_HEIGTH
    std::string ProfilesFile;                          // PROFILES_FILE
    std::string OffcutsRackFile;                       // OFFCUTS_RACK_FILE
    std::string PartsRackFile;                         // PARTS_RACK_FILE
    int ProfilesLabelPrintIndex = 0;                   // PROFILES_LABEL_PRINT_INDEX
    int OffcutsRackLabelPrintIndex = 0;                // OFFCUTS_RACK_LABEL_PRINT_INDEX
    int PartsRackLabelPrintIndex = 0;                  // PARTS_RACK_LABEL_PRINT_INDEX
    int LayoutsLabelPrintIndex = 0;                    // LAYOUTS_LABEL_PRINT_INDEX
    bool DisableOffcutsRack = true;                    // CheckBoxDisableOffcutsRack
    bool DisablePartsRack = true;                      // CheckBoxDisablePartsRack
    std::string DirOffcuts;                            // DIR_OFFCUTS
    std::string DirProfiles;                           // DIR_PROFILES
    std::string DirPartsRack;                          // DIR_PARTS_RACK
    std::string DirImportDxfs;                         // DIR_IMPORT_DXFS
    std::string DirExportOffcutsTxt;                   // DIR_EXPORT_OFFCUTS_TXT
    std::string DirExportOffcutsExcel;                 // DIR_EXPORT_OFFCUTS_EXCEL
    std::string DirExportPartsRackTxt;                 // DIR_EXPORT_PARTS_RACK_TXT
    std::string DirExportPartsRackExcel;               // DIR_EXPORT_PARTS_RACK_EXCEL
    std::string DirExportHtml;                         // DIR_EXPORT_HTML
    std::string DirExportDxf;                          // DIR_EXPORT_DXF
    std::string DirExportCnc;                          // DIR_EXPORT_CNC
    int LayoutsOrderStyle = 0;                         // LAYOUTS_ORDER_STYLE (default: the current value)
    bool LayoutsShowLabel = true;                      // LAYOUTS_SHOW_LABEL (default: the current value)
    bool LayoutsShowPosition = true;                   // LAYOUTS_SHOW_POSITION
    bool LayoutsShowDimension = true;                  // LAYOUTS_SHOW_DIMENSION
    bool LayoutsShowOffcut = true;                     // LAYOUTS_SHOW_OFFCUT
    std::string LayoutsPrintCol = "1";                 // LAYOUTS_PRINT_COL
    std::string LayoutsPrintRow = "1";                 // LAYOUTS_PRINT_ROW
    bool LayoutsPrintParts = false;                    // LAYOUTS_PRINT_PARTS
    bool AutoSaveOffcut = true;                        // AUTO_SAVE_OFFCUT (always written 0)
    bool AutoSavePartRack = true;                      // AUTO_SAVE_PARTRACK (always written 0)
    bool AutoSaveProfile = true;                       // AUTO_SAVE_PROFILE (always written 0)
};

// The start values with every folder set to startFolder (the program's state before any option
// file is read).
OptionSettings DefaultOptionSettings(const std::string& startFolder);

// What reading needs from the rest of the program.
struct OptionReadContext
{
    std::string startFolder; // default of every folder key
    int typeEntryCount = 0;  // entries of the type list editor (MATERIAL_TYPE must be below it)
};

// ReadOptionFile: reads every key of section "OPTION" into settings, each missing key taking its
// default (for the keys whose default is the current value, settings keeps it). A missing file
// reads as empty. Setting SCRAP_LEN1 and SCRAP_LEN2 runs OnChangeMinLength / OnChangeMinWidth;
// their warnings (at most one each) are returned in order, an empty list meaning no message.
std::vector<Outcome> ReadOptionFile(const std::filesystem::path& file, OptionSettings& settings,
                                    const OptionReadContext& context, const TextSource& texts);

// WriteOptionFile: writes every key into the file, keeping its other sections, keys and lines
// (nothing is erased first). Atomic: returns "" or "Unable to write to <file>".
[[nodiscard]] std::string WriteOptionFile(const std::filesystem::path& file, const OptionSettings& settings);

// startFolder / (name + ".opt"), the file WriteOptionFile(name) addresses.
std::filesystem::path OptionFilePath(const std::filesystem::path& startFolder, std::string_view name);

// The minimum offcut length box changed: its text read with ExtStrToInt; a value of 0 or more
// becomes MinOffcutLength. A negative value or a text that is not a number leaves it and returns
// "[" + reason + "]" + "MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID" with the Settings tab and the field
// SettingsField::MinOffcutLength1.
Outcome OnChangeMinLength(OptionSettings& settings, const TextSource& texts);
// The same for the hidden MinOffcutLength2 box ("MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID",
// field SettingsField::MinOffcutLength2).
Outcome OnChangeMinWidth(OptionSettings& settings, const TextSource& texts);

// FONT_SETUP_STYLES text of the four style flags ("B", "I", "U", "S" in that order).
std::string FontStylesText(const OptionSettings& settings);

} // namespace barvell::data
