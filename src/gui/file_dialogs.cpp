/*
 * Sends every file choice through one function. That function either runs a modal QFileDialog or,
 * when an override is installed, returns the override's answer without opening any window. The
 * override is a function-local static that is created on first use and kept until it is replaced.
 */
#include "gui/file_dialogs.h"

#include <QFileDialog>

namespace barvell::gui {

namespace {
FileDialogOverride& Override()
{
    static FileDialogOverride answer;
    return answer;
}
} // namespace

void SetFileDialogOverride(FileDialogOverride answer)
{
    Override() = std::move(answer);
}

QString ChooseFile(QWidget* parent, FileDialogMode mode, const QString& title, const QString& folder,
                   const QString& filter, const QString& suffix)
{
    // The override receives no parent and no suffix; whatever it returns is passed back unchanged.
    if (Override())
        return Override()(mode, title, folder, filter);
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(mode == FileDialogMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(mode == FileDialogMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // Cancelling, or accepting with nothing selected, returns the empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace barvell::gui
