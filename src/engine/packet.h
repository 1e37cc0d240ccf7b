#pragma once

#include "engine/panel.h"
#include "engine/panels.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace barvell::engine {

// One non-zero count of a pattern: `count` pieces of the piece type at `index`.
struct CountEntry
{
    int32_t index = 0;
    int32_t count = 0;
    bool operator==(const CountEntry&) const = default;
};

// A cutting pattern: a stock bar (the inherited record: label, index p_id, length and width with
// one blade width, price, priority, texts) and how many pieces of each type one bar yields.
// In a result p_number is the number of bars cut this way.
//
// The counts are aligned with a piece list that the pattern shares with the other patterns of its
// run (`pieces`: the records, lengths with blade allowance); only the non-zero counts are stored,
// in ascending index order, so comparing and scoring patterns costs what the pattern holds, not
// what the piece list holds.
class TPacket : public T2DStock
{
  public:
    TPacket() = default;
    // An empty pattern over the given piece list.
    explicit TPacket(std::shared_ptr<const TPanels> pieceList) : pieces(std::move(pieceList)) {}

    double rFastUtil = 0.0;
    int32_t p_debugInt = 0;
    std::shared_ptr<const TPanels> pieces;
    std::vector<CountEntry> counts;

    // Number of piece types the counts are aligned with.
    int PieceTypeCount() const { return pieces ? pieces->Count() : 0; }
    const T2DStock& Piece(int index) const { return (*pieces)[index]; }
    // Count of the piece type at `index` (0 when absent).
    int32_t number(int index) const;
    // Sets the count at `index`, keeping the non-zero list ordered.
    void SetNumber(int index, int32_t count);
    // The counts as a dense list: a copy of the piece records with p_number = count.
    TPanels numbers() const;

    // Every count := 0. (Free areas and placed parts are not modelled: no flow fills them.)
    void RemoveAll() { counts.clear(); }

    double UtRate(int32_t bladeWidth) const;
    double UtRateShape() const;
    double GetWaste(int32_t bladeWidth) const;
    int32_t GetLeft(int32_t bladeWidth) const;
    int32_t totalnumber() const;
    // Sum of count x length of the pieces (64 bits).
    int64_t UsedLength() const;
    // Sum of count x area of the pieces, in position order.
    double UsedArea() const;

    // Pattern equality and domination by counts (patterns of one piece list).
    bool IsEqual(const TPacket& other) const { return counts == other.counts; }
    // True when `other` holds at least every count of this pattern.
    bool IsInclude(const TPacket& other) const;
    // True when this pattern needs more of some piece than `remaining` holds.
    bool IsOverflow(const std::vector<int32_t>& remaining) const;
    // The non-zero counts agree by piece label and material in both directions.
    bool IsEqualByLabel(const TPacket& other) const;
};

// An empty pattern on the bar `stock` (its length, width, label, index, price, texts, owner and
// priority; offset (0, 0), one bar) over the piece list `pieceList`.
TPacket PatternFrame(const T2DStock& stock, std::shared_ptr<const TPanels> pieceList);

} // namespace barvell::engine
