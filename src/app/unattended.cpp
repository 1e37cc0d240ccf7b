#include "app/unattended.h"

#include "app/table_commands.h"

#include "app/cutting_plan.h"
#include "app/job.h"
#include "app/report.h"
#include "app/report_export.h"
#include "app/startup.h"
#include "app/update_after_cutting.h"
#include "app/workbook_tables.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"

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

std::string Where(const Workspace& ws, const data::Outcome& outcome)
{
    if (outcome.tab == data::Tab::Settings && outcome.field != data::SettingsField::None)
        return " (settings field " + std::string(data::SettingsFieldKey(outcome.field)) + ")";
    if (outcome.tab != data::Tab::Stocks && outcome.tab != data::Tab::Pieces)
        return {};
    const bool stocks = outcome.tab == data::Tab::Stocks;
    const data::TableGrid& grid = ws.Tables[stocks ? TableKind::Stocks : TableKind::Pieces].Grid;
    if (outcome.row < 1 || outcome.row >= grid.RowCount() || outcome.col < 0 ||
        outcome.col >= grid.ColCount())
        return {};
    return std::string(" (") + (stocks ? "stocks" : "pieces") + " table, row " + std::to_string(outcome.row) +
           ", column \"" + grid.Cell(outcome.col, 0) + "\": \"" + grid.Cell(outcome.col, outcome.row) + "\")";
}

bool StartWithoutWindow(Workspace& ws, const std::vector<std::string>& args, std::ostream& err)
{
    // A refused cell of a table the start loads is named by table, row, column and text, as the
    // job's refusal names it.
    const StartupMessages created = OnCreate(ws);
    const StartupMessages applied = ApplyCommandLine(ws, args);
    // With -auto:yes the job checks every row again and names the cell that stops it: the start's
    // own check of the same rows would say it twice.
    const bool jobChecksRows = !applied.commandLineFileFailed && ws.Command.AutoRun;
    for (const StartupMessages* messages : {&created, &applied})
        for (const data::Outcome& message : messages->messages) {
            if (jobChecksRows && (message.tab == data::Tab::Stocks || message.tab == data::Tab::Pieces) &&
                message.row >= 1)
                continue;
            err << message.message << Where(ws, message) << '\n';
        }
    return applied.commandLineFileFailed;
}

std::vector<const char*> RequestedOutputs(const CommandLine& command)
{
    const std::pair<bool, const char*> outputs[] = {
        {!command.ReportFile.empty(), "-report:"},
        {!command.PdfFile.empty(), "-pdf:"},
        {!command.ExportStockFile.empty(), "-ex_stock:"},
        {!command.ExportPieceFile.empty(), "-ex_piece:"},
        {command.UpdateAfterJob && command.ExportStockFile.empty() && command.ExportPieceFile.empty(),
         "-update:yes"},
    };
    std::vector<const char*> given;
    for (const auto& [asked, option] : outputs)
        if (asked)
            given.push_back(option);
    return given;
}

std::vector<data::Outcome> OutputsIgnoredByWindow(const CommandLine& command)
{
    std::vector<data::Outcome> messages;
    for (const char* option : RequestedOutputs(command)) {
        // -update:yes alone is only "Update All" after the job, which the window's run does not
        // do by itself either.
        data::Outcome message;
        message.message = std::string(option) +
                          " has no effect in the window: only a run with -hide:yes writes files after the "
                          "job; nothing is written.";
        messages.push_back(std::move(message));
    }
    return messages;
}

int RunUnattended(Workspace& ws, bool commandLineFileFailed, std::ostream& out, std::ostream& err)
{
    const CommandLine& command = ws.Command;
    if (commandLineFileFailed) {
        if (command.AutoRun)
            err << "The optimisation is not started: a file named on the command line could not be read.\n";
        return ExitFileFailed;
    }
    if (!command.AutoRun) {
        // Outputs that were asked for but cannot come: the caller would otherwise wait for files
        // that never appear.
        int status = ExitSuccess;
        for (const char* option : RequestedOutputs(command)) {
            err << option << " has no effect without -auto:yes: nothing is written.\n";
            status = ExitFileFailed;
        }
        return status;
    }

    std::string snapshotError;
    const data::Outcome outcome = RunJobHere(ws, {}, &snapshotError);
    if (!snapshotError.empty())
        err << snapshotError << '\n';
    if (!outcome.Ok()) {
        err << outcome.message << Where(ws, outcome) << '\n';
        // Why each material type gave no pattern: the lines the report would have shown.
        for (const std::string& reason : ws.Job.Result.Messages)
            err << data::Trim(reason) << '\n';
        return ExitJobFailed;
    }

    // Pieces of a material type that is not ticked are not cut: said, though the job succeeded.
    for (const std::string& line : ws.Job.Unticked)
        err << "Warning: " << line << '\n';
    // Short of stock: the plan is still made and every output written.
    for (const std::string& warning : ShortageWarnings(ws.Job.Result, ws.Settings.Refreshed.words))
        err << "Warning: " << warning << '\n';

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

    if (!command.PdfFile.empty()) {
        const std::string error = WriteCuttingPlan(ws, command.PdfFile);
        if (!error.empty()) {
            err << error << '\n';
            status = ExitFileFailed;
        }
    }

    if (!command.UpdateAfterJob)
        return status;
    OffcutSettings offcuts;
    offcuts.MinOffcutLengthText = ws.Settings.Options.MinOffcutLength1;
    offcuts.OffcutPrefix = ws.Settings.Options.OffcutsPrefix;
    const UpdateOutcome updated = UpdateAllTables(ws, offcuts);
    if (updated.status != UpdateStatus::Updated) {
        if (!updated.outcome.message.empty())
            err << updated.outcome.message << '\n';
        return status == ExitSuccess ? ExitJobFailed : status;
    }
    const bool stocksWritten = ExportTable(
        command.ExportStockFile,
        [&ws](const std::string& file) { return WriteTableForCommandLine(ws.Tables.Stocks().Grid, file); },
        err);
    const bool piecesWritten = ExportTable(
        command.ExportPieceFile,
        [&ws](const std::string& file) { return WriteTableForCommandLine(ws.Tables.Pieces().Grid, file); },
        err);
    if (!stocksWritten || !piecesWritten)
        status = ExitFileFailed;
    return status;
}

} // namespace barvell::app
