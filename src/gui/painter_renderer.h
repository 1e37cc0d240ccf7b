#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "printing/drawing.h"
#include "printing/label_sheet.h"
#include "printing/page_painter.h"
#endif

#include <QFont>
#include <QString>

#include <string>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace barvell::gui {

// The QPainter adapter of the drawings lives with the page output; the window paints with it too.
using printing::FontOf;
using printing::PaintCommands;

// The printable area of printer in its device pixels, with its vertical resolution.
printing::PrintablePage PrintablePageOf(const QPrinter& printer);

// The width in device pixels that text takes in font on device (a printer, a PDF writer): what
// the page layouts measure their lines with before they are painted there.
int TextWidthOn(const QPaintDevice* device, const std::string& text, const printing::DrawingFont& font);

// Prints every page of doc on printer as one print job (nothing when doc has no page). Returns ""
// on success, else a message naming the printer or the file that could not be written.
QString PrintDrawing(QPrinter& printer, const printing::Drawing& doc);

} // namespace barvell::gui
