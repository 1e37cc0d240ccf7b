/*
 * Runs the planning job in "optimal" mode on generated workshops and checks the quality bound it
 * reports against the plan it returns. Random is a SplitMix64 step, so a Workshop's seed always
 * gives the same piece list. Fill writes the stock rows as given and one piece row per type, with
 * a random length and a random quantity that is also used as the maximum. The parametrised test
 * recomputes the plan's value from its patterns in the bound's unit and compares it with the
 * bound's objective and with the report's lower bound and gap lines. A separate test checks that a
 * stop requested before the job runs still gives a plan.
 */
#include "app/job.h"

#include "app/workspace.h"
#include "app_test_support.h"
#include "engine/pubfunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stop_token>
#include <string>
#include <vector>

namespace barvell::app {
namespace {

using testing::TempFolder;

// A deterministic generator of workshops.
class Random
{
  public:
    // The seed is the starting state: equal seeds give equal sequences.
    explicit Random(uint64_t seed) : m_state(seed) {}
    int Range(int lo, int hi)
    {
        // Each call first moves the state by a fixed odd constant, then mixes the result.
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The remainder maps the value into [lo, hi], both ends included: Range(2, 20) takes z %
        // 19 and returns 2 to 20. This needs hi >= lo.
        return lo + static_cast<int>(z % static_cast<uint64_t>(hi - lo + 1));
    }

  private:
    uint64_t m_state;
};

// price stays text, as typed into the table; priority is 0 when a brace initialiser gives only
// three values.
struct Bar
{
    int length;
    int quantity;
    std::string price;
    int priority = 0;
};

// types is the number of piece rows; shortest and longest bound the piece lengths; fewest and most
// bound the quantities; cost sets CostOptimize; blade is the blade width as text.
struct Workshop
{
    const char* name;
    std::vector<Bar> bars;
    int types;
    int shortest;
    int longest;
    int fewest;
    int most;
    bool cost;
    const char* blade;
    uint64_t seed;
};

class OptimalJob : public ::testing::TestWithParam<Workshop>
{
  protected:
    // Every workshop shares these options, so only the blade, cost choice, stocks and pieces vary
    // between cases.
    OptimalJob() : ws(folder.Path())
    {
        ws.Settings.Options.Measure = "mm";
        ws.Settings.Options.SpeedLevel = 2;
        ws.Settings.Options.PlanMethod = "optimal";
        ws.Settings.Options.PlanTimeLimit = 1;
    }

    // Stock rows are labelled "S" followed by the length. For each piece the quantity is drawn
    // before the length, so swapping the two calls would change every generated workshop.
    void Fill(const Workshop& w)
    {
        ws.Settings.Options.BladeWidth = w.blade;
        ws.Settings.Options.CostOptimize = w.cost;
        int row = 1;
        for (const Bar& b : w.bars)
            ws.Tables.Stocks().Grid.SetRow(row++,
                                           {"S" + std::to_string(b.length), "T", std::to_string(b.length),
                                            std::to_string(b.quantity), b.price, std::to_string(b.priority)});
        Random random(w.seed);
        for (int i = 0; i < w.types; ++i) {
            const std::string quantity = std::to_string(random.Range(w.fewest, w.most));
            ws.Tables.Pieces().Grid.SetRow(i + 1, {"P" + std::to_string(i), "T",
                                                   std::to_string(random.Range(w.shortest, w.longest)),
                                                   quantity, quantity});
        }
    }

    // The value of the line of the report that starts with `title`, after the colon.
    std::string Line(const std::string& title) const
    {
        // rfind(title, 0) == 0 tests for a prefix. The value starts two characters after the first
        // colon, which assumes ": " follows the title. An empty string means no such line.
        for (const std::string& line : ws.Report.Lists.ReportLines)
            if (line.rfind(title, 0) == 0 && line.find(':') != std::string::npos)
                return line.substr(line.find(':') + 2);
        return {};
    }

    // folder is declared before ws, so it is constructed before ws uses its path and destroyed
    // after ws.
    TempFolder folder;
    Workspace ws;
};

// The bound the report prints is a true lower bound of the plan it prints: never negative, never
// above the plan's own value (counted here from its patterns), in the plan's unit; and the gap
// line is the distance between the two.
TEST_P(OptimalJob, TheBoundIsALowerBoundOfThePlanInItsUnit)
{
    const Workshop& w = GetParam();
    Fill(w);
    ASSERT_TRUE(RunJobHere(ws).Ok()) << ws.Job.JobError;
    const engine::CuttingResult& result = ws.Job.Result;
    ASSERT_TRUE(result.Bound.Present);
    using Unit = engine::CuttingResult::QualityBound::Unit;
    // The blade width as the job holds it, in its integer units, is what real_cx takes.
    const int32_t blade = ws.Job.Settings.BladeWidth;
    double value = 0.0; // the plan's value in the report's unit
    // Each pattern adds its per-bar value times p_number, the number of bars cut that way. Cost
    // and length are in thousandths, so they are divided by 1000; in Bars mode each bar counts 1.
    for (const engine::TPacket& p : result.Patterns.schemes) {
        const double perBar = result.Bound.Kind == Unit::Cost   ? p.p_cost / 1000.0
                              : result.Bound.Kind == Unit::Bars ? 1.0
                                                                : p.real_cx(blade) / 1000.0;
        value += perBar * p.p_number;
    }
    // Objective is kept in thousandths except when counting bars. The tolerance is relative: 1e-6
    // of the value.
    EXPECT_NEAR(result.Bound.Objective / (result.Bound.Kind == Unit::Bars ? 1.0 : 1000.0), value,
                1e-6 * value);

    const std::string boundText = Line("lower bound");
    ASSERT_FALSE(boundText.empty());
    double bound = 0.0;
    ASSERT_EQ(std::sscanf(boundText.c_str(), "%lf", &bound), 1) << boundText;
    EXPECT_GE(bound, 0.0) << boundText;
    EXPECT_LE(bound, value + 1e-6 * value) << boundText << " against " << value;
    // The plan is not far from its bound: a bound that is much too low proves nothing.
    EXPECT_GE(bound, value * 0.8) << boundText << " against " << value;

    char gap[32];
    // With a value of 100 and a bound of 95 this gives "5.0 %". Only that prefix of the report
    // line is compared.
    std::snprintf(gap, sizeof gap, "%.1f %%", (value - bound) / value * 100.0);
    EXPECT_EQ(Line("gap to the lower bound").substr(0, std::string(gap).size()), gap);
}

// For example, OneLength has 500 bars of 6000 at price "15", 20 piece types of length 300 to 2500,
// quantities 2 to 20, no cost optimisation, blade "0" and seed 1. The lambda names each case after
// Workshop::name.
INSTANTIATE_TEST_SUITE_P(
    Workshops, OptimalJob,
    ::testing::Values(Workshop{"OneLength", {{6000, 500, "15"}}, 20, 300, 2500, 2, 20, false, "0", 1},
                      Workshop{"OneLengthBladeCost", {{6000, 500, "15"}}, 25, 300, 2500, 2, 20, true, "3", 2},
                      Workshop{"TwoLengthsPriorities",
                               {{6000, 300, "15", 1}, {4000, 300, "11", 0}},
                               20,
                               200,
                               2500,
                               2,
                               15,
                               false,
                               "3",
                               3},
                      Workshop{"TwoLengthsCost",
                               {{6000, 300, "15", 0}, {12000, 300, "29", 1}},
                               20,
                               200,
                               3000,
                               2,
                               15,
                               true,
                               "0",
                               4},
                      // Plans longer than 2,147 m: a length bound in thousandths beyond 32 bits.
                      Workshop{"ThreeLengthsLong",
                               {{6000, 200, "15"}, {6500, 2000, "16.25"}, {12000, 2000, "30"}},
                               100,
                               200,
                               3000,
                               5,
                               40,
                               false,
                               "3",
                               5},
                      Workshop{"ThreeLengthsLongCost",
                               {{6000, 200, "15"}, {6500, 2000, "16.25"}, {12000, 2000, "30"}},
                               60,
                               200,
                               3000,
                               5,
                               40,
                               true,
                               "3",
                               6}),
    [](const auto& info) { return std::string(info.param.name); });

// The stop is requested before each call, yet both methods must return a non-empty plan marked
// Stopped, and only "optimal" carries a bound. A second run with no stop token must clear Stopped,
// so the flag does not carry over from the earlier run.
TEST(OptimalJobStop, AStoppedJobKeepsItsBestPlanAndSaysSo)
{
    TempFolder folder;
    Workspace ws(folder.Path());
    ws.Settings.Options.Measure = "mm";
    ws.Settings.Options.BladeWidth = "3";
    ws.Settings.Options.CostOptimize = false;
    ws.Tables.Stocks().Grid.SetRow(1, {"S", "T", "6000", "500"});
    Random random(9);
    for (int i = 0; i < 30; ++i) {
        const std::string quantity = std::to_string(random.Range(2, 20));
        ws.Tables.Pieces().Grid.SetRow(i + 1, {"P" + std::to_string(i), "T",
                                               std::to_string(random.Range(300, 2500)), quantity, quantity});
    }
    for (const char* method : {"standard", "optimal"}) {
        ws.Settings.Options.PlanMethod = method;
        std::stop_source stop;
        stop.request_stop();
        ASSERT_TRUE(RunJobHere(ws, {}, nullptr, stop.get_token()).Ok()) << method << ": " << ws.Job.JobError;
        EXPECT_TRUE(ws.Job.Result.Stopped) << method;
        EXPECT_FALSE(ws.Job.Result.Empty()) << method;
        EXPECT_EQ(ws.Job.Result.Bound.Present, std::string(method) == "optimal") << method;

        ASSERT_TRUE(RunJobHere(ws).Ok()) << method;
        EXPECT_FALSE(ws.Job.Result.Stopped) << method;
    }
}

} // namespace
} // namespace barvell::app
