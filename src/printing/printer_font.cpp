/*
 * Reads the printer and label fonts from the option settings, stores what a font dialog confirmed,
 * and turns both into DrawingFonts. Both sizes are kept at MinimumFontSize or more: the printer
 * font by rewriting its size text when it is read, and the label font both when it is chosen and
 * when it is read.
 */
#include "printing/printer_font.h"

#include "data/cell_values.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"

#include <algorithm>

namespace barvell::printing {

int ReadPrinterFontSize(std::string& sizeBox)
{
    const data::CellNumber read = data::ReadCell(data::CellKind::WholeNumber, sizeBox);
    // A text that does not read as a whole number counts as 0, so it falls below the minimum;
    // "abc" or "5" both leave the box reading "8" and return 8.
    int size = read.Ok() ? read.value : 0;
    if (size < MinimumFontSize) {
        sizeBox = std::to_string(MinimumFontSize);
        size = MinimumFontSize;
    }
    return size;
}

DrawingFont PrinterFont(data::OptionSettings& settings)
{
    DrawingFont font;
    // Reading may repair the stored size text, which is why the settings are taken non-const.
    font.pixelHeight = ReadPrinterFontSize(settings.PrinterFontSize);
    font.family = settings.PrinterFontName;
    font.bold = settings.FontBold;
    font.italic = settings.FontItalic;
    font.underline = settings.FontUnderline;
    font.strikeOut = settings.FontStrikeOut;
    font.fixedPitch = true;
    return font;
}

void ApplyChosenPrinterFont(data::OptionSettings& settings, const ChosenFont& chosen)
{
    settings.PrinterFontSize = std::to_string(chosen.size);
    settings.PrinterFontName = chosen.name;
    settings.FontBold = chosen.bold;
    settings.FontItalic = chosen.italic;
    settings.FontUnderline = chosen.underline;
    settings.FontStrikeOut = chosen.strikeOut;
}

void ApplyChosenLabelFont(data::OptionSettings& settings, const ChosenFont& chosen)
{
    // The label size is stored as a number and clamped here; LabelFont clamps it again for values
    // loaded from a file.
    settings.LabelFontSize = std::max(chosen.size, MinimumFontSize);
    settings.LabelFontName = chosen.name.empty() ? std::string(DefaultFontName) : chosen.name;
}

DrawingFont LabelFont(const data::OptionSettings& settings)
{
    DrawingFont font;
    font.family = settings.LabelFontName;
    font.pixelHeight = std::max(settings.LabelFontSize, MinimumFontSize);
    font.fixedPitch = true;
    return font;
}

} // namespace barvell::printing
