#include "engine/pattern_join.h"
#include "engine/schemes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace barvell::engine;

namespace {

// A piece list of a stage: labels drawn from a few, so that lists share labels, and with
// `sharedLabels` two rows of one list may carry the same label and type.
std::shared_ptr<const TPanels> PieceList(std::mt19937& rng, bool sharedLabels)
{
    auto list = std::make_shared<TPanels>();
    const int count = 2 + static_cast<int>(rng() % 5);
    // The labels in another order in each list, as stages order their pieces by size.
    std::vector<unsigned> names(static_cast<size_t>(count));
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = sharedLabels ? rng() % 4 : static_cast<unsigned>(i) + rng() % 2 * 10;
    std::shuffle(names.begin(), names.end(), rng);
    for (int i = 0; i < count; ++i) {
        T2DStock piece;
        piece.p_id = i;
        piece.p_lab = "P" + std::to_string(names[static_cast<size_t>(i)]);
        piece.MatType = rng() % 4 == 0 ? "Alu" : "Steel";
        piece.p_cx = 1000;
        piece.p_cy = 1000;
        list->AddPanel(piece);
    }
    return list;
}

TPacket RandomPattern(std::mt19937& rng, const std::vector<std::shared_ptr<const TPanels>>& lists, int number)
{
    const auto& list = lists[rng() % lists.size()];
    TPacket pattern(list);
    pattern.p_lab = rng() % 3 == 0 ? "S2" : "S1";
    pattern.p_cx = 6000;
    pattern.p_cy = 1000;
    pattern.p_number = number;
    for (int i = 0; i < list->Count(); ++i)
        if (rng() % 2 == 0)
            pattern.SetNumber(i, 1 + static_cast<int32_t>(rng() % 2));
    return pattern;
}

// The plain join: each pattern against every stored one, in order.
void PlainJoinInto(std::vector<TPacket>& joined, const std::vector<TPacket>& patterns, bool storedAsks)
{
    for (const TPacket& pattern : patterns) {
        TPacket* same = nullptr;
        for (TPacket& stored : joined)
            if (stored.p_lab == pattern.p_lab &&
                (storedAsks ? stored.IsEqualByLabel(pattern) : pattern.IsEqualByLabel(stored))) {
                same = &stored;
                break;
            }
        if (same)
            same->p_number += pattern.p_number;
        else
            joined.push_back(pattern);
    }
}

void ExpectSameList(const std::vector<TPacket>& joined, const std::vector<TPacket>& expected, int round)
{
    ASSERT_EQ(joined.size(), expected.size()) << "round " << round;
    for (size_t i = 0; i < joined.size(); ++i) {
        EXPECT_EQ(joined[i].p_number, expected[i].p_number) << "round " << round << " pattern " << i;
        EXPECT_TRUE(joined[i].counts == expected[i].counts && joined[i].pieces == expected[i].pieces)
            << "round " << round << " pattern " << i;
    }
}

// Patterns of several stages (piece lists) with repeats, asked either way round, with and without
// rows sharing a label (where the hash must give way to comparing every pattern): the joined list
// is the plain join's, pattern for pattern and bar count for bar count; a rebuild after reordering
// the list joins as the plain join of the reordered list does.
TEST(PatternJoiner, JoinsAsComparingEveryStoredPattern)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 60; ++round) {
        const bool sharedLabels = round % 3 == 2;
        std::vector<std::shared_ptr<const TPanels>> lists;
        for (int k = 0; k < 3; ++k)
            lists.push_back(PieceList(rng, sharedLabels));
        std::vector<TPacket> patterns;
        for (int n = 0; n < 80; ++n)
            patterns.push_back(RandomPattern(rng, lists, n + 1));
        const bool storedAsks = round % 2 == 0;

        std::vector<TPacket> joined;
        PatternJoiner joiner(joined, storedAsks);
        for (const TPacket& pattern : patterns)
            joiner.Join(pattern);
        std::vector<TPacket> expected;
        PlainJoinInto(expected, patterns, storedAsks);
        ExpectSameList(joined, expected, round);

        // The list reordered and cut short (as a stage does), then more patterns joined into it.
        std::reverse(joined.begin(), joined.end());
        joined.resize(joined.size() / 2);
        expected = joined;
        joiner.Rebuild();
        std::vector<TPacket> more;
        for (int n = 0; n < 40; ++n)
            more.push_back(RandomPattern(rng, lists, 100 + n));
        for (const TPacket& pattern : more)
            joiner.Join(pattern);
        PlainJoinInto(expected, more, storedAsks);
        ExpectSameList(joined, expected, round);
    }
}

} // namespace
