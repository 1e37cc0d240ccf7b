#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "printing/label_sheet.h"
#include "printing/printer_font.h"
#include "printing/printer_setup.h"
#endif

#include <QString>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace barvell::gui {

// A printer for one print, made from setup at the printer's own resolution. Where the system has
// no printer, or setup prints into a file, it writes PDF at 600 dots per inch, so that font sizes
// given in printer pixels read as on a common office printer. Needs the QApplication.
std::unique_ptr<QPrinter> MakePrinter(const printing::PrinterSetup& setup);

// What printer holds (after a print setup dialog or a print preview changed it) as a setup, for
// the prints after it.
printing::PrinterSetup PrinterChoice(const QPrinter& printer);

// The printable area of a printer made from setup.
printing::PrintablePage PrintablePageFor(const printing::PrinterSetup& setup);

// Before a print job on printer (made from setup): a printer writing PDF without a file name asks
// for one (a save dialog in folder, which asks before replacing a file); a file named before that
// exists by now is replaced only when the user says so, else another is chosen. A file chosen
// here is the printer's and setup keeps it for later prints. False when the user cancels; then
// nothing is printed.
bool ReadyToPrint(QWidget* parent, const QString& folder, QPrinter& printer, printing::PrinterSetup& setup);

// PrintSetup1Click / ButtonPrintSetupClick: the platform's print dialog (object name
// "PrinterSetupDialog1") on a printer made from setup (printer or PDF file, paper, orientation)
// as a setup dialog: titled after the command that opened it (command: its caption,
// "P&rint Setup..." shows "Print Setup") and confirmed with OK, since it prints nothing. The
// confirmed choice, or none when the user cancels.
std::optional<printing::PrinterSetup> PrintSetupDialog(QWidget* parent, const QString& command,
                                                       const printing::PrinterSetup& setup);

// The platform's font dialog (object name "FontDialog"), titled after the command that opened it
// and preset with font (its size in points). The chosen font, or none when the user cancels.
std::optional<printing::ChosenFont> ChooseFont(QWidget* parent, const QString& command,
                                               const printing::ChosenFont& font);

} // namespace barvell::gui
