#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace barvell::app {

// The folders the program's installed files (the manual, the example workshop) are looked up in:
// beside the program in the build tree, then the share folder of the installation the program
// runs from (<prefix>/bin/barvell1d → <prefix>/share/barvell1d). Empty where the program's own
// path cannot be read.
std::vector<std::filesystem::path> ProgramDataFolders();

// The user's workshop folder for a start from the desktop menu: $XDG_DATA_HOME/barvell1d, or
// ~/.local/share/barvell1d when XDG_DATA_HOME is unset or not absolute. Empty without a home.
std::filesystem::path UserWorkshopFolder();

// Makes folder the start folder: creates it (and its parents) when it does not exist and then
// copies the example workshop (the files of exampleFolder, when it names one) into it, then makes
// it the current directory. Returns an empty text on success, else what failed and where. An
// example file that cannot be copied is no failure: the workshop then starts with what is there.
std::string EnterStartFolder(const std::filesystem::path& folder, const std::filesystem::path& exampleFolder);

// The example workshop among the program's data folders ("examples" in each); empty when none has one.
std::filesystem::path ExampleWorkshopFolder();

// The help file "help/opt1dhelp.pdf": the places it is looked up in, in order: the start folder,
// then each of the program's data folders.
std::vector<std::filesystem::path> HelpFileCandidates(const std::filesystem::path& startFolder);

} // namespace barvell::app
