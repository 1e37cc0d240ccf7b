#include "gui/cell_delegate.h"

#include "app/grid_editing.h"
#include "data/tables.h"
#include "data/text_util.h"
#include "gui/caption_apply.h"
#include "gui/message_box.h"
#include "gui/table_model.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace barvell::gui {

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
    return m_model.Grid().Kind() == data::TableKind::Stocks && col == data::StockColumn::Priority;
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (IsTypeColumn(index.column())) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName("ComboBoxTypeSelect");
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(10);
        for (const std::string& name : m_typeItems)
            combo->addItem(Qs(name));
        auto* completer = new QCompleter(combo->model(), combo);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        completer->setMaxVisibleItems(10);
        combo->setCompleter(completer);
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
    const int gridRow = index.row() + 1;
    m_model.Grid().SetCurrent(index.column(), gridRow);
    if (IsTypeColumn(index.column())) {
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
    if (gridRow >= grid.RowCount() || col >= grid.ColCount())
        return; // the row went meanwhile
    const QString name = Qs(data::Trim(typed));
    auto* parentWidget = qobject_cast<QWidget*>(parent());
    if (!AskYesNo(parentWidget,
                  tr("\"%1\" is not in the material type list. Add it to the list?").arg(name))) {
        emit TypeRefused(col, gridRow);
        return;
    }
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
        rect.setHeight(std::max(rect.height(), editor->sizeHint().height()));
        editor->setGeometry(rect);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

} // namespace barvell::gui
