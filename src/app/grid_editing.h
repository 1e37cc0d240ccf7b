#pragma once

#include "data/outcome.h"
#include "data/table_grid.h"
#include "data/tables.h"
#include "data/text_source.h"

#include <string>
#include <string_view>
#include <vector>

namespace barvell::app {

// What the keyboard and the mouse do in the two tables, without the widgets.

// Key press in a table (TotalSheetsData / TotalPartsData). Enter moves to the next cell in
// reading order, growing the table by 10 rows at its end; any key grows the table when the
// current row is its last. Returns true when Enter wrapped to column 0 (the caller then
// recomputes the totals; TotalSheetsData / TotalPartsData below do that themselves).
bool TableKeyPress(data::TableGrid& grid, bool enter);
data::Outcome TotalSheetsData(data::TableGrid& sheets, bool enter, data::TableTotals& totals,
                              const data::TextSource& texts);
data::Outcome TotalPartsData(data::TableGrid& parts, bool enter, data::TableTotals& totals,
                             const data::TextSource& texts);

// Which in-cell list editor a click opens.
enum class ListEditor { None, Type, Priority };

// Click in a table (OnSheetGridClick / OnPartsGridClick): from row 2 down, an empty (trimmed)
// current cell receives the text of the cell above; then says which editor to open on the
// current cell (Type column: the type editor; stocks Priority column: the priority editor).
ListEditor OnGridClick(data::TableGrid& grid);

// The text the type editor shows when it opens: the current cell's trimmed text.
std::string TypeEditorText(const data::TableGrid& grid);
// The type editor loses the focus (OnLostTypeFocus): a trimmed text equal to the trimmed text of
// an item (or empty) is written into the grid's current cell and true returned. Any other text is
// not a material type of the list: the cell keeps its text and false is returned, so that the
// window can offer to add it (AddTypeName) or leave the cell as it was.
[[nodiscard]] bool CommitTypeEditor(data::TableGrid& grid, std::string_view editorText,
                                    const std::vector<std::string>& editorItems);
// The user chose to add a typed name to the material types: its trimmed text joins the editor's
// items at its sorted place and the names selected for optimising at their end. An empty name or
// one already listed changes nothing.
void AddTypeName(std::string_view name, std::vector<std::string>& editorItems,
                 std::vector<std::string>& checkedTypeNames);

// The priority editor's fixed items "0" to "9".
const std::vector<std::string>& PriorityItems();
// Entry selected when the priority editor opens on a cell: its integer value when 0..9, 0 for a
// text that is not an integer, -1 (none) for an integer outside 0..9.
int PriorityEditorIndex(const std::string& cellText);
// The priority editor loses the focus (Onexitprioritycombobox): its trimmed text is written
// into the current cell.
void CommitPriorityEditor(data::TableGrid& grid, std::string_view editorText);

} // namespace barvell::app
