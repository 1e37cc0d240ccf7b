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
    // for optimising. A name typed into the editor that is not among typeItems joins both only
    // when the user agrees.
    CellDelegate(std::vector<std::string>& typeItems, std::vector<std::string>& checkedTypes,
                 TableModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  signals:
    // A new name typed into a type cell joined the material types (the user said so).
    void TypeNamesChanged();
    // The user declined to add the name typed into this type cell; the cell kept its text.
    void TypeRefused(int col, int gridRow);

  private:
    // A typed name that is not in the material type list: asks whether to add it; Yes adds it
    // and writes it into the cell, No leaves the cell as it was.
    void OfferNewType(int col, int gridRow, const std::string& typed);
    bool IsTypeColumn(int col) const;
    bool IsPriorityColumn(int col) const;

    std::vector<std::string>& m_typeItems;
    std::vector<std::string>& m_checkedTypes;
    TableModel& m_model;
};

} // namespace barvell::gui
