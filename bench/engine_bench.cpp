// Whole engine runs on generated instances. Run: build/bench/engine_bench
#include "engine/optimize2d.h"

#include "../tests/engine/instance.h"

#include <benchmark/benchmark.h>

using namespace barvell::engine;
using barvell::testing::Generate;
using barvell::testing::Load;

namespace {

void RunInstance(benchmark::State& state, int types, int pieces, int stocks, int speed)
{
    const auto instance = Generate(2026, types, pieces, stocks);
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
        patterns = engine.best_result.Count();
        benchmark::DoNotOptimize(patterns);
    }
    state.counters["patterns"] = patterns;
}

void BM_Small(benchmark::State& state)
{
    RunInstance(state, 10, 100, 2, 2);
}
void BM_Medium(benchmark::State& state)
{
    RunInstance(state, 100, 2000, 3, 2);
}
void BM_Large(benchmark::State& state)
{
    RunInstance(state, 1000, 10000, 4, 2);
}
void BM_Staged(benchmark::State& state)
{
    RunInstance(state, 2500, 5000, 2, 0);
}

void BM_BestDimension(benchmark::State& state)
{
    const auto instance = Generate(77, 30, 300, 1);
    TPanels parts;
    for (const auto& p : instance.pieces) {
        T2DStock s;
        s.p_lab = p.label;
        s.p_cx = p.length + 3000;
        s.p_number = p.maxQty;
        parts.AddPanel(s);
    }
    std::array<int32_t, 10> lengths{};
    for (auto _ : state)
        benchmark::DoNotOptimize(TSeeds::FindTheBestPanelDimension(parts, 2000000, 9000000, lengths));
}

} // namespace

BENCHMARK(BM_Small)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Medium)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Large)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Staged)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BestDimension)->Unit(benchmark::kMillisecond);
