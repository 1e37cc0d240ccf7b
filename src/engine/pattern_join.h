#pragma once

#include "engine/packet.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace barvell::engine {

// Joins patterns into a list as TSchemes::AddToResult does: a pattern adds its bars to the first
// stored pattern of its bar label that IsEqualByLabel finds equal to it, else it is appended.
// `storedAsks` says whose IsEqualByLabel is asked: the stored pattern's (true) or the new one's.
//
// Stored patterns are found through a hash of the bar label and the pieces' labels, types and
// counts, so a long list is not compared pattern by pattern. That finds every equal pattern as
// long as no pattern holds two piece types of one label and type (rows sharing a label): such a
// pattern can be equal to one of another shape, so once one is seen every pattern is compared
// with every stored one, in list order, as without the hash.
class PatternJoiner
{
  public:
    PatternJoiner(std::vector<TPacket>& stored, bool storedAsks);

    // The stored list was changed otherwise (sorted, cut short): the hash is made again.
    void Rebuild();
    void Join(const TPacket& pattern);

  private:
    // The hash of a pattern's bar label and pieces; false when two of its pieces share label and
    // type (or it has counts without a piece list).
    bool KeyOf(const TPacket& pattern, size_t& key) const;
    bool Equal(const TPacket& stored, const TPacket& pattern) const;
    void Index(size_t position);

    std::vector<TPacket>& m_stored;
    bool m_storedAsks;
    bool m_compareAll = false;
    std::unordered_map<size_t, std::vector<size_t>> m_byKey;
};

} // namespace barvell::engine
