#pragma once

#include "app/workspace.h"
#include "data/outcome.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace barvell::app {

// The program's titles.
inline constexpr std::string_view ApplicationTitle = "Barvell 1D";
inline constexpr std::string_view VersionText = " 2014 ";
// "Barvell 1D version  2014 ": the main window's caption.
std::string MainWindowTitle();

// The command-line lookup: among the arguments (argv[1], argv[2], ... at most 100), the first
// that begins with tag when lower-cased gives its own text after the tag (case kept, at most 255
// characters); an empty argument ends the search. No match gives "".
std::string GetParaValue(const std::vector<std::string>& args, std::string_view tag);

// The same lookup without the cut: the whole value. The output options -report:, -ex_stock: and
// -ex_piece: use it, so that an output never goes to a shortened name.
std::string GetFullParaValue(const std::vector<std::string>& args, std::string_view tag);

// Checks every argument: an unknown one, one after the arguments the lookup reads, a repeated
// option (the first counts), and -auto:/-update:/-hide: with a value other than yes or no each
// give a warning; a value of -stock:, -piece:, -stk:, -dst:, -option: or -measure: longer than
// the lookup's 255 characters gives an error and sets refused; so does a file option with no
// value ("-piece:") and two of -report:, -pdf:, -ex_stock:, -ex_piece: naming the same file.
// --help and --version pass.
std::vector<data::Outcome> CheckArguments(const std::vector<std::string>& args, bool& refused);

// Messages that start-up or the command line asks the user interface to show, in order.
struct StartupMessages
{
    std::vector<data::Outcome> messages;
    // A file named on the command line could not be read.
    bool commandLineFileFailed = false;
};

// Brings the texts that follow the caption table up to date (RefreshCaption): the refresh data,
// the column titles of both tables (with the best-dimension titles when that mode is on).
void RefreshCaption(Workspace& ws);

// Load of a stock / piece list file into its table (ReadSheetsFile / ReadPartsFile with what the
// window does around it): the file-name box shows the file, the stock loader sets BestDimension
// and the column titles, the totals are recomputed. A missing file loads as empty. Returns the
// totals check's message (empty when the rows are valid). A file that exists but cannot be read
// changes nothing (table, file-name box, mode) and returns the reason. What the reader read
// otherwise than the file's numbering stands (gaps, repeated sections and keys) goes to warnings.
data::Outcome LoadSheetsFile(Workspace& ws, const std::filesystem::path& file,
                             std::vector<std::string>* warnings = nullptr);
data::Outcome LoadPartsFile(Workspace& ws, const std::filesystem::path& file,
                            std::vector<std::string>* warnings = nullptr);

// Reads an option file into the settings (ReadOptionFile) and takes over what the window keeps
// beside the controls (the "Stocks List" switch). Returns the warnings of invalid minimum lengths.
std::vector<data::Outcome> ReadOptionFile(Workspace& ws, const std::filesystem::path& file);

// Creating the main window (OnCreate) up to the command line: reads "default.typ",
// "default.opt", "default.cap" of the start folder, then the stock and piece list files named by
// the option file or "default.stk" / "default.dst". Missing files are no error.
StartupMessages OnCreate(Workspace& ws);

// The command line (OnCreate step 10): first the warnings of CheckArguments; when it refused a
// value nothing else is applied (commandLineFileFailed). Then every option in table order, each
// applied when its value is not empty; sets ws.Command. Without arguments nothing happens. Files
// that cannot be read are reported (commandLineFileFailed) and start-up goes on.
StartupMessages ApplyCommandLine(Workspace& ws, const std::vector<std::string>& args);

// What the save dialog of shut-down decided.
struct SaveChoices
{
    bool saveSheets = true;
    bool saveParts = true;
};

// The save dialog's initial boxes: the remembered choices.
SaveChoices DefaultSaveChoices(const Workspace& ws);

// Shut-down (OnExit): writes "default.typ", remembers the choices, saves the chosen tables to
// the files in their file-name boxes, writes "default.opt". A table read from a comma-separated
// file (its Save disabled) is not saved over that file. Every write is attempted; returns the
// failures ("Unable to write to <file>"), empty when all went well.
std::vector<std::string> OnExit(Workspace& ws, const SaveChoices& choices);

} // namespace barvell::app
