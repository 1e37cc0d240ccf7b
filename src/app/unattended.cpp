#include "app/unattended.h"

#include "app/job.h"
#include "app/report_export.h"
#include "app/update_after_cutting.h"
#include "app/workbook_tables.h"

#include <ostream>

namespace barvell::app {

namespace {

// Writes one updated table to the file the command line named; false after a failure.
template <typename Writer> bool ExportTable(const std::string& file, Writer write, std::ostream& err)
{
    if (file.empty())
        return true;
    const std::string error = write(file);
    if (error.empty())
        return true;
    err << error << '\n';
    return false;
}

} // namespace

int RunUnattended(Workspace& ws, bool commandLineFileFailed, std::ostream& out, std::ostream& err)
{
    const CommandLine& command = ws.Command;
    if (commandLineFileFailed) {
        if (command.AutoRun)
            err << "The optimisation is not started: a file named on the command line could not be read.\n";
        return ExitFileFailed;
    }
    if (!command.AutoRun)
        return ExitSuccess;

    std::string snapshotError;
    const data::Outcome outcome = RunJobHere(ws, {}, &snapshotError);
    if (!snapshotError.empty())
        err << snapshotError << '\n';
    if (!outcome.Ok()) {
        err << outcome.message << '\n';
        return ExitJobFailed;
    }

    int status = ExitSuccess;
    if (command.ReportFile == "-") {
        out << ReportFileText(ws.Report.Lists.ReportBox);
        out.flush();
    } else if (!command.ReportFile.empty()) {
        const data::Outcome written = WriteExportTXTFile(ws, command.ReportFile);
        if (!written.Ok()) {
            err << written.message << '\n';
            status = ExitFileFailed;
        }
    }

    if (!command.UpdateAfterJob)
        return status;
    OffcutSettings offcuts;
    offcuts.MinOffcutLengthText = ws.Settings.Options.MinOffcutLength1;
    offcuts.OffcutPrefix = ws.Settings.Options.OffcutsPrefix;
    const UpdateOutcome updated = UpdateAll(ws, offcuts, ws.Tables.SheetsTotals, ws.Settings.Captions);
    if (updated.status != UpdateStatus::Updated) {
        if (!updated.outcome.message.empty())
            err << updated.outcome.message << '\n';
        return status == ExitSuccess ? ExitJobFailed : status;
    }
    const bool stocksWritten = ExportTable(
        command.ExportStockFile,
        [&ws](const std::string& file) { return WriteTableForCommandLine(ws.Tables.StringGridSheets, file); },
        err);
    const bool piecesWritten = ExportTable(
        command.ExportPieceFile,
        [&ws](const std::string& file) { return WriteTableForCommandLine(ws.Tables.StringGridParts, file); },
        err);
    if (!stocksWritten || !piecesWritten)
        status = ExitFileFailed;
    return status;
}

} // namespace barvell::app
