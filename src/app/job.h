#pragma once

#include "app/workspace.h"
#include "captions/caption_table.h"
#include "data/outcome.h"
#include "engine/cutting.h"
#include "engine/panels.h"
#include "engine/settings.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace barvell::app {

// The caption texts the engine part of a job prints or passes to the engine, taken from the
// caption table on the user-interface thread.
struct JobTexts
{
    engine::EngineMessages Engine;

    static JobTexts From(const captions::CaptionTable& table);
};

// Copies of everything the engine part of a job reads; nothing in it refers to the Workspace.
struct JobInput
{
    JobSettings Settings;
    // The rows of both tables and the material types not selected for optimising.
    engine::CuttingInput Cutting;
    JobTexts Texts;
};

// What a job produced. Without a pattern the job failed and JobError says why; Place then
// names where the user is taken (an invalid setting or cell), or nothing.
struct JobResult
{
    std::string JobError;
    data::Outcome Place;
    // The result in report order (empty when the job failed), the per-type messages and the
    // engine settings as the job left them (a best-dimension run clears CostOptimize).
    engine::CuttingResult Cutting;
    // A material type was processed, so the report box was emptied during the job.
    bool ReportBoxCleared = false;
    // One line per material type left out because it is not ticked while pieces of it are in
    // the table: "not optimised: type [T] is not ticked, N pieces" (also among the messages of
    // Cutting, so the report shows them).
    std::vector<std::string> Unticked;
};

// The lines of JobResult::Unticked for a job's input: per skipped type (in the order of the
// type list) that has piece rows, the sum of their wanted quantities.
std::vector<std::string> UntickedTypeLines(const engine::CuttingInput& input);

// The engine input of a job from the rows the table readers produced: stockItems and pieceItems
// (number = maximum quantity) with pieceQtyItems (number = wanted quantity) aligned to them, the
// material types and the edge trims of settings.
engine::CuttingInput CuttingInputOf(const engine::TPanels& stockItems, const engine::TPanels& pieceItems,
                                    const engine::TPanels& pieceQtyItems,
                                    const std::vector<std::string>& typeNames,
                                    const std::vector<std::string>& checkedTypeNames,
                                    const JobSettings& settings);

// The first half of a job, on the user-interface thread (StartOptimizeClick and the input
// reading of StartOptimizeProcess): writes the input snapshot, resets the job group (no result,
// no error) and the report group (Update All enabled again), marks the job running and reads the
// settings and both tables (cells may be rewritten). When the reading fails, Failure holds the message and
// the place and the job must be finished with ThreadDone(FailedJob(...)).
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

// The engine part of a job: the job's planning method (the standard search or the optimal
// method) on the job's rows with the engine's random state at 479, then the patterns in report
// order. Works only on its input (a copy) and on objects of its own, so a worker thread may run
// it while the user-interface thread goes on. A stop request ends the planning early with the
// best plan found by then (Cutting.Stopped set). Never throws: any exception becomes the JobError
// "can not get solution, please check the data.[" + message + "]".
JobResult RunJob(const JobInput& input, const JobProgress& progress = {}, std::stop_token stop = {});

// The result of a job whose input reading failed.
JobResult FailedJob(const data::Outcome& failure);

// The completion (ThreadDone), on the user-interface thread: puts the result (with its messages)
// and JobError into the Workspace's job group and ends the running state. On success the report is built and
// the outcome asks for the Report tab; otherwise the outcome holds JobError and the place.
data::Outcome ThreadDone(Workspace& ws, JobResult result);

// The cell to show for a job refused because a wanted piece fits no stock of its material type
// (the refusal names the piece, not its row): outcome with the pieces table, the first such row
// of the pieces table and its Type cell (no stock row has that type, an empty type included) or
// its Length cell (longer than every stock of its type). An outcome that already names a place,
// a successful one, or one no row explains is returned as it is.
data::Outcome PlaceOfUncuttablePiece(const Workspace& ws, data::Outcome outcome);

// A whole job on the calling thread (the hidden mode): StartOptimize, RunJob, ThreadDone.
// snapshotError (if given) receives a failure to write the input snapshot.
data::Outcome RunJobHere(Workspace& ws, const JobProgress& progress = {},
                         std::string* snapshotError = nullptr, std::stop_token stop = {});

} // namespace barvell::app
