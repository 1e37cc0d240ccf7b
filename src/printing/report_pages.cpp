#include "printing/report_pages.h"

#include "printing/cutting_plan_pages.h"

#include <algorithm>
#include <cmath>

namespace barvell::printing {

namespace {

// Byte offsets of the starts of text's UTF-8 characters, and text.size() at the end.
std::vector<size_t> CharacterStarts(const std::string& text)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// line as lines no wider than width: pieces after the first are indented by four blanks; a
// piece ends after the last blank that leaves it at least half full, else where the width ends.
std::vector<std::string> Wrapped(const std::string& line, int width, const DrawingFont& font,
                                 const ReportPageLayout& layout)
{
    const auto fits = [&](const std::string& text) {
        return (layout.measure ? layout.measure(text, font) : EstimatedTextWidth(text, font)) <= width;
    };
    std::vector<std::string> out;
    std::string rest = line;
    const std::string indent = "    ";
    while (true) {
        const std::string piece = out.empty() ? rest : indent + rest;
        if (fits(piece)) {
            out.push_back(piece);
            return out;
        }
        const std::string prefix = out.empty() ? std::string() : indent;
        const std::vector<size_t> starts = CharacterStarts(rest);
        // The longest run of characters that fits, at least one.
        size_t count = 1;
        while (count + 1 < starts.size() && fits(prefix + rest.substr(0, starts[count + 1])))
            ++count;
        size_t cut = starts[count];
        const size_t blank = rest.find_last_of(' ', cut - 1);
        if (blank != std::string::npos && blank > 0 && blank + 1 >= cut / 2)
            cut = blank + 1;
        std::string head = rest.substr(0, cut);
        while (!head.empty() && head.back() == ' ')
            head.pop_back();
        out.push_back(prefix + head);
        rest = rest.substr(cut);
        const size_t first = rest.find_first_not_of(' ');
        if (first == std::string::npos)
            return out;
        rest = rest.substr(first);
    }
}

} // namespace

Drawing ReportPages(const std::vector<std::string>& headingLines, const std::vector<std::string>& lines,
                    const PrintablePage& page, const DrawingFont& font, const ReportPageLayout& layout)
{
    Drawing doc{page.dpi};
    std::vector<std::string> given = headingLines;
    given.insert(given.end(), lines.begin(), lines.end());
    if (given.empty())
        return doc;

    const int margin = static_cast<int>(page.dpi * layout.marginInches);
    const int width = std::max(page.widthPx - 2 * margin, 1);

    // One size for the whole report, small enough for its widest line where the smallest size
    // allows it.
    DrawingFont used = font;
    used.pixelHeight = std::max(font.pixelHeight, 1);
    const auto measure = [&](const std::string& text, const DrawingFont& f) {
        return layout.measure ? layout.measure(text, f) : EstimatedTextWidth(text, f);
    };
    int widest = 0;
    for (const std::string& line : given)
        widest = std::max(widest, measure(line, used));
    if (widest > width) {
        const int smallest =
            std::max(static_cast<int>(std::lround(page.dpi * layout.smallestPoints / 72.0)), 1);
        int height = std::max(used.pixelHeight * width / widest, smallest);
        if (height >= used.pixelHeight)
            height = used.pixelHeight;
        // The estimate scales with the height, a real font not quite: step down until it fits.
        while (height > smallest) {
            DrawingFont trial = used;
            trial.pixelHeight = height;
            int trialWidest = 0;
            for (const std::string& line : given)
                trialWidest = std::max(trialWidest, measure(line, trial));
            if (trialWidest <= width)
                break;
            --height;
        }
        used.pixelHeight = std::min(used.pixelHeight, height);
    }
    std::vector<std::string> all;
    for (const std::string& line : given) {
        if (line.empty() || measure(line, used) <= width) {
            all.push_back(line);
            continue;
        }
        for (std::string& piece : Wrapped(line, width, used, layout))
            all.push_back(std::move(piece));
    }

    const int fh = used.pixelHeight;
    const int pitch = std::max(fh * layout.pitchPercent / 100, fh + 1);
    // Two pitches at the bottom hold the page number with a blank line above it.
    const int bodyHeight = page.heightPx - 2 * margin - 2 * pitch;
    const int perPage = std::max(bodyHeight / pitch, 1);
    const int pageCount =
        static_cast<int>((all.size() + static_cast<size_t>(perPage) - 1) / static_cast<size_t>(perPage));

    for (int p = 0; p < pageCount; ++p) {
        DrawingPage& out = doc.NewPage();
        const size_t first = static_cast<size_t>(p) * static_cast<size_t>(perPage);
        const size_t last = std::min(all.size(), first + static_cast<size_t>(perPage));
        int y = margin;
        for (size_t i = first; i < last; ++i, y += pitch)
            if (!all[i].empty())
                out.commands.push_back(Drawing::TextAt(margin, y, all[i], used));
        const int footerY = std::max(page.heightPx - margin - pitch, y + pitch);
        out.commands.push_back(Drawing::TextAt(
            margin, footerY, std::to_string(p + 1) + " / " + std::to_string(pageCount), used));
    }
    return doc;
}

} // namespace barvell::printing
