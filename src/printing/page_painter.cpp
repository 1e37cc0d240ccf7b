/*
 * Turns drawing commands into QPainter calls in the painter's device pixels. ColorOf makes an
 * opaque QColor, FontOf builds the QFont, and PaintCommands sets the pen, brush or font each
 * command draws with before drawing it, so no command depends on the painter state the previous
 * one left.
 */
#include "printing/page_painter.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>

namespace barvell::printing {

namespace {

QColor ColorOf(DrawingColor color)
{
    // The alpha byte is forced to 0xFF so every colour is opaque; for example 0x0000FF becomes
    // 0xFF0000FF, which QRgb reads as blue.
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | color));
}

} // namespace

QFont FontOf(const DrawingFont& font)
{
    QFont f(QString::fromStdString(font.family));
    // A height of 0 or less becomes 1 pixel, because Qt needs a positive pixel size.
    f.setPixelSize(std::max(font.pixelHeight, 1));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    if (font.fixedPitch) {
        f.setFixedPitch(true);
        // The TypeWriter hint makes Qt's font matching prefer a monospace face when the named
        // family is not found.
        f.setStyleHint(QFont::TypeWriter);
    }
    return f;
}

void PaintCommands(QPainter& painter, const std::vector<DrawCommand>& commands)
{
    using Kind = DrawCommand::Kind;
    for (const DrawCommand& c : commands) {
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
            // A width of 0 or less means no outline; a QPen of width 0 would still draw a
            // one-pixel cosmetic line.
            painter.setPen(c.penWidth > 0 ? QPen(ColorOf(c.color), c.penWidth) : QPen(Qt::NoPen));
            switch (c.fill) {
            case Fill::None:
                painter.setBrush(Qt::NoBrush);
                break;
            case Fill::Solid:
                painter.setBrush(QBrush(ColorOf(c.fillColor)));
                break;
            case Fill::Hatched:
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
            // The metrics are taken for the painter's device so the ascent is in the same pixels
            // as c.y; drawText places the baseline, so adding the ascent puts the text's top at
            // c.y.
            const QFontMetrics metrics(font, painter.device());
            painter.drawText(QPoint(c.x, c.y + metrics.ascent()), QString::fromStdString(c.text));
            break;
        }
        }
    }
}

} // namespace barvell::printing
