#pragma once

#include <QString>

#include <functional>

class QObject;

namespace barvell::gui {

// Opens file with the desktop's program for its kind (xdg-open) and returns at once. When no
// program takes the file — xdg-open ends with a failure, or neither it nor Qt's desktop services
// can open it — failed is called later on the user-interface thread with the reason xdg-open gave
// (its last line of output), or an empty text when there is none. The attempt belongs to owner
// and ends with it.
void OpenWithDesktop(QObject* owner, const QString& file, std::function<void(const QString& reason)> failed);

} // namespace barvell::gui
