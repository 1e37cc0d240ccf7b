#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "data/table_grid.h"
#endif

#include <QAbstractTableModel>

namespace barvell::gui {

// A Qt model over one table grid: model row r is grid row r + 1 (grid row 0 holds the column
// titles, shown as the horizontal header). Cells are edited as text, exactly as typed. The grid
// is owned by the Workspace and outlives the model; after a core operation changes the grid
// (rows moved, row count changed) the owner calls Reload(). A cell that does not read as its
// column's value (a length, a quantity, a price) is tinted, its tooltip naming the column, the
// text and why; typing is never blocked.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    TableModel(data::TableGrid& grid, QObject* parent = nullptr);

    data::TableGrid& Grid() { return m_grid; }
    const data::TableGrid& Grid() const { return m_grid; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The stocks tab's best-dimension switch, which changes what the Qty column holds (the
    // maximum length); the model reads it when it checks a cell.
    void SetBestDimensionFlag(const bool* bestDimension) { m_bestDimension = bestDimension; }

    // The grid changed as a whole (row count, moved rows, titles).
    void Reload();
    // Cells of the given grid rows changed in place (rows first..last, grid numbering).
    void CellsChanged(int firstGridRow, int lastGridRow);

  signals:
    // A cell was edited through the model (grid column and row).
    void CellEdited(int col, int gridRow);

  private:
    // Why the cell does not read as its column's value ("" when it does).
    QString CellProblem(const QModelIndex& index) const;

    data::TableGrid& m_grid;
    const bool* m_bestDimension = nullptr;
};

} // namespace barvell::gui
