/*
 * Tests the reading of the printer font size box and the building of drawing fonts from the option
 * settings. ReadPrinterFontSize repairs any text that is not a whole number of at least 8 to "8"
 * and writes the repair back into the box. PrinterFont reads through it, so building a font
 * changes the settings, while the Apply functions store a font dialog's choice.
 */
#include "printing/printer_font.h"

#include "data/option_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barvell::printing {
namespace {

TEST(ReadPrinterFontSize, BadOrSmallSizesAreRepairedToEight)
{
    struct Case
    {
        std::string box;
        int size;
        std::string after;
    };
    // Blanks around a valid number are accepted and left in the box; a decimal such as "10.5" is
    // repaired like any other bad text.
    const std::vector<Case> cases{
        {"72", 72, "72"}, {" 9 ", 9, " 9 "}, {"8", 8, "8"},   {"7", 8, "8"},
        {"-20", 8, "8"},  {"", 8, "8"},      {"big", 8, "8"}, {"10.5", 8, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        std::string box = c.box;
        EXPECT_EQ(ReadPrinterFontSize(box), c.size);
        EXPECT_EQ(box, c.after);
    }
}

TEST(PrinterFont, ASmallSizeShowsUnchangedUntilTheFontIsRead)
{
    data::OptionSettings settings;
    settings.PrinterFontSize = "5";
    settings.PrinterFontName = "DejaVu Sans Mono";
    settings.FontBold = true;
    settings.FontStrikeOut = true;
    EXPECT_EQ(settings.PrinterFontSize, "5");
    const DrawingFont font = PrinterFont(settings);
    // Building the font wrote the repaired size back into the settings.
    EXPECT_EQ(settings.PrinterFontSize, "8");
    EXPECT_EQ(font.pixelHeight, 8);
    EXPECT_EQ(font.family, "DejaVu Sans Mono");
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_TRUE(font.strikeOut);
    EXPECT_TRUE(font.fixedPitch);
}

TEST(PrinterFont, TheFontDialogsChoice)
{
    data::OptionSettings settings;
    // By the expected styles, the choice is read as family, size, bold, italic, underline and
    // strike-out, which gives "IU".
    ApplyChosenPrinterFont(settings, {"Courier", 6, false, true, true, false});
    // Shown as chosen; the next reading raises it.
    EXPECT_EQ(settings.PrinterFontSize, "6");
    EXPECT_EQ(settings.PrinterFontName, "Courier");
    EXPECT_EQ(data::FontStylesText(settings), "IU");
    EXPECT_EQ(PrinterFont(settings).pixelHeight, 8);

    // Unlike the printer font, the label size is raised to 8 as soon as it is stored, and an empty
    // family name becomes "MS Mincho".
    ApplyChosenLabelFont(settings, {"", 5, true, false, false, false});
    EXPECT_EQ(settings.LabelFontSize, 8);
    EXPECT_EQ(settings.LabelFontName, "MS Mincho");
    ApplyChosenLabelFont(settings, {"Courier", 14, true, false, false, false});
    EXPECT_EQ(settings.LabelFontSize, 14);
    const DrawingFont label = LabelFont(settings);
    EXPECT_EQ(label.family, "Courier");
    EXPECT_EQ(label.pixelHeight, 14);
    EXPECT_FALSE(label.bold);
}

} // namespace
} // namespace barvell::printing
