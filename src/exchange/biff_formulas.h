#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace barvell::exchange {

// The formula cells of an old binary workbook (.xls) with the results the spreadsheet stored when
// it last calculated them. libfreexl leaves formula cells empty; these results fill them in.
struct FormulaCell
{
    // The stored result as a cell's text (a number as NumberCellText, TRUE/FALSE, an error such
    // as "#DIV/0!", a text); readable is false when the file holds no result for the cell.
    std::string text;
    bool readable = false;
};

// Formula cells of one worksheet by (row, column), both from 0.
using SheetFormulas = std::map<std::pair<unsigned, unsigned>, FormulaCell>;

// Reads the formula results of every worksheet of a compound file holding a BIFF8 workbook
// stream ("Workbook" or "Book"), keyed by sheet name in workbook order. A file whose container or
// stream cannot be followed gives nothing (the cells then read as libfreexl gives them); nothing
// throws, and every offset is checked against the bytes.
std::vector<std::pair<std::string, SheetFormulas>> ReadBiffFormulas(std::string_view file);

} // namespace barvell::exchange
