#pragma once

#include "app/workspace.h"
#include "data/outcome.h"
#include "data/table_grid.h"
#include "data/tables.h"
#include "data/text_source.h"
#include "engine/schemes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace barvell::app {

// What "Update All" ("Update All Data Button") did.
enum class UpdateStatus {
    Updated,          // stocks, pieces and offcuts updated; the button is now disabled
    NoResult,         // no pattern to update from: MSG_LAYOUT_IS_EMPTY, nothing changed
    AlreadyUpdated,   // this result has already updated the tables: nothing changed
    JobRunning,       // a job is filling the result: nothing changed
    CellInvalid,      // a Qty / MaxQty cell is not a whole number: nothing changed, button stays
    MinLengthInvalid, // stocks and pieces updated, no offcut entered: the minimum-length warning
    TotalsInvalid,    // everything updated; the stock totals check found an invalid row
};

// The outcome of an update: the status and what the user must be shown (message and place; an
// empty message means nothing to show).
struct UpdateOutcome
{
    UpdateStatus status = UpdateStatus::Updated;
    data::Outcome outcome;

    // True when the tables now follow the cutting (with or without the offcut rows and totals).
    bool TablesUpdated() const
    {
        return status == UpdateStatus::Updated || status == UpdateStatus::MinLengthInvalid ||
               status == UpdateStatus::TotalsInvalid;
    }
};

// The Settings tab's offcut values, read afresh by every update.
struct OffcutSettings
{
    // EditMinOffcutLength1: read with ExtStrToInt alone (no mixed fractions); empty counts as 0.
    std::string MinOffcutLengthText = "0";
    // LabeledEditOffcutsPrefix, taken as typed (not trimmed).
    std::string OffcutPrefix;
};

// True when the row's trimmed Label equals label and its trimmed Type equals materialType
// (both exact and case-sensitive).
bool RowMatches(const data::TableGrid& grid, int row, std::string_view label, std::string_view materialType);

// The stock update: every stocks row matching a pattern's stock label and material type loses
// the pattern's bars (all matching rows), never below 0: bars a plan uses beyond the quantity are
// bought, cut up and not entered as stock (their offcuts are, by the offcut step). Throws
// data::ConvertError for a Qty cell that is not a whole number; the grid may then be half updated
// (UpdateAll works on a copy).
void UpdateSheets(const engine::TSchemes& result, data::TableGrid& sheets);

// The piece update: for every piece type of every pattern (count 0 included, which rewrites
// the cells in plain integer form), every matching pieces row loses count x bars from MaxQty (no
// lower limit) and from Qty (not below 0). Throws data::ConvertError like UpdateSheets.
void UpdateParts(const engine::TSchemes& result, data::TableGrid& parts);

// The label of an offcut: prefix + its length + "_" + the width of one unit ("R-1994_1").
std::string OffcutLabel(std::string_view prefix, int32_t left);

// Enters the reusable offcuts (length >= minOffcutLength) of every pattern into the stocks table:
// more bars on a row that already holds the same offcut and material type, otherwise the first
// row with an empty Label (the table grows by 10 rows when there is none). Nothing in
// best-dimension mode. Throws data::ConvertError when the Qty of a row to add to is not a whole
// number.
void PutOffcutFromLayoutToSheet(const engine::TSchemes& result, data::TableGrid& sheets, bool bestDimension,
                                int32_t minOffcutLength, std::string_view offcutPrefix, int32_t bladeWidth);

// Reads the shortest reusable offcut (0 becoming 1) with the settings' length reader, as the job
// reads it ("1 1/2" is 1.5). On a text that is not one number or a negative value returns the warning "[" +
// reason + "]" + MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID with the Settings field EditMinOffcutLength1.
data::Outcome ReadMinOffcutLength(std::string_view text, const data::TextSource& texts,
                                  int32_t& minOffcutLength);

// "Update All" on the workspace: the stock update, the piece update, then the offcut step and the
// stock totals (stockTotals receives them). Works from the last result (Job.Result.Patterns,
// with the job's blade width and best-dimension mode) and only while UpdateEnabled; a completed
// update (also one whose offcut step stopped at an invalid minimum length) clears UpdateEnabled.
// The tables change together or not at all: a Qty or MaxQty cell that is not a whole number
// leaves both tables as they were, names the cell and keeps the button enabled.
// In best-dimension mode the stocks table's Qty column holds the longest bar that may be bought,
// not a count of bars, so the stock update leaves it alone.
UpdateOutcome UpdateAll(Workspace& ws, const OffcutSettings& offcuts, data::TableTotals& stockTotals,
                        const data::TextSource& texts);
// The same with the workspace's Settings values (Options.MinOffcutLength1, Options.OffcutsPrefix),
// stock total boxes (SheetsTotals) and caption table.
UpdateOutcome UpdateAll(Workspace& ws);

} // namespace barvell::app
