#pragma once

#include "printing/drawing.h"

#include <QFont>

#include <vector>

class QPainter;

namespace barvell::printing {

// The Qt font for a drawing font: family, character height in the device pixels of the surface
// painted on, style, fixed pitch.
QFont FontOf(const DrawingFont& font);

// Paints the commands of one page on painter, in the painter's device pixels (the drawing must
// have been computed for that device's resolution). Texts are placed by their top left corner,
// on one line, unclipped.
void PaintCommands(QPainter& painter, const std::vector<DrawCommand>& commands);

} // namespace barvell::printing
