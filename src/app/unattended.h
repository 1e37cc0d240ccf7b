#pragma once

#include "app/workspace.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace barvell::app {

// Exit statuses of the unattended run.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitJobFailed = 1;  // the job or the update after it failed
inline constexpr int ExitFileFailed = 2; // a file named on the command line could not be read or written

// The start of a run without a window: creating the main window's state (OnCreate) and the command
// line (ApplyCommandLine), each of their messages on a line of err. Returns whether a file named on
// the command line could not be read (RunUnattended's commandLineFileFailed).
bool StartWithoutWindow(Workspace& ws, const std::vector<std::string>& args, std::ostream& err);

// The output options the command line asks for ("-report:", "-pdf:", "-ex_stock:", "-ex_piece:",
// and "-update:yes" without a table file), in that order.
std::vector<const char*> RequestedOutputs(const CommandLine& command);

// A run with a window writes none of the output files: one message per output option given, for
// the window to show, so a caller does not wait for files that never come.
std::vector<data::Outcome> OutputsIgnoredByWindow(const CommandLine& command);

// The rest of a run without a window, after start-up and the command line (ws.Command): with
// "-auto:yes" the job runs here; after a successful job the report file ("-report:FILE", "-" for
// out) is written, and "-update:yes" / "-ex_stock:" / "-ex_piece:" run "Update All" and write
// the updated tables as comma-separated files without titles. A job short of stock names the bars
// to buy and the pieces that cannot be cut on err, one "Warning: " line each, and still exits 0.
// Without "-auto:yes" an output option is an error (exit 2). Every message goes to err.
// commandLineFileFailed: a file named on the command line could not be read; the job is then
// not run, because it would work on other data than the caller named.
int RunUnattended(Workspace& ws, bool commandLineFileFailed, std::ostream& out, std::ostream& err);

// Where a refused value stands, as the window takes the user there: " (stocks table, row 3,
// column \"Length\": \"12x\")" or " (settings field BLADE_WIDTH)"; "" when the outcome names no
// place. The window and the run without a window add it to the message.
std::string Where(const Workspace& ws, const data::Outcome& outcome);

} // namespace barvell::app
