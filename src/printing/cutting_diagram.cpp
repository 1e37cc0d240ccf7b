/*
 * Turns each pattern of a cutting result into drawing data. DiagramOf lays one bar out as
 * consecutive segments through a PatternBuilder, and BuildCuttingPlan calls it for every pattern
 * cut at least once, adding that pattern's repeated bars to the plan summary. A single
 * PieceColours shared by all patterns of a plan gives each distinct piece label one colour index,
 * so a piece keeps its colour in every diagram; new labels go straight into the plan's PieceLabels
 * list.
 */
#include "printing/cutting_diagram.h"

#include "engine/pubfunc.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace barvell::printing {

namespace {

using engine::T2DStock;
using engine::TPacket;

// The plan's piece labels in order of first appearance, with the index of each.
class PieceColours
{
  public:
    // Labels already in the list keep their positions; for a repeated label the first position
    // wins, because emplace leaves an existing key untouched.
    explicit PieceColours(std::vector<std::string>& labels) : m_labels(labels)
    {
        for (size_t i = 0; i < labels.size(); ++i)
            m_index.emplace(labels[i], static_cast<int>(i));
    }

    // The index of label, appended when new.
    int Of(const std::string& label)
    {
        // One lookup both finds and inserts: a new label's index is the current list size, which
        // is the position the push_back below gives it.
        const auto [it, added] = m_index.emplace(label, static_cast<int>(m_labels.size()));
        if (added)
            m_labels.push_back(label);
        return it->second;
    }

  private:
    // Refers to the caller's list, which must outlive this object; BuildCuttingPlan passes
    // plan.PieceLabels.
    std::vector<std::string>& m_labels;
    std::unordered_map<std::string, int> m_index;
};

// Appends segments end to end, each starting where the previous one ended, so the segments of a
// diagram leave no gap.
class PatternBuilder
{
  public:
    PatternBuilder(PatternDiagram& diagram) : m_d(diagram) {}

    void Add(BarSegment::Kind kind, int64_t length, std::string label = {}, std::string lengthText = {},
             int colour = 0)
    {
        // Zero or negative lengths add nothing, so a zero trim, a zero blade or an empty leftover
        // leave no empty segment and do not move the position.
        if (length <= 0)
            return;
        BarSegment s;
        s.kind = kind;
        s.Start = m_at;
        s.Length = static_cast<int32_t>(length);
        s.Label = std::move(label);
        s.LengthText = std::move(lengthText);
        s.Colour = colour;
        m_at += length;
        m_d.Segments.push_back(std::move(s));
    }

  private:
    PatternDiagram& m_d;
    int64_t m_at = 0;
};

PatternDiagram DiagramOf(const TPacket& pattern, int number, const DiagramSettings& settings,
                         PieceColours& colours)
{
    const engine::TPubFunc& format = engine::NumberFormat();
    const int32_t blade = settings.BladeWidth;
    const int32_t usable = pattern.real_cx(blade);
    // Best-dimension mode draws no edge trim, and a negative trim setting counts as none.
    const int32_t trim = settings.BestDimension ? 0 : std::max(settings.EdgeTrim, 0);

    PatternDiagram d;
    d.Number = number;
    d.StockLabel = pattern.p_lab;
    d.MaterialType = pattern.MatType;
    d.LengthText = settings.BestDimension ? format.IntToExtStr(usable) : pattern.disp_XSize;
    d.Comment = pattern.disp_Comment;
    d.Repeats = pattern.p_number;
    // The drawn bar is the usable length plus a trim at each end, summed in 64 bits and held at
    // INT32_MAX.
    d.BarLength = static_cast<int32_t>(std::min<int64_t>(int64_t{usable} + 2 * int64_t{trim}, INT32_MAX));

    PatternBuilder bar(d);
    bar.Add(BarSegment::Kind::Trim, trim);

    // The report lists the last piece type first; the bar is cut in that order.
    int64_t pieces = 0;
    int64_t cuts = 0;
    for (auto entry = pattern.counts.rbegin(); entry != pattern.counts.rend(); ++entry) {
        if (entry->count <= 0)
            continue;
        const T2DStock& piece = pattern.Piece(entry->index);
        const int32_t length = piece.real_cx(blade);
        const int colour = colours.Of(piece.p_lab);
        d.Pieces.push_back({piece.p_lab, piece.disp_XSize, entry->count, colour});
        for (int32_t i = 0; i < entry->count; ++i) {
            // A kerf goes before every piece but the first, so n pieces get n-1 inner cuts here;
            // the cut after the last piece is added below.
            if (cuts > 0)
                bar.Add(BarSegment::Kind::Kerf, blade);
            bar.Add(BarSegment::Kind::Piece, length, piece.p_lab, piece.disp_XSize, colour);
            pieces += length;
            ++cuts;
        }
    }

    int64_t kerf = cuts > 1 ? (cuts - 1) * int64_t{blade} : 0;
    // What follows the last piece: the last cut takes up to one blade width of it.
    int64_t rest = usable - pieces - kerf;
    // Example: usable 6000, blade 3, pieces 1000, 1000 and 2000 give pieces 4000, three cuts, kerf
    // 6 and rest 1994; the trailing cut takes 3, leaving kerf 9 and a leftover of 1991. With no
    // piece, or with rest 0, there is no trailing cut.
    if (cuts > 0 && rest > 0) {
        const int64_t lastCut = std::min<int64_t>(rest, blade);
        bar.Add(BarSegment::Kind::Kerf, lastCut);
        kerf += lastCut;
        rest -= lastCut;
    }
    // Pieces and cuts that exceed the usable length leave a leftover of zero, not a negative one.
    rest = std::max<int64_t>(rest, 0);
    d.LeftoverText = format.IntToExtStr(static_cast<int32_t>(rest));
    // A minimum of 0 counts as 1, so a leftover of 0 never becomes an offcut.
    const int32_t minimum = std::max(settings.MinOffcutLength, 1);
    if (!settings.BestDimension && rest >= minimum) {
        d.Offcut = static_cast<int32_t>(rest);
        d.OffcutLabel = OffcutLabel(settings.OffcutPrefix, d.Offcut);
        bar.Add(BarSegment::Kind::Offcut, rest, d.OffcutLabel, d.LeftoverText);
    } else {
        // A leftover below the minimum, or any leftover in best-dimension mode, is waste; a waste
        // of zero adds no segment.
        d.Waste = static_cast<int32_t>(rest);
        bar.Add(BarSegment::Kind::Waste, rest, {}, d.LeftoverText);
    }
    bar.Add(BarSegment::Kind::Trim, trim);
    // Covers the inner cuts and the trailing cut of one bar.
    d.Kerf = static_cast<int32_t>(kerf);
    return d;
}

} // namespace

std::string OffcutLabel(std::string_view prefix, int32_t left)
{
    const engine::TPubFunc& format = engine::NumberFormat();
    return std::string(prefix) + format.IntToExtStr(left) + "_" + format.IntToExtStr(1000);
}

CuttingPlan BuildCuttingPlan(const engine::CuttingResult& result, const DiagramSettings& settings)
{
    CuttingPlan plan;
    PlanSummary& sum = plan.Summary;
    PieceColours colours(plan.PieceLabels);
    const engine::TSchemes& patterns = result.Patterns;
    const int32_t trim = settings.BestDimension ? 0 : std::max(settings.EdgeTrim, 0);
    // The number is the pattern's position in the result, so patterns that are skipped leave gaps
    // in the numbering.
    for (int n = 0; n < patterns.Count(); ++n) {
        const TPacket& pattern = patterns[n];
        // Patterns cut zero times get no diagram and add nothing to the summary.
        if (pattern.p_number == 0)
            continue;
        PatternDiagram d = DiagramOf(pattern, n + 1, settings, colours);
        const int64_t bars = d.Repeats;
        sum.TotalBars += bars;
        // Waste counts both edge trims of every bar as well as its unkept leftover.
        sum.WasteLength += bars * (int64_t{d.Waste} + 2 * int64_t{trim});
        sum.KerfLength += bars * d.Kerf;
        if (d.Offcut > 0) {
            sum.OffcutsKept += bars;
            sum.OffcutLength += bars * d.Offcut;
        }
        // Stocks are told apart by label, material type and the length text shown, and are kept in
        // the order of their first use.
        auto stock = std::find_if(sum.Stocks.begin(), sum.Stocks.end(), [&d](const StockUse& s) {
            return s.Label == d.StockLabel && s.MaterialType == d.MaterialType &&
                   s.LengthText == d.LengthText;
        });
        if (stock == sum.Stocks.end())
            stock =
                sum.Stocks.insert(sum.Stocks.end(), StockUse{d.StockLabel, d.MaterialType, d.LengthText, 0});
        stock->Bars += bars;
        plan.LongestBar = std::max(plan.LongestBar, d.BarLength);
        plan.Patterns.push_back(std::move(d));
    }
    // Utilisation and cost come from the result's own calculation and stay 0 for an empty result.
    if (!patterns.Empty()) {
        sum.UtilisationPercent = patterns.GetURate(settings.BladeWidth);
        sum.TotalCost = patterns.GetTotalCost(settings.BestDimension, settings.BladeWidth);
    }
    return plan;
}

DrawingColor PieceColour(int index)
{
    // A light qualitative scheme meant for labelled cells: distinguishable with every common
    // colour-vision deficiency, and its tints stand apart in grey.
    static constexpr std::array<DrawingColor, 9> Palette = {0x77AADD, 0xEE8866, 0xEEDD88, 0xFFAABB, 0x99DDFF,
                                                            0x44BB99, 0xBBCC33, 0xAAAA00, 0xDDDDDD};
    const int size = static_cast<int>(Palette.size());
    // The double remainder also maps negative indexes into the palette: with 9 colours, index -1
    // gives 8 and index 10 gives 1.
    return Palette[static_cast<size_t>(((index % size) + size) % size)];
}

} // namespace barvell::printing
