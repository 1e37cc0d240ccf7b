#include "app/command_options.h"
#include "app/cutting_plan.h"
#include "app/start_folder.h"
#include "app/startup.h"
#include "app/unattended.h"
#include "app/workspace.h"
#include "gui/window_program.h"

#include <QGuiApplication>

#include <clocale>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ToLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The fonts of a PDF written by a run without a window (-pdf:) come from a QGuiApplication on the
// offscreen platform, which needs no display. It lives for the run and is gone before a message
// box may need an application of its own. Qt's notes about its environment (no runtime folder)
// would only confuse the run's messages on standard error, so they are dropped meanwhile.
class PageOutput
{
  public:
    explicit PageOutput(const std::vector<std::string>& args)
    {
        if (barvell::app::GetParaValue(args, "-pdf:").empty())
            return;
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        m_quiet = true;
        m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    ~PageOutput()
    {
        m_application.reset();
        if (m_quiet)
            qInstallMessageHandler(m_previous);
    }
    PageOutput(const PageOutput&) = delete;
    PageOutput& operator=(const PageOutput&) = delete;

  private:
    char m_name[10] = "barvell1d";
    char m_platformOption[10] = "-platform";
    char m_platform[10] = "offscreen";
    char* m_argv[4] = {m_name, m_platformOption, m_platform, nullptr};
    int m_argc = 3;
    QtMessageHandler m_previous = nullptr;
    bool m_quiet = false;
    std::unique_ptr<QGuiApplication> m_application;
};

} // namespace

int main(int argc, char** argv)
{
    using namespace barvell;
    // Numbers are read and written in the notation of the user's locale.
    std::setlocale(LC_ALL, "");

    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--help") {
            std::cout << app::UsageText();
            return 0;
        }
        if (arg == "--version") {
            std::cout << app::ApplicationTitle << " " << BARVELL_VERSION << "\n";
            return 0;
        }
    }

    args = app::ExpandFileArguments(std::move(args));

    // The start folder: the current one, unless the command line names another.
    std::filesystem::path folder = app::GetParaValue(args, "-folder:");
    if (folder.empty() && ToLower(app::GetParaValue(args, "-workshop:")) == "yes")
        folder = app::UserWorkshopFolder();
    if (!folder.empty()) {
        if (const std::string error = app::EnterStartFolder(folder, app::ExampleWorkshopFolder());
            !error.empty()) {
            std::cerr << error << "\n";
            return app::ExitFileFailed;
        }
    }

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
        int status = 0;
        {
            const PageOutput pages(args);
            status = app::RunUnattended(ws, commandLineFileFailed, std::cout, messages);
        }
        std::cerr << messages.str();
        if (hidden && display && status != app::ExitSuccess && !messages.str().empty())
            gui::ShowHiddenRunMessage(argc, argv, messages.str());
        return status;
    } catch (const std::exception& e) {
        std::cerr << "load program exception information[" << e.what() << "]\n";
        return app::ExitJobFailed;
    }
}
