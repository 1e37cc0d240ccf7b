/*
 * Reads and writes the program's option settings as keys of one profile section through a single
 * walk, VisitOptions, which names each key with its default and the way it is stored. Reader,
 * Writer and KeyLister each give those storage kinds a meaning, so reading, writing and listing
 * always handle the same keys in the same order. Reading fills an OptionSettings, converts the two
 * minimum offcut texts as they arrive and gathers warnings for unreadable flags, bad sizes and a
 * file that looks cut off. Writing puts every field back in its stored spelling and saves the
 * profile.
 */
#include "data/option_file.h"

#include <algorithm>
#include <optional>

#include "data/cell_values.h"
#include "data/profile_file.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"

namespace barvell::data {

namespace {

// Every key read or written here lives in this one section.
constexpr std::string_view Section = "OPTION";

// Walks every key of the option file in reading order; the reader and the writer below give the
// walk its meaning, so both always handle the same keys.
template <typename Visitor> void VisitOptions(OptionSettings& s, Visitor& v)
{
    // The order matters: PARTS_IN_LAYOUT must come first and the Settings tab keys must end with
    // OFFCUT_LEN_ROTATABLE, because ReadOptionFile uses that stretch of the walk to spot a cut-off
    // file.
    v.Bool("PARTS_IN_LAYOUT", s.PartsInLayout, false);
    v.Bool("PRINTING_COMMENT", s.PrintingComment, true);

    v.Text("BLADE_WIDTH", s.BladeWidth, "0");
    v.Flag("FAST_OPTIMIZE", s.FastOptimize, true);
    v.Flag("COST_OPTIMIZE", s.CostOptimize, true);
    v.Bool("BUNDLE_OPTIMIZE", s.BundleOptimize, false);
    v.CutMode("GUILLOTINE", s.CutMode);
    v.Flag("ORDER_OPTIMIZE", s.OrderOptimize, false);
    v.TextKeep("MEASURE", s.Measure);
    v.Text("PRINTERFONTSIZE", s.PrinterFontSize, "72");
    v.Text("PRINTERFONTNAME", s.PrinterFontName, "MS Mincho");
    v.Text("PRINTERFONTSIZELABEL", s.PrinterFontSizeLabel, "72");
    v.Text("PRINTERFONTNAMELABEL", s.PrinterFontNameLabel, "MS Mincho");
    v.Text("PRINTERFONTSIZEDIM", s.PrinterFontSizeDim, "72");
    v.Text("PRINTERFONTNAMEDIM", s.PrinterFontNameDim, "MS Mincho");
    v.Text("PRINTERFONTSIZEPOSITION", s.PrinterFontSizePosition, "72");
    v.Text("PRINTERFONTNAMEPOSITION", s.PrinterFontNamePosition, "MS Mincho");
    v.Text("PRINTERFONTSIZECUTSEQ", s.PrinterFontSizeCutSeq, "72");
    v.Text("PRINTERFONTNAMECUTSEQ", s.PrinterFontNameCutSeq, "MS Mincho");
    v.Text("MIN_OFFCUT_SIZE", s.MinOffcutSize, "0");
    v.Text("LENGTH_EDGE", s.LengthEdge, "0");
    v.Text("WIDTH_EDGE", s.WidthEdge, "0");
    // The third argument picks the conversion: false converts the text into MinOffcutLength, true
    // (the next line) into MinOffcutWidth.
    v.MinLength("SCRAP_LEN1", s.MinOffcutLength1, false);
    v.MinLength("SCRAP_LEN2", s.MinOffcutLength2, true);
    v.Bool("OFFCUT_LEN_ROTATABLE", s.OffcutRotatable, true);

    v.Text("SHEET_COLOR", s.SheetColor, "32768");
    v.Text("PART_COLOR", s.PartColor, "16776960");
    v.Text("EDGE_COLOR", s.EdgeColor, "8421504");
    v.Text("OFFCUT_COLOR", s.OffcutColor, "65280");
    v.Bool("Z_AXIS", s.ZAxis, true);
    v.Text("DRILL_DEPTH", s.DrillDepth, "-0.02");
    v.Text("SAFETY_HEIGTH", s.SafetyHeight, "0.02");
    v.Text("PROJECT_TITLE", s.PrintTitle, "");
    v.MaterialType("MATERIAL_TYPE", s.MaterialType);
    v.Text("SHEETS_FILE", s.SheetsFile, "");
    v.Text("PARTS_FILE", s.PartsFile, "");
    v.Text("PROFILES_FILE", s.ProfilesFile, "");
    v.Text("OFFCUTS_RACK_FILE", s.OffcutsRackFile, "");
    v.Text("PARTS_RACK_FILE", s.PartsRackFile, "");
    v.Int("SHEETS_LABEL_PRINT_INDEX", s.SheetsLabelPrintIndex, 0);
    v.Int("PARTS_LABEL_PRINT_INDEX", s.PartsLabelPrintIndex, 0);
    v.Int("PROFILES_LABEL_PRINT_INDEX", s.ProfilesLabelPrintIndex, 0);
    v.Int("OFFCUTS_RACK_LABEL_PRINT_INDEX", s.OffcutsRackLabelPrintIndex, 0);
    v.Int("PARTS_RACK_LABEL_PRINT_INDEX", s.PartsRackLabelPrintIndex, 0);
    v.Int("LAYOUTS_LABEL_PRINT_INDEX", s.LayoutsLabelPrintIndex, 0);
    v.Bool("CheckBoxDisableOffcutsRack", s.DisableOffcutsRack, true);
    v.Bool("CheckBoxDisablePartsRack", s.DisablePartsRack, true);

    v.Folder("DIR_SHEETS", s.DirSheets);
    v.Folder("DIR_PARTS", s.DirParts);
    v.Folder("DIR_OFFCUTS", s.DirOffcuts);
    v.Folder("DIR_PROFILES", s.DirProfiles);
    v.Folder("DIR_PARTS_RACK", s.DirPartsRack);
    v.Folder("DIR_IMPORT_SHEETS_TXT", s.DirImportSheetsTxt);
    v.Folder("DIR_IMPORT_SHEETS_EXCEL", s.DirImportSheetsExcel);
    v.Folder("DIR_IMPORT_PARTS_TXT", s.DirImportPartsTxt);
    v.Folder("DIR_IMPORT_PARTS_EXCEL", s.DirImportPartsExcel);
    v.Folder("DIR_IMPORT_DXFS", s.DirImportDxfs);
    v.Folder("DIR_EXPORT_SHEETS_TXT", s.DirExportSheetsTxt);
    v.Folder("DIR_EXPORT_SHEETS_EXCEL", s.DirExportSheetsExcel);
    v.Folder("DIR_EXPORT_PARTS_TXT", s.DirExportPartsTxt);
    v.Folder("DIR_EXPORT_PARTS_EXCEL", s.DirExportPartsExcel);
    v.Folder("DIR_EXPORT_OFFCUTS_TXT", s.DirExportOffcutsTxt);
    v.Folder("DIR_EXPORT_OFFCUTS_EXCEL", s.DirExportOffcutsExcel);
    v.Folder("DIR_EXPORT_PARTS_RACK_TXT", s.DirExportPartsRackTxt);
    v.Folder("DIR_EXPORT_PARTS_RACK_EXCEL", s.DirExportPartsRackExcel);
    v.Folder("DIR_EXPORT_HTML", s.DirExportHtml);
    v.Folder("DIR_EXPORT_DXF", s.DirExportDxf);
    v.Folder("DIR_EXPORT_CNC", s.DirExportCnc);
    v.Folder("DIR_REPORT", s.DirReport);
    v.Text("OFFCUTS_PREFIX", s.OffcutsPrefix, "");
    v.IntKeep("APP_LEFT", s.AppLeft);
    v.IntKeep("APP_TOP", s.AppTop);
    v.WinStyle("APP_WIN_STYLE", s.AppMaximized);
    // One key per column, SHEETS_GRID_COL_0, SHEETS_GRID_COL_1 and so on; a missing key leaves the
    // width the settings already hold.
    for (size_t i = 0; i < s.SheetsColWidths.size(); ++i)
        v.IntKeep("SHEETS_GRID_COL_" + std::to_string(i), s.SheetsColWidths[i]);
    for (size_t i = 0; i < s.PartsColWidths.size(); ++i)
        v.IntKeep("PARTS_GRID_COL_" + std::to_string(i), s.PartsColWidths[i]);
    v.IntKeep("LAYOUTS_ORDER_STYLE", s.LayoutsOrderStyle);
    v.BoolKeep("LAYOUTS_SHOW_LABEL", s.LayoutsShowLabel);
    v.BoolKeep("LAYOUTS_SHOW_POSITION", s.LayoutsShowPosition);
    v.BoolKeep("LAYOUTS_SHOW_DIMENSION", s.LayoutsShowDimension);
    v.BoolKeep("LAYOUTS_SHOW_OFFCUT", s.LayoutsShowOffcut);
    v.Text("LAYOUTS_PRINT_COL", s.LayoutsPrintCol, "1");
    v.Text("LAYOUTS_PRINT_ROW", s.LayoutsPrintRow, "1");
    v.Bool("LAYOUTS_PRINT_PARTS", s.LayoutsPrintParts, false);
    v.Speed("TRACK_OPTIMIZE_SPEED", s.SpeedLevel);
    v.Bool("AUTO_SAVE_PANEL", s.AutoSavePanel, true);
    v.Bool("AUTO_SAVE_PART", s.AutoSavePart, true);
    // These three read like Bool, but the Writer always stores "0", so a file saved by the program
    // reads them back as false.
    v.WrittenOff("AUTO_SAVE_OFFCUT", s.AutoSaveOffcut, true);
    v.WrittenOff("AUTO_SAVE_PARTRACK", s.AutoSavePartRack, true);
    v.WrittenOff("AUTO_SAVE_PROFILE", s.AutoSaveProfile, true);
    v.Text("LABEL_FONT_NAME", s.LabelFontName, "MS Mincho");
    v.Int("LABEL_FONT_SIZE", s.LabelFontSize, 8);
    // The Reader always sets this to false whatever the file holds; only the Writer uses the
    // stored value.
    v.WriteOnly("AUTO_SETUP_PRINTER_FONT_SIZE", s.AutoSetupPrinterFontSize);
    v.Int("AUTO_PRINTER_FONT_ZOOM", s.AutoPrinterFontZoom, 99);
    v.Bool("REPORT_RAW_PANELS", s.ReportRawPanels, true);
    v.FontStyles("FONT_SETUP_STYLES", s);
    v.Text("PLAN_METHOD", s.PlanMethod, "standard");
    v.Int("PLAN_TIME_LIMIT", s.PlanTimeLimit, 10);
}

// Fills the settings from the profile. Each method either takes the file's value or falls back to
// a default (a fixed one, the field's current value, or the start folder). It holds references
// only, so the file, settings, context and texts must outlive it.
class Reader
{
  public:
    Reader(const ProfileFile& file, OptionSettings& settings, const OptionReadContext& context,
           const TextSource& texts)
        : m_File(file), m_Settings(settings), m_Context(context), m_Texts(texts)
    {
    }

    std::vector<Outcome> Warnings;
    // Every key of the walk, in order.
    std::vector<std::string> Keys;

    void Text(const std::string& key, std::string& field, std::string_view def)
    {
        field = m_File.ReadString(Section, key, def);
    }
    void TextKeep(const std::string& key, std::string& field)
    {
        field = m_File.ReadString(Section, key, field);
    }
    void Folder(const std::string& key, std::string& field)
    {
        // A missing folder key falls back to the start folder of the read context, which is the
        // same folder DefaultOptionSettings gives every folder.
        field = m_File.ReadString(Section, key, m_Context.startFolder);
    }
    // Flags written "T"/"F": any usual spelling of true or false counts; another value reads as
    // false, as it always did, and is named.
    void Flag(const std::string& key, bool& field, bool def)
    {
        Keys.push_back(key);
        const std::optional<std::string> text = m_File.Find(Section, key);
        if (!text) {
            field = def;
            return;
        }
        // An unreadable value warns and reads as false even when the default is true; only a
        // missing key takes the default.
        const std::optional<bool> value = FlagValue(*text);
        if (!value)
            Unreadable(key, *text, "false");
        field = value.value_or(false);
    }
    // Flags written "1"/"0": a whole number counts as before (not 0 is true), and so does any usual
    // spelling of true or false; another value keeps the default and is named.
    void Bool(const std::string& key, bool& field, bool def)
    {
        Keys.push_back(key);
        const std::optional<std::string> text = m_File.Find(Section, key);
        if (!text) {
            field = def;
            return;
        }
        // Reading with two different defaults separates a parsed whole number from a fallback: the
        // reads agree only when the text itself was read as a number. For example, "12" gives 12
        // twice, so it counts as whole and reads true, while "yes" gives 0 and 1 and goes on to
        // FlagValue.
        const bool whole = m_File.ReadInteger(Section, key, 0) == m_File.ReadInteger(Section, key, 1);
        const std::optional<bool> value = FlagValue(*text);
        if (whole)
            field = m_File.ReadInteger(Section, key, 0) != 0;
        else if (value)
            field = *value;
        else
            field = def;
        // An empty value quietly keeps the default; only non-empty text that is neither a number
        // nor a flag spelling is named.
        if (!whole && !value && !text->empty())
            Unreadable(key, *text, def ? "true" : "false");
    }
    void BoolKeep(const std::string& key, bool& field) { Bool(key, field, field); }
    void Int(const std::string& key, int& field, int def) { field = m_File.ReadInteger(Section, key, def); }
    void IntKeep(const std::string& key, int& field) { field = m_File.ReadInteger(Section, key, field); }
    // Stored as a T/F flag that defaults to true, then kept as 1 or 0.
    void CutMode(const std::string& key, int& field)
    {
        bool guillotine = true;
        Flag(key, guillotine, true);
        field = guillotine ? 1 : 0;
    }
    void MaterialType(const std::string& key, int& field)
    {
        int value = m_File.ReadInteger(Section, key, 0);
        // Any index outside 0 up to typeEntryCount - 1 falls back to 0. With three type entries, a
        // stored 5 or -1 both read as 0.
        field = value < 0 || value >= m_Context.typeEntryCount ? 0 : value;
    }
    void Speed(const std::string& key, int& field)
    {
        // Out-of-range levels are pulled to the nearest end: -1 reads as 0 and 7 reads as 2.
        field = std::clamp(m_File.ReadInteger(Section, key, 0), 0, 2);
    }
    void WinStyle(const std::string& key, bool& field) { field = m_File.ReadInteger(Section, key, 0) != 0; }
    void WrittenOff(const std::string& key, bool& field, bool def) { Bool(key, field, def); }
    void WriteOnly(const std::string&, bool& field) { field = false; }
    // The text is stored as read, even when invalid. The matching OnChange function then converts
    // it into the numeric field of m_Settings, the same settings the walk is filling. A failed
    // conversion leaves the numeric field unchanged and adds its outcome to the warnings.
    void MinLength(const std::string& key, std::string& field, bool width)
    {
        field = m_File.ReadString(Section, key, "0");
        Outcome out = width ? OnChangeMinWidth(m_Settings, m_Texts) : OnChangeMinLength(m_Settings, m_Texts);
        if (!out.Ok())
            Warnings.push_back(std::move(out));
    }
    // Each letter counts wherever it appears and whatever else is present, so "BU" sets bold and
    // underline and clears italic and strike-out.
    void FontStyles(const std::string& key, OptionSettings& s)
    {
        const std::string styles = m_File.ReadString(Section, key, "");
        s.FontBold = styles.find('B') != std::string::npos;
        s.FontItalic = styles.find('I') != std::string::npos;
        s.FontUnderline = styles.find('U') != std::string::npos;
        s.FontStrikeOut = styles.find('S') != std::string::npos;
    }

  private:
    // Names the file, the key, the raw text and the value that was taken instead.
    void Unreadable(const std::string& key, const std::string& text, const char* taken)
    {
        Outcome out;
        out.message =
            "The option file " + m_File.Path().string() + ": " + key + "=" + text +
            " is neither true nor false (1, T, true, yes, on or 0, F, false, no, off); it reads as " + taken;
        Warnings.push_back(std::move(out));
    }

    const ProfileFile& m_File;
    OptionSettings& m_Settings;
    const OptionReadContext& m_Context;
    const TextSource& m_Texts;
};

// Stores every field in the spelling its Reader counterpart accepts: "T"/"F" for Flag, "1"/"0" for
// the Bool kinds, decimal text for integers. Defaults are ignored, so every walked key is written.
class Writer
{
  public:
    explicit Writer(ProfileFile& file) : m_File(file) {}

    void Text(const std::string& key, const std::string& field, std::string_view) { Put(key, field); }
    void TextKeep(const std::string& key, const std::string& field) { Put(key, field); }
    void Folder(const std::string& key, const std::string& field) { Put(key, field); }
    void Flag(const std::string& key, bool field, bool) { Put(key, field ? "T" : "F"); }
    void Bool(const std::string& key, bool field, bool) { Put(key, field ? "1" : "0"); }
    void BoolKeep(const std::string& key, bool field) { Put(key, field ? "1" : "0"); }
    void Int(const std::string& key, int field, int) { Put(key, std::to_string(field)); }
    void IntKeep(const std::string& key, int field) { Put(key, std::to_string(field)); }
    void CutMode(const std::string& key, int field)
    {
        // Only 1 and 0 are written; any other value writes no key.
        if (field == 1)
            Put(key, "T");
        else if (field == 0)
            Put(key, "F");
    }
    void MaterialType(const std::string& key, int field) { Put(key, std::to_string(field)); }
    void Speed(const std::string& key, int field) { Put(key, std::to_string(field)); }
    void WinStyle(const std::string& key, bool field) { Put(key, field ? "1" : "0"); }
    void WrittenOff(const std::string& key, bool, bool) { Put(key, "0"); }
    void WriteOnly(const std::string& key, bool field) { Put(key, field ? "1" : "0"); }
    void MinLength(const std::string& key, const std::string& field, bool) { Put(key, field); }
    void FontStyles(const std::string& key, const OptionSettings& s) { Put(key, FontStylesText(s)); }

  private:
    void Put(const std::string& key, std::string_view value) { m_File.WriteString(Section, key, value); }
    ProfileFile& m_File;
};

// Converts a setting's length text into target and returns an empty outcome on success. A negative
// value, or a ConvertError thrown by ReadSettingLength, leaves target unchanged. The outcome then
// reads "[reason]" followed by the localised message and points at the Settings tab and its field.
// For example, "-2" gives "['-2' is below 0]" plus the message.
Outcome MinValueChanged(const std::string& text, int32_t& target, const char* messageKey, SettingsField field,
                        const TextSource& texts)
{
    std::string reason;
    try {
        const int32_t value = ReadSettingLength(text);
        if (value >= 0) {
            target = value;
            return {};
        }
        reason = "'" + Trim(text) + "' is below 0";
    } catch (const ConvertError& error) {
        reason = error.what();
    }
    Outcome out;
    out.message = "[" + reason + "]" + texts.Text(messageKey);
    out.tab = Tab::Settings;
    out.field = field;
    return out;
}

// Lists the keys of the walk.
class KeyLister
{
  public:
    std::vector<std::string> Keys;
    template <typename... Rest> void Text(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void TextKeep(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void Folder(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void Flag(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void Bool(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void BoolKeep(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void Int(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void IntKeep(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void CutMode(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void MaterialType(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void Speed(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void WinStyle(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void WrittenOff(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void WriteOnly(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void MinLength(const std::string& key, Rest&&...) { Keys.push_back(key); }
    template <typename... Rest> void FontStyles(const std::string& key, Rest&&...) { Keys.push_back(key); }
};

std::vector<std::string> AllOptionKeys()
{
    // Only the sizes of the column-width arrays in a default OptionSettings affect the list,
    // through their per-column keys.
    OptionSettings settings;
    KeyLister lister;
    VisitOptions(settings, lister);
    return std::move(lister.Keys);
}

} // namespace

// Trims and lowercases first, so " TRUE " and "On" read true and " No" reads false. Anything
// outside the two spelling sets, the empty text included, gives no value.
std::optional<bool> FlagValue(std::string_view text)
{
    const std::string value = AsciiLower(Trim(std::string(text)));
    if (value == "1" || value == "t" || value == "true" || value == "yes" || value == "y" || value == "on")
        return true;
    if (value == "0" || value == "f" || value == "false" || value == "no" || value == "n" || value == "off")
        return false;
    return std::nullopt;
}

OptionSettings DefaultOptionSettings(const std::string& startFolder)
{
    OptionSettings s;
    // The same 22 folders the walk reads; each one starts at the start folder.
    for (std::string* dir : {&s.DirSheets,
                             &s.DirParts,
                             &s.DirImportSheetsTxt,
                             &s.DirImportSheetsExcel,
                             &s.DirImportPartsTxt,
                             &s.DirImportPartsExcel,
                             &s.DirExportSheetsTxt,
                             &s.DirExportSheetsExcel,
                             &s.DirExportPartsTxt,
                             &s.DirExportPartsExcel,
                             &s.DirReport,
                             &s.DirOffcuts,
                             &s.DirProfiles,
                             &s.DirPartsRack,
                             &s.DirImportDxfs,
                             &s.DirExportOffcutsTxt,
                             &s.DirExportOffcutsExcel,
                             &s.DirExportPartsRackTxt,
                             &s.DirExportPartsRackExcel,
                             &s.DirExportHtml,
                             &s.DirExportDxf,
                             &s.DirExportCnc})
        *dir = startFolder;
    return s;
}

std::vector<Outcome> ReadOptionFile(const std::filesystem::path& file, OptionSettings& settings,
                                    const OptionReadContext& context, const TextSource& texts)
{
    ProfileFile profile(file);
    // The reader writes straight into settings, so keys missing from the file take their walk
    // defaults, and the Keep kinds keep whatever settings held on entry.
    Reader reader(profile, settings, context, texts);
    VisitOptions(settings, reader);
    // The program writes every key, PARTS_IN_LAYOUT first and the Settings tab's keys (up to
    // OFFCUT_LEN_ROTATABLE) next: a file that holds the first but lacks one of those was cut off,
    // and the missing keys would silently take their defaults (a blade width of 0 instead of 3).
    // Files written by hand without PARTS_IN_LAYOUT, and later keys left out on purpose (folders,
    // file names), are taken as they are.
    const std::vector<std::string> keys = AllOptionKeys();
    // If OFFCUT_LEN_ROTATABLE were not in the walk, the check would cover every key.
    const auto settingsEnd = std::find(keys.begin(), keys.end(), "OFFCUT_LEN_ROTATABLE");
    const bool cutOff =
        profile.ValueExists(Section, "PARTS_IN_LAYOUT") &&
        std::any_of(keys.begin(), settingsEnd == keys.end() ? keys.end() : settingsEnd + 1,
                    [&profile](const std::string& key) { return !profile.ValueExists(Section, key); });
    if (cutOff) {
        std::vector<std::string> missing;
        // Once the file is judged cut off, the warning names every missing key, not only those of
        // the Settings tab.
        for (const std::string& key : keys)
            if (!profile.ValueExists(Section, key))
                missing.push_back(key);
        if (!missing.empty()) {
            std::string names;
            // The list stops at 12 names. With 15 missing keys it shows twelve names and then "
            // and 3 more".
            for (size_t i = 0; i < missing.size() && i < 12; ++i)
                names += (i ? ", " : "") + missing[i];
            if (missing.size() > 12)
                names += " and " + std::to_string(missing.size() - 12) + " more";
            Outcome out;
            out.message =
                "The option file " + file.string() + " lacks " + std::to_string(missing.size()) +
                (missing.size() == 1 ? " key, which takes its default" : " keys, which take their defaults") +
                " (the file may be cut off): " + names;
            reader.Warnings.push_back(std::move(out));
        }
    }
    // Returns the flag and size warnings gathered in walk order, followed by the cut-off warning
    // if there is one.
    return std::move(reader.Warnings);
}

std::string WriteOptionFile(const std::filesystem::path& file, const OptionSettings& settings)
{
    // Values are written into this profile and saved together at the end, so the returned text is
    // whatever Save reports.
    ProfileFile profile(file);
    Writer writer(profile);
    // The walk only reads the settings when writing.
    VisitOptions(const_cast<OptionSettings&>(settings), writer);
    return profile.Save();
}

std::filesystem::path OptionFilePath(const std::filesystem::path& startFolder, std::string_view name)
{
    // The name gets ".opt" appended under the start folder, so "default" becomes
    // startFolder/default.opt.
    return startFolder / (std::string(name) + ".opt");
}

// Converts the minimum offcut length text into MinOffcutLength. A bad text keeps the old number
// and returns a warning that points at the MinOffcutLength1 field.
Outcome OnChangeMinLength(OptionSettings& settings, const TextSource& texts)
{
    return MinValueChanged(settings.MinOffcutLength1, settings.MinOffcutLength,
                           "MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID", SettingsField::MinOffcutLength1, texts);
}

// The same for the width: MinOffcutLength2 into MinOffcutWidth.
Outcome OnChangeMinWidth(OptionSettings& settings, const TextSource& texts)
{
    return MinValueChanged(settings.MinOffcutLength2, settings.MinOffcutWidth,
                           "MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID", SettingsField::MinOffcutLength2, texts);
}

// Writes the letters always in the order B, I, U, S, one for each style that is set, and gives an
// empty text when none is set. The Reader's FontStyles accepts these letters in any order.
std::string FontStylesText(const OptionSettings& s)
{
    std::string out;
    if (s.FontBold)
        out += 'B';
    if (s.FontItalic)
        out += 'I';
    if (s.FontUnderline)
        out += 'U';
    if (s.FontStrikeOut)
        out += 'S';
    return out;
}

} // namespace barvell::data
