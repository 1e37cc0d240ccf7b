// Whole jobs whose results were recorded from the search before its lists, sorts and sums were
// reorganised for speed: many piece types of small quantities (regenerated pools of every size),
// racks of offcut rows of one bar (long regenerated lists, stock opened up, the shortage retry),
// more than 1,024 piece types (staged), cost and priorities. A job's whole outcome (messages,
// patterns, stock left, bars to buy, uncut pieces, random state) is reduced to a 64-bit digest.
#include "engine/cutting.h"

#include "instance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace barvell::engine {
namespace {

using barvell::testing::DescribeOutcome;
using barvell::testing::Instance;
using barvell::testing::SplitMix;

// FNV-1a, 64 bits.
uint64_t Digest(const std::string& text)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

CuttingInput Input(const Instance& instance, const std::string& type = "Steel")
{
    CuttingInput input;
    for (const auto& s : instance.stocks)
        input.Stocks.push_back(
            {s.label, type, s.length, std::to_string(s.length / 1000), 0, s.qty, s.cost, s.priority, ""});
    for (const auto& p : instance.pieces)
        input.Pieces.push_back(
            {p.label, type, p.length, std::to_string(p.length / 1000), p.maxQty, p.qty, ""});
    return input;
}

// `types` piece types of `pieces` pieces over a rack of `rows` offcut rows of one bar each
// (3 to 12 m), with a 6 m bar of a lower priority beside them when `supplier`.
Instance Rack(uint64_t seed, int types, int pieces, int rows, bool supplier)
{
    Instance instance = barvell::testing::Generate(seed, types, pieces, 3);
    instance.stocks.clear();
    if (supplier)
        instance.stocks.push_back({"S6000", 6000 * 1000, 600, 6000 * 3, 1});
    SplitMix rng(seed + 100);
    for (int i = 0; i < rows; ++i) {
        const int32_t mm = rng.Range(3000, 12000);
        instance.stocks.push_back({"R" + std::to_string(i + 1), mm * 1000, 1, mm * 3, 0});
    }
    return instance;
}

struct RecordedJob
{
    const char* name;
    int speed;
    bool cost;
    uint64_t digest; // of DescribeOutcome, recorded
};

void PrintTo(const RecordedJob& c, std::ostream* out)
{
    *out << c.name;
}

CuttingInput JobInput(const std::string& name)
{
    if (name.rfind("rows", 0) == 0) // many types of one to three pieces on three bar lengths
        return Input(barvell::testing::Generate(2026, 120, 240, 3));
    if (name.rfind("few_rows", 0) == 0) // a regenerated pool of at most 1,024 patterns
        return Input(barvell::testing::Generate(11, 60, 120, 1));
    if (name.rfind("rack_long", 0) == 0) // regenerated lists of more than 16,384 patterns
        return Input(Rack(4, 40, 500, 24, true));
    if (name.rfind("rack_short", 0) == 0)
        return Input(Rack(5, 30, 300, 16, false));
    if (name.rfind("rack", 0) == 0)
        return Input(Rack(4, 30, 300, 16, true));
    if (name.rfind("staged", 0) == 0) { // more than 1,024 types
        Instance in = barvell::testing::Generate(31, 1030, 1030, 1, true, 400, 2400);
        return Input(in);
    }
    // Two material types: one short of stock with opened-up rows, one with minimums below the
    // quantities allowed.
    CuttingInput input = Input(Rack(6, 20, 200, 10, false), "Alu");
    Instance steel = barvell::testing::Generate(8, 80, 300, 2, true, 300, 3000);
    for (auto& p : steel.pieces)
        p.qty = std::max(1, p.qty - 1);
    CuttingInput second = Input(steel);
    input.Stocks.insert(input.Stocks.end(), second.Stocks.begin(), second.Stocks.end());
    input.Pieces.insert(input.Pieces.end(), second.Pieces.begin(), second.Pieces.end());
    return input;
}

class RecordedJobs : public ::testing::TestWithParam<RecordedJob>
{
};

TEST_P(RecordedJobs, SameOutcomeAsRecorded)
{
    const RecordedJob c = GetParam();
    EngineSettings settings;
    settings.BladeWidth = 3000;
    settings.SpeedLevel = c.speed;
    settings.CostOptimize = c.cost;
    const std::string outcome = DescribeOutcome(Optimize(JobInput(c.name), settings));
    EXPECT_EQ(Digest(outcome), c.digest) << std::hex << Digest(outcome) << std::dec << '\n' << outcome;
}

INSTANTIATE_TEST_SUITE_P(Jobs, RecordedJobs,
                         ::testing::Values(RecordedJob{"rows", 2, false, 0x3c2922e9c28d58f8ull},
                                           RecordedJob{"rows_speed0", 0, false, 0xb5cb4a1704dadcull},
                                           RecordedJob{"rows_cost", 1, true, 0xf9ebc96d2f1bef67ull},
                                           RecordedJob{"few_rows", 2, false, 0x3e836018df4bb1e2ull},
                                           RecordedJob{"few_rows_cost", 0, true, 0xf6e544bc88583033ull},
                                           RecordedJob{"rack", 2, false, 0x583cd9b1cbe931d7ull},
                                           RecordedJob{"rack_cost", 1, true, 0xe0e3aaf5ffa15cd0ull},
                                           RecordedJob{"rack_short", 2, false, 0xab73dacd5eb47c1cull},
                                           RecordedJob{"rack_long", 2, false, 0x460f2e38b005419dull},
                                           RecordedJob{"rack_short_cost", 0, true, 0x56f52c3b10c58789ull},
                                           RecordedJob{"staged", 1, false, 0xe72822b3c6344f1aull},
                                           RecordedJob{"two_types", 2, false, 0xf12134ff111ee98cull},
                                           RecordedJob{"two_types_cost", 1, true, 0xfc4341f99e26c7a8ull}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace barvell::engine
