#pragma once

#include <string>
#include <vector>

namespace barvell::gui {

// True when a window system is reachable (DISPLAY or WAYLAND_DISPLAY is set).
bool DisplayAvailable();

// The program with its window: start-up of the Workspace in the current folder, the command
// line, the main window with the splash for about a second, then the message loop. Returns the
// process's exit status.
int RunWindowProgram(int argc, char** argv, const std::vector<std::string>& args);

// A hidden run that failed: shows its messages in the warning box (only with a display).
void ShowHiddenRunMessage(int argc, char** argv, const std::string& message);

} // namespace barvell::gui
