// The paint half of zqSlider: background, frame, track, tick marks, the thumb of each
// look in its three states and the focus rectangle, painted into one memory bitmap.

#include "controls/ContainerPicture.h"
#include "controls/GDIplusDraw.h"
#include "controls/zqSlider.h"
#include "platform/text/Format.h"

#include <QPainter>

using GdiPaint::GdiRect;
using GdiPaint::RGB;
using GDIplusDraw::Argb;
using GDIplusDraw::MakeARGB;

namespace {

// Arc-cornered rectangles all have a one-pixel solid pen.
struct RoundRect {
    // Callers fill these fields by position in braces, so the order of the members matters: a new
    // one belongs at the end, or every braced list has to change.
    int radius = 0;
    int fillStyle = GDIplusDraw::FillNone;
    Argb outline = 0;
    Argb highlight = 0;
    Argb fill1 = 0;
    // Callers with a solid fill pass 0 here and put their colour in fill1; those with a linear
    // fill give both.
    Argb fill2 = 0;
};

void DrawRound(QPainter& dc, int x1, int y1, int x2, int y2, const RoundRect& look)
{
    GDIplusDraw::DrawRoundRect(dc, x1, y1, x2, y2, look.radius, look.fillStyle, 1, GDIplusDraw::PenSolid,
                               look.outline, look.highlight, look.fill1, look.fill2);
}

Argb SliderPaintOpaque(GdiPaint::RgbColor colour)
{
    return GDIplusDraw::ColorToARGB(colour, 255);
}

Argb SliderPaintOpaque(int red, int green, int blue)
{
    return MakeARGB(255, red, green, blue);
}

using GDIplusDraw::OpaqueWhite;

// a1 to a2 colour the upper band of the thumb, b1 to b2 the lower one.
struct BandColours {
    GdiPaint::RgbColor a1, a2, b1, b2;
    Argb outline;
};

BandColours BandLook(int style, int state)
{
    const BandColours blue{RGB(211, 225, 244), RGB(134, 183, 231), RGB(77, 149, 226), RGB(185, 255, 255),
                           SliderPaintOpaque(77, 149, 226)};
    switch (style) {
    // Pressing darkens Style 1; hovering returns the same blue as the resting thumb.
    case 1:
        if (state == zqSlider::StatePressed)
            return {RGB(199, 200, 219), RGB(106, 145, 192), RGB(55, 108, 184), RGB(208, 237, 237),
                    SliderPaintOpaque(77, 149, 226)};
        return blue;
    case 2:
        return blue;
    // Reached by Style 3 and 4, whose amber thumb looks the same in all three states.
    default:
        return {RGB(252, 211, 167), RGB(250, 172, 94), RGB(249, 146, 45), RGB(253, 209, 117),
                SliderPaintOpaque(142, 129, 101)};
    }
}

} // namespace

// The position is a pixel along the slider's axis, not a value: resting and hot thumbs come
// through ValueToPos, while a drag passes the pointer's coordinate, so the thumb can stand apart
// from Value.
void zqSlider::PaintSlider(int state, int position)
{
    if (width() <= 0 || height() <= 0)
        return;
    QImage bitmap = NewSurfaceBitmap();
    QPainter dc(&bitmap);
    // Each step paints over the one before it, so the order decides what stays visible: the thumb
    // covers track and ticks, and the focus rectangle lies on top.
    DrawBackground(dc);
    DrawFrame(dc);
    DrawTrack(dc);
    DrawTicks(dc);
    DrawThumb(dc, state, position);
    DrawFocus(dc);
    // Painting has to end before the bitmap is handed on, so that no active painter still holds
    // it.
    dc.end();
    ShowSurface(bitmap);
}

void zqSlider::DrawBackground(QPainter& dc) const
{
    ContainerPicture::ControlBackground(dc, this, transparentBG_,
                                        zqKontrollerFelles::TranslateColor(backColor_));
}

void zqSlider::DrawFrame(QPainter& dc) const
{
    if (!border_)
        return;
    const int w = width();
    const int h = height();
    const RgbColor colour = zqKontrollerFelles::TranslateColor(borderColor_);
    // Style 0 greys its frame when disabled; the rounded frames below keep BorderColor. Style 5
    // draws no frame.
    if (style_ == 0) {
        GdiPaint::Rectangle(dc, 0, 0, w, h, isEnabled() ? colour : RGB(182, 180, 167), std::nullopt);
        return;
    }
    // The fill is partly transparent (alpha 190), so it tints the background instead of hiding it.
    // The corners stop at w - 1 and h - 1, the last pixels inside the control.
    if (style_ >= 1 && style_ <= 4)
        DrawRound(dc, 0, 0, w - 1, h - 1,
                  {6, GDIplusDraw::FillSolid, SliderPaintOpaque(colour), 0, MakeARGB(190, 211, 225, 244), 0});
}

void zqSlider::DrawTrack(QPainter& dc) const
{
    RoundRect look;
    // Pixels on either side of the centre line: at height 28 a half of 2 gives a track from 12 to
    // 16.
    int half = 2;
    switch (style_) {
    case 0:
        look = {2,           GDIplusDraw::FillLinear, SliderPaintOpaque(157, 156, 153),
                OpaqueWhite, SliderPaintOpaque(242, 241, 233),   SliderPaintOpaque(238, 235, 222)};
        break;
    case 1:
    case 3:
        look = {2,           GDIplusDraw::FillLinear, SliderPaintOpaque(157, 156, 153),
                OpaqueWhite, SliderPaintOpaque(86, 86, 86),      SliderPaintOpaque(176, 176, 176)};
        break;
    case 2:
    case 4:
        half = 1;
        look = {1,           GDIplusDraw::FillLinear, SliderPaintOpaque(157, 156, 153),
                OpaqueWhite, SliderPaintOpaque(86, 86, 86),      SliderPaintOpaque(176, 176, 176)};
        break;
    case 5:
        look = {0, GDIplusDraw::FillSolid, SliderPaintOpaque(190, 190, 190), 0, SliderPaintOpaque(231, 234, 234), 0};
        break;
    // An unknown Style gets no track, and likewise no frame, thumb or focus rectangle; background
    // and ticks remain.
    default:
        return;
    }
    // The track is drawn from 12, two pixels inside TrackMargin, so a thumb at the lowest
    // position, 10, still covers its end.
    if (IsVertical())
        DrawRound(dc, width() / 2 - half, 12, width() / 2 + half, height() - 12, look);
    else
        DrawRound(dc, 12, height() / 2 - half, width() - 12, height() / 2 + half, look);
}

// A tick stands at every TickFrequency of the range, from the track's start to its end.
// A frequency below 1, an empty range or a track without length gives none.
void zqSlider::DrawTicks(QPainter& dc) const
{
    if (tickStyle_ < TicksBottomRight || tickStyle_ > TicksBoth)
        return;
    // Widened before subtracting: Min -2000000000 and Max 2000000000 span 4000000000, more than a
    // qint32 holds.
    const qint64 range = qint64(max_) - min_;
    // The same track length as in ValueToPos, which keeps a tick under the thumb's position for
    // its value.
    const qint64 track = Length() - 2 * TrackMargin;
    if (tickFrequency_ < 1 || range <= 0 || track <= 0)
        return;
    // The division drops the remainder, so Max may have no tick. With a range of 10, a frequency
    // of 3 and a track of 200 there are 3 steps, and ticks at 10, 70, 130 and 190.
    const qint64 steps = range / tickFrequency_;
    const auto tickAt = [&](qint64 i) {
        return TrackMargin +
               int(platform::RoundHalfEven(double(i) * tickFrequency_ * double(track) / double(range)));
    };
    // True when neighbouring ticks are at least a pixel apart. A frequency of 1 over a range of
    // 1000 on a track of 200 puts them 0.2 pixels apart; the loop below then runs over pixels, so
    // a huge range costs no more than the track's length.
    if (qint64(tickFrequency_) * track >= range) {
        for (qint64 i = 0; i <= steps; ++i)
            DrawTick(dc, tickAt(i));
        return;
    }
    // Ticks closer than a pixel fill every pixel up to the last one.
    for (int t = TrackMargin; t <= tickAt(steps); ++t)
        DrawTick(dc, t);
}

void zqSlider::DrawTick(QPainter& dc, int t) const
{
    const RgbColor colour = zqKontrollerFelles::TranslateColor(foreColor_);
    const int w = width();
    const int h = height();
    // "After" is the bottom or right side, "before" the top or left; TicksBoth sets both flags.
    const bool after = tickStyle_ == TicksBottomRight || tickStyle_ == TicksBoth;
    const bool before = tickStyle_ == TicksTopLeft || tickStyle_ == TicksBoth;
    if (IsVertical()) {
        // Ticks start one pixel in from the control's edge on either side, which leaves the
        // frame's line uncovered.
        if (after)
            GdiPaint::Line(dc, w - 2, t, w - 6, t, colour);
        if (before)
            GdiPaint::Line(dc, 1, t, 5, t, colour);
        return;
    }
    if (after)
        GdiPaint::Line(dc, t, h - 2, t, h - 6, colour);
    if (before)
        GdiPaint::Line(dc, t, 1, t, 5, colour);
}

// The thumb box of the look around track position P (left, top, right, bottom).
GdiRect zqSlider::ThumbBox(int position) const
{
    // A drag can pass a pointer position beyond the track, and ValueToPos gives 0 for a value out
    // of range; both are pulled to the nearest end. The inner max keeps the upper bound from
    // falling below the lower one on a very short slider, which std::clamp does not allow.
    const int p = std::clamp(position, TrackMargin, std::max(TrackMargin, Length() - TrackMargin));
    const int middle = IsVertical() ? width() / 2 : height() / 2;
    struct Extent {
        int before, after, acrossBefore, acrossAfter;
    };
    // For a horizontal Style 1 at position 50 and height 28 the box is 45, 6, 56, 22.
    // DrawThumbBands ends its outline at right - 1, so the thumb spans 45 to 55, centred on 50.
    Extent e{5, 6, 8, 8};
    if (style_ == 2 || style_ == 4)
        e = {4, 4, 6, 6};
    else if (style_ == 5)
        e = {5, 5, 8, 8};
    if (IsVertical()) {
        // The vertical thumbs of Style 0 and 5 are one pixel narrower on the right, and
        // Style 5 one pixel longer.
        const int right = style_ == 0 || style_ == 5 ? middle + e.acrossAfter - 1 : middle + e.acrossAfter;
        // DrawThumbFlat stops at bottom - 1, so the extra pixel makes the vertical thumb reach
        // equally far, five pixels, to both sides of p.
        const int bottom = style_ == 5 ? p + 6 : p + e.after;
        return {middle - e.acrossBefore, p - e.before, right, bottom};
    }
    return {p - e.before, middle - e.acrossBefore, p + e.after, middle + e.acrossAfter};
}

void zqSlider::DrawThumb(QPainter& dc, int state, int position) const
{
    const GdiRect box = ThumbBox(position);
    if (style_ == 0)
        DrawThumbFramed(dc, state, box);
    else if (style_ >= 1 && style_ <= 4)
        DrawThumbBands(dc, state, box);
    else if (style_ == 5)
        DrawThumbFlat(dc, state, box);
}

// Two gradient bands inside an arc-cornered outline; a disabled thumb is plain grey.
void zqSlider::DrawThumbBands(QPainter& dc, int state, const GdiRect& box) const
{
    const int radius = style_ == 2 || style_ == 4 ? 1 : 2;
    const auto [l, t, r, b] = box;
    // A disabled thumb ignores the state, so hover and press leave it grey.
    if (!isEnabled()) {
        DrawRound(dc, l, t, r - 1, b - 1,
                  {radius, GDIplusDraw::FillSolid, SliderPaintOpaque(182, 180, 167), 0, SliderPaintOpaque(211, 211, 211), 0});
        return;
    }
    const BandColours colours = BandLook(style_, state);
    // The line where the bands meet; an odd height gives the upper band the extra pixel. A box
    // from 45 to 56 splits at 51.
    const int m = b - (b - t) / 2;
    zqKontrollerFelles::GradientTwoColor(dc, colours.a1, colours.a2, l + 1, t + 1, r - 1, m, false);
    zqKontrollerFelles::GradientTwoColor(dc, colours.b1, colours.b2, l + 1, m, r - 1, b - 1, false);
    // Drawn last and without a fill, so the outline lies over the edges of the bands and leaves
    // them visible.
    DrawRound(dc, l, t, r - 1, b - 1, {radius, GDIplusDraw::FillNone, colours.outline, 0, 0, 0});
}

// A light framed thumb with a coloured band in its upper part: green, amber when hot.
void zqSlider::DrawThumbFramed(QPainter& dc, int state, const GdiRect& box) const
{
    const auto [l, t, r, b] = box;
    // Distance from the box's bottom up to the lower edge of the coloured band. A horizontal box
    // from 6 to 22 gives 8 + 3 = 11, a band from 7 to 11; a vertical one 11 high gives 5.5 + 1 =
    // 6.5, rounded to the even 6.
    const int k = int(platform::RoundHalfEven((b - t) / 2.0 + (IsVertical() ? 1 : 3)));
    const Argb frameFill1 = OpaqueWhite;
    const Argb frameFill2 = SliderPaintOpaque(220, 220, 217);
    if (!isEnabled()) {
        const Argb grey = SliderPaintOpaque(194, 194, 194);
        DrawRound(dc, l, t, r, b - 1, {2, GDIplusDraw::FillLinear, grey, grey, frameFill1, frameFill2});
        DrawRound(dc, l + 1, t + 1, r - 1, b - k,
                  {2, GDIplusDraw::FillLinear, SliderPaintOpaque(181, 181, 181), 0, SliderPaintOpaque(181, 181, 181),
                   SliderPaintOpaque(221, 221, 221)});
        return;
    }
    DrawRound(
        dc, l, t, r, b - 1,
        {2, GDIplusDraw::FillLinear, SliderPaintOpaque(181, 196, 205), SliderPaintOpaque(110, 126, 136), frameFill1, frameFill2});
    // A pressed thumb of this look stays green, like the resting one.
    const bool hot = state == StateHot;
    const Argb c1 = hot ? SliderPaintOpaque(251, 206, 124) : SliderPaintOpaque(111, 209, 110);
    const Argb c2 = hot ? SliderPaintOpaque(203, 147, 43) : SliderPaintOpaque(27, 150, 25);
    DrawRound(dc, l + 1, t + 1, r - 1, b - k, {2, GDIplusDraw::FillLinear, c1, c1, c1, c2});
}

// A flat square thumb; the track up to it is filled in the state's colour.
void zqSlider::DrawThumbFlat(QPainter& dc, int state, const GdiRect& box) const
{
    const auto [l, t, r, b] = box;
    // Returns before the line is drawn, so a disabled slider shows no filled part of the track.
    if (!isEnabled()) {
        DrawRound(dc, l, t, r, b - 1,
                  {0, GDIplusDraw::FillSolid, SliderPaintOpaque(194, 194, 194), 0, SliderPaintOpaque(210, 210, 210), 0});
        return;
    }
    const Argb colour = state == StateHot       ? SliderPaintOpaque(0, 143, 255)
                        : state == StatePressed ? SliderPaintOpaque(0, 78, 140)
                                                : SliderPaintOpaque(0, 120, 215);
    // The filled part runs from the Min end to the thumb and is drawn first, so that the thumb
    // covers its end.
    if (IsVertical())
        GDIplusDraw::DrawLine(dc, width() / 2, 13, width() / 2, b - 2, 3, colour, GDIplusDraw::LineCapFlat,
                              GDIplusDraw::LineCapFlat, false);
    else
        GDIplusDraw::DrawLine(dc, 13, height() / 2, r, height() / 2, 3, colour, GDIplusDraw::LineCapFlat,
                              GDIplusDraw::LineCapFlat, false);
    // The outline keeps the resting blue in each state; the fill alone changes.
    DrawRound(dc, l, t, r, b - 1, {0, GDIplusDraw::FillSolid, SliderPaintOpaque(0, 120, 215), 0, colour, 0});
}

void zqSlider::DrawFocus(QPainter& dc) const
{
    if (!hasFocus() || !focusRectangle_)
        return;
    const int w = width();
    const int h = height();
    switch (style_) {
    case 0:
    case 5:
        // With Border set the rectangle moves in by one pixel, clear of the frame line.
        GdiPaint::DrawFocusRect(dc, border_ ? GdiRect{1, 1, w - 1, h - 1} : GdiRect{0, 0, w, h});
        break;
    case 1:
    case 3:
        // Insets of 3 pixels at the ends of the axis and 5 across it, swapped when the slider
        // stands upright.
        GdiPaint::DrawFocusRect(dc, IsVertical() ? GdiRect{5, 3, w - 5, h - 3} : GdiRect{3, 5, w - 3, h - 5});
        break;
    // The thin looks, Style 2 and 4, show no focus rectangle even when FocusRectangle is set.
    default:
        break;
    }
}
