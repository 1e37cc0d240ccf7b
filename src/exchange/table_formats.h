#pragma once

#include "data/outcome.h"
#include "data/table_grid.h"
#include "data/text_source.h"
#include "exchange/preview_grid.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace barvell::exchange {

// The file formats a table is read from or written to. The import, the export, the list file
// dialogs and the command line choose a format here, by what the user picked or by the file
// name's extension; nothing else looks at extensions.
enum class TableFormatId { CommaSeparated, ListFile, Xlsx, Xlsm, Ods, Xls };

struct TableFormat
{
    TableFormatId id;
    // What a file dialog calls the format.
    std::string_view name;
    // The name extensions, lower case with the dot; the first is the one a written file gets
    // (a list file's: ".stk" for stocks, ".dst" for pieces).
    std::span<const std::string_view> extensions;
    // Read through the workbook preview: a worksheet, its cells as a spreadsheet shows them.
    bool workbook = false;
    // Rows are read into the import preview (and from there copied or appended to a table).
    bool previews = false;
    // The program writes tables in this format (export, -ex_stock:, -ex_piece:).
    bool writes = false;
    // A written file may hold the column titles as its first row or leave them out.
    bool titlesOptional = false;
};

// Every format, in the order the dialogs list them.
std::span<const TableFormat> TableFormats();
const TableFormat& FormatOf(TableFormatId id);

// The format whose extension the file name has (any case); nullptr for none of them.
const TableFormat* FormatOfName(const std::filesystem::path& file);
// True when the name is that of a workbook: the command line reads it through the workbook preview.
bool IsWorkbookName(const std::filesystem::path& file);

// The patterns of the formats the filter takes, for a file dialog: "*.xlsx *.xlsm *.ods *.xls".
std::string NamePatterns(const std::function<bool(const TableFormat&)>& take);
// The same as prose for messages and --help: ".xlsx, .xlsm, .ods or .xls".
std::string ExtensionList(const std::function<bool(const TableFormat&)>& take);
// The patterns of one format: "*.csv".
std::string NamePatterns(TableFormatId format);

// Fills the import preview from the file in a previewing format (sheetIndex counts for workbooks).
// The message names the file when it is not read; the warnings name rows left out and cells
// changed on the way. The workbook's sheet names go to sheetNames when given.
data::FileReadResult ReadPreview(TableFormatId format, PreviewGrid& preview,
                                 const std::filesystem::path& file, int sheetIndex,
                                 const data::TextSource& texts,
                                 std::vector<std::string>* sheetNames = nullptr);

// Writes the table in a writing format, whole or not at all. Returns "" or the reason naming the file.
[[nodiscard]] std::string WriteTable(TableFormatId format, const data::TableGrid& grid,
                                     const std::filesystem::path& file, bool withTitles);

} // namespace barvell::exchange
