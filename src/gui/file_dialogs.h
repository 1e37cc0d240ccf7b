#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace barvell::gui {

enum class FileDialogMode { Open, Save };

// Asks for a file with the program's file dialog. filter is one entry "Description(*.ext)";
// suffix the default extension. Returns the chosen path, or an empty string when cancelled.
QString ChooseFile(QWidget* parent, FileDialogMode mode, const QString& title, const QString& folder,
                   const QString& filter, const QString& suffix);

// Replaces the dialog (tests answer it without a window); an empty function restores it.
using FileDialogOverride = std::function<QString(FileDialogMode mode, const QString& title,
                                                 const QString& folder, const QString& filter)>;
void SetFileDialogOverride(FileDialogOverride answer);

} // namespace barvell::gui
