/*
 * Exposes a TableGrid to Qt views as an editable table whose grid row 0 holds the column titles,
 * so model row r is grid row r + 1. Edits write straight into the grid and are announced by
 * CellEdited in grid coordinates, while problems found by the core's cell reader tint the cell and
 * fill its tooltip.
 */
#include "gui/table_model.h"

#include "app/job_inputs.h"

#include <QBrush>
#include <QColor>

namespace barvell::gui {

TableModel::TableModel(data::TableGrid& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

int TableModel::rowCount(const QModelIndex& parent) const
{
    // The title row is shown as the header, so the model has one row fewer than the grid; a grid
    // holding only the title row shows no rows.
    return parent.isValid() ? 0 : m_grid.RowCount() - 1;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.ColCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() + 1 >= m_grid.RowCount() || index.column() >= m_grid.ColCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::fromStdString(m_grid.Cell(index.column(), index.row() + 1));
    // Background and tooltip both come from CellProblem, so a cell that reads shows neither.
    if (role == Qt::BackgroundRole || role == Qt::ToolTipRole) {
        const QString problem = CellProblem(index);
        if (problem.isEmpty())
            return {};
        if (role == Qt::BackgroundRole)
            return QBrush(QColor(255, 205, 205));
        return tr("Column \"%1\": %2").arg(QString::fromStdString(m_grid.Cell(index.column(), 0)), problem);
    }
    return {};
}

QString TableModel::CellProblem(const QModelIndex& index) const
{
    // The best-dimension rule applies only to stock tables, and only while the flag pointer is set
    // and true.
    const bool bestDimension =
        m_grid.Kind() == data::TableKind::Stocks && m_bestDimension != nullptr && *m_bestDimension;
    return QString::fromStdString(
        app::CellReadProblem(m_grid, index.column(), index.row() + 1, bestDimension));
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_grid.ColCount())
            return {};
        return QString::fromStdString(m_grid.Cell(section, 0));
    }
    // Vertical headers number rows from 1.
    return section + 1;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() + 1 >= m_grid.RowCount())
        return false;
    std::string text = value.toString().toStdString();
    // Unchanged text reports success without emitting, so neither views nor CellEdited listeners
    // see an edit.
    if (m_grid.Cell(index.column(), index.row() + 1) == text)
        return true;
    m_grid.SetCell(index.column(), index.row() + 1, std::move(text));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    emit CellEdited(index.column(), index.row() + 1);
    return true;
}

void TableModel::Reload()
{
    // Nothing happens between the two calls because the grid has already changed; views then ask
    // again for counts and cells.
    beginResetModel();
    endResetModel();
}

void TableModel::CellsChanged(int firstGridRow, int lastGridRow)
{
    if (lastGridRow < firstGridRow || m_grid.RowCount() < 2)
        return;
    // Grid rows become model rows, with the title row and rows past the end clipped; e.g. grid
    // rows 0 to 5 in a four-row grid give model rows 0 to 2.
    const int first = std::max(firstGridRow, 1) - 1;
    const int last = std::min(lastGridRow, m_grid.RowCount() - 1) - 1;
    if (first > last)
        return;
    emit dataChanged(index(first, 0), index(last, m_grid.ColCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

} // namespace barvell::gui
