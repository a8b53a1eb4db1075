/*
 * Turns drawing requests in whole-pixel coordinates into QPainter fills. A shape becomes a
 * QPainterPath, its fill and pen settings become an optional brush and an optional pen, and
 * FillAndOutline paints whichever of the two exist. A style that is not recognised, or a texture
 * that cannot be read, gives no brush or pen, so that part is left out while the rest is still
 * drawn. Painter state changed for a shape or text is saved first and restored afterwards, so the
 * caller's transform, hints, font and clip survive. The colour helpers work on plain numbers and
 * touch no painter.
 */
#include "controls/GDIplusDraw.h"

#include "controls/GdiPaint.h"
#include "controls/zqKontrollerFelles.h"

#include <QFileInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace GDIplusDraw {

namespace {

constexpr int StringFormatFlagsNoWrap = 0x1000;
constexpr int StringFormatFlagsNoClip = 0x4000;

// Saves the painter and moves it half a pixel, so that whole-number coordinates fall
// on pixel centres; restores it at the end.
class PixelCentres {
public:
    // save() has to come before the shift and the hint, because the destructor's restore() undoes
    // just what was set after it.
    PixelCentres(QPainter& dc, bool antiAlias) : dc_(dc)
    {
        dc_.save();
        // The shift adds to the transform already there: on a painter moved by 10, coordinate 3
        // lands at 13.5, and a one-pixel pen around it covers 13 to 14, exactly one pixel.
        dc_.translate(0.5, 0.5);
        dc_.setRenderHint(QPainter::Antialiasing, antiAlias);
    }
    ~PixelCentres() { dc_.restore(); }
    // A copy would call restore() a second time for a single save().
    PixelCentres(const PixelCentres&) = delete;
    PixelCentres& operator=(const PixelCentres&) = delete;

private:
    QPainter& dc_;
};

// fromRgba keeps the alpha byte; building a QColor directly from the number would make it opaque.
QColor Colour(Argb colour)
{
    return QColor::fromRgba(colour);
}

// Modes 2, 4 and above smooth; 0, 1, 3 and negative values do not.
bool AntiAliased(int smoothingMode)
{
    return smoothingMode == 2 || smoothingMode >= SmoothingModeAntiAlias;
}

// A texture image, only when the file exists and reads as an image.
std::optional<QImage> Texture(const QString& path)
{
    if (!IsFile(path))
        return std::nullopt;
    // The image is read from disk on each call, so a texture fill or pen costs a file read per
    // drawing.
    QImage image(path);
    if (image.isNull())
        return std::nullopt;
    return image;
}

// An unknown cap code falls back to flat ends.
Qt::PenCapStyle QtCap(int cap)
{
    switch (cap) {
    case LineCapSquare:
        return Qt::SquareCap;
    case LineCapRound:
        return Qt::RoundCap;
    default:
        return Qt::FlatCap;
    }
}

// Gives no pen for an unknown style or an unreadable texture, and FillAndOutline then leaves the
// outline out. The miter join keeps the corners of a plain rectangle sharp.
std::optional<QPen> Pen(int penStyle, int width, Argb colour, const QString& texture)
{
    QPen pen(Colour(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (penStyle == PenSolid)
        return pen;
    if (penStyle != PenTexture)
        return std::nullopt;
    const auto image = Texture(texture);
    if (!image)
        return std::nullopt;
    // The texture replaces the pen's colour, so `colour` has no effect on such an outline.
    pen.setBrush(QBrush(*image));
    return pen;
}

// Sets only the line the gradient runs along; Brush adds the colours and the spread later. An
// unknown mode gives nothing, and a linear fill is then not drawn at all.
std::optional<QLinearGradient> LinearByMode(const QRectF& rect, int mode)
{
    switch (mode) {
    case ModeHorizontal:
        return QLinearGradient(rect.topLeft(), rect.topRight());
    case ModeVertical:
        return QLinearGradient(rect.topLeft(), rect.bottomLeft());
    case ModeForwardDiagonal:
        return QLinearGradient(rect.topLeft(), rect.bottomRight());
    case ModeBackwardDiagonal:
        return QLinearGradient(rect.topRight(), rect.bottomLeft());
    default:
        return std::nullopt;
    }
}

// The path gradient: fill colour 1 at the centre point, fill colour 2 at the edge of
// the shape's bounds.
QBrush PathGradient(const QRectF& bounds, QPointF centre, Argb centreColour, Argb edgeColour)
{
    // The centre is turned into a fraction of the bounds: in a shape at (10, 20) of size 100 by
    // 50, the centre (35, 45) becomes (0.25, 0.5). A side without length takes 0.5, which avoids a
    // division by zero.
    const QPointF focal(bounds.width() > 0 ? (centre.x() - bounds.left()) / bounds.width() : 0.5,
                        bounds.height() > 0 ? (centre.y() - bounds.top()) / bounds.height() : 0.5);
    QRadialGradient gradient(QPointF(0.5, 0.5), 0.5, focal);
    // With coordinates from 0 to 1 over the shape, the circle of radius 0.5 stretches to an
    // ellipse touching all four sides. Corners outside it take the edge colour.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, Colour(centreColour));
    gradient.setColorAt(1, Colour(edgeColour));
    return QBrush(gradient);
}

// Which fields count depends on `style`: bounds and centre serve the path gradient, texture the
// texture fill, and linear the linear gradient, which arrives here without its colours.
struct FillRequest {
    int style = FillNone;
    Argb colour1 = 0;
    Argb colour2 = 0;
    QString texture;
    std::optional<QLinearGradient> linear;
    QRectF bounds;
    QPointF centre;
};

// An empty result means "do not fill" and is a normal outcome, not an error to report.
std::optional<QBrush> Brush(const FillRequest& fill)
{
    switch (fill.style) {
    case FillSolid:
        return QBrush(Colour(fill.colour1));
    case FillTexture: {
        const auto image = Texture(fill.texture);
        if (!image)
            return std::nullopt;
        // The texture repeats from the painter's brush origin, not from the corner of the shape.
        return QBrush(*image);
    }
    case FillPathGradient:
        return PathGradient(fill.bounds, fill.centre, fill.colour1, fill.colour2);
    case FillLinear: {
        if (!fill.linear)
            return std::nullopt;
        // Works on a copy, since the request is const and its gradient holds only the geometry.
        QLinearGradient gradient = *fill.linear;
        gradient.setSpread(QGradient::RepeatSpread);
        gradient.setColorAt(0, Colour(fill.colour1));
        gradient.setColorAt(1, Colour(fill.colour2));
        return QBrush(gradient);
    }
    default:
        return std::nullopt;
    }
}

// Strokes as the outline's area, so that thin pens get their joins too.
void Stroke(QPainter& dc, const QPainterPath& path, const QPen& pen)
{
    // createStroke gives a bare area without paint, so the pen's brush, a colour or a texture, is
    // handed to fillPath separately.
    QPainterPathStroker stroker(pen);
    dc.fillPath(stroker.createStroke(path), pen.brush());
}

// The fill goes first because half of the outline lies inside the path: a pen of width 3 reaches
// 1.5 inwards, and a later fill would cover that part.
void FillAndOutline(QPainter& dc, const QPainterPath& path, const std::optional<QBrush>& brush,
                    const std::optional<QPen>& pen)
{
    if (brush)
        dc.fillPath(path, *brush);
    if (pen)
        Stroke(dc, path, *pen);
}

// An arc of the ellipse in `square`, angles in degrees clockwise from the x axis.
void ArcTo(QPainterPath& path, const QRectF& square, double start, double sweep)
{
    // Qt counts angles counter-clockwise, hence the minus signs. Start 270 and sweep 90 become
    // -270 and -90: from the top of the ellipse clockwise to its right side.
    path.arcTo(square, -start, -sweep);
}

QPainterPath Arc(const QRectF& square, double start, double sweep)
{
    QPainterPath arc;
    // Moves to the start of the arc first; otherwise arcTo would join it to the path's origin with
    // a line.
    arc.arcMoveTo(square, -start);
    ArcTo(arc, square, start, sweep);
    return arc;
}

// The whole pixels from `from` to `to` (first, one past the last) whose centres the fill
// takes: a centre on the first edge does not belong to the area, one on the second does.
std::pair<int, int> CoveredPixels(double from, double to)
{
    // From 2.5 to 3.5 gives {3, 4}, so pixel 3 alone: its centre 3.5 lies on the second edge and
    // counts, while the centre 2.5 on the first edge does not.
    return {int(std::floor(from + 0.5)), int(std::floor(to + 0.5))};
}

bool MovedByWholePixels(const QTransform& transform)
{
    // Transform types are ordered by complexity, so this comparison admits no transform or a pure
    // move, and rejects scaling and rotation.
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

// A level or upright line with flat ends and no smoothing, on a painter moved by whole
// pixels, covers a rectangle of whole pixels: it is filled as one, which gives the pixels
// the outline's fill gives, without building the outline.
bool FillStraightLine(QPainter& dc, int x1, int y1, int x2, int y2, float penWidth, Argb colour, int startCap,
                      int endCap, bool antiAlias)
{
    // Two different caps count as flat, the same choice DrawLine makes for the stroked line; the
    // two must stay in step.
    const bool flat = startCap != endCap || QtCap(startCap) == Qt::FlatCap;
    if (antiAlias || !flat || penWidth <= 0 || (x1 != x2 && y1 != y2) || !MovedByWholePixels(dc.worldTransform()))
        return false;
    // A line of no length has no outline between flat ends.
    if (x1 == x2 && y1 == y2)
        return true;
    // The pen's width spreads across the line only, as flat ends stop at the end points. An
    // upright line at x 5 from y 2 to 6, width 1, spans 5 to 6 by 2.5 to 6.5 and so fills column
    // 5, rows 3 to 6. With width 2 it spans 4.5 to 6.5 and fills columns 5 and 6.
    const double half = double(penWidth) / 2;
    // The outline, moved half a pixel as every stroke is.
    const auto [left, right] = CoveredPixels(std::min(x1, x2) + 0.5 - (x1 == x2 ? half : 0),
                                             std::max(x1, x2) + 0.5 + (x1 == x2 ? half : 0));
    const auto [top, bottom] = CoveredPixels(std::min(y1, y2) + 0.5 - (y1 == y2 ? half : 0),
                                             std::max(y1, y2) + 0.5 + (y1 == y2 ? half : 0));
    if (right > left && bottom > top)
        dc.fillRect(QRect(left, top, right - left, bottom - top), Colour(colour));
    // True means the line is dealt with, and DrawLine must not stroke it again.
    return true;
}

QPainterPath Segment(double x1, double y1, double x2, double y2)
{
    QPainterPath segment(QPointF(x1, y1));
    segment.lineTo(x2, y2);
    return segment;
}

enum class Curved { All, TopOnly, BottomOnly };

// Builds the outline clockwise, joining straight edges to quarter arcs. The edges run the right
// way as long as 2r is no more than the width and the height.
QPainterPath RoundRectPath(double x1, double y1, double x2, double y2, double r, Curved curved)
{
    QPainterPath path;
    // Without a radius there is nothing to curve, so `curved` is not looked at.
    if (r == 0) {
        path.addRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
        return path;
    }
    // Each square holds the full circle of which one quarter is used. For (0, 0)-(20, 10) with r
    // 3, the top edge ends at (17, 0), and the arc in the square (14, 0, 6, 6) leads to (20, 3).
    const double d = 2 * r;
    const QRectF topLeft(x1, y1, d, d);
    const QRectF topRight(x2 - d, y1, d, d);
    const QRectF bottomRight(x2 - d, y2 - d, d, d);
    const QRectF bottomLeft(x1, y2 - d, d, d);
    switch (curved) {
    case Curved::All:
        path.moveTo(x1 + r, y1);
        path.lineTo(x2 - r, y1);
        ArcTo(path, topRight, 270, 90);
        path.lineTo(x2, y2 - r);
        ArcTo(path, bottomRight, 0, 90);
        path.lineTo(x1 + r, y2);
        ArcTo(path, bottomLeft, 90, 90);
        path.lineTo(x1, y1 + r);
        ArcTo(path, topLeft, 180, 90);
        break;
    case Curved::TopOnly:
        path.moveTo(x1 + r, y1);
        path.lineTo(x2 - r, y1);
        ArcTo(path, topRight, 270, 90);
        path.lineTo(x2, y2);
        path.lineTo(x1, y2);
        path.lineTo(x1, y1 + r);
        ArcTo(path, topLeft, 180, 90);
        break;
    case Curved::BottomOnly:
        path.moveTo(x1, y1);
        path.lineTo(x2, y1);
        path.lineTo(x2, y2 - r);
        ArcTo(path, bottomRight, 0, 90);
        path.lineTo(x1 + r, y2);
        ArcTo(path, bottomLeft, 90, 90);
        path.lineTo(x1, y1);
        break;
    }
    // Closing makes the first and last points a real join; left open, the stroke would end there
    // in two flat caps.
    path.closeSubpath();
    return path;
}

// The lower-right half of the outline once more, in the highlight colour.
void Highlight(QPainter& dc, int x1, int y1, int x2, int y2, int r, int penWidth, Argb colour)
{
    const QPen pen(Colour(colour), penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (r == 0) {
        // Flat ends stop short of the corner, so both segments are moved by half the pen: with
        // width 3, h is 1, and the right side runs down to y2 + 1 and the bottom starts at x2 + 1.
        const int h = penWidth / 2;
        Stroke(dc, Segment(x2, y1 + h, x2, y2 + h), pen);
        Stroke(dc, Segment(x2 + h, y2, x1 + h, y2), pen);
        return;
    }
    const int d = 2 * r;
    // The highlight begins halfway round the top-right corner, at 315 degrees, and ends halfway
    // round the bottom-left one, at 135.
    Stroke(dc, Arc(QRectF(x2 - d, y1, d, d), 315, 45), pen);
    // Straight pieces are one pixel longer at each end, overlapping the arcs so that no gap shows
    // between them.
    Stroke(dc, Segment(x2, y1 + r - 1, x2, y2 - r + 1), pen);
    Stroke(dc, Arc(QRectF(x2 - d, y2 - d, d, d), 0, 90), pen);
    Stroke(dc, Segment(x1 + r - 1, y2, x2 - r + 1, y2), pen);
    Stroke(dc, Arc(QRectF(x1, y2 - d, d, d), 90, 45), pen);
}

// Filled by position in DrawRoundRect and DrawRoundRectEx. Many neighbouring fields share a type,
// so changing their order here without changing both callers would swap values with no compile
// error.
struct RoundRectRequest {
    int x1, y1, x2, y2, radius;
    Curved curved;
    int fillStyle, penWidth, penStyle;
    Argb penColour, highlightColour, fillColour1, fillColour2;
    int gradientMode;
    QString fillTexture, penTexture;
    bool antiAlias;
};

void PaintRoundRect(QPainter& dc, const RoundRectRequest& q)
{
    zqKontrollerFelles::GdiplusScope gdiplus;
    // Declared after the GDI+ scope, so the painter is restored before that scope ends.
    PixelCentres centres(dc, q.antiAlias);
    const QRectF rect(q.x1, q.y1, q.x2 - q.x1, q.y2 - q.y1);
    FillRequest fill{
        q.fillStyle, q.fillColour1, q.fillColour2, q.fillTexture, LinearByMode(rect, q.gradientMode),
        rect,        rect.center()};
    FillAndOutline(dc, RoundRectPath(q.x1, q.y1, q.x2, q.y2, q.radius, q.curved), Brush(fill),
                   Pen(q.penStyle, q.penWidth, q.penColour, q.penTexture));
    // Comes last so that it covers the outline just drawn. It does not depend on the pen style: a
    // shape without an outline still gets its highlight.
    if (q.highlightColour != 0)
        Highlight(dc, q.x1, q.y1, q.x2, q.y2, q.radius, q.penWidth, q.highlightColour);
}

// Without the split code the same number also goes to VerticalAlignment whole, so 4 means centred
// and at the top; with it, 4 means centred both ways.
Qt::Alignment HorizontalAlignment(int alignment)
{
    switch (alignment % 3) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

Qt::Alignment VerticalAlignment(int code)
{
    switch (code) {
    case 1:
        return Qt::AlignVCenter;
    case 2:
        return Qt::AlignBottom;
    default:
        return Qt::AlignTop;
    }
}

} // namespace

// Each part is cut to its low byte, so 256 becomes 0 and -1 becomes 255. The cast to the unsigned
// type precedes the shift, since alpha 255 moved up 24 bits does not fit a signed int.
Argb MakeARGB(int alpha, int red, int green, int blue)
{
    return Argb(alpha & 0xFF) << 24 | Argb(red & 0xFF) << 16 | Argb(green & 0xFF) << 8 | Argb(blue & 0xFF);
}

// Swaps the byte order as well as adding alpha: red 0x0000FF with alpha 128 becomes 0x80FF0000.
Argb ColorToARGB(quint32 rgbColour, int alpha)
{
    return MakeARGB(alpha, GetRed(rgbColour), GetGreen(rgbColour), GetBlue(rgbColour));
}

Argb SetAlpha(Argb colour, int alpha)
{
    return (colour & 0x00FFFFFF) | Argb(alpha & 0xFF) << 24;
}

int GetRed(quint32 colour)
{
    return (colour & 0xFF000000) ? 0 : int(colour & 0xFF);
}

int GetGreen(quint32 colour)
{
    return (colour & 0xFF000000) ? 0 : int(colour >> 8 & 0xFF);
}

// Blue is read without looking at the high byte: 0x80332211 gives red 0 and green 0 but blue 0x33.
int GetBlue(quint32 colour)
{
    return int(colour >> 16 & 0xFF);
}

bool IsFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

void DrawLine(QPainter& dc, int x1, int y1, int x2, int y2, float penWidth, Argb colour, int startCap,
              int endCap, bool antiAlias)
{
    zqKontrollerFelles::GdiplusScope gdiplus;
    if (FillStraightLine(dc, x1, y1, x2, y2, penWidth, colour, startCap, endCap, antiAlias))
        return;
    // Set up only after FillStraightLine has declined, since that routine adds the half pixel
    // itself and would find the painter not moved by whole pixels.
    PixelCentres centres(dc, antiAlias);
    // One cap style serves both ends; lines with two different caps take flat ones.
    const Qt::PenCapStyle cap = startCap == endCap ? QtCap(startCap) : Qt::FlatCap;
    Stroke(dc, Segment(x1, y1, x2, y2), QPen(Colour(colour), penWidth, Qt::SolidLine, cap, Qt::MiterJoin));
}

QFont TextFont(const QString& fontName, float size, int fontStyle, int renderingHint, int deviceDpi)
{
    QFont font(fontName);
    // Qt turns points into pixels with the device's resolution, and this factor cancels that out:
    // at twice LogPixels, size 12 becomes 6 and the letters keep their pixel height. An unknown
    // resolution leaves the size as it is.
    font.setPointSizeF(double(size) * GdiPaint::LogPixels /
                       (deviceDpi > 0 ? deviceDpi : GdiPaint::LogPixels));
    font.setBold(fontStyle & 1);
    font.setItalic(fontStyle & 2);
    font.setUnderline(fontStyle & 4);
    font.setStrikeOut(fontStyle & 8);
    // The other hints antialias, as the system's font settings already do: asking for it again
    // would only give the same face a font engine of its own.
    if (renderingHint == 1 || renderingHint == 2)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void DrawTextGdiPlus(QPainter& dc, float left, float top, float width, float height, const QString& text,
                     const QString& fontName, float size, int fontStyle, int alignment, Argb colour,
                     int renderingHint, bool splitCode, int formatFlags)
{
    if (size <= 0 || text.isEmpty())
        return;
    zqKontrollerFelles::GdiplusScope gdiplus;
    dc.save();
    const int deviceDpi = dc.device() != nullptr ? dc.device()->logicalDpiY() : GdiPaint::LogPixels;
    dc.setFont(TextFont(fontName, size, fontStyle, renderingHint, deviceDpi));
    dc.setPen(Colour(colour));
    const QRectF layout(left, top, width, height);
    // A layout without width or height only anchors the text: it is neither wrapped nor clipped.
    const bool bounded = width > 0 && height > 0;
    int flags =
        int(HorizontalAlignment(alignment) | VerticalAlignment(splitCode ? alignment / 3 : alignment));
    // The default format flags contain neither the no-wrap nor the no-clip bit, so bounded text is
    // wrapped and clipped unless the caller asks otherwise.
    if (bounded && !(formatFlags & StringFormatFlagsNoWrap))
        flags |= Qt::TextWordWrap;
    if (!bounded || (formatFlags & StringFormatFlagsNoClip))
        flags |= Qt::TextDontClip;
    else
        dc.setClipRect(layout, Qt::IntersectClip);
    dc.drawText(layout, flags, text);
    dc.restore();
}

void DrawEllipse(QPainter& dc, int x, int y, int width, int height, int fillStyle, int penWidth, int penStyle,
                 Argb penColour, float centreX, float centreY, Argb fillColour1, Argb fillColour2,
                 int gradientMode, const QString& fillTexture, const QString& penTexture)
{
    Q_UNUSED(gradientMode) // the ellipse's linear gradient always runs from top to bottom
    zqKontrollerFelles::GdiplusScope gdiplus;
    PixelCentres centres(dc, true);
    const QRectF bounds(x, y, width, height);
    // A centre of (0, 0) stands for "none given" and becomes the middle of the ellipse.
    const QPointF centre = (centreX == 0 && centreY == 0) ? bounds.center() : QPointF(centreX, centreY);
    QPainterPath path;
    path.addEllipse(bounds);
    const FillRequest fill{fillStyle,
                           fillColour1,
                           fillColour2,
                           fillTexture,
                           QLinearGradient(QPointF(x, y), QPointF(x, y + height)),
                           bounds,
                           centre};
    FillAndOutline(dc, path, Brush(fill), Pen(penStyle, penWidth, penColour, penTexture));
}

void DrawRoundRect(QPainter& dc, int x1, int y1, int x2, int y2, int radius, int fillStyle, int penWidth,
                   int penStyle, Argb penColour, Argb highlightColour, Argb fillColour1, Argb fillColour2,
                   int gradientMode, const QString& fillTexture, const QString& penTexture, int smoothingMode)
{
    PaintRoundRect(dc, {x1, y1, x2, y2, radius, Curved::All, fillStyle, penWidth, penStyle, penColour,
                        highlightColour, fillColour1, fillColour2, gradientMode, fillTexture, penTexture,
                        AntiAliased(smoothingMode)});
}

void DrawRoundRectEx(QPainter& dc, int x1, int y1, int x2, int y2, int radius, bool topOnly, bool bottomOnly,
                     int fillStyle, int penWidth, int penStyle, Argb penColour, Argb highlightColour,
                     Argb fillColour1, Argb fillColour2, int gradientMode, const QString& fillTexture,
                     const QString& penTexture)
{
    const Curved curved = topOnly ? Curved::TopOnly : bottomOnly ? Curved::BottomOnly : Curved::All;
    PaintRoundRect(dc,
                   {x1, y1, x2, y2, radius, curved, fillStyle, penWidth, penStyle, penColour, highlightColour,
                    fillColour1, fillColour2, gradientMode, fillTexture, penTexture, true});
}

void DrawRoundOutline(QPainter& dc, int x1, int y1, int x2, int y2, int radius, Argb colour, int penWidth)
{
    // The zeros are a highlight that is not drawn and two fill colours that FillNone does not use.
    DrawRoundRect(dc, x1, y1, x2, y2, radius, FillNone, penWidth, PenSolid, colour, 0, 0, 0);
}

} // namespace GDIplusDraw
