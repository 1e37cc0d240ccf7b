// Every tab of the main window at its start size shows its controls' whole texts; with
// BARVELL_SCREENSHOT_DIR set, the tabs are also saved there as pictures.
#ifndef Q_MOC_RUN // moc does not parse the C++20 of the core headers
#include "app/startup.h"
#include "app/workspace.h"
#endif
#include "gui/main_window.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace barvell;

class TestLayout : public QObject
{
    Q_OBJECT

  private slots:
    void everyTabShowsItsWholeTexts()
    {
        QTemporaryDir dir;
        for (const QString& name : QDir(BARVELL_EXAMPLES).entryList({"default.*"}, QDir::Files))
            QVERIFY(QFile::copy(QString(BARVELL_EXAMPLES) + "/" + name, dir.filePath(name)));
        app::Workspace ws(dir.path().toStdString());
        app::OnCreate(ws);
        gui::TSDIAppForm form(ws);
        form.ShowWorkspace();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString shots = qEnvironmentVariable("BARVELL_SCREENSHOT_DIR");

        for (int tab = 0; tab < form.Tabs()->count(); ++tab) {
            form.Tabs()->setCurrentIndex(tab);
            QWidget* page = form.Tabs()->currentWidget();
            QTest::qWait(50);
            for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
                if (!button->isVisible() || button->text().isEmpty())
                    continue;
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
            }
            for (QLabel* label : page->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
            }
            for (QTableView* table : page->findChildren<QTableView*>()) {
                QHeaderView* header = table->horizontalHeader();
                for (int c = 0; c < header->count(); ++c)
                    QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                             qPrintable(table->objectName() + " column " + QString::number(c)));
            }
            if (!shots.isEmpty())
                QVERIFY(form.grab().save(QDir(shots).filePath(QString("tab%1.png").arg(tab))));
        }
        form.SetSaveDialogAnswer([](const app::SaveChoices&) { return app::SaveChoices{false, false}; });
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
