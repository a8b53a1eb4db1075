// The looks of zqUpDown by Style: 0 classic raised pair, 1 flat until hovered then
// classic, 2 orange in a navy frame, 3 light gradient with orange bands, 4 silver,
// 5 blue gradient halves (the number fields' look), 6 flat then blue, 7 dark glass,
// 8 pale blue with lit halves, 9 flat then yellow and orange, 10 two flat framed
// buttons. State 0 is normal, 1 hot (the half under the pointer), 2 pressed (the half
// of the press). W and H are the control's size, M the middle row H / 2 and S the
// middle as 50 % of H.

#include "controls/GDIplusDraw.h"
#include "controls/StylePaint.h"
#include "controls/zqUpDown.h"
#include "platform/text/Format.h"

#include <QPainter>

namespace {

using GdiPaint::RGB;
using GdiPaint::RgbColor;
using GDIplusDraw::Argb;
using GDIplusDraw::MakeARGB;
using Half = zqUpDown::Half;

using GdiPaint::Nearest;
using GdiPaint::White;
using StylePaint::Band;
using StylePaint::Corners;
using StylePaint::Flat;
using StylePaint::Framed;
using StylePaint::Gradient;
using StylePaint::Line;

int P(int percent, int total)
{
    return zqKontrollerFelles::PercentToValue(percent, total);
}

// The two gradient halves of the blue and dark-glass looks: upper from the top to the
// middle, lower from the middle to the bottom, inside a one-pixel edge.
struct Halves {
    Band upper;
    Band lower;
};

// Both bands take s as their shared border, so no row between them stays unpainted. The outer
// pixel on every side is left alone for the outline, which the callers draw afterwards.
void PaintHalves(QPainter& dc, int w, int h, const Halves& halves)
{
    const int s = P(50, h);
    Gradient(dc, 1, 1, w - 1, s, halves.upper);
    Gradient(dc, 1, s, w - 1, h - 1, halves.lower);
}

// The hot halves, with the pressed half's own gradient in the pressed state.
Halves HotOrPressed(int state, Half half, const Halves& hot, const Halves& pressed)
{
    if (state != 2)
        return hot;
    // One half is swapped and the other stays hot. In Style 5 with the upper half pressed, the top
    // runs from RGB(158, 210, 255) to RGB(84, 167, 255) over the unchanged lower band of BlueHot.
    return half == Half::Upper ? Halves{pressed.upper, hot.lower} : Halves{hot.upper, pressed.lower};
}

constexpr Halves BlueNormal{{RGB(211, 225, 244), RGB(134, 183, 231)},
                            {RGB(77, 149, 226), RGB(185, 255, 255)}};
// Shared by the disabled Styles 5 and 8, so a change here shows in both.
constexpr Halves BlueDisabled{{RGB(252, 252, 252), RGB(234, 234, 234)}, {RGB(219, 219, 219), White}};
// The hot and pressed blues serve Styles 5 and 6 alike, through PaintBlueGradients.
constexpr Halves BlueHot{{RGB(233, 245, 255), RGB(173, 213, 255)}, {RGB(151, 198, 243), RGB(219, 251, 254)}};
constexpr Halves BluePressed{{RGB(158, 210, 255), RGB(84, 167, 255)},
                             {RGB(61, 149, 233), RGB(117, 242, 251)}};
constexpr Halves GlassHot{{RGB(145, 151, 167), RGB(78, 88, 108)}, {RGB(18, 19, 32), RGB(128, 137, 206)}};
constexpr Halves GlassPressed{{RGB(100, 138, 218), RGB(84, 111, 185)}, {RGB(22, 51, 156), RGB(85, 198, 239)}};

constexpr Argb CurvedBlue = 0xFF315693;     // ARGB(255, 49, 86, 147)
// Used by the disabled outlines of Styles 3, 5 and 8, while CurvedBlue belongs to 3 and 5.
constexpr Argb CurvedDisabled = 0xFFB6B4A7; // ARGB(255, 182, 180, 167)
using GDIplusDraw::OpaqueWhite;

// The yellow and orange of the lit looks.
constexpr Band LitTop{RGB(255, 252, 220), RGB(255, 243, 177)};
// Style 9 also keeps this band under a pressed upper half, so it is not tied to the hot state
// alone.
constexpr Band LitBottom{RGB(255, 217, 117), RGB(255, 222, 136)};
constexpr Band PressedTop{RGB(190, 183, 165), RGB(231, 203, 152)};
constexpr Band PressedBottom{RGB(255, 167, 56), RGB(255, 223, 141)};

} // namespace

// Every look paints its surface from the back to the front: background or fill, then edges and
// outlines, then the arrows. The bitmap is new for each paint, so a look cannot count on anything
// left from the state before.
void zqUpDown::PaintStyle(QPainter& dc, int state) const
{
    switch (style_) {
    case 0:
        PaintClassic(dc, state);
        break;
    case 1:
        PaintFlatClassic(dc, state);
        break;
    case 2:
        PaintOrange(dc, state);
        break;
    case 3:
        PaintLightCurved(dc, state);
        break;
    case 4:
        PaintSilver(dc, state);
        break;
    case 5:
        PaintBlue(dc, state);
        break;
    case 6:
        PaintFlatBlue(dc, state);
        break;
    case 7:
        PaintDarkGlass(dc, state);
        break;
    case 8:
        PaintPaleBlue(dc, state);
        break;
    case 9:
        PaintYellow(dc, state);
        break;
    case 10:
        PaintTwoButtons(dc, state);
        break;
    // setStyle stores whatever number it is given. One outside 0 to 10 ends here, and the bitmap
    // stays as NewSurfaceBitmap made it, without arrows.
    default:
        break;
    }
}

// Style 0 has no hot look of its own: the hot state is painted as normal.
void zqUpDown::PaintClassic(QPainter& dc, int state) const
{
    // The press is tested before the toolbar flag, so the toolbar variant is bare at rest but
    // sinks like the full look when pressed.
    if (state == 2) {
        PaintClassicPressed(dc);
        return;
    }
    if (styleForToolbar_) {
        DrawBackground(dc);
        DrawArrows(dc, isEnabled(), std::nullopt);
        return;
    }
    PaintClassicRaised(dc);
    DrawArrows(dc, isEnabled(), std::nullopt);
}

// The raised pair filled with BackColor: light top and left edges, dark right and
// bottom edges, and a groove along the middle.
void zqUpDown::PaintClassicRaised(QPainter& dc) const
{
    const int w = width();
    const int h = height();
    const int m = h / 2;
    const RgbColor dark = isEnabled() ? RGB(64, 64, 64) : RGB(150, 150, 150);
    Framed(dc, 0, 0, w, h, Face(), White);
    // Framed has put white on all four sides; this path then covers the right and bottom ones. It
    // runs on to x = -1 so that column 0 of the bottom row is covered whether or not a line
    // includes its last point.
    Line(dc, dark, {{w - 1, 0}, {w - 1, h - 1}, {-1, h - 1}});
    // The groove is a grey row directly above a white one. With a height of 20, m is 10 and the
    // rows are 9 and 10, so the upper half ends with the grey row and the lower half starts with
    // the white one.
    Line(dc, RGB(206, 203, 194), {{1, m - 1}, {w - 1, m - 1}});
    Line(dc, White, {{1, m}, {w - 1, m}});
}

// The pressed half sinks: dark top and left edges, light right and bottom edges.
void zqUpDown::PaintClassicPressed(QPainter& dc) const
{
    const int w = width();
    const int h = height();
    const int m = h / 2;
    const RgbColor dark = isEnabled() ? RGB(64, 64, 64) : RGB(150, 150, 150);
    // The whole raised pair comes first because the half that is not pressed must keep its raised
    // look; the pressed half is then painted over its own area.
    PaintClassicRaised(dc);
    if (half_ == Half::Upper) {
        Framed(dc, 0, 0, w, m, Face(), dark);
        Line(dc, White, {{w - 1, 0}, {w - 1, m - 1}, {-1, m - 1}});
    } else {
        // The last two coordinates are the right and bottom edges, not a width and a height, so
        // this covers the rows from m down to the end of the control.
        Framed(dc, 0, m, w, h, Face(), dark);
        Line(dc, White, {{w - 1, m}, {w - 1, h - 1}, {-1, h - 1}});
    }
    // Passing half_ moves that half's arrow one pixel right and down. Styles 0, 1, 2 and 4 show a
    // press this way; the other looks leave the arrows in place and rely on colour.
    DrawArrows(dc, true, half_);
}

// The hot look is the raised pair that Style 0 shows at rest, and the pressed look is Style 0's
// own, so changes to those two routines show here as well. StyleForToolbar has no effect on this
// look.
void zqUpDown::PaintFlatClassic(QPainter& dc, int state) const
{
    if (state == 0) {
        DrawBackground(dc);
        DrawArrows(dc, isEnabled(), std::nullopt);
    } else if (state == 1) {
        PaintClassicRaised(dc);
        DrawArrows(dc, true, std::nullopt);
    } else {
        PaintClassicPressed(dc);
    }
}

void zqUpDown::PaintOrange(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const int m = h / 2;
    if (state == 0) {
        DrawBackground(dc);
        DrawArrows(dc, isEnabled(), std::nullopt);
        return;
    }
    const RgbColor frame = isEnabled() ? RGB(0, 0, 128) : RGB(182, 182, 182);
    GdiPaint::Rectangle(dc, 0, 0, w, h, frame, std::nullopt);
    // One gradient runs through both halves, so the hot look is the same whichever half the
    // pointer is on.
    Gradient(dc, 1, 1, w - 1, h - 1, {RGB(255, 241, 198), RGB(255, 213, 154)});
    Line(dc, frame, {{1, m - 1}, {w - 1, m - 1}});
    if (state == 1) {
        DrawArrows(dc, true, std::nullopt);
        return;
    }
    const Band pressed{RGB(255, 175, 88), RGB(255, 211, 138)};
    // The two areas stop on either side of the dividing line at row m - 1. With a height of 20 the
    // upper one fills rows 1 to 8 and the lower one rows 10 to 18, which leaves the line at row 9
    // visible.
    if (half_ == Half::Upper)
        Gradient(dc, 1, 1, w - 1, m - 1, pressed);
    else
        Gradient(dc, 1, m, w - 1, h - 1, pressed);
    DrawArrows(dc, true, half_);
}

void zqUpDown::PaintLightCurved(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();
    const Argb outline = enabled ? CurvedBlue : CurvedDisabled;
    const RgbColor groove = RGB(226, 223, 214);
    const int above = Nearest(h / 2.0 - 1);
    const int middle = Nearest(h / 2.0);
    // The fills below stay one pixel inside the control and the outline is rounded, so what is
    // painted here remains visible at the outer corners.
    DrawBackground(dc);
    // Disabled at rest is a plain white face with a single groove line; it returns before the
    // relief lines and bands of the other states.
    if (state == 0 && !enabled) {
        Framed(dc, 1, 1, w - 1, h - 1, White, White);
        Line(dc, groove, {{1, above}, {w - 1, above}});
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, outline);
        DrawArrows(dc, enabled, std::nullopt);
        return;
    }
    Gradient(dc, 1, 1, w - 1, h - 1, enabled ? Band{White, RGB(236, 235, 230)} : Flat(White));
    Line(dc, RGB(214, 208, 197), {{2, h - 2}, {w - 2, h - 2}});
    Line(dc, groove, {{2, h - 3}, {w - 2, h - 3}});
    Line(dc, groove, {{w - 2, 2}, {w - 2, h - 2}});
    Line(dc, White, {{1, 2}, {1, h - 2}});
    Line(dc, groove, {{1, above}, {w - 2, above}});
    Line(dc, White, {{1, middle}, {w - 2, middle}});
    if (state != 0) {
        const zqKontrollerFelles::TriColor band{RGB(255, 240, 207), RGB(251, 200, 99), RGB(251, 200, 99),
                                                RGB(248, 179, 48)};
        // Both orange bands, four rows each along the top and bottom, appear in the hot and the
        // pressed state. The hot look therefore does not tell which half the pointer is on.
        Corners(dc, 2, 1, w - 2, 5, band);
        Corners(dc, 2, h - 5, w - 2, h - 1, band);
    }
    if (state == 2) {
        const zqKontrollerFelles::TriColor sunk{RGB(176, 176, 167), RGB(215, 213, 200), RGB(215, 213, 200),
                                                RGB(241, 239, 223)};
        // The sunken fill goes over the band of its own half, so orange stays visible on the other
        // half only. With a height of 20 a pressed upper half fills rows 1 to 9 and hides the band
        // in rows 1 to 4.
        if (half_ == Half::Upper)
            Corners(dc, 1, 1, w - 1, middle, sunk);
        else
            Corners(dc, 1, middle, w - 1, h - 1, sunk);
    }
    // The outline has to follow the fills: its rounded corners run inside the filled rectangle and
    // would be painted over otherwise.
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, outline);
    DrawArrows(dc, state == 0 ? enabled : true, std::nullopt);
}

void zqUpDown::PaintSilver(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const int m = h / 2;
    const bool enabled = isEnabled();
    const RgbColor dark = enabled ? RGB(64, 64, 64) : RGB(150, 150, 150);
    const RgbColor seam = RGB(144, 144, 144);
    // Only the resting state has a separate disabled fill, in neutral greys; hot and pressed share
    // one lighter fill for both cases.
    if (state == 0 && enabled)
        Corners(dc, 0, 0, w, h,
                {RGB(245, 245, 245), RGB(230, 240, 250), RGB(180, 190, 200), RGB(140, 150, 160)});
    else if (state == 0)
        Corners(dc, 0, 0, w, h,
                {RGB(245, 245, 245), RGB(240, 240, 240), RGB(190, 190, 190), RGB(150, 150, 150)});
    else
        Corners(dc, 0, 0, w, h,
                {RGB(240, 240, 240), RGB(230, 240, 250), RGB(210, 220, 230), RGB(180, 190, 200)});
    Line(dc, seam, {{0, m - 1}, {w - 1, m - 1}});
    Line(dc, White, {{0, m}, {w - 1, m}});
    Line(dc, dark, {{w - 1, 0}, {w - 1, h - 1}, {0, h - 1}});
    // The white edges come after the dark ones, so the bottom left corner, where the two paths
    // meet, ends up white.
    Line(dc, White, {{0, h - 1}, {0, 0}, {w - 1, 0}});
    if (state != 2) {
        DrawArrows(dc, state == 0 ? enabled : true, std::nullopt);
        return;
    }
    const zqKontrollerFelles::TriColor sunk{RGB(140, 140, 140), RGB(230, 240, 250), RGB(160, 170, 180),
                                            RGB(130, 140, 150)};
    // A pressed half reverses the light: its top and left edges turn dark and its right and bottom
    // edges white. The upper half's white bottom edge takes the place of the seam at row m - 1.
    if (half_ == Half::Upper) {
        Corners(dc, 0, 0, w, m, sunk);
        Line(dc, White, {{w - 1, 0}, {w - 1, m - 1}, {0, m - 1}});
        Line(dc, dark, {{0, m - 1}, {0, 0}, {w - 1, 0}});
    } else {
        Corners(dc, 0, m, w, h, sunk);
        // The seam is drawn a second time because the white left edge has since crossed it at
        // column 0. The sunken fill starts one row lower, at m, and does not touch it.
        Line(dc, seam, {{0, m - 1}, {w - 1, m - 1}});
        Line(dc, White, {{w - 1, m}, {w - 1, h - 1}, {0, h - 1}});
        Line(dc, dark, {{0, h - 1}, {0, m}, {w - 1, m}});
    }
    DrawArrows(dc, true, half_);
}

void zqUpDown::PaintBlue(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    DrawBackground(dc);
    // The disabled greys apply to the resting state only; in the other states the outline alone
    // still depends on whether the control is enabled.
    if (state == 0)
        PaintHalves(dc, width(), height(), enabled ? BlueNormal : BlueDisabled);
    else
        PaintBlueGradients(dc, state);
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, width() - 1, height() - 1, 3, enabled ? CurvedBlue : CurvedDisabled);
    DrawArrows(dc, state == 0 ? enabled : true, std::nullopt);
}

void zqUpDown::PaintBlueGradients(QPainter& dc, int state) const
{
    PaintHalves(dc, width(), height(), HotOrPressed(state, half_, BlueHot, BluePressed));
}

void zqUpDown::PaintFlatBlue(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    DrawBackground(dc);
    if (state == 0) {
        DrawArrows(dc, isEnabled(), std::nullopt);
        return;
    }
    PaintBlueGradients(dc, state);
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, MakeARGB(255, 83, 156, 234));
    // The white line lies one pixel inside the blue one and over the gradients, so it must come
    // after them.
    GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - 2, h - 2, 3, OpaqueWhite);
    DrawArrows(dc, true, std::nullopt);
}

void zqUpDown::PaintDarkGlass(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    DrawBackground(dc);
    if (state == 0) {
        DrawArrows(dc, isEnabled(), std::nullopt);
        return;
    }
    PaintHalves(dc, w, h, HotOrPressed(state, half_, GlassHot, GlassPressed));
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, MakeARGB(255, 0, 0, 0));
    // With an alpha of 170 out of 255 this inner line is about two thirds opaque, and the dark
    // gradients tint it.
    GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - 2, h - 2, 3, MakeARGB(170, 255, 255, 255));
    // White replaces ForeColor here because the halves are dark; at rest the arrows stand on the
    // open background and keep ForeColor.
    DrawArrows(dc, true, std::nullopt, White);
}

// The lit half glows yellow over orange in a light inner and a golden outer frame;
// pressed, it turns darker, the upper half then reaching one pixel further out.
void zqUpDown::PaintPaleBlue(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const int s = P(50, h);
    const bool enabled = isEnabled();
    // This colour is passed to every DrawArrows call below, so ForeColor does not affect Style 8.
    // A disabled control at rest still gets the grey arrows.
    const RgbColor arrow = RGB(21, 66, 139);
    DrawBackground(dc);
    if (state == 0 && styleForToolbar_) {
        DrawArrows(dc, enabled, std::nullopt, arrow);
        return;
    }
    if (enabled) {
        Gradient(dc, 1, 1, w - 1, s, {RGB(229, 240, 255), RGB(217, 231, 249)});
        Gradient(dc, 1, s, w - 1, h - 1, {RGB(207, 223, 243), RGB(231, 241, 253)});
    } else {
        PaintHalves(dc, w, h, BlueDisabled);
    }
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 1, enabled ? MakeARGB(255, 107, 151, 202) : CurvedDisabled);
    if (state == 0) {
        DrawArrows(dc, enabled, std::nullopt, arrow);
        return;
    }
    const bool pressed = state == 2;
    const Band top = pressed ? PressedTop : LitTop;
    const Band bottom = pressed ? PressedBottom : LitBottom;
    // A value of 0 has no alpha, so the hot outlines of a disabled control leave no trace. The
    // pressed test comes first, which gives a press its half-transparent lines whether or not the
    // control is enabled.
    const Argb inner = pressed ? MakeARGB(150, 255, 253, 243) : enabled ? MakeARGB(255, 255, 253, 243) : 0;
    const Argb border = pressed ? MakeARGB(200, 154, 144, 100) : enabled ? MakeARGB(255, 219, 206, 153) : 0;
    if (half_ == Half::Upper) {
        const int x = pressed ? 1 : 2;
        Gradient(dc, x, x, w - x, P(25, h), top);
        // The lit area stops short of the middle to leave room for its frame. With a height of 20
        // and the hot state it ends at P(50, 18) = 9, while s is 10.
        Gradient(dc, x, P(25, h), w - x, pressed ? P(50, h - 1) : P(50, h - 2), bottom);
        GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - 2, s - 1, 1, inner);
        // The golden frame has its bottom edge on row s here and its top edge on row s for the
        // lower half, so the middle line keeps its place when the pointer changes halves.
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, s, 1, border);
    } else {
        // The lower half covers the same area hot and pressed; only the bands and the two frame
        // colours differ.
        Gradient(dc, 2, s, w - 2, P(75, h), top);
        Gradient(dc, 2, P(75, h), w - 2, h - 2, bottom);
        GDIplusDraw::DrawRoundOutline(dc, 1, s + 1, w - 2, h - 2, 1, inner);
        GDIplusDraw::DrawRoundOutline(dc, 0, s, w - 1, h - 1, 1, border);
    }
    DrawArrows(dc, true, std::nullopt, arrow);
}

void zqUpDown::PaintYellow(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    const int s = P(50, h);
    DrawBackground(dc);
    if (state == 0) {
        DrawArrows(dc, isEnabled(), std::nullopt);
        return;
    }
    // Hot lights both halves at once, whichever one the pointer is on. Starting at 2 leaves no
    // open gap along the edges, since the white outline below covers the pixels at 1.
    if (state == 1) {
        Gradient(dc, 2, 2, w - 2, s, LitTop);
        Gradient(dc, 2, s, w - 2, h - 2, LitBottom);
    } else if (half_ == Half::Upper) {
        Gradient(dc, 1, 1, w - 1, s, PressedTop);
        Gradient(dc, 1, s, w - 1, h - 1, LitBottom);
    } else {
        Gradient(dc, 2, 1, w - 1, s, LitTop);
        Gradient(dc, 2, s, w - 1, h - 1, PressedBottom);
    }
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, MakeARGB(255, 219, 206, 153));
    GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - 2, h - 2, 3, OpaqueWhite);
    DrawArrows(dc, true, std::nullopt);
}

// Two buttons, each in a thin frame; the one under the pointer, or pressed, is tinted
// and framed in blue.
void zqUpDown::PaintTwoButtons(QPainter& dc, int state) const
{
    const int w = width();
    const int h = height();
    // u and l leave a gap between the buttons. With a height of 20 they are 9 and 11: the upper
    // frame ends on row 9, the lower one starts on row 11, and row 10 shows the background.
    const int u = P(50, h - 2);
    const int l = P(50, h + 2);
    const bool enabled = isEnabled();
    const bool toolbar = styleForToolbar_;
    DrawBackground(dc);
    if (state == 0 && toolbar) {
        DrawArrows(dc, enabled, std::nullopt);
        return;
    }
    // These greys are the disabled colours; an enabled control replaces both below.
    Argb frame = MakeARGB(255, 191, 191, 191);
    RgbColor face = RGB(210, 210, 210);
    if (enabled) {
        frame = toolbar ? MakeARGB(255, 164, 206, 249) : MakeARGB(255, 173, 173, 173);
        face = toolbar ? RGB(232, 239, 247) : RGB(225, 225, 225);
    }
    // Both buttons get their resting face and frame first, so the one that is neither hot nor
    // pressed needs no further painting.
    Gradient(dc, 1, 1, w - 1, u, Flat(face));
    Gradient(dc, 1, l, w - 1, h - 1, Flat(face));
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, Nearest(h / 2.0 - 1), 0, frame);
    GDIplusDraw::DrawRoundOutline(dc, 0, Nearest(h / 2.0 + 1), w - 1, h - 1, 0, frame);
    if (state == 0) {
        DrawArrows(dc, enabled, std::nullopt);
        return;
    }
    const bool pressed = state == 2;
    const RgbColor tint = pressed ? (toolbar ? RGB(173, 207, 242) : RGB(204, 228, 247))
                                  : (toolbar ? RGB(201, 224, 247) : RGB(229, 241, 251));
    // Left at 0 for a disabled control, the border is fully transparent and the grey frame already
    // drawn stays visible.
    Argb border = 0;
    if (enabled && pressed)
        border = toolbar ? MakeARGB(255, 98, 162, 228) : MakeARGB(255, 0, 84, 153);
    else if (enabled)
        border = toolbar ? MakeARGB(255, 164, 206, 249) : MakeARGB(255, 0, 120, 215);
    if (half_ == Half::Upper) {
        Gradient(dc, 1, 1, w - 1, Nearest(h / 2.0 - 1), Flat(tint));
        // With a height of 20 this outline falls on the same pixels as the resting frame, its
        // bottom edge on row 9, and so replaces it instead of adding a second line.
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, u, 0, border);
    } else {
        Gradient(dc, 1, l, w - 1, h - 1, Flat(tint));
        GDIplusDraw::DrawRoundOutline(dc, 0, l, w - 1, h - 1, 0, border);
    }
    DrawArrows(dc, true, std::nullopt);
}
