#pragma once

#include "printing/label_layout.h"
#include "printing/label_sheet.h"

#include <filesystem>
#include <string>

namespace barvell::printing {

// The number of label scheme slots ("label scheme 1" ... "label scheme 9").
inline constexpr int LabelSchemeCount = 9;

// What a label scheme holds: the sheet fields (the start position excepted), the label layout
// and the page orientation. Indices are kept as stored: an index beyond a choice list selects
// nothing there.
struct LabelScheme
{
    LabelSheetFields sheet;
    LabelLayout layout;
    bool portrait = true;
};

// "LABEL_SCHEME_" + nIndex, the section of slot nIndex (1-based).
std::string LabelSchemeSection(int nIndex);

// LoadLabelScheme: reads slot nIndex (1..schemeCount) of the option file sFileName into scheme,
// each key with its default when missing ("1" label across and down, gaps, margins and bands
// "0", no titles, a 1 x 1 layout, widths 20, portrait); R and C are brought into 1..5 and 1..4
// and only cells and widths of rows 1..R and columns 1..C are set (other cells keep their text).
// The start position is left alone. A missing file reads as empty. Returns false, changing
// nothing, when nIndex is outside 1..schemeCount.
bool LoadLabelScheme(const std::filesystem::path& sFileName, int nIndex, LabelScheme& scheme,
                     int schemeCount = LabelSchemeCount);

// SaveLabelScheme: writes every key of slot nIndex in table order into sFileName, keeping the
// file's other sections and lines; texts as typed, nothing validated. Atomic. Returns "" on
// success (and, doing nothing, when nIndex is outside 1..schemeCount), else
// "Unable to write to <file>".
[[nodiscard]] std::string SaveLabelScheme(const std::filesystem::path& sFileName, int nIndex,
                                          const LabelScheme& scheme, int schemeCount = LabelSchemeCount);

} // namespace barvell::printing
