#pragma once

#include "app/report_lists.h"
#include "captions/caption_refresh.h"
#include "captions/caption_table.h"
#include "data/option_file.h"
#include "data/table_grid.h"
#include "data/tables.h"
#include "engine/optimize2d.h"
#include "engine/settings.h"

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
};

// All state of the main window without its widgets. One Workspace per program run, owned by
// whoever runs the program (main or the window); it is neither copied nor moved, because the
// engine instance refers to the engine settings beside it.
//
// Threads: every field belongs to the user-interface thread. A job reads its inputs here, runs
// on copies (job.h) and its outcome is applied here again; nothing else touches these fields
// while a job runs (JobRunning).
class Workspace
{
  public:
    // startFolder: the current directory at process start; every default file, the input
    // snapshot and the language files live there.
    explicit Workspace(std::filesystem::path startFolder);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::filesystem::path StartFolder;
    // StartFolder / name.
    std::filesystem::path StartFile(const std::string& name) const { return StartFolder / name; }

    // The two tables, with their row counts, undo stacks and sort state.
    data::TableGrid StringGridSheets{data::TableKind::Stocks};
    data::TableGrid StringGridParts{data::TableKind::Pieces};
    // The file-name boxes above the tables (target of Save) and whether Save is enabled
    // (a comma-separated file read by "-stock:"/"-piece:" disables it).
    std::string EditSheetsFileName;
    std::string EditPartsFileName;
    bool SheetsSaveEnabled = true;
    bool PartsSaveEnabled = true;
    // The total boxes under the tables.
    data::TableTotals SheetsTotals;
    data::TableTotals PartsTotals;
    // The "Best Dimension" check box of the stocks tab; set by the stock list loader too.
    bool BestDimension = false;

    // The Settings values as text and flags (hidden ones included), the remembered folders, the
    // list files named at start, the window layout and the print settings: what the option file
    // keeps. Set to the defaults of the start folder by the constructor.
    data::OptionSettings Options;

    // Material type list: every name, and the names selected for optimising.
    std::vector<std::string> TypeNames;
    std::vector<std::string> CheckedTypeNames;
    // The items of the tables' type list editor (ComboBoxTypeSelect), kept sorted.
    std::vector<std::string> TypeEditorItems;

    // The caption table and what its last refresh produced (column titles, report words).
    captions::CaptionTable Captions;
    captions::CaptionRefresh Refreshed;

    // The settings the last job read (also the report's cost flag, unit and blade width text).
    JobSettings Job;

    // The engine instance and its settings. Between jobs Optimizer holds the last result:
    // best_result and the lists sheets, parts, MinParts and m_rest_sheets joined over all
    // material types (empty after a failed job).
    engine::EngineSettings Settings;
    engine::TOptimize2d Optimizer{Settings};
    // One line per material type that gave no pattern; printed by the report.
    std::vector<std::string> JobMessages;
    // Why the last job has no result; empty after a successful job.
    std::string JobError;
    // True from the start of a job until its outcome is applied.
    bool JobRunning = false;

    CommandLine Command;

    // ---- report and update after cutting (report*.h, update*.h) ----
    // The cutting report of the last successful job, and what the Report tab's list box shows.
    ReportLists Report;
    // The "Stocks List" check box (chkReportAllPanels): whether the report lists the stocks.
    bool ReportStocksList = true;
    // "Update All" (ButtonUpdate) is enabled: at start and at the start of every job. A completed
    // update disables it, so one result updates the tables at most once.
    bool UpdateEnabled = true;
    // ---- end of report and update block ----
};

} // namespace barvell::app
