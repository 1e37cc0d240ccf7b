#pragma once

#include "app/workspace.h"
#include "data/outcome.h"

#include <filesystem>
#include <string>
#include <vector>

namespace barvell::app {

// The report file's text: every line of the Report tab's list box followed by CR LF, nothing
// before or after (an empty box gives an empty text).
std::string ReportFileText(const std::vector<std::string>& boxLines);

// Writes the report file (WriteExportTXTFile): the list box's lines as ReportFileText, UTF-8
// without a byte-order mark, replacing an existing file. The write is atomic: on failure the old
// file is untouched and the outcome holds "[" + "Unable to write to <file>" + "]".
data::Outcome WriteExportTXTFile(const std::vector<std::string>& boxLines,
                                 const std::filesystem::path& filename);
data::Outcome WriteExportTXTFile(const Workspace& ws, const std::filesystem::path& filename);

} // namespace barvell::app
