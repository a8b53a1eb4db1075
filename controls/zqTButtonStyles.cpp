// The looks of zqTButton by Style: 0 link text, 1 flat, 7 dark glass, 8 orange (the
// default), 9 yellow and orange bands, 10 flat light blue. State 0 is normal, 1 hot,
// 2 pressed or selected; part 0 is the main part of a split button, 1 its split part,
// which spans the last DownButtonWidth pixels.

#include "controls/GDIplusDraw.h"
#include "controls/StylePaint.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"

#include <QPainter>
#include <algorithm>

namespace {

using GdiPaint::RGB;
using GdiPaint::RgbColor;
using GDIplusDraw::Argb;
using GDIplusDraw::MakeARGB;

using GdiPaint::White;
using StylePaint::Band;
using StylePaint::Corners;
using StylePaint::Flat;
using StylePaint::Gradient;
// The arrow colour that styles 8, 9 and 10 hand to DrawDownArrow; on a disabled button that method
// ignores it and takes grey.
constexpr RgbColor ArrowBlue = RGB(21, 66, 139);

// A one-pixel frame; the fill that follows covers its inside.
void TButtonStylesBox(QPainter& dc, int x1, int y1, int x2, int y2, RgbColor pen)
{
    // The empty fill leaves the inside untouched, so a box can be drawn over a finished gradient
    // without wiping it.
    GdiPaint::Rectangle(dc, x1, y1, x2, y2, pen, std::nullopt);
}

// The flat framed part of a split button in styles 8 and 10.
void FramedPart(QPainter& dc, int part, int w, int h, int d, RgbColor frame, const Band& fill)
{
    // Both frames share one dividing column. With w = 100 and d = 16 the main part is framed from
    // 0 to 84 and filled from 1 to 83, while the split part is framed from 83 to 100 and filled
    // from 84 to 99. Without the extra -1 on the split part's left edge the divider would shift by
    // a pixel when the pointer changes parts.
    if (part == 0) {
        TButtonStylesBox(dc, 0, 0, w - d, h, frame);
        Gradient(dc, 1, 1, w - d - 1, h - 1, fill);
    } else {
        TButtonStylesBox(dc, w - d - 1, 0, w, h, frame);
        Gradient(dc, w - d, 1, w - 1, h - 1, fill);
    }
}

// Style 7's lower band of the pressed look.
constexpr zqKontrollerFelles::TriColor GlassPressedLower{RGB(22, 51, 156), RGB(22, 51, 156),
                                                         RGB(85, 198, 239), RGB(85, 198, 239)};
// Style 9's lower band of the pressed look, glowing towards the middle.
constexpr zqKontrollerFelles::TriColor BandsPressedLeft{RGB(249, 146, 45), RGB(249, 146, 45),
                                                        RGB(253, 209, 117), RGB(253, 247, 213)};
// Mirrors BandsPressedLeft by swapping the last two colours, so that the pale 253, 247, 213 of
// both halves meets at the seam. Change the two together.
constexpr zqKontrollerFelles::TriColor BandsPressedRight{RGB(249, 146, 45), RGB(249, 146, 45),
                                                         RGB(253, 247, 213), RGB(253, 209, 117)};
constexpr Band BandsPressedTop{RGB(252, 211, 167), RGB(250, 172, 94)};
constexpr Band BandsSplitTop{RGB(255, 254, 247), RGB(255, 247, 223)};
constexpr Band BandsSplitBottom{RGB(255, 238, 190), RGB(255, 246, 221)};
constexpr Argb BandsOuter = 0x9BC0A776;  // ARGB(155, 192, 167, 118)
constexpr Argb PressedGrey = 0xFF8C8C8C; // ARGB(255, 140, 140, 140)
// Shade1 to Shade3 are the three lines under the top edge of a pressed area, in rows 1, 2 and 3;
// Shade4 draws its warm side and bottom lines.
constexpr RgbColor Shade1 = RGB(182, 154, 120);
constexpr RgbColor Shade2 = RGB(222, 183, 136);
constexpr RgbColor Shade3 = RGB(245, 203, 155);
constexpr RgbColor Shade4 = RGB(250, 191, 98);

} // namespace

// Relies on Layout having set part_, the icon place and the caption rectangle beforehand; the
// painters below only read them. PaintLook calls this with a painter on a new bitmap, which is
// shown once this returns.
void zqTButton::PaintStyle(QPainter& dc, int state) const
{
    switch (style_) {
    case StyleLink:
        PaintLink(dc, state);
        break;
    case StyleFlat:
        PaintFlat(dc);
        break;
    case StyleDarkGlass:
        PaintDarkGlass(dc, state);
        break;
    case StyleOrange:
        PaintOrange(dc, state);
        break;
    case StyleBands:
        PaintBands(dc, state);
        break;
    case StyleLightBlue:
        PaintLightBlue(dc, state);
        break;
    // Not even the background is drawn here, so the bitmap is shown just as NewSurfaceBitmap made
    // it.
    default:
        break;
    }
}

// Underlined text, lighter under the pointer; no icon.
void zqTButton::PaintLink(QPainter& dc, int state) const
{
    // Underlines a copy of the font, so the link stays underlined even when another font has been
    // set after setStyle.
    QFont underlined = font();
    underlined.setUnderline(true);
    DrawButtonBackground(dc);
    // A pressed or selected link (state 2) goes back to the plain ForeColor. On a disabled button
    // DrawButtonText replaces either colour with grey.
    DrawButtonText(dc, state == 1 ? zqKontrollerFelles::LightenColor(foreColor_, 100) : foreColor_, underlined);
}

// Needs no state: PaintHot and PaintPressed refuse this style, and a selected button at rest,
// which arrives with state 2, looks the same as one that is not. The down arrow is not drawn in
// this style, even with DrawDownIcon set.
void zqTButton::PaintFlat(QPainter& dc) const
{
    DrawButtonBackground(dc);
    DrawButtonText(dc, foreColor_);
    DrawButtonIcon(dc);
}

// The background has to come first, because in transparent mode it clears the whole surface.
// Arrow, caption and icon come last so that they lie over the fills; at rest neither state branch
// runs and they stand on the bare background.
void zqTButton::PaintOrange(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    const RgbColor frame = enabled ? RGB(0, 0, 128) : RGB(182, 182, 182);
    const Band hot{RGB(255, 241, 198), RGB(255, 213, 154)};
    const Band pressed{RGB(255, 175, 88), RGB(255, 211, 138)};
    // The pressed gradient turned upside down, which tells a button that stays down from one being
    // held; a disabled one is plain white inside its frame.
    const Band selected = enabled ? Band{RGB(255, 211, 138), RGB(255, 175, 88)} : Flat(White);
    const Band splitBase{RGB(255, 241, 248), RGB(255, 253, 194)};
    const int w = width();
    const int h = height();
    const int d = downButtonWidth_;
    DrawButtonBackground(dc);
    if (state == 1) {
        TButtonStylesBox(dc, 0, 0, w, h, frame);
        if (!downButton_) {
            Gradient(dc, 1, 1, w - 1, h - 1, hot);
        } else {
            // The base covers both parts and FramedPart then paints over the lit one, so the part
            // without the pointer keeps this paler look.
            Gradient(dc, 1, 1, w - 1, h - 1, splitBase);
            FramedPart(dc, part_, w, h, d, frame, hot);
        }
    } else if (state == 2) {
        TButtonStylesBox(dc, 0, 0, w, h, frame);
        Gradient(dc, 1, 1, w - 1, h - 1, hot);
        // Tested before the split, so a selected split button is filled across both parts and
        // part_ plays no role. From the outside in it shows the frame, a white line and the fill,
        // which therefore starts at 2.
        if (Selected()) {
            TButtonStylesBox(dc, 1, 1, w - 1, h - 1, White);
            Gradient(dc, 2, 2, w - 2, h - 2, selected);
        } else if (!downButton_) {
            Gradient(dc, 1, 1, w - 1, h - 1, pressed);
        } else {
            TButtonStylesBox(dc, 0, 0, w, h, frame);
            Gradient(dc, 1, 1, w - 1, h - 1, splitBase);
            FramedPart(dc, part_, w, h, d, frame, pressed);
        }
    }
    DrawDownArrow(dc, enabled, ArrowBlue);
    DrawButtonText(dc, foreColor_);
    DrawButtonIcon(dc);
}

void zqTButton::PaintLightBlue(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    const RgbColor frame = enabled ? RGB(164, 206, 249) : RGB(182, 182, 182);
    // A split part under the pointer already takes the `pressed` fill, so a part that is held down
    // needs this darker frame and the darker splitPress fill to stand out from it.
    const RgbColor splitPressFrame = RGB(98, 162, 228);
    const Band hot = Flat(RGB(232, 239, 247));
    const Band pressed = Flat(RGB(201, 224, 247));
    const Band splitPress = Flat(RGB(173, 207, 242));
    const Band selected = enabled ? pressed : Flat(White);
    const int w = width();
    const int h = height();
    const int d = downButtonWidth_;
    DrawButtonBackground(dc);
    if (state == 1) {
        TButtonStylesBox(dc, 0, 0, w, h, frame);
        Gradient(dc, 1, 1, w - 1, h - 1, hot);
        if (downButton_)
            FramedPart(dc, part_, w, h, d, frame, pressed);
    } else if (state == 2) {
        if (!downButton_) {
            TButtonStylesBox(dc, 0, 0, w, h, frame);
            Gradient(dc, 1, 1, w - 1, h - 1, hot);
        }
        // As in style 8, being selected outranks the split, and the fill starts at 2 to leave the
        // white line at 1 visible.
        if (Selected()) {
            TButtonStylesBox(dc, 1, 1, w - 1, h - 1, White);
            Gradient(dc, 2, 2, w - 2, h - 2, selected);
        } else if (!downButton_) {
            Gradient(dc, 1, 1, w - 1, h - 1, pressed);
        } else {
            TButtonStylesBox(dc, 0, 0, w, h, frame);
            Gradient(dc, 1, 1, w - 1, h - 1, hot);
            FramedPart(dc, part_, w, h, d, splitPressFrame, splitPress);
        }
    }
    DrawDownArrow(dc, enabled, ArrowBlue);
    DrawButtonText(dc, foreColor_);
    DrawButtonIcon(dc);
}

// The glass is drawn only for states 1 and 2. At rest the caption and arrow take ForeColor on the
// bare background, while on the glass the caption is white, whatever ForeColor is.
void zqTButton::PaintDarkGlass(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    const Argb inner = MakeARGB(170, 255, 255, 255);
    Argb outer = MakeARGB(125, 0, 0, 0);
    const Band baseTop{RGB(169, 173, 185), RGB(123, 134, 157)};
    const Band baseBottom{RGB(65, 68, 115), RGB(148, 153, 200)};
    const Band hotTop{RGB(145, 151, 167), RGB(78, 88, 108)};
    const Band hotBottom{RGB(18, 19, 32), RGB(128, 137, 206)};
    const Band pressedTop{RGB(100, 138, 218), RGB(84, 111, 185)};
    const int w = width();
    const int h = height();
    const int d = downButtonWidth_;
    // The seam of the two bands: the upper one ends at m and the lower one starts there, so no row
    // between them stays unpainted.
    const int m = zqKontrollerFelles::PercentToValue(50, h);
    DrawButtonBackground(dc);
    if (state != 1 && state != 2) {
        DrawDownArrow(dc, enabled, foreColor_);
        DrawButtonText(dc, foreColor_);
        DrawButtonIcon(dc);
        return;
    }
    // Captures by reference, so a change to `outer` made before the call is the colour that gets
    // drawn; the disabled branch depends on this.
    const auto closing = [&] {
        DrawDownArrow(dc, enabled, White);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, outer);
        GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - 2, h - 2, 3, inner);
    };
    // The lit part of a split button: its own upper band (the lower one is drawn by the
    // caller), the whole button's outer outline and the part's inner outline.
    const int partLeft = part_ == 0 ? 1 : w - d;
    // With w = 100 and d = 16 the main part is lit from 1 to 83 and the split part from 84 to 99,
    // which leaves a narrow strip of the base bands between them.
    const int partRight = part_ == 0 ? w - d - 1 : w - 1;
    const auto partOutlines = [&] {
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 3, outer);
        if (part_ == 0)
            GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - d, h - 2, 3, inner);
        else
            GDIplusDraw::DrawRoundOutline(dc, w - d, 1, w, h - 2, 3, inner);
    };
    if (state == 1) {
        if (!downButton_) {
            Gradient(dc, 1, 1, w - 1, m, hotTop);
            Gradient(dc, 1, m, w - 1, h - 1, hotBottom);
            closing();
        } else {
            Gradient(dc, 1, 1, w - 1, m, baseTop);
            Gradient(dc, 1, m, w - 1, h - 1, baseBottom);
            Gradient(dc, partLeft, 1, partRight, m, hotTop);
            Gradient(dc, partLeft, m, partRight, h - 1, hotBottom);
            partOutlines();
        }
        // Reached by both kinds of button after an outer outline has already been drawn. That
        // colour is translucent, so the passes add up: black at alpha 125 covers about 49 percent
        // once and about 74 percent twice. Adding or dropping a pass changes the edge's darkness.
        closing();
    } else if (!enabled) {
        // A disabled button gets here when it is selected, since PaintResting then asks for state
        // 2. The fill starts at 2 because the two outlines lie at 0 and 1, and the split is not
        // shown.
        Gradient(dc, 2, 2, w - 2, m, {RGB(250, 250, 250), RGB(240, 240, 240)});
        Corners(dc, 2, m, w - 2, h - 2,
                {RGB(210, 210, 210), RGB(210, 210, 210), RGB(230, 230, 230), RGB(230, 230, 230)});
        outer = MakeARGB(255, 140, 140, 140);
        closing();
    } else {
        // The base goes under the pressed bands: the part of a split button that is not pressed
        // keeps it, and on a whole button it fills the one-pixel margin around the lower band,
        // which starts at 2.
        Gradient(dc, 1, 1, w - 1, m, baseTop);
        Gradient(dc, 1, m, w - 1, h - 1, baseBottom);
        if (!downButton_) {
            Gradient(dc, 1, 1, w - 1, m, pressedTop);
            Corners(dc, 2, m, w - 2, h - 2, GlassPressedLower);
        } else {
            Gradient(dc, partLeft, 1, partRight, m, pressedTop);
            if (part_ == 0)
                Corners(dc, 2, m, w - d, h, GlassPressedLower);
            else
                Corners(dc, w - d, m, w, h, GlassPressedLower);
            partOutlines();
        }
        closing();
    }
    // White is for an enabled button; DrawButtonText takes grey instead when it is disabled.
    DrawButtonText(dc, White);
    DrawButtonIcon(dc);
}

// The arrow is drawn inside the branches rather than once at the end, so that in the hot look the
// outer outline comes after it. Caption and icon are common to all states and always go on top.
void zqTButton::PaintBands(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    const Band hotTop{RGB(255, 252, 217), RGB(255, 231, 141)};
    const Band hotBottom{RGB(255, 215, 76), RGB(255, 231, 147)};
    const int w = width();
    const int h = height();
    const int d = downButtonWidth_;
    const int m = zqKontrollerFelles::PercentToValue(50, h);
    DrawButtonBackground(dc);
    if (state == 1) {
        if (!downButton_) {
            Gradient(dc, 1, 1, w - 1, m, hotTop);
            Gradient(dc, 1, m, w - 1, h - 1, hotBottom);
            GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - 2, h - 2, 2, GDIplusDraw::OpaqueWhite);
        } else {
            // Pale bands for the whole button first; the lit part is then covered with the
            // stronger hot bands and gets a white inner outline of its own.
            Gradient(dc, 1, 1, w - 1, m, BandsSplitTop);
            Gradient(dc, 1, m, w - 1, h - 1, BandsSplitBottom);
            if (part_ == 0) {
                Gradient(dc, 1, 1, w - d, m, hotTop);
                Gradient(dc, 1, m, w - d, h - 1, hotBottom);
                GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - d - 2, h - 2, 2, GDIplusDraw::OpaqueWhite);
            } else {
                Gradient(dc, w - d, 1, w, m, hotTop);
                Gradient(dc, w - d, m, w, h - 1, hotBottom);
                GDIplusDraw::DrawRoundOutline(dc, w - d + 1, 1, w - 2, h - 2, 2, GDIplusDraw::OpaqueWhite);
            }
        }
        DrawDownArrow(dc, enabled, ArrowBlue);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 2, BandsOuter);
    } else if (state == 2 && !enabled) {
        Gradient(dc, 2, 2, w - 2, m, {RGB(250, 250, 250), RGB(240, 240, 240)});
        Gradient(dc, 1, m, w - 1, h - 1, {RGB(210, 210, 210), RGB(230, 230, 230)});
        GDIplusDraw::DrawRoundOutline(dc, 1, 1, w - 2, h - 2, 2, GDIplusDraw::OpaqueWhite);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 2, PressedGrey);
    } else if (state == 2) {
        PaintBandsPressed(dc);
        DrawDownArrow(dc, enabled, ArrowBlue);
    } else {
        // At rest there are no bands and no outline, just the arrow, caption and icon on the
        // background.
        DrawDownArrow(dc, enabled, ArrowBlue);
    }
    DrawButtonText(dc, foreColor_);
    DrawButtonIcon(dc);
}

// Style 9's pressed look of the whole button, or of the part of a split button.
void zqTButton::PaintBandsPressed(QPainter& dc) const
{
    const int w = width();
    const int h = height();
    const int d = downButtonWidth_;
    // The same seam as in PaintBands, so the bands do not jump when the look changes from hot to
    // pressed.
    const int m = zqKontrollerFelles::PercentToValue(50, h);
    // The bands, the shade lines along the top and the warm edge lines of a pressed area
    // whose right edge is `right`; the lower band splits at `middle` and ends at `lowerRight`.
    const auto pressedArea = [&](int right, int middle, int lowerRight) {
        Gradient(dc, 2, 2, right, m, BandsPressedTop);
        Corners(dc, 2, m, middle, h - 2, BandsPressedLeft);
        Corners(dc, middle, m, lowerRight, h - 2, BandsPressedRight);
        // The lines come after the bands because they run over their top rows and edges. The side
        // lines start at row 3, below the two darkest shades.
        GdiPaint::Line(dc, 1, 1, right - 1, 1, Shade1);
        GdiPaint::Line(dc, 1, 2, right - 1, 2, Shade2);
        GdiPaint::Line(dc, 1, 3, right - 1, 3, Shade3);
        GdiPaint::Line(dc, right - 2, 3, right - 2, h - 1, Shade4);
        GdiPaint::Line(dc, 1, 3, 1, h - 1, Shade4);
        GdiPaint::Line(dc, 1, h - 2, right - 2, h - 2, Shade4);
    };
    if (!downButton_) {
        // For w = 100 the lower halves meet at 50 and end at 98, two pixels short of the right
        // edge. The outline is drawn afterwards and closes the border.
        pressedArea(w, w / 2, w - 2);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 2, MakeARGB(255, 142, 129, 101));
        return;
    }
    Gradient(dc, 1, 1, w - 1, m, BandsSplitTop);
    Gradient(dc, 1, m, w - 1, h - 1, BandsSplitBottom);
    if (part_ == 0) {
        // With w = 100 and d = 16 the area ends at 84 and its halves meet at 42. The opaque grey
        // outline follows the translucent outer one, so it stays on top where they share an edge.
        pressedArea(w - d, (w - d) / 2, w - d);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 2, BandsOuter);
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - d - 1, h - 1, 2, PressedGrey);
        return;
    }
    // The centre of the split part, computed in floating point so that an odd width is not cut
    // down before rounding: w = 100 and d = 16 give 92, and d = 17 gives 91.5, which also rounds
    // to 92.
    const int middle = int(platform::RoundHalfEven(w - d / 2.0));
    // Drawn by hand because pressedArea is fixed to the button's left edge, while this area starts
    // at w - d. It leaves out the warm side lines.
    Gradient(dc, w - d, 2, w, m, BandsPressedTop);
    Corners(dc, w - d, m, middle, h - 2, BandsPressedLeft);
    Corners(dc, middle, m, w, h - 2, BandsPressedRight);
    GdiPaint::Line(dc, w - d, 1, w, 1, Shade1);
    GdiPaint::Line(dc, w - d, 2, w - 1, 2, Shade2);
    GdiPaint::Line(dc, w - d, 3, w - 1, 3, Shade3);
    GDIplusDraw::DrawRoundOutline(dc, 0, 0, w - 1, h - 1, 2, BandsOuter);
    GDIplusDraw::DrawRoundOutline(dc, w - d, 0, w - 1, h - 1, 2, PressedGrey);
    // Drawn last and kept one pixel inside the grey outline: for w = 100 and d = 16 it runs from
    // 85 to 98, between the outline's sides at 84 and 99.
    GdiPaint::Line(dc, w - d + 1, h - 2, w - 2, h - 2, Shade4);
}
