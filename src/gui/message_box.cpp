/*
 * Builds the program's two modal message boxes on the stack, each titled with the application
 * title and named for lookup, and runs each with exec until the user answers.
 */
#include "gui/message_box.h"

#include "app/startup.h"
#include "gui/caption_apply.h"

#include <QMessageBox>

namespace barvell::gui {

void ShowWarning(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, Qs(app::ApplicationTitle), message, QMessageBox::Yes, parent);
    box.setObjectName("WarningBox");
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Question, Qs(app::ApplicationTitle), message,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName("QuestionBox");
    // No is the default, so pressing Enter alone never confirms.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace barvell::gui
