/*
 * Merges patterns into a stored list by bar label and piece labels. Stored positions are indexed
 * by a hash key, so a lookup compares only patterns of one key. A pattern that cannot be keyed
 * switches the joiner to comparing every stored pattern, until Rebuild.
 */
#include "engine/pattern_join.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace barvell::engine {

namespace {

// Mixes `value` into `seed` so that the order of combining changes the result.
size_t Combine(size_t seed, size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

} // namespace

PatternJoiner::PatternJoiner(std::vector<TPacket>& stored, bool storedAsks)
    : m_stored(stored), m_storedAsks(storedAsks)
{
    Rebuild();
}

void PatternJoiner::Rebuild()
{
    // Clearing the flag lets a rebuilt list without unkeyable patterns use the hash again.
    m_compareAll = false;
    m_byKey.clear();
    for (size_t i = 0; i < m_stored.size(); ++i)
        Index(i);
}

bool PatternJoiner::KeyOf(const TPacket& pattern, size_t& key) const
{
    // Counts without a piece list have no labels to hash.
    if (!pattern.counts.empty() && !pattern.pieces)
        return false;
    const std::hash<std::string_view> hashText;
    std::vector<std::pair<std::string_view, std::string_view>> names;
    std::vector<size_t> entries;
    names.reserve(pattern.counts.size());
    entries.reserve(pattern.counts.size());
    for (const CountEntry& e : pattern.counts) {
        const T2DStock& piece = pattern.Piece(e.index);
        names.emplace_back(piece.p_lab, piece.MatType);
        entries.push_back(
            Combine(Combine(hashText(piece.p_lab), hashText(piece.MatType)), std::hash<int32_t>()(e.count)));
    }
    std::sort(names.begin(), names.end());
    // Two pieces of one label and material make the pattern unkeyable.
    if (std::adjacent_find(names.begin(), names.end()) != names.end())
        return false;
    // The entries as a set: equal patterns may list their pieces in another order.
    std::sort(entries.begin(), entries.end());
    // Sorted entries make the key independent of piece order, so equal label and count sets get
    // equal keys.
    key = Combine(hashText(pattern.p_lab), entries.size());
    for (size_t entry : entries)
        key = Combine(key, entry);
    return true;
}

bool PatternJoiner::Equal(const TPacket& stored, const TPacket& pattern) const
{
    // IsEqualByLabel checks only one direction, so m_storedAsks picks whose side is checked.
    return stored.p_lab == pattern.p_lab &&
           (m_storedAsks ? stored.IsEqualByLabel(pattern) : pattern.IsEqualByLabel(stored));
}

void PatternJoiner::Index(size_t position)
{
    size_t key = 0;
    if (KeyOf(m_stored[position], key))
        m_byKey[key].push_back(position);
    else
        m_compareAll = true;
}

void PatternJoiner::Join(const TPacket& pattern)
{
    size_t key = 0;
    const bool keyed = KeyOf(pattern, key);
    // Once set, the flag stays set until Rebuild.
    if (!keyed)
        m_compareAll = true;
    TPacket* same = nullptr;
    if (m_compareAll) {
        for (TPacket& stored : m_stored)
            if (Equal(stored, pattern)) {
                same = &stored;
                break;
            }
    } else if (const auto found = m_byKey.find(key); found != m_byKey.end()) {
        // Positions in list order: the first equal one is the list's first.
        for (size_t position : found->second)
            if (Equal(m_stored[position], pattern)) {
                same = &m_stored[position];
                break;
            }
    }
    if (same) {
        same->p_number += pattern.p_number;
        return;
    }
    m_stored.push_back(pattern);
    // In compare-all mode no positions are recorded, because the map is not read again before
    // Rebuild.
    if (!m_compareAll)
        m_byKey[key].push_back(m_stored.size() - 1);
}

} // namespace barvell::engine
