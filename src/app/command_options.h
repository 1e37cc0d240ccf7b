#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace barvell::app {

// One option of the command line. The option table is the one list the argument check, --help,
// the README and the manual page are held against.
struct CommandOption
{
    // The option as the lookup matches it, lower case with its colon ("-stock:"), or a whole
    // argument ("--help").
    std::string_view tag;
    // What follows the tag ("FILE", "yes", "TEXT"); empty for a whole argument.
    std::string_view argument;
    // What the option does, one sentence or two.
    std::string_view description;
    // The lookup cuts the value after 255 characters: a longer value is refused.
    bool lookupLimit = false;
    // The value is yes or no.
    bool yesNo = false;
};

// Every option, in the order --help lists them.
std::span<const CommandOption> CommandOptions();

// The text of --help: usage, the start folder, every option of the table, messages and exit status.
std::string UsageText();

// A bare argument naming a stock or piece list file (ends in .stk or .dst; a file manager opening
// such a file passes it so) becomes -stk:FILE or -dst:FILE, placed after the options given, so an
// explicit option of the same kind counts first. Other arguments are kept as they are.
std::vector<std::string> ExpandFileArguments(std::vector<std::string> args);

} // namespace barvell::app
