#include "gui/window_program.h"

#include "app/startup.h"
#include "app/unattended.h"
#include "app/workspace.h"
#include "gui/caption_apply.h"
#include "gui/come_in_form.h"
#include "gui/job_runner.h"
#include "gui/main_window.h"
#include "gui/message_box.h"

#include <QApplication>
#include <QIcon>
#include <QTabWidget>

#include <cstdlib>
#include <exception>
#include <filesystem>

// The icons compiled into the library (a static library's resources are initialised by hand,
// outside any namespace).
static void InitIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace barvell::gui {

bool DisplayAvailable()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int RunWindowProgram(int argc, char** argv, const std::vector<std::string>& args)
{
    QApplication application(argc, argv);
    InitIcons();
    QApplication::setApplicationName(Qs(app::ApplicationTitle));
    // The desktop entry's name ties the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.barvell1d.Barvell1D"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/barvell1d.png")));
    try {
        std::error_code error;
        std::filesystem::path startFolder = std::filesystem::current_path(error);
        if (error)
            startFolder = ".";
        app::Workspace ws(startFolder);
        app::StartupMessages created = app::OnCreate(ws);
        app::StartupMessages applied = app::ApplyCommandLine(ws, args);

        TSDIAppForm form(ws);
        form.ShowWorkspace();
        std::vector<data::Outcome> messages = created.messages;
        messages.insert(messages.end(), applied.messages.begin(), applied.messages.end());
        for (data::Outcome& ignored : app::OutputsIgnoredByWindow(ws.Command))
            messages.push_back(std::move(ignored));
        form.StartUp(messages);
        ComeInForm splash(&form);
        splash.exec();
        const int status = application.exec();
        // Shut-down has written every file. A job stopped on closing that has not ended yet
        // must not keep the process alive (nor run on while the program's objects go away).
        if (JobRunner::AbandonedWorkers() > 0)
            std::_Exit(status);
        return status;
    } catch (const std::exception& e) {
        ShowWarning(nullptr, QStringLiteral("load program exception information[") +
                                 QString::fromUtf8(e.what()) + QStringLiteral("]"));
        return 1;
    }
}

void ShowHiddenRunMessage(int argc, char** argv, const std::string& message)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(Qs(app::ApplicationTitle));
    ShowWarning(nullptr, Qs(message));
}

} // namespace barvell::gui
