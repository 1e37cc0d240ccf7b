#pragma once
// The depth-first enumeration of a bar's fillings for piece lengths that never increase along the
// list, shared by the pattern generator and the search's regenerated pools.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace barvell::engine {

// Fillings in decreasing lexicographic order of the counts, at a cost per filling that grows with
// the pieces it holds rather than with the length of the list: a binary search skips the pieces
// longer than the free length, `next(i)` (the first position at or after i with a piece allowed,
// the list's length when none) skips the types with no piece allowed, and a stack of the non-zero
// positions drives the backtracking. `work` holds a zero per piece type; it holds the counts while
// the enumeration runs and is left all zeros again.
template <typename NextAllowed> class SortedFillings
{
  public:
    SortedFillings(const std::vector<int32_t>& lengths, const std::vector<int32_t>& allowed,
                   int64_t barLength, NextAllowed next, std::vector<int32_t>& work)
        : m_lengths(lengths), m_allowed(allowed), m_free(barLength), m_next(next), m_work(work)
    {
    }
    ~SortedFillings()
    {
        for (int i : m_stack)
            m_work[static_cast<size_t>(i)] = 0;
    }
    SortedFillings(const SortedFillings&) = delete;
    SortedFillings& operator=(const SortedFillings&) = delete;

    // Moves to the next filling; false when there is none.
    bool Next()
    {
        const int n = static_cast<int>(m_lengths.size());
        if (m_done || n == 0)
            return false;
        if (m_started) {
            // Give back the true last position, then lower the nearest non-zero position before it.
            const int last = n - 1;
            if (!m_stack.empty() && m_stack.back() == last) {
                Take(last, -m_work[static_cast<size_t>(last)]);
                m_stack.pop_back();
            }
            if (m_stack.empty()) {
                m_done = true;
                return false;
            }
            const int j = m_stack.back();
            Take(j, -1);
            if (m_work[static_cast<size_t>(j)] == 0)
                m_stack.pop_back();
            m_lowered = j;
            Fill(j + 1);
        } else {
            m_started = true;
            Fill(0);
        }
        if (m_total <= 0) {
            m_done = true;
            return false;
        }
        return true;
    }

    // The position lowered to reach this filling, -1 for the first one.
    int Lowered() const { return m_lowered; }
    int64_t Free() const { return m_free; }
    // Pieces in the filling.
    int64_t Pieces() const { return m_total; }
    // The non-zero positions, ascending, and their counts.
    const std::vector<int>& Positions() const { return m_stack; }
    int32_t CountAt(int i) const { return m_work[static_cast<size_t>(i)]; }

  private:
    void Take(int i, int32_t count)
    {
        m_work[static_cast<size_t>(i)] += count;
        m_free -= int64_t{count} * m_lengths[static_cast<size_t>(i)];
        m_total += count;
    }

    // Every position from `i` on takes as many pieces as fit.
    void Fill(int i)
    {
        const int n = static_cast<int>(m_lengths.size());
        while (i < n) {
            if (m_lengths[static_cast<size_t>(i)] > m_free) {
                auto fits = std::partition_point(m_lengths.begin() + i, m_lengths.end(),
                                                 [this](int32_t len) { return len > m_free; });
                i = static_cast<int>(fits - m_lengths.begin());
                if (i >= n)
                    return;
            }
            i = m_next(i);
            if (i >= n)
                return;
            const auto u = static_cast<size_t>(i);
            Take(i, static_cast<int32_t>(std::min<int64_t>(m_free / m_lengths[u], m_allowed[u])));
            m_stack.push_back(i);
            ++i;
        }
    }

    const std::vector<int32_t>& m_lengths;
    const std::vector<int32_t>& m_allowed;
    int64_t m_free;
    int64_t m_total = 0;
    NextAllowed m_next;
    std::vector<int32_t>& m_work;
    std::vector<int> m_stack; // the non-zero positions, ascending
    int m_lowered = -1;
    bool m_started = false;
    bool m_done = false;
};

// Offers the fillings as ForEachFilling does for sorted lengths: `keep(fillings)` for every filling,
// or with `onlyMaximal` for every filling no earlier one contains, until `limit` + 1 fillings were
// offered. Returns the fillings offered.
template <typename NextAllowed, typename Keep>
int ForEachSortedFilling(const std::vector<int32_t>& lengths, const std::vector<int32_t>& allowed,
                         int64_t barLength, bool onlyMaximal, int limit, NextAllowed next,
                         std::vector<int32_t>& work, Keep&& keep)
{
    int offered = 0;
    SortedFillings<NextAllowed> fillings(lengths, allowed, barLength, next, work);
    while (fillings.Next()) {
        // Behind the lowered position every piece took as many as fit; before it no piece is
        // shorter than the lowered one, which is itself below its maximum.
        const int lowered = fillings.Lowered();
        if (!onlyMaximal || lowered < 0 || lengths[static_cast<size_t>(lowered)] > fillings.Free())
            keep(fillings);
        if (++offered > limit)
            break;
    }
    return offered;
}

} // namespace barvell::engine
