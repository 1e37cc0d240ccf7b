#pragma once

// Helpers shared by the window's tests.

#include <QApplication>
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

} // namespace barvell::guitest
