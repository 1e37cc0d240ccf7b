#pragma once

#include <QString>

class QWidget;

namespace barvell::gui {

// The program's warning box: the message and a single "Yes" button; modal.
void ShowWarning(QWidget* parent, const QString& message);
// A confirmation with "Yes" and "No"; true for Yes.
bool AskYesNo(QWidget* parent, const QString& message);

} // namespace barvell::gui
