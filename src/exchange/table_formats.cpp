/*
 * Holds the fixed table of file formats and answers every question about them: lookup by id or by
 * file extension, file-dialog patterns, and prose lists of extensions filtered by a predicate.
 * ReadPreview and WriteTable dispatch by a format's flags and id to the CSV or workbook reader and
 * to the CSV or xlsx writer. For a format that does not read or write, they return a message
 * naming the file.
 */
#include "exchange/table_formats.h"

#include "data/plain_text.h"
#include "data/text_util.h"
#include "exchange/csv_preview.h"
#include "exchange/excel_preview.h"
#include "exchange/xlsx_writer.h"

#include <algorithm>
#include <array>

namespace barvell::exchange {

namespace {

// The extension arrays live at namespace scope because each TableFormat holds only a span over
// them.
constexpr std::array<std::string_view, 1> CommaSeparatedExtensions{".csv"};
constexpr std::array<std::string_view, 2> ListFileExtensions{".stk", ".dst"};
constexpr std::array<std::string_view, 1> XlsxExtensions{".xlsx"};
constexpr std::array<std::string_view, 1> XlsmExtensions{".xlsm"};
constexpr std::array<std::string_view, 1> OdsExtensions{".ods"};
constexpr std::array<std::string_view, 1> XlsExtensions{".xls"};

// The four flags follow the struct's order: workbook, previews, writes, titlesOptional. The order
// of the entries is the order the dialogs show and the order in which extensions are listed.
const std::array Formats{
    TableFormat{TableFormatId::CommaSeparated, "Comma-separated values", CommaSeparatedExtensions, false,
                true, true, true},
    TableFormat{TableFormatId::ListFile, "List file", ListFileExtensions, false, false, false, false},
    TableFormat{TableFormatId::Xlsx, "Excel workbook", XlsxExtensions, true, true, true, true},
    TableFormat{TableFormatId::Xlsm, "Excel macro-enabled workbook", XlsmExtensions, true, true, false,
                false},
    TableFormat{TableFormatId::Ods, "OpenDocument spreadsheet", OdsExtensions, true, true, false, false},
    TableFormat{TableFormatId::Xls, "Excel 97-2003 workbook", XlsExtensions, true, true, false, false},
};

// Extensions come out in table order, each format's in its own order; a filter taking all
// workbooks gives .xlsx, .xlsm, .ods, .xls.
std::vector<std::string_view> ExtensionsOf(const std::function<bool(const TableFormat&)>& take)
{
    std::vector<std::string_view> extensions;
    for (const TableFormat& format : Formats)
        if (take(format))
            extensions.insert(extensions.end(), format.extensions.begin(), format.extensions.end());
    return extensions;
}

} // namespace

std::span<const TableFormat> TableFormats()
{
    return Formats;
}

const TableFormat& FormatOf(TableFormatId id)
{
    // Every id has exactly one entry above, so the search always finds one.
    return *std::find_if(Formats.begin(), Formats.end(), [id](const TableFormat& f) { return f.id == id; });
}

const TableFormat* FormatOfName(const std::filesystem::path& file)
{
    // Only the last extension counts, and case is ignored: "book.tar.XLSX" matches .xlsx, while a
    // name without an extension matches nothing.
    const std::string extension = data::AsciiLower(file.extension().string());
    for (const TableFormat& format : Formats)
        if (std::find(format.extensions.begin(), format.extensions.end(), extension) !=
            format.extensions.end())
            return &format;
    return nullptr;
}

bool IsWorkbookName(const std::filesystem::path& file)
{
    const TableFormat* format = FormatOfName(file);
    return format && format->workbook;
}

std::string NamePatterns(const std::function<bool(const TableFormat&)>& take)
{
    std::string patterns;
    for (std::string_view extension : ExtensionsOf(take))
        patterns += (patterns.empty() ? "*" : " *") + std::string(extension);
    return patterns;
}

std::string ExtensionList(const std::function<bool(const TableFormat&)>& take)
{
    const std::vector<std::string_view> extensions = ExtensionsOf(take);
    std::string list;
    for (size_t i = 0; i < extensions.size(); ++i) {
        // Three extensions give ".a, .b or .c", two give ".a or .b", one gives it alone, and none
        // give "".
        if (i > 0)
            list += i + 1 == extensions.size() ? " or " : ", ";
        list += extensions[i];
    }
    return list;
}

std::string NamePatterns(TableFormatId format)
{
    return NamePatterns([format](const TableFormat& f) { return f.id == format; });
}

data::FileReadResult ReadPreview(TableFormatId format, PreviewGrid& preview,
                                 const std::filesystem::path& file, int sheetIndex,
                                 const data::TextSource& texts, std::vector<std::string>* sheetNames)
{
    data::FileReadResult read;
    const TableFormat& chosen = FormatOf(format);
    // A format that does not preview (in the table, only the list file) is refused with a message,
    // and the preview is left alone.
    if (!chosen.previews) {
        read.message = "The import does not read " + std::string(chosen.name) + "s: " + file.string();
    } else if (!chosen.workbook) {
        read.message = ReadCSVFile_utf8(preview, file, &read.warnings);
    } else {
        // A workbook is opened by its content: a .xls file that is really a .xlsx package still reads.
        WorkbookReadResult workbook = ReadExcelFile(preview, file, sheetIndex, texts);
        if (sheetNames)
            *sheetNames = std::move(workbook.sheetNames);
        // Only the FileReadResult part, the message and the warnings, is kept; the workbook
        // result's sheet index is dropped.
        read = std::move(static_cast<data::FileReadResult&>(workbook));
    }
    return read;
}

std::string WriteTable(TableFormatId format, const data::TableGrid& grid, const std::filesystem::path& file,
                       bool withTitles)
{
    // Only CSV and .xlsx are written, matching the writes flags; every other format falls through
    // to the refusal below.
    switch (format) {
    case TableFormatId::CommaSeparated:
        return data::WriteTableTxtFile(grid, file, withTitles);
    case TableFormatId::Xlsx:
        return WriteTableExcelFile(grid, file, withTitles);
    case TableFormatId::ListFile:
    case TableFormatId::Xlsm:
    case TableFormatId::Ods:
    case TableFormatId::Xls:
        break;
    }
    return "Unable to write to " + file.string() + " (the program does not write " +
           std::string(FormatOf(format).name) + "s)";
}

} // namespace barvell::exchange
