/*
 * Bridges the core's printing types to Qt devices: page size from the printer's paint rectangle,
 * text width from the device's own metrics, and a whole Drawing painted page by page.
 */
#include "gui/painter_renderer.h"

#include "gui/caption_apply.h"

#include <cmath>

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QPrinter>

namespace barvell::gui {

printing::PrintablePage PrintablePageOf(const QPrinter& printer)
{
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    return {area.width(), area.height(), printer.resolution()};
}

int TextWidthOn(const QPaintDevice* device, const std::string& text, const printing::DrawingFont& font)
{
    const QFontMetricsF metrics(FontOf(font), device);
    // Rounding the fractional advance up keeps measured text from seeming narrower than it paints,
    // e.g. 120.2 becomes 121.
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(text))));
}

QString PrintDrawing(QPrinter& printer, const printing::Drawing& doc)
{
    if (doc.pages.empty())
        return {};
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        return QStringLiteral("Unable to write to %1").arg(target);
    }
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        // The first page is open once begin succeeds; each later one must be started before its
        // commands are painted.
        if (i > 0)
            printer.newPage();
        PaintCommands(painter, doc.pages[i].commands);
    }
    painter.end();
    return {};
}

} // namespace barvell::gui
