/*
 * Draws a cutting plan as a scrollable list of fixed-height rows, one per pattern, on a
 * QAbstractScrollArea. All geometry comes from the font height: RowHeight, BarTop and BarHeight
 * give the vertical layout, LeftColumnWidth the fixed check box column, and BarLeft/BarWidth one
 * horizontal scale shared by every row, stretched by m_zoom and shifted by the horizontal scroll
 * bar. paintEvent walks only the rows that meet the viewport and passes each bar to
 * printing::BarCommands. Mouse, wheel and keys move the current row, tick rows and zoom; tooltips
 * map a point back to a segment through TextAt.
 */
#include "gui/diagram_view.h"

#include "gui/caption_apply.h"
#include "gui/painter_renderer.h"
#include "printing/cutting_plan_pages.h"

#include <QFontInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace barvell::gui {

namespace {

using Kind = printing::BarSegment::Kind;

// Zoom is clamped between 1, where the bars fit the viewport, and this factor.
constexpr double MaxZoom = 64.0;
// Pixel gap around the check box and the repeat text, and to the right of the bar scale.
constexpr int Margin = 8;

// The row's repeat count written as "× n".
QString RepeatText(int repeats)
{
    return QStringLiteral("\u00D7 %1").arg(repeats);
}

} // namespace

DiagramView::DiagramView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName("DiagramView");
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setMouseTracking(true);
    // One arrow step scrolls half a row.
    verticalScrollBar()->setSingleStep(RowHeight() / 2);
}

void DiagramView::SetPlan(printing::CuttingPlan plan)
{
    m_plan = std::move(plan);
    // One cleared tick per pattern, at the same index as Patterns.
    m_ticked.assign(m_plan.Patterns.size(), 0);
    m_current = 0;
    // Back to the top before the ranges are recomputed, because the new plan may be shorter.
    verticalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

void DiagramView::SetWords(const Words& words)
{
    m_words = words;
    viewport()->update();
}

int DiagramView::RowHeight() const
{
    // Four and a half lines per row: the heading area takes one and a half, the bar two and a
    // half, and half a line is left below. A 16 px font gives 72 px rows.
    return fontMetrics().height() * 9 / 2;
}

int DiagramView::RowAt(int y) const
{
    // Adds the scroll offset and divides by the row height, guarded against zero. For example, y
    // 10 with offset 140 and 72 px rows gives row 2.
    const int row = (y + verticalScrollBar()->value()) / std::max(RowHeight(), 1);
    // Negative y is rejected explicitly because integer division would round small negative sums
    // toward zero, into row 0.
    return y < 0 || row >= RowCount() ? -1 : row;
}

bool DiagramView::IsTicked(int row) const
{
    return row >= 0 && row < RowCount() && m_ticked[static_cast<size_t>(row)] != 0;
}

void DiagramView::SetTicked(int row, bool ticked)
{
    // Out-of-range rows and calls that change nothing return here, so TickChanged fires only on a
    // real change.
    if (row < 0 || row >= RowCount() || IsTicked(row) == ticked)
        return;
    m_ticked[static_cast<size_t>(row)] = ticked ? 1 : 0;
    viewport()->update();
    emit TickChanged(row, ticked);
}

int DiagramView::LeftColumnWidth() const
{
    const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth);
    // Sized for the text "× 88888", so the column keeps the same width whatever the plan's repeat
    // counts are.
    return Margin + box + Margin + fontMetrics().horizontalAdvance(RepeatText(88888)) + Margin;
}

QRect DiagramView::CheckBoxRect(int row) const
{
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight);
    const int top = row * RowHeight() - verticalScrollBar()->value();
    // The indicator sits one Margin from the left edge, centred vertically in its row, and does
    // not scroll sideways.
    return QRect(Margin, top + (RowHeight() - h) / 2, w, h);
}

int DiagramView::BarLeft() const
{
    // Horizontal scrolling moves the start of the scale to the left while the left column stays
    // put.
    return LeftColumnWidth() - horizontalScrollBar()->value();
}

int DiagramView::BarWidth() const
{
    // The room to the right of the left column, never less than 50 px; at zoom 1 the scale fills
    // exactly this.
    const int fit = std::max(viewport()->width() - LeftColumnWidth() - Margin, 50);
    // For example, 600 px of room at zoom 2 gives a 1200 px scale.
    return static_cast<int>(std::lround(fit * m_zoom));
}

int DiagramView::BarTop(int row) const
{
    const int line = fontMetrics().height();
    // The bar starts one and a half lines below the row top, under the heading.
    return row * RowHeight() - verticalScrollBar()->value() + line + line / 2;
}

int DiagramView::BarHeight() const
{
    return fontMetrics().height() * 5 / 2;
}

void DiagramView::SetZoom(double zoom)
{
    // Clamped before the comparison, so a request outside the range that clamps to the current
    // zoom does nothing.
    zoom = std::clamp(zoom, 1.0, MaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    UpdateScrollBars();
    viewport()->update();
}

void DiagramView::UpdateScrollBars()
{
    // The vertical range is the height of all rows minus one viewport. The horizontal range is how
    // far the zoomed scale exceeds the visible room, so zoom 1 has no horizontal scrolling.
    const int total = RowCount() * RowHeight();
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    const int fit = std::max(viewport()->width() - LeftColumnWidth() - Margin, 50);
    horizontalScrollBar()->setPageStep(fit);
    horizontalScrollBar()->setRange(0, std::max(0, BarWidth() - fit));
}

QString DiagramView::TextAt(int row, int x, int y) const
{
    if (row < 0 || row >= RowCount())
        return {};
    const printing::PatternDiagram& d = m_plan.Patterns[static_cast<size_t>(row)];
    // Anywhere over the left column shows the tick-off hint, whatever y is.
    if (x < LeftColumnWidth())
        return m_words.tickOff;
    // The heading area above the bar shows the complete piece list, which paintEvent may cut short
    // with an ellipsis.
    if (y < BarTop(row)) {
        QStringList pieces;
        for (const printing::PatternDiagram::PieceCount& p : d.Pieces)
            pieces << QStringLiteral("%1 %2%3 \u00D7 %4")
                          .arg(Qs(p.Label), Qs(p.LengthText), m_words.measure)
                          .arg(p.Count);
        return pieces.join(QLatin1Char('\n'));
    }
    // Maps x back to plan length on the shared scale: at = (x − BarLeft) × LongestBar / BarWidth,
    // in 64 bits. With LongestBar 6000 and BarWidth 600, a point 150 px into the scale is at 1500.
    const int64_t longest = std::max<int32_t>(m_plan.LongestBar, 1);
    const int64_t at = static_cast<int64_t>(x - BarLeft()) * longest / std::max(BarWidth(), 1);
    // Nothing is shown left of the scale or past this pattern's own bar, which can be shorter than
    // the longest.
    if (x < BarLeft() || at >= d.BarLength)
        return {};
    // The first segment whose half-open range [Start, Start + Length) holds the point supplies the
    // text.
    for (const printing::BarSegment& s : d.Segments) {
        if (at < s.Start || at >= s.Start + s.Length)
            continue;
        switch (s.kind) {
        case Kind::Piece:
            return Qs(s.Label) + QStringLiteral(" \u2014 ") + Qs(s.LengthText) + m_words.measure;
        case Kind::Offcut:
            return m_words.offcut + QLatin1Char(' ') + Qs(s.Label) + QStringLiteral(" \u2014 ") +
                   Qs(s.LengthText) + m_words.measure;
        case Kind::Waste:
            return m_words.waste + QStringLiteral(" \u2014 ") + Qs(s.LengthText) + m_words.measure;
        // Saw cuts and trim show no tooltip.
        case Kind::Kerf:
        case Kind::Trim:
            return {};
        }
    }
    return {};
}

void DiagramView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int rowHeight = RowHeight();
    // The first and last visible rows come from the scroll offset. last is capped at the final
    // row, so an empty plan gives −1 and the loop does not run.
    const int first = std::max(0, verticalScrollBar()->value() / std::max(rowHeight, 1));
    const int last =
        std::min(RowCount() - 1, (verticalScrollBar()->value() + viewport()->height()) / rowHeight);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();

    printing::DrawingFont barFont;
    barFont.family = "Monospace";
    barFont.fixedPitch = true;
    // Bar text is one pixel smaller than the widget font, but never under 8 px.
    barFont.pixelHeight = std::max(QFontInfo(font()).pixelSize() - 1, 8);
    QFont bold = font();
    bold.setBold(true);

    // The count restarts on each paint, so LastPaintedRows reports only this pass.
    m_painted = 0;
    for (int row = first; row <= last; ++row) {
        const printing::PatternDiagram& d = m_plan.Patterns[static_cast<size_t>(row)];
        const int top = row * rowHeight - verticalScrollBar()->value();
        const QRect rowRect(0, top, viewport()->width(), rowHeight);
        // A ticked row gets a light green fill instead of the alternating shade.
        if (IsTicked(row))
            painter.fillRect(rowRect, QColor(0xE3, 0xF2, 0xE1));
        else if (row % 2 == 1)
            painter.fillRect(rowRect, palette().alternateBase());
        ++m_painted;

        // The bar and its heading scroll sideways; the check box column stays.
        painter.save();
        // Clipping to the area right of the left column keeps the scrolled heading and bar from
        // drawing over the check boxes.
        painter.setClipRect(
            QRect(LeftColumnWidth(), top, viewport()->width() - LeftColumnWidth(), rowHeight));
        painter.setPen(palette().color(QPalette::Text));
        painter.setFont(bold);
        QString heading = QStringLiteral("[%1]  %2  %3  %4%5")
                              .arg(d.Number)
                              .arg(Qs(d.StockLabel), Qs(d.MaterialType), Qs(d.LengthText), m_words.measure);
        QStringList pieces;
        for (const printing::PatternDiagram::PieceCount& p : d.Pieces)
            pieces << QStringLiteral("%1 %2 \u00D7 %3").arg(Qs(p.Label), Qs(p.LengthText)).arg(p.Count);
        painter.drawText(QPoint(BarLeft(), top + line / 4 + metrics.ascent()), heading);
        painter.setFont(font());
        // The list of pieces ends in "…" where the row is too narrow; its tooltip shows it whole.
        const int listLeft = BarLeft() + QFontMetrics(bold).horizontalAdvance(heading) + 2 * Margin;
        painter.drawText(QPoint(listLeft, top + line / 4 + metrics.ascent()),
                         metrics.elidedText(pieces.join(QStringLiteral("   ")), Qt::ElideRight,
                                            std::max(0, viewport()->width() - Margin - listLeft)));
        // Bar shapes are drawn without antialiasing, so their edges fall on whole pixels.
        painter.setRenderHint(QPainter::Antialiasing, false);
        PaintCommands(painter, printing::BarCommands(d, m_plan.LongestBar, BarLeft(), BarTop(row), BarWidth(),
                                                     BarHeight(), barFont, m_words.offcut.toStdString()));
        // Restoring the painter drops the clip before the fixed left column is painted.
        painter.restore();

        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = CheckBoxRect(row);
        // The state copied from the widget loses its on, off and focus flags and then takes this
        // row's tick, so each box shows only its own row and never the widget's focus.
        box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off | QStyle::State_HasFocus)) |
                    (IsTicked(row) ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
        painter.setPen(palette().color(QPalette::Text));
        painter.setFont(bold);
        painter.drawText(QRect(box.rect.right() + Margin, top,
                               LeftColumnWidth() - box.rect.right() - 2 * Margin, rowHeight),
                         Qt::AlignVCenter | Qt::AlignLeft, RepeatText(d.Repeats));
        painter.setFont(font());

        // Only the current row gets a focus frame, and only while the view has keyboard focus.
        if (row == m_current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rowRect.adjusted(1, 1, -1, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void DiagramView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The viewport size sets both scroll ranges and the width of the scale at zoom 1.
    UpdateScrollBars();
}

void DiagramView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A wheel notch is 120 units. Smaller deltas from fine-grained devices round to zero and are
    // accepted without zooming.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        event->accept();
        return;
    }
    // The point of the bars under the mouse stays where it is.
    const double x = event->position().x();
    // The fraction of the scale under the mouse before the zoom, for example 0.25.
    const double before = (x - BarLeft()) / std::max(BarWidth(), 1);
    SetZoom(m_zoom * std::pow(1.25, steps));
    // Scrolls so that the same fraction lies under x again. The new scale must start at x −
    // fraction × new width, and BarLeft is LeftColumnWidth minus the scroll value; the scroll bar
    // clamps values outside its range.
    horizontalScrollBar()->setValue(
        static_cast<int>(std::lround(LeftColumnWidth() + before * BarWidth() - x)));
    event->accept();
}

void DiagramView::mousePressEvent(QMouseEvent* event)
{
    const int row = RowAt(event->position().toPoint().y());
    if (row < 0) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    SetCurrent(row);
    // A press with any button makes the row current; only a left click in the left column toggles
    // its tick.
    if (event->button() == Qt::LeftButton && event->position().x() < LeftColumnWidth())
        SetTicked(row, !IsTicked(row));
    event->accept();
}

void DiagramView::SetCurrent(int row)
{
    if (RowCount() == 0)
        return;
    m_current = std::clamp(row, 0, RowCount() - 1);
    // Keep the current row in sight.
    const int top = m_current * RowHeight();
    QScrollBar* bar = verticalScrollBar();
    // Scrolls only as far as needed: up to the row's top, or down until the row's bottom meets the
    // viewport's bottom edge.
    if (top < bar->value())
        bar->setValue(top);
    else if (top + RowHeight() > bar->value() + viewport()->height())
        bar->setValue(top + RowHeight() - viewport()->height());
    viewport()->update();
}

void DiagramView::keyPressEvent(QKeyEvent* event)
{
    // The number of rows in one viewport, at least one, used as the Page Up/Page Down step.
    const int page = std::max(1, viewport()->height() / std::max(RowHeight(), 1));
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        SetCurrent(m_current - 1);
        break;
    case Qt::Key_Down:
        SetCurrent(m_current + 1);
        break;
    case Qt::Key_PageUp:
        SetCurrent(m_current - page);
        break;
    case Qt::Key_PageDown:
        SetCurrent(m_current + page);
        break;
    case Qt::Key_Home:
        SetCurrent(0);
        break;
    case Qt::Key_End:
        SetCurrent(RowCount() - 1);
        break;
    case Qt::Key_Space:
        SetTicked(m_current, !IsTicked(m_current));
        break;
    case Qt::Key_Plus:
    // Ctrl+= zooms in like Ctrl++, since on many keyboards + needs Shift. Without Ctrl, these keys
    // go to the base class.
    case Qt::Key_Equal:
        if (!control)
            return QAbstractScrollArea::keyPressEvent(event);
        SetZoom(m_zoom * 1.25);
        break;
    case Qt::Key_Minus:
        if (!control)
            return QAbstractScrollArea::keyPressEvent(event);
        SetZoom(m_zoom / 1.25);
        break;
    case Qt::Key_0:
        if (!control)
            return QAbstractScrollArea::keyPressEvent(event);
        SetZoom(1.0);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool DiagramView::viewportEvent(QEvent* event)
{
    // The tooltip text is recomputed from the hover position each time; an empty result hides any
    // tooltip still showing from another stretch.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = TextAt(RowAt(help->pos().y()), help->pos().x(), help->pos().y());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        // Returning true keeps the base class from handling the tooltip event as well.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace barvell::gui
