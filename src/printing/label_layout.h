#pragma once

#include "printing/drawing.h"
#include "printing/label_sheet.h"
#include "printing/label_table.h"

#include <array>
#include <string>
#include <vector>

namespace barvell::printing {

// A title band of a label: when enabled, its caption followed by the value of one column.
struct LabelTitle
{
    bool enabled = false;
    std::string caption;
    int dataColumn = 0; // index into the column list; -1 (or beyond the list) means none chosen

    // The column the title prints: dataColumn, or the first column when none is chosen.
    int ColumnOrFirst(int columnCount) const;
};

// The layout of one label: two title bands and a body of rows x columns cells. The cell texts and
// widths of the full 5 x 4 grid are kept, but only rows 1..rows and columns 1..columns are shown,
// printed and saved.
struct LabelLayout
{
    static constexpr int MaxRows = 5;
    static constexpr int MaxColumns = 4;
    static constexpr int DefaultColumnWidth = 20;

    LabelTitle top;
    LabelTitle left;
    int rows = 1;    // 1..5
    int columns = 1; // 1..4
    // cells[r - 1][c - 1]: a column title (prints that column's value) or a fixed text.
    std::array<std::array<std::string, MaxColumns>, MaxRows> cells{};
    // Relative widths of the body columns (the layout grid's on-screen widths).
    std::array<int, MaxColumns> widths{DefaultColumnWidth, DefaultColumnWidth, DefaultColumnWidth,
                                       DefaultColumnWidth};

    // R set from the scroll bar: brought into 1..5.
    void SetRows(int r);
    // C set from the scroll bar: brought into 1..4, columns 1..C made equal in width again.
    void SetColumns(int c, int width = DefaultColumnWidth);
};

// Where and how large one label is drawn, in inches, and for which surface.
struct LabelFrame
{
    double x = 0;        // offset from the left of the printable area
    double y = 0;        // offset from the top of the printable area
    double width = 0;    // label width
    double height = 0;   // label height
    double topBand = 0;  // top title band height (used when the top title is enabled)
    double leftBand = 0; // left title band width (used when the left title is enabled)
    int dpi = 96;        // pixels per inch of the surface
};

// printLabels / ShowPreview: the commands that draw data row `row` of table as one label: the
// border as one closed line, the top and left titles when enabled, and every body cell's text
// (the value of the column it names, else its own text) on one line from the cell's left, with
// font (its pixelHeight is the character height fh). Every pixel value is truncated toward zero.
std::vector<DrawCommand> DrawLabel(const LabelLayout& layout, const LabelTable& table, int row,
                                   const LabelFrame& frame, const DrawingFont& font);

// The frame of a placed label on a page of the given resolution.
LabelFrame FrameOf(const LabelGeometry& geometry, double x, double y, int dpi);

// PrintLabelFromTo: the pages of a print job for data rows fromRow..toRow (PlaceLabels), every
// label drawn with DrawLabel in font at the page's resolution. No page when nothing is placed.
Drawing LabelPages(const LabelLayout& layout, const LabelTable& table, const LabelGeometry& geometry,
                   int fromRow, int toRow, int dpi, const DrawingFont& font);

} // namespace barvell::printing
