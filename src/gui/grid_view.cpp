#include "gui/grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace barvell::gui {

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setMinimumSectionSize(20);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    // A header click sorts the table instead of selecting the column.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, nullptr);
    disconnect(horizontalHeader(), &QHeaderView::sectionEntered, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GridView::HeaderClicked);
}

void GridView::SetCurrentCell(int col, int gridRow)
{
    if (!model() || gridRow < 1 || gridRow > model()->rowCount())
        return;
    const QModelIndex index = model()->index(gridRow - 1, col);
    setCurrentIndex(index);
    scrollTo(index);
}

QRect GridView::SelectedBlock() const
{
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList{};
    if (selected.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return {};
        return QRect(current.column(), current.row() + 1, 1, 1);
    }
    int left = selected.front().column(), right = left, top = selected.front().row(), bottom = top;
    for (const QModelIndex& index : selected) {
        left = std::min(left, index.column());
        right = std::max(right, index.column());
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
    }
    return QRect(QPoint(left, top + 1), QPoint(right, bottom + 1));
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An editor that ignores Enter passes it on to the view; the edit's end (closeEditor)
        // moves on then, so the key itself must not move a second time.
        if (!Editing())
            emit EnterPressed();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        emit CopyRequested();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        emit CutRequested();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        emit PasteRequested();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        emit UndoRequested();
        return;
    }
    if (event->matches(QKeySequence::Redo) ||
        (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        emit RedoRequested();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        emit ClearRequested();
        return;
    }
    // A key that types a character (not a modifier or a movement) counts as a key press in the table.
    if (!event->text().isEmpty() && event->text().front().isPrint())
        emit KeyTyped();
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter ends an edit with SubmitModelCache: the page then moves on as for Enter in the grid.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter)
        emit EnterPressed();
}

} // namespace barvell::gui
