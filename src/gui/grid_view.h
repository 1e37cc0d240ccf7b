#pragma once

#include <QTableView>

namespace barvell::gui {

class TableModel;

// The view of one table. It turns keys, clicks and header clicks into requests that the table's
// page answers with the core's operations: Enter (also when it ends an edit) moves to the next
// cell, any other key may grow the table, a click may fill the cell from above and open a list
// editor, a header click sorts. The clipboard keys act on a selected block of cells.
class GridView : public QTableView
{
    Q_OBJECT

  public:
    explicit GridView(QWidget* parent = nullptr);

    // Makes the cell (column, grid row) current and visible.
    void SetCurrentCell(int col, int gridRow);
    // The selected rectangle in grid numbering (the current cell when nothing is selected).
    QRect SelectedBlock() const;
    // True while an in-cell editor is open.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

  signals:
    void EnterPressed();
    void KeyTyped();
    void HeaderClicked(int col);
    void CopyRequested();
    void CutRequested();
    void PasteRequested();
    void ClearRequested();
    void UndoRequested();
    void RedoRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

} // namespace barvell::gui
