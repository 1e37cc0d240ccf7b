#include "engine/schemes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <utility>

namespace barvell::engine {

void TSchemes::AppendSchemes(const TSchemes& p_Schemes)
{
    m_keys.clear();
    schemes.insert(schemes.end(), p_Schemes.schemes.begin(), p_Schemes.schemes.end());
}

TSchemes::Key TSchemes::KeyOf(const TPacket& p)
{
    Key key{p.p_id, 0, 0};
    for (const auto& e : p.counts) {
        key.total += e.count;
        key.bits |= uint64_t{1} << (static_cast<uint32_t>(e.index) % 64);
    }
    return key;
}

void TSchemes::AddScheme(const TPacket& p_scheme, bool, int)
{
    if (m_keys.size() != schemes.size()) {
        m_keys.clear();
        for (const auto& s : schemes)
            m_keys.push_back(KeyOf(s));
    }
    const Key key = KeyOf(p_scheme);
    for (size_t i = 0; i < schemes.size(); ++i) {
        const Key& k = m_keys[i];
        if (k.stock != key.stock)
            continue;
        // Equal counts need equal summaries; a pattern fits inside another only with no more
        // pieces and no piece type the other lacks.
        const bool storedMayFit = k.total <= key.total && (k.bits & ~key.bits) == 0;
        const bool candidateMayFit = key.total <= k.total && (key.bits & ~k.bits) == 0;
        if (!storedMayFit && !candidateMayFit)
            continue;
        TPacket& stored = schemes[i];
        if (storedMayFit && candidateMayFit && stored.IsEqual(p_scheme))
            return;
        if (storedMayFit && stored.IsInclude(p_scheme)) {
            stored = p_scheme;
            m_keys[i] = key;
            return;
        }
        if (candidateMayFit && p_scheme.IsInclude(stored))
            return;
    }
    schemes.push_back(p_scheme);
    m_keys.push_back(key);
}

void TSchemes::AppendScheme(const TPacket& p_scheme)
{
    if (m_keys.size() == schemes.size())
        m_keys.push_back(KeyOf(p_scheme));
    schemes.push_back(p_scheme);
}

bool TSchemes::HasStock(int32_t stockId) const
{
    for (const auto& s : schemes)
        if (s.p_id == stockId)
            return true;
    return false;
}

void TSchemes::AddToResult(const TPacket& p_scheme)
{
    if (p_scheme.p_number == 0)
        return;
    for (auto& stored : schemes) {
        if (stored.p_lab == p_scheme.p_lab && p_scheme.IsEqualByLabel(stored)) {
            stored.p_number += p_scheme.p_number;
            return;
        }
    }
    schemes.push_back(p_scheme);
}

double TSchemes::GetURate(int32_t bladeWidth) const
{
    double used = 0;
    double total = 0;
    for (const auto& s : schemes) {
        double a = s.area();
        used += (a - s.GetWaste(bladeWidth)) * s.p_number;
        total += a * s.p_number;
    }
    return 100 * used / (total + 0.000001);
}

double TSchemes::GetTotalSheetArea(int32_t bladeWidth) const
{
    double total = 0;
    for (const auto& s : schemes)
        total += s.real_area(bladeWidth) * s.p_number;
    return total;
}

double TSchemes::GetTotalCost(bool bestDimension, int32_t bladeWidth) const
{
    double total = 0;
    for (const auto& s : schemes) {
        if (bestDimension)
            total += s.p_cost * (s.real_cx(bladeWidth) / 1000.0) * s.p_number;
        else
            total += static_cast<double>(int64_t{s.p_cost} * s.p_number);
    }
    return total;
}

namespace {

bool RanksBefore(const std::vector<int32_t>& group, const std::vector<double>& value, size_t a, size_t b)
{
    return group[a] < group[b] || (group[a] == group[b] && value[a] > value[b]);
}

// The exchange sort itself, for keys that do not order (a NaN value).
std::vector<size_t> PlainExchangeSortOrder(const std::vector<int32_t>& group,
                                           const std::vector<double>& value)
{
    std::vector<size_t> order(value.size());
    std::iota(order.begin(), order.end(), size_t{0});
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            if (RanksBefore(group, value, order[j], order[i]))
                std::swap(order[i], order[j]);
    return order;
}

// Marked positions, counted by prefix: a bit per position and a Fenwick tree over the words.
class MarkedPositions
{
  public:
    MarkedPositions(size_t n, std::vector<uint64_t>& bits, std::vector<int32_t>& tree)
        : m_bits(bits), m_tree(tree)
    {
        m_bits.assign(n / 64 + 1, 0);
        m_tree.assign(n / 64 + 2, 0);
    }
    void Mark(size_t position)
    {
        const size_t word = position / 64;
        m_bits[word] |= uint64_t{1} << (position % 64);
        for (size_t k = word + 1; k < m_tree.size(); k += k & (~k + 1))
            ++m_tree[k];
    }
    // Marked positions in [0, end).
    int32_t Before(size_t end) const
    {
        const size_t word = end / 64;
        int32_t sum = Ones(m_bits[word] & ((uint64_t{1} << (end % 64)) - 1));
        for (size_t k = word; k > 0; k -= k & (~k + 1))
            sum += m_tree[k];
        return sum;
    }

  private:
    // The bits set, counted in registers (the library's count is a call where the processor's
    // instruction may be missing).
    static int32_t Ones(uint64_t x)
    {
        x = x - ((x >> 1) & 0x5555555555555555ull);
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int32_t>((x * 0x0101010101010101ull) >> 56);
    }

    std::vector<uint64_t>& m_bits;
    std::vector<int32_t>& m_tree; // marks per word, by prefix of words
};

// A queue of at most `capacity` items that turns: the first items move to its back.
class TurningQueue
{
  public:
    explicit TurningQueue(std::vector<size_t>& ring) : m_ring(ring) {}
    void Reset(size_t capacity)
    {
        m_ring.resize(capacity);
        m_head = 0;
        m_size = 0;
    }
    void Push(size_t item) { m_ring[Wrap(m_head + m_size++)] = item; }
    void Turn(int64_t steps)
    {
        if (m_size < 2 || steps == 0)
            return;
        const size_t cap = m_ring.size();
        auto r = static_cast<size_t>(steps);
        if (r >= m_size)
            r %= m_size;
        if (m_size == cap) {
            m_head = Wrap(m_head + r);
        } else if (r <= m_size / 2) {
            for (; r > 0; --r) {
                m_ring[Wrap(m_head + m_size)] = m_ring[m_head];
                m_head = Wrap(m_head + 1);
            }
        } else {
            for (r = m_size - r; r > 0; --r) {
                m_head = Wrap(m_head + cap - 1);
                m_ring[m_head] = m_ring[Wrap(m_head + m_size)];
            }
        }
    }
    void AppendTo(std::vector<size_t>& out) const
    {
        for (size_t k = 0; k < m_size; ++k)
            out.push_back(m_ring[Wrap(m_head + k)]);
    }

  private:
    // The place in the ring of an index below twice its size.
    size_t Wrap(size_t k) const { return k >= m_ring.size() ? k - m_ring.size() : k; }

    std::vector<size_t>& m_ring;
    size_t m_head = 0;
    size_t m_size = 0;
};

} // namespace

// Why the items of one key x come out as a turned queue: call the items that rank before x "low"
// and those after it "high". Whether an exchange happens, and where an x item goes, depends only
// on the class (low, x, high) of the items compared, so the sort can be followed on that picture.
// While low items remain at or behind position i, pass i brings the first of them to position i;
// if an x item comes before it, the first such x item moves to where that low item was, and no
// other x item or low item moves. So the x items in front of the first remaining low item form a
// queue that turns by one whenever a low item leaves, and the x items behind a low item join the
// back of the queue once it has left. Once no low item remains, the passes keep the x items in
// their order. Counting the low items between consecutive x items gives the turns.
std::vector<size_t> ExchangeSortOrder(const std::vector<int32_t>& group, const std::vector<double>& value)
{
    ExchangeSortBuffers buffers;
    ExchangeSortOrder(group, value, buffers);
    return std::move(buffers.order);
}

const std::vector<size_t>& ExchangeSortOrder(const std::vector<int32_t>& group,
                                             const std::vector<double>& value, ExchangeSortBuffers& buffers)
{
    const size_t n = value.size();
    if (std::any_of(value.begin(), value.end(), [](double v) { return std::isnan(v); })) {
        buffers.order = PlainExchangeSortOrder(group, value);
        return buffers.order;
    }

    // Positions by key, ascending positions within a key: a stable radix sort, byte by byte, of the
    // upper half of the value as an integer that orders like it (inverted for the descending order),
    // then of the group; then the items of equal group and upper half (few, and in ascending
    // positions) are sorted by the lower half, stably.
    using Keyed = ExchangeSortBuffers::Keyed;
    std::vector<Keyed>& keyed = buffers.keyed;
    keyed.resize(n);
    std::array<std::array<uint32_t, 256>, 12> counts{};
    const bool oneGroup = std::all_of(group.begin(), group.end(), [&](int32_t g) { return g == group[0]; });
    for (size_t k = 0; k < n; ++k) {
        const double v = value[k] == 0 ? 0.0 : value[k]; // -0 and +0 are one key
        const auto bits = std::bit_cast<uint64_t>(v);
        const uint64_t ascending = (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
        Keyed& e = keyed[k];
        e = Keyed{~ascending, static_cast<uint32_t>(group[k]) ^ 0x80000000u, static_cast<uint32_t>(k)};
        for (int d = 4; d < 8; ++d)
            ++counts[static_cast<size_t>(d)][(e.rank >> (8 * d)) & 0xFF];
        for (int d = 0; d < 4 && !oneGroup; ++d)
            ++counts[static_cast<size_t>(8 + d)][(e.group >> (8 * d)) & 0xFF];
    }
    std::vector<Keyed>& spare = buffers.spare;
    spare.resize(n);
    for (size_t d = 4; d < (oneGroup ? 8 : 12); ++d) {
        auto& count = counts[d];
        const auto digitOf = [d](const Keyed& e) {
            return static_cast<size_t>(d < 8 ? (e.rank >> (8 * d)) & 0xFF
                                             : (e.group >> (8 * (d - 8))) & 0xFF);
        };
        if (n == 0 || count[digitOf(keyed[0])] == n)
            continue; // one digit for all: nothing moves
        uint32_t start = 0;
        for (auto& c : count) {
            const uint32_t here = c;
            c = start;
            start += here;
        }
        for (const Keyed& e : keyed)
            spare[count[digitOf(e)]++] = e;
        keyed.swap(spare);
    }
    auto lowerHalf = [](const Keyed& a, const Keyed& b) {
        return static_cast<uint32_t>(a.rank) < static_cast<uint32_t>(b.rank);
    };
    for (size_t first = 0; first < n;) {
        size_t last = first + 1;
        while (last < n && keyed[last].group == keyed[first].group &&
               keyed[last].rank >> 32 == keyed[first].rank >> 32)
            ++last;
        if (last - first > 32) {
            std::stable_sort(keyed.begin() + static_cast<std::ptrdiff_t>(first),
                             keyed.begin() + static_cast<std::ptrdiff_t>(last), lowerHalf);
        } else {
            for (size_t k = first + 1; k < last; ++k) { // insertion, after the last not greater
                const Keyed e = keyed[k];
                size_t at = k;
                for (; at > first && lowerHalf(e, keyed[at - 1]); --at)
                    keyed[at] = keyed[at - 1];
                keyed[at] = e;
            }
        }
        first = last;
    }
    auto sameKey = [&](size_t a, size_t b) {
        return keyed[a].rank == keyed[b].rank && keyed[a].group == keyed[b].group;
    };

    std::vector<size_t>& order = buffers.order;
    order.clear();
    order.reserve(n);
    MarkedPositions low(n, buffers.bits, buffers.tree);
    TurningQueue queue(buffers.ring);
    auto byKey = [&](size_t k) -> size_t { return keyed[k].position; };
    // Marks are counted for keys of several items only: behind the last such key none is needed.
    size_t lastTied = 0; // the last item with the key of the item before it
    for (size_t k = n; k > 1; --k) {
        if (sameKey(k - 2, k - 1)) {
            lastTied = k - 1;
            break;
        }
    }
    for (size_t first = 0; first < n;) {
        if (first > lastTied) {
            for (; first < n; ++first)
                order.push_back(byKey(first));
            break;
        }
        size_t last = first + 1;
        while (last < n && sameKey(first, last))
            ++last;
        // byKey[first, last) are the positions of one key, ascending; `low` marks the positions of
        // the `first` items whose keys rank before it, none of them in this key's positions.
        if (last == first + 1) {
            order.push_back(byKey(first));
            low.Mark(byKey(first));
            first = last;
            continue;
        }
        queue.Reset(last - first);
        int32_t lowBefore = low.Before(byKey(first));
        queue.Push(byKey(first));
        for (size_t k = first + 1; k < last; ++k) {
            const int32_t lowHere = low.Before(byKey(k));
            queue.Turn(lowHere - lowBefore);
            lowBefore = lowHere;
            queue.Push(byKey(k));
        }
        queue.Turn(static_cast<int64_t>(first) - lowBefore);
        queue.AppendTo(order);
        for (size_t k = first; k < last; ++k)
            low.Mark(byKey(k));
        first = last;
    }
    return order;
}

void TSchemes::SortUtilization(int32_t bladeWidth)
{
    const size_t n = schemes.size();
    std::vector<double> util(n);
    std::map<std::string, int32_t> typeRank;
    for (size_t k = 0; k < n; ++k) {
        schemes[k].rFastUtil = schemes[k].UtRate(bladeWidth);
        util[k] = schemes[k].rFastUtil;
        typeRank.emplace(schemes[k].MatType, 0);
    }
    int32_t rank = 0;
    for (auto& [type, r] : typeRank)
        r = rank++;
    std::vector<int32_t> group(n, 0);
    if (typeRank.size() > 1)
        for (size_t k = 0; k < n; ++k)
            group[k] = typeRank[schemes[k].MatType];

    std::vector<TPacket> sorted;
    sorted.reserve(n);
    for (size_t k : ExchangeSortOrder(group, util))
        sorted.push_back(std::move(schemes[k]));
    schemes = std::move(sorted);
    m_keys.clear();
}

} // namespace barvell::engine
