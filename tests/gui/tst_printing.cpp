// Printing through Qt: labels and the cutting report printed to PDF files, read back with
// pdfinfo and pdftotext. With BARVELL_SCREENSHOT_DIR set, the label dialog is saved there too.
#ifndef Q_MOC_RUN // moc does not parse the C++20 of the core headers
#include "app/cutting_plan.h"
#include "app/job.h"
#include "app/label_data.h"
#include "app/startup.h"
#include "app/workspace.h"
#include "data/table_grid.h"
#include "printing/pdf_file.h"
#endif
#include "gui/file_dialogs.h"
#include "gui/form_print_label.h"
#include "gui/main_window.h"
#include "gui/print_commands.h"
#include "gui/printer_dialogs.h"
#include "gui/report_page.h"
#include "gui/settings_page.h"
#include "gui/table_page.h"

#include "gui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <fstream>
#include <memory>

using namespace barvell;

Q_DECLARE_METATYPE(barvell::printing::PrinterSetup)

namespace {

using guitest::BoxCloser;
using guitest::Child;

QString Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(R"(Pages:\s+(\d+))").match(Run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (1-based), laid out as printed.
QString PageText(const QString& pdf, int page)
{
    return Run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// The size of the first page in points, as pdfinfo reads it (width x height).
QSizeF PageSize(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(Run("pdfinfo", {pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

bool Landscape(const QString& pdf)
{
    const QSizeF size = PageSize(pdf);
    return size.width() > size.height();
}

bool Portrait(const QString& pdf)
{
    const QSizeF size = PageSize(pdf);
    return size.width() > 0 && size.width() < size.height();
}

// Runs action on the print dialog's properties dialog (paper, orientation, margins) once it shows.
void WhenPropertiesShown(const std::function<void(QDialog*)>& action, int triesLeft = 300)
{
    QTimer::singleShot(10, [action, triesLeft] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->inherits("QPrintPropertiesDialog"))
                return action(qobject_cast<QDialog*>(widget));
        if (triesLeft > 0)
            WhenPropertiesShown(action, triesLeft - 1);
    });
}

// Answers the print setup dialog that open shows as a user would: names file as the PDF file,
// turns the page to landscape in the dialog's properties, then confirms or cancels. Returns how
// many print dialogs showed.
int AnswerPrintSetup(const std::function<void()>& open, const QString& file, bool confirm)
{
    int shown = 0;
    guitest::WhenShown<QPrintDialog>([&shown, file, confirm](QPrintDialog* dialog) {
        ++shown;
        QCOMPARE(dialog->objectName(), QString("PrinterSetupDialog1"));
        Child<QLineEdit>(dialog, "filename")->setText(file);
        WhenPropertiesShown([dialog, confirm](QDialog* properties) {
            Child<QRadioButton>(properties, "landscape")->click();
            properties->accept();
            QTimer::singleShot(0, dialog, confirm ? &QDialog::accept : &QDialog::reject);
        });
        QTimer::singleShot(0, Child<QPushButton>(dialog, "properties"), &QPushButton::click);
    });
    open();
    return shown;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<app::Workspace> m_ws;
    std::unique_ptr<gui::TSDIAppForm> m_form;

    QString File(const QString& name) const { return m_dir->filePath(name); }
    printing::PrinterSetup& Printer() { return m_ws->Settings.Printer; }

    // Scheme 1: 3 labels across and 2 down, the name above the length; scheme 2: one label per
    // page with a top title.
    void WriteSchemes()
    {
        std::ofstream out(File("default.opt").toStdString(), std::ios::app | std::ios::binary);
        out << "[LABEL_SCHEME_1]\r\nEditLabelColNumber=3\r\nEditLabelRowNumber=2\r\n"
               "EditLengthMarge=0.25\r\nEditWidthMarge=0.5\r\nEditLabelHorizontalGap=0.1\r\n"
               "ScrollBarLabelRowCount=2\r\nScrollBarLabelColCount=1\r\n"
               "StringGridLabelDataFormat_1_1=name\r\nStringGridLabelDataFormat_2_1=length\r\n"
               "PrinterSetupDialog1_ORI=1\r\n"
               "[LABEL_SCHEME_2]\r\nCheckBoxTopTitle=1\r\nEditTopTitleCaption=Project:\r\n"
               "ComboBoxTopTitleData=7\r\nEditTopTitleWidth=1\r\nScrollBarLabelRowCount=1\r\n"
               "ScrollBarLabelColCount=2\r\nStringGridLabelDataFormat_1_1=Stocks Type\r\n"
               "StringGridLabelDataFormat_1_2=Name\r\nPrinterSetupDialog1_ORI=0\r\n";
    }

    void StockRows(const std::vector<std::vector<std::string>>& rows)
    {
        data::TableGrid& grid = m_ws->Tables.Stocks().Grid;
        for (int r = 1; r < grid.RowCount(); ++r)
            grid.SetRow(r, {});
        for (size_t r = 0; r < rows.size(); ++r)
            grid.SetRow(static_cast<int>(r) + 1, rows[r]);
        m_form->StocksPage()->RefreshFromWorkspace();
    }

    // A report of n numbered lines on the Report tab.
    void ReportOf(int n)
    {
        app::ReportLists& lists = m_ws->Report.Lists;
        lists.ReportHeadingLines = {"Hall B"};
        lists.ReportLines.clear();
        for (int i = 1; i <= n; ++i)
            lists.ReportLines.push_back("pattern line " + std::to_string(i));
        m_form->ShowReport();
    }

    gui::TFormPrintLabel* Labels() { return m_form->findChild<gui::PrintCommands*>()->LabelDialog(); }

    // Opens the stock labels through the tab's button; act runs while the dialog is shown.
    void WithStockLabels(const std::function<void(gui::TFormPrintLabel*)>& act)
    {
        bool ran = false;
        QTimer::singleShot(50, this, [&] {
            gui::TFormPrintLabel* dialog = Labels();
            QVERIFY(dialog->isVisible());
            act(dialog);
            ran = true;
            dialog->accept();
        });
        m_form->StocksPage()->PrintLabelButton()->click();
        QVERIFY(ran);
    }

  private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(guitest::CopyExamples(m_dir->path()));
        QFile::setPermissions(File("default.opt"), QFile::ReadOwner | QFile::WriteOwner);
        WriteSchemes();
        m_ws = std::make_unique<app::Workspace>(m_dir->path().toStdString());
        app::OnCreate(*m_ws);
        m_ws->Settings.Options.LabelFontName = "DejaVu Sans Mono";
        m_ws->Settings.Options.LabelFontSize = 60;
        m_ws->Settings.Options.PrintTitle = "Hall B";
        m_form = std::make_unique<gui::TSDIAppForm>(*m_ws);
        m_form->ShowWorkspace();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // With no system printer every print writes PDF at 600 dots per inch.
        const std::unique_ptr<QPrinter> printer = gui::MakePrinter(Printer());
        QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer->resolution(), 600);
        Printer().paper = printing::PaperSize{"A4", 210, 297};
    }

    void cleanup()
    {
        m_form->SetSaveDialogAnswer([](const app::SaveChoices&) { return app::SaveChoices{false, false}; });
        m_form.reset();
        m_ws.reset();
        m_dir.reset();
    }

    void labelsPrintFromTheStartPositionOntoNewPages()
    {
        StockRows({{"Bar-A", "steel", "6000", "4"}, {"Bar-B", "alu", "2500", "3"}});
        Printer().outputFile = File("labels.pdf").toStdString();
        m_ws->Settings.Options.SheetsLabelPrintIndex = 0;
        const QString shots = qEnvironmentVariable("BARVELL_SCREENSHOT_DIR");
        WithStockLabels([&](gui::TFormPrintLabel* dialog) {
            QCOMPARE(dialog->Table().RowCount(), 7);
            QCOMPARE(dialog->findChild<QTableWidget*>("StringGridLabelData")->columnCount(), 5);
            QCOMPARE(dialog->findChild<QLineEdit*>("EditLabelColNumber")->text(), QString("3"));
            QVERIFY(dialog->LabelPrinterSetup().portrait);
            dialog->findChild<QLineEdit*>("EditPrintLabelFromRow")->setText("2");
            dialog->findChild<QLineEdit*>("EditPrintLabelFromCol")->setText("3");
            if (!shots.isEmpty()) {
                QTRY_VERIFY(dialog->isVisible());
                QVERIFY(dialog->grab().save(QDir(shots).filePath("label_dialog.png")));
            }
            dialog->findChild<QPushButton*>("ButtonPrintAllLabel")->click();
        });
        const QString pdf = File("labels.pdf");
        if (!shots.isEmpty())
            QFile::copy(pdf, QDir(shots).filePath("labels.pdf"));
        // The first sheet has one free position (row 2, column 3): six more labels fill sheet 2.
        QCOMPARE(PageCount(pdf), 2);
        const QString first = PageText(pdf, 1);
        const QString second = PageText(pdf, 2);
        QCOMPARE(first.count("Bar-A"), 1);
        QVERIFY2(first.contains("6000 X 1"), qPrintable(first));
        QCOMPARE(second.count("Bar-A"), 3);
        QCOMPARE(second.count("Bar-B"), 3);
        QVERIFY2(second.contains("2500 X 1"), qPrintable(second));
    }

    void aSchemeWithTitlesPrintsHiddenColumnsAndItsOrientation()
    {
        StockRows({{"Bar-A", "steel", "6000", "2"}, {"Bar-B", "alu", "2500", "1"}});
        Printer().outputFile = File("titled.pdf").toStdString();
        m_ws->Settings.Options.SheetsLabelPrintIndex = 1;
        WithStockLabels([&](gui::TFormPrintLabel* dialog) {
            QVERIFY(!dialog->LabelPrinterSetup().portrait);
            dialog->findChild<QPushButton*>("ButtonMergeTheSame")->click();
            QCOMPARE(dialog->Table().RowCount(), 2);
            QVERIFY(!dialog->findChild<QPushButton*>("ButtonMergeTheSame")->isEnabled());
            dialog->findChild<QPushButton*>("ButtonPrintAllLabel")->click();
        });
        QCOMPARE(m_ws->Settings.Options.SheetsLabelPrintIndex, 1);
        const QString pdf = File("titled.pdf");
        QCOMPARE(PageCount(pdf), 2);
        const QString first = PageText(pdf, 1);
        // Distinct sorts descending: Bar-B first. The title shows the eighth column (print title);
        // "Name" is not a column title (they are lower case): it prints literally.
        QVERIFY2(first.contains("Project:Hall B"), qPrintable(first));
        QVERIFY2(first.contains("alu") && first.contains("Name"), qPrintable(first));
        QVERIFY2(!first.contains("Bar-"), qPrintable(first));
        QVERIFY2(PageText(pdf, 2).contains("steel"), qPrintable(PageText(pdf, 2)));
        QVERIFY(Landscape(pdf));
        // The scheme's orientation was for its labels: the printer setup keeps its own, and the
        // report printed after them is upright.
        QVERIFY(Printer().portrait);
        ReportOf(3);
        Printer().outputFile = File("after_labels.pdf").toStdString();
        m_form->ReportTab()->PrintButton()->click();
        QVERIFY2(Portrait(File("after_labels.pdf")), qPrintable(Run("pdfinfo", {File("after_labels.pdf")})));
    }

    // File › Print Setup's choice (here a PDF file and landscape) is where the next print starts;
    // cancelled, it changes nothing.
    void thePrintSetupsChoiceReachesTheNextPrint_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void thePrintSetupsChoiceReachesTheNextPrint()
    {
        QFETCH(bool, confirm);
        ReportOf(3);
        Printer().outputFile = File("before.pdf").toStdString();
        const printing::PrinterSetup before = Printer();
        QAction* setup = m_form->findChild<QAction*>("FilePrintSetup");
        QCOMPARE(AnswerPrintSetup([setup] { setup->trigger(); }, File("chosen.pdf"), confirm), 1);
        if (confirm) {
            QVERIFY(!Printer().portrait);
            QVERIFY(Printer().toFile);
            QCOMPARE(QString::fromStdString(Printer().outputFile), File("chosen.pdf"));
        } else {
            QVERIFY(Printer() == before);
        }
        m_form->ReportTab()->PrintButton()->click();
        const QString printed = File(confirm ? "chosen.pdf" : "before.pdf");
        QCOMPARE(PageCount(printed), 1);
        QVERIFY(PageText(printed, 1).contains("pattern line 3"));
        QVERIFY2(confirm ? Landscape(printed) : Portrait(printed), qPrintable(Run("pdfinfo", {printed})));
        QVERIFY(!QFile::exists(File(confirm ? "before.pdf" : "chosen.pdf")));
    }

    // The label dialog's own print setup: the labels are computed for the landscape page at once
    // and print on it, but the orientation stays with the labels; the file chosen there is where
    // the next print starts.
    void theLabelDialogsPrintSetupTurnsItsLabelsOnly()
    {
        StockRows({{"Bar-A", "steel", "6000", "1"}});
        m_ws->Settings.Options.SheetsLabelPrintIndex = 0; // 3 across, 2 down, portrait
        WithStockLabels([&](gui::TFormPrintLabel* dialog) {
            QVERIFY(dialog->ReadPrintLabelOption());
            const double uprightWidth = dialog->Geometry().labelWidth;
            QPushButton* setup = Child<QPushButton>(dialog, "ButtonPrintSetup");
            QCOMPARE(AnswerPrintSetup([setup] { setup->click(); }, File("turned.pdf"), true), 1);
            QVERIFY(!dialog->LabelPrinterSetup().portrait);
            QVERIFY(dialog->ReadPrintLabelOption());
            QVERIFY2(dialog->Geometry().labelWidth > uprightWidth * 1.3,
                     qPrintable(QString("%1 %2").arg(dialog->Geometry().labelWidth).arg(uprightWidth)));
            QVERIFY(Printer().portrait);
            QCOMPARE(QString::fromStdString(Printer().outputFile), File("turned.pdf"));
            Child<QPushButton>(dialog, "ButtonPrintAllLabel")->click();
        });
        QVERIFY2(Landscape(File("turned.pdf")), qPrintable(Run("pdfinfo", {File("turned.pdf")})));
        QVERIFY(Printer().portrait);
        ReportOf(3);
        Printer().outputFile = File("upright.pdf").toStdString();
        m_form->ReportTab()->PrintButton()->click();
        QVERIFY2(Portrait(File("upright.pdf")), qPrintable(Run("pdfinfo", {File("upright.pdf")})));
    }

    // The label dialog's Font button: the font dialog preset with the label font; a size below 8
    // is raised to 8; cancelling keeps the font.
    void theLabelFontButtonTakesTheChosenFont()
    {
        StockRows({{"Bar-A", "steel", "6000", "1"}});
        int seen = 0;
        QString family;
        WithStockLabels([&](gui::TFormPrintLabel* dialog) {
            QPushButton* font = Child<QPushButton>(dialog, "ButtonLabelFontSetup");
            guitest::WhenShown<QFontDialog>([&seen](QFontDialog* fonts) {
                ++seen;
                QCOMPARE(fonts->objectName(), QString("FontDialog"));
                QCOMPARE(fonts->currentFont().pointSize(), 60);
                QFont chosen("DejaVu Serif");
                chosen.setPointSize(14);
                fonts->setCurrentFont(chosen);
                fonts->reject();
            });
            font->click();
            QCOMPARE(seen, 1);
            QCOMPARE(m_ws->Settings.Options.LabelFontSize, 60);
            QCOMPARE(m_ws->Settings.Options.LabelFontName, std::string("DejaVu Sans Mono"));
            guitest::WhenShown<QFontDialog>([&](QFontDialog* fonts) {
                ++seen;
                QCOMPARE(fonts->windowTitle(), font->text().remove('&'));
                QFont chosen("DejaVu Serif");
                chosen.setPointSize(5);
                fonts->setCurrentFont(chosen);
                family = fonts->currentFont().family();
                fonts->accept();
            });
            font->click();
        });
        QCOMPARE(seen, 2);
        QCOMPARE(m_ws->Settings.Options.LabelFontSize, 8);
        QCOMPARE(QString::fromStdString(m_ws->Settings.Options.LabelFontName), family);
    }

    void invalidFieldsWarnAndPrintNothing()
    {
        StockRows({{"Bar-A", "steel", "6000", "1"}});
        Printer().outputFile = File("none.pdf").toStdString();
        BoxCloser closer;
        closer.ArmAll();
        WithStockLabels([&](gui::TFormPrintLabel* dialog) {
            QTRY_VERIFY(dialog->isVisible());
            dialog->findChild<QLineEdit*>("EditLabelColNumber")->setText("0");
            // The preview warns once for the change, and printing warns again.
            QTRY_COMPARE(closer.seen, 1);
            QCOMPARE(closer.text, QString("[]invalid data"));
            closer.text.clear();
            dialog->findChild<QPushButton*>("ButtonPrintAllLabel")->click();
            QCOMPARE(closer.seen, 2);
            QCOMPARE(closer.text, QString("[]invalid data"));
            QCOMPARE(dialog->focusWidget(), dialog->findChild<QLineEdit*>("EditLabelColNumber"));
        });
        QVERIFY(!QFile::exists(File("none.pdf")));

        // A table the job refuses gives the job's message and no dialog.
        StockRows({{"Bar-A", "steel", "long", "1"}});
        closer.text.clear();
        m_form->StocksPage()->PrintLabelButton()->click();
        QVERIFY2(closer.text.contains("'long' is not a valid floating point value"), qPrintable(closer.text));
        QVERIFY(!Labels()->isVisible());
    }

    void theReportPrintsWithHeadingsAndPageNumbers()
    {
        app::ReportLists& lists = m_ws->Report.Lists;
        lists.ReportHeadingLines = {"    12/13/26   10:00:00", "Hall B"};
        lists.ReportLines.clear();
        for (int i = 1; i <= 150; ++i)
            lists.ReportLines.push_back("pattern line " + std::to_string(i));
        m_ws->Settings.Options.PrinterFontSize = "5"; // repaired to 8 when printing
        m_ws->Settings.Options.PrinterFontName = "DejaVu Sans Mono";
        m_form->ShowReport();
        QVERIFY(!m_form->ReportTab()->PrintButton()->isHidden());
        Printer().outputFile = File("report.pdf").toStdString();
        m_form->findChild<gui::PrintCommands*>()->ButtonPrintReportClick();
        QCOMPARE(m_ws->Settings.Options.PrinterFontSize, std::string("8"));
        m_ws->Settings.Options.PrinterFontSize = "72";
        Printer().outputFile = File("report72.pdf").toStdString();
        m_form->ReportTab()->PrintButton()->click();

        const QString pdf = File("report72.pdf");
        const QString shots = qEnvironmentVariable("BARVELL_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QFile::copy(pdf, QDir(shots).filePath("report.pdf"));
        const int pages = PageCount(pdf);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        const QString first = PageText(pdf, 1);
        QVERIFY2(first.contains("12/13/26") && first.contains("Hall B"), qPrintable(first));
        QVERIFY(first.contains(QRegularExpression(R"(pattern line 1\b)")));
        QVERIFY2(first.contains(QString("1 / %1").arg(pages)), qPrintable(first));
        const QString last = PageText(pdf, pages);
        QVERIFY2(last.contains("pattern line 150"), qPrintable(last));
        QVERIFY2(last.contains(QString("%1 / %1").arg(pages)), qPrintable(last));
        QVERIFY(!last.contains("Hall B"));
        // Every line is printed once.
        int printed = 0;
        for (int p = 1; p <= pages; ++p)
            printed += PageText(pdf, p).count(QRegularExpression(R"(pattern line \d+)"));
        QCOMPARE(printed, 150);
    }

    // A report line with a long note is printed whole: the report shrinks to the page instead of
    // being cut at the right margin.
    void aLongNoteIsPrintedWhole()
    {
        app::ReportLists& lists = m_ws->Report.Lists;
        lists.ReportHeadingLines = {"Hall B"};
        const std::string wide = "ST-6000             Steel 40x40x2       6000      3   "
                                 "remnant rack near the west door, offcuts kept for frames";
        lists.ReportLines = {"pattern line 1", wide, "pattern line 3"};
        m_ws->Settings.Options.PrinterFontSize = "90"; // printer pixels: 3.8 mm at 600 dpi
        m_ws->Settings.Options.PrinterFontName = "DejaVu Sans Mono";
        m_form->ShowReport();
        Printer().outputFile = File("wide.pdf").toStdString();
        m_form->ReportTab()->PrintButton()->click();
        QCOMPARE(PageCount(File("wide.pdf")), 1);
        const QString text = PageText(File("wide.pdf"), 1);
        QVERIFY2(text.contains("offcuts kept for frames"), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Steel 40x40x2\\s+6000\\s+3\\s+remnant rack near")),
                 qPrintable(text));
        // Every word lies on the paper, inside its right edge.
        const QString boxes = Run("pdftotext", {"-bbox", File("wide.pdf"), "-"});
        const QRegularExpressionMatch page = QRegularExpression(R"x(<page width="([\d.]+)")x").match(boxes);
        QVERIFY2(page.hasMatch(), qPrintable(boxes.left(400)));
        const double paperWidth = page.captured(1).toDouble();
        double right = 0;
        QString rightmost;
        auto words =
            QRegularExpression(R"x(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)<)x")
                .globalMatch(boxes);
        while (words.hasNext()) {
            const QRegularExpressionMatch word = words.next();
            if (word.captured(1).toDouble() > right) {
                right = word.captured(1).toDouble();
                rightmost = word.captured(2);
            }
        }
        QVERIFY2(right > 0 && right < paperWidth,
                 qPrintable(QString("%1 ends at %2 of %3").arg(rightmost).arg(right).arg(paperWidth)));
    }

    // A printer made from a printer setup holds every choice of it, and reads back as the same
    // setup: what a print setup confirms reaches the printers of the prints after it.
    void aPrinterMadeFromASetupReadsBackAsIt_data()
    {
        QTest::addColumn<printing::PrinterSetup>("setup");
        const auto paperOf = [](QPageSize::PageSizeId id) {
            const QSizeF mm = QPageSize(id).size(QPageSize::Millimeter);
            return printing::PaperSize{QPageSize(id).key().toStdString(), mm.width(), mm.height()};
        };
        printing::PrinterSetup landscape;
        landscape.outputFile = "/tmp/landscape.pdf";
        landscape.paper = paperOf(QPageSize::A4);
        landscape.portrait = false;
        landscape.margins = printing::PageMargins{12, 12, 12, 12};
        landscape.copies = 2;
        landscape.collateCopies = false;
        landscape.lastPageFirst = true;
        landscape.grayscale = true;
        landscape.duplex = printing::DuplexMode::Off; // a PDF file has no other
        QTest::newRow("A4 landscape, two copies") << landscape;
        printing::PrinterSetup letter;
        letter.paper = paperOf(QPageSize::Letter);
        letter.margins = printing::PageMargins{5, 10, 15, 20};
        letter.copies = 1;
        letter.collateCopies = true;
        letter.lastPageFirst = false;
        letter.grayscale = false;
        letter.duplex = printing::DuplexMode::Off;
        QTest::newRow("Letter, uneven margins") << letter;
        printing::PrinterSetup custom = landscape;
        custom.paper = printing::PaperSize{"", 123, 234};
        custom.margins = printing::PageMargins{3, 4, 5, 6};
        QTest::newRow("a paper of its own") << custom;
    }

    void aPrinterMadeFromASetupReadsBackAsIt()
    {
        QFETCH(printing::PrinterSetup, setup);
        setup.toFile = true; // the only choice without a system printer
        const std::unique_ptr<QPrinter> printer = gui::MakePrinter(setup);
        const printing::PrinterSetup read = gui::PrinterChoice(*printer);
        QCOMPARE(read.paper->name, setup.paper->name);
        QCOMPARE(read.paper->widthMm, setup.paper->widthMm);
        QCOMPARE(read.paper->heightMm, setup.paper->heightMm);
        QCOMPARE(read.portrait, setup.portrait);
        QCOMPARE(read.margins->left, setup.margins->left);
        QCOMPARE(read.margins->top, setup.margins->top);
        QCOMPARE(read.margins->right, setup.margins->right);
        QCOMPARE(read.margins->bottom, setup.margins->bottom);
        QVERIFY(read == setup);
        // The printable area is the paper, turned as chosen, less the margins (the page's size is
        // kept in whole points: 8.3 pixels at 600 dots per inch).
        const printing::PrintablePage page = gui::PrintablePageFor(setup);
        const double across = setup.portrait ? setup.paper->widthMm : setup.paper->heightMm;
        const double expected = (across - setup.margins->left - setup.margins->right) / 25.4 * 600;
        QVERIFY2(std::abs(page.widthPx - expected) <= 17,
                 qPrintable(QString("%1 pixels across, not %2").arg(page.widthPx).arg(expected)));
        QCOMPARE(page.dpi, 600);
    }

    // File › Print Setup opens the print dialog as a setup dialog: titled "Print Setup", confirmed
    // with OK (it prints nothing).
    void printSetupIsTitledAsSetup()
    {
        QString title;
        QStringList buttons;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QPrintDialog*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                title = dialog->windowTitle();
                for (QPushButton* button : dialog->findChildren<QPushButton*>())
                    if (button->isVisible())
                        buttons << button->text();
                dialog->reject();
            }
        });
        poll.start(20);
        QAction* setup = m_form->findChild<QAction*>("FilePrintSetup");
        QVERIFY(setup && setup->isVisible());
        setup->trigger();
        QCOMPARE(title, QString("Print Setup"));
        QVERIFY2(!buttons.contains("&Print") && !buttons.contains("Print") && buttons.contains("OK"),
                 qPrintable(buttons.join('|')));
    }

    // File › Print Cutting Plan shows the plan's pages in the print preview; printing from there
    // gives the pages of the PDF plan (same paper, same margins: the same text page by page).
    // Without a result it says so and shows nothing.
    void theCuttingPlanPrintsThroughThePreview()
    {
        QAction* print = m_form->findChild<QAction*>("FilePrintCuttingPlan");
        QVERIFY(print && print->isVisible());
        QCOMPARE(print->text(), QString("Print Cutting P&lan..."));
        QStringList previews;
        int previewPages = -1;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (QMessageBox* box = guitest::VisibleMessageBox()) {
                previews << "box: " + box->text();
                box->accept();
            }
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                previews << dialog->windowTitle();
                auto* view = dialog->findChild<QPrintPreviewWidget*>();
                if (view) {
                    view->updatePreview();
                    previewPages = view->pageCount();
                    view->print(); // what the preview's Print button does on a printer
                }
                dialog->reject();
            }
        });
        poll.start(20);
        print->trigger();
        QCOMPARE(previews.size(), 1);
        QVERIFY2(previews[0].startsWith("box: ") && previews[0].contains("empty"), qPrintable(previews[0]));

        QVERIFY(app::RunJobHere(*m_ws).Ok());
        QVERIFY(app::WriteCuttingPlan(*m_ws, File("plan.pdf").toStdString()).empty());
        const QPageSize paper(printing::LocalePageSize());
        Printer().paper =
            printing::PaperSize{paper.key().toStdString(), paper.size(QPageSize::Millimeter).width(),
                                paper.size(QPageSize::Millimeter).height()};
        Printer().margins = printing::PageMargins{12, 12, 12, 12};
        Printer().outputFile = File("printed.pdf").toStdString();
        previews.clear();
        print->trigger();
        QCOMPARE(previews, QStringList{"Print Cutting Plan"});
        const int pages = PageCount(File("plan.pdf"));
        QVERIFY(pages >= 1);
        QCOMPARE(previewPages, pages);
        QCOMPARE(PageCount(File("printed.pdf")), pages);
        for (int p = 1; p <= pages; ++p)
            QCOMPARE(PageText(File("printed.pdf"), p), PageText(File("plan.pdf"), p));
        QVERIFY(PageText(File("printed.pdf"), 1).contains("Hall B"));
    }

    // A print into a file printed before asks first: No chooses another file, the first stays.
    void printingIntoAnExistingFileAsksFirst()
    {
        app::ReportLists& lists = m_ws->Report.Lists;
        lists.ReportHeadingLines = {"Hall B"};
        lists.ReportLines = {"pattern line 1"};
        m_form->ShowReport();
        Printer().outputFile = File("report.pdf").toStdString();
        m_form->ReportTab()->PrintButton()->click();
        const std::string report = guitest::ReadFile(File("report.pdf"));
        QVERIFY(!report.empty());

        // The labels' print all would go into the same file.
        QString asked;
        QTimer answerNo;
        connect(&answerNo, &QTimer::timeout, this, [&asked] {
            if (QMessageBox* box = guitest::VisibleMessageBox()) {
                asked = box->text();
                box->button(QMessageBox::No)->click();
            }
        });
        answerNo.start(10);
        gui::SetFileDialogOverride([this](gui::FileDialogMode, const QString&, const QString&,
                                          const QString&) { return File("labels.pdf"); });
        WithStockLabels([](gui::TFormPrintLabel* dialog) {
            dialog->findChild<QPushButton*>("ButtonPrintAllLabel")->click();
        });
        gui::SetFileDialogOverride({});
        QVERIFY2(asked.contains("report.pdf") && asked.contains("Replace"), qPrintable(asked));
        QCOMPARE(guitest::ReadFile(File("report.pdf")), report);
        QVERIFY(PageCount(File("labels.pdf")) >= 1);
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
