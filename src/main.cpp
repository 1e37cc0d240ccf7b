#include "app/cutting_plan.h"
#include "app/startup.h"
#include "app/unattended.h"
#include "app/workspace.h"
#include "gui/cutting_plan_pdf.h"
#include "gui/window_program.h"

#include <clocale>
#include <exception>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage =
    "Usage: barvell1d [OPTION]...\n"
    "Plans the cutting of linear stock (bars, profiles, tubes, timber) into pieces.\n"
    "\n"
    "The program works in the current folder: it reads default.typ, default.opt, default.cap and the\n"
    "stock and piece list files (default.stk, default.dst, or those the option file names).\n"
    "Option names are case-insensitive; the first argument with a given option counts.\n"
    "\n"
    "  -stock:FILE      read the stocks table from a comma-separated file, or from the first sheet\n"
    "                   of a workbook when FILE ends in .xlsx, .xlsm, .ods or .xls\n"
    "  -piece:FILE      read the pieces table the same way\n"
    "  -stk:FILE        load a stock list file (.stk)\n"
    "  -dst:FILE        load a piece list file (.dst)\n"
    "  -option:FILE     read an option file (.opt)\n"
    "  -measure:TEXT    the unit of measure shown in the report\n"
    "  -auto:yes        run the optimisation at once\n"
    "  -hide:yes        run without a window: the process ends after the automatic optimisation\n"
    "  -report:FILE     after a successful optimisation write the report to FILE (- for standard output)\n"
    "  -pdf:FILE        after a successful optimisation write the cutting plan (diagrams) to FILE as PDF\n"
    "  -update:yes      after a successful optimisation update the tables (Update All)\n"
    "  -ex_stock:FILE   ... and write the updated stocks table to FILE (comma-separated, no titles;\n"
    "                   a workbook when FILE ends in .xlsx)\n"
    "  -ex_piece:FILE   ... and write the updated pieces table to FILE (the same way)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Messages go to standard error. Exit status: 0 success, 1 the optimisation or the update failed,\n"
    "2 a file named on the command line could not be read or written.\n";

std::string ToLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace barvell;
    // Numbers are read and written in the notation of the user's locale.
    std::setlocale(LC_ALL, "");

    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--help") {
            std::cout << Usage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << app::ApplicationTitle << " " << BARVELL_VERSION << "\n";
            return 0;
        }
    }

    // The cutting plan is a PDF drawn by Qt: the run without a window reaches it through this.
    app::InstallCuttingPlanWriter(&gui::WriteCuttingPlanFile);

    const bool hidden = ToLower(app::GetParaValue(args, "-hide:")) == "yes";
    const bool display = gui::DisplayAvailable();
    if (!hidden && display)
        return gui::RunWindowProgram(argc, argv, args);

    try {
        std::error_code error;
        std::filesystem::path startFolder = std::filesystem::current_path(error);
        if (error)
            startFolder = ".";
        app::Workspace ws(startFolder);

        const bool commandLineFileFailed = app::StartWithoutWindow(ws, args, std::cerr);

        if (!hidden)
            std::cerr << "The window is not available without a display; running as with -hide:yes.\n";
        // The run's messages go to standard error; a hidden run that fails shows them in the
        // warning box as well where a display exists.
        std::ostringstream messages;
        const int status = app::RunUnattended(ws, commandLineFileFailed, std::cout, messages);
        std::cerr << messages.str();
        if (hidden && display && status != app::ExitSuccess && !messages.str().empty())
            gui::ShowHiddenRunMessage(argc, argv, messages.str());
        return status;
    } catch (const std::exception& e) {
        std::cerr << "load program exception information[" << e.what() << "]\n";
        return app::ExitJobFailed;
    }
}
