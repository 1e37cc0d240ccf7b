#pragma once

#include "data/outcome.h"
#include "data/text_source.h"

#include <string>
#include <vector>

namespace barvell::printing {

// Millimetres to inches, as the label sheet converts them (this constant, not 1/25.4).
inline constexpr double MillimetreToInch = 0.03937;
// Items of the measure choice.
inline constexpr int MeasureInch = 0;
inline constexpr int MeasureMillimetre = 1;

// The printable area of a printer's page.
struct PrintablePage
{
    int widthPx = 0;  // printable width in device pixels
    int heightPx = 0; // printable height in device pixels
    int dpi = 0;      // pixels per inch (the vertical resolution, used for both directions)
};

// The sheet fields of the label dialog as its boxes hold them (texts as typed, in the measure
// unit). The member names are the boxes' names without "Edit".
struct LabelSheetFields
{
    int measure = MeasureInch;            // ComboBoxMeasure item (-1: none, read as inches)
    std::string LabelColNumber = "3";     // labels across
    std::string LabelRowNumber = "10";    // labels down
    std::string LabelHorizontalGap = "0"; // gap between labels across
    std::string LabelVerticalGap = "0";   // gap between labels down
    std::string LengthMarge = "0";        // margin left and right of the label grid
    std::string WidthMarge = "0";         // margin above and below the label grid
    std::string TopTitleWidth = "0.3";    // height of the top title band
    std::string LeftTitleLength = "1";    // width of the left title band
    std::string PrintLabelFromRow = "1";  // start row on the first sheet (not part of a scheme)
    std::string PrintLabelFromCol = "1";  // start column on the first sheet (not part of a scheme)
};

// What reading the sheet fields computes; lengths in inches.
struct LabelGeometry
{
    int columns = 0; // labels across
    int rows = 0;    // labels down
    double horizontalGap = 0;
    double verticalGap = 0;
    double lengthMarge = 0; // left and right
    double widthMarge = 0;  // top and bottom
    double topTitleWidth = 0;
    double leftTitleLength = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    int startRow = 1; // 1-based, set by ReadPrintOptions
    int startColumn = 1;
};

// ReadPrintLabelOption: fills every empty sheet field (blanks at both ends ignored; the start
// position excepted) with its empty-box text ("3", "10", "0", "0", "0", "0", "0.3", "1"), then
// checks the fields in the order labels across, labels down, horizontal gap, vertical gap, left
// and right margin, top and bottom margin, top band, left band, stopping at the first failure.
// Counts must be whole numbers above 0; lengths decimal numbers (the locale's separator) whose
// value in inches is at least 0. On success geometry holds the values in inches and the label
// size on page, and the outcome is empty. On failure the outcome's message is
// "[" + reason + "]" + the text of "MSG_INVALID_DATA", the reason being the conversion error
// (which quotes the text) or empty for a number out of range, and its field the failing box's
// field (SettingsField::LabelColNumber, ...); geometry keeps what was read before.
data::Outcome ReadPrintLabelOption(LabelSheetFields& fields, const PrintablePage& page,
                                   const data::TextSource& texts, LabelGeometry& geometry);

// ReadPrintOptions: ReadPrintLabelOption, then the start row (whole number, 1 to labels down)
// and start column (1 to labels across), failing as above with the fields
// SettingsField::PrintLabelFromRow and PrintLabelFromCol.
data::Outcome ReadPrintOptions(LabelSheetFields& fields, const PrintablePage& page,
                               const data::TextSource& texts, LabelGeometry& geometry);

// Where one label goes: data row (1-based), page (0-based), label row and column on the page
// (0-based) and the label's top left corner in inches from the top left of the printable area.
struct LabelPlacement
{
    int dataRow = 0;
    int page = 0;
    int labelRow = 0;
    int labelColumn = 0;
    double x = 0;
    double y = 0;
};

// PrintLabelFromTo's walk: data rows fromRow..toRow placed on the label positions of a page row
// by row, left to right, skipping on the first page every position before the start row and
// column; further pages use every position. Nothing when fromRow < 1 or toRow < fromRow.
std::vector<LabelPlacement> PlaceLabels(const LabelGeometry& geometry, int fromRow, int toRow);

} // namespace barvell::printing
