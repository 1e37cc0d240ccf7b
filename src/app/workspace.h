#pragma once

#include "app/report_lists.h"
#include "app/table_document.h"
#include "captions/caption_refresh.h"
#include "captions/caption_table.h"
#include "data/option_file.h"
#include "data/table_grid.h"
#include "data/tables.h"
#include "engine/cutting.h"
#include "engine/method.h"
#include "printing/printer_setup.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace barvell::app {

// The settings of one job as ReadOption read them from the Settings values: every numeric
// setting scaled (value x 1000) and as typed.
struct JobSettings
{
    bool CostOptimize = true;
    bool BundleOptimize = false;
    int SpeedLevel = 0;
    bool BestDimension = false;
    int32_t MinOffcutSize = 0;
    int32_t BladeWidth = 0;
    int32_t EdgeTrimWidth = 0;
    int32_t EdgeTrimLength = 0;
    int32_t MinOffcutLength = 0;
    int32_t MinOffcutWidth = 0;
    std::string MinOffcutSizeText = "0";
    std::string BladeWidthText = "0";
    std::string EdgeTrimWidthText = "0";
    std::string EdgeTrimLengthText = "0";
    std::string MinOffcutLengthText = "0";
    std::string MinOffcutWidthText = "0";
    std::string MeasureText = "inch";
    // The planning method, and the optimal method's time limit.
    engine::MethodKind Method = engine::MethodKind::Standard;
    double PlanTimeLimitSeconds = 10.0;
};

// What the command line asked for (GetParaValue of every option, applied in table order).
struct CommandLine
{
    bool AutoRun = false;
    bool HideMode = false;
    bool UpdateAfterJob = false; // "-update:yes", or an export name given
    std::string ExportStockFile; // "-ex_stock:"
    std::string ExportPieceFile; // "-ex_piece:"
    std::string ReportFile;      // "-report:" ("-" = standard output)
    std::string PdfFile;         // "-pdf:" (the cutting plan)
};

// What the option file and the language keep: the Settings values, the material types and the
// captions.
struct SettingsState
{
    // The Settings values as text and flags (hidden ones included), the remembered folders, the
    // list files named at start, the window layout and the print settings: what the option file
    // keeps.
    data::OptionSettings Options;

    // Material type list: every name, and the names selected for optimising.
    std::vector<std::string> TypeNames;
    std::vector<std::string> CheckedTypeNames;
    // The items of the tables' type list editor (ComboBoxTypeSelect), kept sorted.
    std::vector<std::string> TypeEditorItems;

    // The caption table and what its last refresh produced (column titles, report words).
    captions::CaptionTable Captions;
    captions::CaptionRefresh Refreshed;

    // The printer every print starts from (File › Print Setup's choice), kept for the run only.
    printing::PrinterSetup Printer;

    // The defaults of a program started in startFolder: default option values, no material
    // types, the built-in captions refreshed for the default unit.
    void Reset(const std::filesystem::path& startFolder);
};

// The last job: what it read, whether it runs, and what it left.
struct JobState
{
    // The settings the last job read (also the report's cost flag, unit and blade width text).
    JobSettings Settings;
    // True from the start of a job until its outcome is applied.
    bool JobRunning = false;
    // Why the last job has no result; empty after a successful job.
    std::string JobError;
    // The last job's result: its patterns and lists (empty when the job failed or none ran), its
    // per-type messages (printed by the report; kept after a failure too) and the engine settings
    // it ran with. Read-only for everything but the job's completion.
    engine::CuttingResult Result;
    // The material types the last job left out because they are not ticked, one line each
    // ("not optimised: type [T] is not ticked, N pieces"); the report shows them too.
    std::vector<std::string> Unticked;

    // A job starts: no result, no error, not running yet. Settings stay until the job reads them.
    void Reset()
    {
        JobRunning = false;
        JobError.clear();
        Result.Reset();
        Unticked.clear();
    }
};

// The Report tab: the report of the last job and the switches that belong to it.
struct ReportState
{
    // The cutting report of the last successful job, and what the Report tab's list box shows.
    ReportLists Lists;
    // The "Stocks List" check box (chkReportAllPanels): whether the report lists the stocks.
    bool ReportStocksList = true;
    // "Update All" (ButtonUpdate) is enabled: at start and at the start of every job. A completed
    // update disables it, so one result updates the tables at most once.
    bool UpdateEnabled = true;

    // A job starts: the report lines and tallies of the last result go and Update All is enabled
    // again. The list box keeps showing the old report until the job reaches the engine (the
    // job's completion empties it), and the Stocks List check box is the user's choice.
    void Reset()
    {
        std::vector<std::string> shown = std::move(Lists.ReportBox);
        Lists = ReportLists{};
        Lists.ReportBox = std::move(shown);
        UpdateEnabled = true;
    }
};

// All state of the main window without its widgets, grouped by owner: the tables (Tables), the
// Settings values, material types and captions (Settings), the last job and its result (Job) and
// the Report tab (Report). One Workspace per program run, owned by whoever runs the program (main
// or the window).
//
// Threads: every field belongs to the user-interface thread. A job reads its inputs here, runs
// on copies (job.h) and its outcome is applied here again; nothing else touches these fields
// while a job runs (Job.JobRunning). No engine lives here: the engine exists only inside a job.
class Workspace
{
  public:
    // startFolder: the current directory at process start; every default file, the input
    // snapshot and the language files live there.
    explicit Workspace(std::filesystem::path startFolder);

    std::filesystem::path StartFolder;
    // StartFolder / name.
    std::filesystem::path StartFile(const std::string& name) const { return StartFolder / name; }

    // The two tables: Tables[TableKind::Stocks], Tables[TableKind::Pieces].
    TablesState Tables;
    SettingsState Settings;
    JobState Job;
    ReportState Report;

    CommandLine Command;

    // The tables' folders and column widths live in their documents while the program runs and
    // in the option settings on file: TablesFromOptions after an option file is read,
    // TablesToOptions into the settings to write before one is written.
    void TablesFromOptions();
    void TablesToOptions(data::OptionSettings& options) const;
};

} // namespace barvell::app
