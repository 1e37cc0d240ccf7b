#pragma once

#include "engine/packet.h"

#include <vector>

namespace barvell::engine {

// An ordered, owning list of cutting patterns: the candidate pool, a working solution or a result.
class TSchemes
{
  public:
    TSchemes() { schemes.reserve(2048); }

    std::vector<TPacket> schemes;

    int Count() const { return static_cast<int>(schemes.size()); }
    bool Empty() const { return schemes.empty(); }
    TPacket& operator[](int i) { return schemes[static_cast<size_t>(i)]; }
    const TPacket& operator[](int i) const { return schemes[static_cast<size_t>(i)]; }

    void Copy(const TSchemes& p_schemes)
    {
        schemes = p_schemes.schemes;
        m_keys.clear();
    }
    void AppendSchemes(const TSchemes& p_Schemes);
    void RemoveAll()
    {
        schemes.clear();
        m_keys.clear();
    }

    // Candidate insertion: skips a pattern equal to or dominated by a stored pattern of the same
    // stock; replaces the first stored pattern of the same stock that the candidate dominates.
    // The set keeps a summary of every stored pattern's counts for this test, so the counts of a
    // stored pattern must not be changed in place between two calls.
    void AddScheme(const TPacket& p_scheme, bool b_1line = false, int m_nLevel = 0);
    // Appends without filtering (for a caller that has already shown the pattern would be kept).
    void AppendScheme(const TPacket& p_scheme);
    // True when a stored pattern belongs to the stock with index `stockId`.
    bool HasStock(int32_t stockId) const;
    // Result insertion: adds the bars to the first stored pattern of the same stock label with the
    // same pieces, or appends. A pattern with no bars is ignored.
    void AddToResult(const TPacket& p_scheme);

    double GetURate(int32_t bladeWidth) const;
    double GetTotalSheetArea(int32_t bladeWidth) const;
    double GetTotalCost(bool bestDimension, int32_t bladeWidth) const;
    // By material type ascending, then utilisation descending, in the order of an exchange sort
    // (see ExchangeSortOrder). Sets every rFastUtil to UtRate(bladeWidth) first.
    void SortUtilization(int32_t bladeWidth);

  private:
    // Summary of a stored pattern's counts: its stock, its number of pieces and a bit per piece
    // index (modulo 64). Domination needs the smaller pattern's bits inside the larger's.
    struct Key
    {
        int32_t stock;
        int32_t total;
        uint64_t bits;
    };
    static Key KeyOf(const TPacket& p);
    std::vector<Key> m_keys;
};

// The final order of the exchange sort "for every i, for every j > i: exchange items i and j when
// item j ranks strictly before item i", where an item ranks before another by a lower `group`,
// then by a higher `value`. Returns the original index of the item at each position. Equal keys
// come out in the exchange sort's own order, computed in O(n log n) instead of O(n^2).
std::vector<size_t> ExchangeSortOrder(const std::vector<int32_t>& group, const std::vector<double>& value);

// The working room of ExchangeSortOrder, for a caller that sorts often: kept between calls, its
// buffers are allocated once.
struct ExchangeSortBuffers
{
    struct Keyed
    {
        uint64_t rank;
        uint32_t group;
        uint32_t position;
    };
    std::vector<Keyed> keyed;
    std::vector<Keyed> spare;
    std::vector<size_t> order;
    std::vector<size_t> ring;
    std::vector<uint64_t> bits;
    std::vector<int32_t> tree;

    // Room for sorting `n` items without moving a buffer.
    void Reserve(size_t n)
    {
        keyed.reserve(n);
        spare.reserve(n);
        order.reserve(n);
        ring.reserve(n);
    }
};
// The same order, written to (and returned as) buffers.order.
const std::vector<size_t>& ExchangeSortOrder(const std::vector<int32_t>& group,
                                             const std::vector<double>& value, ExchangeSortBuffers& buffers);

} // namespace barvell::engine
