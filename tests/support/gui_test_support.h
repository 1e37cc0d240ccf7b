#pragma once

// Helpers shared by the window's tests (Qt Test programs only).

#include "gui/grid_view.h"
#include "gui/table_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <functional>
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

// Runs action on the first visible top-level widget of type T once it shows (a modal dialog or
// box opened by the code under test), polling from the event loop.
template <typename T> void WhenShown(std::function<void(T*)> action, int triesLeft = 300)
{
    QTimer::singleShot(10, [action, triesLeft] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) {
                action(found);
                return;
            }
        }
        if (triesLeft > 0)
            WhenShown<T>(action, triesLeft - 1);
    });
}

// Clicks the cell (column col, table row gridRow, from 1) of a table page as a user does.
inline void ClickCell(gui::TablePage* page, int col, int gridRow)
{
    gui::GridView* view = page->View();
    const QModelIndex index = view->model()->index(gridRow - 1, col);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QCoreApplication::processEvents();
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

// Answers the message boxes the program shows (warnings, questions) with answer and keeps what
// they said. Arm() answers the next box only; ArmAll() every box until the closer goes away.
class BoxCloser : public QObject
{
  public:
    QStringList texts; // every box answered, in order
    QString text;      // the last box's text
    int seen = 0;
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    BoxCloser()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &BoxCloser::Poll);
    }
    void Arm()
    {
        m_once = true;
        m_timer.start();
    }
    void ArmAll()
    {
        m_once = false;
        m_timer.start();
    }

  private:
    void Poll()
    {
        QMessageBox* box = VisibleMessageBox();
        if (!box)
            return;
        text = box->text();
        texts << text;
        ++seen;
        if (m_once)
            m_timer.stop();
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->accept();
    }

    QTimer m_timer;
    bool m_once = true;
};

// The child of root named name; a missing one ends the test program (a renamed widget).
template <class T> T* Child(QWidget* root, const char* name)
{
    T* child = root->findChild<T*>(name);
    if (!child)
        qFatal("no child %s", name);
    return child;
}

} // namespace barvell::guitest
