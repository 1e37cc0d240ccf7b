#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace barvell::data {

// The pages of the main window that an operation may ask the user interface to show.
enum class Tab { None, Stocks, Pieces, Report, Settings };

// The value boxes an outcome may name: the job settings of the Settings tab (some of them kept in
// the option file with no box on the tab) and the sheet settings of the label dialog. The user
// interface maps each to its widget; the core never names a widget.
enum class SettingsField {
    None,
    BladeWidth,         // BLADE_WIDTH
    MinOffcutLength1,   // SCRAP_LEN1: the shortest reusable offcut
    MinOffcutLength2,   // SCRAP_LEN2
    MinOffcutSize,      // MIN_OFFCUT_SIZE
    LengthEdge,         // LENGTH_EDGE
    WidthEdge,          // WIDTH_EDGE
    LabelColNumber,     // label dialog: labels across
    LabelRowNumber,     // labels down
    LabelHorizontalGap, // gap between labels across
    LabelVerticalGap,   // gap between labels down
    LengthMarge,        // margin left and right of the label grid
    WidthMarge,         // margin above and below the label grid
    TopTitleWidth,      // height of the top title band
    LeftTitleLength,    // width of the left title band
    PrintLabelFromRow,  // the first label's row
    PrintLabelFromCol,  // the first label's column
};

// How a message names a field where no window shows it (the run without a window): the key that
// keeps its value on file ("BLADE_WIDTH", "SCRAP_LEN1", the label scheme's keys); "" for None.
std::string_view SettingsFieldKey(SettingsField field);

// What an operation asks the user interface to do. An empty message means success: nothing to
// show. Otherwise the interface shows the message in a warning box and takes the user to the
// place named: the tab, and on a table the cell (column col, row row; -1 when none), or on the
// Settings tab (or in the label dialog) the box of field.
struct Outcome
{
    std::string message;
    Tab tab = Tab::None;
    int row = -1;
    int col = -1;
    SettingsField field = SettingsField::None;

    bool Ok() const { return message.empty(); }
};

// What reading a file gives besides the table it fills: "" or the reason the file was not read
// (naming it), and what was changed or left out on the way, each warning naming the file. Every
// reader of a table file returns this or a struct built on it; every writer returns "" or the
// reason it failed ("Unable to write to <file>"), with the old file left as it was.
struct FileReadResult
{
    std::string message;
    std::vector<std::string> warnings;

    bool Ok() const { return message.empty(); }
};

} // namespace barvell::data
