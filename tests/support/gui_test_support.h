#pragma once

// Helpers shared by the window's tests (Qt Test programs only).

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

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
