#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#include <QStyledItemDelegate>
#include <string>
#include <vector>

namespace barvell::gui {

class TableModel;

// The in-cell editors of a table: the type list editor on the Type column (editable, its items
// the material type names, a list of matching names opening while typing, 10 entries visible),
// the priority list editor on the stocks Priority column ("0" to "9", no free typing), and a
// line editor elsewhere. Committing a list editor runs the core's commit on the grid's cell.
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    // typeItems: the names the type editor offers (kept sorted); checkedTypes: the names selected
    // for optimising. A new name typed into the editor joins both.
    CellDelegate(std::vector<std::string>& typeItems, std::vector<std::string>& checkedTypes,
                 TableModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  signals:
    // The type editor added a new name to the material types.
    void TypeNamesChanged();

  private:
    bool IsTypeColumn(int col) const;
    bool IsPriorityColumn(int col) const;

    std::vector<std::string>& m_typeItems;
    std::vector<std::string>& m_checkedTypes;
    TableModel& m_model;
};

} // namespace barvell::gui
