#pragma once

#include "platform/text/Format.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

// The drawing rules the styled controls are painted by: rectangles whose outline stops
// one pixel short of the right and bottom coordinates, lines that leave out their end
// point, gradient fills computed per pixel, colour-key copies, the embossed look of
// disabled text and icons, the dotted focus frame, constant-alpha blends and font
// heights given in pixels at 96 dots per inch. A painter paints into a memory bitmap
// (MemoryBitmap) through a QPainter and copies the bitmap to its surface once.
namespace GdiPaint {

// A plain colour as the painters store it: red in the low byte, then green, then blue.
using RgbColor = quint32;

constexpr RgbColor RGB(int red, int green, int blue)
{
    return RgbColor(red & 0xFF) | RgbColor(green & 0xFF) << 8 | RgbColor(blue & 0xFF) << 16;
}
constexpr RgbColor White = RGB(255, 255, 255);

// A computed coordinate rounded to a whole pixel, halves to the even neighbour.
inline int Nearest(double value)
{
    return int(platform::RoundHalfEven(value));
}

constexpr int GetRValue(RgbColor colour)
{
    return int(colour & 0xFF);
}
constexpr int GetGValue(RgbColor colour)
{
    return int(colour >> 8 & 0xFF);
}
constexpr int GetBValue(RgbColor colour)
{
    return int(colour >> 16 & 0xFF);
}
QColor ToQColor(RgbColor colour);
RgbColor FromQColor(const QColor& colour);

// Left, top, right, bottom in pixels; right and bottom lie just outside the area.
struct GdiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
};

// Screen resolution the suite paints for.
constexpr int LogPixels = 96;

// A memory bitmap as a fresh compatible bitmap is: opaque black, 96 dots per inch.
QImage MemoryBitmap(int width, int height);

// number × numerator / denominator, rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit.
int MulDiv(int number, int numerator, int denominator);
// The font height the painters ask for: -(points × 96 / 72), a character height in pixels.
int FontHeight(int points);
// A font by height (negative: character height, positive: cell height, in pixels),
// weight 100 to 900 and the three style flags (a classic face that is not installed is
// drawn in its stand-in, platform/Fonts.h).
QFont CreateFont(const QString& face, int height, int weight, bool italic = false, bool underline = false,
                 bool strikeOut = false);

// The system colours, by index, as the current palette shows them.
enum SysColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};
// Nothing for an index that names no system colour.
std::optional<RgbColor> GetSysColor(int index);

// One pixel wide lines from the first point up to, but not including, the last point.
void Line(QPainter& dc, int x1, int y1, int x2, int y2, RgbColor colour, int width = 1);
// Lines through the points in turn, the last point itself left out.
void Polyline(QPainter& dc, const QList<QPoint>& points, RgbColor colour, int width = 1);

// The rectangle (left, top)-(right, bottom): a one-pixel outline in the pen colour on
// the pixels left..right-1 and top..bottom-1, the inside filled with the brush colour.
// Without a pen the fill covers left..right-2 and top..bottom-2.
void Rectangle(QPainter& dc, int left, int top, int right, int bottom, std::optional<RgbColor> pen,
               std::optional<RgbColor> brush);
// Fills left..right-1, top..bottom-1.
void FillRect(QPainter& dc, const GdiRect& rect, RgbColor colour);
// A polygon filled by the alternate rule (the pixels whose points lie inside, right and
// bottom edges left out) and outlined with a one-pixel pen along its closed edges.
void Polygon(QPainter& dc, const QList<QPoint>& points, std::optional<RgbColor> pen,
             std::optional<RgbColor> brush);

// A gradient-fill vertex: position, and 16-bit channels (a colour component c is c × 256).
struct TriVertex {
    int x = 0;
    int y = 0;
    quint16 red = 0;
    quint16 green = 0;
    quint16 blue = 0;
    quint16 alpha = 0;
};
TriVertex Vertex(int x, int y, RgbColor colour);

// The rectangle between two vertices, each colour at its own vertex: across the columns
// (horizontal) or across the rows. Column i of w gets first + (second - first) × i / w,
// so the first colour lies on the first column and the second just beyond the last.
void GradientFillRect(QPainter& dc, const TriVertex& first, const TriVertex& second, bool horizontal);
// Triangles in the given order, each over what the earlier ones left. A pixel belongs
// to a triangle when its corner point (x, y) lies inside it or on its edge, left of
// and above the triangle's rightmost and lowest coordinates; its colour is the
// barycentric mix of the three vertex colours at that point.
void GradientFillTriangles(QPainter& dc, const QList<TriVertex>& vertices,
                           const QList<std::array<int, 3>>& triangles);

// Copies the source rectangle to the destination rectangle (stretched when the sizes
// differ), leaving out every source pixel of the key colour.
void TransparentCopy(QPainter& dc, const QRect& destination, const QImage& source, const QRect& sourceRect,
                     RgbColor key);
// Blends the source over the destination with one alpha (0 to 255) for every pixel:
// result = source × alpha / 255 + destination × (255 - alpha) / 255.
void AlphaBlend(QPainter& dc, const QRect& destination, const QImage& source, const QRect& sourceRect,
                int alpha);

// An icon at (x, y) in its own size, or embossed when disabled: its shape in the
// highlight colour one pixel right and down, then in the shadow colour on top.
void DrawStateIcon(QPainter& dc, int x, int y, const QImage& icon, bool disabled);
// Text whose "&" underlines the next character ("&&" is one "&"), its top-left at
// (x, y), in the colour, or embossed when disabled.
void DrawStateText(QPainter& dc, int x, int y, const QString& text, const QFont& font, RgbColor colour,
                   bool disabled);

// Text drawing with the platform's format flags.
enum DrawTextFormat : uint {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_END_ELLIPSIS = 0x8000,
};
// Draws the text into the rectangle and returns the height of the text drawn. The
// vertical flags act on single-line text only; without DT_NOPREFIX "&" underlines the
// next character. DT_CALCRECT draws nothing and widens or heightens the rectangle to
// the text instead.
int DrawText(QPainter& dc, const QString& text, GdiRect& rect, uint format, const QFont& font,
             RgbColor colour);

// The dotted focus frame: every second pixel of the rectangle's edge inverted, so a
// second call removes it.
void DrawFocusRect(QPainter& dc, const GdiRect& rect);

// The symbol glyphs of the Marlett font, drawn as shapes: "a" check mark, "3" left,
// "4" right, "5" up, "6" down arrow, "t" up and "u" down arrow. `height` is the font
// height (negative: character height, as FontHeight gives it); the glyph cell's
// top-left corner is (x, y). Disabled glyphs are embossed. Other characters draw nothing.
void DrawMarlett(QPainter& dc, int x, int y, QChar glyph, int height, RgbColor colour, bool disabled);

} // namespace GdiPaint
