/*
 * Loads stock bars and pieces into the engine, checking each, and runs the staged optimisation.
 * AddSheet, AddPart and AddParts fill sheets, parts and MinParts; MinParts holds the same rows as
 * parts with the minimum quantities, kept aligned index for index. Run then loops over stages:
 * each rebuilds parts from the quantities still open, adds the blade width to every length, builds
 * the seeds and the pool of maximal fillings, and runs GenBestResultClosest. The patterns of every
 * stage are merged into one accumulated result, which finally replaces best_result with the
 * pieces' display data restored. PowerValues and CompareResult supply the search's weights and the
 * order between candidate solutions.
 */
#include "engine/optimize2d.h"

#include "engine/pattern_join.h"
#include "engine/pubfunc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace barvell::engine {

namespace {

// The p_number of each row in list order, so index i matches row i.
std::vector<int32_t> CountsOf(const TPanels& list)
{
    std::vector<int32_t> counts;
    counts.reserve(static_cast<size_t>(list.Count()));
    for (const auto& p : list)
        counts.push_back(p.p_number);
    return counts;
}

// A run adds one blade width to every length (and to the width of 1000); the sum must stay within
// 32 bits.
bool FitsWithBlade(int32_t length, int32_t bladeWidth)
{
    // Widened to 64 bits so the sum itself cannot overflow, and a negative blade counts as zero.
    // With blade 5, a length of 2147483642 fits and 2147483643 does not.
    return int64_t{length} + std::max(bladeWidth, 0) <= std::numeric_limits<int32_t>::max();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Adding stocks and pieces

std::string TOptimize2d::AddSheet(const std::string& m_label, const std::string& m_disp_X, const std::string&,
                                  const std::string& m_disp_comment, const std::string&, int32_t m_cx,
                                  int32_t m_max_cx, int32_t m_cy, int32_t m_number, int32_t m_priority,
                                  int32_t m_cost, PANEL_OWNER m_owner)
{
    const EngineMessages& msg = Settings().Messages;
    if (m_label.empty())
        return msg.MSG_STOCK_LABEL_CANT_BE_EMPTY + " [" + "]";
    // The length is tested as at least 1000 because the width is stored as 1000 below and also
    // receives the blade width in GenAllRealXY.
    if (m_cx <= 0 || !FitsWithBlade(std::max(m_cx, int32_t{1000}), Settings().BladeWidth))
        return msg.MSG_STOCK_LENGTH_FORMAT_INVALID + " [" + m_label + "]";
    // The width must be positive even though the stored width is always 1000, not m_cy.
    if (m_cy <= 0)
        return std::string("the data of field is invalid") + " [" + m_label + "]";
    // In best-dimension mode the length range must be non-empty (m_cx below m_max_cx) and the
    // quantity goes unchecked; otherwise the quantity must not be negative.
    if (Settings().BestDimension) {
        if (m_cx >= m_max_cx)
            return msg.MSG_STOCK_LENGTH_FORMAT_INVALID + " [" + m_label + "]";
    } else if (m_number < 0) {
        return msg.MSG_STOCK_QTY_FORMAT_INVALID + " [" + m_label + "]";
    }
    if (m_cost < 0)
        return msg.MSG_STOCK_COST_FORMAT_INVALID + " [" + m_label + "]";
    // Stock labels must be unique; this linear scan makes adding n stocks cost O(n²) comparisons.
    for (const auto& s : sheets)
        if (s.p_lab == m_label)
            return "\"" + m_label + "\" " + msg.MSG_LABEL_ISNT_UNIQUE;

    T2DStock stock;
    stock.p_lab = m_label;
    stock.p_cx = m_cx;
    stock.p_max_cx = m_max_cx;
    // Every bar is one-dimensional: the width is fixed at 1000 with display text "1", so areas
    // order the bars as their lengths do.
    stock.p_cy = 1000;
    stock.p_number = m_number;
    stock.p_cost = m_cost;
    stock.disp_XSize = m_disp_X;
    stock.disp_YSize = "1";
    stock.disp_Comment = m_disp_comment;
    stock.owner = m_owner;
    stock.Priority = m_priority;
    // p_id is the stock's position in sheets.
    stock.p_id = sheets.Count();
    sheets.AddPanel(stock);
    return {};
}

std::string TOptimize2d::RefusePiece(const std::string& m_label, int32_t m_cx, int32_t m_cy,
                                     int32_t m_number) const
{
    const EngineMessages& msg = Settings().Messages;
    if (m_label.empty())
        return msg.MSG_PIECE_LABEL_CANT_BE_EMPTY + " [" + "]";
    // The same bound as for stocks, for the same reason.
    if (m_cx <= 0 || !FitsWithBlade(std::max(m_cx, int32_t{1000}), Settings().BladeWidth))
        return msg.MSG_PIECE_LENGTH_FORMAT_INVALID + " [" + m_label + "]";
    if (m_cy <= 0)
        return std::string("the data of field is invalid") + " [" + m_label + "]";
    // A quantity of zero passes here.
    if (m_number < 0)
        return msg.MSG_PIECE_QTY_FORMAT_INVALID + " [" + m_label + "]";
    return {};
}

// Builds the record with the maximum quantity; callers copy it with p_number set to minNumber for
// MinParts, so both lists receive the same row.
T2DStock TOptimize2d::PieceRecord(const PieceToAdd& p)
{
    T2DStock piece;
    piece.p_lab = p.label;
    piece.p_cx = p.cx;
    piece.p_cy = 1000;
    // Pieces are never rotated; only their length places them.
    piece.p_can_rotate = false;
    piece.p_number = p.number;
    piece.p_shape = p.shape;
    piece.disp_XSize = p.dispX;
    piece.disp_YSize = "1";
    piece.disp_Comment = p.comment;
    piece.owner = owPart;
    piece.pPartEdge = p.edge;
    return piece;
}

std::string TOptimize2d::AddPart(const std::string& m_label, const std::string& m_disp_X, const std::string&,
                                 const std::string& m_disp_comment, int32_t m_cx, int32_t m_cy, bool,
                                 int32_t m_number, int32_t m_min_number, PANEL_SHAPE m_shape,
                                 const TPartEdge* pPartEdge)
{
    if (std::string refusal = RefusePiece(m_label, m_cx, m_cy, m_number); !refusal.empty())
        return refusal;
    for (const auto& p : parts)
        if (p.p_lab == m_label)
            return Settings().Messages.MSG_LABEL_ISNT_UNIQUE + " [" + m_label + "]";

    T2DStock piece = PieceRecord(
        {m_label, m_disp_X, m_disp_comment, m_cx, m_cy, m_number, m_min_number, m_shape, pPartEdge});
    // Before the first smaller piece: the list stays ordered by area, largest first, equal areas
    // in the order they were added.
    int position = parts.Count();
    // Linear scan for the first strictly smaller area. With areas 5000, 3000, 3000, a new 3000
    // goes to index 3, after the equal ones.
    for (int i = 0; i < parts.Count(); ++i) {
        if (parts[i].area() < piece.area()) {
            position = i;
            break;
        }
    }
    parts.Insert(position, piece);
    // MinParts gets the same record at the same index with the minimum quantity, so the two lists
    // stay aligned row for row.
    piece.p_number = m_min_number;
    MinParts.Insert(position, piece);
    return {};
}

std::string TOptimize2d::AddParts(const std::vector<PieceToAdd>& pieces, size_t* refused)
{
    const auto largerFirst = [](const T2DStock& a, const T2DStock& b) { return a.area() > b.area(); };
    if (!std::is_sorted(parts.begin(), parts.end(), largerFirst)) {
        // AddPart's insertion into a list in another order is no sort: take its own way.
        for (size_t i = 0; i < pieces.size(); ++i) {
            const PieceToAdd& p = pieces[i];
            std::string refusal = AddPart(p.label, p.dispX, "1", p.comment, p.cx, p.cy, false, p.number,
                                          p.minNumber, p.shape, p.edge);
            if (!refusal.empty()) {
                if (refused)
                    *refused = i;
                return refusal;
            }
        }
        return {};
    }

    // Existing labels seed the set, so a duplicate of an earlier piece, or of one earlier in this
    // batch, is found with one hash lookup.
    std::unordered_set<std::string> labels;
    labels.reserve(static_cast<size_t>(parts.Count()) + pieces.size());
    for (const auto& p : parts)
        labels.insert(p.p_lab);
    std::string refusal;
    size_t taken = 0;
    for (; taken < pieces.size(); ++taken) {
        const PieceToAdd& p = pieces[taken];
        refusal = RefusePiece(p.label, p.cx, p.cy, p.number);
        // The label is inserted only when the other checks passed.
        if (refusal.empty() && !labels.insert(p.label).second)
            refusal = Settings().Messages.MSG_LABEL_ISNT_UNIQUE + " [" + p.label + "]";
        if (!refusal.empty()) {
            if (refused)
                *refused = taken;
            // The pieces before the refused one are still added below, as a run of AddPart calls
            // that stops at the refusal would leave them.
            break;
        }
    }

    // Appended, then one stable sort by area, largest first: each piece lands after every earlier
    // one of at least its area, where AddPart would have inserted it.
    const int before = parts.Count();
    for (size_t i = 0; i < taken; ++i) {
        T2DStock piece = PieceRecord(pieces[i]);
        parts.AddPanel(piece);
        piece.p_number = pieces[i].minNumber;
        MinParts.AddPanel(piece);
    }
    // Checking from one row before the new ones catches a new piece larger than the last old one.
    // With old areas 9000 and 4000 and a new 6000, the check fails at 4000 and the sort runs.
    if (!std::is_sorted(parts.begin() + std::max(before - 1, 0), parts.end(), largerFirst))
        SortPartsByArea();
    return refusal;
}

void TOptimize2d::RemoveAll()
{
    // Clears every list; m_settings and m_searchStats are left as they are.
    all_seeds.RemoveAll();
    all_schemes.RemoveAll();
    best_result.RemoveAll();
    MinParts.RemoveAll();
    parts.RemoveAll();
    sheets.RemoveAll();
    m_rest_sheets.RemoveAll();
}

// ---------------------------------------------------------------------------------------------
// Steps of Run

void TOptimize2d::SortPartsByArea()
{
    // A bubble sort exchanging neighbours when the later piece is strictly larger: the stable order
    // by area, largest first. MinParts follows every exchange.
    const int n = parts.Count();
    // Indices are sorted rather than rows, so parts and MinParts are permuted together;
    // stable_sort keeps equal areas in their current order.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return parts[a].area() > parts[b].area(); });
    TPanels sortedParts;
    TPanels sortedMin;
    for (int i : order) {
        sortedParts.AddPanel(parts[i]);
        sortedMin.AddPanel(MinParts[i]);
    }
    parts = std::move(sortedParts);
    MinParts = std::move(sortedMin);
}

std::string TOptimize2d::GenAllPartsId()
{
    SortPartsByArea();
    // After the sort, ids are positions, so a piece's id indexes both parts and MinParts.
    for (int i = 0; i < parts.Count(); ++i)
        parts[i].p_id = i;
    // The ids are assigned even when the job is refused for having no pieces.
    if (parts.GetTotalNumber() == 0)
        return Settings().Messages.MSG_PIECE_DATA_IS_EMPTY;
    return {};
}

void TOptimize2d::GenAllRealXY()
{
    const int32_t blade = Settings().BladeWidth;
    for (auto& p : parts) {
        // Each call adds one more blade width, so it must run once on freshly copied lists; Run
        // copies parts and sheets anew before every stage.
        p.p_cx += blade;
        p.p_cy += blade;
    }
    for (auto& s : sheets) {
        s.p_cx += blade;
        s.p_cy += blade;
    }
}

std::string TOptimize2d::NormalAvailable() const
{
    const int32_t blade = Settings().BladeWidth;
    for (const auto& p : parts) {
        // Pieces with nothing left to make are not checked.
        if (p.p_number <= 0)
            continue;
        // The piece's larger side must not exceed the larger side of at least one stock.
        int32_t size = std::max(p.real_cx(blade), p.real_cy(blade));
        bool fits = false;
        for (const auto& s : sheets) {
            if (size <= std::max(s.real_cx(blade), s.real_cy(blade))) {
                fits = true;
                break;
            }
        }
        if (!fits)
            return "Part[label=" + p.p_lab + "] is too large.";
    }
    return {};
}

std::string TOptimize2d::GenAllSeeds()
{
    if (sheets.Empty())
        return "no Sheet";
    all_seeds.parts.Copy(parts);
    all_seeds.sheets.Copy(sheets);
    all_seeds.p_max_x = 0;
    all_seeds.p_max_y = 0;
    for (const auto& s : sheets) {
        // The largest length and the largest width over all stocks, which need not come from the
        // same stock.
        all_seeds.p_max_x = std::max(all_seeds.p_max_x, s.p_cx);
        all_seeds.p_max_y = std::max(all_seeds.p_max_y, s.p_cy);
    }
    return {};
}

std::string TOptimize2d::GenAllSchemes()
{
    // Every stock gets the maximal fillings of its bar, in list order: the patterns of one stock are
    // distinct and none contains another, so they are kept as they come.
    all_schemes.SetPieces(std::make_shared<const TPanels>(parts));
    // Room for the most fillings per stock times the number of stocks, capped at 2^20 patterns.
    all_schemes.Reserve(std::min<size_t>(static_cast<size_t>(sheets.Count()) *
                                             static_cast<size_t>(TSeeds::MaxFillings(Settings().SpeedLevel)),
                                         size_t{1} << 20));
    // Fillings are bounded by each piece's quantity and measured against the stock length, both
    // lengths already including the blade width.
    const std::vector<int32_t> allowed = CountsOf(parts);
    std::vector<int32_t> lengths;
    for (const auto& p : parts)
        lengths.push_back(p.p_cx);
    for (int s = 0; s < sheets.Count(); ++s) {
        all_schemes.AddStock(sheets[s]);
        TSeeds::ForEachFilling(lengths, allowed, all_schemes.Frame(s).p_cx, true, Settings().SpeedLevel,
                               [&](const std::vector<CountEntry>& counts) { all_schemes.Append(s, counts); });
    }
    Settings().SearchStartTime = std::chrono::steady_clock::now();
    return {};
}

// ---------------------------------------------------------------------------------------------
// Run

std::string TOptimize2d::Run()
{
    EngineSettings& settings = Settings();
    const int32_t blade = settings.BladeWidth;

    // The largest stock area; a partial stage stops taking pieces once their area reaches three
    // times this.
    double largest = -9999999.0;
    for (const auto& s : sheets)
        largest = std::max(largest, s.area());

    SortPartsByArea();

    // Snapshots of the given lists. `rest` holds the quantities still to make and stockQty the
    // bars still on hand; both shrink as stages place patterns.
    const TPanels total(parts);
    TPanels rest(parts);
    const TPanels minimum(MinParts);
    const TPanels stocks(sheets);
    TSchemes accumulated;
    std::vector<int32_t> stockQty = CountsOf(stocks);

    // Over 1024 piece rows: two extra full stages refine the accumulated result, and SinglePassRun
    // is false, which makes CompareResult prefer less stock area before utilisation.
    int extra = 0;
    if (total.Count() > 1024) {
        extra = 2;
        settings.SinglePassRun = false;
    } else {
        settings.SinglePassRun = true;
    }

    // The first row of each piece label; `rest` keeps the rows of `total` in their order.
    std::unordered_map<std::string, int> firstOfLabel;
    firstOfLabel.reserve(static_cast<size_t>(total.Count()));
    // emplace keeps the first row when a label repeats.
    for (int i = 0; i < total.Count(); ++i)
        firstOfLabel.emplace(total[i].p_lab, i);

    // Takes a pattern's pieces out of `rest` (by label: the first row with it) and its bars out of
    // the stock quantities.
    auto subtract = [&](const TPacket& pattern) {
        for (const auto& e : pattern.counts) {
            const auto found = firstOfLabel.find(pattern.Piece(e.index).p_lab);
            if (found == firstOfLabel.end())
                continue;
            T2DStock& r = rest[found->second];
            // Pieces per bar times bars, in 64 bits; 3 per bar on 40 bars takes 120 from rest. The
            // result is clamped and may go negative when more were made than asked.
            const int64_t left = r.p_number - int64_t{e.count} * pattern.p_number;
            r.p_number = static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max()));
        }
        for (int s = 0; s < stocks.Count(); ++s)
            if (stocks[s].p_lab == pattern.p_lab)
                stockQty[static_cast<size_t>(s)] -= pattern.p_number;
    };

    // TSchemes::AddToResult into `accumulated`, which grows long in a staged run.
    PatternJoiner joiner(accumulated.schemes, false);
    auto addToResult = [&joiner](const TPacket& pattern) {
        if (pattern.p_number != 0)
            joiner.Join(pattern);
    };

    std::string error;
    for (;;) {
        best_result.RemoveAll();

        const int n = total.Count();
        std::vector<char> open(static_cast<size_t>(n), 0);
        std::vector<int32_t> made(static_cast<size_t>(n), 0);
        int openCount = 0;
        for (int i = 0; i < n; ++i) {
            int32_t t = total[i].p_number;
            int32_t m = minimum[i].p_number;
            made[static_cast<size_t>(i)] = t - rest[i].p_number;
            int32_t mk = made[static_cast<size_t>(i)];
            // A piece is open while it still needs cutting. When the minimum equals the maximum,
            // it is open until the minimum is made; when the maximum is below the minimum, it is
            // always open; otherwise it is open while no more than the minimum is made. With total
            // 10 and minimum 4, it is open while made is 4 or less.
            bool isOpen = (m == t) ? mk < m : (t <= m || mk <= m);
            open[static_cast<size_t>(i)] = isOpen;
            openCount += isOpen ? 1 : 0;
        }

        parts.RemoveAll();
        MinParts.RemoveAll();
        // Adds row i of rest, with its remaining quantity as the maximum, to parts, and the same
        // record with minCount to MinParts, keeping the two aligned.
        auto take = [&](int i, int32_t minCount) {
            T2DStock record(rest[i]);
            record.RemoveDispValue();
            parts.AddPanel(record);
            record.p_number = minCount;
            MinParts.AddPanel(record);
        };
        // The minimum still missing for row i; negative once more than the minimum has been made.
        auto required = [&](int i) { return minimum[i].p_number - made[static_cast<size_t>(i)]; };

        // Over 1024 open rows a stage works on a slice: the first 256 open rows, then more until
        // 256 more are taken and their area reaches three largest stocks, then up to 512 open rows
        // from the end.
        const bool partial = openCount > 1024;
        if (partial) {
            int pos = 0;
            int taken = 0;
            for (; pos < n && taken < 256; ++pos) {
                if (!open[static_cast<size_t>(pos)])
                    continue;
                // Depending on EngineRandom, a front row keeps its missing minimum or carries
                // none.
                take(pos, EngineRandom(settings, 2) == 0 ? 0 : required(pos));
                ++taken;
            }
            int stoppedAt = n - 1;
            taken = 0;
            for (; pos < n; ++pos) {
                if (!open[static_cast<size_t>(pos)])
                    continue;
                take(pos, EngineRandom(settings, 2) == 0 ? 0 : required(pos));
                ++taken;
                if (taken >= 256 && parts.GetTotalArea() >= 3 * largest) {
                    stoppedAt = pos;
                    break;
                }
            }
            taken = 0;
            // Rows past the stop point, taken from the last row backwards, never carry a minimum.
            for (int k = n - 1; k > stoppedAt && taken < 512; --k) {
                if (!open[static_cast<size_t>(k)])
                    continue;
                take(k, 0);
                ++taken;
            }
        } else if (openCount == 0) {
            // Every piece is closed, so the loop ends with accumulated as the result.
            break;
        } else {
            for (int i = 0; i < n; ++i)
                if (open[static_cast<size_t>(i)])
                    take(i, required(i));
        }

        // Every stage starts from the given stock records with the current quantities.
        sheets.Copy(stocks);
        for (int s = 0; s < sheets.Count(); ++s)
            sheets[s].p_number = stockQty[static_cast<size_t>(s)];

        error = GenAllPartsId();
        if (!error.empty())
            break;
        settings.ReportProgress(ProgressStep::One);
        GenAllRealXY();
        settings.ReportProgress(ProgressStep::One);
        error = NormalAvailable();
        // Unlike a GenAllPartsId error, which breaks to the final step, these errors return at
        // once and leave the stage's lists in parts, MinParts and sheets.
        if (!error.empty())
            return error;
        error = GenAllSeeds();
        settings.ReportProgress(ProgressStep::One);
        if (!error.empty())
            return error;
        error = GenAllSchemes();
        settings.ReportProgress(ProgressStep::One);
        if (!error.empty())
            return error;
        error = GenBestResultClosest(0);
        settings.ReportProgress(ProgressStep::Full);
        if (!error.empty())
            return error;
        best_result.SortUtilization(blade);

        // A full stage adds all its patterns. While extra stages remain, the accumulated patterns
        // are sorted by utilisation, the last two sevenths are dropped, and rest and stockQty are
        // recomputed from what is kept, so the next stage fills the gap. With 14 patterns, 10 are
        // kept.
        if (!partial) {
            for (const auto& pattern : best_result.schemes)
                addToResult(pattern);
            if (extra == 0)
                break;
            --extra;
            accumulated.SortUtilization(blade);
            accumulated.schemes.resize(static_cast<size_t>(accumulated.Count() * 5 / 7));
            // Rebuilt after the resize because the joiner works on accumulated.schemes.
            joiner.Rebuild();
            rest.Copy(total);
            stockQty = CountsOf(stocks);
            for (const auto& pattern : accumulated.schemes)
                subtract(pattern);
        } else {
            // A partial stage's patterns reduce rest and stockQty at once, so the next stage takes
            // only the pieces still open.
            for (const auto& pattern : best_result.schemes) {
                subtract(pattern);
                addToResult(pattern);
            }
        }
    }

    // Final step: the given lists come back, the result receives the pieces' display data.
    parts.Copy(total);
    MinParts.Copy(minimum);
    sheets.Copy(stocks);
    accumulated.SortUtilization(blade);
    best_result.Copy(accumulated);

    // One display copy per distinct piece list, so patterns sharing a list also share its copy.
    std::map<const TPanels*, std::shared_ptr<const TPanels>> withDisplay;
    for (auto& pattern : best_result.schemes) {
        if (!pattern.pieces)
            continue;
        auto& target = withDisplay[pattern.pieces.get()];
        if (!target) {
            auto list = std::make_shared<TPanels>(*pattern.pieces);
            // `parts` holds the rows of `total` again: the first row of the label.
            for (auto& item : *list)
                if (const auto found = firstOfLabel.find(item.p_lab); found != firstOfLabel.end())
                    item.CopyExtInfo(parts[found->second], blade);
            target = std::move(list);
        }
        pattern.pieces = target;
    }
    best_result.SortUtilization(blade);
    // error is empty unless GenAllPartsId refused a stage.
    return error;
}

} // namespace barvell::engine

// ---------------------------------------------------------------------------------------------
// Weights and comparison

namespace barvell::engine {

namespace {

int64_t RoundToInt64(double x)
{
    // Rounds half to even; results beyond about ±9.2e18, and NaN, give 0 instead of an
    // out-of-range conversion.
    double r = RoundEven(x);
    return (r > -9.2e18 && r < 9.2e18) ? static_cast<int64_t>(r) : 0;
}

// Search weights from the counts `counts` (aligned with `records`). `minRecords` are the minimum
// quantity records, whose areas (user lengths) give the mean area.
double PowerValues(std::vector<int32_t>& counts, const TPanels& records, const TPanels& minRecords,
                   int genType, bool fewPiecesPerType, EngineSettings& settings)
{
    // The mean area and the mean minimum quantity of the minimum records; the integer mean
    // quantity is raised to at least 1.
    double avgArea = 0;
    int64_t minTotal = 0;
    for (const auto& m : minRecords) {
        avgArea += m.area();
        minTotal += m.p_number;
    }
    const int minCount = minRecords.Count();
    avgArea = minCount > 0 ? avgArea / minCount : 0.0;
    int64_t avgQty = minCount > 0 ? minTotal / minCount : 0;
    if (avgQty < 1)
        avgQty = 1;
    const double q = static_cast<double>(avgQty);

    for (size_t i = 0; i < counts.size(); ++i) {
        const double a = records[static_cast<int>(i)].area() / avgArea;
        int64_t n = counts[i];
        // With few pieces per type, counts weigh 30 times as much.
        if (fewPiecesPerType)
            n *= 30;
        int64_t value = 0;
        // genType modulo 10 picks the weighting: the count, the mean quantity, or the relative
        // area a squared, to the first or fourth power, times the mean quantity or the count;
        // other values use the mean quantity plus EngineRandom(settings, 100). With a = 2 and
        // count 5, type 5 gives 20 before the random step below.
        switch (genType % 10) {
        case 0: {
            int r = EngineRandom(settings, 2);
            value = n + r;
            break;
        }
        case 1: {
            int r = EngineRandom(settings, 2);
            value = avgQty + r;
            break;
        }
        case 2:
            value = RoundToInt64((q * a));
            break;
        case 3:
            value = RoundToInt64((a * static_cast<double>(n)));
            break;
        case 4:
            value = RoundToInt64((q * (a * a)));
            break;
        case 5:
            value = RoundToInt64(((a * a) * static_cast<double>(n)));
            break;
        case 6:
            value = RoundToInt64((q * std::pow(a, 4)));
            break;
        case 7:
            value = RoundToInt64((std::pow(a, 4) * static_cast<double>(n)));
            break;
        default: {
            int r = EngineRandom(settings, 100);
            value = avgQty + r;
            break;
        }
        }
        int t = genType % 10;
        // Types 2 to 7 also get EngineRandom(settings, 2) added, so equal weights can come out
        // different.
        if (t >= 2 && t <= 7)
            value += EngineRandom(settings, 2);
        // A weight beyond 32 bits stays at the bound instead of wrapping round to a negative one.
        counts[i] = static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()));
    }
    return avgArea;
}

} // namespace

double TOptimize2d::GenPowerValue(TPanels& pPanels, int m_GenType)
{
    // The weights are computed on a copy of the counts and written back by index.
    std::vector<int32_t> counts = CountsOf(pPanels);
    double avgArea =
        PowerValues(counts, pPanels, MinParts, m_GenType, Settings().FewPiecesPerType, Settings());
    for (int i = 0; i < pPanels.Count(); ++i)
        pPanels[i].p_number = counts[static_cast<size_t>(i)];
    return avgArea;
}

int TOptimize2d::CompareResult(const TSchemes& pSchemes1, const TSchemes& pSchemes2) const
{
    const EngineSettings& settings = Settings();
    const int32_t blade = settings.BladeWidth;
    // The tie-break: the waste in one bar (a poorer last pattern) wins, then fewer patterns.
    auto tieBreak = [&]() {
        // The tie-break never returns 0: pSchemes1 loses on a lower last UtRateShape in pSchemes2
        // or on having more patterns, and otherwise wins.
        if (pSchemes2.schemes.back().UtRateShape() < pSchemes1.schemes.back().UtRateShape())
            return -1;
        if (pSchemes1.Count() > pSchemes2.Count())
            return -1;
        return 1;
    };
    // With bundle optimisation, more patterns in the first solution loses before cost or
    // utilisation are compared.
    if (settings.BundleOptimize && pSchemes1.Count() > pSchemes2.Count())
        return -1;
    if (settings.CostOptimize) {
        double cost1 = pSchemes1.GetTotalCost(settings.BestDimension, blade);
        double cost2 = pSchemes2.GetTotalCost(settings.BestDimension, blade);
        // Costs within 0.01% of each other tie, and the 0.01 keeps a zero cost from dividing by
        // zero. Costs of 1000 and 1000.05 tie.
        if (std::fabs(cost1 - cost2) / (cost1 + 0.01) < 0.0001)
            return tieBreak();
        return cost2 < cost1 ? -1 : 1;
    }
    // In a staged run, less total stock area wins before utilisation.
    if (!settings.SinglePassRun) {
        double area1 = pSchemes1.GetTotalSheetArea(blade);
        double area2 = pSchemes2.GetTotalSheetArea(blade);
        if (area2 < area1)
            return -1;
        if (area2 > area1)
            return 1;
    }
    double u1 = pSchemes1.GetURate(blade);
    double u2 = pSchemes2.GetURate(blade);
    // Utilisation rates within 0.01% of each other tie; otherwise the higher rate wins.
    if (std::fabs(u1 - u2) / u1 < 0.0001)
        return tieBreak();
    return u2 > u1 ? -1 : 1;
}

} // namespace barvell::engine
