// The looks of zqCommand by Style: 0 classic raised face in BackColor, 1 light gradient
// with an orange hot band (new buttons), 2 beige with a raised rim, 3 silver four-corner
// gradient, 4 glossy blue quadrants, 5 pale blue with yellow hot and orange pressed
// looks, 6 flat face with a thin frame. State 0 is normal, 1 hot, 2 pressed. Each look
// ends with the caption and the icon, moved one pixel down and right when pressed
// (Style 6 never moves them).

#include "controls/GDIplusDraw.h"
#include "controls/StylePaint.h"
#include "controls/zqCommand.h"
#include "platform/text/Format.h"

#include <QPainter>
#include <algorithm>

namespace {

using GdiPaint::RGB;
using GdiPaint::RgbColor;
using GDIplusDraw::Argb;
using GDIplusDraw::MakeARGB;
using zqKontrollerFelles::TriColor;

using GdiPaint::White;
using StylePaint::AllCorners;
using StylePaint::Corners;
using StylePaint::Framed;
using StylePaint::Line;

constexpr int StateNormal = 0;
constexpr int StateHot = 1;
constexpr int StatePressed = 2;

using GdiPaint::Nearest;

// A gradient from the colour at the top edge to the colour at the bottom edge.
void VGrad(QPainter& dc, int x1, int y1, int x2, int y2, RgbColor top, RgbColor bottom)
{
    // The coordinates are two corners, left-top then right-bottom, not a width and height. Callers
    // rely on this to stack two gradients by passing the bottom of one as the top of the next.
    zqKontrollerFelles::GradientTwoColor(dc, top, bottom, x1, y1, x2, y2, false);
}

// A frame of `penWidth` centred on the bitmap's edge, without anti-aliasing: only its
// inner half shows, penWidth / 2 pixels on each side.
void Edge(QPainter& dc, int w, int h, int penWidth, Argb colour)
{
    // Integer division sets the visible thickness: a pen of 2 gives 1 pixel on each side and a pen
    // of 4 gives 2.
    const int band = penWidth / 2;
    // fromRgba keeps the alpha byte, which constructing a QColor straight from the number would
    // drop.
    const QColor pen = QColor::fromRgba(colour);
    dc.fillRect(0, 0, w, band, pen);
    dc.fillRect(0, h - band, w, band, pen);
    // The side strips start below the top strip and stop above the bottom one, so no corner pixel
    // is filled twice. With h = 24 and band = 2 they run from y = 2 for 20 rows.
    dc.fillRect(0, band, band, h - 2 * band, pen);
    dc.fillRect(w - band, band, band, h - 2 * band, pen);
}

// The default-button band of Styles 1 and 3.
constexpr TriColor BlueBand{RGB(191, 223, 255), RGB(140, 174, 231), RGB(140, 174, 231), RGB(107, 130, 239)};
// The disabled counterpart of BlueBand. The third colour belongs to the lower left corner and the
// fourth to the lower right.
constexpr TriColor GreyBand{RGB(217, 217, 217), RGB(217, 217, 217), RGB(186, 186, 186), RGB(142, 142, 142)};
constexpr Argb DisabledOutline = 0xFFB6B4A7; // ARGB(255, 182, 180, 167)

// Style 4's base colours: the upper half A1 with A0 at its centre point, the lower
// half A2 with A3 at the middle of the bottom edge.
constexpr RgbColor A0 = RGB(218, 238, 255);
constexpr RgbColor A1 = RGB(144, 196, 255);
constexpr RgbColor A2 = RGB(109, 169, 238);
constexpr RgbColor A3 = RGB(191, 255, 255);

} // namespace

// PaintBitmap calls this on a fresh bitmap and draws the focus rectangle afterwards, so a look
// must leave the painter open and usable. Each painter runs from back to front and finishes with
// DrawCaptionAndIcon, because anything painted later would cover the text.
void zqCommand::PaintStyle(QPainter& dc, int state) const
{
    switch (style_) {
    case StyleClassic:
        PaintClassic(dc, state);
        break;
    case StyleLight:
        PaintLight(dc, state);
        break;
    case StyleBeige:
        PaintBeige(dc, state);
        break;
    case StyleSilver:
        PaintSilver(dc, state);
        break;
    case StyleGlossyBlue:
        PaintGlossyBlue(dc, state);
        break;
    case StylePaleBlue:
        PaintPaleBlue(dc, state);
        break;
    case StyleFlat:
        PaintFlat(dc, state);
        break;
    // A Style outside the known values paints nothing at all, not even the caption, and the bitmap
    // stays as NewSurfaceBitmap made it. DrawFocus skips such a Style too.
    default:
        break;
    }
}

// The face fills the whole bitmap, so no background is needed behind it. The frame goes on in one
// colour all round, then the right and bottom sides are overdrawn in the opposite one; swapping
// the two colours turns the raised look into the sunken one. The hot state takes the same path as
// normal.
void zqCommand::PaintClassic(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const RgbColor face = zqKontrollerFelles::TranslateColor(backColor_);
    const RgbColor dark = isEnabled() ? RGB(64, 64, 64) : RGB(150, 150, 150);
    // From the upper right corner down and then left. The last point lies one pixel outside the
    // bitmap, so the bottom line reaches x = 0 whether or not Line paints its end point.
    const QList<QPoint> lowerRight{{w - 1, 0}, {w - 1, h - 1}, {-1, h - 1}};
    if (state == StatePressed) {
        Framed(dc, 0, 0, w, h, face, dark);
        Line(dc, White, lowerRight);
        DrawCaptionAndIcon(dc, 1);
        return;
    }
    Framed(dc, 0, 0, w, h, face, White);
    Line(dc, dark, lowerRight);
    // The default button gets a second grey line one pixel inside the dark one. The pressed look
    // has returned by now and goes without it.
    if (ShowsDefaultLook())
        Line(dc, RGB(150, 150, 150), {{w - 2, 1}, {w - 2, h - 2}, {0, h - 2}});
    DrawCaptionAndIcon(dc, 0);
}

// The background comes first because the round outline leaves the corners open. The outline
// follows the fills and bands so that they cannot cover it. Disabled matters for the normal fill,
// the default band and the outline; the hot and pressed fills are the same either way.
void zqCommand::PaintLight(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();
    const Argb outline = enabled ? MakeARGB(255, 49, 86, 147) : DisabledOutline;
    DrawBackground(dc);
    // The gradient must come before the lines, which shade its bottom and right edges and brighten
    // the left one. Normal and hot share this face and differ in the band laid over it.
    const auto face = [&] {
        VGrad(dc, 1, 1, w - 1, h - 1, White, RGB(236, 235, 230));
        Line(dc, RGB(214, 208, 197), {{2, h - 2}, {w - 2, h - 2}});
        Line(dc, RGB(226, 223, 214), {{1, h - 3}, {w - 2, h - 3}});
        Line(dc, RGB(226, 223, 214), {{w - 2, 2}, {w - 2, h - 2}});
        Line(dc, White, {{1, 2}, {1, h - 2}});
    };
    int shift = 0;
    if (state == StateNormal) {
        if (enabled)
            face();
        else
            Framed(dc, 1, 1, w - 1, h - 1, White, White);
        if (ShowsDefaultLook())
            Corners(dc, 1, 1, w - 1, 5, enabled ? BlueBand : GreyBand);
    } else if (state == StateHot) {
        face();
        // The hot band takes the same place as the default-button band, which is drawn in the
        // normal state alone, so a hot default button shows this one.
        Corners(dc, 1, 1, w - 1, 5,
                {RGB(255, 240, 207), RGB(251, 200, 99), RGB(251, 200, 99), RGB(248, 179, 48)});
    } else {
        // Any state other than normal and hot lands here. The face is one gradient, darkest at the
        // upper left, with neither the lines nor a band.
        Corners(dc, 1, 1, w - 1, h - 1,
                {RGB(176, 176, 167), RGB(215, 213, 200), RGB(215, 213, 200), RGB(241, 239, 223)});
        shift = 1;
    }
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, outline);
    DrawCaptionAndIcon(dc, shift);
}

// The pressed look is complete in its own branch and returns early, so the default band and the
// hot ring below apply to the other states alone. The rim is drawn as four separate lines that
// stop short of the corners, leaving room for the curve of the outline.
void zqCommand::PaintBeige(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();
    const Argb outline = enabled ? MakeARGB(255, 0, 0, 0) : MakeARGB(255, 150, 150, 150);
    DrawBackground(dc);
    if (state == StatePressed) {
        const RgbColor face = RGB(223, 220, 212);
        Framed(dc, 2, 2, w - 1, h - 1, face, face);
        const RgbColor shadow = RGB(129, 127, 106);
        // Shadow on the left and top with white on the right and bottom makes the face look
        // sunken.
        Line(dc, shadow, {{1, h - 4}, {1, 1}});
        Line(dc, shadow, {{2, 1}, {w - 3, 1}});
        Line(dc, White, {{w - 2, 2}, {w - 2, h - 3}});
        Line(dc, White, {{w - 3, h - 2}, {3, h - 2}});
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 4, outline);
        DrawCaptionAndIcon(dc, 1);
        return;
    }
    const RgbColor face = RGB(243, 240, 232);
    Framed(dc, 2, 2, w - 2, h - 2, face, face);
    const RgbColor rim = RGB(179, 177, 156);
    Line(dc, rim, {{3, 1}, {w - 3, 1}});
    Line(dc, rim, {{w - 2, 2}, {w - 2, h - 3}});
    Line(dc, rim, {{w - 3, h - 2}, {2, h - 2}});
    Line(dc, rim, {{1, h - 3}, {1, 3}});
    // White lines just inside the left and top rim give the raised edge its highlight.
    Line(dc, White, {{2, h - 4}, {2, 3}});
    Line(dc, White, {{4, 2}, {w - 4, 2}});
    // The band's depth follows the height: h = 24 gives 24 / 8 = 3, so it runs from y = 1 to 3. It
    // lies over the top rim line and the white line at y = 2, and so has to come after them.
    if (ShowsDefaultLook()) {
        if (enabled)
            VGrad(dc, 2, 1, w - 2, Nearest(h / 8.0), RGB(245, 245, 245), RGB(174, 154, 100));
        else
            VGrad(dc, 2, 1, w - 2, Nearest(h / 8.0), White, RGB(145, 145, 145));
    }
    // Alpha 155 of 255 lets the face and the default band show through the ring.
    if (state == StateHot)
        GDIplusDraw::DrawRoundOutline(dc, 2, 2, w - 3, h - 3, 2, MakeARGB(155, 177, 179, 156), 2);
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 4, outline);
    DrawCaptionAndIcon(dc, 0);
}

// The gradient covers the whole bitmap, so no background is drawn. Each branch picks the four
// corner colours and, where needed, changes the two edge colours: dark is for the right and
// bottom, light for the left and top. The hot branch does not look at whether the button is
// enabled.
void zqCommand::PaintSilver(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();
    RgbColor dark = RGB(64, 64, 64);
    RgbColor light = White;
    if (state == StateNormal && enabled) {
        Corners(dc, 0, 0, w, h,
                {RGB(245, 245, 245), RGB(230, 240, 250), RGB(180, 190, 200), RGB(140, 150, 160)});
    } else if (state == StateNormal) {
        Corners(dc, 0, 0, w, h,
                {RGB(245, 245, 245), RGB(240, 240, 240), RGB(190, 190, 190), RGB(150, 150, 150)});
        dark = RGB(150, 150, 150);
    } else if (state == StateHot) {
        Corners(dc, 0, 0, w, h,
                {RGB(240, 240, 240), RGB(230, 240, 250), RGB(210, 220, 230), RGB(180, 190, 200)});
    } else if (enabled) {
        Corners(dc, 0, 0, w, h,
                {RGB(140, 140, 140), RGB(230, 240, 250), RGB(160, 170, 180), RGB(130, 140, 150)});
        // Swapping the edge colours makes the button look pushed in. The disabled pressed look
        // below keeps white at the upper left and merely softens the dark side.
        dark = White;
        light = RGB(64, 64, 64);
    } else {
        Corners(dc, 0, 0, w, h,
                {RGB(140, 140, 140), RGB(240, 240, 240), RGB(170, 170, 170), RGB(140, 140, 140)});
        dark = RGB(150, 150, 150);
    }
    Line(dc, dark, {{w - 1, 0}, {w - 1, h - 1}, {-1, h - 1}});
    Line(dc, light, {{0, h - 1}, {0, 0}, {w - 1, 0}});
    // The band starts one pixel in, so the edge lines just drawn stay visible around it.
    if (state != StatePressed && ShowsDefaultLook())
        Corners(dc, 1, 1, w - 1, 5, enabled ? BlueBand : GreyBand);
    DrawCaptionAndIcon(dc, state == StatePressed ? 1 : 0);
}

// The enabled normal look and the hot look are built from four quadrants, the others from two
// stacked gradients. midX and midY are shared by neighbouring fills so that they meet without a
// gap: 80 by 24 gives 40 and 12.
void zqCommand::PaintGlossyBlue(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();
    const int midX = Nearest(w / 2.0);
    const int midY = Nearest(h / 2.0);
    const Argb outline = MakeARGB(255, 49, 86, 147);
    DrawBackground(dc);
    // The default-button band, below the top edge by `top`.
    const auto defaultBand = [&](int top) {
        if (!ShowsDefaultLook())
            return;
        if (enabled)
            VGrad(dc, 2, top, w - 3, Nearest(h / 7.0), RGB(171, 254, 237), RGB(83, 136, 215));
        else
            VGrad(dc, 2, top, w - 3, Nearest(h / 7.0), White, RGB(220, 220, 220));
    };
    // The four quadrants meeting in the middle, with the centre colour `a0` of the upper
    // half and the bottom-middle colour `a3` of the lower half.
    const auto quadrants = [&](RgbColor a0, RgbColor a1, RgbColor a2, RgbColor a3) {
        // In both upper quadrants a0 sits on the corner at (midX, midY), fourth colour on the left
        // and third on the right, so the glow runs on across the seam. a3 does the same at the
        // middle of the bottom edge. Changing the order of the colours in one quadrant would show
        // as a hard line.
        Corners(dc, 1, 1, midX, midY, {a1, a1, a1, a0});
        Corners(dc, midX, 1, w - 1, midY, {a1, a1, a0, a1});
        Corners(dc, 1, midY, midX, h - 1, {a2, a2, a2, a3});
        Corners(dc, midX, midY, w - 1, h - 1, {a2, a2, a3, a2});
    };
    if (state == StateNormal && enabled) {
        quadrants(A0, A1, A2, A3);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, outline);
        // Here the band starts at y = 2, clear of the outline already drawn. The hot and pressed
        // looks start it at y = 1 and draw the outline afterwards, so the outline wins where the
        // two meet.
        defaultBand(2);
    } else if (state == StateNormal) {
        VGrad(dc, 1, 1, w - 1, midY, RGB(253, 253, 253), RGB(241, 241, 241));
        VGrad(dc, 1, midY, w - 1, h - 1, RGB(220, 220, 220), White);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, DisabledOutline);
        defaultBand(2);
    } else if (state == StateHot) {
        // The same base colours as the normal look, shifted more at the two glow points (40) than
        // around them (10).
        quadrants(zqKontrollerFelles::LightenColor(A0, 40), zqKontrollerFelles::LightenColor(A1, 10), zqKontrollerFelles::LightenColor(A2, 10), zqKontrollerFelles::LightenColor(A3, 40));
        defaultBand(1);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, outline);
    } else if (enabled) {
        // The upper gradient is stretched to two thirds of the height and the lower one then
        // covers it from the middle. With h = 24 it is computed down to y = 16 but shows to about
        // y = 12, so its end colour is never reached. Swapping the two calls would move the seam.
        VGrad(dc, 1, 1, w - 1, Nearest(h / 1.5), zqKontrollerFelles::LightenColor(A0, -15), zqKontrollerFelles::LightenColor(A1, -85));
        VGrad(dc, 1, midY, w - 1, h - 1, zqKontrollerFelles::LightenColor(A2, -55), zqKontrollerFelles::LightenColor(A3, -25));
        defaultBand(1);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, outline);
    } else {
        VGrad(dc, 1, 1, w - 1, midY, RGB(233, 233, 233), RGB(221, 221, 221));
        VGrad(dc, 1, midY, w - 1, h - 1, RGB(200, 200, 200), RGB(235, 235, 235));
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, DisabledOutline);
    }
    DrawCaptionAndIcon(dc, state == StatePressed ? 1 : 0);
}

// s is the row where the upper and lower fills meet in every state. Normal and hot return early;
// what follows them is the pressed look, which considers the enabled state in its default band
// and, through DrawCaptionAndIcon, in the caption and icon.
void zqCommand::PaintPaleBlue(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();
    const int s = zqKontrollerFelles::PercentToValue(50, h);
    // h = 28 gives 28 / 7 = 4, so the default band runs from y = 1 to 4.
    const int bandBottom = Nearest(h / 7.0);
    DrawBackground(dc);
    // The default-button band in the colours of the state's look.
    const auto defaultBand = [&](RgbColor top, RgbColor bottom) {
        if (!ShowsDefaultLook())
            return;
        if (enabled)
            VGrad(dc, 2, 1, w - 2, bandBottom, top, bottom);
        else
            VGrad(dc, 2, 1, w - 2, bandBottom, White, RGB(220, 220, 220));
    };
    const RgbColor yellowTop = RGB(255, 252, 217);
    const RgbColor yellowBottom = RGB(255, 215, 76);
    if (state == StateNormal) {
        if (enabled) {
            VGrad(dc, 1, 1, w - 1, s, RGB(229, 240, 255), RGB(217, 231, 249));
            VGrad(dc, 1, s, w - 1, h - 1, RGB(207, 223, 243), RGB(231, 241, 253));
        } else {
            VGrad(dc, 1, 1, w - 1, s, RGB(252, 252, 252), RGB(234, 234, 234));
            VGrad(dc, 1, s, w - 1, h - 1, RGB(219, 219, 219), White);
        }
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 2, enabled ? MakeARGB(255, 107, 151, 202) : DisabledOutline);
        defaultBand(yellowTop, yellowBottom);
        DrawCaptionAndIcon(dc, 0);
        return;
    }
    if (state == StateHot) {
        // When disabled, both outlines get alpha 0 and leave no mark, while the yellow fill stays.
        const int hotAlpha = enabled ? 255 : 0;
        VGrad(dc, 1, 1, w - 1, s, yellowTop, RGB(255, 231, 141));
        VGrad(dc, 1, s, w - 1, h - 1, yellowBottom, RGB(255, 231, 147));
        GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - 2, h - 2, 2, MakeARGB(hotAlpha, 255, 253, 243));
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 2, MakeARGB(hotAlpha, 219, 206, 153));
        defaultBand(yellowTop, yellowBottom);
        DrawCaptionAndIcon(dc, 0);
        return;
    }
    // Pressed: the lower half glows brightest at the middle of its bottom edge.
    const RgbColor deep = RGB(249, 146, 45);
    const RgbColor warm = RGB(253, 209, 117);
    const RgbColor pale = RGB(253, 247, 213);
    const RgbColor edge = RGB(250, 191, 98);
    VGrad(dc, 2, 2, w - 2, s, RGB(252, 211, 167), RGB(250, 172, 94));
    // Both lower halves use the same w / 2, rounded down, so an odd width leaves no gap: w = 75
    // splits at 37 for both. The pale colour sits on that shared bottom corner.
    Corners(dc, 2, s, w / 2, h - 2, {deep, deep, warm, pale});
    Corners(dc, w / 2, s, w - 2, h - 2, {deep, deep, pale, warm});
    // Three rows from dark to light form a shadow under the top edge. They come after the
    // gradient, which starts at y = 2 and would otherwise cover the lower two.
    Line(dc, RGB(182, 154, 120), {{1, 1}, {w - 1, 1}});
    Line(dc, RGB(222, 183, 136), {{1, 2}, {w - 1, 2}});
    Line(dc, RGB(245, 203, 155), {{1, 3}, {w - 1, 3}});
    Line(dc, edge, {{w - 2, 3}, {w - 2, h - 1}});
    Line(dc, edge, {{1, 3}, {1, h - 1}});
    Line(dc, edge, {{1, h - 2}, {w - 2, h - 2}});
    // Both outlines are translucent and blend with the edge lines beneath, so they have to come
    // after them.
    GDIplusDraw::DrawRoundOutline(dc, 1, 3, w - 2, h - 2, 2, MakeARGB(100, 255, 253, 243));
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 2, MakeARGB(200, 154, 144, 100));
    // For a default button the band covers the shadow rows: with h = 28 it reaches from y = 1 to
    // 4, over the lines at 1, 2 and 3.
    defaultBand(RGB(252, 211, 167), deep);
    DrawCaptionAndIcon(dc, 1);
}

// The fill reaches every edge, so no background is needed. Hot and pressed use the same colours
// whether or not the button is enabled; there the caption and icon alone show the difference.
void zqCommand::PaintFlat(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();
    if (state == StateNormal) {
        Corners(dc, 0, 0, w, h, AllCorners(enabled ? RGB(225, 225, 225) : RGB(210, 210, 210)));
        Edge(dc, w, h, 2, enabled ? MakeARGB(255, 173, 173, 173) : MakeARGB(255, 191, 191, 191));
        // The wider frame shows 2 pixels and fully covers the 1-pixel frame just drawn. When
        // disabled both are the same grey, so a default button differs only by the thicker frame.
        if (ShowsDefaultLook())
            Edge(dc, w, h, 4, enabled ? MakeARGB(255, 0, 120, 215) : MakeARGB(255, 191, 191, 191));
    } else if (state == StateHot) {
        Corners(dc, 0, 0, w, h, AllCorners(RGB(229, 241, 251)));
        Edge(dc, w, h, 2, MakeARGB(255, 0, 120, 215));
    } else {
        Corners(dc, 0, 0, w, h, AllCorners(RGB(204, 228, 247)));
        Edge(dc, w, h, 2, MakeARGB(255, 0, 84, 153));
    }
    DrawCaptionAndIcon(dc, 0);
}
