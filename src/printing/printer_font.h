#pragma once

#include "data/option_file.h"
#include "printing/drawing.h"

#include <string>

namespace barvell::printing {

// The smallest character height, in printer device pixels, that the printer and label fonts accept.
inline constexpr int MinimumFontSize = 8;
// The name a font takes when a font dialog returns none.
inline constexpr const char* DefaultFontName = "MS Mincho";

// What a font dialog returned.
struct ChosenFont
{
    std::string name;
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// ReadPrinterFontSize: the printer font size box read as a whole number (blanks at both ends
// ignored). A text that is not a whole number, or a number below 8, is repaired: the box then
// reads "8". Returns the size in use.
int ReadPrinterFontSize(std::string& sizeBox);

// The printer font of the report: name as in the settings, the size read (and repaired) with
// ReadPrinterFontSize, the style letters, fixed pitch.
DrawingFont PrinterFont(data::OptionSettings& settings);

// The Font button confirmed: the chosen size (as a decimal whole number, even below 8: the next
// reading repairs it), name and style become the printer font.
void ApplyChosenPrinterFont(data::OptionSettings& settings, const ChosenFont& chosen);

// The label font dialog confirmed: the size is raised to 8 when smaller, an empty name becomes
// "MS Mincho". The style is not kept.
void ApplyChosenLabelFont(data::OptionSettings& settings, const ChosenFont& chosen);

// The label font as the printed labels use it: name and size of the settings (the size raised to
// 8 when a file held less), fixed pitch, no style.
DrawingFont LabelFont(const data::OptionSettings& settings);

} // namespace barvell::printing
