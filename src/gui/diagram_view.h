#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "printing/cutting_diagram.h"
#endif

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

namespace barvell::gui {

// The cutting diagrams of a result: one row per pattern with a "tick off" check box, the number
// of bars cut this way ("× 12"), the pattern's heading and its bar drawn to one scale for the
// whole plan (pieces in their label's colour with label and length where they fit, saw cuts,
// offcut, hatched waste). Only the rows in sight are painted, so thousands of patterns scroll
// smoothly. Ctrl+wheel (or Ctrl++ / Ctrl+- / Ctrl+0) zooms the bars; hovering a stretch of a bar
// shows what it is. Keys: Up/Down/Page Up/Page Down/Home/End choose a row, Space ticks it off.
// The ticks belong to the plan shown: SetPlan clears them; nothing stores them.
class DiagramView : public QAbstractScrollArea
{
    Q_OBJECT

  public:
    explicit DiagramView(QWidget* parent = nullptr);

    // The words the view writes: "offcut", "waste", the unit after lengths, the check box's hint.
    struct Words
    {
        QString offcut = QStringLiteral("offcut");
        QString waste = QStringLiteral("waste");
        QString measure;
        QString tickOff = QStringLiteral("tick off");
    };

    void SetPlan(printing::CuttingPlan plan);
    void SetWords(const Words& words);
    const printing::CuttingPlan& Plan() const { return m_plan; }

    int RowCount() const { return static_cast<int>(m_plan.Patterns.size()); }
    int RowHeight() const;
    // The row at y in viewport coordinates, -1 below the last.
    int RowAt(int y) const;
    int CurrentRow() const { return m_current; }
    bool IsTicked(int row) const;
    void SetTicked(int row, bool ticked);
    // The rectangle of a row's check box, in viewport coordinates.
    QRect CheckBoxRect(int row) const;
    // What row shows at viewport (x, y): the stretch of the bar under x, the whole list of pieces
    // over the heading line, the check box's hint in the left column ("" where it shows nothing).
    // y defaults to the middle of the bar.
    QString TextAt(int row, int x, int y) const;
    QString TextAt(int row, int x) const { return TextAt(row, x, BarTop(row) + BarHeight() / 2); }
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    // Rows painted by the last paint event (for checks that only the visible rows are drawn).
    int LastPaintedRows() const { return m_painted; }

  signals:
    void TickChanged(int row, bool ticked);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    void UpdateScrollBars();
    void SetCurrent(int row);
    int LeftColumnWidth() const;
    // Left edge and full width of the bar scale, in viewport coordinates.
    int BarLeft() const;
    int BarWidth() const;
    int BarTop(int row) const;
    int BarHeight() const;

    printing::CuttingPlan m_plan;
    std::vector<char> m_ticked;
    Words m_words;
    int m_current = 0;
    double m_zoom = 1.0;
    int m_painted = 0;
};

} // namespace barvell::gui
