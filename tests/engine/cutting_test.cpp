/*
 * Runs whole cutting jobs through Optimize and checks the results. Material types are joined into
 * one result, skipped or empty types leave messages, bad input gives a refusal text with empty
 * lists, edge trim shortens bars, and best-dimension mode picks bar lengths. Stock and piece rows
 * are built in whole units scaled by Unit, and OptimizeWith fixes the engine settings. Results are
 * judged by cut counts per label and by the shared Violation check against the pieces. The
 * best-dimension cases also rerun the chosen length in normal mode and compare the offcuts.
 */
#include "engine/cutting.h"

#include "instance.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace barvell::engine {
namespace {

// Lengths reach the engine multiplied by this, so 6000 units become 6000000, and blade widths are
// scaled the same way.
constexpr int32_t Unit = 1000; // one unit of length, scaled

// The price is one scaled unit per bar, and the default maxUnits of 0 gives a MaxLength of 0; the
// best-dimension cases pass an upper length instead.
StockRow Stock(const std::string& label, const std::string& type, int32_t units, int32_t quantity,
               int32_t maxUnits = 0)
{
    return {.Label = label,
            .MaterialType = type,
            .Length = units * Unit,
            .LengthText = std::to_string(units),
            .MaxLength = maxUnits * Unit,
            .Quantity = quantity,
            .Price = Unit,
            .Comment = ""};
}

// A negative maximum means the maximum equals the wanted count, so Piece("C", "Wood", 500, 0, 0)
// wants nothing and allows nothing.
PieceRow Piece(const std::string& label, const std::string& type, int32_t units, int32_t wanted,
               int32_t maximum = -1)
{
    return {.Label = label,
            .MaterialType = type,
            .Length = units * Unit,
            .LengthText = std::to_string(units),
            .MaxQuantity = maximum < 0 ? wanted : maximum,
            .WantedQuantity = wanted,
            .Comment = ""};
}

// The pieces of a job as the feasibility checker of the engine tests takes them.
barvell::testing::Instance InstanceOf(const CuttingInput& input)
{
    barvell::testing::Instance instance;
    for (const PieceRow& p : input.Pieces)
        instance.pieces.push_back({p.Label, p.Length, p.WantedQuantity, p.MaxQuantity});
    return instance;
}

// Pieces of each label a result cuts.
std::map<std::string, int64_t> CutCounts(const CuttingResult& result)
{
    // Each count is multiplied by the bars cut with that pattern, so 2 pieces on a pattern of 3
    // bars add 6.
    std::map<std::string, int64_t> cut;
    for (const TPacket& pattern : result.Patterns.schemes)
        for (const CountEntry& e : pattern.counts)
            cut[pattern.Piece(e.index).p_lab] += int64_t{e.count} * pattern.p_number;
    return cut;
}

// Cost optimisation is asked for in every job; the best-dimension test checks that the result
// reports it off.
CuttingOutcome OptimizeWith(const CuttingInput& input, int32_t blade = 0, bool bestDimension = false)
{
    EngineSettings settings;
    settings.BladeWidth = blade;
    settings.BestDimension = bestDimension;
    settings.CostOptimize = true;
    return Optimize(input, settings);
}

TEST(Optimize, JoinsTheMaterialTypesAndGivesEveryListItsType)
{
    CuttingInput input;
    input.Stocks = {Stock("S", "Steel", 6000, 5), Stock("W", "Wood", 4000, 5)};
    input.Pieces = {Piece("A", "Steel", 2000, 3), Piece("B", "Wood", 1000, 8), Piece("C", "Wood", 500, 0, 0)};
    const CuttingOutcome outcome = OptimizeWith(input);
    ASSERT_TRUE(outcome.Ok()) << outcome.Refusal;
    EXPECT_EQ(outcome.Refusal, "");
    const CuttingResult& result = outcome.Result;
    EXPECT_TRUE(result.Messages.empty());
    // Row C has a maximum of 0, so it is cut nowhere and gets no entry.
    EXPECT_EQ(CutCounts(result), (std::map<std::string, int64_t>{{"A", 3}, {"B", 8}}));
    EXPECT_EQ(barvell::testing::Violation(result.Patterns, InstanceOf(input)), "");
    // No pattern mixes types: every piece a pattern holds carries the pattern's own material type.
    for (const TPacket& pattern : result.Patterns.schemes)
        for (const CountEntry& e : pattern.counts)
            EXPECT_EQ(pattern.Piece(e.index).MatType, pattern.MatType) << pattern.Piece(e.index).p_lab;
    ASSERT_EQ(result.Stocks.Count(), 2);
    EXPECT_EQ(result.Stocks[0].MatType, "Steel");
    EXPECT_EQ(result.Stocks[1].MatType, "Wood");
    // A piece row with no maximum quantity is not given to the engine.
    ASSERT_EQ(result.Pieces.Count(), 2);
    EXPECT_EQ(result.WantedQuantities.Count(), 2);
    EXPECT_EQ(result.StockLeft.Count(), 2);
    EXPECT_FALSE(result.Settings.Progress);
}

TEST(Optimize, SkippedTypesAndTypesWithoutPiecesLeaveMessages)
{
    CuttingInput input;
    input.Stocks = {Stock("S", "Steel", 6000, 5), Stock("W", "Wood", 4000, 5), Stock("X", "Alu", 3000, 1)};
    input.Pieces = {Piece("A", "Steel", 2000, 3), Piece("B", "Wood", 1000, 0, 0)};
    input.SkippedTypes = {"Alu"};
    const CuttingOutcome outcome = OptimizeWith(input);
    ASSERT_TRUE(outcome.Ok()) << outcome.Refusal;
    // Wood has stock but only a piece row with maximum 0, so it earns the message, while the
    // skipped Alu type leaves none.
    EXPECT_EQ(outcome.Result.Messages,
              std::vector<std::string>{"------>  Stocks Type [Wood] Pieces'quantity=0"});
    // Only Steel is cut, since Alu is skipped and Wood has nothing to cut.
    for (const TPacket& pattern : outcome.Result.Patterns.schemes)
        EXPECT_EQ(pattern.MatType, "Steel");
}

struct RefusalCase
{
    const char* name;
    CuttingInput input;
    std::string refusal;
};

// gtest prints parameters with this, so a failing case shows its name instead of the bytes of its
// input.
void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptimizeRefusal : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(OptimizeRefusal, SaysWhyAndLeavesNoLists)
{
    const RefusalCase& c = GetParam();
    const CuttingOutcome outcome = OptimizeWith(c.input);
    EXPECT_FALSE(outcome.Ok());
    EXPECT_EQ(outcome.Refusal, c.refusal);
    // A refusal leaves no patterns and no stock or piece lists, so nothing partial is left behind.
    EXPECT_TRUE(outcome.Result.Empty());
    EXPECT_TRUE(outcome.Result.Stocks.Empty());
    EXPECT_TRUE(outcome.Result.Pieces.Empty());
}

CuttingInput With(std::vector<StockRow> stocks, std::vector<PieceRow> pieces, int32_t trim = 0)
{
    CuttingInput input;
    input.Stocks = std::move(stocks);
    input.Pieces = std::move(pieces);
    input.EdgeTrimLength = trim;
    return input;
}

// Each refusal text is matched whole. In the trim case, 600 units off each end of a 1000-unit bar
// leave no usable length, and the refusal names the stock row.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptimizeRefusal,
    ::testing::Values(
        RefusalCase{"PieceLongerThanEveryStock", With({Stock("S", "T", 1000, 5)}, {Piece("A", "T", 1500, 1)}),
                    "ERROR :[A] [T]1500 is longer than all raw stocks or can NOT find any raw stocks with "
                    "material type : [T]"},
        RefusalCase{"PieceOfATypeWithoutStock", With({Stock("S", "T", 1000, 5)}, {Piece("A", "U", 500, 1)}),
                    "ERROR :[A] [U]500 is longer than all raw stocks or can NOT find any raw stocks with "
                    "material type : [U]"},
        RefusalCase{"StockLabelTwice",
                    With({Stock("S", "T", 1000, 5), Stock("S", "T", 2000, 5)}, {Piece("A", "T", 500, 1)}),
                    "\"S\" Name is not unique[Stocks-\"S\"]"},
        RefusalCase{"PieceLabelTwice",
                    With({Stock("S", "T", 1000, 5)}, {Piece("A", "T", 500, 1), Piece("A", "T", 400, 1)}),
                    "Name is not unique [A]=[Pieces-\"A\"]"},
        RefusalCase{"TrimLongerThanTheBar",
                    With({Stock("S", "T", 1000, 5)}, {Piece("A", "T", 500, 1)}, 600 * Unit),
                    "the data of field is invalid [S][Stocks-\"S\"]"},
        RefusalCase{"NoTypeGivesAPattern", With({Stock("S", "T", 1000, 5)}, {Piece("A", "T", 500, 0, 0)}),
                    "can not get solution, please check the data."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(Optimize, EdgeTrimShortensEveryBarAtBothEnds)
{
    // 3 x 300 fit a bar of 1000; with 60 off each end only 880 remain, so two bars are needed.
    CuttingInput input = With({Stock("S", "T", 1000, 5)}, {Piece("A", "T", 300, 3)});
    const CuttingOutcome plain = OptimizeWith(input);
    ASSERT_TRUE(plain.Ok()) << plain.Refusal;
    ASSERT_EQ(plain.Result.Patterns.Count(), 1);
    // Untrimmed, all three pieces fit one bar, giving a single pattern cut once.
    EXPECT_EQ(plain.Result.Patterns[0].p_number, 1);

    input.EdgeTrimLength = 60 * Unit;
    const CuttingOutcome trimmed = OptimizeWith(input);
    ASSERT_TRUE(trimmed.Ok()) << trimmed.Refusal;
    int64_t bars = 0;
    for (const TPacket& pattern : trimmed.Result.Patterns.schemes) {
        // Each bar as the engine holds it is 1000 − 2 × 60 = 880 units.
        EXPECT_EQ(pattern.real_cx(0), 880 * Unit);
        bars += pattern.p_number;
    }
    // Bars are summed over all patterns, since the two bars may carry different fillings.
    EXPECT_EQ(bars, 2);
}

TEST(Optimize, AnEngineExceptionBecomesTheRefusal)
{
    // The length search has no room for bars of 10,000 units or more.
    CuttingInput input = With({Stock("S", "T", 1000, 0, 20000)}, {Piece("A", "T", 900, 30)});
    // Best-dimension mode with a maximum of 20000 units makes the engine throw; only the fixed
    // prefix up to the bracket is checked.
    const CuttingOutcome outcome = OptimizeWith(input, 0, true);
    EXPECT_FALSE(outcome.Ok());
    EXPECT_EQ(outcome.Refusal.rfind("can not get solution, please check the data.[", 0), 0u)
        << outcome.Refusal;
}

// Best-dimension mode, where the estimate (all pieces in one bar) is longer than the longest bar, so
// the length search proposes the candidate lengths. Every piece must carry exactly one blade width,
// as in normal mode: each pattern leaves what normal mode leaves on a bar of the chosen length with
// the same pieces.
class BestDimensionCandidates : public ::testing::TestWithParam<int32_t>
{
};

TEST_P(BestDimensionCandidates, PiecesCarryOneBladeWidth)
{
    const int32_t blade = GetParam();
    CuttingInput input = With({Stock("S", "T", 6000, 0, 7000)}, {Piece("A", "T", 540, 30)});
    const CuttingOutcome outcome = OptimizeWith(input, blade, true);
    ASSERT_TRUE(outcome.Ok()) << outcome.Refusal;
    const CuttingResult& result = outcome.Result;
    // Best-dimension mode reports cost optimisation off even though OptimizeWith asked for it.
    EXPECT_FALSE(result.Settings.CostOptimize);
    EXPECT_EQ(barvell::testing::Violation(result.Patterns, InstanceOf(input)), "");

    // Twelve pieces with their blade widths make the longest filling inside 6000..7000.
    const int32_t chosen = 12 * (540 * Unit + blade);
    ASSERT_FALSE(result.Patterns.Empty());
    for (const TPacket& pattern : result.Patterns.schemes) {
        EXPECT_EQ(pattern.real_cx(blade), chosen);
        for (const CountEntry& e : pattern.counts)
            EXPECT_EQ(pattern.Piece(e.index).p_cx, 540 * Unit + blade) << "one blade width per piece";
    }

    // Normal mode on bars of the chosen length.
    CuttingInput normal = input;
    // The length is set after construction because Stock takes whole units and chosen is already
    // scaled; ten bars are offered.
    normal.Stocks = {Stock("S", "T", 1, 10)};
    normal.Stocks[0].Length = chosen;
    const CuttingOutcome reference = OptimizeWith(normal, blade);
    ASSERT_TRUE(reference.Ok()) << reference.Refusal;
    std::map<int32_t, int32_t> normalLeft; // pieces in the pattern -> what is left
    for (const TPacket& pattern : reference.Result.Patterns.schemes)
        normalLeft[pattern.totalnumber()] = pattern.GetLeft(blade);
    for (const TPacket& pattern : result.Patterns.schemes) {
        ASSERT_TRUE(normalLeft.count(pattern.totalnumber())) << pattern.totalnumber() << " pieces";
        EXPECT_EQ(pattern.GetLeft(blade), normalLeft[pattern.totalnumber()])
            << pattern.totalnumber() << " pieces";
    }
    // Both modes cut the same number of each label.
    EXPECT_EQ(CutCounts(result), CutCounts(reference.Result));
}

INSTANTIATE_TEST_SUITE_P(Blades, BestDimensionCandidates, ::testing::Values(0, 3 * Unit),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             // The test names become Blade0 and Blade3 from the scaled widths.
                             return "Blade" + std::to_string(info.param / Unit);
                         });

} // namespace
} // namespace barvell::engine
