/*
 * Builds drawing commands and collects page text for the printing code. `NewPage` appends an empty
 * page and hands it out for filling. The static helpers only fill in the fields of a `DrawCommand`
 * that their kind uses. `Texts` reads the finished document back out for checks.
 */
#include "printing/drawing.h"

#include <utility>

namespace barvell::printing {

DrawingPage& Drawing::NewPage()
{
    // The reference points into `pages`, so a later `NewPage` call may reallocate the vector and
    // leave it dangling; finish filling a page or re-fetch it through `pages.back()`.
    pages.emplace_back();
    return pages.back();
}

DrawCommand Drawing::Border(int x, int y, int w, int h, DrawingColor color)
{
    DrawCommand c;
    c.kind = DrawCommand::Kind::Polyline;
    // Five points, the last repeating the first, so the polyline closes; `penWidth` keeps its
    // default of 1.
    c.points = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
    c.color = color;
    return c;
}

DrawCommand Drawing::Line(int x1, int y1, int x2, int y2, int penWidth, DrawingColor color)
{
    DrawCommand c;
    c.kind = DrawCommand::Kind::Polyline;
    c.points = {{x1, y1}, {x2, y2}};
    c.penWidth = penWidth;
    c.color = color;
    return c;
}

DrawCommand Drawing::Box(int x, int y, int w, int h, Fill fill, DrawingColor fillColor, int penWidth,
                         DrawingColor color)
{
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rectangle;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.fill = fill;
    c.fillColor = fillColor;
    c.penWidth = penWidth;
    c.color = color;
    return c;
}

DrawCommand Drawing::TextAt(int x, int y, std::string text, const DrawingFont& font, DrawingColor color)
{
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.x = x;
    c.y = y;
    c.text = std::move(text);
    c.font = font;
    c.color = color;
    return c;
}

// Walks pages in order and, within each, commands in drawing order, so a text drawn later on page
// 1 still comes before any text of page 2.
std::vector<std::string> Drawing::Texts() const
{
    std::vector<std::string> out;
    for (const DrawingPage& page : pages)
        for (const DrawCommand& c : page.commands)
            if (c.kind == DrawCommand::Kind::Text)
                out.push_back(c.text);
    return out;
}

} // namespace barvell::printing
