/*
 * Converts between the program's stored printer and font settings and Qt's printer and dialog
 * objects. MakePrinter builds a QPrinter from a PrinterSetup, and PrinterChoice reads one back, so
 * a setup can go through a dialog and return as a setup. PrintSetupDialog and ChooseFont wrap the
 * platform's dialogs the same way: build from the setting, run the dialog, and convert back only
 * when the user confirms. ReadyToPrint runs before a print job on a printer from MakePrinter and
 * settles the PDF file name that MakePrinter may leave empty. The helpers in the unnamed namespace
 * do the field-by-field conversions and clean a command caption into a dialog title.
 */
#include "gui/printer_dialogs.h"

#include "gui/caption_apply.h"
#include "gui/file_dialogs.h"
#include "gui/message_box.h"
#include "gui/painter_renderer.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace barvell::gui {

namespace {

// A command's caption as a dialog title: no mnemonic, no "..." of a command that opens a dialog.
QString CommandTitle(QString title)
{
    // An ampersand not followed by another is a mnemonic marker and is dropped; in "Save && Load"
    // only the second one matches, which leaves "Save & Load".
    title.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    title.replace(QStringLiteral("&&"), QStringLiteral("&"));
    title = title.trimmed();
    // Both three dots and the single ellipsis character are chopped one at a time, so "Print
    // Setup..." ends as "Print Setup".
    while (title.endsWith('.') || title.endsWith(QChar(0x2026)))
        title.chop(1);
    return title.trimmed();
}

QPageSize PageSizeOf(const printing::PaperSize& paper)
{
    // A named paper is looked up by Qt's key among all standard sizes, so it keeps Qt's exact
    // standard dimensions.
    if (!paper.name.empty())
        for (int id = 0; id <= QPageSize::LastPageSize; ++id)
            if (QPageSize::key(QPageSize::PageSizeId(id)) == Qs(paper.name))
                return QPageSize(QPageSize::PageSizeId(id));
    // Used for an empty name or one Qt does not know: a custom size in millimetres, which is how
    // PrinterChoice stores a Custom page.
    return QPageSize(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter);
}

QPrinter::DuplexMode QtDuplex(printing::DuplexMode mode)
{
    switch (mode) {
    case printing::DuplexMode::Off:
        return QPrinter::DuplexNone;
    case printing::DuplexMode::Auto:
        return QPrinter::DuplexAuto;
    case printing::DuplexMode::LongSide:
        return QPrinter::DuplexLongSide;
    case printing::DuplexMode::ShortSide:
        return QPrinter::DuplexShortSide;
    }
    // Reached only for a value outside the enum's cases, which then prints single-sided.
    return QPrinter::DuplexNone;
}

printing::DuplexMode DuplexOf(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexNone:
        return printing::DuplexMode::Off;
    case QPrinter::DuplexAuto:
        return printing::DuplexMode::Auto;
    case QPrinter::DuplexLongSide:
        return printing::DuplexMode::LongSide;
    case QPrinter::DuplexShortSide:
        return printing::DuplexMode::ShortSide;
    }
    return printing::DuplexMode::Off;
}

QFont DialogFont(const printing::ChosenFont& chosen)
{
    QFont font(Qs(chosen.name));
    // QFont takes only positive point sizes, so a stored zero or negative size opens the dialog at
    // 1 point.
    font.setPointSize(std::max(chosen.size, 1));
    font.setBold(chosen.bold);
    font.setItalic(chosen.italic);
    font.setUnderline(chosen.underline);
    font.setStrikeOut(chosen.strikeOut);
    return font;
}

printing::ChosenFont ChosenOf(const QFont& font)
{
    printing::ChosenFont chosen;
    chosen.name = font.family().toStdString();
    // A font set in pixels reports a point size of -1; its pixel size is stored instead.
    chosen.size = font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    return chosen;
}

} // namespace

std::unique_ptr<QPrinter> MakePrinter(const printing::PrinterSetup& setup)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Output goes to a PDF at the file named in setup when setup asks for a file or the system
    // lists no printer. An empty name is left for ReadyToPrint to ask for.
    if (setup.toFile || QPrinterInfo::availablePrinters().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setResolution(600);
        printer->setOutputFileName(Qs(setup.outputFile));
    } else if (!setup.printerName.empty() && !QPrinterInfo::printerInfo(Qs(setup.printerName)).isNull()) {
        printer->setPrinterName(Qs(setup.printerName));
    }
    // Each optional field that is unset keeps the QPrinter's own default, while orientation is
    // always set.
    if (setup.paper)
        printer->setPageSize(PageSizeOf(*setup.paper));
    printer->setPageOrientation(setup.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    if (setup.margins) {
        const printing::PageMargins& m = *setup.margins;
        printer->setPageMargins(QMarginsF(m.left, m.top, m.right, m.bottom), QPageLayout::Millimeter);
    }
    if (setup.copies)
        printer->setCopyCount(*setup.copies);
    if (setup.collateCopies)
        printer->setCollateCopies(*setup.collateCopies);
    if (setup.lastPageFirst)
        printer->setPageOrder(*setup.lastPageFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    if (setup.grayscale)
        printer->setColorMode(*setup.grayscale ? QPrinter::GrayScale : QPrinter::Color);
    if (setup.duplex)
        printer->setDuplex(QtDuplex(*setup.duplex));
    return printer;
}

printing::PrinterSetup PrinterChoice(const QPrinter& printer)
{
    printing::PrinterSetup setup;
    setup.toFile = printer.outputFormat() == QPrinter::PdfFormat;
    setup.printerName = printer.printerName().toStdString();
    setup.outputFile = printer.outputFileName().toStdString();
    const QPageLayout layout = printer.pageLayout();
    const QPageSize size = layout.pageSize();
    const QSizeF mm = size.size(QPageSize::Millimeter);
    setup.paper = printing::PaperSize{
        size.id() == QPageSize::Custom ? std::string() : size.key().toStdString(), mm.width(), mm.height()};
    setup.portrait = layout.orientation() == QPageLayout::Portrait;
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    setup.margins = printing::PageMargins{margins.left(), margins.top(), margins.right(), margins.bottom()};
    setup.copies = printer.copyCount();
    setup.collateCopies = printer.collateCopies();
    setup.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    setup.grayscale = printer.colorMode() == QPrinter::GrayScale;
    setup.duplex = DuplexOf(printer.duplex());
    return setup;
}

printing::PrintablePage PrintablePageFor(const printing::PrinterSetup& setup)
{
    // The printer exists only for this call and is destroyed once its printable page has been
    // read.
    return PrintablePageOf(*MakePrinter(setup));
}

bool ReadyToPrint(QWidget* parent, const QString& folder, QPrinter& printer, printing::PrinterSetup& setup)
{
    // Only PDF output needs a file name.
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
    // A save dialog opens at the earlier file when the user declined to replace it, and otherwise
    // at print.pdf in folder. Cancelling returns false and leaves both printer and setup as they
    // were.
    const QString start = named.isEmpty() ? QDir(folder).filePath("print.pdf") : named;
    const QString file = ChooseFile(parent, FileDialogMode::Save, QString(), start,
                                    QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (file.isEmpty())
        return false;
    printer.setOutputFileName(file);
    setup.outputFile = file.toStdString();
    return true;
}

std::optional<printing::PrinterSetup> PrintSetupDialog(QWidget* parent, const QString& command,
                                                       const printing::PrinterSetup& setup)
{
    // The dialog edits this printer in place, and the printer is read back only when the user
    // accepts.
    const std::unique_ptr<QPrinter> printer = MakePrinter(setup);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setObjectName("PrinterSetupDialog1");
    dialog.setWindowTitle(CommandTitle(command));
    // The dialog's own button says Print; here it only keeps the choice.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QDialogButtonBox::tr("OK"));
    // File output can be chosen here, which becomes setup.toFile. Page range, selection and
    // current page are switched off because PrinterChoice keeps none of them.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Every field of the returned setup is filled, including those that were unset in the input.
    return PrinterChoice(*printer);
}

std::optional<printing::ChosenFont> ChooseFont(QWidget* parent, const QString& command,
                                               const printing::ChosenFont& font)
{
    // The dialog opens preset with the stored font.
    QFontDialog dialog(DialogFont(font), parent);
    dialog.setObjectName("FontDialog");
    dialog.setWindowTitle(CommandTitle(command));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ChosenOf(dialog.selectedFont());
}

} // namespace barvell::gui
