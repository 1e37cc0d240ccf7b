#pragma once

#include <string>

namespace barvell::data {

// The pages of the main window that an operation may ask the user interface to show.
enum class Tab { None, Stocks, Pieces, Report, Settings };

// What an operation asks the user interface to do. An empty message means success: nothing to
// show. Otherwise the interface shows the message in a warning box and takes the user to the
// place named: the tab, and on a table the cell (column col, row row; -1 when none), or on the
// Settings tab the field named by field (the control's name, e.g. "EditMinOffcutLength1").
struct Outcome
{
    std::string message;
    Tab tab = Tab::None;
    int row = -1;
    int col = -1;
    std::string field;

    bool Ok() const { return message.empty(); }
};

} // namespace barvell::data
