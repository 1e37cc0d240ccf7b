#pragma once

// Helpers shared by the window's tests.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QString>

#include <fstream>
#include <sstream>
#include <string>

namespace barvell::guitest {

// The message box the program shows now, or null.
inline QMessageBox* VisibleMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// The whole file as bytes ("" when it cannot be read).
inline std::string ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Copies the example workshop's files (default.*) into folder; false when one could not be copied.
inline bool CopyExamples(const QString& folder)
{
    for (const QString& name : QDir(BARVELL_EXAMPLES).entryList({"default.*"}, QDir::Files))
        if (!QFile::copy(QString(BARVELL_EXAMPLES) + "/" + name, QDir(folder).filePath(name)))
            return false;
    return true;
}

} // namespace barvell::guitest
