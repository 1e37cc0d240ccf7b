#pragma once

#include "engine/packet.h"
#include "engine/panels.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace barvell::engine {

// The candidate pool of a stage: the patterns of every stock bar, each kept as the index of its
// stock and its non-zero counts only. The stock records are held once, as empty patterns, so a
// pool of hundreds of thousands of patterns costs a few dozen bytes per pattern; Packet() builds
// the full pattern when one is needed.
class TPatternPool
{
  public:
    struct Pattern
    {
        int32_t stock = 0;  // index into the stock frames
        uint32_t begin = 0; // first count entry
        uint32_t end = 0;   // one past the last count entry
    };

    // Empties the pool; the stock frames and piece list go too.
    void RemoveAll();
    // Starts a pool over `pieceList`.
    void SetPieces(std::shared_ptr<const TPanels> pieceList);
    // Adds the stock with the next index; its patterns come from Append.
    void AddStock(const T2DStock& stock);
    // Appends a pattern of the stock at `stock` with the non-zero counts `counts` (ascending
    // piece index).
    void Append(int32_t stock, const std::vector<CountEntry>& counts);

    int Count() const { return static_cast<int>(m_patterns.size()); }
    bool Empty() const { return m_patterns.empty(); }
    int StockCount() const { return static_cast<int>(m_frames.size()); }
    // Count entries of all patterns.
    size_t EntryCount() const { return m_counts.size(); }
    // Room for `patterns` patterns, so that the list is not moved while it fills.
    void Reserve(size_t patterns) { m_patterns.reserve(patterns); }
    const std::shared_ptr<const TPanels>& Pieces() const { return m_pieces; }
    // The empty pattern of a stock: its record, the piece list and one bar.
    const TPacket& Frame(int stock) const { return m_frames[static_cast<size_t>(stock)]; }
    int32_t StockOf(int i) const { return m_patterns[static_cast<size_t>(i)].stock; }
    const CountEntry* CountsBegin(int i) const
    {
        return m_counts.data() + m_patterns[static_cast<size_t>(i)].begin;
    }
    const CountEntry* CountsEnd(int i) const
    {
        return m_counts.data() + m_patterns[static_cast<size_t>(i)].end;
    }
    // Pattern i as a full pattern (one bar, rFastUtil 0).
    TPacket Packet(int i) const;

  private:
    std::shared_ptr<const TPanels> m_pieces;
    std::vector<TPacket> m_frames;
    std::vector<Pattern> m_patterns;
    std::vector<CountEntry> m_counts;
};

} // namespace barvell::engine
