/*
 * Converts the typed texts of the label sheet fields into label geometry in inches, then places
 * data rows onto the label positions of successive pages. Blank boxes first get default texts.
 * Counts must be whole numbers of at least 1; lengths must be decimals in the locale's format and
 * not negative. The first bad field stops the reading and is returned with its field id, leaving
 * the earlier geometry fields already set. `ReadPrintOptions` runs the sheet reading first,
 * because the start position is bounded by the row and column counts it fills in. `PlaceLabels`
 * then uses the finished geometry.
 */
#include "printing/label_sheet.h"

#include "data/cell_values.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"

#include <charconv>
#include <cmath>

namespace barvell::printing {

namespace {

// Reads a decimal number written with the locale's separator, as the boxes show it. Throws
// ConvertError quoting the text for anything else.
double StrToFloat(const std::string& text)
{
    // Parsing uses the trimmed text, but the error message quotes the text exactly as typed.
    const std::string trimmed = data::Trim(text);
    auto fail = [&]() { return data::ConvertError("'" + text + "' is not a valid floating point value"); };
    const std::string separator = engine::DecimalSeparator();
    std::string plain;
    for (size_t i = 0; i < trimmed.size();) {
        // Each locale separator becomes '.', so with a "," separator, "1,5" parses as 1.5. When
        // the separator is itself '.', this branch matches first and the point branch below is
        // never reached.
        if (trimmed.compare(i, separator.size(), separator) == 0) {
            plain.push_back('.');
            i += separator.size();
        } else if (trimmed[i] == '.') {
            throw fail(); // a point where the locale writes something else
        } else {
            plain.push_back(trimmed[i++]);
        }
    }
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    // `from_chars` does not accept a leading '+', so it is skipped by hand: "+2" reads as 2.
    if (first != last && *first == '+')
        ++first;
    double value = 0;
    // Accepts both fixed and exponent forms. `end != last` rejects trailing text such as "2cm",
    // `first == last` rejects a lone "+", and `isfinite` rejects "inf" and "nan".
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (plain.empty() || error != std::errc() || end != last || first == last || !std::isfinite(value))
        throw fail();
    return value;
}

struct FieldCheck
{
    std::string reason;
    bool ok = true;
};

data::Outcome Invalid(const std::string& reason, data::SettingsField field, const data::TextSource& texts)
{
    data::Outcome out;
    // The reason is shown in brackets before the message text looked up under "MSG_INVALID_DATA";
    // an out-of-range count gives empty brackets.
    out.message = "[" + reason + "]" + texts.Text("MSG_INVALID_DATA");
    out.field = field;
    return out;
}

// A whole number within [low, high]; reason empty when it converted but is out of range.
bool ReadWhole(const std::string& text, int low, int high, int& value, std::string& reason)
{
    data::CellNumber read = data::ReadCell(data::CellKind::WholeNumber, text);
    reason = std::move(read.error);
    value = read.value;
    // The value is stored even when it is out of range; only the return value reports the failure.
    return reason.empty() && value >= low && value <= high;
}

bool ReadLength(const std::string& text, double factor, double& inches, std::string& reason)
{
    double value = 0;
    try {
        value = StrToFloat(text);
    } catch (const data::ConvertError& e) {
        reason = e.what();
        return false;
    }
    reason.clear();
    // Zero is allowed. A negative length fails with an empty reason.
    inches = value * factor;
    return inches >= 0;
}

} // namespace

data::Outcome ReadPrintLabelOption(LabelSheetFields& fields, const PrintablePage& page,
                                   const data::TextSource& texts, LabelGeometry& geometry)
{
    // Any measure other than millimetres is read as inches.
    const double factor = fields.measure == MeasureMillimetre ? MillimetreToInch : 1.0;

    struct Box
    {
        std::string* text;
        const char* emptyText;
    };
    const Box boxes[] = {
        {&fields.LabelColNumber, "3"},   {&fields.LabelRowNumber, "10"}, {&fields.LabelHorizontalGap, "0"},
        {&fields.LabelVerticalGap, "0"}, {&fields.LengthMarge, "0"},     {&fields.WidthMarge, "0"},
        {&fields.TopTitleWidth, "0.3"},  {&fields.LeftTitleLength, "1"},
    };
    // Defaults are written back into `fields` themselves, so the caller's texts show what was
    // used.
    for (const Box& box : boxes)
        if (data::Trim(*box.text).empty())
            *box.text = box.emptyText;

    std::string reason;
    // 1 << 20 is 1048576 labels.
    constexpr int MaxCount = 1 << 20; // far beyond any sheet; keeps the arithmetic finite
    // Columns are checked first, then rows, then the lengths in table order; the first failure
    // decides which field is reported.
    if (!ReadWhole(fields.LabelColNumber, 1, MaxCount, geometry.columns, reason))
        return Invalid(reason, data::SettingsField::LabelColNumber, texts);
    if (!ReadWhole(fields.LabelRowNumber, 1, MaxCount, geometry.rows, reason))
        return Invalid(reason, data::SettingsField::LabelRowNumber, texts);

    struct Length
    {
        const std::string& text;
        double& inches;
        data::SettingsField field;
    };
    const Length lengths[] = {
        {fields.LabelHorizontalGap, geometry.horizontalGap, data::SettingsField::LabelHorizontalGap},
        {fields.LabelVerticalGap, geometry.verticalGap, data::SettingsField::LabelVerticalGap},
        {fields.LengthMarge, geometry.lengthMarge, data::SettingsField::LengthMarge},
        {fields.WidthMarge, geometry.widthMarge, data::SettingsField::WidthMarge},
        {fields.TopTitleWidth, geometry.topTitleWidth, data::SettingsField::TopTitleWidth},
        {fields.LeftTitleLength, geometry.leftTitleLength, data::SettingsField::LeftTitleLength},
    };
    for (const Length& length : lengths)
        if (!ReadLength(length.text, factor, length.inches, reason))
            return Invalid(reason, length.field, texts);

    // A non-positive dpi is treated as 1, so the division below cannot be by zero.
    const double dpi = page.dpi > 0 ? page.dpi : 1;
    // For example, with 800 pixels at 100 dpi (8 inches), margins of 0.5, 3 columns and gaps of
    // 0.25, the width is (8 − 1 − 0.5) / 3 ≈ 2.17 inches.
    geometry.labelWidth =
        (page.widthPx / dpi - 2 * geometry.lengthMarge - (geometry.columns - 1) * geometry.horizontalGap) /
        geometry.columns;
    geometry.labelHeight =
        (page.heightPx / dpi - 2 * geometry.widthMarge - (geometry.rows - 1) * geometry.verticalGap) /
        geometry.rows;
    return {};
}

data::Outcome ReadPrintOptions(LabelSheetFields& fields, const PrintablePage& page,
                               const data::TextSource& texts, LabelGeometry& geometry)
{
    data::Outcome out = ReadPrintLabelOption(fields, page, texts, geometry);
    if (!out.Ok())
        return out;
    std::string reason;
    // The start position must lie on the sheet: row 1..`rows`, column 1..`columns` of the geometry
    // just read.
    if (!ReadWhole(fields.PrintLabelFromRow, 1, geometry.rows, geometry.startRow, reason))
        return Invalid(reason, data::SettingsField::PrintLabelFromRow, texts);
    if (!ReadWhole(fields.PrintLabelFromCol, 1, geometry.columns, geometry.startColumn, reason))
        return Invalid(reason, data::SettingsField::PrintLabelFromCol, texts);
    return {};
}

std::vector<LabelPlacement> PlaceLabels(const LabelGeometry& g, int fromRow, int toRow)
{
    std::vector<LabelPlacement> out;
    // An empty or reversed range, or a sheet without slots, places nothing.
    if (fromRow < 1 || toRow < fromRow || g.rows < 1 || g.columns < 1)
        return out;
    int next = fromRow;
    // Each page offers `rows` × `columns` slots in row-major order, and pages are added until
    // every data row up to `toRow` is placed.
    for (int page = 0; next <= toRow; ++page) {
        for (int a = 0; a < g.rows && next <= toRow; ++a) {
            for (int c = 0; c < g.columns && next <= toRow; ++c) {
                // Only on the first page, slots before the start position stay empty. With start
                // row 2 and column 2 on 3 columns, slots (0,0), (0,1), (0,2) and (1,0) are
                // skipped.
                if (page == 0 && (a < g.startRow - 1 || (a == g.startRow - 1 && c < g.startColumn - 1)))
                    continue;
                LabelPlacement p;
                p.dataRow = next++;
                p.page = page;
                p.labelRow = a;
                p.labelColumn = c;
                // Offsets are in inches: with `labelWidth` 2, `horizontalGap` 0.25 and c = 2, x is
                // 4.5 plus `lengthMarge` (the horizontal margin; `widthMarge` is the vertical
                // one).
                p.x = (g.labelWidth + g.horizontalGap) * c + g.lengthMarge;
                p.y = (g.labelHeight + g.verticalGap) * a + g.widthMarge;
                out.push_back(p);
            }
        }
    }
    return out;
}

} // namespace barvell::printing
