/*
 * Lays a cutting plan out as paged drawing commands. CuttingPlanPages writes the title, heading
 * and summary lines, then one block per pattern: a heading, the bar drawn by BarCommands and a
 * wrapped legend of its pieces and leftover. PlanPager tracks the vertical position, starts a new
 * page when a block does not fit and numbers the pages once all of them are known. No renderer
 * measures text here: EstimatedTextWidth estimates widths from the character count, and BoxLines,
 * Elided and Wrapped all rely on that estimate.
 */
#include "printing/cutting_plan_pages.h"

#include <algorithm>
#include <cmath>

namespace barvell::printing {

namespace {

using Kind = BarSegment::Kind;

// Counts UTF-8 characters by skipping continuation bytes (top bits 10), so a multi-byte character
// such as the ellipsis counts once.
int CharacterCount(std::string_view text)
{
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The texts a segment shows inside its box, longest first: label and length, the length alone,
// or nothing when even that does not fit.
std::vector<std::string> BoxLines(const BarSegment& s, const std::string& offcutWord, int width, int height,
                                  const DrawingFont& font)
{
    // With a 12-pixel font, pad is 3 and the line height 19, so two lines need a box at least 41
    // high and one line needs at least 19.
    const int pad = std::max(2, font.pixelHeight / 4);
    const int line = font.pixelHeight * 4 / 3 + pad;
    auto fits = [&](const std::string& text) { return EstimatedTextWidth(text, font) + 2 * pad <= width; };
    std::vector<std::string> lines;
    switch (s.kind) {
    case Kind::Piece:
        // A piece tries two lines, then label and length on one line, then the length alone; each
        // choice also needs every text plus padding to fit the width.
        if (height >= 2 * line + pad && fits(s.Label) && fits(s.LengthText))
            lines = {s.Label, s.LengthText};
        else if (height >= line && fits(s.Label + " " + s.LengthText))
            lines = {s.Label + " " + s.LengthText};
        else if (height >= line && fits(s.LengthText))
            lines = {s.LengthText};
        break;
    case Kind::Offcut:
        // An offcut shows the offcut word above its label when two lines fit, and otherwise only
        // the label.
        if (height >= 2 * line + pad && fits(s.Label) && fits(offcutWord))
            lines = {offcutWord, s.Label};
        else if (height >= line && fits(s.Label))
            lines = {s.Label};
        break;
    case Kind::Waste:
        if (height >= line && fits(s.LengthText))
            lines = {s.LengthText};
        break;
    // Trims and kerfs never carry text.
    case Kind::Trim:
    case Kind::Kerf:
        break;
    }
    return lines;
}

// A box crossed by diagonal lines a few line heights apart, drawn as lines so that every
// renderer (screen, printer, PDF) shows the same spacing.
void HatchedBox(std::vector<DrawCommand>& out, int left, int top, int width, int height, int pen)
{
    // The pale fill goes first so that the hatch lines drawn after it lie on top.
    out.push_back(Drawing::Box(left, top, width, height, Fill::Solid, 0xF2F2F2, pen));
    const int right = left + width;
    const int bottom = top + height;
    // The spacing grows with the box height but never falls below 4 pixels.
    const int step = std::max(4, height / 5);
    // Lines rising to the right: x - (bottom - y) = c.
    for (int c = left - height + step / 2; c < right; c += step) {
        // Each line runs at 45 degrees from (c, bottom) to (c + height, top). Starting c one
        // height left of the box lets lines enter through the left edge, and clipping x to the box
        // keeps y inside it too.
        const int x0 = std::max(c, left);
        const int x1 = std::min(c + height, right);
        // Lines that miss the box are skipped.
        if (x0 < x1)
            out.push_back(Drawing::Line(x0, bottom - (x0 - c), x1, bottom - (x1 - c), pen, WasteColour));
    }
}

} // namespace

std::vector<DrawCommand> BarCommands(const PatternDiagram& pattern, int32_t longestBar, int x, int y,
                                     int width, int height, const DrawingFont& font,
                                     const std::string& offcutWord)
{
    std::vector<DrawCommand> out;
    // A longest bar of 0 counts as 1 so that the scale never divides by zero; every bar shares
    // this scale, so shorter bars end before the full width.
    const int64_t scaleOf = std::max<int64_t>(longestBar, 1);
    // Integer arithmetic on 64-bit scaled lengths: with width 1000 and a longest bar of 6000000, a
    // start of 1500000 maps to x + 250.
    auto px = [&](int64_t at) { return x + static_cast<int>(at * width / scaleOf); };
    const int barEnd = px(pattern.BarLength);
    const int pen = std::max(1, font.pixelHeight / 16);
    for (const BarSegment& s : pattern.Segments) {
        const int left = px(s.Start);
        const int right = std::min(px(s.Start + s.Length), barEnd);
        // Segments are clamped to the bar's end and drawn at least one pixel wide, so a kerf
        // narrower than a pixel still shows.
        const int w = std::max(1, right - left);
        switch (s.kind) {
        case Kind::Piece:
            out.push_back(Drawing::Box(left, y, w, height, Fill::Solid, PieceColour(s.Colour), pen));
            break;
        case Kind::Kerf:
            // Kerfs are drawn without an outline (pen 0).
            out.push_back(Drawing::Box(left, y, w, height, Fill::Solid, KerfColour, 0));
            break;
        case Kind::Offcut:
            out.push_back(Drawing::Box(left, y, w, height, Fill::Solid, OffcutColour, pen));
            // A heavier line at the offcut's inner end marks where it starts.
            out.push_back(Drawing::Line(left + pen, y, left + pen, y + height, 3 * pen));
            break;
        case Kind::Waste:
        case Kind::Trim:
            HatchedBox(out, left, y, w, height, pen);
            break;
        }
        // The drawn width is passed, so labels are chosen for the box as it appears on the page.
        const std::vector<std::string> lines = BoxLines(s, offcutWord, w, height, font);
        const int pad = std::max(2, font.pixelHeight / 4);
        const int line = font.pixelHeight * 4 / 3 + pad;
        // Centres the block of lines vertically; an empty list draws nothing.
        int ty = y + (height - static_cast<int>(lines.size()) * line + pad) / 2;
        for (const std::string& text : lines) {
            const int tx = left + (w - EstimatedTextWidth(text, font)) / 2;
            out.push_back(Drawing::TextAt(tx, ty, text, font));
            ty += line;
        }
    }
    // The outline spans only this bar's drawn length, not the whole width.
    out.push_back(Drawing::Border(x, y, std::max(1, barEnd - x), height));
    return out;
}

namespace {

// text, cut at a character boundary and ended with "…" when it is wider than width.
std::string Elided(const std::string& text, int width, const DrawingFont& font)
{
    // Text that fits comes back unchanged, without an ellipsis.
    if (EstimatedTextWidth(text, font) <= width)
        return text;
    const std::string ellipsis = "\u2026";
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        size_t next = i + 1;
        // Steps past the continuation bytes so that a multi-byte character is never split.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        const std::string longer = kept + text.substr(i, next - i);
        // Characters are added while the text plus the ellipsis still fits; when not even the
        // first one fits, only the ellipsis is returned.
        if (EstimatedTextWidth(longer + ellipsis, font) > width)
            break;
        kept = longer;
        i = next;
    }
    return kept + ellipsis;
}

// Joins items with gaps into lines no wider than width (an item wider than a line stands alone).
std::vector<std::string> Wrapped(const std::vector<std::string>& items, int width, const DrawingFont& font)
{
    std::vector<std::string> lines;
    std::string current;
    for (const std::string& item : items) {
        // Items on a line are separated by four spaces.
        const std::string candidate = current.empty() ? item : current + "    " + item;
        // A line is flushed before the item that would overflow it. The check skips an empty line,
        // so an item wider than the width stands on a line of its own.
        if (!current.empty() && EstimatedTextWidth(candidate, font) > width) {
            lines.push_back(current);
            current = item;
        } else {
            current = candidate;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

class PlanPager
{
  public:
    // The bottom keeps two line heights free for the page number, which Finish writes one line
    // height above the page's bottom edge. m_bottom's initialiser reads m_line, so m_line must
    // stay declared before it.
    PlanPager(const PrintablePage& page, const DrawingFont& font)
        : m_page(page), m_font(font), m_line(static_cast<int>(std::lround(font.pixelHeight * 1.4))),
          m_bottom(page.heightPx - 2 * m_line)
    {
        m_doc.dpi = page.dpi;
        // The first page exists from the start, so Add always has a page to write to.
        NewPage();
    }

    int Line() const { return m_line; }
    int Width() const { return m_page.widthPx; }
    int Remaining() const { return m_bottom - m_y; }
    bool AtTop() const { return m_y == 0; }

    void NewPage()
    {
        m_doc.NewPage();
        m_y = 0;
    }
    // Reserves height pixels, starting a new page when they do not fit below what is there.
    int Take(int height)
    {
        // At the top of a page a block is placed even when it is taller than the page, so an
        // oversized block cannot open pages without end.
        if (height > Remaining() && !AtTop())
            NewPage();
        const int top = m_y;
        m_y += height;
        return top;
    }
    void Text(const std::string& text, const DrawingFont& font, int height)
    {
        const int top = Take(height);
        Add(Drawing::TextAt(0, top, Elided(text, Width(), font), font));
    }
    void Add(DrawCommand command) { m_doc.pages.back().commands.push_back(std::move(command)); }

    // Page numbers come last because the page count is known only once every block is placed; the
    // document is moved out, so Finish is called once.
    Drawing Finish()
    {
        const int count = static_cast<int>(m_doc.pages.size());
        for (int i = 0; i < count; ++i) {
            const std::string number = std::to_string(i + 1) + " / " + std::to_string(count);
            const int x = (m_page.widthPx - EstimatedTextWidth(number, m_font)) / 2;
            m_doc.pages[static_cast<size_t>(i)].commands.push_back(
                Drawing::TextAt(std::max(0, x), m_page.heightPx - m_line, number, m_font));
        }
        return std::move(m_doc);
    }

  private:
    PrintablePage m_page;
    DrawingFont m_font;
    int m_line;
    int m_bottom;
    int m_y = 0;
    Drawing m_doc;
};

} // namespace

int EstimatedTextWidth(std::string_view text, const DrawingFont& font)
{
    const double advance = font.bold ? 0.65 : 0.6;
    return static_cast<int>(std::ceil(CharacterCount(text) * advance * font.pixelHeight));
}

Drawing CuttingPlanPages(const CuttingPlan& plan, const CuttingPlanTexts& texts, const PrintablePage& page,
                         const DrawingFont& font)
{
    DrawingFont body = font;
    // A font size below 1 is raised to 1, keeping line heights and text widths positive.
    body.pixelHeight = std::max(font.pixelHeight, 1);
    DrawingFont bold = body;
    bold.bold = true;
    DrawingFont title = bold;
    // The title is bold at 8/5 of the body size and takes two line heights.
    title.pixelHeight = body.pixelHeight * 8 / 5;

    PlanPager pager(page, body);
    const int line = pager.Line();
    pager.Text(texts.Title, title, line * 2);
    for (const std::string& heading : texts.HeadingLines)
        pager.Text(heading, body, line);
    // Reserving a line without text leaves a blank line.
    pager.Take(line);
    for (const std::string& summary : texts.SummaryLines)
        pager.Text(summary, body, line);
    pager.Take(line);
    // A plan without patterns gets no patterns title.
    if (!plan.Patterns.empty())
        pager.Text(texts.PatternsTitle, bold, line * 3 / 2);

    // This height decides how many label lines BoxLines can fit inside each box.
    const int barHeight = line * 2 + body.pixelHeight;
    for (const PatternDiagram& d : plan.Patterns) {
        std::string heading = "[" + std::to_string(d.Number) + "]  " + d.StockLabel + "  " + d.MaterialType +
                              "  " + d.LengthText + texts.Measure + "  \u00D7 " + std::to_string(d.Repeats);
        if (!d.Comment.empty())
            heading += "  " + d.Comment;

        std::vector<std::string> items;
        for (const PatternDiagram::PieceCount& p : d.Pieces)
            items.push_back(p.Label + " " + p.LengthText + " \u00D7 " + std::to_string(p.Count));
        // The legend's last item names the leftover and marks it as an offcut with its label, or
        // as waste; a zero leftover gets no mark.
        std::string leftover = texts.LeftoverWord + ": " + d.LeftoverText;
        if (d.Offcut > 0)
            leftover += " (" + texts.OffcutWord + " " + d.OffcutLabel + ")";
        else if (d.Waste > 0)
            leftover += " (" + texts.WasteWord + ")";
        items.push_back(leftover);
        const std::vector<std::string> legend = Wrapped(items, pager.Width(), body);

        // The sum of the steps drawn below (heading, gap, bar, gap, legend lines, one spacing
        // line) lets Take keep a whole pattern on one page; the sum and the drawing steps must
        // change together.
        const int blockHeight =
            line + line / 3 + barHeight + line / 3 + static_cast<int>(legend.size()) * line + line;
        // y is the block's top, either on the current page or on a newly started one.
        int y = pager.Take(blockHeight);
        pager.Add(Drawing::TextAt(0, y, Elided(heading, pager.Width(), bold), bold));
        y += line + line / 3;
        for (DrawCommand& c :
             BarCommands(d, plan.LongestBar, 0, y, pager.Width() - 1, barHeight, body, texts.OffcutWord))
            pager.Add(std::move(c));
        y += barHeight + line / 3;
        for (const std::string& text : legend) {
            pager.Add(Drawing::TextAt(0, y, Elided(text, pager.Width(), body), body));
            y += line;
        }
    }
    return pager.Finish();
}

} // namespace barvell::printing
