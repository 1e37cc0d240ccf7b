/*
 * Turns a cutting result into report text, keeping a plain and a comma-separated line list side by
 * side. BuildReport runs the steps in order: CountUsage tallies used pieces and bars from the
 * result, a copy of the result gets its patterns sorted, the stock, piece and pattern sections are
 * built into ReportLists, AssembleReport joins them with the settings and totals, and ShowReport
 * copies the body into the report box. The sections find their tallies by position in the result's
 * stock and piece lists, which pattern sorting leaves unchanged. RebuildStocksList redoes only the
 * stock section and the assembly, reusing the piece and pattern lines of an earlier BuildReport.
 * Formatted lines go through FormatReportLine, a small printf subset that pads by UTF-8 character
 * count.
 */
#include "app/report.h"

#include "engine/pubfunc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

namespace barvell::app {

namespace {

using engine::NumberFormat;
using engine::T2DStock;
using engine::TPacket;

// Width is counted in characters, not bytes, so accented labels align; a longer text is kept
// whole.
std::string PadRight(std::string text, size_t width)
{
    size_t count = CharacterCount(text);
    if (count < width)
        text.append(width - count, ' ');
    return text;
}

std::string PadLeft(std::string text, size_t width)
{
    size_t count = CharacterCount(text);
    if (count < width)
        text.insert(0, width - count, ' ');
    return text;
}

// Adds one line to the plain and one to the comma-separated list.
void AddLine(std::vector<std::string>& plain, std::vector<std::string>& csv, std::string plainLine,
             std::string csvLine)
{
    plain.push_back(std::move(plainLine));
    csv.push_back(std::move(csvLine));
}

// For lines that read the same in both forms, such as blanks and captions.
void AddSame(std::vector<std::string>& plain, std::vector<std::string>& csv, const std::string& line)
{
    plain.push_back(line);
    csv.push_back(line);
}

// The stock length a line shows: in best-dimension mode the length the job chose, otherwise the
// text the user typed.
std::string StockLengthText(const T2DStock& stock, bool bestDimension, int32_t lengthValue)
{
    // NumberFormat().IntToExtStr renders the chosen length value; outside best-dimension mode the
    // typed text is shown unchanged.
    return bestDimension ? NumberFormat().IntToExtStr(lengthValue) : stock.disp_XSize;
}

// The used count of the stock or piece at `position`, 0 when the tally is shorter.
int64_t TallyAt(const engine::TPanels& tally, int position)
{
    return position < tally.Count() ? tally[position].p_number : 0;
}

// The purchase list: under the caption "Stocks Short Caption", a heading and one line per stock
// row of which bars must be bought beyond the stock on hand (name, material type, length as typed,
// bars to buy). No lines when the stock suffices.
void AddPurchaseList(const engine::CuttingResult& result, const captions::ReportWords& words,
                     std::vector<std::string>& plain, std::vector<std::string>& csv)
{
    // With nothing to buy not even the caption is added.
    if (result.Purchases.empty())
        return;
    AddLine(plain, csv, FormatReportLine("%s:", {words.stocksShort}),
            FormatReportLine("%s:", {words.stocksShort}));
    // One argument list serves both formats; the comma-separated form keeps the padding and adds
    // commas between fields.
    std::initializer_list<ReportArg> heading{words.name, words.materialType, words.length, words.quantity};
    AddLine(plain, csv, FormatReportLine("%-20s%-20s%-10s%-10s", heading),
            FormatReportLine("%-20s,%-20s,%-10s,%-10s", heading));
    for (const engine::Purchase& purchase : result.Purchases) {
        std::initializer_list<ReportArg> fields{purchase.Label, purchase.MaterialType, purchase.LengthText,
                                                purchase.Bars};
        AddLine(plain, csv, FormatReportLine("%-20s%-20s%-10s%-10d", fields),
                FormatReportLine("%-20s,%-20s,%-10s,%-10d", fields));
    }
}

// Four leading blanks, then the locale's short date, three blanks and the time.
std::string DateTimeLine(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char date[128] = {};
    char time[128] = {};
    std::strftime(date, sizeof date, "%x", &local);
    std::strftime(time, sizeof time, "%X", &local);
    return std::string("    ") + date + "   " + time;
}

// The rank of each text among the distinct texts, in text order: ranks compare as the texts do.
std::vector<int> TextRanks(const std::vector<const std::string*>& texts)
{
    // Ranks are positions among the sorted distinct texts: ["b","a","b"] gives [1,0,1]. Pointers
    // keep the texts from being copied.
    const auto less = [](const std::string* a, const std::string* b) { return *a < *b; };
    std::vector<const std::string*> sorted = texts;
    std::sort(sorted.begin(), sorted.end(), less);
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const std::string* a, const std::string* b) { return *a == *b; }),
                 sorted.end());
    std::vector<int> ranks;
    ranks.reserve(texts.size());
    for (const std::string* text : texts)
        ranks.push_back(
            static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), text, less) - sorted.begin()));
    return ranks;
}

// The order the report's exchange sort gives: for every position, each later item that belongs
// before it (`before(later, item)`) is swapped in. Its tie order is the report's. When `before` is a
// strict weak order on the keys (`weakOrder`), a list already in order takes no swap and with no two
// keys alike the order is the sorted one whatever the swaps: only a list with ties is sorted by
// exchanging. Otherwise every list is.
template <typename Key, typename Before>
std::vector<size_t> ExchangeSortOrder(const std::vector<Key>& keys, Before before, bool weakOrder = true)
{
    // The identity order is returned unchanged on both early exits.
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (weakOrder) {
        // With a strict weak order, no adjacent pair out of order means no later item is strictly
        // before an earlier one, so the exchange would swap nothing.
        bool inOrder = true;
        for (size_t i = 0; inOrder && i + 1 < keys.size(); ++i)
            inOrder = !before(keys[i + 1], keys[i]);
        if (inOrder)
            return order;
        // std::sort is not stable, so its result is only used when no two neighbours tie; then the
        // sorted order is unique and equals the exchange's.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(keys[a], keys[b]); });
        bool tied = false;
        for (size_t i = 0; !tied && i + 1 < order.size(); ++i)
            tied = !before(keys[order[i]], keys[order[i + 1]]);
        if (!tied)
            return order;
    }
    // The keys travel with their positions; the item at i is held aside while the rest is scanned.
    std::vector<std::pair<Key, size_t>> items;
    items.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        items.emplace_back(keys[i], i);
    // Example with less: keys [3,1,2] give order [1,2,0]. The item swapped out moves to a later
    // position, so equal keys can change places: [a1,a2,b] with b smallest gives [b,a2,a1].
    for (size_t i = 0; i < items.size(); ++i) {
        std::pair<Key, size_t> current = items[i];
        for (size_t j = i + 1; j < items.size(); ++j)
            if (before(items[j].first, current.first))
                std::swap(current, items[j]);
        items[i] = current;
        order[i] = current.second;
    }
    return order;
}

} // namespace

// The rate is scaled to percent, rounded with engine::RoundEven and multiplied by 100 for
// FormatFixed4: 0.8567 becomes 85.67, then 86, then 8600.
std::string UtilisationText(double rate)
{
    double hundredths = engine::RoundEven(rate * 100.0);
    return engine::FormatFixed4(static_cast<int64_t>(hundredths) * 100);
}

// A real prints with %g, so 2.5 shows as "2.5".
std::string ReportArg::Text() const
{
    switch (m_kind) {
    case Kind::Text:
        return std::string(m_text);
    case Kind::Int:
        return std::to_string(m_int);
    case Kind::Real:
        break;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", m_real);
    return buffer;
}

// A real is truncated toward zero; a text is not parsed and gives 0.
int64_t ReportArg::Int() const
{
    switch (m_kind) {
    case Kind::Int:
        return m_int;
    case Kind::Real:
        return static_cast<int64_t>(m_real);
    case Kind::Text:
        break;
    }
    return 0;
}

// A text gives 0.0, as in Int.
double ReportArg::Real() const
{
    switch (m_kind) {
    case Kind::Real:
        return m_real;
    case Kind::Int:
        return static_cast<double>(m_int);
    case Kind::Text:
        break;
    }
    return 0.0;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the two bytes of "é"
// count once.
size_t CharacterCount(std::string_view text)
{
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Understands "%%", a '-' flag, a width, a precision and the conversions s, d and f, taking the
// arguments in order. A missing argument gives "" or 0, the precision only affects f, and a
// conversion that does not match the argument's kind converts it (a text under %d gives 0).
std::string FormatReportLine(std::string_view format, std::initializer_list<ReportArg> args)
{
    std::string out;
    auto next = args.begin();
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        size_t width = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            width = width * 10 + static_cast<size_t>(format[i++] - '0');
        int precision = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            precision = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                precision = precision * 10 + (format[i++] - '0');
        }
        // A specification cut off at the end of the format is dropped together with the rest of
        // the line.
        if (i >= format.size())
            break;
        char conversion = format[i++];
        std::string field;
        bool haveArg = next != args.end();
        switch (conversion) {
        case 's':
            field = haveArg ? next->Text() : std::string();
            break;
        case 'd':
            field = std::to_string(haveArg ? next->Int() : 0);
            break;
        case 'f': {
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, "%.*f", precision < 0 ? 6 : precision,
                          haveArg ? next->Real() : 0.0);
            field = buffer;
            break;
        }
        default:
            // An unknown conversion such as "%x" is printed as it stands and leaves its argument
            // for the next conversion.
            field = std::string("%") + conversion;
            haveArg = false;
            break;
        }
        if (haveArg)
            ++next;
        // A number as wide as its column would run into the next field: one blank keeps them apart.
        // (Texts keep the established layout: a long label or heading pushes the line on.)
        const bool runsOn = conversion == 'd' && left && width > 0 && field.size() >= width &&
                            i < format.size() && format[i] == '%';
        out += left ? PadRight(std::move(field), width) : PadLeft(std::move(field), width);
        if (runsOn)
            out += ' ';
    }
    return out;
}

// Both tallies are copies of the result's lists with p_number replaced by the count used: pieces
// cut across all patterns, and bars used per stock.
void CountUsage(const engine::CuttingResult& result, ReportLists& report)
{
    // Items are found by label and material type; every item with both gets the count.
    const auto indexOf = [](const engine::TPanels& items) {
        // The keys are views into the labels and types of the list passed in, so that list must
        // not change while the index is used; only p_number is written afterwards.
        std::map<std::pair<std::string_view, std::string_view>, std::vector<int>> index;
        for (int k = 0; k < items.Count(); ++k) {
            const T2DStock& item = items[k];
            index[{item.p_lab, item.MatType}].push_back(k);
        }
        return index;
    };

    report.UsedPieceCounts.Copy(result.Pieces);
    const auto pieceIndex = indexOf(report.UsedPieceCounts);
    std::vector<int64_t> pieceCounts(static_cast<size_t>(report.UsedPieceCounts.Count()), 0);
    for (const TPacket& pattern : result.Patterns.schemes) {
        for (const engine::CountEntry& entry : pattern.counts) {
            const T2DStock& piece = pattern.Piece(entry.index);
            // A pattern cut p_number times yields p_number times the piece's count, summed in 64
            // bits before the final narrowing.
            const int64_t cut = static_cast<int64_t>(pattern.p_number) * entry.count;
            // The job gives every item of a pattern the pattern's material type.
            const auto found = pieceIndex.find({piece.p_lab, pattern.MatType});
            // Rows that share label and type each receive the full count, not a share of it.
            if (found != pieceIndex.end())
                for (int k : found->second)
                    pieceCounts[static_cast<size_t>(k)] += cut;
        }
    }
    for (int k = 0; k < report.UsedPieceCounts.Count(); ++k)
        report.UsedPieceCounts[k].p_number = static_cast<int32_t>(pieceCounts[static_cast<size_t>(k)]);

    report.UsedStockCounts.Copy(result.Stocks);
    const auto stockIndex = indexOf(report.UsedStockCounts);
    std::vector<int64_t> stockCounts(static_cast<size_t>(report.UsedStockCounts.Count()), 0);
    for (const TPacket& pattern : result.Patterns.schemes) {
        // Stock bars are matched by the pattern's own label and type, and each use of the pattern
        // is one bar.
        const auto found = stockIndex.find({pattern.p_lab, pattern.MatType});
        if (found != stockIndex.end())
            for (int s : found->second)
                stockCounts[static_cast<size_t>(s)] += pattern.p_number;
    }
    for (int s = 0; s < report.UsedStockCounts.Count(); ++s)
        report.UsedStockCounts[s].p_number = static_cast<int32_t>(stockCounts[static_cast<size_t>(s)]);
}

// Reorders the patterns by material type, then stock label, then utilisation from high to low,
// with the report's exchange-sort tie order.
void SortPatterns(engine::TSchemes& result)
{
    // Keys computed once: the ranks of type and label among the distinct texts, and the
    // utilisation; a pattern whose utilisation is not a number (no bar length) compares like the
    // report's test does, so such a list is always sorted by exchanging.
    struct Key
    {
        int type;
        int label;
        double rate;
    };
    std::vector<const std::string*> types, labels;
    for (const TPacket& p : result.schemes) {
        types.push_back(&p.MatType);
        labels.push_back(&p.p_lab);
    }
    const std::vector<int> typeRanks = TextRanks(types);
    const std::vector<int> labelRanks = TextRanks(labels);
    std::vector<Key> keys;
    keys.reserve(result.schemes.size());
    // A single NaN rate turns off the shortcuts in ExchangeSortOrder, forcing the full exchange.
    bool comparable = true;
    for (size_t i = 0; i < result.schemes.size(); ++i) {
        const double rate = result.schemes[i].UtRateShape();
        comparable = comparable && !std::isnan(rate);
        keys.push_back(Key{typeRanks[i], labelRanks[i], rate});
    }
    // Material type, then stock label ascending, then utilisation descending.
    const auto before = [](const Key& b, const Key& a) {
        if (a.type != b.type)
            return a.type > b.type;
        if (a.label != b.label)
            return a.label > b.label;
        return b.rate > a.rate;
    };
    // A utilisation that is not a number (no bar length) compares as neither before nor after.
    const std::vector<size_t> order = ExchangeSortOrder(keys, before, comparable);
    // An unchanged order leaves the list untouched.
    bool moved = false;
    for (size_t i = 0; !moved && i < order.size(); ++i)
        moved = order[i] != i;
    if (!moved)
        return;
    std::vector<TPacket> patterns;
    patterns.reserve(order.size());
    for (size_t from : order)
        patterns.push_back(std::move(result.schemes[from]));
    result.schemes = std::move(patterns);
}

// TotalUsedStock is reset and summed whether or not the list is shown; with ReportStocksList off
// only the blank line is added. Stocks whose tally is 0 get no line.
void BuildStockSection(const engine::CuttingResult& result, const ReportSettings& settings,
                       const captions::ReportWords& words, ReportLists& report)
{
    auto& plain = report.StockSectionLines;
    auto& csv = report.StockSectionLinesCsv;
    plain.clear();
    csv.clear();
    report.TotalUsedStock = 0;

    if (settings.ReportStocksList) {
        std::initializer_list<ReportArg> heading{words.name,    words.materialType, words.length,
                                                 words.price,   words.quantity,     words.used,
                                                 words.surplus, words.priority,     words.note};
        AddLine(plain, csv, FormatReportLine("%-20s%-20s%-10s%-10s%-10s%-10s%-10s%-10s  %s", heading),
                FormatReportLine("%-20s,%-20s,%-10s,%-10s,%-10s,%-10s,%-10s,%-10s,  %s", heading));
    }
    AddSame(plain, csv, " ");

    const engine::TPanels& sheets = result.Stocks;
    for (int s = 0; s < sheets.Count(); ++s) {
        // Position s lines up with UsedStockCounts because CountUsage copied the same list.
        const int64_t used = TallyAt(report.UsedStockCounts, s);
        if (used == 0)
            continue;
        const T2DStock& stock = sheets[s];
        if (settings.ReportStocksList) {
            // The engine's stock list holds the lengths as given (no blade allowance).
            const std::string length = StockLengthText(stock, settings.BestDimension, stock.p_cx);
            const std::string price = NumberFormat().IntToExtStr(stock.p_cost);
            const int64_t number = stock.p_number;
            std::initializer_list<ReportArg> fields{stock.p_lab,   stock.MatType,  length,
                                                    price,         number,         used,
                                                    number - used, stock.Priority, stock.disp_Comment};
            AddLine(plain, csv, FormatReportLine("%-20s%-20s%-10s%-10s%-10d%-10d%-10d%-10d  %s", fields),
                    FormatReportLine("%-20s,%-20s,%-10s,%-10s,%-10d,%-10d,%-10d,%-10d,  %s", fields));
        }
        report.TotalUsedStock += used;
    }
}

// The heading is always written, and every piece gets a line, including pieces with nothing cut.
void BuildPieceSection(const engine::CuttingResult& result, const captions::ReportWords& words,
                       ReportLists& report)
{
    auto& plain = report.PieceSectionLines;
    auto& csv = report.PieceSectionLinesCsv;
    plain.clear();
    csv.clear();

    std::initializer_list<ReportArg> heading{words.pieceName,     words.materialType,    words.pieceLength,
                                             words.pieceQuantity, words.maximumQuantity, words.usedQuantity,
                                             words.note};
    AddLine(plain, csv, FormatReportLine("%-20s%-20s%-10s%-10s%-10s%-10s  %s", heading),
            FormatReportLine("%-20s,%-20s,%-10s,%-10s,%-10s,%-10s,  %s", heading));
    AddSame(plain, csv, " ");

    // The pieces in material type and label order: the exchange sort is applied to positions, so
    // the engine's lists keep their order and the tallies stay aligned with them.
    const engine::TPanels& parts = result.Pieces;
    std::vector<const std::string*> types, labels;
    for (const T2DStock& piece : parts) {
        types.push_back(&piece.MatType);
        labels.push_back(&piece.p_lab);
    }
    const std::vector<int> typeRanks = TextRanks(types);
    const std::vector<int> labelRanks = TextRanks(labels);
    std::vector<std::pair<int, int>> keys;
    keys.reserve(typeRanks.size());
    for (size_t k = 0; k < typeRanks.size(); ++k)
        keys.emplace_back(typeRanks[k], labelRanks[k]);
    // The pair of ranks under std::less is a strict weak order, so the exchange is only needed
    // when two pieces share type and label.
    const std::vector<size_t> order = ExchangeSortOrder(keys, std::less<std::pair<int, int>>());

    for (size_t index : order) {
        const int position = static_cast<int>(index);
        const T2DStock& piece = parts[position];
        // The wanted list is matched by position; a position beyond its end shows 0.
        const int64_t wanted =
            position < result.WantedQuantities.Count() ? result.WantedQuantities[position].p_number : 0;
        const int64_t maximum = piece.p_number;
        const int64_t cut = TallyAt(report.UsedPieceCounts, position);
        std::initializer_list<ReportArg> fields{piece.p_lab, piece.MatType, piece.disp_XSize,  wanted,
                                                maximum,     cut,           piece.disp_Comment};
        AddLine(plain, csv, FormatReportLine("%-20s%-20s%-10s%-10d%-10d%-10d %s", fields),
                FormatReportLine("%-20s,%-20s,%-10s,%-10d,%-10d,%-10d, %s", fields));
    }
}

void BuildPatternSection(const engine::CuttingResult& result, const ReportSettings& settings,
                         const captions::ReportWords& words, ReportLists& report)
{
    auto& plain = report.PatternSectionLines;
    auto& csv = report.PatternSectionLinesCsv;
    plain.clear();
    csv.clear();
    AddSame(plain, csv, " ");

    const engine::TSchemes& patterns = result.Patterns;
    for (int n = 0; n < patterns.Count(); ++n) {
        const TPacket& pattern = patterns[n];
        // Unused patterns are skipped, but numbering keeps the position, so the bracketed numbers
        // can jump.
        if (pattern.p_number == 0)
            continue;
        AddSame(plain, csv, "[" + std::to_string(n + 1) + "]");
        AddSame(plain, csv, std::string(77, '-'));

        // The length shown comes from real_cx with the blade width.
        const std::string length =
            StockLengthText(pattern, settings.BestDimension, pattern.real_cx(settings.BladeWidth));
        std::initializer_list<ReportArg> bar{pattern.p_lab, pattern.MatType, length, pattern.p_number,
                                             pattern.disp_Comment};
        AddLine(plain, csv, FormatReportLine("%-20s%-20s%-10s%-10d  %s", bar),
                FormatReportLine("%-20s,%-20s,%-10s,%-10d,  %s", bar));

        // Last piece type first; only the counts that are not 0 are stored.
        for (auto entry = pattern.counts.rbegin(); entry != pattern.counts.rend(); ++entry) {
            if (entry->count == 0)
                continue;
            const T2DStock& piece = pattern.Piece(entry->index);
            std::initializer_list<ReportArg> item{piece.p_lab, piece.disp_XSize, entry->count};
            AddLine(plain, csv, FormatReportLine("          %-20s%s X %d", item),
                    FormatReportLine("          %-20s,%s, X ,%d", item));
        }

        // The leftover comes from GetLeft with the blade width and is rendered by IntToExtStr.
        const std::string left = NumberFormat().IntToExtStr(pattern.GetLeft(settings.BladeWidth));
        AddLine(plain, csv, FormatReportLine("%-10s : %s", {words.leftover, left}),
                FormatReportLine("%-10s : ,%s", {words.leftover, left}));
        AddSame(plain, csv, " ");
    }
}

// The heading lines (date, time and print title) are kept apart from the body. The body takes
// TotalUsedStock and the three sections from report, so the section builders must have run before
// this call.
void AssembleReport(const engine::CuttingResult& result, const std::vector<std::string>& jobMessages,
                    const ReportSettings& settings, const captions::ReportWords& words, ReportLists& report,
                    std::time_t now)
{
    auto& plain = report.ReportLines;
    auto& csv = report.ReportLinesCsv;
    plain.clear();
    csv.clear();

    report.ReportHeadingLines = {DateTimeLine(now), settings.PrintTitle};
    report.ReportHeadingLinesCsv = report.ReportHeadingLines;

    auto append = [&](const std::vector<std::string>& p, const std::vector<std::string>& c) {
        plain.insert(plain.end(), p.begin(), p.end());
        csv.insert(csv.end(), c.begin(), c.end());
    };

    AddSame(plain, csv, " ");
    const std::string& costWord = settings.CostOptimize ? words.yes : words.no;
    AddLine(plain, csv, FormatReportLine("%-25s: %s", {words.costOptimisation, costWord}),
            FormatReportLine("%-25s: ,%s", {words.costOptimisation, costWord}));
    AddLine(plain, csv, FormatReportLine("%-25s: %s", {words.measure, settings.MeasureText}),
            FormatReportLine("%-25s: ,%s", {words.measure, settings.MeasureText}));
    // Blade width and unit are joined without a blank, for example "3" then "mm".
    std::initializer_list<ReportArg> blade{words.bladeWidth, settings.BladeWidthText, settings.MeasureText};
    AddLine(plain, csv, FormatReportLine("%-25s: %s%s", blade), FormatReportLine("%-25s: ,%s,%s", blade));
    AddSame(plain, csv, " ");
    append(jobMessages, jobMessages);
    AddSame(plain, csv, " ");
    AddSame(plain, csv, FormatReportLine("%s:", {words.stocks}));
    AddSame(plain, csv, " ");
    append(report.StockSectionLines, report.StockSectionLinesCsv);
    AddSame(plain, csv, " ");
    std::initializer_list<ReportArg> total{words.used, words.totalQuantity, report.TotalUsedStock};
    AddLine(plain, csv, FormatReportLine("%s %s: %d", total), FormatReportLine("%s ,%s: ,%d", total));
    AddPurchaseList(result, words, plain, csv);
    AddSame(plain, csv, " ");
    AddSame(plain, csv, FormatReportLine("%s:", {words.pieces}));
    AddSame(plain, csv, " ");
    append(report.PieceSectionLines, report.PieceSectionLinesCsv);
    AddSame(plain, csv, " ");
    AddSame(plain, csv, words.patterns);
    append(report.PatternSectionLines, report.PatternSectionLinesCsv);
    AddSame(plain, csv, " ");

    const engine::TSchemes& patterns = result.Patterns;
    const std::string rate = UtilisationText(patterns.GetURate(settings.BladeWidth)) + "%";
    AddLine(plain, csv, FormatReportLine("%-40s: %s", {words.utilisation, rate}),
            FormatReportLine("%-40s: ,%s", {words.utilisation, rate}));
    // GetTotalCost is divided by 1000 and shown with three decimals.
    const double cost = patterns.GetTotalCost(settings.BestDimension, settings.BladeWidth) / 1000.0;
    AddLine(plain, csv, FormatReportLine("%-40s: %10.3f", {words.totalPrice, cost}),
            FormatReportLine("%-40s: ,%10.3f", {words.totalPrice, cost}));

    // Only a planning method that proves a bound adds how far its plan can be from the best.
    const engine::CuttingResult::QualityBound& bound = result.Bound;
    if (bound.Present) {
        using Unit = engine::CuttingResult::QualityBound::Unit;
        std::string boundText;
        if (bound.Kind == Unit::Bars)
            boundText =
                FormatReportLine("%d %s", {static_cast<int64_t>(std::llround(bound.LowerBound)), words.bars});
        else if (bound.Kind == Unit::Length)
            // A length bound passes 32 bits in thousandths beyond 2,147 units of length.
            boundText = NumberFormat().IntToExtStr3(static_cast<double>(std::llround(bound.LowerBound)));
        else
            boundText = FormatReportLine("%.3f", {bound.LowerBound / 1000.0});
        AddLine(plain, csv, FormatReportLine("%-40s: %s", {words.lowerBound, boundText}),
                FormatReportLine("%-40s: ,%s", {words.lowerBound, boundText}));
        const double gap = bound.GapPercent();
        // The gap prints with one decimal and a literal percent sign, such as "2.5 %"; a bound
        // reaching the objective adds the optimal word after a dash.
        std::string gapText = FormatReportLine("%.1f %%", {gap});
        if (bound.LowerBound >= bound.Objective)
            gapText += " \u2014 " + words.optimal;
        AddLine(plain, csv, FormatReportLine("%-40s: %s", {words.gap, gapText}),
                FormatReportLine("%-40s: ,%s", {words.gap, gapText}));
    }
    // A job the user stopped says so: its plan is the best found by then, not the search's last.
    if (result.Stopped) {
        const std::string stopped = "stopped by the user; the best plan found by then";
        // The label "Job" is a fixed text, not taken from the report words.
        AddLine(plain, csv, FormatReportLine("%-40s: %s", {std::string("Job"), stopped}),
                FormatReportLine("%-40s: ,%s", {std::string("Job"), stopped}));
    }
}

// The box gets a leading blank line and then the body lines; the heading lines are not included.
void ShowReport(ReportLists& report)
{
    report.ReportBox.clear();
    report.ReportBox.reserve(report.ReportLines.size() + 1);
    report.ReportBox.push_back(" ");
    report.ReportBox.insert(report.ReportBox.end(), report.ReportLines.begin(), report.ReportLines.end());
}

// The tallies are counted from the result as given; sorting works on a copy, so the caller's
// patterns keep their order.
void BuildReport(const engine::CuttingResult& result, const std::vector<std::string>& jobMessages,
                 const ReportSettings& settings, const captions::ReportWords& words, ReportLists& report,
                 std::time_t now)
{
    CountUsage(result, report);
    engine::CuttingResult sorted = result;
    SortPatterns(sorted.Patterns);
    BuildStockSection(sorted, settings, words, report);
    BuildPieceSection(sorted, words, report);
    BuildPatternSection(sorted, settings, words, report);
    AssembleReport(sorted, jobMessages, settings, words, report, now);
    ShowReport(report);
}

// An empty result leaves everything as it was and returns false. Otherwise only the stock section
// and the assembly are redone, reusing the tallies and the piece and pattern lines of an earlier
// BuildReport, and the date is stamped again with now.
bool RebuildStocksList(const engine::CuttingResult& result, const std::vector<std::string>& jobMessages,
                       const ReportSettings& settings, const captions::ReportWords& words,
                       ReportLists& report, std::time_t now)
{
    if (result.Empty())
        return false;
    engine::CuttingResult sorted = result;
    SortPatterns(sorted.Patterns);
    BuildStockSection(sorted, settings, words, report);
    AssembleReport(sorted, jobMessages, settings, words, report, now);
    ShowReport(report);
    return true;
}

// Each purchase gives a line such as the stocks caption + ": \"A\", length 6: 1 bar", the type
// being shown only when it is not empty; each uncut piece then gives a line with its missing and
// wanted counts.
std::vector<std::string> ShortageWarnings(const engine::CuttingResult& result,
                                          const captions::ReportWords& words)
{
    std::vector<std::string> lines;
    auto named = [](const std::string& label, const std::string& type, const std::string& length) {
        std::string text = "\"" + label + "\"";
        if (!type.empty())
            text += " of type \"" + type + "\"";
        return text + ", length " + length;
    };
    for (const engine::Purchase& purchase : result.Purchases)
        lines.push_back(words.stocksShort + ": " +
                        named(purchase.Label, purchase.MaterialType, purchase.LengthText) + ": " +
                        std::to_string(purchase.Bars) + (purchase.Bars == 1 ? " bar" : " bars"));
    for (const engine::UncutPiece& piece : result.Uncut)
        lines.push_back("Cannot be cut: " + named(piece.Label, piece.MaterialType, piece.LengthText) + ": " +
                        std::to_string(piece.Missing) + " of " + std::to_string(piece.Wanted) +
                        " wanted (no bar on hand or to buy holds them)");
    return lines;
}

// Takes the settings the job was run with, not the current boxes, apart from the print title
// passed in and the stock-list switch of the report state.
ReportSettings ReportSettingsOf(const Workspace& ws, std::string_view printTitle)
{
    ReportSettings settings;
    // A best-dimension run switches cost optimisation off for the rest of its job.
    settings.CostOptimize = ws.Job.Settings.CostOptimize && !ws.Job.Settings.BestDimension;
    settings.BestDimension = ws.Job.Settings.BestDimension;
    settings.BladeWidth = ws.Job.Settings.BladeWidth;
    settings.BladeWidthText = ws.Job.Settings.BladeWidthText;
    settings.MeasureText = ws.Job.Settings.MeasureText;
    settings.PrintTitle = std::string(printTitle);
    settings.ReportStocksList = ws.Report.ReportStocksList;
    return settings;
}

void BuildReport(Workspace& ws, std::string_view printTitle, std::time_t now)
{
    BuildReport(ws.Job.Result, ws.Job.Result.Messages, ReportSettingsOf(ws, printTitle),
                ws.Settings.Refreshed.words, ws.Report.Lists, now);
}

bool ChkReportAllPanelsClick(Workspace& ws, bool checked, std::string_view printTitle, std::time_t now)
{
    // The switch is stored first, so it holds even when a job is running; during a job the report
    // is not rebuilt and false is returned.
    ws.Report.ReportStocksList = checked;
    if (ws.Job.JobRunning)
        return false;
    return RebuildStocksList(ws.Job.Result, ws.Job.Result.Messages, ReportSettingsOf(ws, printTitle),
                             ws.Settings.Refreshed.words, ws.Report.Lists, now);
}

void BuildReport(Workspace& ws, std::time_t now)
{
    // Uses the print title of the option settings.
    BuildReport(ws, ws.Settings.Options.PrintTitle, now);
}

bool ChkReportAllPanelsClick(Workspace& ws, bool checked, std::time_t now)
{
    return ChkReportAllPanelsClick(ws, checked, ws.Settings.Options.PrintTitle, now);
}

} // namespace barvell::app
