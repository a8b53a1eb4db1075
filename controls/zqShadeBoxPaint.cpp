/*
 * Draws a panel off screen into surface_ and keeps that image until something marks it out of
 * date. Paint() copies the settings and the font into look_ and lookFont_ and sets pending_; the
 * drawing itself waits for BringPictureUpToDate(), which runs PaintSurface() and PaintLook().
 * PaintLook() stacks the layers from back to front: shadow, body, container blend, grip, caption,
 * print texts and lines. The layers take their settings from the look_ copy, but the caption, its
 * colour and alignment, the alpha value and the enabled state are read live at drawing time.
 */
#include "controls/ContainerPicture.h"
#include "controls/FontStyleBits.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"

#include "platform/text/Format.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

using GdiPaint::RGB;
using GdiPaint::RgbColor;
using GDIplusDraw::Argb;
using GDIplusDraw::MakeARGB;
using zqKontrollerFelles::PercentToValue;
using zqKontrollerFelles::TranslateColor;

namespace {

// Used for anti-aliased captions; the plain caption takes the system's grey text colour instead.
constexpr Argb DisabledTextArgb = 0xFF808080;
// Matches the reach of the grip: its leftmost stroke starts at w - 11 and ends at w - 12, so a
// caption kept 12 pixels shorter stays clear of it.
constexpr int GripMargin = 12;
constexpr int MaxShadowSize = 10;

// One gradient band of a ready-made look, between two percentages of the height (or
// of the width for the horizontal looks).
struct ShadeBand {
    // Neighbouring bands repeat the same percentage, so both convert to the same pixel and leave
    // no gap between them.
    int fromPercent;
    int toPercent;
    RgbColor first;
    RgbColor second;
};

// A fresh memory bitmap in the storage of the last picture, when its size still fits and
// nobody else holds it, so that repainting a large panel does not take new memory each time.
QImage ReusedBitmap(QImage& last, const QSize& size)
{
    // Moving empties last, so a picture that nobody else holds has a single reference here and
    // counts as detached. A plain copy would raise the count and the storage could never be
    // reused.
    QImage bitmap = std::move(last);
    // If another holder still shares the pixels, a new bitmap is taken and that holder's picture
    // stays as it was.
    if (bitmap.size() != size || !bitmap.isDetached())
        return GdiPaint::MemoryBitmap(size.width(), size.height());
    // The old pixels must go, because translucent layers would otherwise blend with the previous
    // picture.
    bitmap.fill(Qt::black);
    return bitmap;
}

// Turns each band's percentages into pixels along the fade direction and fills the full extent
// across it. With an extent of 200, the dark look's limits of 50 and 70 percent fall at 100 and
// 140, giving bands 0 to 100, 100 to 140 and 140 to 200.
void PaintBands(QPainter& dc, const QList<ShadeBand>& bands, int w, int h, bool horizontal)
{
    const int extent = horizontal ? w : h;
    for (const ShadeBand& band : bands) {
        const int from = PercentToValue(band.fromPercent, extent);
        const int to = PercentToValue(band.toPercent, extent);
        if (horizontal)
            zqKontrollerFelles::GradientTwoColor(dc, band.first, band.second, from, 0, to, h, true);
        else
            zqKontrollerFelles::GradientTwoColor(dc, band.first, band.second, 0, from, w, to, false);
    }
}

// The plain-pen edges of Styles 1 to 6: lines across the whole width at y = 0, y = 1
// and y = H - 1, and side lines at x = 0 and x = W - 1.
struct PlainEdges {
    // No value means the line is skipped and the gradient shows in that row, as the grey look does
    // for its second row.
    std::optional<RgbColor> top;
    std::optional<RgbColor> secondRow;
    RgbColor bottom;
    RgbColor left;
    RgbColor right;
    // The side lines from y = 1 to H - 1, else over the whole height.
    bool sidesBelowTop;
};

struct PlainLook {
    QList<ShadeBand> bands;
    PlainEdges edges;
};

// Accepts 1 to 6 and does not check it; PaintBody() calls it from those case labels alone. The
// tables are built on the first call and live until the program ends, so the returned reference
// stays valid. The gradients and edges must be declared before looks, which copies them.
const PlainLook& PlainLookOf(int style)
{
    static const QList<ShadeBand> dark = {{0, 50, RGB(95, 106, 135), RGB(58, 64, 78)},
                                          {50, 70, RGB(18, 19, 32), RGB(22, 23, 24)},
                                          {70, 100, RGB(22, 23, 24), RGB(150, 161, 243)}};
    static const QList<ShadeBand> blue = {{0, 50, RGB(218, 238, 255), RGB(144, 196, 255)},
                                          {50, 100, RGB(118, 179, 240), RGB(191, 255, 255)}};
    static const QList<ShadeBand> grey = {{0, 100, RGB(239, 239, 239), RGB(202, 202, 202)}};
    // The values follow the field order of PlainEdges: top, second row, bottom, left, right, then
    // the flag for the side lines.
    static const PlainEdges darkEdges{RGB(64, 70, 88),    RGB(110, 116, 130), RGB(110, 116, 130),
                                      RGB(110, 116, 130), RGB(110, 116, 130), true};
    static const PlainEdges blueEdges{RGB(41, 132, 230),  RGB(255, 255, 255), RGB(109, 169, 238),
                                      RGB(118, 179, 240), RGB(118, 179, 240), true};
    static const PlainEdges greyEdges{RGB(249, 249, 249), std::nullopt,       RGB(140, 140, 140),
                                      RGB(249, 249, 249), RGB(140, 140, 140), false};
    // Each pair of entries shares its bands, since odd styles fade downwards and even ones
    // sideways. Style 2 differs from Style 1 in its left edge too, which takes the darker colour
    // of the top line.
    static const std::array<PlainLook, 6> looks = {{
        {dark, darkEdges},
        {dark, PlainEdges{darkEdges.top, darkEdges.secondRow, darkEdges.bottom, RGB(64, 70, 88),
                          darkEdges.right, true}},
        {blue, blueEdges},
        {blue, blueEdges},
        {grey, greyEdges},
        {grey, greyEdges},
    }};
    return looks[std::size_t(style - 1)];
}

// The two flags work independently. Side lines are drawn last, so they win wherever they meet the
// horizontal ones. End coordinates here are w and h, one past the last pixel, unlike the GDI+
// lines below, which are given w - 1 and h - 1.
void PaintPlainEdges(QPainter& dc, const PlainEdges& edges, int w, int h, bool topBottom, bool sides)
{
    if (topBottom) {
        if (edges.top)
            GdiPaint::Line(dc, 0, 0, w, 0, *edges.top);
        if (edges.secondRow)
            GdiPaint::Line(dc, 0, 1, w, 1, *edges.secondRow);
        GdiPaint::Line(dc, 0, h - 1, w, h - 1, edges.bottom);
    }
    if (sides) {
        // With h = 100 the sides run from 1 to 99 when they start below the top line, otherwise
        // from 0 to 100.
        const int from = edges.sidesBelowTop ? 1 : 0;
        const int to = edges.sidesBelowTop ? h - 1 : h;
        GdiPaint::Line(dc, 0, from, 0, to, edges.left);
        GdiPaint::Line(dc, w - 1, from, w - 1, to, edges.right);
    }
}

void AntiAliasedLine(QPainter& dc, int x1, int y1, int x2, int y2, Argb colour)
{
    GDIplusDraw::DrawLine(dc, x1, y1, x2, y2, 1, colour);
}

// Styles 7 and 8: the orange look with its soft GDI+ edges.
void PaintOrange(QPainter& dc, int w, int h, bool horizontal, bool topBottom, bool sides)
{
    // The first band ends in the colour used for the outer edge, and the second starts in the
    // colour of the bottom line, so the edges pick up tones from the middle of the panel.
    PaintBands(
        dc, {{0, 50, RGB(253, 220, 84), RGB(255, 146, 73)}, {50, 100, RGB(208, 91, 48), RGB(253, 220, 84)}},
        w, h, horizontal);
    const Argb edge = MakeARGB(255, 255, 146, 73);
    // An alpha of 110 out of 255 lets more than half of the gradient show through, so these lines
    // lighten the body rather than cover it. The bands must therefore be painted first.
    const Argb glow = MakeARGB(110, 254, 240, 183);
    if (topBottom) {
        AntiAliasedLine(dc, 0, 0, w - 1, 0, edge);
        AntiAliasedLine(dc, 0, 1, w - 1, 1, MakeARGB(255, 254, 243, 200));
        AntiAliasedLine(dc, 0, h - 1, w - 1, h - 1, MakeARGB(255, 208, 91, 48));
        AntiAliasedLine(dc, 0, h - 2, w - 1, h - 2, MakeARGB(50, 254, 240, 183));
    }
    if (sides) {
        AntiAliasedLine(dc, 0, 0, 0, h - 1, edge);
        AntiAliasedLine(dc, 1, 1, 1, h - 2, glow);
        AntiAliasedLine(dc, w - 1, 0, w - 1, h - 2, edge);
        AntiAliasedLine(dc, w - 2, 1, w - 2, h - 2, glow);
    }
}

// Fill, pen and both gradient ends get the same colour, so the shape has no visible rim of its
// own.
void FilledOutline(QPainter& dc, int x1, int y1, int x2, int y2, int radius, Argb colour)
{
    GDIplusDraw::DrawRoundRect(dc, x1, y1, x2, y2, radius, GDIplusDraw::FillSolid, 1, GDIplusDraw::PenSolid,
                               colour, 0, colour, colour);
}

// Style 9: five nested blue frames, the innermost filled.
void PaintFrames(QPainter& dc, int w, int h)
{
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 0, MakeARGB(255, 49, 81, 102));
    // This frame shares the left, right and bottom sides of the first one and covers them; the
    // first colour survives in the top row alone. From here on, each frame moves in by one pixel
    // on every side.
    GDIplusDraw::DrawRoundOutline(dc, 0, 1, w - 1, h - 1, 0, MakeARGB(255, 66, 110, 138));
    GDIplusDraw::DrawRoundOutline(dc, 1, 2, w - 2, h - 2, 0, MakeARGB(255, 79, 131, 165));
    GDIplusDraw::DrawRoundOutline(dc, 2, 3, w - 3, h - 3, 0, MakeARGB(255, 88, 145, 183));
    FilledOutline(dc, 3, 4, w - 4, h - 4, 0, MakeARGB(255, 92, 152, 191));
}

// Style 10: a light blue box with a header band.
void PaintHeaderBox(QPainter& dc, int w, int h)
{
    const Argb headerTop = MakeARGB(255, 219, 230, 244);
    const Argb bodyTop = MakeARGB(255, 201, 217, 237);
    // Header and body both include row 17. The body is drawn second and decides how that row
    // looks, so swapping the calls would move the seam.
    GDIplusDraw::DrawRoundRectEx(dc, 1, 1, w - 2, 17, 1, false, false, GDIplusDraw::FillLinear, 1,
                                 GDIplusDraw::PenSolid, headerTop, 0, headerTop,
                                 MakeARGB(255, 207, 221, 239));
    GDIplusDraw::DrawRoundRectEx(dc, 1, 17, w - 2, h - 2, 1, false, false, GDIplusDraw::FillLinear, 1,
                                 GDIplusDraw::PenSolid, bodyTop, 0, bodyTop, MakeARGB(255, 231, 242, 255));
    // Both outlines start at 0, 0, but this one ends a pixel earlier. The next, drawn over it with
    // alpha 200, covers most of its top and left sides, leaving the light line clear just inside
    // the right and bottom edges.
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 2, h - 2, 2, MakeARGB(255, 192, 249, 255));
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 2, MakeARGB(200, 141, 178, 227));
}

// Style 11: a flat light box.
void PaintFlatBox(QPainter& dc, int w, int h, bool topBottom, bool sides)
{
    // The fill stays one pixel away from the border. With the edge flags off, that outer pixel
    // shows the container background that PaintBody() has put down before.
    FilledOutline(dc, 1, 1, w - 2, h - 2, 0, MakeARGB(255, 246, 247, 248));
    const RgbColor edge = RGB(216, 217, 218);
    if (topBottom) {
        GdiPaint::Line(dc, 0, 0, w, 0, edge);
        GdiPaint::Line(dc, 0, h - 1, w, h - 1, edge);
    }
    if (sides) {
        GdiPaint::Line(dc, 0, 1, 0, h - 1, edge);
        GdiPaint::Line(dc, w - 1, 1, w - 1, h - 1, edge);
    }
}

// The colours of the status-bar look, matched to the panel it sits on.
struct StatusBarColours {
    // Despite the name, this outline is drawn first and one pixel further right and down than
    // inner, which then goes over it where they cross.
    Argb outer;
    Argb inner;
    // Fills the strip at the bottom that holds the caption; bandLine marks the strip's top row.
    Argb band;
    Argb bandLine;
    int radius;
};

StatusBarColours StatusBarColoursOn(const QWidget* container)
{
    // The cast gives null for a missing container or another widget type. That becomes 0 and ends
    // in the default colours, as do the styles without a case of their own, such as 2 or 8.
    const auto* panel = qobject_cast<const zqShadeBox*>(container);
    switch (panel != nullptr ? panel->Style() : 0) {
    case 1:
        return {MakeARGB(200, 128, 138, 206), MakeARGB(155, 43, 46, 60), MakeARGB(150, 255, 255, 255),
                MakeARGB(200, 128, 138, 206), 2};
    case 3:
        return {MakeARGB(200, 183, 247, 253), MakeARGB(255, 118, 179, 240), MakeARGB(120, 255, 255, 255),
                MakeARGB(200, 183, 247, 253), 2};
    case 5:
        return {MakeARGB(255, 255, 255, 255), MakeARGB(255, 190, 190, 190), MakeARGB(120, 255, 255, 255),
                MakeARGB(255, 255, 255, 255), 2};
    case 7:
        return {MakeARGB(255, 253, 212, 82), MakeARGB(255, 221, 129, 58), MakeARGB(140, 255, 255, 255),
                MakeARGB(255, 253, 212, 82), 2};
    case 10:
        return {MakeARGB(200, 255, 255, 255), MakeARGB(220, 161, 189, 213), MakeARGB(255, 192, 216, 239),
                MakeARGB(210, 177, 206, 236), 2};
    case 11:
        return {MakeARGB(255, 255, 255, 255), MakeARGB(255, 216, 217, 218), MakeARGB(155, 226, 227, 228),
                MakeARGB(240, 216, 217, 218), 0};
    default:
        return {MakeARGB(200, 255, 255, 255), MakeARGB(255, 161, 189, 213), MakeARGB(255, 187, 212, 239),
                MakeARGB(210, 177, 206, 236), 2};
    }
}

// The darker ColorB of the grip's shade strokes.
RgbColor GripShade(RgbColor colour)
{
    // Subtracts before rounding, then clamps: 200 becomes 160, and 30 becomes 0 instead of a
    // negative value. It takes a double because the green and blue quotients below can have a
    // fraction.
    const auto channel = [](double value) {
        return int(std::clamp<qint64>(platform::RoundHalfEven(value - 40), 0, 255));
    };
    return RGB(channel(colour & 0xFF), channel((colour & 0xFF00) / 255.0),
               channel((colour & 0xFF0000) / 65280.0));
}

// A free text that reads as the number 0 is a placeholder.
bool ReadsAsZero(const QString& text)
{
    // Accepts "0", " 0.0 " and "-0", but not "0 kr". Empty text does not parse as a number and
    // gives false, so PaintPrintTexts() tests for that separately.
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    return isNumber && value == 0;
}

double PointSize(const QFont& font)
{
    // Qt reports -1 here for a font that was sized in pixels; its pixel size is converted instead.
    // At 96 pixels per inch, 16 pixels give 12 points.
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() * 72.0 / GdiPaint::LogPixels;
}

// The horizontal place of Align 0, 1 and 2, from the top.
Qt::Alignment TextAlignment(int align)
{
    // Values other than 1 and 2 fall back to left.
    const Qt::Alignment horizontal = align == 1   ? Qt::AlignHCenter
                                     : align == 2 ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    return horizontal | Qt::AlignTop;
}

} // namespace

// Draws nothing itself. Several calls before the next paint event cost one drawing, because each
// replaces the snapshot and update() merges requests. Settings changed after this call wait for
// the next snapshot.
void zqShadeBox::Paint()
{
    TakeLook();
    pending_ = Pending::Look;
    update();
}

void zqShadeBox::TakeLook()
{
    // The cap is written back to the member, so a size of 25 is 10 from then on, for the layout as
    // well as the drawing.
    shadowSize_ = std::min(shadowSize_, MaxShadowSize);
    look_ = settings_;
    lookFont_ = font();
}

void zqShadeBox::BringPictureUpToDate()
{
    // A pending text change has not been through Paint(), so the snapshot is taken here, before
    // the painters read it. For Pending::Look, Paint() has taken it already, and taking it again
    // would let in later settings.
    if (pending_ == Pending::Text)
        TakeLook();
    if (pending_ != Pending::None)
        PaintSurface();
}

void zqShadeBox::PaintSurface()
{
    // Cleared before drawing, so that a request raised meanwhile stays pending, and an empty panel
    // is not tried again each time.
    pending_ = Pending::None;
    if (size().isEmpty()) {
        // A null image stands for a panel without area, since QPainter cannot work on an image of
        // zero size.
        surface_ = QImage();
        return;
    }
    // From here until the assignment below surface_ is null, its storage being lent to bitmap.
    QImage bitmap = ReusedBitmap(surface_, size());
    QPainter dc(&bitmap);
    PaintLook(dc);
    // The painter must let go of the bitmap before it is shared. When this function returns,
    // surface_ is its one holder again unless someone copies it, which is what ReusedBitmap()
    // relies on.
    dc.end();
    surface_ = bitmap;
}

void zqShadeBox::PaintLook(QPainter& dc) const
{
    // The layers work inside w by h; the shadow alone reaches further, to the right and below.
    const QSize drawing = DrawingSize();
    const int w = drawing.width();
    const int h = drawing.height();
    // Has to come first: the outlines also run under the panel, and the body covers that part.
    if (shadow_)
        PaintShadow(dc, w, h);
    PaintBody(dc, w, h);
    // Comes after the body and before the rest, so grip, caption, print texts and lines keep their
    // full strength.
    if (alphaValue_ > 1)
        PaintContainerBlend(dc, w, h);
    if (look_.statusBar && HostWindowNormal())
        PaintGrip(dc, w, h);
    if (!text_.isEmpty())
        PaintText(dc, w, h);
    PaintPrintTexts(dc);
    if (!look_.linePositions.isEmpty())
        PaintLines(dc, w, h);
}

void zqShadeBox::PaintShadow(QPainter& dc, int w, int h) const
{
    const int s = shadowSize_;
    const QWidget* container = parentWidget();
    if (container != nullptr) {
        // A container with one flat colour needs no picture: the whole widget is filled with it.
        // Otherwise the container's own pixels are copied into the strips below and to the right,
        // so the translucent outlines have something to darken.
        if (const auto back = ContainerPicture::FrameBackColour(container)) {
            GdiPaint::FillRect(dc, {0, 0, width(), height()}, *back);
        } else {
            dc.drawImage(0, h, ContainerPicture::Picture(container, QRect(x(), y() + h, w + 2 * s, s)));
            if (align_ == AlignNone || align_ == AlignLeft)
                dc.drawImage(w, 0, ContainerPicture::Picture(container, QRect(x() + w, y(), s, h + 2 * s)));
        }
    }
    // Outlines that darken towards the inside make a soft shadow offset by half its size.
    for (int i = 0; i <= s; ++i) {
        // With a size of 4 and a pressure of 5, the alphas are 0, 20, 40, 60 and 80. For w = 100
        // the outlines then span x from 2 to 104 at first and from 6 to 100 at last. The cap keeps
        // high pressures within one byte.
        const int alpha = std::min(i * 4 * look_.shadowPressure, 255);
        GDIplusDraw::DrawRoundOutline(dc, i + s / 2, i + s / 2, w + s - i, h + s - i, 0,
                                      MakeARGB(alpha, 0, 0, 0));
    }
}

void zqShadeBox::PaintBody(QPainter& dc, int w, int h) const
{
    switch (look_.style) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
        const PlainLook& look = PlainLookOf(look_.style);
        // An even style number means the sideways variant of the same bands.
        PaintBands(dc, look.bands, w, h, look_.style % 2 == 0);
        PaintPlainEdges(dc, look.edges, w, h, look_.borderTopBottom, look_.border);
        return;
    }
    case 7:
    case 8:
        PaintOrange(dc, w, h, look_.style == 8, look_.borderTopBottom, look_.border);
        return;
    case 9:
        // The frames, boxes and outlines of Styles 9 to 12 leave pixels uncovered or translucent,
        // so the container is painted behind them first.
        ContainerPicture::Background(dc, this, w, h);
        PaintFrames(dc, w, h);
        return;
    case 10:
        ContainerPicture::Background(dc, this, w, h);
        PaintHeaderBox(dc, w, h);
        return;
    case 11:
        ContainerPicture::Background(dc, this, w, h);
        PaintFlatBox(dc, w, h, look_.borderTopBottom, look_.border);
        return;
    case 12:
        PaintStyle12(dc, w, h);
        return;
    default:
        break;
    }
    // Reached for style 0 and any number without a case. Fade type 0 runs across, so its split is
    // a share of the width; the other types measure it along the height.
    const int split = PercentToValue(look_.fadeDoublePoint, look_.fadeType == 0 ? w : h);
    zqKontrollerFelles::PaintFade(dc, look_.fadeType, look_.fadeDouble, split, {0, 0, w, h}, look_.colours);
    // The first corner is repeated at the end to close the frame. This look heeds border alone,
    // not borderTopBottom.
    if (look_.border)
        GdiPaint::Polyline(dc, {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}},
                           TranslateColor(look_.borderColor));
}

void zqShadeBox::PaintStyle12(QPainter& dc, int w, int h) const
{
    ContainerPicture::Background(dc, this, w, h);
    const StatusBarColours colours = StatusBarColoursOn(parentWidget());
    GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - 1, h - 1, colours.radius, colours.outer);
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 2, h - 2, colours.radius, colours.inner);
    // The strip covers the bottom rows from h - 17 to h - 3. PaintText() places the Style 12
    // caption from h - 16, just under the line drawn next, so the two must be changed together.
    FilledOutline(dc, 2, h - 17, w - 3, h - 3, 1, colours.band);
    GDIplusDraw::DrawLine(dc, 2, h - 17, w - 3, h - 17, 1, colours.bandLine, GDIplusDraw::LineCapFlat,
                          GDIplusDraw::LineCapFlat, false);
}

void zqShadeBox::PaintContainerBlend(QPainter& dc, int w, int h) const
{
    const QWidget* container = parentWidget();
    if (container == nullptr)
        return;
    if (const auto back = ContainerPicture::FrameBackColour(container)) {
        // A flat back colour covers the body completely, whatever the alpha value.
        GdiPaint::Rectangle(dc, 0, 0, w, h, *back, *back);
        return;
    }
    const QImage below = ContainerPicture::Picture(container, QRect(x(), y(), w, h));
    // The container's picture is laid over the body, so a higher alphaValue_ makes the panel fade
    // further into its container.
    GdiPaint::AlphaBlend(dc, QRect(0, 0, w, h), below, below.rect(), alphaValue_);
}

void zqShadeBox::PaintGrip(QPainter& dc, int w, int h) const
{
    // Each dot of the triangle is a white stroke with a darker one above and left of it.
    static const QList<QPoint> dots = {{2, 2}, {6, 2}, {10, 2}, {2, 6}, {6, 6}, {2, 10}};
    // Offsets count from the bottom right corner. With w = 200, the dot at 10 gives a white stroke
    // from x = 190 to 189 and a dark one from 189 to 188.
    const auto strokes = [&](int shift, RgbColor colour) {
        for (const QPoint& dot : dots) {
            const int x = w - dot.x() - shift;
            const int y = h - dot.y() - shift;
            GdiPaint::Line(dc, x, y, x - 1, y - 1, colour, 2);
        }
    };
    // White goes first so that the darker strokes win where the two overlap.
    strokes(0, RGB(255, 255, 255));
    strokes(1, GripShade(TranslateColor(look_.colours.colorB)));
}

// Anti-aliased text at the font's exact size, plain text at its whole point size.
QFont zqShadeBox::TextFontOf(const QFont& shown, bool alpha)
{
    if (alpha)
        return GDIplusDraw::TextFont(shown.family(), float(PointSize(shown)),
                                     GDIplusDraw::FontStyleBits(shown),
                                     GDIplusDraw::TextRenderingHintClearTypeGridFit, GdiPaint::LogPixels);
    // Halves go to the even number: 8.25 and 8.5 points both give 8, while 9.5 gives 10.
    const int points = int(platform::RoundHalfEven(PointSize(shown)));
    return GdiPaint::CreateFont(shown.family(), GdiPaint::FontHeight(points), shown.bold() ? 700 : 500,
                                shown.italic(), shown.underline(), shown.strikeOut());
}

void zqShadeBox::PaintText(QPainter& dc, int w, int h) const
{
    const int grip = look_.statusBar ? GripMargin : 0;
    // Anything outside 0 to 2 is treated as left, which also keeps stray bits out of the DrawText
    // flags below.
    const int align = textAlign_ >= 0 && textAlign_ <= 2 ? textAlign_ : 0;
    // Holds left, top, right and bottom. With w = 200, an edge distance of 6 and the grip, the
    // right side is 200 - 6 - 12 = 182.
    GdiPaint::GdiRect area{look_.textFromEdge, look_.textFromTop, w - look_.textFromEdge - grip, h - 3};
    // Style 12 ignores the configured distances and the grip margin and uses its strip at the
    // bottom.
    if (look_.style == 12)
        area = {2, h - 16, w - 3, h - 3};
    const QFont& shown = lookFont_;
    if (look_.textAlpha) {
        // The layout box takes the rectangle's right and bottom as its width and height.
        const Argb colour =
            isEnabled() ? GDIplusDraw::ColorToARGB(TranslateColor(textColor_), 255) : DisabledTextArgb;
        GDIplusDraw::DrawTextGdiPlus(dc, float(area.left), float(area.top), float(area.right),
                                     float(area.bottom), text_, shown.family(), float(PointSize(shown)),
                                     GDIplusDraw::FontStyleBits(shown), look_.style == 12 ? 1 : align, colour,
                                     GDIplusDraw::TextRenderingHintClearTypeGridFit, look_.textHoldAtTop);
        // Records what was just drawn for DrawnTexts(). The rectangle takes right and bottom as
        // width and height here too, so that it agrees with the layout box above.
        drawnText_ = platform::DrawnText{text_,
                                         TextFontOf(shown, look_.textAlpha),
                                         QRect(area.left, area.top, area.right, area.bottom),
                                         true,
                                         {},
                                         TextAlignment(look_.style == 12 ? 1 : align)};
        return;
    }
    const QFont gdiFont = TextFontOf(shown, look_.textAlpha);
    const RgbColor colour = isEnabled() ? TranslateColor(textColor_)
                                        : GdiPaint::GetSysColor(GdiPaint::COLOR_GRAYTEXT).value_or(0);
    // The align numbers 0, 1 and 2 equal DT_LEFT, DT_CENTER and DT_RIGHT and can be combined
    // directly. DT_NOPREFIX keeps an ampersand visible as a character.
    GdiPaint::DrawText(dc, text_, area, uint(align) | GdiPaint::DT_NOPREFIX | GdiPaint::DT_WORDBREAK, gdiFont,
                       colour);
    drawnText_ = platform::DrawnText{text_, gdiFont, area.toQRect(), true, {}, TextAlignment(align)};
}

QList<platform::DrawnText> zqShadeBox::DrawnTexts() const
{
    // The record outlives the caption: PaintLook() skips PaintText() for empty text and leaves
    // drawnText_ alone, so the text itself has to be checked as well.
    if (!drawnText_ || text_.isEmpty())
        return {};
    return {*drawnText_};
}

void zqShadeBox::PaintPrintTexts(QPainter& dc) const
{
    for (const PrintTextEntry& entry : look_.printTexts) {
        if (entry.text.isEmpty() || ReadsAsZero(entry.text))
            continue;
        GDIplusDraw::DrawTextGdiPlus(dc, entry.x, entry.y, entry.width, entry.height, entry.text,
                                     entry.fontName, entry.fontSize, entry.fontStyle, entry.alignment,
                                     entry.penColour, entry.antiAliasStyle, entry.holdAtTop);
    }
}

void zqShadeBox::PaintLines(QPainter& dc, int w, int h) const
{
    const Argb colour =
        MakeARGB(look_.lineAlpha, GdiPaint::GetRValue(look_.lineColour),
                 GdiPaint::GetGValue(look_.lineColour), GdiPaint::GetBValue(look_.lineColour));
    // With lineVertical set, positions count down the height and each line runs across the panel;
    // otherwise they count along the width and each line runs from top to bottom. Both kinds stay
    // clear of the border, from 2 to w - 3 or h - 3.
    for (int p : look_.linePositions) {
        if (look_.lineVertical)
            AntiAliasedLine(dc, 2, p, w - 3, p, colour);
        else
            AntiAliasedLine(dc, p, 2, p, h - 3, colour);
    }
}
