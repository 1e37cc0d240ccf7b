#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "printing/drawing.h"
#include "printing/label_sheet.h"
#endif

#include <QFont>
#include <QString>

class QPainter;
class QPrinter;

namespace barvell::gui {

// The Qt font for a drawing font: family, character height in the device pixels of the surface
// painted on, style, fixed pitch.
QFont FontOf(const printing::DrawingFont& font);

// Paints the commands of one page on painter, in the painter's device pixels (the drawing must
// have been computed for that device's resolution). Texts are placed by their top left corner,
// on one line, unclipped.
void PaintCommands(QPainter& painter, const std::vector<printing::DrawCommand>& commands);

// The printable area of printer in its device pixels, with its vertical resolution.
printing::PrintablePage PrintablePageOf(const QPrinter& printer);

// Prints every page of doc on printer as one print job (nothing when doc has no page). Returns ""
// on success, else a message naming the printer or the file that could not be written.
QString PrintDrawing(QPrinter& printer, const printing::Drawing& doc);

} // namespace barvell::gui
