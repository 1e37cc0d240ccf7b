#include "engine/shortage.h"

#include "engine/packet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace barvell::engine {
namespace {

constexpr int32_t Blade = 3000; // 3 units, scaled

struct StockLine
{
    std::string label;
    int32_t length; // units
    int32_t quantity;
    int32_t priority = 0;
};

struct PieceLine
{
    std::string label;
    int32_t length; // units
    int32_t wanted;
};

// A plan of one material type as the engine leaves it: stocks and pieces as given, patterns on
// bars with one blade width over a piece list with one blade width per piece.
class Plan
{
  public:
    Plan(const std::vector<StockLine>& stocks, const std::vector<PieceLine>& pieces)
    {
        for (const StockLine& s : stocks) {
            T2DStock stock;
            stock.p_lab = s.label;
            stock.p_cx = s.length * 1000;
            stock.p_cy = 1000;
            stock.p_number = s.quantity;
            stock.Priority = s.priority;
            stock.p_cost = s.length;
            stock.disp_XSize = std::to_string(s.length);
            stock.owner = owSheet;
            stock.p_id = m_stocks.Count();
            m_stocks.AddPanel(stock);
        }
        auto list = std::make_shared<TPanels>();
        for (const PieceLine& p : pieces) {
            T2DStock piece;
            piece.p_lab = p.label;
            piece.p_cx = p.length * 1000;
            piece.p_cy = 1000;
            piece.p_number = p.wanted;
            piece.disp_XSize = std::to_string(p.length);
            m_pieces.AddPanel(piece);
            m_wanted.AddPanel(piece);
            piece.p_cx += Blade;
            piece.p_cy += Blade;
            piece.p_id = list->Count();
            list->AddPanel(piece);
        }
        m_list = std::move(list);
    }

    // bars bars of stock row `stock` cut into counts (piece position, count).
    void Add(int stock, int32_t bars, const std::vector<std::pair<int, int32_t>>& counts)
    {
        T2DStock frame = m_stocks[stock];
        frame.p_cx += Blade;
        frame.p_cy += Blade;
        TPacket pattern = PatternFrame(frame, m_list);
        for (const auto& [piece, count] : counts)
            pattern.SetNumber(piece, count);
        pattern.p_number = bars;
        m_plan.AppendScheme(pattern);
    }

    ShortageSettlement Settle(const std::string& prefix = "R-")
    {
        return SettleShortage(m_plan, m_stocks, m_pieces, m_wanted, Blade, prefix);
    }

    // Bars per stock label and pattern, as "label: piece x count, ... = bars", in plan order.
    std::vector<std::string> Patterns() const
    {
        std::vector<std::string> lines;
        for (const TPacket& p : m_plan.schemes) {
            std::string line = p.p_lab + ":";
            for (const CountEntry& e : p.counts)
                line += " " + p.Piece(e.index).p_lab + "x" + std::to_string(e.count);
            lines.push_back(line + " = " + std::to_string(p.p_number));
        }
        return lines;
    }

    std::map<std::string, int64_t> Used() const
    {
        std::map<std::string, int64_t> used;
        for (const TPacket& p : m_plan.schemes)
            used[p.p_lab] += p.p_number;
        return used;
    }

    const TSchemes& Result() const { return m_plan; }

  private:
    TPanels m_stocks;
    TPanels m_pieces;
    TPanels m_wanted;
    std::shared_ptr<const TPanels> m_list;
    TSchemes m_plan;
};

TEST(SettleShortage, APlanWithinTheStockStaysAsItIs)
{
    Plan plan({{"TB-4800", 4800, 3}, {"R-1647_1", 1647, 1}}, {{"A", 1500, 4}, {"B", 700, 2}});
    plan.Add(0, 2, {{0, 3}});
    plan.Add(1, 1, {{1, 2}});
    const std::vector<std::string> before = plan.Patterns();
    const ShortageSettlement settled = plan.Settle();
    EXPECT_FALSE(settled.Changed);
    EXPECT_EQ(plan.Patterns(), before);
    EXPECT_EQ(settled.Bought, (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(settled.Uncut, (std::vector<int64_t>{0, 0}));
}

// Bars of an overdrawn offcut row go onto rows with bars left, the shortest that holds them first.
TEST(SettleShortage, OverdrawnBarsMoveOntoTheShortestRowWithBarsLeft)
{
    Plan plan({{"TB-4800", 4800, 8}, {"M-3000", 3000, 1, 1}, {"R-1647_1", 1647, 1}}, {{"A", 1600, 3}});
    plan.Add(2, 3, {{0, 1}});
    const ShortageSettlement settled = plan.Settle();
    EXPECT_TRUE(settled.Changed);
    EXPECT_EQ(plan.Used(), (std::map<std::string, int64_t>{{"M-3000", 1}, {"R-1647_1", 1}, {"TB-4800", 1}}));
    EXPECT_EQ(settled.Bought, (std::vector<int64_t>{0, 0, 0}));
}

// A bar holds a pattern with the blade widths of its pieces: two pieces of 800 need 1606 with
// blades, which a bar of 1602 (1605 with its blade) does not offer and one of 1603 does. What no
// row left holds whole gives its pieces back, and they are cut again from the bars on hand.
TEST(SettleShortage, APatternNoRowLeftHoldsIsCutAgainFromTheBarsOnHand)
{
    Plan plan({{"TB-1602", 1602, 2}, {"TB-1603", 1603, 1, 1}, {"R-1700_1", 1700, 1}}, {{"A", 800, 6}});
    plan.Add(2, 3, {{0, 2}});
    const ShortageSettlement settled = plan.Settle();
    EXPECT_EQ(plan.Patterns(),
              (std::vector<std::string>{"R-1700_1: Ax2 = 1", "TB-1603: Ax2 = 1", "TB-1602: Ax1 = 2"}));
    EXPECT_EQ(settled.Bought, (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ(settled.Uncut, (std::vector<int64_t>{0}));
}

// With no bar left on hand, what the offcut rows overdraw is bought as the standard bar.
TEST(SettleShortage, BarsBeyondTheStockAreStandardBars)
{
    Plan plan({{"R-2397_1", 2397, 1}, {"TB-4800", 4800, 2}, {"R-1647_1", 1647, 3}},
              {{"A", 1600, 8}, {"B", 700, 3}});
    plan.Add(1, 2, {{0, 2}, {1, 1}});
    plan.Add(2, 5, {{0, 1}});
    plan.Add(0, 2, {{1, 2}});
    const ShortageSettlement settled = plan.Settle();
    EXPECT_TRUE(settled.Changed);
    EXPECT_EQ(plan.Used(),
              (std::map<std::string, int64_t>{{"R-1647_1", 3}, {"R-2397_1", 1}, {"TB-4800", 5}}));
    EXPECT_EQ(settled.Bought, (std::vector<int64_t>{0, 3, 0}));
    EXPECT_EQ(settled.Uncut, (std::vector<int64_t>{0, 0}));
}

// A pattern longer than the standard bar gives its pieces back; they are cut again from the
// standard bar, longest first.
TEST(SettleShortage, PatternsLongerThanTheStandardBarAreCutAgain)
{
    Plan plan({{"TB-2000", 2000, 0}, {"R-3000_1", 3000, 1}}, {{"A", 1500, 3}, {"B", 600, 3}});
    plan.Add(1, 3, {{0, 1}, {1, 1}});
    const ShortageSettlement settled = plan.Settle();
    EXPECT_EQ(plan.Patterns(),
              (std::vector<std::string>{"R-3000_1: Ax1 Bx1 = 1", "TB-2000: Ax1 = 2", "TB-2000: Bx2 = 1"}));
    EXPECT_EQ(settled.Bought, (std::vector<int64_t>{3, 0}));
}

// Only what the wanted quantities need is cut again; a type without a bar to buy leaves the rest
// uncut.
TEST(SettleShortage, WithoutABarToBuyThePiecesLeftAreNamed)
{
    Plan plan({{"R-3000_1", 3000, 1}, {"R-900_1", 900, 2}}, {{"A", 2500, 3}, {"B", 800, 1}});
    plan.Add(0, 3, {{0, 1}});
    plan.Add(1, 2, {{1, 1}}); // one B more than wanted
    const ShortageSettlement settled = plan.Settle();
    EXPECT_EQ(plan.Used(), (std::map<std::string, int64_t>{{"R-3000_1", 1}, {"R-900_1", 2}}));
    EXPECT_EQ(settled.Bought, (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(settled.Uncut, (std::vector<int64_t>{2, 0}));
}

struct OffcutCase
{
    const char* label;
    const char* prefix;
    bool offcut;
};

class IsOffcutRowTest : public ::testing::TestWithParam<OffcutCase>
{
};

TEST_P(IsOffcutRowTest, AsUpdateAllNamesThem)
{
    EXPECT_EQ(IsOffcutRow(GetParam().label, GetParam().prefix), GetParam().offcut);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, IsOffcutRowTest,
    ::testing::Values(OffcutCase{"R-1647_1", "R-", true}, OffcutCase{"R-anything", "R-", true},
                      OffcutCase{"TB-4800", "R-", false}, OffcutCase{"r-1647_1", "R-", false},
                      OffcutCase{"1994_1", "", true}, OffcutCase{"1994.5_1", "", true},
                      OffcutCase{"TB-4800", "", false}, OffcutCase{"_1", "", false},
                      OffcutCase{"1994_", "", false}, OffcutCase{"19.94.5_1", "", false}));

TEST(StandardBar, BestPriorityThenLongestThenFirstAndNeverAnOffcut)
{
    const std::vector<std::tuple<std::vector<StockLine>, int>> cases = {
        {{{"A", 3000, 1, 1}, {"B", 2000, 1, 0}, {"R-5000_1", 5000, 1, 0}}, 1},
        {{{"A", 3000, 1, 0}, {"B", 6000, 1, 0}, {"C", 6000, 1, 0}}, 1},
        {{{"R-5000_1", 5000, 1, 0}, {"R-4000_1", 4000, 1, 0}}, -1},
    };
    for (const auto& [rows, expected] : cases) {
        TPanels stocks;
        for (const StockLine& s : rows) {
            T2DStock stock;
            stock.p_lab = s.label;
            stock.p_cx = s.length * 1000;
            stock.Priority = s.priority;
            stocks.AddPanel(stock);
        }
        EXPECT_EQ(StandardBar(stocks, "R-"), expected) << rows.front().label;
    }
}

} // namespace
} // namespace barvell::engine
