/*
 * Tests the method layer: method words read the same from any source, with case and surrounding
 * whitespace ignored, and unknown words fall back to Standard through MethodOf. The method table
 * must round-trip through its own words. StandardSearch must give the same patterns and random
 * state as a direct Optimize call when it is not stopped. A generated 40-piece job drives the stop
 * tests: a stop is requested before the run or from the progress callback after a counted number
 * of steps, and the outcome must still be a whole plan marked as stopped.
 */
#include "engine/method.h"

#include "instance.h"

#include <gtest/gtest.h>

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace barvell::engine {
namespace {

// Lengths are multiplied by Unit, so a 6000 bar is 6000 * Unit = 6,000,000, while LengthText keeps
// the unscaled "6000".
constexpr int32_t Unit = 1000; // one unit of length, scaled

TEST(MethodWords, OneReaderForTheOptionFileTheCommandLineAndTheWindow)
{
    struct Case
    {
        const char* word;
        std::optional<MethodKind> named;
    };
    // Trimming applies only at the ends: " OPTIMAL\t" reads as Optimal, but "opt imal" and
    // "optimals" do not, and the empty word names no method.
    const Case cases[] = {
        {"standard", MethodKind::Standard},  {"optimal", MethodKind::Optimal},
        {"Optimal", MethodKind::Optimal},    {" OPTIMAL\t", MethodKind::Optimal},
        {"STANDARD ", MethodKind::Standard}, {"fastest", std::nullopt},
        {"optimals", std::nullopt},          {"", std::nullopt},
        {"opt imal", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MethodNamed(c.word), c.named) << '"' << c.word << '"';
        // For every word MethodNamed rejects, MethodOf gives Standard.
        EXPECT_EQ(MethodOf(c.word), c.named.value_or(MethodKind::Standard)) << '"' << c.word << '"';
    }
    // Every method of the table is read back from its own word, and only the optimal method has a
    // time limit.
    ASSERT_EQ(Methods().size(), 2u);
    for (const MethodInfo& method : Methods()) {
        EXPECT_EQ(MethodNamed(MethodWord(method.kind)), method.kind);
        // InfoOf must hand back the table's own entry, so the addresses are compared, not the
        // values.
        EXPECT_EQ(&InfoOf(method.kind), &method);
        EXPECT_FALSE(method.captionKey.empty());
        EXPECT_EQ(method.timeLimited, method.kind == MethodKind::Optimal);
    }
}

// A job large enough that the search runs many constructions.
CuttingInput ManyPieces()
{
    CuttingInput input;
    input.Stocks.push_back({.Label = "S",
                            .MaterialType = "T",
                            .Length = 6000 * Unit,
                            .LengthText = "6000",
                            .Quantity = 500,
                            .Price = Unit,
                            .Comment = ""});
    // The fixed seed 7 makes the job the same on every run.
    barvell::testing::SplitMix random(7);
    for (int i = 0; i < 40; ++i) {
        // Next() % 2200 gives 0 to 2199, so piece lengths run from 300 to 2499 units against
        // 6000-unit bars.
        const int32_t units = 300 + static_cast<int32_t>(random.Next() % 2200);
        const int32_t wanted = 1 + static_cast<int32_t>(random.Next() % 12);
        input.Pieces.push_back({.Label = "P" + std::to_string(i),
                                .MaterialType = "T",
                                .Length = units * Unit,
                                .LengthText = std::to_string(units),
                                .MaxQuantity = wanted,
                                .WantedQuantity = wanted,
                                .Comment = ""});
    }
    return input;
}

// Adds p_number over the patterns, which gives the number of bars cut.
int64_t BarsCut(const CuttingOutcome& outcome)
{
    int64_t bars = 0;
    for (const TPacket& p : outcome.Result.Patterns.schemes)
        bars += p.p_number;
    return bars;
}

TEST(StandardSearch, IsTheEngineSearchWhenNotStopped)
{
    const CuttingInput input = ManyPieces();
    MethodSettings settings;
    settings.Engine.BladeWidth = 3 * Unit;
    EngineSettings engine = settings.Engine;
    const CuttingOutcome direct = Optimize(input, engine);
    std::stop_source never;
    // An empty progress callback, and a token whose source is never asked to stop.
    const CuttingOutcome planned = StandardSearch().Plan(input, settings, {}, never.get_token());
    ASSERT_TRUE(direct.Ok() && planned.Ok());
    EXPECT_FALSE(planned.Result.Stopped);
    ASSERT_EQ(planned.Result.Patterns.Count(), direct.Result.Patterns.Count());
    for (int k = 0; k < direct.Result.Patterns.Count(); ++k) {
        EXPECT_EQ(planned.Result.Patterns[k].p_number, direct.Result.Patterns[k].p_number);
        EXPECT_EQ(planned.Result.Patterns[k].counts, direct.Result.Patterns[k].counts);
    }
    // Equal random states show the planned run drew exactly as many numbers as the direct run.
    EXPECT_EQ(planned.Result.Settings.EngineRandomState, engine.EngineRandomState);
}

// A stop request (before the run, or after some progress steps) ends the search with a whole
// plan: every wanted piece is cut, and the result says that it was stopped.
TEST(StandardSearch, AStopRequestKeepsTheBestPlanFoundSoFar)
{
    const CuttingInput input = ManyPieces();
    MethodSettings settings;
    settings.Engine.BladeWidth = 3 * Unit;
    int fullSteps = 0;
    // An unstopped run counts its progress steps, which every stopped run below must stay under.
    ASSERT_TRUE(StandardSearch().Plan(input, settings, [&](ProgressStep) { ++fullSteps; }, {}).Ok());
    for (int stopAfter : {0, 1, 3, fullSteps / 2}) {
        std::stop_source stop;
        if (stopAfter == 0)
            stop.request_stop();
        int steps = 0;
        const CuttingOutcome outcome = StandardSearch().Plan(
            input, settings,
            [&](ProgressStep) {
                // With stopAfter 0 this never matches, since ++steps is at least 1; that case was
                // stopped before the run.
                if (++steps == stopAfter)
                    stop.request_stop();
            },
            stop.get_token());
        ASSERT_TRUE(outcome.Ok()) << "stopped after " << stopAfter << ": " << outcome.Refusal;
        EXPECT_TRUE(outcome.Result.Stopped);
        EXPECT_LT(steps, fullSteps) << "stopped after " << stopAfter;
        // Violation is given the wanted and maximum quantities, so it checks that the stopped plan
        // still cuts every wanted piece.
        barvell::testing::Instance instance;
        for (const PieceRow& p : input.Pieces)
            instance.pieces.push_back({p.Label, p.Length, p.WantedQuantity, p.MaxQuantity});
        EXPECT_EQ(barvell::testing::Violation(outcome.Result.Patterns, instance), "")
            << "stopped after " << stopAfter;
        EXPECT_GT(BarsCut(outcome), 0);
    }
}

} // namespace
} // namespace barvell::engine
