/*
 * Stores the patterns of a pool compactly: shared stock frames, one flat count array, and a stock
 * index plus count range per pattern. SetPieces resets the pool, AddStock comes before Append for
 * that stock, and Packet rebuilds a full pattern on demand.
 */
#include "engine/pattern_pool.h"

#include <limits>
#include <stdexcept>

namespace barvell::engine {

void TPatternPool::RemoveAll()
{
    m_pieces.reset();
    m_frames.clear();
    m_patterns.clear();
    m_counts.clear();
    // Releases the memory as well as the contents.
    m_patterns.shrink_to_fit();
    m_counts.shrink_to_fit();
}

void TPatternPool::SetPieces(std::shared_ptr<const TPanels> pieceList)
{
    RemoveAll();
    m_pieces = std::move(pieceList);
}

void TPatternPool::AddStock(const T2DStock& stock)
{
    m_frames.push_back(PatternFrame(stock, m_pieces));
}

void TPatternPool::Append(int32_t stock, const std::vector<CountEntry>& counts)
{
    // Offsets are 32-bit, so the check throws before anything changes.
    if (m_counts.size() + counts.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("pattern pool beyond 2^32 counts");
    Pattern pattern;
    pattern.stock = stock;
    pattern.begin = static_cast<uint32_t>(m_counts.size());
    m_counts.insert(m_counts.end(), counts.begin(), counts.end());
    pattern.end = static_cast<uint32_t>(m_counts.size());
    m_patterns.push_back(pattern);
}

TPacket TPatternPool::Packet(int i) const
{
    // The frame copy shares the pool's piece list.
    TPacket packet(Frame(StockOf(i)));
    packet.counts.assign(CountsBegin(i), CountsEnd(i));
    return packet;
}

} // namespace barvell::engine
