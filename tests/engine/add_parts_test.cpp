// Adding many pieces at once: the same lists, the same refusal and the same pieces kept as one
// AddPart call per piece, over seeded lists with equal lengths, repeated labels and bad rows, into an
// empty engine and into one that already holds pieces.

#include "engine/optimize2d.h"

#include "instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barvell::engine {
namespace {

using Piece = TOptimize2d::PieceToAdd;

std::string Listed(const TPanels& list)
{
    std::string text;
    for (const auto& p : list)
        text += p.p_lab + ":" + std::to_string(p.p_cx) + "x" + std::to_string(p.p_number) + "/" +
                p.disp_XSize + "/" + p.disp_Comment + " ";
    return text;
}

// count pieces with lengths from few distinct values (many ties); every seventh seed puts a bad
// row (repeated label, zero length or negative quantity) somewhere in the list.
std::vector<Piece> SeededPieces(uint64_t seed, int count, const std::string& prefix)
{
    testing::SplitMix rng(seed);
    std::vector<Piece> pieces;
    for (int i = 0; i < count; ++i) {
        const int32_t mm = 100 * rng.Range(1, 12);
        const int32_t wanted = rng.Range(0, 4);
        pieces.push_back({prefix + std::to_string(i), std::to_string(mm), "note " + std::to_string(i),
                          mm * 1000, 1000, wanted + rng.Range(0, 2), wanted, shRect, nullptr});
    }
    if (seed % 7 == 0 && count > 2) {
        Piece& bad = pieces[static_cast<size_t>(rng.Range(1, count - 1))];
        switch (seed % 3) {
        case 0:
            bad.label = pieces[0].label;
            break;
        case 1:
            bad.cx = 0;
            break;
        default:
            bad.number = -1;
            break;
        }
    }
    return pieces;
}

// One AddPart per piece; the refusal and the index of the refused piece.
std::string AddOneByOne(TOptimize2d& engine, const std::vector<Piece>& pieces, size_t& refused)
{
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        std::string refusal = engine.AddPart(p.label, p.dispX, "1", p.comment, p.cx, p.cy, false, p.number,
                                             p.minNumber, p.shape, p.edge);
        if (!refusal.empty()) {
            refused = i;
            return refusal;
        }
    }
    return {};
}

struct Start
{
    const char* name;
    int existing;      // pieces added one by one before the batch
    bool shuffleFirst; // the existing list out of area order, as a staged run leaves it
};

class AddPartsTest : public ::testing::TestWithParam<Start>
{
};

TEST_P(AddPartsTest, SameListsAsOneAddPartPerPiece)
{
    int refusals = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        EngineSettings settings;
        TOptimize2d single(settings);
        TOptimize2d batch(settings);
        const std::vector<Piece> first = SeededPieces(seed + 1000, GetParam().existing, "A");
        size_t ignored = 0;
        for (TOptimize2d* engine : {&single, &batch}) {
            AddOneByOne(*engine, first, ignored);
            if (GetParam().shuffleFirst && engine->parts.Count() > 1) {
                std::swap(engine->parts[0], engine->parts[engine->parts.Count() - 1]);
                std::swap(engine->MinParts[0], engine->MinParts[engine->MinParts.Count() - 1]);
            }
        }
        const std::vector<Piece> pieces = SeededPieces(seed, static_cast<int>(seed % 40) + 1, "B");
        size_t singleRefused = 0;
        size_t batchRefused = 0;
        const std::string singleRefusal = AddOneByOne(single, pieces, singleRefused);
        const std::string batchRefusal = batch.AddParts(pieces, &batchRefused);
        refusals += singleRefusal.empty() ? 0 : 1;
        ASSERT_EQ(batchRefusal, singleRefusal) << "seed " << seed;
        if (!singleRefusal.empty()) {
            EXPECT_EQ(batchRefused, singleRefused) << "seed " << seed;
        }
        EXPECT_EQ(Listed(batch.parts), Listed(single.parts)) << "seed " << seed;
        EXPECT_EQ(Listed(batch.MinParts), Listed(single.MinParts)) << "seed " << seed;
    }
    // The seeds include lists that stop at a bad row.
    EXPECT_GE(refusals, 5);
}

INSTANTIATE_TEST_SUITE_P(Starts, AddPartsTest,
                         ::testing::Values(Start{"Empty", 0, false}, Start{"Holding", 15, false},
                                           Start{"HoldingOutOfOrder", 15, true}),
                         [](const ::testing::TestParamInfo<Start>& info) { return info.param.name; });

} // namespace
} // namespace barvell::engine
