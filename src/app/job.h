#pragma once

#include "app/workspace.h"
#include "captions/caption_table.h"
#include "data/outcome.h"
#include "engine/panels.h"
#include "engine/schemes.h"
#include "engine/settings.h"

#include <functional>
#include <string>
#include <vector>

namespace barvell::app {

// The caption texts the engine part of a job prints or passes to the engine, taken from the
// caption table on the user-interface thread.
struct JobTexts
{
    std::string MaterialType;    // "Material Type Caption"
    std::string TabStocks;       // "Tab Stocks"
    std::string TabPieces;       // "Tab Pieces"
    std::string PartQty;         // "Part Qty Caption"
    std::string OneStockPerType; // "MSG_ONE_STOCK_PER_TYPE_IN_FIND_DIMENSION"
    std::string CantGetResult;   // "MSG_CANT_GET_RESULT"
    engine::EngineMessages Engine;

    static JobTexts From(const captions::CaptionTable& table);
};

// Copies of everything the engine part of a job reads; nothing in it refers to the Workspace.
struct JobInput
{
    JobSettings Settings;
    engine::TPanels StockItems;
    engine::TPanels PieceItems;    // number = maximum quantity
    engine::TPanels PieceQtyItems; // number = wanted quantity
    std::vector<std::string> TypeNames;
    std::vector<std::string> CheckedTypeNames;
    JobTexts Texts;
};

// What a job produced. Without a pattern the job failed and JobError says why; Place then
// names where the user is taken (an invalid setting or cell), or nothing.
struct JobResult
{
    std::string JobError;
    data::Outcome Place;
    std::vector<std::string> JobMessages;
    // The engine settings as the job left them (a best-dimension run clears CostOptimize).
    engine::EngineSettings Settings;
    // The joined result over all material types (empty when the job failed).
    engine::TSchemes best_result;
    engine::TPanels sheets;
    engine::TPanels parts;
    engine::TPanels MinParts;
    engine::TPanels m_rest_sheets;
    // A material type was processed, so the report box was emptied during the job.
    bool ReportBoxCleared = false;

    bool Succeeded() const { return !best_result.Empty(); }
};

// The first half of a job, on the user-interface thread (StartOptimizeClick and the input
// reading of StartOptimizeProcess): writes the input snapshot, resets the engine's random state
// to 479, empties Optimizer and JobError, marks the job running and reads the settings and both
// tables (cells may be rewritten). When the reading fails, Failure holds the message and the
// place and the job must be finished with ThreadDone(FailedJob(...)).
struct PreparedJob
{
    JobInput Input;
    data::Outcome Failure;
    // Why the input snapshot could not be written ("Unable to write to ..."); the job runs anyway.
    std::string SnapshotError;

    bool Ok() const { return Failure.Ok(); }
};
PreparedJob StartOptimize(Workspace& ws);

// Progress reports of the engine part, called on the thread that runs it.
using JobProgress = std::function<void(engine::ProgressStep)>;

// The engine part of a job: every material type through the engine, the best-dimension search,
// the join and the sort. Works only on its input (a copy) and on objects of its own, so a worker
// thread may run it while the user-interface thread goes on. Never throws: any exception becomes
// the JobError "can not get solution, please check the data.[" + message + "]".
JobResult RunJob(const JobInput& input, const JobProgress& progress = {});

// The result of a job whose input reading failed.
JobResult FailedJob(const data::Outcome& failure);

// The completion (ThreadDone), on the user-interface thread: puts the result, JobMessages and
// JobError into the Workspace and ends the running state. On success the report is built and
// the outcome asks for the Report tab; otherwise the outcome holds JobError and the place.
data::Outcome ThreadDone(Workspace& ws, JobResult result);

// A whole job on the calling thread (the hidden mode): StartOptimize, RunJob, ThreadDone.
// snapshotError (if given) receives a failure to write the input snapshot.
data::Outcome RunJobHere(Workspace& ws, const JobProgress& progress = {},
                         std::string* snapshotError = nullptr);

} // namespace barvell::app
