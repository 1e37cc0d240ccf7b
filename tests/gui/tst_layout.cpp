// Every tab of the main window at its start size shows its controls' whole texts; with
// BARVELL_SCREENSHOT_DIR set, the tabs are also saved there as pictures.
#ifndef Q_MOC_RUN // moc does not parse the C++20 of the core headers
#include "app/startup.h"
#include "app/workspace.h"
#endif
#include "gui/about_box.h"
#include "gui/come_in_form.h"
#include "gui/main_window.h"
#include "gui/save_select_grids.h"

#include "gui_test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace barvell;

namespace {

// Whether every visible button and label of widget is at least as wide as its text needs.
bool WholeTexts(QWidget* widget)
{
    for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty() && button->width() < button->sizeHint().width())
            return false;
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty() && label->width() < label->sizeHint().width())
            return false;
    return true;
}

// Every visible button and label of widget is at least as wide as its text needs; names the first
// that is not.
void CheckWholeTexts(QWidget* widget)
{
    for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
    }
    for (QLabel* label : widget->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }
}

void Shoot(QWidget* widget, const QString& name)
{
    const QString shots = qEnvironmentVariable("BARVELL_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(widget->grab().save(QDir(shots).filePath(name + ".png")));
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

  private slots:
    void dialogsShowTheirWholeTexts()
    {
        captions::CaptionTable captions;
        gui::AboutBox about(captions);
        gui::SaveSelectGrids save(captions, app::SaveChoices{true, false});
        gui::ComeInForm splash;
        for (QWidget* dialog : std::initializer_list<QWidget*>{&about, &save, &splash}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            CheckWholeTexts(dialog);
            Shoot(dialog, dialog->objectName());
            dialog->hide();
        }
        QCOMPARE(about.findChild<QLabel*>("Version")->text(), QString("version :  2014 "));
        QCOMPARE(save.windowTitle(), QString("Save"));
        QVERIFY(save.SheetsBox()->isChecked());
        QVERIFY(!save.PartsBox()->isChecked());
        QCOMPARE(save.PartsBox()->text(), QString("Pieces"));
    }

    void everyTabShowsItsWholeTexts()
    {
        QTemporaryDir dir;
        QVERIFY(guitest::CopyExamples(dir.path()));
        app::Workspace ws(dir.path().toStdString());
        app::OnCreate(ws);
        gui::TSDIAppForm form(ws);
        form.ShowWorkspace();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        for (int tab = 0; tab < form.Tabs()->count(); ++tab) {
            form.Tabs()->setCurrentIndex(tab);
            QWidget* page = form.Tabs()->currentWidget();
            // Showing the tab queues its layout requests: wait until the texts have their room
            // (or the time is up), then name any control that still lacks it.
            (void)QTest::qWaitFor([page] { return WholeTexts(page); });
            CheckWholeTexts(page);
            for (QTableView* table : page->findChildren<QTableView*>()) {
                QHeaderView* header = table->horizontalHeader();
                for (int c = 0; c < header->count(); ++c)
                    QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                             qPrintable(table->objectName() + " column " + QString::number(c)));
            }
            Shoot(&form, QString("tab%1").arg(tab));
        }
        form.SetSaveDialogAnswer([](const app::SaveChoices&) { return app::SaveChoices{false, false}; });
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
