// The cutting diagrams of large results: the geometry of every pattern (BuildCuttingPlan) and the
// pages of the printed plan (CuttingPlanPages), for 200 and 2,000 patterns.
// Run: build-bench/bench/diagrams_bench
#include "engine/cutting.h"
#include "printing/cutting_diagram.h"
#include "printing/cutting_plan_pages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace barvell;

namespace {

// Added to every scaled piece and bar length below, and passed as the blade width of the result
// and of both diagram settings, so all of them carry the same value.
constexpr int32_t Blade = 3000;
// Piece lengths step by 20 from 250, so type 59 is 1430 long; the pattern indexes below are taken
// modulo this count.
constexpr int PieceTypes = 60;

// A result of `count` patterns on 6000 bars over 60 piece types of 250 to 1430 units, each
// pattern holding four piece types (about a dozen pieces), as a long job leaves it.
engine::CuttingResult LargeResult(int count)
{
    auto pieces = std::make_shared<engine::TPanels>();
    for (int i = 0; i < PieceTypes; ++i) {
        engine::T2DStock p;
        p.p_lab = "Piece " + std::to_string(i + 1);
        p.disp_XSize = std::to_string(250 + 20 * i);
        // Scaled length plus one blade: type 0 gives 250 * 1000 + 3000 = 253000.
        p.p_cx = (250 + 20 * i) * 1000 + Blade;
        p.p_cy = 1000 + Blade;
        p.p_id = i;
        pieces->AddPanel(p);
    }
    engine::CuttingResult result;
    for (int n = 0; n < count; ++n) {
        engine::TPacket pattern(pieces);
        // Labels cycle through seven values and bar counts through 1 to 5, so many patterns share
        // a label.
        pattern.p_lab = "Bar " + std::to_string(n % 7);
        pattern.MatType = "Steel";
        pattern.disp_XSize = "6000";
        pattern.p_cx = 6000 * 1000 + Blade;
        pattern.p_cy = 1000 + Blade;
        pattern.p_number = 1 + n % 5;
        int64_t used = 0;
        for (int k = 0; k < 4; ++k) {
            // Steps of 7 per pattern and 13 per slot spread the four types over all 60; pattern 0
            // takes types 0, 13, 26 and 39.
            const int index = (n * 7 + k * 13) % PieceTypes;
            const int64_t length = (*pieces)[index].p_cx;
            // Up to three of a type, fewer when the bar is nearly full: after three of type 59 (3
            // * 1433000 = 4299000), the rest of 6003000 is 1704000, room for one more.
            const int32_t fit = static_cast<int32_t>(std::min<int64_t>(3, (pattern.p_cx - used) / length));
            // A type whose count is already set is left as it is, and a fit of zero leaves the
            // type out of the pattern.
            if (fit > 0 && pattern.number(index) == 0) {
                pattern.SetNumber(index, fit);
                used += fit * length;
            }
        }
        result.Patterns.schemes.push_back(std::move(pattern));
    }
    result.Settings.BladeWidth = Blade;
    return result;
}

void BuildPlan(benchmark::State& state)
{
    // The result is built once, outside the timed loop, so only BuildCuttingPlan is measured.
    const engine::CuttingResult result = LargeResult(static_cast<int>(state.range(0)));
    printing::DiagramSettings settings;
    settings.BladeWidth = Blade;
    settings.MinOffcutLength = 500000;
    settings.OffcutPrefix = "R-";
    for (auto _ : state) {
        printing::CuttingPlan plan = printing::BuildCuttingPlan(result, settings);
        benchmark::DoNotOptimize(plan);
    }
    // Items are patterns, so the report gives patterns per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildPlan)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void LayOutPages(benchmark::State& state)
{
    printing::DiagramSettings settings;
    settings.BladeWidth = Blade;
    // Built once from a fresh result with only the blade width set, so the loop times page layout
    // alone.
    const printing::CuttingPlan plan =
        printing::BuildCuttingPlan(LargeResult(static_cast<int>(state.range(0))), settings);
    printing::CuttingPlanTexts texts;
    texts.Title = "Benchmark";
    const printing::PrintablePage a4{4394, 6449, 600};
    printing::DrawingFont font;
    font.pixelHeight = 72;
    size_t pages = 0;
    for (auto _ : state) {
        printing::Drawing doc = printing::CuttingPlanPages(plan, texts, a4, font);
        // Kept from the last iteration and reported as the pages counter.
        pages = doc.pages.size();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LayOutPages)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
