/*
 * Scores and compares cutting patterns whose non-zero piece counts are kept in a list sorted by
 * piece index. number and SetNumber binary-search that list. The other methods walk it and read
 * lengths, areas, labels and materials from the shared piece list, so their cost follows the
 * number of stored counts. UtRate, GetWaste and GetLeft all start from UsedLength. PatternFrame
 * builds the empty one-bar pattern of a stock bar.
 */
#include "engine/packet.h"

#include <algorithm>

namespace barvell::engine {

int32_t TPacket::number(int index) const
{
    // lower_bound finds the first entry whose index is not below `index`; the search relies on the
    // ascending order that SetNumber keeps.
    auto it = std::lower_bound(counts.begin(), counts.end(), index,
                               [](const CountEntry& e, int i) { return e.index < i; });
    return it != counts.end() && it->index == index ? it->count : 0;
}

void TPacket::SetNumber(int index, int32_t count)
{
    auto it = std::lower_bound(counts.begin(), counts.end(), index,
                               [](const CountEntry& e, int i) { return e.index < i; });
    // Zero counts are never stored, so a zero erases the entry: SetNumber(5, 0) on {(2,3),(5,1)}
    // leaves {(2,3)}.
    if (it != counts.end() && it->index == index) {
        if (count == 0)
            counts.erase(it);
        else
            it->count = count;
    } else if (count != 0) {
        // Inserting before `it` keeps the order: SetNumber(3, 4) on {(2,3),(5,1)} gives
        // {(2,3),(3,4),(5,1)}.
        counts.insert(it, CountEntry{index, count});
    }
}

TPanels TPacket::numbers() const
{
    TPanels dense;
    if (!pieces)
        return dense;
    // Every piece record is copied and then zeroed, so absent types read 0 before the stored
    // counts are written at their positions.
    dense.Copy(*pieces);
    for (auto& p : dense)
        p.p_number = 0;
    for (const auto& e : counts)
        dense[e.index].p_number = e.count;
    return dense;
}

int64_t TPacket::UsedLength() const
{
    int64_t used = 0;
    for (const auto& e : counts)
        used += int64_t{e.count} * Piece(e.index).p_cx;
    return used;
}

double TPacket::UsedArea() const
{
    double used = 0;
    for (const auto& e : counts)
        used += e.count * Piece(e.index).area();
    return used;
}

double TPacket::UtRate(int32_t bladeWidth) const
{
    int64_t used = UsedLength();
    // A remainder of at most one blade width counts as a full bar: p_cx 6000, used 5996, blade 4
    // gives 100.
    if (bladeWidth >= p_cx - used)
        return 100.0;
    // Otherwise the rate is the used share of the bar length in percent: 4500 of 6000 gives 75.
    return static_cast<double>(used) / p_cx * 100;
}

double TPacket::UtRateShape() const
{
    return UsedArea() / static_cast<double>(int64_t{p_cy} * p_cx) * 100;
}

double TPacket::GetWaste(int32_t bladeWidth) const
{
    // Waste is the bar area times the unused share from UtRate, so a bar rated 100 has no waste.
    return static_cast<double>(int64_t{p_cx} * p_cy) * (100 - UtRate(bladeWidth)) / 100;
}

int32_t TPacket::GetLeft(int32_t bladeWidth) const
{
    int64_t left = p_cx - UsedLength();
    // Only a positive remainder loses one blade width, floored at 0: 6000 - 5990 = 10 with blade 4
    // gives 6. A negative remainder is kept.
    if (left > 0) {
        left -= bladeWidth;
        if (left < 0)
            left = 0;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

int32_t TPacket::totalnumber() const
{
    int32_t total = 0;
    for (const auto& e : counts)
        total += e.count;
    return total;
}

bool TPacket::IsInclude(const TPacket& other) const
{
    // Every count of this pattern must be matched or exceeded by `other`.
    auto o = other.counts.begin();
    for (const auto& e : counts) {
        // Both lists ascend, so `o` only moves forward. {(1,2),(4,1)} against {(1,3),(2,1),(4,1)}
        // gives true; against {(1,1),(4,1)} it gives false.
        while (o != other.counts.end() && o->index < e.index)
            ++o;
        if (o == other.counts.end() || o->index != e.index || o->count < e.count)
            return false;
    }
    return true;
}

bool TPacket::IsOverflow(const std::vector<int32_t>& remaining) const
{
    // `remaining` is indexed by piece index and needs an entry for every stored index.
    for (const auto& e : counts)
        if (remaining[static_cast<size_t>(e.index)] < e.count)
            return true;
    return false;
}

bool TPacket::IsEqualByLabel(const TPacket& other) const
{
    // With one shared piece list an index names the same piece, so the sorted lists compare
    // directly.
    if (pieces == other.pieces)
        return counts == other.counts;
    if (counts.size() != other.counts.size())
        return false;
    for (const auto& e : counts) {
        const T2DStock& piece = Piece(e.index);
        bool found = false;
        for (const auto& o : other.counts) {
            const T2DStock& otherPiece = other.Piece(o.index);
            // Only the first entry of `other` with the same label and material is checked, and its
            // count decides.
            if (otherPiece.p_lab == piece.p_lab && otherPiece.MatType == piece.MatType) {
                found = o.count == e.count;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

TPacket PatternFrame(const T2DStock& stock, std::shared_ptr<const TPanels> pieceList)
{
    // The frame copies the bar's fields one by one, resets the offset and sets p_number to 1, one
    // bar.
    TPacket frame(std::move(pieceList));
    frame.p_cx = stock.p_cx;
    frame.p_cy = stock.p_cy;
    frame.p_lab = stock.p_lab;
    frame.p_id = stock.p_id;
    frame.p_cost = stock.p_cost;
    frame.disp_XSize = stock.disp_XSize;
    frame.disp_YSize = stock.disp_YSize;
    frame.disp_Comment = stock.disp_Comment;
    frame.owner = stock.owner;
    frame.Priority = stock.Priority;
    frame.p_offset = TPoint{};
    frame.p_number = 1;
    return frame;
}

} // namespace barvell::engine
