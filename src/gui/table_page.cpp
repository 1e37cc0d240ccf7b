/*
 * Shows one table document (stocks or pieces) as a tab and turns each button press, key, click and
 * Edit-menu request into one app command on that document. The constructor builds the controls,
 * naming them from the kind's name table, and binds a TableModel over the document's grid to a
 * GridView with a CellDelegate. View and grid each keep a current cell: SyncCurrent copies the
 * view's cell into the grid before a command, and AfterTableChange reloads the model and puts the
 * view back on the grid's cell afterwards. Model row r is grid row r + 1 throughout, and failed
 * outcomes leave through OutcomeRaised.
 */
#include "gui/table_page.h"

#include "app/best_dimension_view.h"
#include "app/grid_editing.h"
#include "app/startup.h"
#include "data/list_files.h"
#include "data/plain_text.h"
#include "data/tables.h"
#include "exchange/table_formats.h"
#include "gui/caption_apply.h"
#include "gui/cell_delegate.h"
#include "gui/export_type_dialog.h"
#include "gui/file_dialogs.h"
#include "gui/grid_view.h"
#include "gui/import_dialog.h"
#include "gui/message_box.h"
#include "gui/table_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace barvell::gui {

namespace {

// Object names of the page's controls for each table (the names the caption refresh uses).
struct PageNames
{
    const char* grid;
    const char* fileName;
    const char* open;
    const char* save;
    const char* saveAs;
    const char* append;
    const char* import;
    const char* exportButton;
    const char* printLabel;
    const char* deleteButton;
    const char* undo;
    const char* deleteAll;
    const char* deleteEmpty;
    const char* lengthLabel;
    const char* qtyLabel;
    const char* costLabel;
    const char* lengthBox;
    const char* qtyBox;
    const char* costBox;
};

// RefreshCaption sets the stock tab's captions by these literal names, so renaming a control here
// drops its caption unless the string there changes too.
constexpr PageNames StockNames{"StringGridSheets",
                               "EditSheetsFileName",
                               "SheetsOpen",
                               "SheetsSave",
                               "SheetsSaveas",
                               "ButtonAppendSheetsFromFile",
                               "ButtonImportSheets",
                               "ButtonSheetsExportExcel",
                               "ButtonPrintSheetLabel",
                               "SheetsDelete",
                               "ButtonUndoSheetRecord",
                               "SheetsDeleteAll",
                               "ButtonSheetsDeleteEmpty",
                               "LabelTotalArea_Sheets",
                               "LabelQty_Sheets",
                               "LabelCost_Sheets",
                               "EditTotalSheetsArea",
                               "EditTotalSheetsNumber",
                               "EditTotalSheetsCost"};
// Used for every kind other than Stocks, because the constructor picks a table only by testing for
// Stocks.
constexpr PageNames PieceNames{"StringGridParts",
                               "EditPartsFileName",
                               "PartsOpen",
                               "PartsSave",
                               "PartsSaveas",
                               "ButtonAppendPartsFromFile",
                               "ButtonImportParts",
                               "ButtonPartsExportExcel",
                               "ButtonPrintPartLabel",
                               "PartsDelete",
                               "ButtonUndoPieceRecord",
                               "PartsDeleteAll",
                               "ButtonPartsDeleteEmpty",
                               "LabelTotalArea_Parts",
                               "LabelQty_Parts",
                               "LabelCost_Parts",
                               "EditTotalPartsArea",
                               "EditTotalPartsNumber",
                               "EditTotalPartsCost"};

// The parent takes ownership of the button; its text arrives later, when RefreshCaption looks it
// up by object name.
QPushButton* MakeButton(const char* name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}

// Read-only and showing "0" until ShowTotals first writes the real totals or clears the box.
QLineEdit* MakeTotalBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setText("0");
    box->setMinimumWidth(110);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

TablePage::TablePage(app::TableDocument& document, const app::TableContext& context, QWidget* parent)
    : QWidget(parent), m_document(document), m_context(context), m_kind(document.Kind())
{
    const data::TableKind kind = m_kind;
    // Both name tables have the same members, so the rest of the constructor reads the same fields
    // whichever kind this is.
    const PageNames& names = kind == data::TableKind::Stocks ? StockNames : PieceNames;
    setObjectName(kind == data::TableKind::Stocks ? "TabSheetStocks" : "TabSheetPieces");

    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(names.fileName);
    m_fileName->setReadOnly(true);
    m_open = MakeButton(names.open, this);
    m_save = MakeButton(names.save, this);
    m_saveAs = MakeButton(names.saveAs, this);
    m_append = MakeButton(names.append, this);
    m_import = MakeButton(names.import, this);
    m_export = MakeButton(names.exportButton, this);
    m_printLabel = MakeButton(names.printLabel, this);
    m_printLabel->hide();

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName, 1);
    for (QPushButton* button : {m_open, m_save, m_saveAs, m_append, m_import, m_export, m_printLabel})
        fileRow->addWidget(button);

    // The model keeps a reference to the document's grid, so the document must outlive this page.
    m_model = new TableModel(Grid(), this);
    // The model reads the flag through this pointer into the caller's context object, so that
    // object must outlive the model.
    m_model->SetBestDimensionFlag(&context.BestDimension);
    m_view = new GridView(this);
    m_view->setObjectName(names.grid);
    m_view->setModel(m_model);
    m_delegate = new CellDelegate(context.TypeEditorItems, context.CheckedTypeNames, *m_model, this);
    m_view->setItemDelegate(m_delegate);

    m_delete = MakeButton(names.deleteButton, this);
    m_undo = MakeButton(names.undo, this);
    m_deleteAll = MakeButton(names.deleteAll, this);
    m_deleteEmpty = MakeButton(names.deleteEmpty, this);
    // Starts disabled; RefreshFromWorkspace and AfterTableChange set it from UndoEnabled on the
    // grid.
    m_undo->setEnabled(false);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {m_delete, m_undo, m_deleteAll, m_deleteEmpty})
        side->addWidget(button);
    // Only the stocks page creates the check box, so m_bestDimension stays null on a pieces page;
    // the connect below and RefreshFromWorkspace test for that.
    if (kind == data::TableKind::Stocks) {
        m_bestDimension = new QCheckBox(this);
        m_bestDimension->setObjectName("CheckBoxBestDimension");
        side->addSpacing(12);
        side->addWidget(m_bestDimension);
    }
    side->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_view, 1);
    middle->addLayout(side);

    auto makeLabel = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        return label;
    };
    m_lengthLabel = makeLabel(names.lengthLabel);
    m_qtyLabel = makeLabel(names.qtyLabel);
    m_lengthBox = MakeTotalBox(names.lengthBox, this);
    m_qtyBox = MakeTotalBox(names.qtyBox, this);
    auto* totals = new QHBoxLayout;
    totals->addWidget(m_lengthLabel);
    totals->addWidget(m_lengthBox);
    totals->addSpacing(16);
    totals->addWidget(m_qtyLabel);
    totals->addWidget(m_qtyBox);
    // The cost label and box exist only on the stocks page, so m_costLabel and m_costBox are null
    // on a pieces page and ShowTotals checks m_costBox.
    if (kind == data::TableKind::Stocks) {
        m_costLabel = makeLabel(names.costLabel);
        m_costBox = MakeTotalBox(names.costBox, this);
        totals->addSpacing(16);
        totals->addWidget(m_costLabel);
        totals->addWidget(m_costBox);
    }
    totals->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(middle, 1);
    layout->addLayout(totals);

    connect(m_open, &QPushButton::clicked, this, &TablePage::LoadClick);
    connect(m_save, &QPushButton::clicked, this, &TablePage::SaveClick);
    connect(m_saveAs, &QPushButton::clicked, this, &TablePage::SaveAsClick);
    connect(m_append, &QPushButton::clicked, this, &TablePage::AppendClick);
    connect(m_import, &QPushButton::clicked, this, &TablePage::ImportClick);
    connect(m_export, &QPushButton::clicked, this, &TablePage::ExportClick);
    connect(m_delete, &QPushButton::clicked, this, &TablePage::DeleteClick);
    connect(m_undo, &QPushButton::clicked, this, &TablePage::UndoClick);
    connect(m_deleteAll, &QPushButton::clicked, this, &TablePage::DeleteAllClick);
    connect(m_deleteEmpty, &QPushButton::clicked, this, &TablePage::DeleteEmptyClick);
    if (m_bestDimension)
        connect(m_bestDimension, &QCheckBox::clicked, this, &TablePage::BestDimensionClick);

    // Enter may end an edit: the page moves on once the editor is gone.
    connect(m_view, &GridView::EnterPressed, this, &TablePage::OnEnter, Qt::QueuedConnection);
    connect(m_view, &GridView::KeyTyped, this, &TablePage::OnKeyTyped);
    connect(m_view, &GridView::clicked, this, &TablePage::OnClicked);
    connect(m_view, &GridView::HeaderClicked, this, &TablePage::OnHeaderClicked);
    connect(m_view, &GridView::CopyRequested, this, &TablePage::CopySelection);
    connect(m_view, &GridView::CutRequested, this, &TablePage::CutSelection);
    connect(m_view, &GridView::PasteRequested, this, &TablePage::PasteAtCurrent);
    connect(m_view, &GridView::ClearRequested, this, &TablePage::ClearSelection);
    connect(m_view, &GridView::UndoRequested, this, &TablePage::UndoStep);
    connect(m_view, &GridView::RedoRequested, this, &TablePage::RedoStep);
    connect(m_delegate, &CellDelegate::TypeNamesChanged, this, &TablePage::TypeNamesChanged);
    connect(m_delegate, &CellDelegate::TypeRefused, this, &TablePage::GoToCell);
    connect(m_model, &TableModel::CellEdited, this, &TablePage::ShowTotals);
    // Keeps the grid's current cell and selected row in step with the view, shifting by one past
    // the title row: model row 2 becomes grid row 3. An invalid index, such as the one during a
    // reset, leaves the grid alone.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    Grid().SetCurrent(current.column(), current.row() + 1);
                    Grid().m_SelectedRow = current.row() + 1;
                }
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A reset loses the view's current cell: put it back where the grid has it.
        m_view->SetCurrentCell(Grid().CurrentCol(), Grid().CurrentRow());
    });
}

// Reload runs first so the view matches the grid's rows before the file name, save state, undo
// state and totals are shown.
void TablePage::RefreshFromWorkspace()
{
    m_model->Reload();
    m_fileName->setText(Qs(m_document.FileName));
    m_save->setEnabled(m_document.SaveEnabled);
    m_undo->setEnabled(data::UndoEnabled(Grid()));
    ShowTotals();
    if (m_bestDimension) {
        m_bestDimension->setChecked(m_context.BestDimension);
        // The presentation comes from the page's copy of the context, and ApplyBestDimension then
        // writes it into the grid after the reload.
        const app::BestDimensionView view =
            app::SwitchBestDimension(m_context.BestDimension, m_context.Texts, m_context.Measure);
        app::ApplyBestDimension(Grid(), view);
        // Only the stocks page has the check box, and only it creates the cost label and box, so
        // none of these pointers is null inside this branch.
        for (QWidget* w : std::initializer_list<QWidget*>{m_lengthLabel, m_lengthBox, m_qtyLabel, m_qtyBox,
                                                          m_costLabel, m_costBox})
            w->setVisible(view.totalsVisible);
        m_append->setEnabled(view.appendEnabled);
        m_deleteEmpty->setEnabled(view.deleteEmptyEnabled);
        m_import->setEnabled(view.importEnabled);
        m_export->setEnabled(view.exportEnabled);
        m_printLabel->setEnabled(view.printLabelEnabled);
        // The titles may have changed after Reload, so the header is told to read every column's
        // title again.
        emit m_model->headerDataChanged(Qt::Horizontal, 0, Grid().ColCount() - 1);
    }
}

// Sets this page's texts: the stock tab's own caption entries first, then the shared refreshed
// control list, then a header refresh so the column titles pick up the new captions.
void TablePage::RefreshCaption()
{
    const captions::CaptionTable& table = m_context.Texts;
    const bool stocks = m_kind == data::TableKind::Stocks;
    // The stock tab's controls have entries of their own; the piece tab's twins follow them
    // through the refresh list below.
    if (stocks) {
        ApplyCaption(this, "SheetsOpen", "Load File Button", table);
        ApplyCaption(this, "SheetsSave", "Save File Button", table);
        ApplyCaption(this, "SheetsSaveas", "Save As Button", table);
        ApplyCaption(this, "SheetsDelete", "Delete Button", table);
        ApplyCaption(this, "SheetsDeleteAll", "Delete All Button", table);
        ApplyCaption(this, "ButtonAppendSheetsFromFile", "Append Data File Button", table);
        ApplyCaption(this, "ButtonUndoSheetRecord", "Undo Button", table);
        ApplyCaption(this, "LabelTotalArea_Sheets", "Total Length Caption", table);
        ApplyCaption(this, "LabelQty_Sheets", "Total Qty Caption", table);
        ApplyCaption(this, "LabelCost_Sheets", "Total Cost Caption", table);
        ApplyCaption(this, "CheckBoxBestDimension", "Finding Best Dimension", table);
    }
    ApplyControlTexts(this, m_context.Refreshed.controls);
    emit m_model->headerDataChanged(Qt::Horizontal, 0, Grid().ColCount() - 1);
}

// The grid's current cell moves only for a data row, from 1 to RowCount() - 1, so gridRow 0 (the
// titles) or a row past the end leaves the grid's cell as it was. The view is moved and focused in
// every case.
void TablePage::GoToCell(int col, int gridRow)
{
    if (gridRow >= 1 && gridRow < Grid().RowCount())
        Grid().SetCurrent(col, gridRow);
    m_view->SetCurrentCell(col, gridRow);
    m_view->setFocus();
}

// Only existing slots of the document's vector are written, up to the model's column count; the
// vector is never resized, so a column beyond its size is not stored.
void TablePage::StoreColumnWidths()
{
    std::vector<int>& widths = m_document.ColumnWidths;
    for (int c = 0; c < static_cast<int>(widths.size()) && c < m_model->columnCount(); ++c)
        widths[static_cast<size_t>(c)] = m_view->columnWidth(c);
}

// A width of zero or less is skipped, leaving that column at the view's current width.
void TablePage::ShowColumnWidths()
{
    const std::vector<int>& widths = m_document.ColumnWidths;
    for (int c = 0; c < static_cast<int>(widths.size()) && c < m_model->columnCount(); ++c)
        if (widths[static_cast<size_t>(c)] > 0)
            m_view->setColumnWidth(c, widths[static_cast<size_t>(c)]);
}

void TablePage::ShowTotals()
{
    // The boxes show the totals of the table as it stands now, whatever changed it (typing, a
    // command, a load at start). A table with a cell that does not read has no totals: the boxes
    // stay empty and say why.
    const data::Outcome outcome = app::RefreshTotals(m_document, m_context);
    const data::TableTotals& totals = m_document.Totals;
    // An empty reason on success also clears any tooltip left by an earlier failure.
    const QString why = outcome.Ok() ? QString() : Qs(outcome.message);
    m_lengthBox->setText(outcome.Ok() ? Qs(totals.length) : QString());
    m_qtyBox->setText(outcome.Ok() ? Qs(totals.quantity) : QString());
    if (m_costBox)
        m_costBox->setText(outcome.Ok() ? Qs(totals.cost) : QString());
    // On a pieces page m_costBox is null, so the loop skips it.
    for (QLineEdit* box : {m_lengthBox, m_qtyBox, m_costBox})
        if (box)
            box->setToolTip(why);
}

// Commands act on the grid's current cell, so this runs before each command that depends on it.
// With no current index in the view the grid keeps its own cell.
void TablePage::SyncCurrent()
{
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        Grid().SetCurrent(current.column(), current.row() + 1);
}

// Successful outcomes are dropped; only failures reach the window.
void TablePage::Raise(const data::Outcome& outcome)
{
    if (!outcome.Ok())
        emit OutcomeRaised(outcome);
}

// The grid's current cell is read before Reload, so the position the command left is the one
// restored, whatever the reset and its handlers do to the view's current cell in between.
void TablePage::AfterTableChange(const data::Outcome& outcome)
{
    const int col = Grid().CurrentCol();
    const int row = Grid().CurrentRow();
    m_model->Reload();
    m_view->SetCurrentCell(col, row);
    m_undo->setEnabled(data::UndoEnabled(Grid()));
    ShowTotals();
    Raise(outcome);
}

// Reached through a queued connection, so an edit ended by Enter has already closed its editor by
// the time this runs; while an editor is still open the press is left to it.
void TablePage::OnEnter()
{
    if (m_view->Editing())
        return;
    SyncCurrent();
    data::Outcome outcome = m_kind == data::TableKind::Stocks
                                ? app::TotalSheetsData(Grid(), true, m_document.Totals, m_context.Texts)
                                : app::TotalPartsData(Grid(), true, m_document.Totals, m_context.Texts);
    // The model has one row fewer than the grid, the title row. Example: a grid of 6 rows against
    // a model of 4 means the command added a row, so the model is reloaded; otherwise no reset
    // happens.
    if (m_model->rowCount() != Grid().RowCount() - 1)
        m_model->Reload();
    m_view->SetCurrentCell(Grid().CurrentCol(), Grid().CurrentRow());
    ShowTotals();
    Raise(outcome);
}

// TableKeyPress may change the grid's row count. Reload is a full reset, so it runs only when the
// count moved, and the current cell saved just before it is put back.
void TablePage::OnKeyTyped()
{
    SyncCurrent();
    const int before = Grid().RowCount();
    app::TableKeyPress(Grid(), false);
    if (Grid().RowCount() != before) {
        const int col = Grid().CurrentCol(), row = Grid().CurrentRow();
        m_model->Reload();
        m_view->SetCurrentCell(col, row);
    }
}

// Makes the clicked cell current in the grid, lets OnGridClick decide which list editor applies,
// repaints that one row in grid numbering, and opens the editor only when the result is not None.
void TablePage::OnClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    Grid().SetCurrent(index.column(), index.row() + 1);
    const app::ListEditor editor = app::OnGridClick(Grid());
    m_model->CellsChanged(index.row() + 1, index.row() + 1);
    if (editor != app::ListEditor::None)
        m_view->edit(index);
}

// SyncCurrent runs first so the sort command sees the cell the user last had current.
void TablePage::OnHeaderClicked(int col)
{
    SyncCurrent();
    AfterTableChange(app::SortTable(m_document, col, m_context));
}

void TablePage::CopySelection()
{
    // While a line editor has focus during an edit, the copy works on that editor's text rather
    // than on cells.
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && m_view->Editing()) {
        editor->copy();
        return;
    }
    // The block is in grid coordinates; ClearSelection passes its rows straight to CellsChanged,
    // which takes grid rows. A null rectangle means nothing is selected.
    const QRect block = m_view->SelectedBlock();
    if (block.isNull())
        return;
    QApplication::clipboard()->setText(
        Qs(app::CopyCellBlock(Grid(), block.left(), block.top(), block.right(), block.bottom())));
}

void TablePage::CutSelection()
{
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && m_view->Editing()) {
        editor->cut();
        return;
    }
    // Outside an editor a cut is a copy of the selected block followed by clearing it through the
    // table command.
    CopySelection();
    ClearSelection();
}

void TablePage::PasteAtCurrent()
{
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && m_view->Editing()) {
        editor->paste();
        return;
    }
    // A clipboard text that parses to no cells does nothing.
    const app::CellBlock block = app::ParseCellBlock(QApplication::clipboard()->text().toStdString());
    if (block.empty())
        return;
    SyncCurrent();
    const int col = Grid().CurrentCol(), row = Grid().CurrentRow();
    // The paste starts at the grid's current cell, taken after SyncCurrent.
    AfterTableChange(app::PasteCells(m_document, col, row, block, m_context));
    // Puts the view back on the block's top-left cell, whatever current cell the paste command
    // leaves in the grid.
    m_view->SetCurrentCell(col, row);
}

void TablePage::ClearSelection()
{
    const QRect block = m_view->SelectedBlock();
    if (block.isNull())
        return;
    SyncCurrent();
    data::Outcome outcome =
        app::ClearCells(m_document, block.left(), block.top(), block.right(), block.bottom(), m_context);
    // Only the block's rows are repainted instead of reloading, so the view keeps its current cell
    // and selection.
    m_model->CellsChanged(block.top(), block.bottom());
    ShowTotals();
    Raise(outcome);
}

void TablePage::UndoStep()
{
    // With nothing to undo in the document's history this is a no-op and the view stays untouched.
    if (!m_document.History.CanUndo())
        return;
    AfterTableChange(app::UndoTable(m_document, m_context));
}

void TablePage::RedoStep()
{
    // With nothing to redo this is a no-op as well.
    if (!m_document.History.CanRedo())
        return;
    AfterTableChange(app::RedoTable(m_document, m_context));
}

// Keeps only the text before the first '|' of the list filter: "a|b|c" gives "a".
QString TablePage::ListFilter(const std::string& titleKey) const
{
    return Qs(data::ListFileFilter(m_context.Texts.Caption(titleKey), m_kind)).section('|', 0, 0);
}

void TablePage::LoadClick()
{
    const QString title = Qs(m_context.Texts.Caption("MSG_OPEN_FILE_TITLE"));
    const QString file = ChooseFile(this, FileDialogMode::Open, title, Qs(m_document.Folders.List),
                                    ListFilter("MSG_OPEN_FILE_TITLE"), Qs(data::ListFileExtension(m_kind)));
    // An empty path means the dialog was cancelled.
    if (file.isEmpty())
        return;
    std::vector<std::string> warnings;
    const data::Outcome outcome = app::OpenTable(m_document, file.toStdString(), m_context, &warnings);
    // The whole page is refreshed even when the open failed, and BestDimensionChanged is emitted
    // because a loaded file can change the flag that sets the column titles.
    RefreshFromWorkspace();
    emit BestDimensionChanged();
    // Each warning is shown as its own message box, and all of them come before the outcome.
    for (const std::string& warning : warnings)
        ShowWarning(this, Qs(warning));
    Raise(outcome);
}

void TablePage::ImportClick()
{
    TFormImportData dialog(m_document, m_context, this);
    dialog.setWindowTitle(m_import->text());
    dialog.setToolTip(m_import->toolTip());
    dialog.exec();
    // The import goes ahead when the dialog ended with either OK or Append set; otherwise nothing
    // changes.
    if (!dialog.bIsOK && !dialog.bIsAppend)
        return;
    const data::Outcome outcome = ApplyImport(m_document, m_context, dialog);
    RefreshFromWorkspace();
    Raise(outcome);
}

void TablePage::ExportClick()
{
    const captions::CaptionTable& texts = m_context.Texts;
    const std::string includeTitles = texts.Text("Include Column Titles Caption");
    TFormExportFileTypeSelect chooser(
        m_export->text(), Qs(includeTitles.empty() ? "include column titles" : includeTitles), this);
    chooser.exec();
    const std::optional<exchange::TableFormatId> format = chooser.ChosenFormat();
    // No format chosen means the chooser was cancelled.
    if (!format)
        return;
    // The default suffix is the format's first extension without its leading character: ".csv"
    // gives "csv".
    const QString suffix = Qs(std::string(exchange::FormatOf(*format).extensions.front().substr(1)));
    const QString file =
        ChooseFile(this, FileDialogMode::Save, Qs(texts.Text("MSG_SAVE_AS_FILE_TITLE")),
                   Qs(app::ExportFolder(m_document.Folders, *format)),
                   chooser.windowTitle() + "(" + Qs(exchange::NamePatterns(*format)) + ")", suffix);
    if (file.isEmpty())
        return;
    // Export reads the document but leaves the view unchanged, so only a failure is shown.
    Raise(app::ExportTable(m_document, file.toStdString(), *format, chooser.IncludeColumnTitles()));
}

void TablePage::SaveClick()
{
    // A document with no file name yet goes through Save As instead.
    if (m_document.FileName.empty()) {
        SaveAsClick();
        return;
    }
    Raise(app::SaveTable(m_document, m_context));
}

void TablePage::SaveAsClick()
{
    const QString title = Qs(m_context.Texts.Caption("MSG_SAVE_AS_FILE_TITLE"));
    const QString file =
        ChooseFile(this, FileDialogMode::Save, title, Qs(m_document.Folders.List),
                   ListFilter("MSG_SAVE_AS_FILE_TITLE"), Qs(data::ListFileExtension(m_kind)));
    if (file.isEmpty())
        return;
    const data::Outcome outcome = app::SaveTableAs(m_document, file.toStdString(), m_context);
    // Only the file name and the Save button are refreshed, since saving leaves the grid as it
    // was.
    m_fileName->setText(Qs(m_document.FileName));
    m_save->setEnabled(m_document.SaveEnabled);
    Raise(outcome);
}

void TablePage::AppendClick()
{
    const QString title = Qs(m_context.Texts.Caption("MSG_OPEN_FILE_TITLE"));
    const QString file = ChooseFile(this, FileDialogMode::Open, title, Qs(m_document.Folders.List),
                                    ListFilter("MSG_OPEN_FILE_TITLE"), Qs(data::ListFileExtension(m_kind)));
    if (file.isEmpty())
        return;
    std::vector<std::string> warnings;
    const data::Outcome outcome = app::AppendTable(m_document, file.toStdString(), m_context, &warnings);
    // Warnings from the appended file are shown before the reload and totals.
    for (const std::string& warning : warnings)
        ShowWarning(this, Qs(warning));
    AfterTableChange(outcome);
}

void TablePage::DeleteClick()
{
    // Deletes the row the view shows as current, which is why SyncCurrent runs first.
    SyncCurrent();
    AfterTableChange(app::DeleteRow(m_document, m_context));
}

void TablePage::UndoClick()
{
    // Takes back the last Delete through the document's own command, apart from the history
    // stepped by UndoStep.
    AfterTableChange(app::UndoDeleteRow(m_document, m_context));
}

void TablePage::DeleteAllClick()
{
    // Acts on every row, so no current-cell sync is needed before it.
    AfterTableChange(app::DeleteAllRows(m_document, m_context));
}

void TablePage::DeleteEmptyClick()
{
    SyncCurrent();
    AfterTableChange(app::DeleteEmptyRows(m_document, m_context));
}

void TablePage::BestDimensionClick(bool checked)
{
    // The new flag goes into the document first; the refresh then redraws the titles, totals and
    // buttons from it, and the signal lets the window follow.
    app::SetBestDimension(m_document, checked, m_context);
    RefreshFromWorkspace();
    emit BestDimensionChanged();
}

} // namespace barvell::gui
