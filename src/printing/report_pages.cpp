#include "printing/report_pages.h"

#include <algorithm>

namespace barvell::printing {

Drawing ReportPages(const std::vector<std::string>& headingLines, const std::vector<std::string>& lines,
                    const PrintablePage& page, const DrawingFont& font, const ReportPageLayout& layout)
{
    Drawing doc{page.dpi};
    std::vector<std::string> all = headingLines;
    all.insert(all.end(), lines.begin(), lines.end());
    if (all.empty())
        return doc;

    const int fh = std::max(font.pixelHeight, 1);
    const int pitch = std::max(fh * layout.pitchPercent / 100, fh + 1);
    const int margin = static_cast<int>(page.dpi * layout.marginInches);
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
                out.commands.push_back(Drawing::TextAt(margin, y, all[i], font));
        const int footerY = std::max(page.heightPx - margin - pitch, y + pitch);
        out.commands.push_back(Drawing::TextAt(
            margin, footerY, std::to_string(p + 1) + " / " + std::to_string(pageCount), font));
    }
    return doc;
}

} // namespace barvell::printing
