// Opening a document with the desktop's program: a failure of xdg-open reaches the caller with
// its reason, a success does not; the program is asked with the file as it stands.

#include "gui/desktop_open.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using barvell::gui::OpenWithDesktop;

class TestDesktopOpen : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir m_bin;
    QByteArray m_path;

    // Puts an xdg-open made of script first on the search path.
    void FakeOpener(const QByteArray& script)
    {
        QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write("#!/bin/sh\n" + script);
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_bin.isValid());
        m_path = qgetenv("PATH");
        qputenv("PATH", m_bin.path().toLocal8Bit() + ":" + m_path);
    }
    void cleanupTestCase() { qputenv("PATH", m_path); }

    void failureGivesTheReason()
    {
        FakeOpener("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        bool called = false;
        QString reason;
        QObject owner;
        OpenWithDesktop(&owner, QStringLiteral("/tmp/manual file.pdf"), [&](const QString& text) {
            called = true;
            reason = text;
        });
        QTRY_VERIFY(called);
        QCOMPARE(reason, QStringLiteral("xdg-open: no method available for opening '/tmp/manual file.pdf'"));
    }

    void successSaysNothing()
    {
        const QString seen = m_bin.filePath(QStringLiteral("seen"));
        FakeOpener("printf '%s' \"$1\" > '" + seen.toLocal8Bit() + "'\n");
        bool called = false;
        QObject owner;
        OpenWithDesktop(&owner, QStringLiteral("/tmp/manual file.pdf"),
                        [&](const QString&) { called = true; });
        const auto argument = [&seen] {
            QFile file(seen);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QTRY_COMPARE(argument(), QByteArray("/tmp/manual file.pdf"));
        QTest::qWait(50);
        QVERIFY(!called);
    }
};

QTEST_MAIN(TestDesktopOpen)
#include "tst_desktop_open.moc"
