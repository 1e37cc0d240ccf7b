#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "data/option_file.h"
#endif

#include <QString>

class QPrinter;
class QWidget;

namespace barvell::gui {

// The program's one printer: the chosen printer, paper and orientation, used by every print.
// Made on first use (after the QApplication) at the printer's own resolution; with no system
// printer it writes PDF at 600 dots per inch, so that font sizes given in printer pixels read
// as on a common office printer. It lives until the application ends.
QPrinter& CurrentPrinter();

// Before a print job: a printer writing PDF without a file name asks for one (a save dialog in
// folder, which asks before replacing a file); a file named before that exists by now is
// replaced only when the user says so, else another is chosen. False when the user cancels;
// then nothing is printed.
bool ReadyToPrint(QWidget* parent, const QString& folder);

// PrintSetup1Click / ButtonPrintSetupClick: the platform's print dialog on the current printer
// (printer or PDF file, paper, orientation) as a setup dialog: titled after the command that
// opened it (command: its caption, "P&rint Setup..." shows "Print Setup") and confirmed with OK,
// since it prints nothing. True when the user confirmed; the printer then holds the choice.
// Cancelling changes nothing.
bool PrintSetupDialog(QWidget* parent, const QString& command);

// ButtonLabelFontSetupClick: the font dialog preset with the label font; on confirmation the size
// (at least 8) and the name (or "MS Mincho") become the label font. True when confirmed.
bool ChooseLabelFont(QWidget* parent, data::OptionSettings& settings);

} // namespace barvell::gui
