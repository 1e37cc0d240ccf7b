/*
 * Joins the list box's lines into one text, each ending in CR LF, and writes it with
 * data::WriteFileAtomic; the workspace overload passes ws.Report.Lists.ReportBox.
 */
#include "app/report_export.h"

#include "data/text_file.h"

namespace barvell::app {

std::string ReportFileText(const std::vector<std::string>& boxLines)
{
    std::string text;
    for (const std::string& line : boxLines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

data::Outcome WriteExportTXTFile(const std::vector<std::string>& boxLines,
                                 const std::filesystem::path& filename)
{
    data::Outcome outcome;
    std::string error = data::WriteFileAtomic(filename, ReportFileText(boxLines));
    // A non-empty error means the write failed; only then is the message set, bracketed.
    if (!error.empty())
        outcome.message = "[" + error + "]";
    return outcome;
}

data::Outcome WriteExportTXTFile(const Workspace& ws, const std::filesystem::path& filename)
{
    return WriteExportTXTFile(ws.Report.Lists.ReportBox, filename);
}

} // namespace barvell::app
