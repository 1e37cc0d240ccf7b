#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "captions/caption_refresh.h"
#include "captions/caption_table.h"

namespace barvell::captions {

// The languages offered by the language dialog: every directory entry of startFolder whose name
// ends in ".cap" in any case (".CAP", ".Cap"; files of any kind, hidden ones and folders
// included), with those four characters cut off; a rest of exactly "default" (case-sensitive) is
// left out, so "Default.cap" is offered as "Default" and ".cap" as an empty name. Sorted
// alphabetically without regard to ASCII case (names equal but for case by their bytes), each
// name once. A folder that cannot be listed gives an empty list.
std::vector<std::string> ListLanguages(const std::filesystem::path& startFolder);

// The dialog's OK: the text of the selected item, or "" when selectedIndex is outside the list.
std::string ChosenLanguage(const std::vector<std::string>& items, int selectedIndex);

// What applying a language did.
struct LanguageOutcome
{
    // Set when a language was applied (the chosen name was not empty); the GUI shows it.
    std::optional<CaptionRefresh> refresh;
    // "" or "Unable to write to <file>" when "default.cap" could not be written; the table keeps
    // the language's texts for the rest of the run and the old "default.cap" stays as it was.
    std::string message;
};

// Applies the chosen language: overlays the table with "<chosenName>.cap" of startFolder (or, when
// there is none, the chosen name's file with the extension in another case; a file that is missing
// or a folder changes nothing), refreshes, then writes the whole table to
// "default.cap" of startFolder. An empty chosen name does nothing.
LanguageOutcome ApplyLanguage(CaptionTable& table, const std::filesystem::path& startFolder,
                              std::string_view chosenName, std::string_view measureText);

} // namespace barvell::captions
