#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/table_commands.h"
#include "app/table_document.h"
#include "exchange/import_mapping.h"
#include "exchange/preview_grid.h"
#endif

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace barvell::gui {

class PreviewModel;

// The import dialog (TFormImportData): opens a comma-separated file or a workbook, shows its
// first eleven columns in an editable preview, and lets the user send each preview column to a
// table column (or to none) before "Copy to database" or "Append to database". The dialog only
// reads files and collects the choice; TablePage applies it to the table (ApplyImport).
class TFormImportData : public QDialog
{
    Q_OBJECT

  public:
    // Fills the eleven lists from the document's header row and selects what the mapping file of
    // the start folder remembers for this table. The file dialogs open in the document's import
    // folders and remember the folder of the file read.
    TFormImportData(app::TableDocument& document, const app::TableContext& context,
                    QWidget* parent = nullptr);
    ~TFormImportData() override;

    // Set by "Copy to database" / "Append to database" (after the mapping was accepted); both
    // cleared when the dialog is shown.
    bool bIsOK = false;
    bool bIsAppend = false;
    // The file last read into the preview, and the lists' texts when the user confirmed.
    std::string ImportFileName;
    std::vector<std::string> ImportFieldMap;

    const exchange::PreviewGrid& Preview() const { return m_preview; }
    const exchange::ImportMapping& Mapping() const { return m_mapping; }
    QComboBox* MappingList(int list) const { return m_lists.at(static_cast<size_t>(list)); }
    QComboBox* SheetList() const { return m_sheetName; }

    // Handlers (public so that tests reach them without the file dialog).
    void ButtonImportTXTClick();
    void ButtonImportEXCELClick();
    void ReadCSVFile_utf8(const QString& file);
    void ReadExcelFile(const QString& file, int sheetIndex);
    void ComboBoxSheetNameChange(int index);
    // Fills ImportFieldMap and checks it; on "same field error" the later list gets the focus.
    bool UpdateToStrList();
    // Writes the lists' selections to the mapping file (after a confirmed import).
    std::string StoreMapping() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Confirm(bool append);
    void ShowPreview();
    bool m_readingSheet = false;

    app::TableDocument& m_document;
    app::TableContext m_context;
    data::TableKind m_kind;
    exchange::PreviewGrid m_preview;
    exchange::ImportMapping m_mapping;
    PreviewModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QComboBox* m_sheetName = nullptr;
    std::vector<QComboBox*> m_lists;
};

// Applies a confirmed import to the document (the import command: copy or append), then
// remembers the mapping. Returns what the user must hear about (empty on success).
data::Outcome ApplyImport(app::TableDocument& document, const app::TableContext& context,
                          const TFormImportData& dialog);

} // namespace barvell::gui
