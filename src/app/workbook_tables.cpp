/*
 * Loads a table from a workbook's first worksheet and writes a table for the command line.
 * ReadTableWorkbook reads a preview, then settles the column mapping in one of three ways: it
 * refuses ambiguous titles, loads a remembered mapping section, or pairs columns in order. Only
 * when nothing was refused does ImportCopy write the grid and totals, so every early return leaves
 * them untouched. WriteTableForCommandLine picks its format from the file name.
 */
#include "app/workbook_tables.h"

#include "data/plain_text.h"
#include "data/profile_file.h"
#include "data/text_util.h"
#include "exchange/import_mapping.h"
#include "exchange/table_formats.h"
#include "exchange/table_import.h"

namespace barvell::app {

data::Outcome ReadTableWorkbook(Workspace& ws, data::TableGrid& grid, data::TableTotals& totals,
                                const std::filesystem::path& file, std::vector<std::string>* warnings)
{
    const auto& texts = ws.Settings.Captions;
    exchange::PreviewGrid preview;
    data::FileReadResult read = exchange::ReadPreview(exchange::TableFormatId::Xlsx, preview, file, 0, texts);
    data::Outcome outcome;
    if (!read.Ok()) {
        outcome.message = std::move(read.message);
        return outcome;
    }
    // The mapping is built from the grid's title row, so the refusals below name the table's own
    // column titles.
    exchange::ImportMapping mapping(texts.Text("Ignore Caption"), grid.Row(0));
    const data::ProfileFile mappingFile(exchange::MappingFilePath(ws.StartFolder));
    std::string refused = mapping.AmbiguousTitles();
    if (!refused.empty()) {
        refused = "The workbook " + file.string() + " is not read: in the " +
                  (grid.Kind() == data::TableKind::Stocks ? "stocks" : "pieces") + " table " + refused;
    } else if (mappingFile.SectionExists(exchange::MappingSection(grid.Kind()))) {
        refused = mapping.Load(mappingFile, grid.Kind());
        if (!refused.empty())
            refused = "The workbook " + file.string() + " is not read: " + refused;
    } else {
        // With no remembered section, every table column is selected in order with the index one
        // higher, one selection per grid column.
        for (int col = 0; col < grid.ColCount(); ++col)
            mapping.Select(col, col + 1);
    }
    if (!refused.empty()) {
        outcome.message = std::move(refused);
        return outcome;
    }
    exchange::ImportCopy(preview, mapping.FieldMap(), grid, totals, texts);
    // Preview warnings are passed on only after a successful copy; a null warnings pointer drops
    // them.
    if (warnings)
        for (std::string& warning : read.warnings)
            warnings->push_back(std::move(warning));
    return outcome;
}

std::string WriteTableForCommandLine(const data::TableGrid& grid, const std::filesystem::path& file)
{
    // A name whose extension names no format, or a format that cannot write, falls back to
    // comma-separated output.
    const exchange::TableFormat* named = exchange::FormatOfName(file);
    return exchange::WriteTable(named && named->writes ? named->id : exchange::TableFormatId::CommaSeparated,
                                grid, file, false);
}

} // namespace barvell::app
