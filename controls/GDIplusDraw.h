#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

// Anti-aliased lines, text, ellipses and curved-corner rectangles for the painters, and
// the ARGB colour helpers. Coordinates are pixels of the memory bitmap with each
// pixel's centre on its whole-number coordinate, so a one-pixel outline through
// (0, 0)-(W - 1, H - 1) lies exactly on the outermost pixels. Every routine is one
// complete drawing cycle: it keeps the GDI+ start pairing and leaves the painter as it
// found it.
namespace GDIplusDraw {

// Alpha in the high byte, then red, green, blue; alpha 255 is opaque, 0 invisible.
using Argb = quint32;
constexpr Argb OpaqueWhite = 0xFFFFFFFF;

enum FillStyle : int { FillSolid = 0, FillNone = 1, FillTexture = 2, FillPathGradient = 3, FillLinear = 4 };
enum PenStyle : int { PenSolid = 0, PenTexture = 2 };
enum LinearGradientMode : int {
    ModeHorizontal = 0,
    ModeVertical = 1,
    ModeForwardDiagonal = 2,
    ModeBackwardDiagonal = 3
};
enum LineCap : int { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2 };
constexpr int SmoothingModeAntiAlias = 4;
// Text rendering hints: 1 and 2 draw without anti-aliasing; 5 is ClearType grid fit.
constexpr int TextRenderingHintClearTypeGridFit = 5;
constexpr int StringFormatFlagsNoFitBlackBox = 4;

Argb MakeARGB(int alpha, int red, int green, int blue);
// The RGB colour (red in the low byte) with that alpha; a system colour must be
// translated first.
Argb ColorToARGB(quint32 rgbColour, int alpha);
Argb SetAlpha(Argb colour, int alpha);
// The low, second and third byte; on a value with its high byte set, red and green are 0.
int GetRed(quint32 colour);
int GetGreen(quint32 colour);
int GetBlue(quint32 colour);
// True when the path exists and is not a folder.
bool IsFile(const QString& path);

void DrawLine(QPainter& dc, int x1, int y1, int x2, int y2, float penWidth, Argb colour,
              int startCap = LineCapFlat, int endCap = LineCapFlat, bool antiAlias = true);

// Text in the layout rectangle. Horizontal alignment is `alignment` modulo 3 (0 left,
// 1 centre, 2 right); the vertical one is `alignment` / 3 with the split code, else
// `alignment` itself (0 top, 1 centre, 2 bottom, above 2 top). `fontStyle` bits:
// 1 bold, 2 italic, 4 underline, 8 strike-out; `size` in points.
// The font DrawTextGdiPlus draws in on a device of `deviceDpi` dots per inch.
QFont TextFont(const QString& fontName, float size, int fontStyle, int renderingHint, int deviceDpi);

void DrawTextGdiPlus(QPainter& dc, float left, float top, float width, float height, const QString& text,
                     const QString& fontName, float size, int fontStyle, int alignment, Argb colour,
                     int renderingHint, bool splitCode, int formatFlags = StringFormatFlagsNoFitBlackBox);

// Fill styles: 0 solid fill colour 1; 1 none; 2 texture from `fillTexture`; 3 path
// gradient from fill colour 1 at the centre to fill colour 2 at the edge; 4 linear
// gradient from fill colour 1 at the top to fill colour 2 at the bottom. Pen styles:
// 0 solid; 2 texture from `penTexture`; others no outline.
void DrawEllipse(QPainter& dc, int x, int y, int width, int height, int fillStyle, int penWidth, int penStyle,
                 Argb penColour, float centreX, float centreY, Argb fillColour1, Argb fillColour2,
                 int gradientMode = ModeVertical, const QString& fillTexture = {},
                 const QString& penTexture = {});

// The rectangle (x1, y1)-(x2, y2) with corners of radius `radius`; fill style 4 runs
// in `gradientMode` over the rectangle and repeats beyond it. A highlight colour other
// than 0 draws the lower-right half of the outline again in that colour.
void DrawRoundRect(QPainter& dc, int x1, int y1, int x2, int y2, int radius, int fillStyle, int penWidth,
                   int penStyle, Argb penColour, Argb highlightColour, Argb fillColour1, Argb fillColour2,
                   int gradientMode = ModeVertical, const QString& fillTexture = {},
                   const QString& penTexture = {}, int smoothingMode = SmoothingModeAntiAlias);

// An anti-aliased outline with rounded corners and nothing filled inside.
void DrawRoundOutline(QPainter& dc, int x1, int y1, int x2, int y2, int radius, Argb colour,
                      int penWidth = 1);

// As DrawRoundRect, always anti-aliased, with only the top corners curved (`topOnly`),
// only the bottom ones (`bottomOnly` without `topOnly`) or all four.
void DrawRoundRectEx(QPainter& dc, int x1, int y1, int x2, int y2, int radius, bool topOnly, bool bottomOnly,
                     int fillStyle, int penWidth, int penStyle, Argb penColour, Argb highlightColour,
                     Argb fillColour1, Argb fillColour2, int gradientMode = ModeVertical,
                     const QString& fillTexture = {}, const QString& penTexture = {});

} // namespace GDIplusDraw
