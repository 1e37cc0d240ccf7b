/*
 * Keeps one QPrinter for the whole program, with the dialogs that set it up: choosing a printer or
 * PDF file, confirming the output file before a job, and picking the label font. CurrentPrinter
 * creates the printer on its first call. ReadyToPrint and PrintSetupDialog both work on that same
 * object, so a choice made in the setup carries over to the next print.
 */
#include "gui/current_printer.h"

#include "gui/caption_apply.h"
#include "gui/file_dialogs.h"
#include "gui/message_box.h"
#include "printing/printer_font.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace barvell::gui {

namespace {

std::unique_ptr<QPrinter>& PrinterSlot()
{
    // This function-local static starts empty and is filled by CurrentPrinter, so no printer is
    // built before it is first asked for.
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

QFont DialogFont(const std::string& name, int size, bool bold, bool italic, bool underline, bool strikeOut)
{
    QFont font(Qs(name));
    // setPointSize ignores sizes below 1, so they are raised to 1.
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
    // pointSize is -1 for a font sized in pixels, and the pixel size is taken instead.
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
    // Only PDF output needs a file name; a real printer is ready at once.
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    const QString named = printer.outputFileName();
    // A file named before (by an earlier print or the print setup) is never replaced unasked:
    // No chooses another file.
    if (!named.isEmpty() &&
        (!QFileInfo::exists(named) ||
         AskYesNo(parent,
                  QStringLiteral("%1 already exists. Replace it?").arg(QDir::toNativeSeparators(named)))))
        return true;
    // The save dialog starts at the earlier file, or at print.pdf in folder when no file was
    // named.
    const QString start = named.isEmpty() ? QDir(folder).filePath("print.pdf") : named;
    const QString file = ChooseFile(parent, FileDialogMode::Save, QString(), start,
                                    QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (file.isEmpty())
        return false;
    printer.setOutputFileName(file);
    return true;
}

bool PrintSetupDialog(QWidget* parent, const QString& command)
{
    QPrintDialog dialog(&CurrentPrinter(), parent);
    dialog.setObjectName("PrinterSetupDialog1");
    // A command's caption as a title: no mnemonic, no "..." of a command that opens a dialog.
    QString title = command;
    // Each single & is removed, and of a doubled pair one is kept: "P&rint Setup..." becomes
    // "Print Setup...", and the loop below then drops the trailing dots.
    title.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    title.replace(QStringLiteral("&&"), QStringLiteral("&"));
    title = title.trimmed();
    while (title.endsWith('.') || title.endsWith(QChar(0x2026)))
        title.chop(1);
    dialog.setWindowTitle(title.trimmed());
    // The dialog's own button says Print; here it only keeps the choice.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QDialogButtonBox::tr("OK"));
    // Output to a PDF file stays offered. The page choices are turned off because this setup
    // prints nothing.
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
