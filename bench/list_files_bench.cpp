// Merging long list files into a table (Append). Run: build-bench/bench/list_files_bench
#include "data/list_files.h"
#include "data/profile_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace barvell::data;

namespace {

// A stock list file of `records` records; every `repeat`-th one repeats an earlier record so
// that some merge into rows instead of filling new ones.
std::string StockListText(int records, int repeat)
{
    // Lines end in CR LF, and the OPTIONS section comes before the records.
    std::string text = "[OPTIONS]\r\nISBESTDIMENSION=0\r\n";
    for (int n = 1; n <= records; ++n) {
        // With repeat 10, record 20 takes id 2 and so the label and length of record 2; a repeat
        // of 0 or less keeps every id distinct.
        const int id = repeat > 0 && n % repeat == 0 ? n / repeat : n;
        text += "[SHEET" + std::to_string(n) + "]\r\nLABEL=Bar " + std::to_string(id) +
                "\r\nTYPE=Steel\r\nLENGTH=" + std::to_string(1000 + id % 5000) +
                "\r\nQTY=3\r\nCOST=12.5\r\nPRIORITY=0\r\nCOMMENT=\r\n";
    }
    return text;
}

void AppendRecordsInMemory(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    ProfileFile file;
    // Parsed once, so the loop times only the merge into a new table.
    file.SetText(StockListText(records, 10));
    for (auto _ : state) {
        // A new table in each iteration, so merged rows never carry over from the one before.
        TableGrid sheets(TableKind::Stocks);
        std::string error = AppendListProfile(sheets, file).message;
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(sheets.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(AppendRecordsInMemory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole Append of a file: reading, parsing and merging.
void AppendFileFromDisk(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    // The process id keeps concurrent runs from sharing one file.
    const auto path =
        std::filesystem::temp_directory_path() / ("barvell-bench-" + std::to_string(::getpid()) + ".stk");
    {
        ProfileFile file;
        file.SetText(StockListText(records, 10));
        if (!file.SaveAs(path).empty()) {
            state.SkipWithError("cannot write the list file");
            return;
        }
    }
    for (auto _ : state) {
        TableGrid sheets(TableKind::Stocks);
        std::string error = AppendListFile(sheets, path).message;
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            // break rather than return, so the file is still removed below.
            break;
        }
        benchmark::DoNotOptimize(sheets.RowCount());
    }
    // The error_code overload of remove does not throw if removal fails.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(AppendFileFromDisk)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
