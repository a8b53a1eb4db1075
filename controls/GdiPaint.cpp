/*
 * Carries the GDI drawing rules over to QPainter pixel by pixel: a thin line leaves out its last
 * point, and filled areas leave out their right and bottom edges. Plain shapes are broken into
 * small rectangles for FillPixels, while gradients compute each colour in whole numbers and write
 * it through FillTarget. Blending and the focus frame read the pixels below, combine them and
 * write them back, and let the painter do the mixing where those pixels cannot be read. Disabled
 * icons, text and glyphs share Embossed, which calls the same drawing routine twice. System
 * colours come from the application's palette.
 */
#include "controls/GdiPaint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegion>
#include <QPalette>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace GdiPaint {

namespace {

// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded up.
constexpr int DotsPerMeterAt96Dpi = 3780;

QRgb OpaqueRgb(RgbColor colour)
{
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Callers pass rectangles whose size may work out as zero or negative, such as the inside of a
// two-pixel frame; those draw nothing.
void FillPixels(QPainter& dc, const QRect& area, RgbColor colour)
{
    if (!area.isEmpty())
        dc.fillRect(area, ToQColor(colour));
}

// The destination pixels under `area` when the painter draws straight into an image
// (only moved, not scaled), so that a routine can combine them with its own; nothing
// when the painter draws elsewhere. Reading never detaches the painted image.
std::optional<QImage> ReadDestination(QPainter& dc, const QRect& area)
{
    QPaintDevice* device = dc.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return std::nullopt;
    const QTransform transform = dc.worldTransform();
    // A scaled or rotated painter has no one-to-one match between its coordinates and the image's
    // pixels, so the caller must take its fallback.
    if (transform.type() > QTransform::TxTranslate)
        return std::nullopt;
    const auto* target = static_cast<const QImage*>(device);
    const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
    // The copy has the size of `area` even where that reaches past the image; pixels out there
    // come back as zero. Callers can therefore index it from the area's top-left corner.
    return target->copy(area.translated(offset)).convertToFormat(QImage::Format_ARGB32);
}

// Writes finished pixels back in place of what was there.
void WriteDestination(QPainter& dc, const QPoint& at, const QImage& pixels)
{
    dc.save();
    // Source mode puts the pixels in place as they are. The default mode would blend them with the
    // old ones by alpha, although they already contain the old ones.
    dc.setCompositionMode(QPainter::CompositionMode_Source);
    dc.drawImage(at, pixels);
    dc.restore();
}

// The points a one-pixel line visits from its start up to, not including, its end.
// Along the longer axis every pixel is visited; the other coordinate is rounded to
// the nearer pixel, a tie staying on the side of the start point.
QList<QPoint> LinePixels(int x1, int y1, int x2, int y2)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int major = std::max(std::abs(dx), std::abs(dy));
    const int minor = std::min(std::abs(dx), std::abs(dy));
    // An exact diagonal counts as running along x; either choice gives the same pixels.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // The loop counts in positive distances, and these signs turn them back into the line's real
    // direction, so all eight directions share one formula.
    const int stepMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int stepMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    QList<QPoint> points;
    points.reserve(major);
    for (int i = 0; i < major; ++i) {
        // Rounds i * minor / major to the nearest whole number, halves downwards. From (0, 0) to
        // (4, 2) the offsets are 0, 0, 1, 1, giving (0,0), (1,0), (2,1), (3,1): the 0.5 at i = 1
        // stays at 0. A line without length never gets here, so major is not zero.
        const int offset = int((2LL * i * minor + major - 1) / (2LL * major));
        const int a = i * stepMajor;
        const int b = offset * stepMinor;
        points.append(xMajor ? QPoint(x1 + a, y1 + b) : QPoint(x1 + b, y1 + a));
    }
    return points;
}

// Fills the pixels whose points (x, y) lie inside the polygon, by the alternate rule;
// points on a left or top edge belong to it, points on a right or bottom edge do not.
void FillPolygonPoints(QPainter& dc, const QPolygonF& polygon, RgbColor colour)
{
    if (polygon.size() < 3)
        return;
    const QRectF bounds = polygon.boundingRect();
    // Both limits round up, so a top edge on a whole row is included and a bottom one is not: 2.5
    // to 6 gives rows 3, 4 and 5.
    const int top = int(std::ceil(bounds.top()));
    const int bottom = int(std::ceil(bounds.bottom()));
    const QColor fill = ToQColor(colour);
    QList<double> crossings;
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            // The remainder joins the last point to the first, so the polygon need not be closed
            // by the caller.
            const QPointF b = polygon[(i + 1) % polygon.size()];
            // An edge owns its upper end but not its lower one. A corner where the outline passes
            // on downwards thus counts once, which keeps the number of crossings even. Level edges
            // never span a row, which also keeps the division below from dividing by zero.
            const bool spans = (a.y() <= y && y < b.y()) || (b.y() <= y && y < a.y());
            if (spans)
                crossings.append(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
        }
        // Sorted crossings taken in pairs are the alternate rule: inside between the first and
        // second, outside between the second and third, and so on.
        std::sort(crossings.begin(), crossings.end());
        for (qsizetype i = 0; i + 1 < crossings.size(); i += 2) {
            // Rounding both up keeps a point on the left crossing and drops one on the right: 2.0
            // to 5.0 fills pixels 2, 3 and 4, so polygons sharing an edge do not overlap.
            const int first = int(std::ceil(crossings[i]));
            const int last = int(std::ceil(crossings[i + 1]));
            if (last > first)
                dc.fillRect(QRect(first, y, last - first, 1), fill);
        }
    }
}

// Whether a fill may write its opaque pixels straight into `image`, which the painter draws
// on: a 32-bit picture of its own (not shared), reached without a clip of the painter's own,
// unscaled, moved by whole pixels, opaque and with each pixel drawn replacing the one below.
bool WritableDirectly(QPainter& dc, const QImage& image)
{
    const QTransform transform = dc.deviceTransform();
    const bool moved = transform.type() <= QTransform::TxTranslate &&
                       transform.dx() == std::floor(transform.dx()) &&
                       transform.dy() == std::floor(transform.dy());
    // For fully opaque pixels these two modes give the same result, a plain overwrite, which is
    // what a direct write does.
    const bool replaces = dc.compositionMode() == QPainter::CompositionMode_SourceOver ||
                          dc.compositionMode() == QPainter::CompositionMode_Source;
    const QImage::Format format = image.format();
    // An opaque pixel has the same 32 bits in all three formats, as multiplying by full alpha
    // changes nothing. Other formats would need a conversion.
    const bool rgb32 = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                       format == QImage::Format_ARGB32_Premultiplied;
    // A clip or an opacity would be bypassed by a direct write, so either rules it out. A shared
    // image does too: asking it for writable bits would make it copy its pixels while the painter
    // is at work on them.
    return moved && replaces && rgb32 && !dc.hasClipping() && dc.opacity() == 1.0 && image.isDetached();
}

// The image a painter draws on when it is an image and a fill may write there itself.
QImage* PlainImageOf(QPainter& dc)
{
    // The device type is checked before the cast, since a painter may just as well draw on a
    // widget or a pixmap.
    QPaintDevice* device = dc.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return WritableDirectly(dc, *image) ? image : nullptr;
}

// The window's picture a widget's painter draws on during its paint event, when a fill may
// write there itself: only inside the region Qt lets the paint touch (its system clip).
QImage* WindowImageOf(QPainter& dc)
{
    // The device here is the widget, so the picture behind it has to be asked of the engine, and
    // only the raster engine is accepted. The cast below relies on the last check, that the engine
    // paints on an image.
    QPaintEngine* engine = dc.paintEngine();
    if (dc.device() == nullptr || dc.device()->devType() != QInternal::Widget || engine == nullptr ||
        engine->type() != QPaintEngine::Raster || engine->paintDevice() == nullptr ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    return WritableDirectly(dc, *image) ? image : nullptr;
}

// Where a fill puts its opaque pixels: straight into the painted image, or into the window's
// picture inside the region being painted, when the painter allows, so that a fill
// allocates nothing; otherwise into a patch of the fill's size that is drawn once at the end.
class FillTarget {
public:
    // Tries the painted image, then the window's picture, then a patch. Whichever is chosen,
    // parts() and at() speak the painter's coordinates, so callers need not know which one they
    // got.
    FillTarget(QPainter& dc, const QRect& area) : dc_(dc)
    {
        if (QImage* image = PlainImageOf(dc)) {
            writeInto(*image, dc.deviceTransform());
            // The image's rectangle is moved into the painter's coordinates before the cut: with
            // an origin of (10, 20) the image starts at (-10, -20). The cut matters because at()
            // checks no bounds.
            parts_ = {area & image->rect().translated(-origin_)};
            return;
        }
        if (QImage* window = WindowImageOf(dc)) {
            writeInto(*window, dc.deviceTransform());
            // The system clip is in the window picture's own pixels, hence the shift by the origin
            // below. An empty clip is taken as no limit at all.
            QRegion allowed = dc.paintEngine()->systemClip();
            if (allowed.isEmpty())
                allowed = window->rect();
            // A region can consist of several rectangles, so one fill may be written in several
            // parts. Colours must follow from the position, not from the start of a part.
            for (const QRect& part : (allowed & window->rect()).translated(-origin_) & area)
                parts_.append(part);
            return;
        }
        patch_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        // Pixels a fill does not reach, such as those outside a triangle, stay transparent and
        // leave the picture below untouched when the patch is drawn.
        patch_.fill(Qt::transparent);
        bits_ = patch_.bits();
        bytesPerLine_ = patch_.bytesPerLine();
        // Brings the area's top-left corner to the patch's first pixel: for an area at (30, 40),
        // the painter's (31, 42) is the patch's (1, 2).
        origin_ = -area.topLeft();
        parts_ = {area};
    }

    // The parts of the fill's area that can be written, in the painter's coordinates.
    const QList<QRect>& parts() const { return parts_; }
    // The pixel (x, y) of a part and those right of it.
    QRgb* at(int x, int y) const
    {
        // Valid only inside one of the parts. The row offset is in bytes and so is added before
        // the cast; x counts whole pixels and is added after it.
        return reinterpret_cast<QRgb*>(bits_ + qsizetype(y + origin_.y()) * bytesPerLine_) + x + origin_.x();
    }
    // To be called once all parts are written. After direct writing the patch is null and nothing
    // remains to be done; otherwise the patch goes through the painter, which applies its
    // transform, clip and opacity.
    void finish() const
    {
        if (!patch_.isNull())
            dc_.drawImage(parts_.constFirst().topLeft(), patch_);
    }

private:
    void writeInto(QImage& image, const QTransform& transform)
    {
        // WritableDirectly has found the image unshared, so bits() hands out the painter's own
        // pixels and not a fresh copy.
        bits_ = image.bits();
        bytesPerLine_ = image.bytesPerLine();
        // The cast loses nothing, as WritableDirectly accepts only whole-number moves.
        origin_ = QPoint(int(transform.dx()), int(transform.dy()));
    }

    QPainter& dc_;
    QList<QRect> parts_;
    QImage patch_;
    // Points into the painted image, the window's picture or patch_, and holds only as long as
    // that image keeps its pixels where they are.
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    // Added to a painter coordinate, it gives the pixel's place in the memory behind bits_.
    QPoint origin_;
};

// Rounds down where the language rounds towards zero: -7 / 2 gives -3, and since -6 is above -7
// the result becomes -4. The divisor must be positive, as it is at each call here.
qint64 FloorDiv(qint64 number, qint64 divisor)
{
    const qint64 quotient = number / divisor;
    return quotient * divisor > number ? quotient - 1 : quotient;
}

// The colours of one triangle: for each pixel, the barycentric mix of its vertex colours
// at the pixel's corner point, in whole numbers ((weighted sum / area) >> 8 per channel).
// Along a row every weight grows by a fixed step, so each channel is carried as a
// quotient and remainder of the weighted sum and a pixel costs a few additions, with the
// very numbers the division would give.
class TriangleMix {
public:
    // The edge value of the third corner is twice the triangle's area, signed by the direction in
    // which the corners run. Zero means they lie on one line, where no mix exists. The sign is
    // kept so that weights inside are not negative for either direction. The result points to the
    // three vertices, which must outlive it.
    static std::optional<TriangleMix> Of(const TriVertex& a, const TriVertex& b, const TriVertex& c)
    {
        const qint64 signedArea = EdgeValue(a, b, c.x, c.y);
        if (signedArea == 0)
            return std::nullopt;
        return TriangleMix(a, b, c, signedArea < 0 ? -1 : 1, std::abs(signedArea));
    }

    // The first and last x of row y, within left..right, whose points lie inside the
    // triangle or on its edge; first > last when there are none.
    std::pair<int, int> rowSpan(int y, int left, int right) const
    {
        // Each weight is linear along the row, so "not negative" limits x on one side. With weight
        // -5 at x 0 and a step of 2, x must be at least 2.5, and -FloorDiv(-5, 2) gives 3, the
        // first whole pixel.
        qint64 first = left;
        qint64 last = right;
        for (const Weight& weight : weights_) {
            const qint64 atZero = weight.at(0, y);
            if (weight.stepX > 0)
                first = std::max(first, -FloorDiv(atZero, weight.stepX));
            else if (weight.stepX < 0)
                last = std::min(last, FloorDiv(atZero, -weight.stepX));
            else if (atZero < 0)
                return {1, 0};
        }
        // Limits the results so that they fit an int while an empty row stays empty: first may end
        // one past right, and last one before left.
        return {int(std::clamp(first, qint64(left), qint64(right) + 1)),
                int(std::clamp(last, qint64(left) - 1, qint64(right)))};
    }

    // Pixels first..last of row y, from `out` on.
    void fillRow(QRgb* out, int y, int first, int last) const
    {
        // The row must come from rowSpan. Channel values are right only where no weight is
        // negative, and at() needs pixels inside the part.
        Channel red = channel(&TriVertex::red, first, y);
        Channel green = channel(&TriVertex::green, first, y);
        Channel blue = channel(&TriVertex::blue, first, y);
        for (int x = first; x <= last; ++x) {
            *out++ = 0xFF000000u | QRgb(red.value) << 16 | QRgb(green.value) << 8 | QRgb(blue.value);
            red.advance(divisor_);
            green.advance(divisor_);
            blue.advance(divisor_);
        }
    }

private:
    // sign × the edge function of p and q: linear in x and y, not negative inside.
    struct Weight {
        const TriVertex* p;
        const TriVertex* q;
        qint64 sign;
        // How much the weight changes from one pixel to the next on its right.
        qint64 stepX;
        qint64 at(qint64 x, qint64 y) const { return sign * EdgeValue(*p, *q, x, y); }
    };
    // One channel's value (weighted sum / (area × 256)) with its remainder, and the steps
    // of both from one pixel to the next.
    struct Channel {
        qint64 value;
        qint64 remainder;
        qint64 step;
        qint64 remainderStep;
        // Both remainders lie from 0 up to just below the divisor, so their sum needs at most one
        // correction. With divisor 10, the sum 34 is 3 remainder 4; a step of -3 is held as -1
        // remainder 7, giving 2 remainder 11 and then 3 remainder 1, which is 31.
        void advance(qint64 divisor)
        {
            value += step;
            remainder += remainderStep;
            if (remainder >= divisor) {
                remainder -= divisor;
                ++value;
            }
        }
    };

    // Each weight is built on the edge opposite its vertex, so weight 0 is greatest at the first
    // vertex and zero along the edge between the other two. The order must match vertices_.
    TriangleMix(const TriVertex& a, const TriVertex& b, const TriVertex& c, qint64 sign, qint64 area)
        : vertices_{&a, &b, &c}, weights_{Weight{&b, &c, sign, -sign * (qint64(c.y) - b.y)},
                                          Weight{&c, &a, sign, -sign * (qint64(a.y) - c.y)},
                                          Weight{&a, &b, sign, -sign * (qint64(b.y) - a.y)}},
          divisor_(area * 256)
    {
    }

    // Zero on the line through p and q, with opposite signs on its two sides. Widening to 64 bits
    // before subtracting keeps far-apart corners from overflowing.
    static qint64 EdgeValue(const TriVertex& p, const TriVertex& q, qint64 x, qint64 y)
    {
        return (qint64(q.x) - p.x) * (y - p.y) - (qint64(q.y) - p.y) * (x - p.x);
    }

    // The member pointer picks red, green or blue, so the same sum serves all three channels.
    Channel channel(quint16 TriVertex::*component, int x, int y) const
    {
        qint64 sum = 0;
        qint64 step = 0;
        for (int i = 0; i < 3; ++i) {
            const qint64 colour = vertices_[i]->*component;
            sum += weights_[i].at(x, y) * colour;
            step += weights_[i].stepX * colour;
        }
        // Rounded down so that the remainder step is not negative even when the colour falls along
        // the row; advance() relies on that.
        const qint64 stepValue = FloorDiv(step, divisor_);
        // Plain division is enough for the start value, because inside the triangle neither
        // weights nor colours are negative.
        return Channel{sum / divisor_, sum % divisor_, stepValue, step - stepValue * divisor_};
    }

    std::array<const TriVertex*, 3> vertices_;
    std::array<Weight, 3> weights_;
    // The three weights add up to the area as computed in Of, and the extra 256 takes the 16-bit
    // channels down to 8 bits in the same division.
    qint64 divisor_;
};

std::optional<QColor> EmbossColour(int index)
{
    const auto colour = GetSysColor(index);
    if (!colour)
        return std::nullopt;
    return ToQColor(*colour);
}

// The embossed look: a shape drawn in the highlight colour one pixel right and down,
// then in the shadow colour in its place.
template <typename DrawShape> void Embossed(DrawShape drawShape)
{
    // The highlight has to come first: the shadow then covers the overlap, and only a rim on the
    // right and lower sides stays light. The fixed white and gray step in if the system colour is
    // not known.
    drawShape(QPoint(1, 1), EmbossColour(COLOR_BTNHIGHLIGHT).value_or(Qt::white));
    drawShape(QPoint(0, 0), EmbossColour(COLOR_BTNSHADOW).value_or(Qt::gray));
}

// The icon's shape as the embossed look sees it: every pixel that does not come out
// pure white over a white ground, in one colour.
QImage IconShape(const QImage& icon, const QColor& colour)
{
    // In this format the channels are not multiplied by alpha, which the mix with white below
    // takes for granted.
    const QImage source = icon.convertToFormat(QImage::Format_ARGB32);
    QImage shape(source.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(shape.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            const auto overWhite = [alpha](int channel) {
                // A fully transparent pixel gives 255 whatever its colour, and so counts as white.
                // A channel of 200 at alpha 128 gives 227, so that pixel belongs to the shape.
                return (channel * alpha + 255 * (255 - alpha)) / 255;
            };
            const bool white = overWhite(qRed(in[x])) == 255 && overWhite(qGreen(in[x])) == 255 &&
                               overWhite(qBlue(in[x])) == 255;
            // The pixel takes the given colour with that colour's own alpha, so soft icon edges
            // come out as solid as the middle.
            if (!white)
                out[x] = colour.rgba();
        }
    }
    return shape;
}

// A negative height already means the character height and just loses its sign. Zero stands for
// the height of 8 points; the extra minus is there because FontHeight returns a negative number.
int CharacterHeight(int height)
{
    if (height < 0)
        return -height;
    return height == 0 ? -FontHeight(8) : height;
}

// Glyph outlines on a 16-unit character cell. The arrows are rows of 1, 3, 5, 7 (9)
// pixels at the 16-pixel size, centred on one column or row.
QPolygonF MarlettOutline(QChar glyph)
{
    // The points suit the edge rule of FillPolygonPoints. At scale 1, glyph '6' crosses row 6 at 4
    // and 11 and fills pixels 4 to 10; rows 7, 8 and 9 then take 5, 3 and 1 pixels. Moving a point
    // by half a unit changes these counts.
    switch (glyph.unicode()) {
    case 'a':
        return QPolygonF({{4, 6}, {6, 8}, {11, 3}, {11, 6}, {6, 11}, {4, 9}});
    case '3':
        return QPolygonF({{10, 3}, {6, 7}, {10, 11}});
    case '4':
        return QPolygonF({{6, 3}, {10, 7}, {6, 11}});
    case '5':
        return QPolygonF({{7, 6}, {8, 6}, {12, 10}, {3, 10}});
    case '6':
        return QPolygonF({{4, 6}, {11, 6}, {7.5, 9.5}});
    case 't':
        return QPolygonF({{7, 6}, {8, 6}, {13, 11}, {2, 11}});
    case 'u':
        return QPolygonF({{3, 6}, {12, 6}, {7.5, 10.5}});
    default:
        return {};
    }
}

Qt::Alignment HorizontalAlignment(uint format)
{
    // Centring wins when both bits are set.
    if (format & DT_CENTER)
        return Qt::AlignHCenter;
    if (format & DT_RIGHT)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

Qt::Alignment VerticalAlignment(uint format)
{
    // Middle and bottom placement apply to single-line text only; with several lines the bits are
    // ignored and the text starts at the top.
    if (!(format & DT_SINGLELINE))
        return Qt::AlignTop;
    if (format & DT_VCENTER)
        return Qt::AlignVCenter;
    if (format & DT_BOTTOM)
        return Qt::AlignBottom;
    return Qt::AlignTop;
}

int QtTextFlags(uint format)
{
    int flags = int(HorizontalAlignment(format) | VerticalAlignment(format));
    // Single line wins over word breaking when a caller sets both.
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    else if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    // Unless the caller turns it off, an & is not shown but underlines the character after it.
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

} // namespace

QColor ToQColor(RgbColor colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Alpha is dropped, as the GDI colour has no room for it.
RgbColor FromQColor(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

QImage MemoryBitmap(int width, int height)
{
    // Negative sizes count as 0, which gives a null image, so a caller drawing on the result must
    // have checked its size.
    QImage bitmap(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    // A fixed resolution makes point sizes come out at the same number of pixels whatever screen
    // is in use.
    bitmap.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    bitmap.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    // A new QImage holds undefined pixels until it is filled.
    bitmap.fill(Qt::black);
    return bitmap;
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // The product of two ints fits 64 bits, so only the final quotient needs a range check.
    const qint64 product = qint64(number) * numerator;
    qint64 quotient = product / denominator;
    const qint64 remainder = product % denominator;
    // Rounds halves away from zero: 8 * 96 / 72 is 10 remainder 48, and twice 48 reaches 72, so
    // the result is 11; for -8 it is -11.
    if (2 * std::llabs(remainder) >= std::llabs(denominator))
        quotient += ((product < 0) == (denominator < 0)) ? 1 : -1;
    // A result that does not fit gives -1, as a zero denominator does, so a caller cannot tell
    // either from a genuine -1.
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return int(quotient);
}

int FontHeight(int points)
{
    // The minus marks a character height, in contrast to the cell height that CreateFont takes a
    // positive number for. At 96 pixels per inch, 9 points give -12.
    return -MulDiv(points, LogPixels, 72);
}

QFont CreateFont(const QString& face, int height, int weight, bool italic, bool underline, bool strikeOut)
{
    QFont font(face);
    if (height > 0) {
        // A cell height: the character height is what remains without the inner leading.
        font.setPixelSize(height);
        // The font is measured at the wanted height and scaled by the proportion found: if height
        // 20 gives a cell of 25, the size becomes 20 * 20 / 25 = 16, whose cell is about 20 high.
        const QFontMetrics metrics(font);
        const int cell = metrics.ascent() + metrics.descent();
        font.setPixelSize(std::max(1, cell > 0 ? height * height / cell : height));
    } else {
        font.setPixelSize(CharacterHeight(height));
    }
    // Zero or less means no weight was asked for and becomes normal; the rest is held within the 1
    // to 1000 that QFont accepts.
    font.setWeight(weight <= 0 ? QFont::Normal : QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

std::optional<RgbColor> GetSysColor(int index)
{
    // Read afresh on each call, so a change of palette shows at the next drawing. An index outside
    // the list gives no colour, and the caller has to choose a substitute.
    const QPalette palette = QGuiApplication::palette();
    const auto role = [&palette](QPalette::ColorRole r) {
        return FromQColor(palette.color(QPalette::Active, r));
    };
    switch (index) {
    case COLOR_SCROLLBAR:
    case COLOR_3DLIGHT:
    case COLOR_GRADIENTINACTIVECAPTION:
        return role(QPalette::Midlight);
    case COLOR_BACKGROUND:
    case COLOR_BTNSHADOW:
        return role(QPalette::Dark);
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT:
    case COLOR_GRADIENTACTIVECAPTION:
    case COLOR_MENUHILIGHT:
        return role(QPalette::Highlight);
    case COLOR_INACTIVECAPTION:
    case COLOR_APPWORKSPACE:
        return role(QPalette::Mid);
    case COLOR_MENU:
    case COLOR_MENUBAR:
        return role(QPalette::Window);
    case COLOR_WINDOW:
        return role(QPalette::Base);
    case COLOR_WINDOWFRAME:
    case COLOR_3DDKSHADOW:
        return role(QPalette::Shadow);
    case COLOR_MENUTEXT:
        return role(QPalette::WindowText);
    case COLOR_WINDOWTEXT:
        return role(QPalette::Text);
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_INACTIVECAPTIONTEXT:
        return role(QPalette::HighlightedText);
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_BTNFACE:
        return role(QPalette::Button);
    case COLOR_GRAYTEXT:
        // The one entry taken from the disabled group, since the active group's text would not
        // look gray.
        return FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT:
        return role(QPalette::ButtonText);
    case COLOR_BTNHIGHLIGHT:
        return role(QPalette::Light);
    case COLOR_INFOTEXT:
        return role(QPalette::ToolTipText);
    case COLOR_INFOBK:
        return role(QPalette::ToolTipBase);
    case COLOR_HOTLIGHT:
        return role(QPalette::Link);
    default:
        return std::nullopt;
    }
}

void Line(QPainter& dc, int x1, int y1, int x2, int y2, RgbColor colour, int width)
{
    // Wide lines go to the painter's own pen with round ends and therefore reach past both end
    // points. Widths of 1 and below, zero included, follow the thin-line rule further down.
    if (width > 1) {
        dc.save();
        dc.setRenderHint(QPainter::Antialiasing, false);
        dc.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        dc.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
        dc.restore();
        return;
    }
    if (y1 == y2 || x1 == x2) {
        // A straight line is one run of pixels, from its first point to the one before its last.
        if (x1 == x2 && y1 == y2)
            return;
        // Steps one pixel back towards the start: from x 2 to 6 the last pixel is 5, and from 6 to
        // 2 it is 3. On the axis where both ends agree, neither comparison holds and the value
        // stays.
        const QPoint last(x2 - (x2 > x1) + (x2 < x1), y2 - (y2 > y1) + (y2 < y1));
        FillPixels(dc,
                   QRect(QPoint(std::min(x1, last.x()), std::min(y1, last.y())),
                         QPoint(std::max(x1, last.x()), std::max(y1, last.y()))),
                   colour);
        return;
    }
    for (const QPoint& p : LinePixels(x1, y1, x2, y2))
        FillPixels(dc, QRect(p, QSize(1, 1)), colour);
}

void Polyline(QPainter& dc, const QList<QPoint>& points, RgbColor colour, int width)
{
    // Each thin segment leaves out its end point, which the next one draws as its start. The end
    // of the whole line stays unpainted, so a closed figure must repeat its first point.
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        Line(dc, points[i].x(), points[i].y(), points[i + 1].x(), points[i + 1].y(), colour, width);
}

void Rectangle(QPainter& dc, int left, int top, int right, int bottom, std::optional<RgbColor> pen,
               std::optional<RgbColor> brush)
{
    const int l = std::min(left, right);
    const int r = std::max(left, right);
    const int t = std::min(top, bottom);
    const int b = std::max(top, bottom);
    if (!pen) {
        if (brush)
            FillPixels(dc, QRect(l, t, r - l - 1, b - t - 1), *brush);
        return;
    }
    if (r - l < 1 || b - t < 1)
        return;
    const QRect inside(l + 1, t + 1, r - l - 2, b - t - 2);
    if (brush) {
        // The whole area is laid in the pen colour, then the inside is painted over, leaving a
        // one-pixel frame. At two pixels or less in either direction the inside is empty and just
        // the pen colour remains.
        FillPixels(dc, QRect(l, t, r - l, b - t), *pen);
        FillPixels(dc, inside, *brush);
        return;
    }
    // Without a brush the inside must stay as it was, so the four sides are drawn one by one.
    FillPixels(dc, QRect(l, t, r - l, 1), *pen);
    FillPixels(dc, QRect(l, b - 1, r - l, 1), *pen);
    FillPixels(dc, QRect(l, t, 1, b - t), *pen);
    FillPixels(dc, QRect(r - 1, t, 1, b - t), *pen);
}

void FillRect(QPainter& dc, const GdiRect& rect, RgbColor colour)
{
    FillPixels(dc, rect.toQRect(), colour);
}

void Polygon(QPainter& dc, const QList<QPoint>& points, std::optional<RgbColor> pen,
             std::optional<RgbColor> brush)
{
    if (points.isEmpty())
        return;
    if (brush) {
        QPolygonF polygon;
        for (const QPoint& p : points)
            polygon.append(QPointF(p));
        // The fill precedes the outline. It leaves out points on the right and bottom edges, which
        // the outline then covers.
        FillPolygonPoints(dc, polygon, *brush);
    }
    if (pen) {
        QList<QPoint> closed = points;
        // Polyline leaves out its last point, so going back to the first one closes the figure and
        // leaves no gap.
        closed.append(points.first());
        Polyline(dc, closed, *pen);
    }
}

TriVertex Vertex(int x, int y, RgbColor colour)
{
    // Moves the 8-bit channel to the upper byte of 16 bits, leaving 8 bits of fraction for the
    // gradients: 255 becomes 65280, which still fits.
    return TriVertex{x,
                     y,
                     quint16(GetRValue(colour) * 256),
                     quint16(GetGValue(colour) * 256),
                     quint16(GetBValue(colour) * 256),
                     0};
}

void GradientFillRect(QPainter& dc, const TriVertex& first, const TriVertex& second, bool horizontal)
{
    const int left = std::min(first.x, second.x);
    const int right = std::max(first.x, second.x);
    const int top = std::min(first.y, second.y);
    const int bottom = std::max(first.y, second.y);
    if (right <= left || bottom <= top)
        return;
    const int from = horizontal ? first.x : first.y;
    // Keeps its sign, so the vertices may come in either order: step and span are then both
    // negative and their ratio is positive. It is not zero, as empty areas have returned already.
    const int span = horizontal ? second.x - first.x : second.y - first.y;
    const auto channel = [span](int a, int b, int step) {
        // Divides before dropping the lower 8 bits. From 0 to 65280 over 10 pixels, step 5 gives
        // 32640 and so 127, and step 9 gives 229: the second colour belongs to the position just
        // outside the rectangle. The product needs 64 bits for wide areas.
        return int((a + qint64(b - a) * step / span) >> 8);
    };
    const auto colourAt = [&](int position) {
        const int step = position - from;
        return qRgb(channel(first.red, second.red, step), channel(first.green, second.green, step),
                    channel(first.blue, second.blue, step));
    };
    FillTarget target(dc, QRect(left, top, right - left, bottom - top));
    for (const QRect& part : target.parts()) {
        // The cut with the image may leave nothing, and at() must not be asked for a pixel of an
        // empty part.
        if (part.isEmpty())
            continue;
        if (horizontal) {
            // The first row's colours, copied to every row below it.
            QRgb* const topRow = target.at(part.left(), part.top());
            for (int x = part.left(); x <= part.right(); ++x)
                topRow[x - part.left()] = colourAt(x);
            for (int y = part.top() + 1; y <= part.bottom(); ++y)
                std::copy_n(topRow, part.width(), target.at(part.left(), y));
        } else {
            // Colour changes only from row to row here, so each is computed once and spread over
            // the width.
            for (int y = part.top(); y <= part.bottom(); ++y)
                std::fill_n(target.at(part.left(), y), part.width(), colourAt(y));
        }
    }
    target.finish();
}

void GradientFillTriangles(QPainter& dc, const QList<TriVertex>& vertices,
                           const QList<std::array<int, 3>>& triangles)
{
    for (const auto& corners : triangles) {
        // A triangle naming a vertex that does not exist is skipped, and the others are still
        // drawn.
        if (std::any_of(corners.begin(), corners.end(), [&](int i) { return i < 0 || i >= vertices.size(); }))
            continue;
        const TriVertex& a = vertices[corners[0]];
        const TriVertex& b = vertices[corners[1]];
        const TriVertex& c = vertices[corners[2]];
        const int left = std::min({a.x, b.x, c.x});
        const int right = std::max({a.x, b.x, c.x});
        const int top = std::min({a.y, b.y, c.y});
        const int bottom = std::max({a.y, b.y, c.y});
        if (right <= left || bottom <= top)
            continue;
        // The mix keeps pointers into `vertices`, which stays unchanged for the whole loop.
        const std::optional<TriangleMix> mix = TriangleMix::Of(a, b, c);
        if (!mix)
            continue;
        // The rightmost column and the lowest row are left out, as in GradientFillRect, so shapes
        // placed side by side do not overlap.
        FillTarget target(dc, QRect(left, top, right - left, bottom - top));
        for (const QRect& part : target.parts()) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                // Points on an edge count as inside, so two triangles sharing an edge both draw it
                // and the later one stays. That leaves no gap along the diagonal of a rectangle
                // made from two triangles.
                const auto [first, last] = mix->rowSpan(y, part.left(), part.right());
                if (first <= last)
                    mix->fillRow(target.at(first, y), y, first, last);
            }
        }
        target.finish();
    }
}

void TransparentCopy(QPainter& dc, const QRect& destination, const QImage& source, const QRect& sourceRect,
                     RgbColor key)
{
    if (destination.isEmpty() || sourceRect.isEmpty())
        return;
    QImage part = source.copy(sourceRect).convertToFormat(QImage::Format_ARGB32);
    // The top byte is masked off on both sides of the comparison, so only the colour decides and
    // the source's alpha plays no part.
    const QRgb keyRgb = OpaqueRgb(key) & RGB_MASK;
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        // A key pixel becomes fully transparent and every other one fully opaque.
        for (int x = 0; x < part.width(); ++x)
            line[x] = (line[x] & RGB_MASK) == keyRgb ? 0 : (line[x] | 0xFF000000);
    }
    // Scaling comes after the key is taken out and takes the nearest pixel, so no mixture of key
    // and picture colours can appear along the edges.
    if (part.size() != destination.size())
        part = part.scaled(destination.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    dc.drawImage(destination.topLeft(), part);
}

void AlphaBlend(QPainter& dc, const QRect& destination, const QImage& source, const QRect& sourceRect,
                int alpha)
{
    if (destination.isEmpty() || sourceRect.isEmpty())
        return;
    // Out-of-range values are limited, since the blend below needs both a and 255 - a to be from 0
    // to 255.
    const int a = std::clamp(alpha, 0, 255);
    QImage part = source.copy(sourceRect).convertToFormat(QImage::Format_ARGB32);
    if (part.size() != destination.size())
        part = part.scaled(destination.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    std::optional<QImage> below = ReadDestination(dc, destination);
    // When the pixels below cannot be read, the painter does the mixing through its opacity, which
    // replaces the caller's until restore().
    if (!below || below->size() != part.size()) {
        dc.save();
        dc.setOpacity(a / 255.0);
        dc.drawImage(destination.topLeft(), part);
        dc.restore();
        return;
    }
    // The 127 rounds to the nearest number: 200 over 101 with alpha 128 gives 38427, and with 127
    // added the division yields 151 instead of 150. At 255 the source comes out unchanged, and at
    // 0 the destination does.
    const auto blend = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
    for (int y = 0; y < part.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(below->scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            dst[x] = qRgb(blend(qRed(src[x]), qRed(dst[x])), blend(qGreen(src[x]), qGreen(dst[x])),
                          blend(qBlue(src[x]), qBlue(dst[x])));
    }
    // The result already includes the old pixels, so it replaces them and must not be blended
    // again.
    WriteDestination(dc, destination.topLeft(), *below);
}

void DrawStateIcon(QPainter& dc, int x, int y, const QImage& icon, bool disabled)
{
    if (icon.isNull())
        return;
    if (!disabled) {
        dc.drawImage(QPoint(x, y), icon);
        return;
    }
    // IconShape runs once for each of the two colours; the icon's own colours decide only which
    // pixels belong to the shape.
    Embossed([&](QPoint offset, const QColor& colour) {
        dc.drawImage(QPoint(x, y) + offset, IconShape(icon, colour));
    });
}

void DrawStateText(QPainter& dc, int x, int y, const QString& text, const QFont& font, RgbColor colour,
                   bool disabled)
{
    const auto draw = [&](QPoint offset, const QColor& pen) {
        dc.save();
        dc.setFont(font);
        dc.setPen(pen);
        // The area is far larger than any ordinary text, so it sets only the starting corner and
        // does not cut the text off.
        const QRect area(QPoint(x, y) + offset, QSize(100000, 100000));
        dc.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
        dc.restore();
    };
    // A disabled text takes its two colours from Embossed, and `colour` is then not used.
    if (disabled)
        Embossed(draw);
    else
        draw(QPoint(0, 0), ToQColor(colour));
}

int DrawText(QPainter& dc, const QString& text, GdiRect& rect, uint format, const QFont& font,
             RgbColor colour)
{
    const int flags = QtTextFlags(format);
    // Measured for the device being painted on, so that sizes and shortening agree with what is
    // drawn there.
    const QFontMetrics metrics(font, dc.device());
    QString shown = text;
    // Shortening applies to single-line text only. The flags go along so that an & that is not
    // shown is not counted in the width.
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
        shown = metrics.elidedText(text, Qt::ElideRight, rect.right - rect.left, flags);
    // Only measures: the rectangle is changed and nothing is painted. When painting, it is the
    // other way round and the caller's rectangle stays as it is.
    if (format & DT_CALCRECT) {
        // Wrapped text keeps the caller's width and only its bottom edge moves. Other text is
        // measured with practically no limit, and its right edge is set as well.
        const int width =
            (format & DT_WORDBREAK) && !(format & DT_SINGLELINE) ? rect.right - rect.left : 100000;
        const QRect needed = metrics.boundingRect(QRect(rect.left, rect.top, width, 100000),
                                                  flags & ~int(Qt::AlignVertical_Mask), shown);
        if (!((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)))
            rect.right = rect.left + needed.width();
        rect.bottom = rect.top + needed.height();
        return needed.height();
    }
    dc.save();
    dc.setFont(font);
    dc.setPen(ToQColor(colour));
    if (!(format & DT_NOCLIP))
        dc.setClipRect(rect.toQRect(), Qt::IntersectClip);
    QRect drawn;
    // `drawn` receives the bounds of the text, so the result is the height it took and not that of
    // the rectangle.
    dc.drawText(rect.toQRect(), flags, shown, &drawn);
    dc.restore();
    return drawn.height();
}

void DrawFocusRect(QPainter& dc, const GdiRect& rect)
{
    const QRect area = rect.toQRect();
    if (area.isEmpty())
        return;
    // The edge pixels in the order the frame is laid down, each once.
    QList<QPoint> edge;
    for (int x = area.left(); x <= area.right(); ++x) {
        edge.append({x, area.top()});
        // A frame one pixel high has the same top and bottom row. Adding its pixels twice would
        // invert them twice and make them vanish; the check on the columns below does the same for
        // a width of one.
        if (area.bottom() != area.top())
            edge.append({x, area.bottom()});
    }
    for (int y = area.top() + 1; y < area.bottom(); ++y) {
        edge.append({area.left(), y});
        if (area.right() != area.left())
            edge.append({area.right(), y});
    }
    // The dots follow the painter's coordinates, not the corner of the frame, so drawing the same
    // rectangle again meets exactly the same pixels.
    const auto dotted = [](const QPoint& p) { return (p.x() + p.y()) % 2 == 0; };
    std::optional<QImage> pixels = ReadDestination(dc, area);
    if (!pixels) {
        dc.save();
        // Combining with white by exclusive-or inverts a pixel, the same effect as the subtraction
        // used below.
        dc.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const QPoint& p : edge)
            if (dotted(p))
                dc.fillRect(QRect(p, QSize(1, 1)), Qt::white);
        dc.restore();
        return;
    }
    for (const QPoint& p : edge) {
        if (!dotted(p))
            continue;
        const QPoint local = p - area.topLeft();
        const QRgb old = pixels->pixel(local);
        // Inverting twice gives the old colour back, 255 - (255 - 40) = 40, so a second call with
        // the same rectangle removes the frame.
        pixels->setPixel(local, qRgb(255 - qRed(old), 255 - qGreen(old), 255 - qBlue(old)));
    }
    WriteDestination(dc, area.topLeft(), *pixels);
}

void DrawMarlett(QPainter& dc, int x, int y, QChar glyph, int height, RgbColor colour, bool disabled)
{
    // A character without an outline draws nothing.
    const QPolygonF outline = MarlettOutline(glyph);
    if (outline.isEmpty())
        return;
    // The outlines are drawn on 16 units, so a height of -32 doubles them. Whole-number scales
    // keep the rows regular; at other sizes the edge rule decides which pixels are taken.
    const double scale = CharacterHeight(height) / 16.0;
    const auto draw = [&](QPoint offset, const QColor& fill) {
        QPolygonF placed;
        // The embossing offset is added after scaling, so the highlight is one pixel away at every
        // size.
        for (const QPointF& p : outline)
            placed.append(QPointF(x + offset.x() + p.x() * scale, y + offset.y() + p.y() * scale));
        FillPolygonPoints(dc, placed, FromQColor(fill));
    };
    if (disabled)
        Embossed(draw);
    else
        draw(QPoint(0, 0), ToQColor(colour));
}

} // namespace GdiPaint
