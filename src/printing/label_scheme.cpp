/*
 * Stores label schemes in a profile file, one section per slot named `LABEL_SCHEME_` plus the slot
 * number. Each key is named after a form control. `LoadLabelScheme` reads every key with a default
 * value. The layout's row and column counts are read before its cells and widths, because those
 * counts limit which cells and widths are read. `SaveLabelScheme` first loads the existing file so
 * that its other content survives, then writes the same keys and saves. Both functions reject a
 * slot outside 1..`schemeCount` before touching the file.
 */
#include "printing/label_scheme.h"

#include "data/profile_file.h"

namespace barvell::printing {

namespace {

std::string CellKey(int r, int c)
{
    // Both indices are 1-based: row 2, column 3 gives "StringGridLabelDataFormat_2_3".
    return "StringGridLabelDataFormat_" + std::to_string(r) + "_" + std::to_string(c);
}

std::string WidthKey(int c)
{
    // For example, column 4 gives "StringGridLabelDataFormat_WIDTH_4".
    return "StringGridLabelDataFormat_WIDTH_" + std::to_string(c);
}

constexpr const char* OrientationKey = "PrinterSetupDialog1_ORI";

} // namespace

std::string LabelSchemeSection(int nIndex)
{
    // For example, slot 3 gives "LABEL_SCHEME_3".
    return "LABEL_SCHEME_" + std::to_string(nIndex);
}

bool LoadLabelScheme(const std::filesystem::path& sFileName, int nIndex, LabelScheme& scheme, int schemeCount)
{
    // Checked before the file is opened or `scheme` is touched, so a rejected index leaves
    // `scheme` exactly as it was.
    if (nIndex < 1 || nIndex > schemeCount)
        return false;
    const data::ProfileFile file(sFileName);
    const std::string s = LabelSchemeSection(nIndex);
    LabelSheetFields& f = scheme.sheet;
    LabelLayout& l = scheme.layout;
    // The measure is stored as a choice index, not as text.
    f.measure = file.ReadInteger(s, "ComboBoxMeasure", 0);
    f.LabelColNumber = file.ReadString(s, "EditLabelColNumber", "1");
    f.LabelRowNumber = file.ReadString(s, "EditLabelRowNumber", "1");
    f.LabelHorizontalGap = file.ReadString(s, "EditLabelHorizontalGap", "0");
    f.LabelVerticalGap = file.ReadString(s, "EditLabelVerticalGap", "0");
    f.WidthMarge = file.ReadString(s, "EditWidthMarge", "0");
    f.LengthMarge = file.ReadString(s, "EditLengthMarge", "0");
    l.top.enabled = file.ReadBool(s, "CheckBoxTopTitle", false);
    l.top.caption = file.ReadString(s, "EditTopTitleCaption", "");
    l.top.dataColumn = file.ReadInteger(s, "ComboBoxTopTitleData", 0);
    f.TopTitleWidth = file.ReadString(s, "EditTopTitleWidth", "0");
    l.left.enabled = file.ReadBool(s, "CheckBoxLeftTitle", false);
    l.left.caption = file.ReadString(s, "EditLeftTitleCaption", "");
    l.left.dataColumn = file.ReadInteger(s, "ComboBoxLeftTitleData", 0);
    f.LeftTitleLength = file.ReadString(s, "EditLeftTitleLength", "0");
    // A missing count reads as 0 and is clamped to 1. `SetColumns` also resets widths 1..C to 20,
    // the same value the width keys below fall back to.
    l.SetRows(file.ReadInteger(s, "ScrollBarLabelRowCount", 0));
    l.SetColumns(file.ReadInteger(s, "ScrollBarLabelColCount", 0));
    // Only cells inside the clamped R x C grid are read; the other cells keep whatever text
    // `scheme` already held.
    for (int r = 1; r <= l.rows; ++r)
        for (int c = 1; c <= l.columns; ++c)
            l.cells[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] =
                file.ReadString(s, CellKey(r, c), "");
    for (int c = 1; c <= l.columns; ++c)
        l.widths[static_cast<size_t>(c - 1)] =
            file.ReadInteger(s, WidthKey(c), LabelLayout::DefaultColumnWidth);
    // A scheme with no orientation key loads as portrait.
    scheme.portrait = file.ReadBool(s, OrientationKey, true);
    return true;
}

std::string SaveLabelScheme(const std::filesystem::path& sFileName, int nIndex, const LabelScheme& scheme,
                            int schemeCount)
{
    if (nIndex < 1 || nIndex > schemeCount)
        return {};
    data::ProfileFile file;
    std::error_code error;
    // A file that exists but cannot be read is not replaced by one holding only this scheme.
    if (!file.Load(sFileName).empty() && std::filesystem::exists(sFileName, error))
        return "Unable to write to " + sFileName.string();
    // Sets the target path explicitly, since `Load` may have failed on a missing file.
    file.SetPath(sFileName);
    const std::string s = LabelSchemeSection(nIndex);
    const LabelSheetFields& f = scheme.sheet;
    const LabelLayout& l = scheme.layout;
    file.WriteInteger(s, "ComboBoxMeasure", f.measure);
    file.WriteString(s, "EditLabelColNumber", f.LabelColNumber);
    file.WriteString(s, "EditLabelRowNumber", f.LabelRowNumber);
    file.WriteString(s, "EditLabelHorizontalGap", f.LabelHorizontalGap);
    file.WriteString(s, "EditLabelVerticalGap", f.LabelVerticalGap);
    file.WriteString(s, "EditWidthMarge", f.WidthMarge);
    file.WriteString(s, "EditLengthMarge", f.LengthMarge);
    file.WriteBool(s, "CheckBoxTopTitle", l.top.enabled);
    file.WriteString(s, "EditTopTitleCaption", l.top.caption);
    file.WriteInteger(s, "ComboBoxTopTitleData", l.top.dataColumn);
    file.WriteString(s, "EditTopTitleWidth", f.TopTitleWidth);
    file.WriteBool(s, "CheckBoxLeftTitle", l.left.enabled);
    file.WriteString(s, "EditLeftTitleCaption", l.left.caption);
    file.WriteInteger(s, "ComboBoxLeftTitleData", l.left.dataColumn);
    file.WriteString(s, "EditLeftTitleLength", f.LeftTitleLength);
    // The counts are written as held. Load reads only rows 1..R and columns 1..C back, so keys
    // left beyond those from a larger layout are never read.
    file.WriteInteger(s, "ScrollBarLabelRowCount", l.rows);
    file.WriteInteger(s, "ScrollBarLabelColCount", l.columns);
    for (int r = 1; r <= l.rows; ++r)
        for (int c = 1; c <= l.columns; ++c)
            file.WriteString(s, CellKey(r, c),
                             l.cells[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]);
    // Widths are written only for the shown columns, matching what load reads.
    for (int c = 1; c <= l.columns; ++c)
        file.WriteInteger(s, WidthKey(c), l.widths[static_cast<size_t>(c - 1)]);
    file.WriteBool(s, OrientationKey, scheme.portrait);
    // Passes through `Save`'s result unchanged.
    return file.Save();
}

} // namespace barvell::printing
