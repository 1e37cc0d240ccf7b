// Reading a 10,000-row workbook into the import preview, and writing one: the whole import path of
// "Open EXCEL file" (unzip, XML, cell texts, row rules) and of the workbook export.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/table_grid.h"
#include "exchange/excel_preview.h"
#include "exchange/xlsx_writer.h"

namespace {

using namespace barvell;

// Answers every text request with one fixed string, so the import runs without a caption table.
class NoTexts : public data::TextSource
{
  public:
    std::string Text(std::string_view) const override { return "need EXCEL"; }
};

// A stocks table of rows rows of typical cells.
data::TableGrid MakeStocks(int rows)
{
    data::TableGrid grid(data::TableKind::Stocks, rows + 1);
    // Row 0 is the header; the grid has rows + 1 rows, so data rows run from 1 to rows.
    grid.SetRow(0, {"Name", "Stocks Type", "Length", "Quantity", "Price", "priority", "note"});
    for (int r = 1; r <= rows; ++r)
        grid.SetRow(r, {"Bar " + std::to_string(r), "Steel " + std::to_string(r % 7),
                        std::to_string(1000 + r % 5000), std::to_string(r % 40 + 1),
                        std::to_string(r % 90) + ".5", std::to_string(r % 10), r % 3 ? "" : "from supplier"});
    return grid;
}

std::filesystem::path WorkbookOf(int rows)
{
    // Named by row count, so the two sizes use different files.
    const auto file =
        std::filesystem::temp_directory_path() / ("barvell-bench-" + std::to_string(rows) + ".xlsx");
    // A failed write throws, because without the file the benchmark has nothing to read.
    if (!exchange::WriteSheetsExcelFile(MakeStocks(rows), file, true).empty())
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

void ReadWorkbookIntoPreview(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    // Written once before timing, so the loop measures only reading.
    const auto file = WorkbookOf(rows);
    NoTexts texts;
    for (auto _ : state) {
        // A new preview in each iteration, and sheet 0 is the one read.
        exchange::PreviewGrid preview;
        const auto result = exchange::ReadExcelFile(preview, file, 0, texts);
        if (!result.Ok())
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(preview.RowCount());
    }
    state.counters["rows"] = rows;
    std::filesystem::remove(file);
}
BENCHMARK(ReadWorkbookIntoPreview)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void WriteWorkbook(benchmark::State& state)
{
    const data::TableGrid grid = MakeStocks(static_cast<int>(state.range(0)));
    // Each iteration overwrites the same path, and the file is removed at the end.
    const auto file = std::filesystem::temp_directory_path() / "barvell-bench-write.xlsx";
    for (auto _ : state) {
        const std::string error = exchange::WriteSheetsExcelFile(grid, file, true);
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(file);
}
BENCHMARK(WriteWorkbook)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
