// Whole engine runs on generated instances. Run: build/bench/engine_bench
#include "engine/optimize2d.h"

#include "../tests/engine/instance.h"

#include <benchmark/benchmark.h>

using namespace barvell::engine;
using barvell::testing::Generate;
using barvell::testing::Load;

namespace {

// Each iteration builds, loads and runs a new engine, so the time includes loading the instance; a
// run that returns an error message stops the benchmark with that message.
void RunInstance(benchmark::State& state, const barvell::testing::Instance& instance, int speed)
{
    int patterns = 0;
    for (auto _ : state) {
        EngineSettings settings;
        settings.SpeedLevel = speed;
        settings.BladeWidth = 3000;
        TOptimize2d engine(settings);
        Load(engine, instance);
        std::string error = engine.Run();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Only the last iteration's pattern count reaches the patterns counter.
        patterns = engine.best_result.Count();
        benchmark::DoNotOptimize(patterns);
    }
    state.counters["patterns"] = patterns;
}

void BM_Small(benchmark::State& state)
{
    // The fixed seed 2026 gives the same instance on every run, so times can be compared between
    // builds.
    RunInstance(state, Generate(2026, 10, 100, 2), 2);
}
void BM_Medium(benchmark::State& state)
{
    RunInstance(state, Generate(2026, 100, 2000, 3), 2);
}
void BM_Large(benchmark::State& state)
{
    RunInstance(state, Generate(2026, 1000, 10000, 4), 2);
}
void BM_Staged(benchmark::State& state)
{
    // The same seed as the other cases, but at speed level 0 instead of 2.
    RunInstance(state, Generate(2026, 2500, 5000, 2), 0);
}
// The medium demand over 200 stock rows of one material type, one bar each, of lengths between
// 3 and 12 m: the offcuts that an update turned into stock rows.
void BM_ManyStockRows(benchmark::State& state)
{
    auto instance = Generate(2026, 100, 2000, 3);
    // The generated stock rows are replaced, while the pieces stay as generated.
    instance.stocks.clear();
    barvell::testing::SplitMix rng(200);
    for (int i = 0; i < 200; ++i) {
        const int32_t mm = rng.Range(3000, 12000);
        // One bar per row, of mm * 1000 scaled units, so a 5000 mm draw gives length 5000000.
        instance.stocks.push_back({"R" + std::to_string(i + 1), mm * 1000, 1, mm * 3, 0});
    }
    RunInstance(state, instance, 2);
}

void BM_BestDimension(benchmark::State& state)
{
    const auto instance = Generate(77, 30, 300, 1);
    TPanels parts;
    for (const auto& p : instance.pieces) {
        T2DStock s;
        s.p_lab = p.label;
        // Each part length carries a 3000 blade width, like the runs above, and its count is the
        // piece's maxQty.
        s.p_cx = p.length + 3000;
        s.p_number = p.maxQty;
        parts.AddPanel(s);
    }
    // One array shared by all iterations.
    std::array<int32_t, 10> lengths{};
    for (auto _ : state)
        benchmark::DoNotOptimize(TSeeds::FindTheBestPanelDimension(parts, 2000000, 9000000, lengths));
}

} // namespace

BENCHMARK(BM_Small)->Unit(benchmark::kMillisecond);
// The long cases run exactly one iteration each.
BENCHMARK(BM_Medium)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Large)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Staged)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ManyStockRows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BestDimension)->Unit(benchmark::kMillisecond);
