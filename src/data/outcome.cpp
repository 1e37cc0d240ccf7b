/*
 * Maps each SettingsField to the name a message uses for it when no window shows the field. Job
 * settings give their option-file key, such as "SCRAP_LEN1". Label-dialog fields give their box
 * names, such as "EditLabelColNumber". None gives "".
 */
#include "data/outcome.h"

namespace barvell::data {

std::string_view SettingsFieldKey(SettingsField field)
{
    switch (field) {
    case SettingsField::None:
        return "";
    case SettingsField::BladeWidth:
        return "BLADE_WIDTH";
    case SettingsField::MinOffcutLength1:
        return "SCRAP_LEN1";
    case SettingsField::MinOffcutLength2:
        return "SCRAP_LEN2";
    case SettingsField::MinOffcutSize:
        return "MIN_OFFCUT_SIZE";
    case SettingsField::LengthEdge:
        return "LENGTH_EDGE";
    case SettingsField::WidthEdge:
        return "WIDTH_EDGE";
    case SettingsField::LabelColNumber:
        return "EditLabelColNumber";
    case SettingsField::LabelRowNumber:
        return "EditLabelRowNumber";
    case SettingsField::LabelHorizontalGap:
        return "EditLabelHorizontalGap";
    case SettingsField::LabelVerticalGap:
        return "EditLabelVerticalGap";
    case SettingsField::LengthMarge:
        return "EditLengthMarge";
    case SettingsField::WidthMarge:
        return "EditWidthMarge";
    case SettingsField::TopTitleWidth:
        return "EditTopTitleWidth";
    case SettingsField::LeftTitleLength:
        return "EditLeftTitleLength";
    case SettingsField::PrintLabelFromRow:
        return "EditPrintLabelFromRow";
    case SettingsField::PrintLabelFromCol:
        return "EditPrintLabelFromCol";
    }
    // Reached only by a value outside the listed enumerators, for example one made by a cast; it
    // reads as None does.
    return "";
}

} // namespace barvell::data
