#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace barvell::printing {

// A font as the drawing commands ask for it. pixelHeight is the character height in device
// pixels of the surface the drawing is made for (the em height, without internal leading).
struct DrawingFont
{
    std::string family = "MS Mincho";
    int pixelHeight = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool fixedPitch = true;

    bool operator==(const DrawingFont&) const = default;
};

// A colour as 0xRRGGBB.
using DrawingColor = uint32_t;
inline constexpr DrawingColor Black = 0x000000;

// How a rectangle's inside is painted.
enum class Fill {
    None,    // outline only
    Solid,   // filled with fillColor
    Hatched, // diagonal hatch lines in fillColor (waste, offcuts)
};

// One drawing command. Every coordinate is in whole device pixels of the surface the drawing
// was computed for (see Drawing::dpi), measured from the top left corner of the printable area,
// x to the right and y downwards.
struct DrawCommand
{
    enum class Kind {
        Polyline,  // points joined in order by straight lines of penWidth (a closed border repeats
                   // its first point at the end)
        Rectangle, // the rectangle (x, y, width, height): outline in color unless penWidth is 0,
                   // inside as fill
        Text,      // text on one line, its top left corner at (x, y), in font and color; never
                   // clipped or wrapped
    };

    Kind kind = Kind::Polyline;
    std::vector<std::pair<int, int>> points; // Polyline
    int x = 0;                               // Rectangle, Text
    int y = 0;
    int width = 0;  // Rectangle
    int height = 0; // Rectangle
    int penWidth = 1;
    DrawingColor color = Black;
    Fill fill = Fill::None;
    DrawingColor fillColor = Black;
    std::string text; // Text, UTF-8
    DrawingFont font; // Text

    bool operator==(const DrawCommand&) const = default;
};

// The commands of one page, drawn in order (later commands paint over earlier ones).
struct DrawingPage
{
    std::vector<DrawCommand> commands;
};

// A document made of drawing commands: what the printing code computes without any window
// system, and what a renderer (the QPainter adapter in the user interface) paints on a printer,
// a PDF file or a preview widget. Each page starts on a new sheet; a Drawing without pages
// prints nothing.
//
// Typical use:
//     Drawing doc{600};
//     DrawingPage& page = doc.NewPage();
//     page.commands.push_back(Drawing::Border(x, y, w, h));
//     page.commands.push_back(Drawing::TextAt(x + 3, y + 3, "text", font));
class Drawing
{
  public:
    explicit Drawing(int dotsPerInch = 96) : dpi(dotsPerInch) {}

    // Device pixels per inch the coordinates and font heights were computed for.
    int dpi = 96;
    std::vector<DrawingPage> pages;

    DrawingPage& NewPage();

    // A closed line around the rectangle: (x, y) to (x, y + h) to (x + w, y + h) to (x + w, y)
    // and back to (x, y).
    static DrawCommand Border(int x, int y, int w, int h, DrawingColor color = Black);
    // A straight line from (x1, y1) to (x2, y2).
    static DrawCommand Line(int x1, int y1, int x2, int y2, int penWidth = 1, DrawingColor color = Black);
    // A rectangle with an outline of penWidth (0: none) and the given inside.
    static DrawCommand Box(int x, int y, int w, int h, Fill fill, DrawingColor fillColor = Black,
                           int penWidth = 1, DrawingColor color = Black);
    // One line of text with its top left corner at (x, y).
    static DrawCommand TextAt(int x, int y, std::string text, const DrawingFont& font,
                              DrawingColor color = Black);

    // Every text of every page in drawing order (for checks and searches).
    std::vector<std::string> Texts() const;
};

} // namespace barvell::printing
