/*
 * Unit tests for the engine's list types: T2DStock copying and length text, TPanels count vectors,
 * TPacket offcut and utilisation with a blade width, and TSchemes adding, merging and sorting
 * patterns. Vec builds count vectors of 1000-by-1000 items. Pieces builds a shared piece list, and
 * its PatternFixture frames patterns on a bar through PatternFrame and SetNumber. Lengths here
 * carry one blade width, as the engine holds them. The last test checks the index-based sort
 * against a plain exchange sort on random patterns.
 */
#include "engine/packet.h"
#include "engine/panels.h"
#include "engine/schemes.h"

#include "instance.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace barvell::engine;

namespace {

// Item i gets label Pi and id i, so lists of different lengths share labels position by position.
TPanels Vec(std::vector<int32_t> counts)
{
    TPanels list;
    for (size_t i = 0; i < counts.size(); ++i) {
        T2DStock s;
        s.p_id = static_cast<int32_t>(i);
        s.p_lab = "P" + std::to_string(i);
        s.p_number = counts[i];
        s.p_cx = 1000;
        s.p_cy = 1000;
        list.AddPanel(s);
    }
    return list;
}

TEST(T2DStock, CopyLeavesSlotEmptyAndRealLengthDropsTheBlade)
{
    T2DStock a;
    a.disp_SlotNO = "S1";
    a.p_lab = "A";
    a.p_cx = 1003000;
    T2DStock b(a);
    // The copy constructor leaves the slot text empty while the label carries over, and real_cx
    // takes one blade off: 1003000 − 3000 = 1000000.
    EXPECT_EQ(b.disp_SlotNO, "");
    EXPECT_EQ(b.p_lab, "A");
    EXPECT_EQ(b.real_cx(3000), 1000000);
}

TEST(T2DStock, CopyExtInfoKeepsTypedLengthWithoutEdges)
{
    T2DStock source;
    source.disp_XSize = "12 3/8";
    source.disp_YSize = "1";
    source.disp_Comment = "note";
    source.MatType = "Steel";
    T2DStock entry;
    entry.p_cx = 15375;
    entry.CopyExtInfo(source, 3000);
    // Without an edge, the typed length text is kept as given.
    EXPECT_EQ(entry.disp_XSize, "12 3/8");
    EXPECT_EQ(entry.disp_Comment, "note");
    EXPECT_EQ(entry.MatType, "Steel");

    TPartEdge edge;
    T2DStock withEdge;
    withEdge.pPartEdge = &edge;
    withEdge.p_cx = 15375;
    withEdge.p_cy = 4000;
    withEdge.CopyExtInfo(source, 3000);
    // With an edge attached, the text is rebuilt from the length less one blade: (15375 − 3000) /
    // 1000 = 12.375.
    EXPECT_EQ(withEdge.disp_XSize, "12.375");
}

TEST(TPanels, CountVectorComparisons)
{
    // The first differing count decides IsLarge, so {2,0,5} beats {1,9,9} but not {2,1,0}, and
    // equal lists are not larger.
    EXPECT_FALSE(Vec({2, 0, 5}).IsLarge(Vec({2, 1, 0})));
    EXPECT_TRUE(Vec({2, 0, 5}).IsLarge(Vec({1, 9, 9})));
    EXPECT_FALSE(Vec({2, 0, 5}).IsLarge(Vec({2, 0, 5})));
    EXPECT_TRUE(Vec({0, 0, 0}).IsInclude(Vec({3, 0, 1})));
    // IsOverflow holds because the second count, 2, exceeds 1.
    EXPECT_TRUE(Vec({1, 2}).IsOverflow(Vec({1, 1})));
    // DividPanels gives the least quotient over nonzero divisors, skipping the zero: 7 / 2 = 3. An
    // all-zero divisor gives 99999999.
    EXPECT_EQ(Vec({7, 4}).DividPanels(Vec({2, 0})), 3);
    EXPECT_EQ(Vec({7, 4}).DividPanels(Vec({0, 0})), 99999999);
    EXPECT_EQ(Vec({5, 6}).Get_Cover_parts_qty(Vec({0, 0})), 1);
    EXPECT_EQ(Vec({5, 6}).Get_Cover_parts_qty(Vec({0, 2})), 6);
}

TEST(TPanels, IsEqualXMatchesByLabelIgnoringUnpartneredItems)
{
    TPanels self = Vec({1, 2});
    TPanels other = Vec({1, 2, 9});
    // Items are paired by label, so P2, which has no partner in self, is ignored, and an empty
    // list equals any other.
    EXPECT_TRUE(self.IsEqualX(other));
    other[1].p_number = 3;
    EXPECT_FALSE(self.IsEqualX(other));
    EXPECT_TRUE(TPanels().IsEqualX(other));
}

// A piece list of engine lengths (with blade) and a bar.
struct PatternFixture
{
    std::shared_ptr<const TPanels> pieces;
    // Counts are set by piece index on a pattern framed over this bar and the shared piece list.
    TPacket Pattern(int32_t bar, std::vector<int32_t> counts, int32_t stockId = 0) const
    {
        T2DStock stock;
        stock.p_cx = bar;
        stock.p_cy = 1003000;
        stock.p_id = stockId;
        stock.p_lab = "S" + std::to_string(stockId);
        TPacket p = PatternFrame(stock, pieces);
        for (size_t i = 0; i < counts.size(); ++i)
            p.SetNumber(static_cast<int>(i), counts[i]);
        return p;
    }
};

PatternFixture Pieces(std::vector<int32_t> lengths)
{
    auto list = std::make_shared<TPanels>();
    for (size_t i = 0; i < lengths.size(); ++i) {
        T2DStock s;
        s.p_id = static_cast<int32_t>(i);
        s.p_lab = "P" + std::to_string(i);
        s.p_cx = lengths[i];
        s.p_cy = 1003000;
        list->AddPanel(s);
    }
    return {list};
}

TEST(TPacket, BladeWidthInUtilisationAndOffcut)
{
    const int32_t blade = 3000;
    auto f = Pieces({2000000, 1997000 + blade});
    TPacket exact = f.Pattern(6003000, {0, 3});
    // Three pieces of 2000000 leave exactly the bar's own blade width of 6003000, which counts as
    // no offcut.
    EXPECT_EQ(exact.UtRate(blade), 100.0);
    EXPECT_EQ(exact.GetLeft(blade), 0);

    auto g = Pieces({2003000});
    TPacket two = g.Pattern(6003000, {2});
    // 6003000 − 2 × 2003000 leaves 1997000, and one more blade width comes off, giving 1994000.
    EXPECT_EQ(two.GetLeft(blade), 1994000);

    auto h = Pieces({3000000});
    TPacket oneBladeLeft = h.Pattern(6003000, {2}); // remainder of exactly one blade width
    EXPECT_EQ(oneBladeLeft.UtRate(blade), 100.0);
    EXPECT_EQ(oneBladeLeft.GetLeft(blade), 0);
}

TEST(TSchemes, AddSchemeFiltersDuplicatesAndDominatedPatterns)
{
    auto f = Pieces({4, 3});
    TSchemes a;
    a.AddScheme(f.Pattern(10, {2, 1}));
    a.AddScheme(f.Pattern(10, {2, 0}));
    // {2,0} is dominated by the {2,1} already held, so it is dropped.
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a[0].number(1), 1);

    TSchemes b;
    b.AddScheme(f.Pattern(10, {2, 0}));
    b.AddScheme(f.Pattern(10, {0, 3}));
    b.AddScheme(f.Pattern(10, {2, 3}));
    ASSERT_EQ(b.Count(), 2); // only the first dominated pattern is replaced
    // Counts are stored as (index, count) entries without zeros; {2,3} took the place of {2,0},
    // and {0,3} stays second.
    EXPECT_EQ(b[0].counts, (std::vector<CountEntry>{{0, 2}, {1, 3}}));
    EXPECT_EQ(b[1].counts, (std::vector<CountEntry>{{1, 3}}));

    TSchemes c;
    c.AddScheme(f.Pattern(10, {1, 1}, 0));
    c.AddScheme(f.Pattern(10, {1, 1}, 1));
    c.AddScheme(f.Pattern(10, {1, 1}, 1));
    // Equal fillings on different stocks are kept apart, while an exact repeat on the same stock
    // is dropped.
    EXPECT_EQ(c.Count(), 2);
}

TEST(TSchemes, AddToResultMergesEqualPatternsOnly)
{
    auto f = Pieces({4, 3});
    TSchemes r;
    TPacket p = f.Pattern(10, {1, 2});
    p.p_number = 0;
    r.AddToResult(p);
    // A pattern with no bars is not added.
    EXPECT_TRUE(r.Empty());
    p.p_number = 2;
    r.AddToResult(p);
    p.p_number = 3;
    r.AddToResult(p);
    ASSERT_EQ(r.Count(), 1);
    // Equal patterns merge by adding their bars: 2 + 3 = 5.
    EXPECT_EQ(r[0].p_number, 5);
    TPacket q = f.Pattern(10, {2, 0});
    q.p_number = 1;
    r.AddToResult(q);
    EXPECT_EQ(r.Count(), 2);
}

TEST(TSchemes, AddToResultAcrossPieceListsNeedsTheSamePiecesBothWays)
{
    // Two stages with different piece lists: a pattern must not merge into one that holds more.
    auto stage1 = Pieces({4, 3});
    auto stage2 = Pieces({4});
    TSchemes r;
    TPacket wide = stage1.Pattern(10, {1, 2});
    wide.p_number = 1;
    r.AddToResult(wide);
    TPacket narrow = stage2.Pattern(10, {1});
    narrow.p_number = 1;
    r.AddToResult(narrow);
    // The stage-2 pattern holds only P0, while the stage-1 one also holds two of P1, so they stay
    // apart.
    EXPECT_EQ(r.Count(), 2);
    TPacket same = stage2.Pattern(10, {1});
    same.p_number = 4;
    TSchemes s;
    TPacket first = stage1.Pattern(10, {1, 0});
    first.p_number = 1;
    s.AddToResult(first);
    s.AddToResult(same);
    ASSERT_EQ(s.Count(), 1);
    // The stage-1 pattern has a zero count for P1, so both hold just one P0 and the bars add: 1 +
    // 4 = 5.
    EXPECT_EQ(s[0].p_number, 5);
}

TEST(TSchemes, SortUtilizationByTypeThenUtilisation)
{
    auto f = Pieces({100});
    TSchemes s;
    auto make = [&](const char* type, int pieces) {
        TPacket p = f.Pattern(1000, {pieces});
        p.MatType = type;
        p.p_number = 1;
        return p;
    };
    s.schemes.push_back(make("B", 9));
    s.schemes.push_back(make("A", 5));
    s.schemes.push_back(make("A", 8));
    s.SortUtilization(0);
    // Sorted by type ascending, then by utilisation descending: 8 and 5 pieces of 100 on a 1000
    // bar give 80 and 50 percent, stored in rFastUtil.
    EXPECT_EQ(s[0].MatType, "A");
    EXPECT_DOUBLE_EQ(s[0].rFastUtil, 80.0);
    EXPECT_DOUBLE_EQ(s[1].rFastUtil, 50.0);
    EXPECT_EQ(s[2].MatType, "B");
    // GetURate averages the patterns' utilisations, each here with one bar; an empty set gives 0.
    EXPECT_NEAR(s.GetURate(0), (80.0 + 50 + 90) / 3, 1e-9);
    EXPECT_EQ(TSchemes().GetURate(0), 0.0);
}

} // namespace

namespace {

// The sort works on indices; the order, ties included, must be the plain exchange sort's.
TEST(TSchemes, SortUtilizationReproducesTheExchangeSort)
{
    barvell::testing::SplitMix rng(5);
    for (int round = 0; round < 30; ++round) {
        auto f = Pieces({10, 7});
        TSchemes s;
        const int n = rng.Range(2, 60);
        const bool twoTypes = round % 2 == 1;
        for (int k = 0; k < n; ++k) {
            // Few distinct fillings, so that utilisations tie often.
            TPacket p = f.Pattern(40, {rng.Range(0, 2), rng.Range(0, 2)});
            p.p_debugInt = k; // identity
            p.MatType = twoTypes && rng.Range(0, 1) ? "B" : "A";
            s.schemes.push_back(p);
        }
        std::vector<TPacket> reference = s.schemes;
        for (auto& p : reference)
            p.rFastUtil = p.UtRate(0);
        // The reference swaps when the earlier type is greater, or when the types match and its
        // utilisation is lower.
        for (size_t i = 0; i < reference.size(); ++i)
            for (size_t j = i + 1; j < reference.size(); ++j) {
                int c = reference[i].MatType.compare(reference[j].MatType);
                if (c > 0 || (c == 0 && reference[i].rFastUtil < reference[j].rFastUtil))
                    std::swap(reference[i], reference[j]);
            }
        s.SortUtilization(0);
        std::vector<int> got;
        std::vector<int> want;
        // p_debugInt holds the insertion index and identifies each pattern in both orders.
        for (size_t k = 0; k < reference.size(); ++k) {
            got.push_back(s[static_cast<int>(k)].p_debugInt);
            want.push_back(reference[k].p_debugInt);
        }
        EXPECT_EQ(got, want) << "round " << round;
    }
}

} // namespace
