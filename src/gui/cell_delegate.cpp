/*
 * Provides the in-cell editors of the table views. The Type column gets an editable, searchable
 * list, the stocks Priority column a fixed choice list, and every other cell the default editor.
 * Both list editors first point the model's TableGrid at the edited cell, then read and write
 * through it and tell the model which row changed. A typed type name that the core does not accept
 * is not written at once. The question whether to add it is posted to run after the editor closes;
 * Yes extends the shared type lists, No leaves the cell alone.
 */
#include "gui/cell_delegate.h"

#include "app/grid_editing.h"
#include "data/tables.h"
#include "data/text_util.h"
#include "gui/caption_apply.h"
#include "gui/message_box.h"
#include "gui/table_model.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace barvell::gui {

namespace {

// While the list of matching types is open it has the keyboard, and Enter there would only close
// it: the edit stayed open and the next value typed ran on behind the type. Enter in the list ends
// the edit as Enter in the box does: the highlighted type (else the text typed) is committed and
// the table moves one cell on.
class CompletionListEnter : public QObject
{
  public:
    // The filter is parented to the completer, so it is deleted together with it and the combo
    // box.
    CompletionListEnter(QComboBox* combo, QCompleter* completer, QAbstractItemDelegate* delegate)
        : QObject(completer), m_combo(combo), m_completer(completer), m_delegate(delegate)
    {
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only Return and Enter presses are taken; every other event reaches the list unchanged.
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        QAbstractItemView* list = m_completer->popup();
        const QModelIndex highlighted = list->currentIndex();
        if (highlighted.isValid())
            m_combo->setEditText(highlighted.data(m_completer->completionRole()).toString());
        list->hide();
        // The box has the focus again when the edit ends, so the table takes it back.
        m_combo->setFocus();
        emit m_delegate->commitData(m_combo);
        emit m_delegate->closeEditor(m_combo, QAbstractItemDelegate::SubmitModelCache);
        // Returning true keeps the key from the list, so the list cannot merely close itself.
        return true;
    }

  private:
    QComboBox* m_combo;
    QCompleter* m_completer;
    QAbstractItemDelegate* m_delegate;
};

} // namespace

CellDelegate::CellDelegate(std::vector<std::string>& typeItems, std::vector<std::string>& checkedTypes,
                           TableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_typeItems(typeItems), m_checkedTypes(checkedTypes), m_model(model)
{
}

bool CellDelegate::IsTypeColumn(int col) const
{
    return col == data::StockColumn::Type; // the same index in both tables
}

bool CellDelegate::IsPriorityColumn(int col) const
{
    // Only the stocks table has the priority list editor; other tables get the default editor in
    // this column.
    return m_model.Grid().Kind() == data::TableKind::Stocks && col == data::StockColumn::Priority;
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (IsTypeColumn(index.column())) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName("ComboBoxTypeSelect");
        combo->setEditable(true);
        // NoInsert keeps a typed name out of the combo's items; a new name joins the list only
        // through OfferNewType.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(10);
        for (const std::string& name : m_typeItems)
            combo->addItem(Qs(name));
        auto* completer = new QCompleter(combo->model(), combo);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        // The completer works on the combo's own model and matches anywhere in a name, ignoring
        // case: typing "eel" offers both "Steel" and "Reel".
        completer->setFilterMode(Qt::MatchContains);
        completer->setMaxVisibleItems(10);
        combo->setCompleter(completer);
        // The const_cast is needed because createEditor is const while the filter has to emit the
        // delegate's signals.
        completer->popup()->installEventFilter(
            new CompletionListEnter(combo, completer, const_cast<CellDelegate*>(this)));
        combo->setFont(option.font);
        return combo;
    }
    if (IsPriorityColumn(index.column())) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName("ComboBoxPriority");
        combo->setMaxVisibleItems(10);
        for (const std::string& item : app::PriorityItems())
            combo->addItem(Qs(item));
        return combo;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // Model rows start at 0 and grid rows one higher, so model row 0 is grid row 1.
    const int gridRow = index.row() + 1;
    m_model.Grid().SetCurrent(index.column(), gridRow);
    if (IsTypeColumn(index.column())) {
        // Clearing the selection first stops the combo from showing its first item. The cell's
        // text is then shown fully selected, so typing replaces it.
        combo->setCurrentIndex(-1);
        combo->setEditText(Qs(app::TypeEditorText(m_model.Grid())));
        combo->lineEdit()->selectAll();
    } else {
        combo->setCurrentIndex(app::PriorityEditorIndex(m_model.Grid().Cell(index.column(), gridRow)));
    }
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const int gridRow = index.row() + 1;
    data::TableGrid& grid = m_model.Grid();
    grid.SetCurrent(index.column(), gridRow);
    if (IsTypeColumn(index.column())) {
        const std::string typed = combo->currentText().toStdString();
        // A false result leads to the question whether to add the name, and the cell and model are
        // not touched now.
        if (!app::CommitTypeEditor(grid, typed, m_typeItems)) {
            // Asked once the editor has closed: a question box now would take the focus from the
            // editor that is committing.
            auto* self = const_cast<CellDelegate*>(this);
            const int col = index.column();
            QMetaObject::invokeMethod(
                self, [self, col, gridRow, typed] { self->OfferNewType(col, gridRow, typed); },
                Qt::QueuedConnection);
            return;
        }
    } else {
        app::CommitPriorityEditor(grid, combo->currentText().toStdString());
    }
    m_model.CellsChanged(gridRow, gridRow);
    emit m_model.CellEdited(index.column(), gridRow);
}

void CellDelegate::OfferNewType(int col, int gridRow, const std::string& typed)
{
    data::TableGrid& grid = m_model.Grid();
    // Rows or columns may have changed between the post and this call, so out-of-range coordinates
    // end it without a question.
    if (gridRow >= grid.RowCount() || col >= grid.ColCount())
        return; // the row went meanwhile
    const QString name = Qs(data::Trim(typed));
    auto* parentWidget = qobject_cast<QWidget*>(parent());
    if (!AskYesNo(parentWidget,
                  tr("\"%1\" is not in the material type list. Add it to the list?").arg(name))) {
        emit TypeRefused(col, gridRow);
        return;
    }
    // AddTypeName updates both lists the delegate holds by reference, so whoever passed them sees
    // the new name. The trimmed name is then written into the cell.
    app::AddTypeName(typed, m_typeItems, m_checkedTypes);
    grid.SetCell(col, gridRow, data::Trim(typed));
    m_model.CellsChanged(gridRow, gridRow);
    emit m_model.CellEdited(col, gridRow);
    emit TypeNamesChanged();
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (qobject_cast<QComboBox*>(editor)) {
        // Over the cell, at least as tall as the combo box needs.
        QRect rect = option.rect;
        // The editor keeps the cell's rectangle but grows downward when the combo box needs more
        // height than the row gives.
        rect.setHeight(std::max(rect.height(), editor->sizeHint().height()));
        editor->setGeometry(rect);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

} // namespace barvell::gui
