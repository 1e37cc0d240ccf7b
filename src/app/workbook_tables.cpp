#include "app/workbook_tables.h"

#include "data/plain_text.h"
#include "data/profile_file.h"
#include "data/text_util.h"
#include "exchange/excel_preview.h"
#include "exchange/import_mapping.h"
#include "exchange/table_import.h"
#include "exchange/xlsx_writer.h"

namespace barvell::app {

namespace {

std::string Extension(const std::filesystem::path& file)
{
    return data::AsciiLower(file.extension().string());
}

} // namespace

bool IsWorkbookName(const std::filesystem::path& file)
{
    const std::string ext = Extension(file);
    return ext == ".xlsx" || ext == ".xlsm" || ext == ".ods" || ext == ".xls";
}

bool IsXlsxName(const std::filesystem::path& file)
{
    return Extension(file) == ".xlsx";
}

data::Outcome ReadTableWorkbook(Workspace& ws, data::TableGrid& grid, data::TableTotals& totals,
                                const std::filesystem::path& file, std::vector<std::string>* warnings)
{
    const auto& texts = ws.Settings.Captions;
    exchange::PreviewGrid preview;
    exchange::WorkbookReadResult read = exchange::ReadExcelFile(preview, file, 0, texts);
    data::Outcome outcome;
    if (!read.Ok()) {
        outcome.message = read.message;
        return outcome;
    }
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
        for (int col = 0; col < grid.ColCount(); ++col)
            mapping.Select(col, col + 1);
    }
    if (!refused.empty()) {
        outcome.message = std::move(refused);
        return outcome;
    }
    exchange::ImportCopy(preview, mapping.FieldMap(), grid, totals, texts);
    if (warnings)
        for (std::string& warning : read.warnings)
            warnings->push_back(std::move(warning));
    return outcome;
}

std::string WriteTableForCommandLine(const data::TableGrid& grid, const std::filesystem::path& file)
{
    if (IsXlsxName(file))
        return exchange::WriteTableExcelFile(grid, file, false);
    return data::WriteTableTxtFile(grid, file, false);
}

} // namespace barvell::app
