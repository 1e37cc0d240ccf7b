// The optimal-plans method against the standard engine on the classic families of cutting
// instances, generated with fixed seeds. Prints one line per instance and a table per family.
// Run: build/bench/optimal_bench [family] [time limit in seconds] [instance]
// Times are CPU times of this thread (the machine may be shared).
#include "engine/optimize2d.h"
#include "optimal/engine_plan.h"

#include "../tests/engine/instance.h"
#include "../tests/optimal/plan_on_engine.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

using barvell::testing::Instance;
using barvell::testing::SplitMix;

namespace {

// Every length is multiplied by it, so a capacity of 150 becomes 150000.
constexpr int32_t Unit = 1000; // scaled value of one length unit

// One instance with its family and name, used for filtering and for the report; blade is the kerf
// given to both engines, and singleLength picks how Objective counts the result.
struct Case
{
    std::string family;
    std::string name;
    Instance instance;
    int32_t blade = 0;
    bool singleLength = true;
};

// Item lengths drawn one by one, then gathered into types with their counts.
Instance FromItems(const std::vector<int32_t>& items, int32_t capacity)
{
    // greater<> orders the map longest first, so piece types are added by falling length, and
    // equal lengths merge into one type with a higher count.
    std::map<int32_t, int32_t, std::greater<>> counts;
    for (int32_t length : items)
        ++counts[length];
    Instance in;
    // The stock offers one bar per item, enough for a plan of one item per bar; its last two
    // fields are zero.
    in.stocks.push_back({"S", capacity * Unit, static_cast<int32_t>(items.size()), 0, 0});
    for (const auto& [length, count] : counts)
        in.pieces.push_back({"P" + std::to_string(length), length * Unit, count, count});
    return in;
}

// Uniform: capacity 150, items of 20 to 100.
Case Uniform(int items, uint64_t seed)
{
    SplitMix rng(seed);
    std::vector<int32_t> lengths;
    for (int i = 0; i < items; ++i)
        lengths.push_back(rng.Range(20, 100));
    return {"uniform", "u" + std::to_string(items) + "_" + std::to_string(seed), FromItems(lengths, 150)};
}

// Hardest-classic-like: capacity 100000, 160 to 200 items between a quarter and a half of the bar,
// so every bar holds two or three; the LP bound is tight but rounding it is hard.
Case QuarterToHalf(int items, uint64_t seed)
{
    SplitMix rng(seed);
    std::vector<int32_t> lengths;
    for (int i = 0; i < items; ++i)
        lengths.push_back(rng.Range(25001, 49999));
    return {"hard", "h" + std::to_string(items) + "_" + std::to_string(seed), FromItems(lengths, 100000)};
}

// Triplets: capacity 1000, every bar of the optimum holds three items that fill it exactly.
Case Triplets(int items, uint64_t seed)
{
    SplitMix rng(seed);
    std::vector<int32_t> lengths;
    // items / 3 triplets, so 60 items give 20 full bars in the optimum.
    for (int t = 0; t < items / 3; ++t) {
        const int32_t first = rng.Range(380, 490);
        // The upper bound keeps second no larger than third: with first = 400, second ranges from
        // 250 to 300 and third from 350 down to 300.
        const int32_t second = rng.Range(250, (1000 - first) / 2);
        lengths.insert(lengths.end(), {first, second, 1000 - first - second});
    }
    return {"triplets", "t" + std::to_string(items) + "_" + std::to_string(seed), FromItems(lengths, 1000)};
}

// Wide spread: capacity 10000, item types of 1 % to 80 % of it, demands 1 to 100.
Case WideSpread(int types, uint64_t seed)
{
    SplitMix rng(seed);
    std::map<int32_t, int32_t, std::greater<>> counts;
    // Draws continue until there are `types` distinct lengths; emplace keeps the first count for a
    // length drawn twice and drops the new draw.
    while (static_cast<int>(counts.size()) < types)
        counts.emplace(rng.Range(100, 8000), rng.Range(1, 100));
    Instance in;
    int32_t total = 0;
    for (const auto& [length, count] : counts) {
        in.pieces.push_back({"P" + std::to_string(length), length * Unit, count, count});
        total += count;
    }
    // One bar per piece, enough for any plan.
    in.stocks.push_back({"S", 10000 * Unit, total, 0, 0});
    return {"wide", "w" + std::to_string(types) + "_" + std::to_string(seed), in};
}

// Several lengths: three stock lengths with prices, 20 to 200 types, kerf 3.
Case SeveralLengths(int types, uint64_t seed)
{
    SplitMix rng(seed);
    Instance in;
    int32_t total = 0;
    for (int i = 0; i < types; ++i) {
        const int32_t count = rng.Range(1, 20);
        in.pieces.push_back({"P" + std::to_string(i + 1), rng.Range(150, 2900) * Unit, count, count});
        total += count;
    }
    // Three stock lengths, each offered as many times as there are pieces and priced at 60, 66 and
    // 115 scaled units.
    in.stocks = {{"S6000", 6000 * Unit, total, 60 * Unit, 0},
                 {"S6500", 6500 * Unit, total, 66 * Unit, 0},
                 {"S12000", 12000 * Unit, total, 115 * Unit, 0}};
    // singleLength false makes Objective weigh each bar by its length instead of counting bars.
    Case c{"lengths", "m" + std::to_string(types) + "_" + std::to_string(seed), in, 3 * Unit, false};
    return c;
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    // 52 cases in all (15 uniform, 10 triplets, 10 hard, 9 wide, 8 lengths), in the order the
    // family table follows.
    for (int items : {120, 250, 500})
        for (uint64_t seed = 1; seed <= 5; ++seed)
            cases.push_back(Uniform(items, seed));
    for (int items : {60, 120})
        for (uint64_t seed = 1; seed <= 5; ++seed)
            cases.push_back(Triplets(items, seed));
    for (int items : {160, 200})
        for (uint64_t seed = 1; seed <= 5; ++seed)
            cases.push_back(QuarterToHalf(items, seed));
    for (int types : {50, 100, 200})
        for (uint64_t seed = 1; seed <= 3; ++seed)
            cases.push_back(WideSpread(types, seed));
    for (int types : {20, 50, 100, 200})
        for (uint64_t seed = 1; seed <= 2; ++seed)
            cases.push_back(SeveralLengths(types, seed));
    return cases;
}

double CpuSeconds()
{
    // The planning runs on this thread only, so the process's CPU time is the plan's.
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The objective of an engine result in the unit of the plan: bars for one stock length, the
// stock length used otherwise.
double Objective(const barvell::engine::TOptimize2d& engine, bool singleLength, int32_t blade)
{
    // For single-length families the sum of p_number is the bar count; otherwise each pattern adds
    // real_cx(blade) times its bar count.
    double total = 0.0;
    for (const auto& p : engine.best_result.schemes)
        total += singleLength ? p.p_number : static_cast<double>(p.real_cx(blade)) * p.p_number;
    return total;
}

struct Row
{
    // optimal and standard are Objective values, bound is the plan's lower bound, and the times
    // are CPU seconds.
    double optimal = 0, bound = 0, optimalSeconds = 0, standard = 0, standardSeconds = 0;
    bool proven = false;
    std::string notes;
};

double Median(std::vector<double> v)
{
    // Sorts a copy; for an even count it returns the upper middle value, so for four times it is
    // the third smallest; an empty list gives 0.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // No family argument, or "all", runs every family; any other value runs only the family of
    // that name.
    const std::string only = argc > 1 ? argv[1] : "";
    const double limit = argc > 2 ? std::stod(argv[2]) : 10.0;
    // An instance name such as u120_1 runs that case alone.
    const std::string instance = argc > 3 ? argv[3] : "";
    std::map<std::string, std::vector<Row>> families;
    // families is sorted by name, while order keeps the order in which families first appear, so
    // the table follows AllCases.
    std::vector<std::string> order;
    for (const Case& c : AllCases()) {
        if ((!only.empty() && only != "all" && c.family != only) || (!instance.empty() && c.name != instance))
            continue;
        Row row;
        {
            barvell::engine::EngineSettings settings;
            settings.BladeWidth = c.blade;
            barvell::engine::TOptimize2d engine(settings);
            barvell::testing::Load(engine, c.instance);
            barvell::optimal::PlanOptions options;
            options.timeLimitSeconds = limit;
            barvell::optimal::Plan plan;
            const double start = CpuSeconds();
            // Only this call is timed; it fills both plan and engine.best_result.
            const std::string error = barvell::testing::RunPlan(engine, options, plan);
            row.optimalSeconds = CpuSeconds() - start;
            // A non-empty message from RunPlan or Violation prints the case and ends the program
            // with 1, with no table.
            const std::string violation = barvell::testing::Violation(engine.best_result, c.instance);
            if (!error.empty() || !violation.empty()) {
                std::printf("%s: %s%s\n", c.name.c_str(), error.c_str(), violation.c_str());
                return 1;
            }
            row.optimal = Objective(engine, c.singleLength, c.blade);
            row.bound = plan.lowerBound;
            row.proven = plan.Proven();
            row.notes = " rounds " + std::to_string(plan.pricingRounds) + " steps " +
                        std::to_string(plan.fixingSteps) + " nodes " + std::to_string(plan.searchNodes) +
                        " columns " + std::to_string(plan.columns) + " work " +
                        std::to_string(plan.work / 1000000) + "M (" +
                        std::to_string(static_cast<int64_t>(static_cast<double>(plan.work) /
                                                            std::max(row.optimalSeconds, 1e-3) / 1e6)) +
                        "M/s)" + std::string(plan.workLimitReached ? " budget spent" : "") +
                        std::string(plan.timedOut ? " time-out" : "") +
                        (plan.improvedByBranching ? " branched" : "") +
                        (plan.standardKept ? " standard plan kept" : "");
        }
        {
            barvell::engine::EngineSettings settings;
            settings.BladeWidth = c.blade;
            // The standard engine runs at speed level 2 with the same blade; if it returns an
            // error, standard is set to -1.
            settings.SpeedLevel = 2;
            barvell::engine::TOptimize2d engine(settings);
            barvell::testing::Load(engine, c.instance);
            const double start = CpuSeconds();
            const std::string error = engine.Run();
            row.standardSeconds = CpuSeconds() - start;
            row.standard = error.empty() ? Objective(engine, c.singleLength, c.blade) : -1;
        }
        std::printf("%-10s %-12s optimal %10.0f bound %10.0f %s %6.2f s | standard %10.0f %6.2f s%s\n",
                    c.family.c_str(), c.name.c_str(), row.optimal, row.bound,
                    row.proven ? "proven" : "open  ", row.optimalSeconds, row.standard, row.standardSeconds,
                    row.notes.c_str());
        // Flushed after each case, so each line shows as soon as that case is done.
        std::fflush(stdout);
        // A family seen for the first time is appended to order.
        if (!families.count(c.family))
            order.push_back(c.family);
        families[c.family].push_back(row);
    }
    std::printf("\n| family | instances | optimal: at bound | excess over bound | median s | worst s | "
                "standard: at bound | excess over bound | median s | worst s |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const std::string& family : order) {
        const auto& rows = families[family];
        int proven = 0, standardAtBound = 0;
        double excess = 0, standardExcess = 0, bounds = 0;
        std::vector<double> times, standardTimes;
        for (const Row& r : rows) {
            proven += r.proven;
            // The comparison adds as 0 or 1, counting the cases where the standard result is at or
            // below the bound.
            standardAtBound += r.standard <= r.bound;
            excess += r.optimal - r.bound;
            standardExcess += r.standard - r.bound;
            bounds += r.bound;
            times.push_back(r.optimalSeconds);
            standardTimes.push_back(r.standardSeconds);
        }
        // Only the lengths family reports excess as a share of the summed bounds, while the other
        // families count bars.
        const bool bars = family != "lengths";
        auto amount = [&](double v) {
            char text[64];
            if (bars)
                std::snprintf(text, sizeof text, "%.0f bars", v);
            else
                std::snprintf(text, sizeof text, "%.3f %%", v / bounds * 100.0);
            return std::string(text);
        };
        std::printf("| %s | %zu | %d | %s | %.2f | %.2f | %d | %s | %.2f | %.2f |\n", family.c_str(),
                    rows.size(), proven, amount(excess).c_str(), Median(times),
                    *std::max_element(times.begin(), times.end()), standardAtBound,
                    amount(standardExcess).c_str(), Median(standardTimes),
                    *std::max_element(standardTimes.begin(), standardTimes.end()));
    }
    return 0;
}
