// Scenarios of the Settings tab and its dialogs driven through their real widgets, offscreen.
#ifndef Q_MOC_RUN // moc does not parse the C++20 of the core headers
#include "app/job_inputs.h"
#include "app/startup.h"
#include "app/workspace.h"
#include "data/option_file.h"
#endif
#include "gui/file_dialogs.h"
#include "gui/grid_view.h"
#include "gui/main_window.h"
#include "gui/select_language_form.h"
#include "gui/settings_page.h"
#include "gui/table_model.h"
#include "gui/table_page.h"

#include "gui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace barvell;

namespace {

// Runs action on the next visible top-level dialog of the given class name (a modal dialog
// opened by a click), then lets the test go on.
class DialogDriver : public QObject
{
  public:
    // Counts the dialogs the action has run on. Poll stops after one match, so each Arm adds at
    // most one, and the font test re-arms the same driver and expects 1 and then 2.
    int seen = 0;

    // Arm must be called before the click that opens the modal dialog. That click blocks inside
    // the dialog's own event loop, and the 20 ms timer fires from that loop. Arming again replaces
    // the name and the action kept from before.
    void Arm(const char* objectName, std::function<void(QWidget*)> action)
    {
        m_name = objectName;
        m_action = std::move(action);
        // The timer uses this as its context object, so the lambda is dropped if the driver is
        // destroyed first. Each driver is a local, so its polling ends with the test.
        QTimer::singleShot(20, this, [this] { Poll(); });
    }

  private:
    // Walks the top-level widgets and hands the first visible one with a matching object name to
    // the action, then stops. If none matches, it tries again 20 ms later with no limit. A dialog
    // that never opens is caught by the seen check after the click.
    void Poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Only a visible widget counts, so a hidden top-level widget that shares the object
            // name is passed over.
            if (widget->isVisible() && widget->objectName() == m_name) {
                ++seen;
                // The action runs inside the modal loop and has to end the dialog itself, through
                // accept, reject or one of its buttons. Otherwise the test's click that opened it
                // never returns.
                m_action(widget);
                return;
            }
        }
        QTimer::singleShot(20, this, [this] { Poll(); });
    }

    // Compared with objectName(), so each dialog a test drives must carry this exact object name.
    QString m_name;
    std::function<void(QWidget*)> m_action;
};

// With BARVELL_SCREENSHOT_DIR set, saves a picture of widget there.
void Snapshot(QWidget* widget, const QString& name)
{
    // Without the variable nothing is saved, so a test behaves the same with or without
    // screenshots.
    const QString shots = qEnvironmentVariable("BARVELL_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        widget->grab().save(QDir(shots).filePath(name));
}

using guitest::ReadFile;

// Binary mode writes the "\r\n" in the test texts byte for byte. On Windows, text mode would turn
// each "\n" into another "\r\n". A path that cannot be opened writes nothing, with no error.
void WriteFile(const QString& path, const std::string& text)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << text;
}

using guitest::BoxCloser;
using guitest::Child;

// Replaces a line edit's whole text as one user edit (textEdited fires once).
void PasteInto(QLineEdit* edit, const QString& text)
{
    // A paste replaces the selected text in one edit, so textEdited fires once with the final
    // text. keyClicks would fire it once per keystroke and pass every prefix through the page's
    // checks.
    edit->setFocus();
    edit->selectAll();
    // Overwrites the application clipboard. Each call sets it afresh, so no earlier content
    // matters.
    QApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
}

} // namespace

// Before each test function, and before each data row, init gives the test a fresh temporary
// folder with the example files copied in. It builds a workspace on that folder and shows the main
// window on the Settings tab. cleanup closes it without saving the tables.
class TestSettings : public QObject
{
    Q_OBJECT

  private:
    // Declared before the workspace and form so that it is destroyed after them. The folder has to
    // exist while they are alive.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<app::Workspace> m_ws;
    // Built on a reference to *m_ws, so the workspace must outlive it. Stop resets the form first,
    // and the member order gives the same order on destruction.
    std::unique_ptr<gui::TSDIAppForm> m_form;

    gui::SettingsPage* Page() { return m_form->SettingsTab(); }

    // The order matters: the workspace is created on the folder, app::OnCreate runs on it, and
    // only then is the form built and shown. Calling Start after Stop reads back whatever the
    // previous run left in the folder, which is how tests check "the next start". A failing
    // QVERIFY here returns only from Start.
    void Start()
    {
        m_ws = std::make_unique<app::Workspace>(m_dir->path().toStdString());
        app::OnCreate(*m_ws);
        m_form = std::make_unique<gui::TSDIAppForm>(*m_ws);
        m_form->ShowWorkspace();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_form->Tabs()->setCurrentWidget(Page());
    }

    // The save answer is set before close so that the question asked on closing gets an answer and
    // no modal dialog is left waiting. The same flag goes into both fields of app::SaveChoices.
    void Stop(bool saveTables)
    {
        m_form->SetSaveDialogAnswer([saveTables](const app::SaveChoices&) {
            return app::SaveChoices{saveTables, saveTables};
        });
        m_form->close();
        m_form.reset();
        m_ws.reset();
    }

  private slots:
    // Qt Test calls this before every test function and every data row, so no test sees files or
    // settings changed by another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(guitest::CopyExamples(m_dir->path()));
        Start();
    }

    // m_form is tested because a test may already have stopped the form, or Start may have failed
    // before creating it.
    void cleanup()
    {
        if (m_form)
            Stop(false);
        // Clearing the override matters because some tests install lambdas that capture their
        // locals by reference. A later file dialog must not call into those.
        gui::SetFileDialogOverride({});
        // Removes the folder and everything the test wrote there. The form and workspace are gone
        // by this point.
        m_dir.reset();
    }

    // Each row holds the text pasted into the box and the start of the bracketed reason the
    // warning is expected to give. Rows whose reason goes on after "not a valid" match only that
    // prefix.
    void anInvalidShortestOffcutWarnsAndKeepsTheSetting_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("bracket");
        // A negative number reads, but is below 0: the bracket says so.
        QTest::newRow("negative") << "-5"
                                  << "['-5' is below 0]";
        QTest::newRow("not a number") << "2 metres"
                                      << "['2 metres' is not a valid";
        // A blank without "/" is not half a fraction: the whole text must be one number.
        QTest::newRow("blank without fraction") << "2 5"
                                                << "['2 5' is not a valid";
        // Lengths are stored scaled by 1000 (250 gives 250000). 99999999 × 1000 = 99999999000,
        // which is more than 4294967295, the largest 32-bit unsigned value.
        QTest::newRow("beyond 32 bits when scaled") << "99999999"
                                                    << "['99999999' is too large]";
    }

    // First a good value, 250, is stored as 250000, so the test can show that a bad text leaves it
    // untouched. The bad text only tints the box and rewrites its tooltip. Return ends the typing
    // and raises one warning. Its text starts with the row's bracket and ends with the fixed "]the
    // data of field is invalid".
    void anInvalidShortestOffcutWarnsAndKeepsTheSetting()
    {
        QFETCH(QString, typed);
        QFETCH(QString, bracket);
        // The same box is used by every row. init rebuilds the window before each row, so no tint
        // or tooltip carries over.
        auto* edit = Child<QLineEdit>(Page(), "EditMinOffcutLength1");
        PasteInto(edit, "250");
        QCOMPARE(m_ws->Settings.Options.MinOffcutLength, 250000);

        BoxCloser closer;
        closer.ArmAll();
        m_form->Tabs()->setCurrentWidget(Page());
        PasteInto(edit, typed);
        // No box while the user is typing: the box is tinted, its tooltip says why.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // Queued events have been run, so no warning box proves that pasting alone never raises
        // one.
        QCOMPARE(closer.texts.size(), 0);
        QVERIFY2(edit->toolTip().contains("\"" + typed + "\"") && edit->toolTip().contains(bracket),
                 qPrintable(edit->toolTip()));
        // The box is tinted the pink 255, 205, 205 while its text is invalid.
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(255, 205, 205));
        // Enter ends the typing: the warning.
        QTest::keyClick(edit, Qt::Key_Return);
        // QTRY waits for the box that comes after the key press to be seen by closer.
        QTRY_COMPARE(closer.texts.size(), 1);
        QVERIFY2(closer.texts[0].startsWith(bracket), qPrintable(closer.texts[0]));
        QVERIFY2(closer.texts[0].endsWith("]the data of field is invalid"), qPrintable(closer.texts[0]));
        // The setting keeps its last good value; the user is taken to the box, its text selected.
        QCOMPARE(m_ws->Settings.Options.MinOffcutLength, 250000);
        // After the warning, the user is back on the Settings tab with focus in the offending box
        // and its whole text selected. The typed text itself is kept, not reset.
        QCOMPARE(m_form->Tabs()->currentWidget(), Page());
        QCOMPARE(m_form->focusWidget(), edit);
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(edit->text(), typed);
    }

    // Typed key by key, a wrong keystroke in the middle loses nothing of what follows: the warning
    // comes once the typing ends (leaving the box), and a good value afterwards takes the tint away.
    void theShortestOffcutBoxKeepsTheRestOfTheTyping()
    {
        // The text is typed one key at a time. "1" and "12" read as numbers, giving 1000 and then
        // 12000. "12x" and "12x5" do not read, so the scaled setting stays at 12000 while
        // MinOffcutLength1 keeps the raw text "12x5".
        auto* edit = Child<QLineEdit>(Page(), "EditMinOffcutLength1");
        PasteInto(edit, "250");
        // The tooltip is taken while the value is valid. Comparing with it later proves that the
        // error tooltip is replaced by the normal one.
        const QString hint = edit->toolTip();
        BoxCloser closer;
        closer.ArmAll();
        // Selecting first makes the typed keys replace "250" instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, "12x5");
        QCOMPARE(edit->text(), QString("12x5"));
        QCOMPARE(closer.texts.size(), 0);
        // The setting keeps the last text that read ("12").
        QCOMPARE(m_ws->Settings.Options.MinOffcutLength, 12000);
        QCOMPARE(m_ws->Settings.Options.MinOffcutLength1, std::string("12x5"));
        // Leaving the box (Tab) warns once and brings the user back with the text selected.
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_COMPARE(closer.texts.size(), 1);
        QVERIFY2(closer.texts[0].contains("'12x5'"), qPrintable(closer.texts[0]));
        // The focus comes back only after the warning box is closed, so the test waits for it.
        QTRY_COMPARE(m_form->focusWidget(), edit);
        QCOMPARE(edit->selectedText(), QString("12x5"));
        QCOMPARE(edit->text(), QString("12x5"));
        // The whole text is selected, so these keys replace "12x5". Each step, 1, 12 and 125,
        // reads, and the last gives 125000.
        QTest::keyClicks(edit, "125");
        QCOMPARE(m_ws->Settings.Options.MinOffcutLength, 125000);
        QCOMPARE(edit->toolTip(), hint);
        QTest::keyClick(edit, Qt::Key_Return);
        // Return with a valid value raises nothing, so the count of boxes is still the single
        // warning from the Tab.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(closer.texts.size(), 1);
    }

    // Everything inside the dialog happens in the driver's action, within the dialog's modal loop.
    // The action adds "Oak 20x40", ticks it, renames the first entry and saves. The type file and
    // the settings are then checked, and after that the stocks table's combo editor.
    void aNewMaterialTypeReachesTheTypeEditorAndTheFile()
    {
        DialogDriver driver;
        driver.Arm("TFormSetupTypeString", [](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Timber Type Setup"));
            auto* list = Child<QListWidget>(dialog, "CheckListBoxMaterialType");
            const int before = list->count();
            // The copied examples are expected to hold at least one type. An empty list would
            // leave the first-entry rename below with nothing to work on.
            QVERIFY(before > 0);
            auto* name = Child<QLineEdit>(dialog, "EditTypeString");
            QTest::keyClicks(name, "Oak 20x40");
            QTest::mouseClick(Child<QPushButton>(dialog, "ButtonAddGlassType"), Qt::LeftButton);
            QCOMPARE(list->count(), before + 1);
            QCOMPARE(list->item(before)->text(), QString("Oak 20x40"));
            // A new entry starts unticked. It is ticked by hand so that the file must show CHECK=1
            // for it.
            QCOMPARE(list->item(before)->checkState(), Qt::Unchecked);
            list->item(before)->setCheckState(Qt::Checked);
            Snapshot(dialog, "type-setup.png");
            // Modify renames the selected (first) entry to the box's text; its tick stays.
            name->setText("Ash 30x30");
            // The tick of the first entry is kept so the test can show that Modify changes only
            // its text.
            const Qt::CheckState firstTick = list->item(0)->checkState();
            QTest::mouseClick(Child<QPushButton>(dialog, "ButtonModifyGlassType"), Qt::LeftButton);
            QCOMPARE(list->item(0)->text(), QString("Ash 30x30"));
            QCOMPARE(list->item(0)->checkState(), firstTick);
            // The test relies on this click ending the modal dialog. Otherwise the click on
            // ButtonTypeSetup never returns and seen stays 0.
            QTest::mouseClick(Child<QPushButton>(dialog, "ButtonSaveTypeList"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonTypeSetup"), Qt::LeftButton);
        QCOMPARE(driver.seen, 1);

        const std::string typ = ReadFile(m_dir->filePath("default.typ"));
        // The pattern requires the entry's CHECK line to follow its STRING line directly,
        // separated by CRLF.
        QVERIFY2(typ.find("STRING=Oak 20x40\r\nCHECK=1") != std::string::npos, typ.c_str());
        QVERIFY2(typ.find("STRING=Ash 30x30") != std::string::npos, typ.c_str());
        const std::vector<std::string>& checked = m_ws->Settings.CheckedTypeNames;
        QVERIFY(std::find(checked.begin(), checked.end(), "Oak 20x40") != checked.end());

        // The stocks table's type editor offers the new names, sorted.
        m_form->Tabs()->setCurrentWidget(m_form->StocksPage());
        gui::GridView* view = m_form->StocksPage()->View();
        // The Type cell of the first stock row. A click on it is expected to open the page's type
        // combo box as the cell editor.
        const QModelIndex cell = view->model()->index(0, data::StockColumn::Type);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QComboBox* combo = nullptr;
        // The assignment inside QTRY_VERIFY is retried until the editor exists or the default
        // timeout runs out.
        QTRY_VERIFY((combo = m_form->StocksPage()->findChild<QComboBox*>("ComboBoxTypeSelect")) != nullptr);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QVERIFY2(items.contains("Oak 20x40") && items.contains("Ash 30x30"), qPrintable(items.join('|')));
        QStringList sorted = items;
        // The combo's items are compared with a copy sorted by case-insensitive comparison, so any
        // other order fails.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(items, sorted);
    }

    // A type added from a table cell joins the end of the type list; the list keeps its order
    // while the user ticks (each click ticks the entry under the mouse), and opened again it is as
    // the user left it.
    void theTypeListKeepsItsOrderWhileTicking()
    {
        // The three type names the copied examples hold. The list must open with exactly these
        // names, in this order.
        const QStringList fileOrder{"Steel 40x40x2", "Alu 6060 30x30", "Timber 45x95"};
        // "Pi" typed into a stock's type cell, added when asked.
        m_form->Tabs()->setCurrentWidget(m_form->StocksPage());
        gui::GridView* view = m_form->StocksPage()->View();
        // A stock row's Type cell. An unknown name typed there makes the page ask whether to add
        // it, and closer answers.
        const QModelIndex cell = view->model()->index(1, data::StockColumn::Type);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QComboBox* combo = nullptr;
        QTRY_VERIFY((combo = m_form->StocksPage()->findChild<QComboBox*>("ComboBoxTypeSelect")) != nullptr);
        BoxCloser closer;
        closer.Arm();
        // After the click the cell editor has the focus, so the keys go to whatever widget holds
        // it.
        QTest::keyClicks(QApplication::focusWidget(), "Pi");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(closer.seen, 1);
        // The name reaches the stocks grid as typed. The grid is read here through Grid.Cell with
        // index 2.
        QCOMPARE(m_ws->Tables.Stocks().Grid.Cell(data::StockColumn::Type, 2), std::string("Pi"));
        m_form->Tabs()->setCurrentWidget(Page());

        // Ticks and unticks every entry by a click on its tick box; says what went wrong ("" when
        // every click ticked the entry under the mouse and the order stayed).
        const auto tickEach = [](QListWidget* list, const QStringList& order) -> QString {
            auto names = [list] {
                QStringList shown;
                for (int i = 0; i < list->count(); ++i)
                    shown << list->item(i)->text();
                return shown;
            };
            if (names() != order)
                return "opened as " + names().join('|');
            if (list->item(order.size() - 1)->checkState() != Qt::Checked)
                return "the added type is not ticked";
            for (int round = 0; round < 2; ++round) {
                for (int row = 0; row < list->count(); ++row) {
                    QListWidgetItem* item = list->item(row);
                    const Qt::CheckState before = item->checkState();
                    // The option is built as the view would build it, so the style's
                    // SE_ItemViewItemCheckIndicator rectangle falls on the tick box drawn for this
                    // row, not on its text.
                    QStyleOptionViewItem option;
                    option.initFrom(list->viewport());
                    option.rect = list->visualItemRect(item);
                    // Without HasCheckIndicator the style has no indicator to place, and the
                    // rectangle comes back empty.
                    option.features =
                        QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
                    option.text = item->text();
                    const QRect box =
                        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
                    if (names() != order)
                        return QString("after a click on row %1: ").arg(row) + names().join('|');
                    if (list->item(row)->checkState() == before)
                        return QString("a click on row %1 did not tick it").arg(row);
                }
            }
            return {};
        };
        const QStringList withPi = fileOrder + QStringList{"Pi"};
        std::vector<std::string> expected;
        for (const QString& name : withPi)
            expected.push_back(name.toStdString());
        // The second opening proves that what the first one saved comes back in the same order,
        // with the same ticks.
        for (int opening = 0; opening < 2; ++opening) {
            DialogDriver driver;
            QString fault;
            // Capturing by reference is sound here because the modal dialog ends before this loop
            // body ends.
            driver.Arm("TFormSetupTypeString", [&](QWidget* dialog) {
                fault = tickEach(Child<QListWidget>(dialog, "CheckListBoxMaterialType"), withPi);
                QTest::mouseClick(Child<QPushButton>(dialog, "ButtonSaveTypeList"), Qt::LeftButton);
            });
            QTest::mouseClick(Child<QPushButton>(Page(), "ButtonTypeSetup"), Qt::LeftButton);
            QCOMPARE(driver.seen, 1);
            QVERIFY2(fault.isEmpty(), qPrintable(QString("opening %1: ").arg(opening + 1) + fault));
            QCOMPARE(m_ws->Settings.TypeNames, expected);
            QCOMPARE(m_ws->Settings.CheckedTypeNames, expected);
        }
    }

    // Enter in the name box adds the name; the dialog stays open.
    void enterInTheTypeNameBoxAddsTheName()
    {
        DialogDriver driver;
        // These start as values the action would never leave. If the dialog is never seen, the
        // checks below fail instead of passing by default.
        int added = -1;
        bool stillOpen = false;
        driver.Arm("TFormSetupTypeString", [&](QWidget* dialog) {
            auto* list = Child<QListWidget>(dialog, "CheckListBoxMaterialType");
            const int before = list->count();
            auto* name = Child<QLineEdit>(dialog, "EditTypeString");
            name->setFocus();
            QTest::keyClicks(name, "Oak 20x40");
            QTest::keyClick(name, Qt::Key_Return);
            // QDialog treats Return as pressing its default button. stillOpen shows that Return in
            // the name box adds the name instead of ending the dialog.
            stillOpen = dialog->isVisible();
            added = list->count() - before;
            // A failing QCOMPARE inside the lambda returns only from the lambda. This check is
            // guarded, and the outer checks report the result once the modal has ended.
            if (stillOpen && added == 1)
                QCOMPARE(list->item(before)->text(), QString("Oak 20x40"));
            // The dialog is closed only if it is still open, so the opening click returns either
            // way.
            if (dialog->isVisible())
                QTest::mouseClick(Child<QPushButton>(dialog, "ButtonCloseTypeSetup"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonTypeSetup"), Qt::LeftButton);
        QCOMPARE(driver.seen, 1);
        QVERIFY(stillOpen);
        QCOMPARE(added, 1);
        QVERIFY(std::find(m_ws->Settings.TypeNames.begin(), m_ws->Settings.TypeNames.end(), "Oak 20x40") !=
                m_ws->Settings.TypeNames.end());
    }

    // Remove all, then add "Pine" unticked, then leave with Close rather than Save. The settings
    // lists are expected to take the change, but default.typ must stay byte for byte as it was
    // read at the start.
    void confirmingTheTypeDialogKeepsTheListsButWritesNoFile()
    {
        const std::string before = ReadFile(m_dir->filePath("default.typ"));
        DialogDriver driver;
        driver.Arm("TFormSetupTypeString", [](QWidget* dialog) {
            QTest::mouseClick(Child<QPushButton>(dialog, "ButtonRemoveAllGlassType"), Qt::LeftButton);
            QTest::keyClicks(Child<QLineEdit>(dialog, "EditTypeString"), "Pine");
            QTest::mouseClick(Child<QPushButton>(dialog, "ButtonAddGlassType"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(dialog, "ButtonCloseTypeSetup"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonTypeSetup"), Qt::LeftButton);
        QCOMPARE(driver.seen, 1);
        QCOMPARE(m_ws->Settings.TypeNames, std::vector<std::string>{"Pine"});
        QVERIFY(m_ws->Settings.CheckedTypeNames.empty());
        QCOMPARE(m_ws->Settings.TypeEditorItems, std::vector<std::string>{"Pine"});
        QCOMPARE(ReadFile(m_dir->filePath("default.typ")), before);
    }

    void theFontButtonRepairsTheSizeAndTakesTheChosenFont()
    {
        // A raw size as an option file could hold it. RefreshFromWorkspace shows it unchanged, and
        // only the font button repairs it.
        m_ws->Settings.Options.PrinterFontSize = "5";
        Page()->RefreshFromWorkspace();
        auto* size = Child<QLineEdit>(Page(), "EditPrinterFontSize");
        auto* name = Child<QLineEdit>(Page(), "EditPrinterFontName");
        QVERIFY(size->isReadOnly() && name->isReadOnly());
        QCOMPARE(size->text(), QString("5")); // shown as the file had it until the button is pressed

        // Cancelling keeps the font; the size read before the dialog is repaired all the same.
        DialogDriver driver;
        // The page's font dialog has to carry the object name "FontDialog" for the driver to find
        // it.
        driver.Arm("FontDialog", [](QWidget* widget) {
            auto* dialog = qobject_cast<QFontDialog*>(widget);
            // The stored 5 is offered to the dialog as 8. After the cancel, the same 8 is written
            // back to both the box and the settings, and the font name keeps its value.
            QCOMPARE(dialog->currentFont().pointSize(), 8);
            dialog->reject();
        });
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonFontSetup"), Qt::LeftButton);
        QCOMPARE(driver.seen, 1);
        QCOMPARE(size->text(), QString("8"));
        QCOMPARE(m_ws->Settings.Options.PrinterFontSize, std::string("8"));
        QCOMPARE(m_ws->Settings.Options.PrinterFontName, std::string("MS Mincho"));

        QString family;
        driver.Arm("FontDialog", [&family](QWidget* widget) {
            auto* dialog = qobject_cast<QFontDialog*>(widget);
            // Bold and strike-out are set together so that the stored style text can be checked as
            // "BS".
            QFont font("DejaVu Sans Mono");
            font.setPointSize(14);
            font.setBold(true);
            font.setStrikeOut(true);
            dialog->setCurrentFont(font);
            // The family is read back from the dialog, so the test compares with the font the
            // dialog really holds rather than the requested name.
            family = dialog->currentFont().family();
            dialog->accept();
        });
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonFontSetup"), Qt::LeftButton);
        QCOMPARE(driver.seen, 2);
        QCOMPARE(size->text(), QString("14"));
        QCOMPARE(name->text(), family);
        QCOMPARE(m_ws->Settings.Options.PrinterFontName, family.toStdString());
        QCOMPARE(data::FontStylesText(m_ws->Settings.Options), std::string("BS"));
    }

    void theCaptionEditorRetitlesAColumnAndAButtonAtOnce()
    {
        // The caption editor stays hidden until CheckBoxCustomCaption is ticked. In a group box
        // title, "&&" shows a single ampersand.
        auto* editor = Child<QGroupBox>(Page(), "GroupBoxSetupCaption");
        QVERIFY(!editor->isVisible());
        QCOMPARE(editor->title(), QString("Custom ANY Language && Captions"));
        QTest::mouseClick(Child<QCheckBox>(Page(), "CheckBoxCustomCaption"), Qt::LeftButton);
        QVERIFY(editor->isVisible());

        auto* keys = Child<QComboBox>(Page(), "ComboBoxInterfaceCaption");
        auto* caption = Child<QLineEdit>(Page(), "EditModifyCaption");
        auto* hint = Child<QLineEdit>(Page(), "EditModifyHint");
        // A failed QVERIFY here returns only from the lambda. The checks on the box texts that
        // follow then fail instead.
        auto choose = [keys](const char* key) {
            const int index = keys->findText(key);
            QVERIFY(index >= 0);
            keys->setCurrentIndex(index);
        };

        // What the boxes show for each kind of entry.
        choose("Menu File");
        QCOMPARE(caption->text(), QString("&File"));
        QVERIFY(caption->isVisible() && !hint->isVisible());
        choose("Cut Tool Button");
        QVERIFY(!caption->isVisible() && hint->isVisible());
        QCOMPARE(hint->text(), QString("Cut|Cuts the selection and puts it on the Clipboard"));
        choose("----------TAB-------------------");
        QVERIFY(caption->isVisible() && hint->isVisible());
        QCOMPARE(caption->text(), QString());

        // "Stock Qty Caption" is the heading of column 3 in the stocks table. Typing into the box
        // changes it only once Confirm is pressed.
        choose("Stock Qty Caption");
        QCOMPARE(caption->text(), QString("Quantity"));
        QTest::mouseClick(caption, Qt::LeftButton);
        QTRY_COMPARE(caption->selectedText(), QString("Quantity")); // a click selects the whole text
        QTest::keyClicks(caption, "On hand");
        // Typing alone changes nothing.
        QCOMPARE(m_form->StocksPage()->Model()->headerData(3, Qt::Horizontal).toString(),
                 QString("Quantity"));
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonConfirmCaption"), Qt::LeftButton);
        QCOMPARE(m_form->StocksPage()->Model()->headerData(3, Qt::Horizontal).toString(), QString("On hand"));

        // One key can retitle a button on more than one page. Here the delete buttons of both the
        // stocks and the pieces pages change, and the hint becomes the stocks button's tooltip.
        choose("Delete Button");
        caption->setText("Remove &row");
        hint->setText("Take the row out");
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonConfirmCaption"), Qt::LeftButton);
        auto* stockDelete = Child<QPushButton>(m_form->StocksPage(), "SheetsDelete");
        QCOMPARE(stockDelete->text(), QString("Remove &row"));
        QCOMPARE(Child<QPushButton>(m_form->PiecesPage(), "PartsDelete")->text(), QString("Remove &row"));
        QCOMPARE(stockDelete->toolTip(), QString("Take the row out"));

        // A caption's ampersand is the control's mnemonic.
        choose("Blade Width Caption");
        caption->setText("&Blade Width");
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonConfirmCaption"), Qt::LeftButton);
        QCOMPARE(Child<QLabel>(Page(), "LabelSetupBladeWidth")->text(), QString("&Blade Width"));
        // The label's "&B" makes Alt+B move focus to the blade width box. That is the buddy a
        // label's mnemonic moves to.
        QTest::keyClick(m_form.get(), Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), Child<QLineEdit>(Page(), "EditBladeWidth"));
    }

    void captionFilesSaveLoadAndSetAsDefault()
    {
        QTest::mouseClick(Child<QCheckBox>(Page(), "CheckBoxCustomCaption"), Qt::LeftButton);
        auto* keys = Child<QComboBox>(Page(), "ComboBoxInterfaceCaption");
        auto* caption = Child<QLineEdit>(Page(), "EditModifyCaption");
        // Every file dialog during this test returns this path and records its title and filter.
        // That lets the test check that Save and Load each asked once, in that order.
        const QString saved = m_dir->filePath("mine.cap");
        QStringList titles;
        gui::SetFileDialogOverride(
            [&](gui::FileDialogMode, const QString& title, const QString&, const QString& filter) {
                titles << title + " / " + filter;
                return saved;
            });

        keys->setCurrentIndex(keys->findText("Tab Report"));
        caption->setText("Results");
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonConfirmCaption"), Qt::LeftButton);
        // Tab 2 is the report tab, and confirming the caption retitles it at once.
        QCOMPARE(m_form->Tabs()->tabText(2), QString("Results"));
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonSaveCaption"), Qt::LeftButton);
        // Caption files hold lines of the form key=value, here "Tab Report=Results".
        QVERIFY(ReadFile(saved).find("Tab Report=Results") != std::string::npos);
        QVERIFY(!QFile::exists(m_dir->filePath("default.cap"))); // Save never touches the default file

        caption->setText("Outcome");
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonConfirmCaption"), Qt::LeftButton);
        QCOMPARE(m_form->Tabs()->tabText(2), QString("Outcome"));
        // Loading the file saved earlier puts back "Results" over the confirmed "Outcome", in both
        // the tab and the caption box.
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonLoadCaption"), Qt::LeftButton);
        QCOMPARE(m_form->Tabs()->tabText(2), QString("Results"));
        QCOMPARE(caption->text(), QString("Results")); // the box follows the loaded text
        QCOMPARE(titles, QStringList({"save as / save as(*.cap)", "open a file / open a file(*.cap)"}));

        // Only this button writes default.cap, which Save left untouched.
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonSetAsDefaultCaption"), Qt::LeftButton);
        QVERIFY(ReadFile(m_dir->filePath("default.cap")).find("Tab Report=Results") != std::string::npos);

        // A file that cannot be written is reported with its name.
        BoxCloser closer;
        closer.ArmAll();
        // The folder does not exist, so writing fails. The message is expected to start with
        // "Unable to write to" and to name the file.
        gui::SetFileDialogOverride([&](gui::FileDialogMode, const QString&, const QString&, const QString&) {
            return m_dir->filePath("no such folder/x.cap");
        });
        QTest::mouseClick(Child<QPushButton>(Page(), "ButtonSaveCaption"), Qt::LeftButton);
        QTRY_COMPARE(closer.texts.size(), 1);
        QVERIFY2(closer.texts[0].startsWith("Unable to write to") && closer.texts[0].contains("x.cap"),
                 qPrintable(closer.texts[0]));
    }

    // Two language files and a default file are written, and a folder named "Zulu.cap" is made.
    // The list is expected to offer exactly the three names without ".cap", with default.cap left
    // out. Choosing Deutsch lays its captions over the built-in ones, not over the old default:
    // tab 1 goes back to "Pieces" instead of "Cuts". The full set is then written to default.cap.
    void choosingALanguageRewritesDefaultCapAndRetitlesTheTabs()
    {
        WriteFile(m_dir->filePath("Deutsch.cap"),
                  "[CAPTION]\r\nTab Stocks=Lager\r\nTab Configure=Einstellungen\r\n");
        WriteFile(m_dir->filePath("English.cap"), "[CAPTION]\r\n");
        WriteFile(m_dir->filePath("default.cap"), "[CAPTION]\r\nTab Pieces=Cuts\r\n");
        QVERIFY(QDir(m_dir->path()).mkdir("Zulu.cap")); // a folder is offered as well

        DialogDriver driver;
        QStringList offered;
        driver.Arm("TFormSelectLanguage", [&offered](QWidget* dialog) {
            auto* list = Child<QListWidget>(dialog, "lstSelectLanguage");
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            // If "Deutsch" were missing, indexOf would give -1 and clear the selection. The check
            // on offered below then reports it.
            list->setCurrentRow(offered.indexOf("Deutsch"));
            Snapshot(dialog, "select-language.png");
            QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(Page(), "btnSelectLanguage"), Qt::LeftButton);
        QCOMPARE(driver.seen, 1);
        QCOMPARE(offered, QStringList({"Deutsch", "English", "Zulu"}));
        QCOMPARE(m_form->Tabs()->tabText(0), QString("Lager"));
        QCOMPARE(m_form->Tabs()->tabText(3), QString("Einstellungen"));
        QCOMPARE(m_form->Tabs()->tabText(1), QString("Pieces")); // the old default file is not read again
        const std::string written = ReadFile(m_dir->filePath("default.cap"));
        QVERIFY(written.find("Tab Stocks=Lager") != std::string::npos);
        QVERIFY(written.find("Tab Pieces=Pieces") != std::string::npos);

        // Cancel changes nothing; the next start shows the chosen language.
        driver.Arm("TFormSelectLanguage", [](QWidget* dialog) {
            // Row 1 is "English". Choosing it and then cancelling must leave default.cap byte for
            // byte as written.
            Child<QListWidget>(dialog, "lstSelectLanguage")->setCurrentRow(1);
            QTest::mouseClick(Child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(Page(), "btnSelectLanguage"), Qt::LeftButton);
        QCOMPARE(driver.seen, 2);
        QCOMPARE(ReadFile(m_dir->filePath("default.cap")), written);
        // Stop and Start read the folder again, so the first tab's "Lager" can only come from the
        // default.cap written above.
        Stop(false);
        Start();
        QCOMPARE(m_form->Tabs()->tabText(0), QString("Lager"));
    }

    void languagesAreSortedAsAPersonReadsThem()
    {
        // The English (United States) locale orders by letters first, folding case and accents.
        // "élan" compares as "elan", so it comes before "English" because "el" sorts before "en".
        // "deutsch" comes first despite its small d.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QStringList sorted =
            gui::TFormSelectLanguage::SortedForReading({"Zulu", "Esperanto", "élan", "English", "deutsch"});
        // The locale is reset before the check, so a failure cannot leave it set for later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(sorted, QStringList({"deutsch", "élan", "English", "Esperanto", "Zulu"}));
    }

    // Every setting is changed through its widget. Lengths scale by 1000, so 3.5 gives 3500 and
    // 40.5 gives 40500. One click each toggles the two check boxes. End moves the speed slider to
    // its top value, 2. The job read from the option texts must see all of this. After
    // Stop(false), which answers no to saving the tables, the next start must still show every
    // value.
    void theSettingsReachTheNextJobAndTheNextStart()
    {
        PasteInto(Child<QLineEdit>(Page(), "EditBladeWidth"), "3.5");
        PasteInto(Child<QLineEdit>(Page(), "EditMeasure"), "cm");
        PasteInto(Child<QLineEdit>(Page(), "EditMinOffcutLength1"), "40.5");
        PasteInto(Child<QLineEdit>(Page(), "EditOffcutsPrefix"), "R-");
        PasteInto(Child<QLineEdit>(Page(), "EditPrintTitle"), "Shed roof");
        QTest::mouseClick(Child<QCheckBox>(Page(), "CheckBoxCostOptimize"), Qt::LeftButton);
        QTest::mouseClick(Child<QCheckBox>(Page(), "chkBundleOptimize"), Qt::LeftButton);
        auto* speed = Child<QSlider>(Page(), "TrackBarSpeed");
        speed->setFocus();
        QTest::keyClick(speed, Qt::Key_End);
        QCOMPARE(speed->value(), 2);
        // The optimal method and its time limit, chosen with the keyboard.
        auto* method = Child<QComboBox>(Page(), "ComboBoxPlanMethod");
        auto* seconds = Child<QSpinBox>(Page(), "SpinEditPlanTimeLimit");
        // Under the standard method the time limit is disabled. It is enabled only while "optimal"
        // is chosen.
        QVERIFY(!seconds->isEnabled());
        method->setFocus();
        QTest::keyClick(method, Qt::Key_Down);
        QCOMPARE(method->currentText(), QString("optimal"));
        QVERIFY(seconds->isEnabled());
        seconds->setFocus();
        // Selecting first makes "25" replace the spin box's value rather than add to it.
        seconds->selectAll();
        QTest::keyClicks(seconds, "25");
        QCOMPARE(seconds->value(), 25);

        // What the next job reads.
        app::JobSettings job;
        // The job is built only from the option texts and the captions, so what it reads is what
        // the option file would hold.
        QVERIFY(app::ReadOption(app::OptionTextsOf(*m_ws), m_ws->Settings.Captions, job).Ok());
        QCOMPARE(job.BladeWidth, 3500);
        QCOMPARE(job.MinOffcutLength, 40500);
        QCOMPARE(job.MeasureText, std::string("cm"));
        QVERIFY(!job.CostOptimize);
        QVERIFY(job.Method == engine::MethodKind::Optimal);
        QCOMPARE(job.PlanTimeLimitSeconds, 25.0);
        QCOMPARE(m_ws->Settings.Options.BundleOptimize, true);
        QCOMPARE(m_ws->Settings.Options.SpeedLevel, 2);

        Stop(false);
        Start();
        const data::OptionSettings& o = m_ws->Settings.Options;
        QCOMPARE(o.BladeWidth, std::string("3.5"));
        QCOMPARE(o.Measure, std::string("cm"));
        QCOMPARE(o.MinOffcutLength, 40500);
        QCOMPARE(o.OffcutsPrefix, std::string("R-"));
        QCOMPARE(o.PrintTitle, std::string("Shed roof"));
        QVERIFY(!o.CostOptimize && o.BundleOptimize);
        QCOMPARE(o.SpeedLevel, 2);
        QCOMPARE(Child<QLineEdit>(Page(), "EditBladeWidth")->text(), QString("3.5"));
        QCOMPARE(Child<QLineEdit>(Page(), "EditMinOffcutLength1")->text(), QString("40.5"));
        QCOMPARE(Child<QLineEdit>(Page(), "EditPrintTitle")->text(), QString("Shed roof"));
        QVERIFY(!Child<QCheckBox>(Page(), "CheckBoxCostOptimize")->isChecked());
        QVERIFY(Child<QCheckBox>(Page(), "chkBundleOptimize")->isChecked());
        QCOMPARE(Child<QSlider>(Page(), "TrackBarSpeed")->value(), 2);
        QCOMPARE(o.PlanMethod, std::string("optimal"));
        QCOMPARE(o.PlanTimeLimit, 25);
        QCOMPARE(Child<QComboBox>(Page(), "ComboBoxPlanMethod")->currentText(), QString("optimal"));
        QCOMPARE(Child<QSpinBox>(Page(), "SpinEditPlanTimeLimit")->value(), 25);
        QVERIFY(Child<QSpinBox>(Page(), "SpinEditPlanTimeLimit")->isEnabled());

        // Back to the standard method: the word the option file keeps, and the limit stays.
        auto* shown = Child<QComboBox>(Page(), "ComboBoxPlanMethod");
        shown->setFocus();
        // Going back to standard disables the limit again but keeps its value of 25 in the
        // settings.
        QTest::keyClick(shown, Qt::Key_Up);
        QCOMPARE(m_ws->Settings.Options.PlanMethod, std::string("standard"));
        QVERIFY(!Child<QSpinBox>(Page(), "SpinEditPlanTimeLimit")->isEnabled());
        QCOMPARE(m_ws->Settings.Options.PlanTimeLimit, 25);
    }

    // What the option file holds is shown as the method box can show it.
    void theMethodBoxShowsWhatTheOptionFileHolds_data()
    {
        // Each row gives the method word and seconds stored in the settings, and what the combo
        // and spin box should show. Words are matched without regard to case, an unknown word
        // shows as "standard", and the seconds are shown within 1 to 86400, a day's seconds (24 ×
        // 3600).
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("shownSeconds");
        QTest::newRow("optimal in capitals") << "OPTIMAL" << 60 << "optimal" << 60;
        QTest::newRow("unknown word") << "fastest" << 10 << "standard" << 10;
        QTest::newRow("limit below one second") << "optimal" << 0 << "optimal" << 1;
        QTest::newRow("limit beyond a day") << "optimal" << 1000000 << "optimal" << 86400;
    }

    void theMethodBoxShowsWhatTheOptionFileHolds()
    {
        QFETCH(QString, method);
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        QFETCH(int, shownSeconds);
        m_ws->Settings.Options.PlanMethod = method.toStdString();
        m_ws->Settings.Options.PlanTimeLimit = seconds;
        Page()->RefreshFromWorkspace();
        QCOMPARE(Child<QComboBox>(Page(), "ComboBoxPlanMethod")->currentText(), shown);
        QCOMPARE(Child<QSpinBox>(Page(), "SpinEditPlanTimeLimit")->value(), shownSeconds);
        // Showing a value writes nothing back.
        QCOMPARE(m_ws->Settings.Options.PlanMethod, method.toStdString());
        QCOMPARE(m_ws->Settings.Options.PlanTimeLimit, seconds);
    }

    void theMethodTextsComeFromTheCaptionTable()
    {
        captions::CaptionTable& table = m_ws->Settings.Captions;
        // SetCaption returns true here for both keys. RefreshCaption then carries the new texts to
        // the combo's item 1 and the method label.
        QVERIFY(table.SetCaption("Optimal Method Caption", "exact"));
        QVERIFY(table.SetCaption("Plan Method Caption", "Planning"));
        Page()->RefreshCaption();
        QCOMPARE(Child<QComboBox>(Page(), "ComboBoxPlanMethod")->itemText(1), QString("exact"));
        QCOMPARE(Child<QLabel>(Page(), "LabelPlanMethod")->text(), QString("Planning"));
        QVERIFY(!Child<QComboBox>(Page(), "ComboBoxPlanMethod")->toolTip().isEmpty());
        // Choosing the optimal item shows the time limit too, so all three label and box pairs are
        // checked once the layout has settled.
        Child<QComboBox>(Page(), "ComboBoxPlanMethod")->setCurrentIndex(1);
        // Once laid out again, no label of the column runs into its box.
        for (const auto& [label, box] : {std::pair{"LabelPlanMethod", "ComboBoxPlanMethod"},
                                         std::pair{"LabelPlanTimeLimit", "SpinEditPlanTimeLimit"},
                                         std::pair{"LabelSetupMinScrap1", "EditMinOffcutLength1"}})
            QTRY_VERIFY2(Child<QLabel>(Page(), label)->geometry().right() <
                             Child<QWidget>(Page(), box)->geometry().left(),
                         label);
        Snapshot(m_form.get(), "settings-method.png");
    }

    // The caption editor is made visible first, so its controls join the focus chain.
    // SpinEditPlanTimeLimit is absent from the list because it is disabled under the standard
    // method, and Tab passes over disabled widgets. The read-only font boxes are still in the
    // chain.
    void tabWalksTheControlsInReadingOrder()
    {
        QTest::mouseClick(Child<QCheckBox>(Page(), "CheckBoxCustomCaption"), Qt::LeftButton);
        const QStringList expected = {
            "EditBladeWidth",           "EditMeasure",         "CheckBoxCostOptimize",
            "chkBundleOptimize",        "ComboBoxPlanMethod",  "EditMinOffcutLength1",
            "EditOffcutsPrefix",        "TrackBarSpeed",       "ButtonTypeSetup",
            "EditPrinterFontName",      "EditPrinterFontSize", "ButtonFontSetup",
            "EditPrintTitle",           "btnSelectLanguage",   "CheckBoxCustomCaption",
            "ComboBoxInterfaceCaption", "EditModifyCaption",   "EditModifyHint",
            "ButtonConfirmCaption",     "ButtonLoadCaption",   "ButtonSaveCaption",
            "ButtonSetAsDefaultCaption"};
        Child<QLineEdit>(Page(), "EditBladeWidth")->setFocus();
        QStringList walked{QApplication::focusWidget()->objectName()};
        // One Tab fewer than names, because the first name is the starting focus.
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);
    }

    // At 480 by 360 the page must scroll both ways rather than shrink. Every visible button keeps
    // at least its size-hint width, and every visible line edit at least its minimum width.
    void aSmallWindowScrollsThePageInsteadOfSqueezingIt()
    {
        QTest::mouseClick(Child<QCheckBox>(Page(), "CheckBoxCustomCaption"), Qt::LeftButton);
        m_form->resize(480, 360);
        auto* scroll = Child<QScrollArea>(Page(), "SettingsScroll");
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        for (QAbstractButton* button : Page()->findChildren<QAbstractButton*>())
            if (button->isVisible())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
        for (QLineEdit* edit : Page()->findChildren<QLineEdit*>())
            if (edit->isVisible())
                QVERIFY2(edit->width() >= edit->minimumWidth(), qPrintable(edit->objectName()));

        // The field a message names is scrolled into view.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
        Page()->FocusField(data::SettingsField::BladeWidth);
        auto* blade = Child<QLineEdit>(Page(), "EditBladeWidth");
        QCOMPARE(Page()->FieldBox(data::SettingsField::BladeWidth), blade);
        // The box's rectangle in viewport coordinates. Any overlap with the viewport counts as
        // shown.
        const QRect shown(blade->mapTo(scroll->viewport(), QPoint(0, 0)), blade->size());
        QVERIFY(scroll->viewport()->rect().intersects(shown));

        const QString shots = qEnvironmentVariable("BARVELL_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            m_form->resize(1040, 720);
            auto* keys = Child<QComboBox>(Page(), "ComboBoxInterfaceCaption");
            keys->setCurrentIndex(keys->findText("Blade Width Caption"));
            keys->setFocus();
            scroll->verticalScrollBar()->setValue(0);
            // The window system applies the resize later, so the test waits before grabbing the
            // window.
            QTRY_COMPARE(m_form->size(), QSize(1040, 720));
            QVERIFY(m_form->grab().save(QDir(shots).filePath("settings-tab.png")));
        }
    }
};

// Creates the application and runs every private slot as a test. Because the Q_OBJECT class is
// defined in this .cpp, its moc output is included at the end.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
