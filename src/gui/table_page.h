#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/table_commands.h"
#include "app/table_document.h"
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
// delete/undo buttons, the totals and (stocks) the "Best Dimension" check box. The tab shows one
// table document; every handler asks the user what is needed (a file, a block), calls one table
// command on the document and shows its outcome through OutcomeRaised.
// The Print Label button is hidden until its dialog is wired.
class TablePage : public QWidget
{
    Q_OBJECT

  public:
    TablePage(app::TableDocument& document, const app::TableContext& context, QWidget* parent = nullptr);

    data::TableKind Kind() const { return m_kind; }
    data::TableGrid& Grid() { return m_document.Grid; }
    app::TableDocument& Document() { return m_document; }
    TableModel* Model() const { return m_model; }
    GridView* View() const { return m_view; }

    // Buttons that other dialogs wire (hidden until then).
    QPushButton* ImportButton() const { return m_import; }
    QPushButton* ExportButton() const { return m_export; }
    QPushButton* PrintLabelButton() const { return m_printLabel; }

    // Shows the grid, totals, file name, undo state and best-dimension presentation as the
    // document holds them (after a load, an update or any other change from outside).
    void RefreshFromWorkspace();
    // Texts of this page from the caption table (after RefreshCaption of the core).
    void RefreshCaption();
    // Makes a cell current and gives the table the focus.
    void GoToCell(int col, int gridRow);
    // The view's column widths into the document (before the option file is written), and the
    // document's widths onto the view.
    void StoreColumnWidths();
    void ShowColumnWidths();

    // Edit menu: the cell being edited, else the selected block.
    void CutSelection();
    void CopySelection();
    void PasteAtCurrent();
    // Edit › Undo / Redo: the most recent step of the table's history (Delete All, Delete Empty,
    // an import or append, paste, clearing, Update All), each taken back or done again whole.
    void UndoStep();
    void RedoStep();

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
    void SyncCurrent();
    void AfterTableChange(const data::Outcome& outcome);
    void ShowTotals();
    void Raise(const data::Outcome& outcome);
    QString ListFilter(const std::string& titleKey) const;

    app::TableDocument& m_document;
    app::TableContext m_context;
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
};

} // namespace barvell::gui
