#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/cell_block.h"
#include "app/workspace.h"
#include "data/outcome.h"
#endif

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace barvell::gui {

class CellDelegate;
class GridView;
class TableModel;

// The Stocks or the Pieces tab: the file-name box with the file buttons, the table, the
// delete/undo buttons, the totals and (stocks) the "Best Dimension" check box. Every handler
// calls one core operation on the Workspace and shows its outcome through OutcomeRaised.
// The Print Label button is hidden until its dialog is wired.
class TablePage : public QWidget
{
    Q_OBJECT

  public:
    TablePage(app::Workspace& ws, data::TableKind kind, QWidget* parent = nullptr);

    data::TableKind Kind() const { return m_kind; }
    data::TableGrid& Grid();
    TableModel* Model() const { return m_model; }
    GridView* View() const { return m_view; }

    // Buttons that other dialogs wire (hidden until then).
    QPushButton* ImportButton() const { return m_import; }
    QPushButton* ExportButton() const { return m_export; }
    QPushButton* PrintLabelButton() const { return m_printLabel; }

    // Shows the grid, totals, file name, undo state and best-dimension presentation as the
    // Workspace holds them (after a load, an update or any other change from outside).
    void RefreshFromWorkspace();
    // Texts of this page from the caption table (after RefreshCaption of the core).
    void RefreshCaption();
    // Makes a cell current and gives the table the focus.
    void GoToCell(int col, int gridRow);
    // Column widths as the option file keeps them.
    std::vector<int> ColumnWidths() const;
    void SetColumnWidths(const std::vector<int>& widths);

    // Edit menu: the cell being edited, else the selected block.
    void CutSelection();
    void CopySelection();
    void PasteAtCurrent();

    // Button handlers (public so the menus and tests reach them).
    void LoadClick();
    void SaveClick();
    void SaveAsClick();
    void AppendClick();
    void DeleteClick();
    void UndoClick();
    void DeleteAllClick();
    void DeleteEmptyClick();
    void BestDimensionClick(bool checked);
    // Import (TFormImportData) and Export (TFormExportFileTypeSelect, then a save dialog).
    void ImportClick();
    void ExportClick();

  signals:
    // An operation asks the window to show a message and take the user to a place.
    void OutcomeRaised(const barvell::data::Outcome& outcome);
    // The best-dimension flag changed (the window refreshes the column titles).
    void BestDimensionChanged();
    // The material type names changed (a new name typed into the type editor).
    void TypeNamesChanged();

  private:
    void OnEnter();
    void OnKeyTyped();
    void OnClicked(const QModelIndex& index);
    void OnHeaderClicked(int col);
    void ClearSelection();
    void UndoBlock();
    void SyncCurrent();
    void AfterTableChange(const data::Outcome& outcome);
    void ShowTotals();
    void Raise(const data::Outcome& outcome);
    void Raise(const std::string& message);
    std::string& FileNameBox();
    std::string& Folder();
    data::TableTotals& Totals();
    QString ListFilter(const std::string& titleKey) const;

    app::Workspace& m_ws;
    data::TableKind m_kind;
    TableModel* m_model = nullptr;
    GridView* m_view = nullptr;
    CellDelegate* m_delegate = nullptr;
    QLineEdit* m_fileName = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_saveAs = nullptr;
    QPushButton* m_append = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_printLabel = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_deleteAll = nullptr;
    QPushButton* m_deleteEmpty = nullptr;
    QCheckBox* m_bestDimension = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QLabel* m_qtyLabel = nullptr;
    QLabel* m_costLabel = nullptr;
    QLineEdit* m_lengthBox = nullptr;
    QLineEdit* m_qtyBox = nullptr;
    QLineEdit* m_costBox = nullptr;
    // Pastes and cleared blocks, most recent last; Ctrl+Z in the table takes one back.
    std::vector<app::BlockEdit> m_blockEdits;
};

} // namespace barvell::gui
