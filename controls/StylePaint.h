#pragma once

#include "controls/GdiPaint.h"
#include "controls/zqKontrollerFelles.h"

#include <QList>
#include <QPainter>
#include <QPoint>

// The drawing words the buttons' looks share: bands from a top to a bottom colour, gradients
// from four corners, framed rectangles and lines, all with the GDI's pixel rules.
namespace StylePaint {

using GdiPaint::RgbColor;
using zqKontrollerFelles::TriColor;

// A gradient from its top colour to its bottom colour.
struct Band {
    RgbColor top;
    RgbColor bottom;
};

constexpr Band Flat(RgbColor colour)
{
    return {colour, colour};
}

constexpr TriColor AllCorners(RgbColor colour)
{
    return {colour, colour, colour, colour};
}

inline void Gradient(QPainter& dc, int x1, int y1, int x2, int y2, const Band& band)
{
    zqKontrollerFelles::GradientTwoColor(dc, band.top, band.bottom, x1, y1, x2, y2, false);
}

inline void Corners(QPainter& dc, int x1, int y1, int x2, int y2, const TriColor& colours)
{
    zqKontrollerFelles::GradientTriColor(dc, colours, {x1, y1, x2, y2});
}

// A rectangle with a brush and a one-pixel pen.
inline void Framed(QPainter& dc, int x1, int y1, int x2, int y2, RgbColor brush, RgbColor pen)
{
    GdiPaint::Rectangle(dc, x1, y1, x2, y2, pen, brush);
}

inline void Line(QPainter& dc, RgbColor colour, const QList<QPoint>& points)
{
    GdiPaint::Polyline(dc, points, colour);
}

} // namespace StylePaint
