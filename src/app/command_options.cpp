/*
 * Describes the command line. One static table of options feeds both CommandOptions and the usage
 * text, whose descriptions are wrapped at 100 columns behind a 21-column option head. The workbook
 * wording in two descriptions is built once from the table formats' flags, so it lists whichever
 * formats are marked as workbooks or as writable. ExpandFileArguments rewrites bare list-file
 * names into -stk: or -dst: options and moves them behind the other arguments.
 */
#include "app/command_options.h"

#include "data/list_files.h"
#include "data/text_util.h"
#include "exchange/table_formats.h"

#include <array>

namespace barvell::app {

namespace {

// The formats the command line tells apart by the name's extension, as prose (".xlsx, .xlsm, .ods
// or .xls").
const std::string& ReadWorkbooksText()
{
    // Static, so the extension list is built on first use and the returned reference stays valid
    // inside the static option table.
    static const std::string text =
        "read the stocks table from a comma-separated file, or from the first sheet of a workbook when FILE "
        "ends in " +
        exchange::ExtensionList([](const exchange::TableFormat& f) { return f.workbook; });
    return text;
}

const std::string& WriteWorkbooksText()
{
    static const std::string text =
        "after the update, write the stocks table to FILE (comma-separated, no titles; a workbook when FILE "
        "ends in " +
        exchange::ExtensionList([](const exchange::TableFormat& f) { return f.workbook && f.writes; }) + ")";
    return text;
}

const std::vector<CommandOption>& Options()
{
    // The usage text lists the options in this order.
    static const std::vector<CommandOption> options{
        CommandOption{"-stock:", "FILE", ReadWorkbooksText(), true},
        CommandOption{"-piece:", "FILE", "read the pieces table the same way", true},
        CommandOption{"-stk:", "FILE", "load a stock list file (.stk)", true},
        CommandOption{"-dst:", "FILE", "load a piece list file (.dst)", true},
        CommandOption{"-option:", "FILE", "read an option file (.opt)", true},
        CommandOption{"-measure:", "TEXT", "the unit of measure shown in the report", true},
        CommandOption{"-auto:", "yes", "run the optimisation at once", false, true},
        CommandOption{"-update:", "yes", "after a successful optimisation, update the tables (Update All)",
                      false, true},
        CommandOption{"-ex_stock:", "FILE", WriteWorkbooksText()},
        CommandOption{"-ex_piece:", "FILE", "after the update, write the pieces table to FILE the same way"},
        CommandOption{"-hide:", "yes",
                      "no window: the process ends after the automatic optimisation, nothing is saved", false,
                      true},
        CommandOption{"-report:", "FILE",
                      "after a successful optimisation, write the report to FILE (- for standard output)"},
        CommandOption{
            "-pdf:", "FILE",
            "after a successful optimisation, write the cutting plan to FILE as a PDF (needs no display)"},
        CommandOption{
            "-method:", "NAME",
            "the planning method: standard (the default) or optimal (column generation with a proven "
            "lower bound; never worse than the standard plan)"},
        CommandOption{"-time:", "SECONDS", "time limit of the optimal method for the whole run (default 10)"},
        CommandOption{
            "-folder:", "DIR",
            "work in DIR instead of the current folder; a folder that does not exist is created and "
            "filled with the example workshop"},
        CommandOption{
            "-workshop:", "yes",
            "work in the user's workshop folder, $XDG_DATA_HOME/barvell1d (~/.local/share/barvell1d), "
            "created with the example workshop on the first start; the menu entry starts the program so",
            false, true},
        CommandOption{"--help", "", "show this help and exit"},
        CommandOption{"--version", "", "show the version and exit"},
    };
    return options;
}

// Appends text to out broken into lines of at most width characters, each after indent blanks
// (the first line continues where out ends).
void AppendWrapped(std::string& out, std::string_view text, size_t firstColumn, size_t indent, size_t width)
{
    // column counts the characters on the current output line. lineStart lets the first word of a
    // line go in without a blank or a width check, so a word longer than width still lands on a
    // line of its own instead of looping.
    size_t column = firstColumn;
    bool lineStart = true;
    while (!text.empty()) {
        // Words are split at single blanks; two blanks in a row give an empty word, which still
        // costs one column for its blank.
        const size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Breaks only when the blank plus the word would pass width. At column 95 with width 100,
        // a 4-letter word fits (95+1+4=100), while a 5-letter one starts a new line indented to
        // column 21.
        if (!lineStart && column + 1 + word.size() > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
    }
    out += '\n';
}

bool EndsWithFolded(std::string_view text, std::string_view suffix)
{
    // Only text is lowered, so suffix must already be lower case; "A.STK" matches ".stk".
    return text.size() >= suffix.size() &&
           data::AsciiLower(text.substr(text.size() - suffix.size())) == std::string(suffix);
}

} // namespace

std::span<const CommandOption> CommandOptions()
{
    return Options();
}

std::string UsageText()
{
    constexpr size_t Width = 100;
    constexpr size_t Indent = 21;
    std::string out =
        "Usage: barvell1d [OPTION]... [FILE.stk] [FILE.dst]\n"
        "Plans the cutting of linear stock (bars, profiles, tubes, timber) into pieces.\n"
        "\n"
        "The program works in the current folder (or the one -folder: or -workshop: names): it reads\n"
        "default.typ, default.opt, default.cap and the stock and piece list files (default.stk,\n"
        "default.dst, or those the option file names). A .stk or .dst file named without an option\n"
        "is loaded as with -stk: or -dst:. Option names are case-insensitive; the first argument\n"
        "with a given option counts.\n"
        "\n";
    for (const CommandOption& option : Options()) {
        std::string head = "  " + std::string(option.tag) + std::string(option.argument);
        // A head that would leave no blank before column 21 gets a line of its own, and its
        // description starts on the next line at column 21; shorter heads are padded out to 21
        // characters.
        if (head.size() + 1 >= Indent) {
            out += head + '\n';
            out.append(Indent, ' ');
        } else {
            head.resize(Indent, ' ');
            out += head;
        }
        // The first column is Indent in both cases, because the head was either padded to it or
        // followed by an indented new line.
        AppendWrapped(out, option.description, Indent, Indent, Width);
    }
    out += "\n"
           "Messages go to standard error. Exit status: 0 success, 1 the optimisation or the update failed,\n"
           "2 a file named on the command line could not be read or written.\n";
    return out;
}

std::vector<std::string> ExpandFileArguments(std::vector<std::string> args)
{
    std::vector<std::string> kept;
    std::vector<std::string> files;
    // Only the arguments before the first empty one are read: the expanded ones go there too.
    size_t end = args.size();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].empty()) {
            end = i;
            break;
        }
    }
    for (size_t i = 0; i < end; ++i) {
        const std::string& arg = args[i];
        // Arguments starting with '-' are options and are never looked up as file names, so only
        // bare names whose format is the list file are rewritten.
        const exchange::TableFormat* format = arg.starts_with('-') ? nullptr : exchange::FormatOfName(arg);
        // A name ending in the stock list extension, in any letter case, becomes -stk: plus the
        // name; any other list-file name becomes -dst: plus the name.
        if (format && format->id == exchange::TableFormatId::ListFile)
            files.push_back((EndsWithFolded(arg, "." + data::ListFileExtension(data::TableKind::Stocks))
                                 ? "-stk:"
                                 : "-dst:") +
                            arg);
        else
            kept.push_back(arg);
    }
    // The rewritten file options go after every kept argument. Since the usage text says the first
    // argument with a given option counts, an explicit -stk: or -dst: wins over a bare name.
    kept.insert(kept.end(), files.begin(), files.end());
    // The first empty argument and everything after it are appended unchanged, behind the
    // rewritten file options.
    kept.insert(kept.end(), args.begin() + static_cast<std::ptrdiff_t>(end), args.end());
    return kept;
}

} // namespace barvell::app
