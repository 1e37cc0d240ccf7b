/*
 * Turns a label layout and one data row into drawing commands, then places many labels onto pages.
 * Frames are given in inches; `DrawLabel` multiplies them by the surface's dpi and truncates them
 * to whole pixels. It then draws the border, the optional top and left title bands, and a grid of
 * body cells. The body columns are sized by the layout's relative widths. `LabelPages` takes the
 * placements from `PlaceLabels` in order, creating pages as needed.
 */
#include "printing/label_layout.h"

#include <algorithm>

namespace barvell::printing {

int LabelTitle::ColumnOrFirst(int columnCount) const
{
    // Out-of-range choices fall back to column 0: `dataColumn` -1, or 5 with 3 columns, both give
    // 0.
    return dataColumn >= 0 && dataColumn < columnCount ? dataColumn : 0;
}

void LabelLayout::SetRows(int r)
{
    // For example, 0 becomes 1 and 7 becomes 5.
    rows = std::clamp(r, 1, MaxRows);
}

void LabelLayout::SetColumns(int c, int width)
{
    columns = std::clamp(c, 1, MaxColumns);
    // Only the first `columns` widths are reset; widths of hidden columns keep their old values.
    for (int i = 0; i < columns; ++i)
        widths[static_cast<size_t>(i)] = width;
}

LabelFrame FrameOf(const LabelGeometry& geometry, double x, double y, int dpi)
{
    LabelFrame frame;
    frame.x = x;
    frame.y = y;
    frame.width = geometry.labelWidth;
    frame.height = geometry.labelHeight;
    frame.topBand = geometry.topTitleWidth;
    frame.leftBand = geometry.leftTitleLength;
    frame.dpi = dpi;
    return frame;
}

std::vector<DrawCommand> DrawLabel(const LabelLayout& layout, const LabelTable& table, int row,
                                   const LabelFrame& frame, const DrawingFont& font)
{
    std::vector<DrawCommand> out;
    const double p = frame.dpi;
    const int fh = font.pixelHeight;
    // For example, at 96 dpi an x of 1.25 inches gives 120 pixels.
    int X = static_cast<int>(p * frame.x);
    int Y = static_cast<int>(p * frame.y);
    const int W = static_cast<int>(p * frame.width);
    const int H = static_cast<int>(p * frame.height);
    // A disabled band counts as 0 pixels, so the body fills that side of the label.
    const int T = layout.top.enabled ? static_cast<int>(p * frame.topBand) : 0;
    const int L = layout.left.enabled ? static_cast<int>(p * frame.leftBand) : 0;

    out.push_back(Drawing::Border(X, Y, W, H));

    const int columnCount = table.ColumnCount();
    if (layout.top.enabled) {
        const std::string text = layout.top.caption + table.Value(row, layout.top.ColumnOrFirst(columnCount));
        // Centres the text vertically in the band: with T 28 and fh 8, its top lands at Y + 10.
        out.push_back(Drawing::TextAt(X + 3, Y + T / 2 - fh / 2, text, font));
        Y += T;
    }
    if (layout.left.enabled) {
        const std::string text =
            layout.left.caption + table.Value(row, layout.left.ColumnOrFirst(columnCount));
        // Y has already moved below the top band, so this centres the text in the height left
        // under it.
        out.push_back(Drawing::TextAt(X + 3, Y + (H - T) / 2 - fh / 2, text, font));
        X += L;
    }

    // `rows` and `columns` are plain public fields, so they are clamped again before they index
    // `cells` and `widths`.
    const int R = std::clamp(layout.rows, 1, LabelLayout::MaxRows);
    const int C = std::clamp(layout.columns, 1, LabelLayout::MaxColumns);
    // Integer division: for a body 100 pixels high with 3 rows, each row is 33 pixels and 1 pixel
    // stays unused at the bottom.
    const int h = (H - T) / R;
    double widthSum = 0;
    for (int c = 0; c < C; ++c)
        widthSum += layout.widths[static_cast<size_t>(c)];
    // k maps relative widths to pixels. With a body 160 wide and widths 20 and 20, k is 4, giving
    // 80 pixels each. A zero sum gives k 0, so every cell starts at X.
    const double k = widthSum > 0 ? (W - L) / widthSum : 0.0;
    int y = Y;
    for (int r = 0; r < R; ++r) {
        int x = X;
        for (int c = 0; c < C; ++c) {
            const std::string& cell = layout.cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            std::string text = table.CellText(row, cell);
            if (!text.empty()) // an empty text draws nothing
                out.push_back(Drawing::TextAt(x + 3, y + h / 2 - fh / 2, std::move(text), font));
            // The x position advances even when the cell drew nothing, and each step is truncated
            // on its own.
            x += static_cast<int>(layout.widths[static_cast<size_t>(c)] * k);
        }
        y += h;
    }
    return out;
}

Drawing LabelPages(const LabelLayout& layout, const LabelTable& table, const LabelGeometry& geometry,
                   int fromRow, int toRow, int dpi, const DrawingFont& font)
{
    Drawing doc{dpi};
    for (const LabelPlacement& placed : PlaceLabels(geometry, fromRow, toRow)) {
        // Placements arrive in nondecreasing page order, so once enough pages exist, `back()` is
        // the page this label belongs on.
        while (static_cast<int>(doc.pages.size()) <= placed.page)
            doc.NewPage();
        auto commands =
            DrawLabel(layout, table, placed.dataRow, FrameOf(geometry, placed.x, placed.y, dpi), font);
        auto& page = doc.pages.back().commands;
        page.insert(page.end(), commands.begin(), commands.end());
    }
    return doc;
}

} // namespace barvell::printing
