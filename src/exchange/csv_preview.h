#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/preview_grid.h"

namespace barvell::exchange {

// ReadCSVFile_utf8: fills the preview from a comma-separated file. The whole file is read first
// and decoded like every text file (a UTF-8 or UTF-16 byte-order mark decides and is skipped;
// otherwise valid UTF-8 is UTF-8 and anything else Windows-1252). Then the preview is blanked and
// record r (from 0) fills preview row r, the row count growing by 10 whenever r reaches it; the
// record is split into fields as the comma-separated table reader does (untrimmed; a quoted field
// may hold commas, quotes and line ends; fields beyond the eleventh dropped). The row count is never reduced.
// The separator is a comma unless the first line holds none outside quotes but semicolons or
// tabs (data::DetectSeparator); a semicolon-separated preview is marked as using decimal commas.
// NUL characters are dropped, and warnings (if given) names the file and the first line.
// Returns "" on success; when the file cannot be read, or is a workbook, the reason naming the
// file, and the preview is unchanged.
std::string ReadCSVFile_utf8(PreviewGrid& preview, const std::filesystem::path& file,
                             std::vector<std::string>* warnings = nullptr);

} // namespace barvell::exchange
