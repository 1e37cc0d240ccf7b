/*
 * Runs the program's start and shut-down. OnCreate reads the default type list, options and
 * captions of the start folder, then the stock and piece list files. ApplyCommandLine first
 * validates the arguments with CheckArguments; unless one was refused, it applies each option over
 * what OnCreate loaded. OnExit writes the type list, saves the chosen tables and writes the
 * default option file back. Nothing is shown here: messages go up to the caller in
 * StartupMessages, and each reader's warning texts become "Warning: " outcomes through Warn.
 */
#include "app/startup.h"

#include "app/best_dimension_view.h"
#include "app/command_options.h"
#include "app/table_commands.h"
#include "app/workbook_tables.h"
#include "captions/caption_file.h"
#include "data/list_files.h"
#include "data/option_file.h"
#include "data/plain_text.h"
#include "data/tables.h"
#include "data/text_file.h"
#include "data/text_util.h"
#include "data/type_list.h"
#include "engine/method.h"
#include "exchange/table_formats.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

namespace barvell::app {

namespace {

// A file named on the command line must exist and be readable; the list and option readers
// would otherwise take it silently as an empty file.
bool CheckReadable(const std::filesystem::path& file, StartupMessages& result)
{
    // The whole file is read only to test that it exists and is readable; its content is
    // discarded.
    data::TextReadResult read = data::ReadTextFile(file);
    if (read.Ok())
        return true;
    data::Outcome outcome;
    outcome.message = std::move(read.message);
    result.messages.push_back(std::move(outcome));
    // The flag tells the caller about the failure, while the remaining options are still applied.
    result.commandLineFileFailed = true;
    return false;
}

// Says what a reader read otherwise than the file stands (rows left out, records out of order).
void Warn(StartupMessages& result, std::vector<std::string>& warnings)
{
    for (std::string& warning : warnings) {
        data::Outcome said;
        said.message = "Warning: " + std::move(warning);
        result.messages.push_back(std::move(said));
    }
    // Clearing lets the same vector be reused for the next reader without repeating these
    // warnings.
    warnings.clear();
}

// A comma-separated table file replaces the table (ReadSheetsTXTFile / ReadPartsTXTFile); the
// table's Save is then disabled so that it never overwrites the text file with a list file.
// A workbook (by its name's extension) is read instead through the import's copy, its first sheet
// with the remembered column mapping; Save is disabled the same way.
void ReadTableFile(Workspace& ws, TableDocument& document, const std::filesystem::path& file,
                   StartupMessages& result)
{
    data::Outcome outcome;
    std::vector<std::string> warnings;
    // The choice rests on the name alone: a workbook extension goes to the workbook import, and
    // anything else is parsed as comma-separated text.
    if (exchange::IsWorkbookName(file)) {
        outcome = ReadTableWorkbook(ws, document.Grid, document.Totals, file, &warnings);
    } else {
        data::PlainTextReadResult read = data::ReadTableTxtFile(document.Grid, file, ws.Settings.Captions);
        outcome.message = std::move(read.message);
        warnings = std::move(read.warnings);
    }
    Warn(result, warnings);
    // On failure the file-name box, the Save state and the undo history are left as they were.
    if (!outcome.Ok()) {
        result.messages.push_back(std::move(outcome));
        result.commandLineFileFailed = true;
        return;
    }
    // FullName stores the absolute, normalised name; for example "jobs/a.csv" read from /home/u
    // becomes "/home/u/jobs/a.csv".
    document.FileName = FullName(file);
    document.SaveEnabled = false;
    // Earlier undo steps belong to the replaced content, so they are dropped.
    document.History.Clear();
}

void Append(StartupMessages& result, data::Outcome outcome)
{
    // Only failures are kept; a successful outcome has nothing to show.
    if (!outcome.Ok())
        result.messages.push_back(std::move(outcome));
}

// Whether two names given on the command line name one file (relative to the current folder; a
// file that does not exist yet is compared by its normalised name).
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // absolute followed by weakly_canonical resolves the existing part of the path and normalises
    // the rest, so "out/../r.txt" and "r.txt" compare equal.
    const std::filesystem::path first =
        std::filesystem::weakly_canonical(std::filesystem::absolute(a), error);
    // When resolution fails, the two names are compared exactly as typed.
    if (error)
        return a == b;
    const std::filesystem::path second =
        std::filesystem::weakly_canonical(std::filesystem::absolute(b), error);
    if (error)
        return a == b;
    return first == second;
}

} // namespace

std::string MainWindowTitle()
{
    // Joins the title, " version " and the version text exactly as they stand.
    return std::string(ApplicationTitle) + " version " + std::string(VersionText);
}

std::string GetParaValue(const std::vector<std::string>& args, std::string_view tag)
{
    // substr keeps a value of 255 characters or fewer whole, and an empty lookup result stays
    // empty.
    return GetFullParaValue(args, tag).substr(0, 255);
}

void RefreshCaption(Workspace& ws)
{
    // The refreshed texts depend on the unit of measure, so this is run again whenever the measure
    // changes, as the -measure: option does.
    ws.Settings.Refreshed = captions::RefreshCaption(ws.Settings.Captions, ws.Settings.Options.Measure);
    data::SetColumnTitles(
        ws.Tables.Stocks().Grid,
        data::StockColumnTitles(ws.Settings.Captions, ws.Tables.BestDimension, ws.Settings.Options.Measure));
    data::SetColumnTitles(ws.Tables.Pieces().Grid, data::PieceColumnTitles(ws.Settings.Captions));
}

data::Outcome LoadSheetsFile(Workspace& ws, const std::filesystem::path& file,
                             std::vector<std::string>* warnings)
{
    return LoadTable(ws.Tables.Stocks(), file, ContextOf(ws), warnings);
}

data::Outcome LoadPartsFile(Workspace& ws, const std::filesystem::path& file,
                            std::vector<std::string>* warnings)
{
    return LoadTable(ws.Tables.Pieces(), file, ContextOf(ws), warnings);
}

std::vector<data::Outcome> ReadOptionFile(Workspace& ws, const std::filesystem::path& file)
{
    data::OptionReadContext context;
    context.startFolder = ws.StartFolder.string();
    // The type count comes from the editor items built from the type list, so OnCreate reads the
    // type list before the options.
    context.typeEntryCount = static_cast<int>(ws.Settings.TypeEditorItems.size());
    std::vector<data::Outcome> warnings =
        data::ReadOptionFile(file, ws.Settings.Options, context, ws.Settings.Captions);
    // The table settings kept by the workspace are taken from the options just read; OnExit does
    // the reverse with TablesToOptions.
    ws.TablesFromOptions();
    ws.Report.ReportStocksList = ws.Settings.Options.ReportRawPanels;
    return warnings;
}

StartupMessages OnCreate(Workspace& ws)
{
    StartupMessages result;
    // The type list comes first, because the editor items built from it give the option reader its
    // type count.
    data::ReadTypeListFile(ws.StartFile("default.typ"), ws.Settings.TypeNames, ws.Settings.CheckedTypeNames);
    ws.Settings.TypeEditorItems = data::PutTypeIntoList(ws.Settings.TypeNames);

    for (data::Outcome& warning : ReadOptionFile(ws, ws.StartFile("default.opt")))
        Append(result, std::move(warning));

    // Captions are read after the options because they are read for the unit of measure the
    // options set.
    ws.Settings.Refreshed = captions::ReadCaptionFile(ws.Settings.Captions, ws.StartFile("default.cap"),
                                                      ws.Settings.Options.Measure);
    RefreshCaption(ws);

    // An empty SheetsFile in the options means "default.stk" of the start folder; otherwise the
    // remembered name is used as given.
    const std::filesystem::path sheets = ws.Settings.Options.SheetsFile.empty()
                                             ? ws.StartFile("default.stk")
                                             : std::filesystem::path(ws.Settings.Options.SheetsFile);
    // One vector serves both loads; Warn empties it after each load, so the piece warnings are not
    // mixed with the stock ones.
    std::vector<std::string> warnings;
    Append(result, LoadSheetsFile(ws, sheets, &warnings));
    Warn(result, warnings);
    const std::filesystem::path parts = ws.Settings.Options.PartsFile.empty()
                                            ? ws.StartFile("default.dst")
                                            : std::filesystem::path(ws.Settings.Options.PartsFile);
    Append(result, LoadPartsFile(ws, parts, &warnings));
    Warn(result, warnings);
    return result;
}

std::string GetFullParaValue(const std::vector<std::string>& args, std::string_view tag)
{
    // Only the first 100 arguments are searched; with 150 arguments, a tag found only in the 120th
    // gives "".
    const size_t count = std::min<size_t>(args.size(), 100);
    for (size_t i = 0; i < count; ++i) {
        const std::string& arg = args[i];
        // An empty argument ends the search, so an option placed after it is never found.
        if (arg.empty())
            return {};
        // Only the argument is lower-cased, so tag must be given in lower case, and the value
        // keeps its case: "-STOCK:Jobs.stk" with "-stock:" gives "Jobs.stk".
        if (data::AsciiLower(arg).starts_with(tag))
            return arg.substr(tag.size());
    }
    return {};
}

std::vector<data::Outcome> CheckArguments(const std::vector<std::string>& args, bool& refused)
{
    std::vector<data::Outcome> messages;
    auto say = [&messages](std::string text) {
        data::Outcome outcome;
        outcome.message = std::move(text);
        messages.push_back(std::move(outcome));
    };
    // These options name files the program writes, so they are checked against each other for
    // collisions.
    constexpr std::string_view OutputTags[] = {"-ex_stock:", "-ex_piece:", "-report:", "-pdf:"};
    std::vector<std::pair<std::string_view, std::string>> outputs;
    std::vector<std::string_view> seen;
    bool ended = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string lower = data::AsciiLower(arg);
        // These two are skipped before the empty-argument and limit checks, so they never give a
        // warning.
        if (lower == "--help" || lower == "--version")
            continue;
        // This mirrors the lookup, which stops at the first empty argument: every later argument
        // would be ignored, so each one is reported.
        if (arg.empty()) {
            ended = true;
            continue;
        }
        if (ended || i >= 100) {
            say("Argument ignored: \"" + arg + "\" (only the arguments before the first empty one, at most " +
                "100, are read)");
            continue;
        }
        const std::span<const CommandOption> options = CommandOptions();
        const auto option = std::find_if(options.begin(), options.end(), [&lower](const CommandOption& o) {
            // Options without an argument text are never matched here, so an argument that begins
            // with such a tag counts as unknown. When one tag is a prefix of another, table order
            // decides.
            return !o.argument.empty() && lower.starts_with(o.tag);
        });
        if (option == options.end()) {
            say("Unknown argument ignored: \"" + arg + "\"");
            continue;
        }
        const std::string_view tag = option->tag;
        // Repeats are found by tag, so "-stock:a" and "-STOCK:b" are the same option. Only the
        // first counts, just as the lookup returns the first match.
        if (std::find(seen.begin(), seen.end(), tag) != seen.end()) {
            say("Argument ignored: \"" + arg + "\" (an earlier " + std::string(tag) + " counts)");
            continue;
        }
        seen.push_back(tag);
        const std::string value = lower.substr(tag.size());
        // A yes/no option with any other value only warns; the lookup then reads it as not "yes",
        // which means off.
        if (option->yesNo && value != "yes" && value != "no")
            say("Argument has no effect: \"" + arg + "\" (" + std::string(tag) + " takes yes or no)");
        // A longer value would be cut by GetParaValue to another name, so it is refused instead of
        // being read.
        if (option->lookupLimit && value.size() > 255) {
            say("The value of " + std::string(tag) + " is longer than 255 characters and is refused: \"" +
                arg.substr(tag.size()) + "\"");
            refused = true;
        }
        // A file option without a name would silently fall back to the default file (or write
        // nothing): refused.
        if (value.empty() && option->argument == "FILE") {
            say("\"" + arg + "\" names no file and is refused");
            refused = true;
        }
        // "-report:-" is left out of the collision check; empty values are left out as well.
        if (std::find(std::begin(OutputTags), std::end(OutputTags), tag) != std::end(OutputTags) &&
            !value.empty() && !(tag == "-report:" && value == "-"))
            outputs.emplace_back(tag, arg.substr(tag.size()));
    }
    // Two outputs written to one file: the later write would silently replace the earlier.
    for (size_t i = 0; i < outputs.size(); ++i) {
        // Each pair is compared once, so three outputs naming one file give three messages.
        for (size_t j = i + 1; j < outputs.size(); ++j) {
            if (SameFile(outputs[i].second, outputs[j].second)) {
                say(std::string(outputs[i].first) + " and " + std::string(outputs[j].first) +
                    " name the same file \"" + outputs[j].second + "\": refused, nothing is written");
                refused = true;
            }
        }
    }
    return messages;
}

StartupMessages ApplyCommandLine(Workspace& ws, const std::vector<std::string>& args)
{
    StartupMessages result;
    // With no arguments even ws.Command keeps its values.
    if (args.empty())
        return result;
    bool refused = false;
    result.messages = CheckArguments(args, refused);
    if (refused) {
        // A cut value would name another file than the caller meant: nothing is read.
        result.commandLineFileFailed = true;
        // Even when refused, -auto: is still read into ws.Command.AutoRun, while every file and
        // setting option is skipped.
        ws.Command.AutoRun = data::AsciiLower(GetParaValue(args, "-auto:")) == "yes";
        return result;
    }

    // Comma-separated or workbook tables come first, so a -stk: or -dst: list file given as well
    // replaces that table afterwards.
    if (std::string file = GetParaValue(args, "-stock:"); !file.empty())
        ReadTableFile(ws, ws.Tables[TableKind::Stocks], file, result);
    if (std::string file = GetParaValue(args, "-piece:"); !file.empty())
        ReadTableFile(ws, ws.Tables[TableKind::Pieces], file, result);
    std::vector<std::string> warnings;
    // CheckReadable comes first because LoadSheetsFile loads a missing file as empty, while a file
    // named on the command line must exist.
    if (std::string file = GetParaValue(args, "-stk:"); !file.empty() && CheckReadable(file, result)) {
        Append(result, LoadSheetsFile(ws, file, &warnings));
        Warn(result, warnings);
    }
    if (std::string file = GetParaValue(args, "-dst:"); !file.empty() && CheckReadable(file, result)) {
        Append(result, LoadPartsFile(ws, file, &warnings));
        Warn(result, warnings);
    }
    // -method:, -time: and -measure: are applied after the option file, so they override what it
    // sets.
    if (std::string file = GetParaValue(args, "-option:"); !file.empty() && CheckReadable(file, result)) {
        for (data::Outcome& warning : ReadOptionFile(ws, file))
            Append(result, std::move(warning));
    }
    if (std::string method = GetParaValue(args, "-method:"); !method.empty()) {
        if (const std::optional<engine::MethodKind> kind = engine::MethodNamed(method)) {
            ws.Settings.Options.PlanMethod = engine::MethodWord(*kind);
        } else {
            data::Outcome warning;
            warning.message = "-method:" + method + " names no planning method (standard or optimal)";
            Append(result, std::move(warning));
        }
    }
    if (std::string seconds = GetParaValue(args, "-time:"); !seconds.empty()) {
        int value = 0;
        // from_chars must use the whole text and give a positive int. "30" sets 30, while "30s",
        // "0", "-5" or a number beyond int range warns and keeps the earlier limit.
        const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
        if (error == std::errc{} && end == seconds.data() + seconds.size() && value > 0) {
            ws.Settings.Options.PlanTimeLimit = value;
        } else {
            data::Outcome warning;
            warning.message = "-time:" + seconds + " is not a whole number of seconds above 0";
            Append(result, std::move(warning));
        }
    }
    if (std::string measure = GetParaValue(args, "-measure:"); !measure.empty()) {
        // The measure is taken as given, without a check, and the captions and column titles are
        // rebuilt for it.
        ws.Settings.Options.Measure = measure;
        RefreshCaption(ws);
    }

    CommandLine& command = ws.Command;
    // -auto: is set on every run with arguments, and any value but yes, or none, turns it off.
    // -update: and -hide: change their fields only when given.
    command.AutoRun = data::AsciiLower(GetParaValue(args, "-auto:")) == "yes";
    if (std::string value = GetParaValue(args, "-update:"); !value.empty())
        command.UpdateAfterJob = data::AsciiLower(value) == "yes";
    if (std::string file = GetFullParaValue(args, "-ex_stock:"); !file.empty()) {
        // An export forces the update on: "-update:no" together with "-ex_stock:f" still updates
        // after the job.
        command.UpdateAfterJob = true;
        command.ExportStockFile = file;
    }
    if (std::string file = GetFullParaValue(args, "-ex_piece:"); !file.empty()) {
        command.UpdateAfterJob = true;
        command.ExportPieceFile = file;
    }
    if (std::string value = GetParaValue(args, "-hide:"); !value.empty())
        command.HideMode = data::AsciiLower(value) == "yes";
    // The output names use the uncut lookup, so long names reach the writer whole; "-report:-" is
    // stored as "-".
    if (std::string file = GetFullParaValue(args, "-report:"); !file.empty())
        command.ReportFile = file;
    if (std::string file = GetFullParaValue(args, "-pdf:"); !file.empty())
        command.PdfFile = file;
    return result;
}

SaveChoices DefaultSaveChoices(const Workspace& ws)
{
    // These are the choices OnExit stored in the options at the last shut-down.
    return SaveChoices{ws.Settings.Options.AutoSavePanel, ws.Settings.Options.AutoSavePart};
}

std::vector<std::string> OnExit(Workspace& ws, const SaveChoices& choices)
{
    std::vector<std::string> failures;
    auto keep = [&failures](std::string error) {
        if (!error.empty())
            failures.push_back(std::move(error));
    };
    keep(data::WriteTypeListFile(ws.StartFile("default.typ"), ws.Settings.TypeNames,
                                 ws.Settings.CheckedTypeNames));
    // The choices go into the options before "default.opt" is written, so DefaultSaveChoices
    // offers them at the next shut-down.
    ws.Settings.Options.AutoSavePanel = choices.saveSheets;
    ws.Settings.Options.AutoSavePart = choices.saveParts;
    const TableContext context = ContextOf(ws);
    for (TableKind kind : {TableKind::Stocks, TableKind::Pieces}) {
        TableDocument& document = ws.Tables[kind];
        const bool chosen = kind == TableKind::Stocks ? choices.saveSheets : choices.saveParts;
        // A table is saved only when it was chosen, its Save is enabled (it was not read from a
        // comma-separated file or a workbook), and it has a file name.
        if (chosen && document.SaveEnabled && !document.FileName.empty())
            keep(SaveTable(document, context).message);
        // A comma-separated file is never named as the list file to load at the next start.
        if (document.SaveEnabled)
            (kind == TableKind::Stocks ? ws.Settings.Options.SheetsFile : ws.Settings.Options.PartsFile) =
                document.FileName;
    }
    // The table settings and then the Stocks List switch are copied into the options just before
    // writing, mirroring ReadOptionFile.
    ws.TablesToOptions(ws.Settings.Options);
    ws.Settings.Options.ReportRawPanels = ws.Report.ReportStocksList;
    // The option file is written last, even after earlier failures; all failures are kept in
    // order.
    keep(data::WriteOptionFile(data::OptionFilePath(ws.StartFolder, "default"), ws.Settings.Options));
    return failures;
}

} // namespace barvell::app
