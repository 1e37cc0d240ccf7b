/*
 * Locates and prepares the folders the program works in. The program's own data folders are found
 * from the link to the running executable in /proc. The user's workshop folder comes from the
 * environment. The start folder is created and filled with the example files on first use, then
 * made the current directory. The example lookup and the help-file candidate list both use the
 * data folders, so they search the same places in the same order.
 */
#include "app/start_folder.h"

#include <cstdlib>
#include <system_error>

namespace barvell::app {

namespace fs = std::filesystem;

std::vector<fs::path> ProgramDataFolders()
{
    std::error_code error;
    // Reading /proc/self/exe gives the program's own path on Linux; any failure here gives no data
    // folders rather than an error.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error || program.empty())
        return {};
    const fs::path bin = program.parent_path();
    // lexically_normal folds the ".." parts of the path built with BARVELL_DATA_FROM_BIN without
    // touching the disk.
    return {bin, (bin / BARVELL_DATA_FROM_BIN).lexically_normal()};
}

fs::path UserWorkshopFolder()
{
    // A relative XDG_DATA_HOME is passed over and the HOME fallback is used instead.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return fs::path(data) / "barvell1d";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "barvell1d";
    return {};
}

fs::path ExampleWorkshopFolder()
{
    for (const fs::path& folder : ProgramDataFolders()) {
        std::error_code error;
        if (fs::is_regular_file(folder / "examples" / "default.stk", error))
            return folder / "examples";
    }
    return {};
}

std::string EnterStartFolder(const fs::path& folder, const fs::path& exampleFolder)
{
    std::error_code error;
    const bool existed = fs::exists(folder, error);
    // Examples are copied only into a folder created by this call, so an existing workshop keeps
    // its files; a file that fails to copy leaves its error in copyError and the loop goes on.
    if (!existed) {
        // create_directories also returns false when there was nothing to create, so only a set
        // error counts as failure.
        if (!fs::create_directories(folder, error) && error)
            return "Unable to create the folder " + folder.string() + ": " + error.message();
        if (!exampleFolder.empty()) {
            for (const fs::directory_entry& entry : fs::directory_iterator(exampleFolder, error)) {
                std::error_code copyError;
                if (entry.is_regular_file(copyError))
                    fs::copy_file(entry.path(), folder / entry.path().filename(), copyError);
            }
        }
    } else if (!fs::is_directory(folder, error)) {
        return "Not a folder: " + folder.string();
    }
    fs::current_path(folder, error);
    if (error)
        return "Unable to work in the folder " + folder.string() + ": " + error.message();
    return {};
}

std::vector<fs::path> HelpFileCandidates(const fs::path& startFolder)
{
    std::vector<fs::path> places{startFolder / "help" / "opt1dhelp.pdf"};
    for (const fs::path& folder : ProgramDataFolders())
        places.push_back(folder / "help" / "opt1dhelp.pdf");
    return places;
}

} // namespace barvell::app
