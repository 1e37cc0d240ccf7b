#include "gui/painter_renderer.h"

#include "gui/caption_apply.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QPrinter>

namespace barvell::gui {

namespace {

QColor ColorOf(printing::DrawingColor color)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | color));
}

} // namespace

QFont FontOf(const printing::DrawingFont& font)
{
    QFont f(Qs(font.family));
    f.setPixelSize(std::max(font.pixelHeight, 1));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    if (font.fixedPitch) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::TypeWriter);
    }
    return f;
}

void PaintCommands(QPainter& painter, const std::vector<printing::DrawCommand>& commands)
{
    using Kind = printing::DrawCommand::Kind;
    for (const printing::DrawCommand& c : commands) {
        switch (c.kind) {
        case Kind::Polyline: {
            QPolygon polygon;
            for (const auto& [x, y] : c.points)
                polygon << QPoint(x, y);
            painter.setPen(QPen(ColorOf(c.color), c.penWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(polygon);
            break;
        }
        case Kind::Rectangle: {
            painter.setPen(c.penWidth > 0 ? QPen(ColorOf(c.color), c.penWidth) : QPen(Qt::NoPen));
            switch (c.fill) {
            case printing::Fill::None:
                painter.setBrush(Qt::NoBrush);
                break;
            case printing::Fill::Solid:
                painter.setBrush(QBrush(ColorOf(c.fillColor)));
                break;
            case printing::Fill::Hatched:
                painter.setBrush(QBrush(ColorOf(c.fillColor), Qt::BDiagPattern));
                break;
            }
            painter.drawRect(c.x, c.y, c.width, c.height);
            break;
        }
        case Kind::Text: {
            const QFont font = FontOf(c.font);
            painter.setFont(font);
            painter.setPen(ColorOf(c.color));
            const QFontMetrics metrics(font, painter.device());
            painter.drawText(QPoint(c.x, c.y + metrics.ascent()), Qs(c.text));
            break;
        }
        }
    }
}

printing::PrintablePage PrintablePageOf(const QPrinter& printer)
{
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    return {area.width(), area.height(), printer.resolution()};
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
        if (i > 0)
            printer.newPage();
        PaintCommands(painter, doc.pages[i].commands);
    }
    painter.end();
    return {};
}

} // namespace barvell::gui
