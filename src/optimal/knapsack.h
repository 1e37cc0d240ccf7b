#pragma once

#include <cstdint>
#include <vector>

namespace barvell::optimal {

// The bounded knapsack that prices new patterns: which pieces, at most `bounds[i]` of type i, of
// weight `weights[i]` bring the most value into a bar of a given capacity. One call answers every
// capacity at once.
//
// Dynamic programming over the lengths divided by their greatest common divisor when that table
// is small enough, otherwise a depth-first branch and bound. Both are exact; the branch and bound
// gives up after a node limit and then says so (`exact` false).
class Knapsack
{
  public:
    struct Fill
    {
        double value = 0.0;
        std::vector<int32_t> counts; // aligned with the items
    };

    // Items of weight `weights` (positive) and capacities of the bars (positive); both stay fixed
    // for the calls of Solve. The table is used while chunks x capacity steps <= tableLimit.
    Knapsack(std::vector<int64_t> weights, std::vector<int64_t> capacities,
             int64_t tableLimit = DefaultTableLimit);

    // Best fill of every capacity for the values and bounds given (aligned with the weights).
    // Items of value <= 0 are never taken.
    std::vector<Fill> Solve(const std::vector<double>& values, const std::vector<int32_t>& bounds);

    // A quick fill of every capacity, not necessarily the best: the better of filling by value per
    // length and by value, each as far as the pieces fit.
    std::vector<Fill> Greedy(const std::vector<double>& values, const std::vector<int32_t>& bounds);

    // Bars that hold only a few pieces need no table over every capacity step. With this on, Solve
    // tries cheaper exact ways first: when no bar holds more than three of the pieces, every set
    // of up to three is looked at (pairs, each with its best third); otherwise the branch and
    // bound, with a share of the table's work as its limit, and the table only when it gives up
    // (or, for a while, after it gave up). Either way the answer is exact.
    void SetQuickMethodsFirst(bool on) { m_branchingFirst = on; }

    // False when the last Solve had to stop a branch and bound early.
    bool Exact() const { return m_exact; }
    // True when the last Solve used the table over the lengths.
    bool UsedTable() const { return m_usedTable; }
    // Elementary steps done by every call so far (table cells, branch-and-bound nodes, greedy
    // placements): a measure of the work that does not depend on the machine.
    int64_t Work() const { return m_work; }

    // Largest table (chunks x capacity steps) the dynamic programming may build.
    static constexpr int64_t DefaultTableLimit = 60'000'000;
    static constexpr int64_t NodeLimit = 20'000'000;
    // With branching first: the branch and bound may do up to 1/BranchingShare of the table's
    // work, and after it gives up the next SkipAfterGivingUp calls go to the table directly.
    static constexpr int64_t BranchingShare = 4;
    static constexpr int SkipAfterGivingUp = 8;

  private:
    struct Chunk
    {
        int item;
        int32_t count;
        int64_t weight; // in units of m_unit
        double value;
        // As many times as fit: the item's bound allows more than the largest bar holds.
        bool unbounded = false;
    };

    std::vector<Fill> SolveByTable(const std::vector<Chunk>& chunks);
    // The best fill of up to three pieces; empty counts when a bar can hold more than three.
    Fill SolveByTriples(const std::vector<double>& values, const std::vector<int32_t>& bounds,
                        int64_t capacity);
    // Stops (and clears m_exact) after `nodeLimit` nodes.
    Fill SolveByBranching(const std::vector<double>& values, const std::vector<int32_t>& bounds,
                          int64_t capacity, int64_t nodeLimit = NodeLimit);

    std::vector<int64_t> m_weights;
    std::vector<int64_t> m_capacities;
    int64_t m_tableLimit;
    int64_t m_unit = 1; // greatest common divisor of every weight and capacity
    bool m_exact = true;
    bool m_usedTable = false;
    bool m_branchingFirst = false;
    int m_skipBranching = 0; // calls left that go to the table directly
    int64_t m_nodes = 0;     // branch-and-bound nodes of every call
    int64_t m_work = 0;
    std::vector<double> m_best;
    std::vector<uint64_t> m_taken;
};

} // namespace barvell::optimal
