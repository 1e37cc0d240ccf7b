// Large workshops through the whole job (engine::Optimize, the shortage settlement included): many
// piece rows, a rack of offcut rows of one bar each, huge quantities. Each case runs once.
// Run: build-bench/bench/workshop_bench [--benchmark_filter=Rack]
#include "engine/cutting.h"

#include "../tests/engine/instance.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

using namespace barvell;

namespace {

engine::CuttingInput Input(const barvell::testing::Instance& instance)
{
    engine::CuttingInput input;
    for (const auto& s : instance.stocks)
        input.Stocks.push_back(
            {s.label, "Steel", s.length, std::to_string(s.length / 1000), 0, s.qty, s.cost, s.priority, ""});
    for (const auto& p : instance.pieces)
        input.Pieces.push_back(
            {p.label, "Steel", p.length, std::to_string(p.length / 1000), p.maxQty, p.qty, ""});
    return input;
}

void RunJob(benchmark::State& state, const engine::CuttingInput& input, int speed)
{
    engine::CuttingOutcome outcome;
    for (auto _ : state) {
        engine::EngineSettings settings;
        settings.SpeedLevel = speed;
        settings.BladeWidth = 3000;
        outcome = engine::Optimize(input, settings);
        benchmark::DoNotOptimize(outcome);
    }
    // A refused job is a result too (the time until the refusal counts).
    state.counters["refused"] = outcome.Ok() ? 0 : 1;
    int64_t bought = 0;
    for (const auto& p : outcome.Result.Purchases)
        bought += p.Bars;
    int64_t bars = 0;
    for (const auto& p : outcome.Result.Patterns.schemes)
        bars += p.p_number;
    state.counters["patterns"] = outcome.Result.Patterns.Count();
    state.counters["bars"] = static_cast<double>(bars);
    state.counters["bought"] = static_cast<double>(bought);
    // A digest of the plan (patterns, bars, pieces, bars to buy, random state) to compare builds by.
    uint64_t digest = 14695981039346656037ull;
    auto mix = [&digest](int64_t v) {
        for (int b = 0; b < 8; ++b) {
            digest ^= static_cast<uint64_t>(v >> (8 * b)) & 0xFF;
            digest *= 1099511628211ull;
        }
    };
    for (const auto& p : outcome.Result.Patterns.schemes) {
        mix(p.p_id);
        mix(p.p_number);
        for (const auto& e : p.counts) {
            mix(e.index);
            mix(e.count);
        }
    }
    for (const auto& p : outcome.Result.Purchases)
        mix(p.Bars);
    mix(outcome.Result.Settings.EngineRandomState);
    state.counters["digest"] = static_cast<double>(digest & 0xFFFFFFFFu);
}

// n piece types of quantity 1 to 3 over three bar lengths.
void BM_PieceRows(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    RunJob(state, Input(barvell::testing::Generate(2026, n, 2 * n, 3)), 2);
}

// The medium demand (100 types, 2,000 pieces) over a rack of `rows` offcut rows of one bar each
// (3 to 12 m); with `supplier`, a bought 6 m bar beside them that suffices for the rest.
barvell::testing::Instance Rack(int rows, bool supplier)
{
    auto instance = barvell::testing::Generate(2026, 100, 2000, 3);
    instance.stocks.clear();
    if (supplier)
        instance.stocks.push_back({"S6000", 6000 * 1000, 600, 6000 * 3, 1});
    barvell::testing::SplitMix rng(200);
    for (int i = 0; i < rows; ++i) {
        const int32_t mm = rng.Range(3000, 12000);
        instance.stocks.push_back({"R" + std::to_string(i + 1), mm * 1000, 1, mm * 3, 0});
    }
    return instance;
}

void BM_OffcutRack(benchmark::State& state)
{
    RunJob(state, Input(Rack(static_cast<int>(state.range(0)), true)), 2);
}

void BM_OffcutRackShort(benchmark::State& state)
{
    RunJob(state, Input(Rack(static_cast<int>(state.range(0)), false)), 2);
}

// Three types of 10^6, 2 x 10^6 and 5 x 10^5 pieces on three bar lengths with enough stock.
void BM_HugeQuantities(benchmark::State& state)
{
    barvell::testing::Instance instance;
    instance.pieces = {{"A", 1250 * 1000, 1000000, 1000000},
                       {"B", 800 * 1000, 2000000, 2000000},
                       {"C", 2300 * 1000, 500000, 500000}};
    instance.stocks = {{"S6000", 6000 * 1000, 700000, 18000, 0},
                       {"S12000", 12000 * 1000, 350000, 36000, 0},
                       {"S7200", 7200 * 1000, 600000, 21600, 1}};
    RunJob(state, Input(instance), 2);
}

// One type of 10^9 pieces with a few bars on hand: more bars than a search can plan, refused.
void BM_OneHugeType(benchmark::State& state)
{
    barvell::testing::Instance instance;
    instance.pieces = {{"A", 1000 * 1000, 1000000000, 1000000000}};
    instance.stocks = {{"S6000", 6000 * 1000, 20, 18000, 0}};
    RunJob(state, Input(instance), 2);
}

// One type of `pieces` pieces with bars enough on hand (5 pieces a bar).
void BM_OneHugeTypeStocked(benchmark::State& state)
{
    const auto pieces = static_cast<int32_t>(state.range(0));
    barvell::testing::Instance instance;
    instance.pieces = {{"A", 1000 * 1000, pieces, pieces}};
    instance.stocks = {{"S6000", 6000 * 1000, pieces / 5 + 10, 18000, 0}};
    RunJob(state, Input(instance), 2);
}

} // namespace

BENCHMARK(BM_PieceRows)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OffcutRack)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OffcutRackShort)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HugeQuantities)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OneHugeType)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OneHugeTypeStocked)->Arg(1000000)->Arg(1000000000)->Unit(benchmark::kMillisecond)->Iterations(1);
