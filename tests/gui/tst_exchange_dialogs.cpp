// The import dialog and the export chooser, driven through their widgets offscreen.
#ifndef Q_MOC_RUN // moc does not parse the C++20 of the core headers
#include "app/startup.h"
#include "app/workspace.h"
#include "data/profile_file.h"
#include "exchange/workbook.h"
#endif
#include "gui/export_type_dialog.h"
#include "gui/file_dialogs.h"
#include "gui/import_dialog.h"
#include "gui/main_window.h"
#include "gui/table_page.h"

#include "gui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>

using namespace barvell;
using guitest::WhenShown;

namespace {

// Writes the bytes unchanged in binary mode, replacing any file at that path; a failure to open is
// not reported.
void WriteFile(const QString& path, const std::string& bytes)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << bytes;
}

} // namespace

// Each test gets a fresh temporary folder with the example files copied in, a workspace rooted
// there and run through OnCreate, and a main window showing it. The form is built on the
// workspace, so cleanup destroys the form first, then the workspace, then the folder.
class TestExchangeDialogs : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<app::Workspace> m_ws;
    std::unique_ptr<gui::TSDIAppForm> m_form;

    // This is the stocks table, which the Stocks page's import and export buttons act on.
    data::TableGrid& Sheets() { return m_ws->Tables.Stocks().Grid; }

  private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(guitest::CopyExamples(m_dir->path()));
        m_ws = std::make_unique<app::Workspace>(m_dir->path().toStdString());
        app::OnCreate(*m_ws);
        m_form = std::make_unique<gui::TSDIAppForm>(*m_ws);
        m_form->ShowWorkspace();
    }

    void cleanup()
    {
        gui::SetFileDialogOverride({});
        // Gives the form's save question a fixed answer of no to both choices before the form is
        // destroyed.
        m_form->SetSaveDialogAnswer([](const app::SaveChoices&) { return app::SaveChoices{false, false}; });
        m_form.reset();
        m_ws.reset();
        m_dir.reset();
    }

    void copyOfThreeMappedColumnsThroughTheImportButton()
    {
        const QString csv = m_dir->filePath("bars.csv");
        WriteFile(csv, "Label,Length,Qty\nBar A,6000,10\nBar B,4500,3\n");
        // Only an Open dialog whose filter offers *.csv gets the file; any other request gets an
        // empty path.
        gui::SetFileDialogOverride(
            [csv](gui::FileDialogMode mode, const QString&, const QString&, const QString& filter) {
                return mode == gui::FileDialogMode::Open && filter.contains("*.csv") ? csv : QString();
            });
        bool checked = false;
        WhenShown<gui::TFormImportData>([&checked](gui::TFormImportData* dialog) {
            // Every list holds the ignore text, then the table's titles.
            QComboBox* first = dialog->MappingList(0);
            // There are eight items: the ignore text and the seven stock titles, with Length at
            // item 3.
            QCOMPARE(first->count(), 8);
            QCOMPARE(first->itemText(0), QString("======"));
            QCOMPARE(first->itemText(3), QString("Length"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonImportTXT"), Qt::LeftButton);
            QCOMPARE(dialog->Preview().Cell(0, 0), std::string("Label"));
            auto* grid = dialog->findChild<QTableView*>("StringGridImportData");
            QCOMPARE(grid->model()->data(grid->model()->index(1, 1)).toString(), QString("6000"));
            // All eleven lists are set to ignore first. Then file columns 0, 1 and 2 are mapped to
            // Name, Length and Quantity.
            for (int list = 0; list < 11; ++list)
                dialog->MappingList(list)->setCurrentIndex(0);
            dialog->MappingList(0)->setCurrentIndex(1); // Name
            dialog->MappingList(1)->setCurrentIndex(3); // Length
            dialog->MappingList(2)->setCurrentIndex(4); // Quantity
            checked = true;
            QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonOK"), Qt::LeftButton);
        });
        // WhenShown runs the handler when the import dialog appears; checked shows that it ran.
        m_form->StocksPage()->ImportButton()->click();
        QVERIFY(checked);

        // The file's title line is imported as data too, because every preview row is copied.
        // Columns with no mapping stay empty.
        QCOMPARE(Sheets().Row(1), (std::vector<std::string>{"Label", "", "Length", "Qty", "", "", ""}));
        QCOMPARE(Sheets().Row(2), (std::vector<std::string>{"Bar A", "", "6000", "10", "", "", ""}));
        QCOMPARE(Sheets().Row(3), (std::vector<std::string>{"Bar B", "", "4500", "3", "", "", ""}));
        QVERIFY(Sheets().RowBlank(4));
        // The table takes the import file's name with .stk added, and the import folder is
        // remembered.
        QCOMPARE(m_ws->Tables.Stocks().FileName, csv.toStdString() + ".stk");
        QCOMPARE(m_ws->Settings.Options.DirImportSheetsTxt, m_dir->path().toStdString());
        // The mapping is stored in the workspace's default profile as item indexes: FIELD01 to
        // FIELD03 hold 1, 3 and 4, and the unused FIELD11 holds 0.
        const data::ProfileFile mapping((m_dir->path() + "/default").toStdString());
        QCOMPARE(mapping.ReadString("SHEET_FIELDS", "FIELD01", ""), std::string("1"));
        QCOMPARE(mapping.ReadString("SHEET_FIELDS", "FIELD02", ""), std::string("3"));
        QCOMPARE(mapping.ReadString("SHEET_FIELDS", "FIELD03", ""), std::string("4"));
        QCOMPARE(mapping.ReadString("SHEET_FIELDS", "FIELD11", ""), std::string("0"));

        // The next import offers the remembered mapping again; Cancel changes nothing.
        const std::vector<std::string> before = Sheets().Row(2);
        WhenShown<gui::TFormImportData>([](gui::TFormImportData* dialog) {
            QCOMPARE(dialog->MappingList(1)->currentIndex(), 3);
            QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonCancel"), Qt::LeftButton);
        });
        m_form->StocksPage()->ImportButton()->click();
        QCOMPARE(Sheets().Row(2), before);
    }

    void sameFieldErrorKeepsTheDialogOpenWithTheFocusOnTheLaterList()
    {
        gui::TFormImportData dialog(m_ws->Tables[data::TableKind::Pieces], app::ContextOf(*m_ws));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int list = 0; list < 11; ++list)
            dialog.MappingList(list)->setCurrentIndex(0);
        // Lists 1 and 4 both pick item 3, so Append must warn. The handler clicks Yes when the box
        // has that button and accepts it otherwise. The dialog then stays open and unaccepted, and
        // the focus moves to list 4, the later of the two lists.
        dialog.MappingList(1)->setCurrentIndex(3);
        dialog.MappingList(4)->setCurrentIndex(3);
        QString warning;
        WhenShown<QMessageBox>([&warning](QMessageBox* box) {
            warning = box->text();
            box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
        });
        QTest::mouseClick(dialog.findChild<QPushButton*>("ButtonAppend"), Qt::LeftButton);
        QTRY_COMPARE(warning, QString("same field error"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QTRY_COMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.MappingList(4)));
    }

    void workbookThatIsNoWorkbookSaysNeedExcelAndKeepsThePreview()
    {
        gui::TFormImportData dialog(m_ws->Tables[data::TableKind::Stocks], app::ContextOf(*m_ws));
        const QString csv = m_dir->filePath("a.csv");
        WriteFile(csv, "kept,1\n");
        // A CSV read first fills the preview and sets the import file name, so the test can see
        // that the failed workbook read leaves both alone and adds no sheet names.
        dialog.ReadCSVFile_utf8(csv);
        const QString bad = m_dir->filePath("bad.xlsx");
        WriteFile(bad, "not a workbook");
        QString warning;
        WhenShown<QMessageBox>([&warning](QMessageBox* box) {
            warning = box->text();
            box->accept();
        });
        dialog.ReadExcelFile(bad, 0);
        // The message names the file: both tables may come from workbooks.
        QCOMPARE(warning, "[" + bad + ": the file is not a workbook]need EXCEL");
        QCOMPARE(dialog.Preview().Cell(0, 0), std::string("kept"));
        QCOMPARE(dialog.ImportFileName, csv.toStdString());
        QCOMPARE(dialog.SheetList()->count(), 0);
    }

    void exportChooserKeepsTheTitlesBoxAndWritesTheWorkbook()
    {
        // Row 1 holds formula-like text, which must come out of the workbook as the same string.
        Sheets().SetRow(1, {"Bar A", "Steel", "6000", "10", "12.5", "0", "=1+1"});
        const QString target = m_dir->filePath("out.xlsx");
        QString askedFilter;
        gui::SetFileDialogOverride(
            [&](gui::FileDialogMode mode, const QString&, const QString&, const QString& filter) {
                askedFilter = filter;
                return mode == gui::FileDialogMode::Save ? target : QString();
            });
        WhenShown<gui::TFormExportFileTypeSelect>([](gui::TFormExportFileTypeSelect* chooser) {
            // The titles box starts unticked and is ticked before the Excel button is pressed.
            QVERIFY(!chooser->CheckBoxExportColumnTitle()->isChecked());
            QCOMPARE(chooser->CheckBoxExportColumnTitle()->text(), QString("include column titles"));
            chooser->CheckBoxExportColumnTitle()->setChecked(true);
            QTest::mouseClick(chooser->findChild<QPushButton*>("ButtonExportEXCELFile"), Qt::LeftButton);
        });
        m_form->StocksPage()->ExportButton()->click();
        QVERIFY(askedFilter.contains("*.xlsx"));
        // With titles, row 0 of the single sheet panels is the title row, so the data's formula
        // text is at row 1, column 6.
        const auto workbook = exchange::OpenWorkbook(target.toStdString());
        QCOMPARE(workbook->SheetNames(), std::vector<std::string>{"panels"});
        const exchange::SheetCells cells = workbook->ReadSheet(0);
        QCOMPARE(cells.rows.at(0)[0], std::string("Name"));
        QCOMPARE(cells.rows.at(1)[6], std::string("=1+1"));

        // The ticked box is offered again on the other tab; closing the chooser exports nothing.
        bool offered = false;
        askedFilter.clear();
        WhenShown<gui::TFormExportFileTypeSelect>([&offered](gui::TFormExportFileTypeSelect* chooser) {
            offered = chooser->CheckBoxExportColumnTitle()->isChecked();
            chooser->CheckBoxExportColumnTitle()->setChecked(false);
            // Rejecting the chooser opens no file dialog, so askedFilter stays empty.
            chooser->reject();
        });
        m_form->PiecesPage()->ExportButton()->click();
        QVERIFY(offered);
        QVERIFY(askedFilter.isEmpty());

        // The comma-separated export writes what the plain-text writer writes, without titles now.
        const QString csv = m_dir->filePath("out.csv");
        // This override returns the CSV path for any dialog request.
        gui::SetFileDialogOverride(
            [csv](gui::FileDialogMode, const QString&, const QString&, const QString&) { return csv; });
        WhenShown<gui::TFormExportFileTypeSelect>([](gui::TFormExportFileTypeSelect* chooser) {
            QVERIFY(!chooser->CheckBoxExportColumnTitle()->isChecked());
            QTest::mouseClick(chooser->findChild<QPushButton*>("ButtonExportTXTFile"), Qt::LeftButton);
        });
        m_form->StocksPage()->ExportButton()->click();
        std::ifstream in(csv.toStdString(), std::ios::binary);
        std::string first;
        std::getline(in, first);
        // The box was unticked on the Pieces tab, so the first line is the data row. It starts
        // with the UTF-8 byte order mark, separates values with commas and puts a comma after the
        // last value. It ends in CRLF, and getline leaves the carriage return in place.
        QCOMPARE(first, std::string("\xEF\xBB\xBF") + "Bar A,Steel,6000,10,12.5,0,=1+1,\r");
    }
};

QTEST_MAIN(TestExchangeDialogs)
#include "tst_exchange_dialogs.moc"
