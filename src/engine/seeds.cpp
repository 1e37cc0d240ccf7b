#include "engine/seeds.h"

#include "engine/fillings.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace barvell::engine {

namespace {

// Depth-first enumeration of the fillings of a bar of length `barLength` with at most
// `allowed[i]` pieces of length `lengths[i]`, in decreasing lexicographic order of the counts:
// every position but the last ranges over its feasible counts, the last takes as many as fit.
// `leaf(work, used)` is called for every filling with at least one piece and returns false to stop.
template <typename Leaf>
void EnumerateFillings(const std::vector<int32_t>& lengths, const std::vector<int32_t>& allowed,
                       int64_t barLength, std::vector<int32_t>& work, Leaf&& leaf)
{
    const int n = static_cast<int>(lengths.size());
    if (n == 0)
        return;
    work.assign(static_cast<size_t>(n), 0);
    const int last = n - 1;
    int64_t rem = barLength;
    int i = 0;
    int64_t total = 0; // pieces in work
    while (i >= 0) {
        const auto ui = static_cast<size_t>(i);
        int64_t fit = rem / lengths[ui];
        int32_t count = static_cast<int32_t>(std::min<int64_t>(fit, allowed[ui]));
        work[ui] = count;
        rem -= int64_t{count} * lengths[ui];
        total += count;
        if (i != last) {
            ++i;
            continue;
        }
        if (total <= 0)
            return;
        if (!leaf(work, barLength - rem))
            return;
        // Give back the last position, then lower the nearest non-zero position before it.
        rem += int64_t{work[ui]} * lengths[ui];
        total -= work[ui];
        work[ui] = 0;
        i = last - 1;
        while (i >= 0) {
            const auto uj = static_cast<size_t>(i);
            if (work[uj] > 0) {
                --work[uj];
                --total;
                rem += lengths[uj];
                ++i;
                break;
            }
            --i;
        }
    }
}

std::vector<int32_t> Lengths(const TPanels& pieces)
{
    std::vector<int32_t> lengths;
    lengths.reserve(static_cast<size_t>(pieces.Count()));
    for (const auto& p : pieces)
        lengths.push_back(p.p_cx);
    return lengths;
}

} // namespace

int TSeeds::ForEachFilling(const std::vector<int32_t>& lengths, const std::vector<int32_t>& allowed,
                           int64_t barLength, bool onlyMaximal, int speedLevel,
                           const std::function<void(const std::vector<CountEntry>&)>& keep)
{
    const int limit = MaxFillings(speedLevel) - 1;
    int offered = 0;
    std::vector<CountEntry> counts;
    const bool sorted = std::is_sorted(lengths.begin(), lengths.end(), std::greater<>()) &&
                        std::all_of(allowed.begin(), allowed.end(), [](int32_t n) { return n >= 0; });
    if (sorted) {
        // The first position at or after each with a piece allowed.
        std::vector<int> nextAllowed(lengths.size() + 1);
        const int n = static_cast<int>(lengths.size());
        nextAllowed[static_cast<size_t>(n)] = n;
        for (int i = n - 1; i >= 0; --i)
            nextAllowed[static_cast<size_t>(i)] =
                allowed[static_cast<size_t>(i)] > 0 ? i : nextAllowed[static_cast<size_t>(i) + 1];
        std::vector<int32_t> work(lengths.size(), 0);
        return ForEachSortedFilling(
            lengths, allowed, barLength, onlyMaximal, limit,
            [&nextAllowed](int i) { return nextAllowed[static_cast<size_t>(i)]; }, work,
            [&](const auto& fillings) {
                counts.clear();
                for (int i : fillings.Positions())
                    counts.push_back(CountEntry{i, fillings.CountAt(i)});
                keep(counts);
            });
    }
    std::vector<int32_t> work;
    EnumerateFillings(lengths, allowed, barLength, work, [&](const std::vector<int32_t>& w, int64_t used) {
        const int64_t free = barLength - used;
        bool maximal = true;
        if (onlyMaximal) {
            for (size_t k = 0; k < w.size(); ++k) {
                if (w[k] < allowed[k] && lengths[k] <= free) {
                    maximal = false;
                    break;
                }
            }
        }
        if (maximal) {
            counts.clear();
            for (size_t k = 0; k < w.size(); ++k)
                if (w[k] != 0)
                    counts.push_back(CountEntry{static_cast<int32_t>(k), w[k]});
            keep(counts);
        }
        ++offered;
        return offered <= limit;
    });
    return offered;
}

int TSeeds::FindAllSchemes(const std::vector<int32_t>& p_parts, TPacket& p_frame, TSchemes& p_schemes,
                           int speedLevel)
{
    // The fillings come in decreasing lexicographic order, all distinct, so no later filling can
    // contain an earlier one. When the set holds no pattern of this bar yet, a filling is therefore
    // kept exactly when no earlier one contains it, and that is when no piece still allowed fits
    // into its free length: such a piece would make a larger filling that came earlier.
    const bool fresh = !p_schemes.HasStock(p_frame.p_id);
    const int offered = ForEachFilling(Lengths(*p_frame.pieces), p_parts, p_frame.p_cx, fresh, speedLevel,
                                       [&](const std::vector<CountEntry>& counts) {
                                           p_frame.counts = counts;
                                           if (fresh)
                                               p_schemes.AppendScheme(p_frame);
                                           else
                                               p_schemes.AddScheme(p_frame);
                                       });
    p_frame.counts.clear();
    return offered;
}

int TSeeds::FindAllSchemes(const TPanels& p_parts, TPacket& p_frame, TSchemes& p_schemes, bool, int, int,
                           int speedLevel)
{
    std::vector<int32_t> allowed;
    allowed.reserve(static_cast<size_t>(p_parts.Count()));
    for (const auto& p : p_parts)
        allowed.push_back(p.p_number);
    return FindAllSchemes(allowed, p_frame, p_schemes, speedLevel);
}

int TSeeds::FindTheBestPanelDimension(const TPanels& p_parts, int32_t m_min_Length, int32_t m_max_length,
                                      std::array<int32_t, 10>& pntestArray)
{
    if (m_max_length >= LengthHistogramSize)
        throw std::out_of_range("maximum length " + std::to_string(m_max_length) + " is beyond " +
                                std::to_string(LengthHistogramSize - 1));
    if (m_max_length <= 0)
        return 0;

    // One table for the whole program, cleared on every call; calls are serialised.
    static std::mutex histogramMutex;
    static std::vector<int32_t> LengthHistogram;
    std::lock_guard<std::mutex> lock(histogramMutex);
    if (LengthHistogram.empty())
        LengthHistogram.resize(static_cast<size_t>(LengthHistogramSize));
    std::fill(LengthHistogram.begin(), LengthHistogram.begin() + m_max_length + 1, 0);

    int32_t minLen = m_min_Length;
    for (const auto& p : p_parts)
        if (p.p_number > 0)
            minLen = std::max(minLen, p.p_cx);

    std::vector<int32_t> lengths = Lengths(p_parts);
    std::vector<int32_t> allowed;
    for (const auto& p : p_parts)
        allowed.push_back(p.p_number);

    constexpr int64_t LeafLimit = 1'048'576;
    int64_t leaves = 0;
    std::vector<int32_t> work;
    EnumerateFillings(lengths, allowed, m_max_length, work, [&](const std::vector<int32_t>& w, int64_t used) {
        if (used >= minLen) {
            int32_t times = 99999999;
            for (size_t k = 0; k < w.size(); ++k)
                if (w[k] != 0)
                    times = std::min(times, allowed[k] / w[k]);
            auto& slot = LengthHistogram[static_cast<size_t>(used)];
            slot = static_cast<int32_t>(static_cast<uint32_t>(slot) + static_cast<uint32_t>(times));
        }
        ++leaves;
        return leaves < LeafLimit;
    });

    const int32_t window = (m_max_length - minLen) / 128;
    std::array<std::pair<int32_t, int64_t>, 10> held{};
    int count = 0;
    int64_t sum = 0;
    for (int32_t k = std::max(minLen, 0); k <= m_max_length && k < LengthHistogramSize; ++k) {
        if (window > 0 && k - window >= 0)
            sum -= LengthHistogram[static_cast<size_t>(k - window)];
        sum += LengthHistogram[static_cast<size_t>(k)];
        if (sum == 0 || LengthHistogram[static_cast<size_t>(k)] == 0)
            continue;
        if (count < 10)
            held[static_cast<size_t>(count++)] = {k, sum};
        else
            held[9] = {k, sum};
        if (count == 10)
            std::stable_sort(held.begin(), held.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
    }
    for (int c = 0; c < count; ++c)
        pntestArray[static_cast<size_t>(c)] = held[static_cast<size_t>(c)].first;
    return count;
}

} // namespace barvell::engine
