/*
 * Sets up a workspace's defaults and moves each table's folder paths and column widths between the
 * option settings and the table documents. FolderFields holds pointers to members, so a single
 * loop serves both tables: StockFolders and PieceFolders name the same five roles in different
 * fields. TablesFromOptions and TablesToOptions copy those fields in opposite directions. The
 * constructor resets the settings before copying from them, because TablesFromOptions reads
 * Settings.Options.
 */
#include "app/workspace.h"

namespace barvell::app {

// Assigning a fresh SettingsState first clears the type lists, caption table and printer. The
// caption refresh must come after the options, since it reads Options.Measure from the defaults
// just set.
void SettingsState::Reset(const std::filesystem::path& startFolder)
{
    *this = SettingsState{};
    Options = data::DefaultOptionSettings(startFolder.string());
    Refreshed = captions::RefreshCaption(Captions, Options.Measure);
}

Workspace::Workspace(std::filesystem::path startFolder) : StartFolder(std::move(startFolder))
{
    // Must precede TablesFromOptions, which copies folders and widths out of the options this
    // sets.
    Settings.Reset(StartFolder);
    TablesFromOptions();
}

namespace {

// The option settings' fields of one table's folders.
struct FolderFields
{
    // Each member names the OptionSettings field that holds one folder of a table, applied with .*
    // to a given options object.
    std::string data::OptionSettings::*list;
    std::string data::OptionSettings::*importText;
    std::string data::OptionSettings::*importWorkbook;
    std::string data::OptionSettings::*exportText;
    std::string data::OptionSettings::*exportWorkbook;
};

constexpr FolderFields StockFolders{
    &data::OptionSettings::DirSheets, &data::OptionSettings::DirImportSheetsTxt,
    &data::OptionSettings::DirImportSheetsExcel, &data::OptionSettings::DirExportSheetsTxt,
    &data::OptionSettings::DirExportSheetsExcel};
constexpr FolderFields PieceFolders{&data::OptionSettings::DirParts, &data::OptionSettings::DirImportPartsTxt,
                                    &data::OptionSettings::DirImportPartsExcel,
                                    &data::OptionSettings::DirExportPartsTxt,
                                    &data::OptionSettings::DirExportPartsExcel};

// Options to document: the vector takes the source's full length, whatever it held before.
template <typename Widths> void CopyWidths(const Widths& from, std::vector<int>& to)
{
    to.assign(from.begin(), from.end());
}

// Document to options: only as many entries as both sides have are copied. Example: a 3-entry
// vector copied into 5 widths leaves widths 3 and 4 as they were.
template <typename Widths> void CopyWidths(const std::vector<int>& from, Widths& to)
{
    for (size_t c = 0; c < from.size() && c < to.size(); ++c)
        to[c] = from[c];
}

} // namespace

void Workspace::TablesFromOptions()
{
    const data::OptionSettings& options = Settings.Options;
    for (TableKind kind : {TableKind::Stocks, TableKind::Pieces}) {
        const FolderFields& fields = kind == TableKind::Stocks ? StockFolders : PieceFolders;
        TableFolders& folders = Tables[kind].Folders;
        folders.List = options.*fields.list;
        folders.ImportText = options.*fields.importText;
        folders.ImportWorkbook = options.*fields.importWorkbook;
        folders.ExportText = options.*fields.exportText;
        folders.ExportWorkbook = options.*fields.exportWorkbook;
    }
    CopyWidths(options.SheetsColWidths, Tables.Stocks().ColumnWidths);
    CopyWidths(options.PartsColWidths, Tables.Pieces().ColumnWidths);
}

void Workspace::TablesToOptions(data::OptionSettings& options) const
{
    for (TableKind kind : {TableKind::Stocks, TableKind::Pieces}) {
        const FolderFields& fields = kind == TableKind::Stocks ? StockFolders : PieceFolders;
        const TableFolders& folders = Tables[kind].Folders;
        options.*fields.list = folders.List;
        options.*fields.importText = folders.ImportText;
        options.*fields.importWorkbook = folders.ImportWorkbook;
        options.*fields.exportText = folders.ExportText;
        options.*fields.exportWorkbook = folders.ExportWorkbook;
    }
    CopyWidths(Tables.Stocks().ColumnWidths, options.SheetsColWidths);
    CopyWidths(Tables.Pieces().ColumnWidths, options.PartsColWidths);
}

} // namespace barvell::app
