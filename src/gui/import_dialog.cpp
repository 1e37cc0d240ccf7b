/*
 * Reads a comma-separated file or one sheet of a workbook into the dialog's preview grid through
 * exchange::ReadPreview. It shows that grid through PreviewModel, which works on the same grid by
 * reference, so every read is followed by ShowPreview to reset the model. A row of lists, one per
 * preview column, records in the import mapping which table column each preview column feeds. The
 * buttons set bIsOK or bIsAppend and accept only when UpdateToStrList passes. ApplyImport then
 * runs on the closed dialog: it imports from the dialog's preview and field map and stores the
 * mapping.
 */
#include "gui/import_dialog.h"

#include "data/profile_file.h"
#include "exchange/csv_preview.h"
#include "exchange/excel_preview.h"
#include "exchange/table_formats.h"
#include "exchange/table_import.h"
#include "gui/caption_apply.h"
#include "gui/file_dialogs.h"
#include "gui/message_box.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace barvell::gui {

namespace {

// The lists and the preview columns share one width, and the lists have no spacing between them,
// so each list stands directly above the column it maps.
constexpr int PreviewColumnWidth = 104;

// A caption entry's text, or the built-in default for a text the caption table does not hold.
std::string CaptionOr(const captions::CaptionTable& texts, std::string_view key, std::string_view fallback)
{
    // An empty text counts as missing. A caption table without "Ignore Caption" therefore gives
    // "======" as the ignore entry.
    std::string text = texts.Text(key);
    return text.empty() ? std::string(fallback) : text;
}

// The chosen file's folder is written back into the document's import folder, so the next file
// dialog opens there.
std::string FolderOf(const QString& file)
{
    return QFileInfo(file).absolutePath().toStdString();
}

} // namespace

// The preview grid as an editable table model: 11 columns, no header texts.
class PreviewModel : public QAbstractTableModel
{
  public:
    // The model reads and writes the dialog's own grid, not a copy, so the grid must outlive every
    // use of the model.
    PreviewModel(exchange::PreviewGrid& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Only the invisible root has rows, so the view sees a flat table.
        return parent.isValid() ? 0 : m_grid.RowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : exchange::PreviewGrid::ColCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // The grid takes the column first, the reverse of Qt's (row, column) order.
        return Qs(m_grid.Cell(index.column(), index.row()));
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        // An edit changes the same grid that ApplyImport hands to the import, so corrections made
        // in the preview are what gets imported.
        m_grid.SetCell(index.column(), index.row(), value.toString().toStdString());
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Every cell of the preview can be edited.
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    // The readers replace the grid's contents wholesale, row count included. An empty reset makes
    // the view drop its rows and ask the model again.
    void Reload()
    {
        beginResetModel();
        endResetModel();
    }

  private:
    exchange::PreviewGrid& m_grid;
};

// The mapping gets the text of the list entry that means "no column", and the document's row 0,
// which is the header row.
TFormImportData::TFormImportData(app::TableDocument& document, const app::TableContext& context,
                                 QWidget* parent)
    : QDialog(parent), m_document(document), m_context(context), m_kind(document.Kind()),
      m_mapping(CaptionOr(context.Texts, "Ignore Caption", "======"), document.Grid.Row(0))
{
    const data::TableKind kind = m_kind;
    setObjectName("FormImportData");
    const captions::CaptionTable& texts = context.Texts;
    setWindowTitle(Qs(texts.Text("Import Caption")));
    setToolTip(Qs(texts.Hint("Import Caption")));

    auto* openCsv = new QPushButton(tr("Open CSV file"), this);
    openCsv->setObjectName("ButtonImportTXT");
    auto* openExcel = new QPushButton(tr("Open EXCEL file"), this);
    openExcel->setObjectName("ButtonImportEXCEL");
    auto* sheetLabel = new QLabel(tr("Select sheet in EXCEL"), this);
    m_sheetName = new QComboBox(this);
    m_sheetName->setObjectName("ComboBoxSheetName");
    m_sheetName->setMinimumWidth(200);
    sheetLabel->setBuddy(m_sheetName);
    auto* top = new QHBoxLayout;
    top->addWidget(openCsv);
    top->addWidget(openExcel);
    top->addSpacing(24);
    top->addWidget(sheetLabel);
    top->addWidget(m_sheetName);
    top->addStretch(1);

    auto* designate = new QLabel(tr("Designate column to field of database:"), this);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(0);
    // The mapping file in the start folder remembers the selections for each table kind. Load
    // picks this table's selections before the lists are filled.
    const data::ProfileFile mappingFile(exchange::MappingFilePath(context.StartFolder));
    m_mapping.Load(mappingFile, kind);
    for (int list = 0; list < exchange::ImportMapping::ListCount; ++list) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString("ComboBox%1").arg(list + 1));
        combo->setEditable(false);
        combo->setFixedWidth(PreviewColumnWidth);
        for (const std::string& item : m_mapping.Items())
            combo->addItem(Qs(item));
        // Each list starts at the entry the mapping holds for it.
        combo->setCurrentIndex(m_mapping.Selected(list));
        // Each list writes its choice back into the mapping at once, so AmbiguousTitles and
        // StoreMapping see the lists as they stand.
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, list](int index) { m_mapping.Select(list, index); });
        lists->addWidget(combo);
        m_lists.push_back(combo);
    }
    lists->addStretch(1);

    m_model = new PreviewModel(m_preview, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName("StringGridImportData");
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setDefaultSectionSize(PreviewColumnWidth);
    // The row height is the font height plus 6 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // The grid is wide enough for every preview column plus 24 pixels, and at least 320 pixels
    // high.
    m_grid->setMinimumSize(PreviewColumnWidth * exchange::PreviewGrid::ColCount + 24, 320);

    auto* ok = new QPushButton(tr("Copy to database"), this);
    ok->setObjectName("ButtonOK");
    auto* append = new QPushButton(tr("Append to database"), this);
    append->setObjectName("ButtonAppend");
    auto* cancel = new QPushButton(Qs(CaptionOr(texts, "Cancel Data Caption", "cancel")), this);
    cancel->setObjectName("ButtonCancel");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(append);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(designate);
    layout->addLayout(lists);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(openCsv, &QPushButton::clicked, this, &TFormImportData::ButtonImportTXTClick);
    connect(openExcel, &QPushButton::clicked, this, &TFormImportData::ButtonImportEXCELClick);
    connect(m_sheetName, &QComboBox::currentIndexChanged, this, &TFormImportData::ComboBoxSheetNameChange);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(false); });
    connect(append, &QPushButton::clicked, this, [this] { Confirm(true); });
    // Cancel clears both flags, which ApplyImport reads as "nothing to do".
    connect(cancel, &QPushButton::clicked, this, [this] {
        bIsOK = false;
        bIsAppend = false;
        reject();
    });
}

TFormImportData::~TFormImportData() = default;

void TFormImportData::showEvent(QShowEvent* event)
{
    // Both flags are cleared on every show, so a dialog shown again does not keep the choice of
    // its last run.
    bIsOK = false;
    bIsAppend = false;
    QDialog::showEvent(event);
}

void TFormImportData::ButtonImportTXTClick()
{
    // This is a reference into the document, and the folder changes only when a file is chosen.
    std::string& folder = m_document.Folders.ImportText;
    const QString title = Qs(m_context.Texts.Text("MSG_OPEN_FILE_TITLE"));
    const QString file = ChooseFile(
        this, FileDialogMode::Open, title, Qs(folder),
        title + "(" + Qs(exchange::NamePatterns(exchange::TableFormatId::CommaSeparated)) + ")", "csv");
    if (file.isEmpty())
        return;
    folder = FolderOf(file);
    ReadCSVFile_utf8(file);
}

void TFormImportData::ReadCSVFile_utf8(const QString& file)
{
    // Sheet index 0 is passed because a comma-separated file has no sheets.
    const data::FileReadResult read = exchange::ReadPreview(
        exchange::TableFormatId::CommaSeparated, m_preview, file.toStdString(), 0, m_context.Texts);
    // On a failed read, ImportFileName keeps the name from any earlier read.
    if (!read.Ok()) {
        ShowWarning(this, Qs(read.message));
        return;
    }
    ImportFileName = file.toStdString();
    // Warnings come after the preview is shown, so the user can see the rows they refer to.
    ShowPreview();
    for (const std::string& warning : read.warnings)
        ShowWarning(this, Qs(warning));
}

void TFormImportData::ButtonImportEXCELClick()
{
    std::string& folder = m_document.Folders.ImportWorkbook;
    // The filter lists the name patterns of every format marked as a workbook.
    const QString file =
        ChooseFile(this, FileDialogMode::Open, Qs(m_context.Texts.Text("MSG_OPEN_FILE_TITLE")), Qs(folder),
                   "EXCEL Files (" +
                       Qs(exchange::NamePatterns([](const exchange::TableFormat& f) { return f.workbook; })) +
                       ");;All files (*)",
                   "");
    if (file.isEmpty())
        return;
    folder = FolderOf(file);
    ReadExcelFile(file, 0);
}

void TFormImportData::ReadExcelFile(const QString& file, int sheetIndex)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Workbooks are told apart by their content; the format only says "a workbook".
    std::vector<std::string> sheetNames;
    const data::FileReadResult read =
        exchange::ReadPreview(exchange::TableFormatId::Xlsx, m_preview, file.toStdString(), sheetIndex,
                              m_context.Texts, &sheetNames);
    // The wait cursor is restored before any warning box opens.
    QApplication::restoreOverrideCursor();
    if (!read.Ok()) {
        ShowWarning(this, Qs(read.message));
        return;
    }
    ImportFileName = file.toStdString();
    // Clearing and refilling the sheet list emits currentIndexChanged. m_readingSheet makes
    // ComboBoxSheetNameChange ignore those signals; otherwise they would read the file again from
    // inside this read.
    m_readingSheet = true;
    m_sheetName->clear();
    for (const std::string& name : sheetNames)
        m_sheetName->addItem(Qs(name));
    // This keeps the sheet just read selected. For example, picking the third sheet reads with
    // index 2, refills the list and selects index 2 again.
    m_sheetName->setCurrentIndex(sheetIndex);
    m_readingSheet = false;
    ShowPreview();
    for (const std::string& warning : read.warnings)
        ShowWarning(this, Qs(warning));
}

void TFormImportData::ComboBoxSheetNameChange(int index)
{
    // Index -1 comes from a cleared list, and an empty file name means nothing has been read yet.
    if (m_readingSheet || index < 0 || ImportFileName.empty())
        return;
    ReadExcelFile(Qs(ImportFileName), index);
}

bool TFormImportData::UpdateToStrList()
{
    // ImportFieldMap is rebuilt from the lists' texts in list order, one entry per list.
    ImportFieldMap.clear();
    for (QComboBox* list : m_lists)
        ImportFieldMap.push_back(list->currentText().toStdString());
    // Columns are matched by title: titles the copy cannot tell apart would feed one column into
    // another.
    if (const std::string ambiguous = m_mapping.AmbiguousTitles(); !ambiguous.empty()) {
        ShowWarning(this, Qs("The table's " + ambiguous));
        return false;
    }
    // A negative result means no two lists clash; otherwise the result indexes the list that gets
    // the focus.
    const int twin = exchange::SameFieldList(ImportFieldMap, m_mapping.IgnoreText());
    if (twin < 0)
        return true;
    ShowWarning(this, Qs(CaptionOr(m_context.Texts, "MSG_SAME_FIELD_ERROR", "same field error")));
    m_lists[static_cast<size_t>(twin)]->setFocus();
    return false;
}

std::string TFormImportData::StoreMapping() const
{
    // The mapping is written to the file at the start-folder path. The returned text is empty when
    // saving worked, which is how ApplyImport reads it.
    data::ProfileFile mappingFile(exchange::MappingFilePath(m_context.StartFolder));
    m_mapping.Store(mappingFile, m_kind);
    return mappingFile.Save();
}

void TFormImportData::Confirm(bool append)
{
    // The flags are set before the check, and the dialog closes only when the mapping passes it.
    bIsOK = !append;
    bIsAppend = append;
    if (UpdateToStrList())
        accept();
}

void TFormImportData::ShowPreview()
{
    // After the reset, the view scrolls to the top so the first rows of the new file are visible.
    m_model->Reload();
    m_grid->scrollToTop();
}

data::Outcome ApplyImport(app::TableDocument& document, const app::TableContext& context,
                          const TFormImportData& dialog)
{
    // Neither flag set means the dialog was cancelled.
    if (!dialog.bIsOK && !dialog.bIsAppend)
        return {};
    // bIsOK selects Copy; otherwise the append flag is set and Append is used.
    const app::ImportChoice choice{dialog.bIsOK ? app::ImportChoice::Mode::Copy
                                                : app::ImportChoice::Mode::Append,
                                   dialog.ImportFileName, dialog.Preview(), dialog.ImportFieldMap};
    data::Outcome outcome = app::ImportTable(document, choice, context);
    // The mapping is stored after every import attempt. A storage error replaces the message only
    // when the import succeeded, so an import failure keeps its own message.
    if (const std::string error = dialog.StoreMapping(); !error.empty() && outcome.Ok())
        outcome.message = error;
    return outcome;
}

} // namespace barvell::gui
