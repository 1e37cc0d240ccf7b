#include "gui/current_printer.h"

#include "gui/caption_apply.h"
#include "printing/printer_font.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace barvell::gui {

namespace {

std::unique_ptr<QPrinter>& PrinterSlot()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

QFont DialogFont(const std::string& name, int size, bool bold, bool italic, bool underline, bool strikeOut)
{
    QFont font(Qs(name));
    font.setPointSize(std::max(size, 1));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

printing::ChosenFont ChosenOf(const QFont& font)
{
    printing::ChosenFont chosen;
    chosen.name = font.family().toStdString();
    chosen.size = font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    return chosen;
}

} // namespace

QPrinter& CurrentPrinter()
{
    std::unique_ptr<QPrinter>& printer = PrinterSlot();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setResolution(600);
        }
        // The printer goes with the application, before the platform's printing support does.
        qAddPostRoutine([] { PrinterSlot().reset(); });
    }
    return *printer;
}

bool ReadyToPrint(QWidget* parent, const QString& folder)
{
    QPrinter& printer = CurrentPrinter();
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return true;
    const QString file = QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath("print.pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return false;
    printer.setOutputFileName(file);
    return true;
}

bool PrintSetupDialog(QWidget* parent)
{
    QPrintDialog dialog(&CurrentPrinter(), parent);
    dialog.setObjectName("PrinterSetupDialog1");
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

bool ChooseLabelFont(QWidget* parent, data::OptionSettings& settings)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(
        &ok, DialogFont(settings.LabelFontName, settings.LabelFontSize, false, false, false, false), parent);
    if (!ok)
        return false;
    printing::ApplyChosenLabelFont(settings, ChosenOf(chosen));
    return true;
}

} // namespace barvell::gui
