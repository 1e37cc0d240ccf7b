// Large tables: reading and checking many piece rows, and handing them to the engine.
// Run: build-bench/bench/scale_bench
#include "app/job_inputs.h"
#include "captions/caption_table.h"
#include "data/table_grid.h"
#include "data/tables.h"
#include "engine/optimize2d.h"

#include "../tests/engine/instance.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace barvell;

namespace {

// n piece rows of one material type, lengths 150..2400 mm, quantities 1..3.
data::TableGrid PieceGrid(int n)
{
    data::TableGrid grid(data::TableKind::Pieces, n + 1);
    barvell::testing::SplitMix rng(5);
    for (int row = 1; row <= n; ++row) {
        const std::string qty = std::to_string(rng.Range(1, 3));
        grid.SetRow(row, {"P" + std::to_string(row), "Steel", std::to_string(rng.Range(150, 2400)), qty, qty,
                          "note " + std::to_string(row)});
    }
    return grid;
}

std::vector<engine::TOptimize2d::PieceToAdd> Pieces(int n)
{
    std::vector<engine::TOptimize2d::PieceToAdd> pieces;
    barvell::testing::SplitMix rng(5);
    for (int i = 0; i < n; ++i) {
        const int32_t mm = rng.Range(150, 2400);
        const int32_t qty = rng.Range(1, 3);
        pieces.push_back({"P" + std::to_string(i + 1), std::to_string(mm), "", mm * 1000, 1000, qty, qty,
                          engine::shRect, nullptr});
    }
    return pieces;
}

// The job's check of the pieces table (every cell read as its column's value).
void BM_ReadPieceRows(benchmark::State& state)
{
    const data::TableGrid filled = PieceGrid(static_cast<int>(state.range(0)));
    const captions::CaptionTable texts;
    for (auto _ : state) {
        state.PauseTiming();
        data::TableGrid grid = filled;
        engine::TPanels items;
        engine::TPanels wanted;
        state.ResumeTiming();
        const data::Outcome outcome = app::ReadPartsGrid(grid, texts, items, wanted);
        benchmark::DoNotOptimize(outcome);
        state.counters["rows"] = items.Count();
    }
}

// The engine filled with the pieces of one material type, all at once, and numbered for a run.
void BM_AddPieces(benchmark::State& state)
{
    const auto pieces = Pieces(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::EngineSettings settings;
        engine::TOptimize2d optimizer(settings);
        const std::string refusal = optimizer.AddParts(pieces);
        optimizer.GenAllPartsId();
        benchmark::DoNotOptimize(refusal);
        state.counters["pieces"] = optimizer.parts.Count();
    }
}

// The same one piece at a time (a label check and a sorted insertion per piece).
void BM_AddPiecesOneByOne(benchmark::State& state)
{
    const auto pieces = Pieces(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::EngineSettings settings;
        engine::TOptimize2d optimizer(settings);
        for (const auto& p : pieces)
            optimizer.AddPart(p.label, p.dispX, "1", p.comment, p.cx, p.cy, false, p.number, p.minNumber,
                              p.shape, p.edge);
        optimizer.GenAllPartsId();
        state.counters["pieces"] = optimizer.parts.Count();
    }
}

} // namespace

BENCHMARK(BM_ReadPieceRows)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPieces)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPiecesOneByOne)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
