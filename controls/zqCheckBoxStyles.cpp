// The looks of zqCheckBox by Style: check boxes 0 (classic), 1 (glossy) and 7 (flat),
// option buttons 2 (classic), 3 (glossy) and 8 (flat), the vertical tab head 4, the
// horizontal tab head 5 and the underlined text button 6. State 0 is the resting look,
// 1 hot, 2 pressed or selected. Every look starts with the background.

#include "controls/StylePaint.h"
#include "controls/zqCheckBox.h"
#include "platform/text/Format.h"

#include <QPainter>
#include <algorithm>

namespace {

using GdiPaint::GdiRect;
using GdiPaint::RGB;
using GdiPaint::RgbColor;
using GDIplusDraw::Argb;
using GDIplusDraw::ColorToARGB;
using zqKontrollerFelles::TriColor;

using GdiPaint::White;
constexpr RgbColor DisabledGrey = RGB(182, 180, 167);
constexpr RgbColor FlatDark = RGB(51, 51, 51);
constexpr RgbColor FlatBlue = RGB(0, 120, 215);
constexpr RgbColor FlatPressed = RGB(204, 228, 247);
// An alpha of 0, given as the pen of fills whose edge must not show; the outline, where one is
// wanted, is drawn separately.
constexpr Argb Invisible = 0x00000000;

using GdiPaint::Nearest;
using StylePaint::AllCorners;
using StylePaint::Band;
using StylePaint::Gradient;

Argb Opaque(RgbColor colour)
{
    return ColorToARGB(colour, 255);
}

// Takes the rectangle before the colours, while GradientTriColor wants them the other way round.
// The four colours go through in the order the caller lists them.
void CheckBoxCorners(QPainter& dc, const GdiRect& rect, const TriColor& colours)
{
    zqKontrollerFelles::GradientTriColor(dc, colours, rect);
}

// Frame and fill get the same colour, so the box has no visible edge of its own; the callers draw
// the mark's frame over it afterwards.
void Box(QPainter& dc, const GdiRect& rect, RgbColor colour)
{
    GdiPaint::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom, colour, colour);
}

// A rounded rectangle filled top to bottom from the first fill colour to the second.
void RoundGradient(QPainter& dc, int x1, int y1, int x2, int y2, int radius, Argb pen, Argb top, Argb bottom)
{
    GDIplusDraw::DrawRoundRect(dc, x1, y1, x2, y2, radius, GDIplusDraw::FillLinear, 1, GDIplusDraw::PenSolid,
                               pen, 0, top, bottom);
}

// The same colour is passed for both ends of the fill, and one size for width and height, so the
// result is an evenly filled circle.
void SolidEllipse(QPainter& dc, int x, int y, int size, Argb pen, Argb fill)
{
    GDIplusDraw::DrawEllipse(dc, x, y, size, size, GDIplusDraw::FillSolid, 1, GDIplusDraw::PenSolid, pen, 0,
                             0, fill, fill);
}

// The two halves of the glossy box and circle.
struct Gloss {
    Band upper;
    Band lower;
};

// State 1 falls through to the resting colours, which is why the glossy looks do not change under
// the pointer. restingLowerTop matters just for an unselected mark outside state 2: the box passes
// 219 grey and the circle 209, and the lower half then runs from that grey to white.
Gloss GlossBands(int state, bool value, RgbColor restingLowerTop)
{
    if (state == 2) {
        return value
                   ? Gloss{{RGB(199, 200, 219), RGB(106, 145, 192)}, {RGB(55, 108, 184), RGB(208, 237, 237)}}
                   : Gloss{{RGB(221, 221, 221), RGB(202, 202, 202)},
                           {RGB(185, 185, 185), RGB(225, 225, 225)}};
    }
    return value ? Gloss{{RGB(211, 225, 244), RGB(134, 183, 231)}, {RGB(77, 149, 226), RGB(185, 255, 255)}}
                 : Gloss{{RGB(252, 252, 252), RGB(234, 234, 234)}, {restingLowerTop, White}};
}

} // namespace

void zqCheckBox::PaintStyle(QPainter& dc, int state) const
{
    // The background has to come first, since each look paints over it and some fills are
    // translucent or leave parts of the control bare. A Style without a case ends up with the
    // background alone, without a caption.
    DrawCheckBackground(dc);
    switch (style_) {
    case StyleCheckClassic:
        PaintCheckClassic(dc, state);
        break;
    case StyleCheckGlossy:
        PaintCheckGlossy(dc, state);
        break;
    case StyleOptionClassic:
        PaintOptionClassic(dc, state);
        break;
    case StyleOptionGlossy:
        PaintOptionGlossy(dc, state);
        break;
    case StyleTabVertical:
    case StyleTabHorizontal:
        PaintTabHead(dc, state);
        break;
    case StyleTextButton:
        PaintTextButton(dc, state);
        break;
    case StyleCheckFlat:
        PaintCheckFlat(dc, state);
        break;
    case StyleOptionFlat:
        PaintOptionFlat(dc, state);
        break;
    default:
        break;
    }
}

// Check and option looks: the caption follows the mark, or starts at IconSpace when
// IconAlign puts the mark at the right.
int zqCheckBox::MarkCaptionLeft(int afterMark) const
{
    // IconAlign 0 and 1 count as a mark at the left. With IconSpace 4 and a mark size of 12, a
    // check box passes 12 + 4 + 3, so its caption starts at 19; with any other IconAlign it starts
    // at 4.
    return iconAlign_ != 0 && iconAlign_ != 1 ? iconSpace_ : afterMark;
}

// The inside of the check box's square.
GdiPaint::GdiRect zqCheckBox::CheckInside() const
{
    const int m = MarkSize();
    // The frame runs from b0 to b0 + m, and the rectangle starts one pixel inside it. With a mark
    // size of 12 and a width of 100, b0 is 87 and the inside runs from 88 to 99; at the left it
    // runs from 1 to 12. Must agree with DrawCheckFrame, or fill and frame drift apart.
    const int b0 = MarkAtRight() ? width() - m - 1 : 0;
    return {b0 + 1, 1, b0 + m, m};
}

// The square's one-pixel frame, drawn as the platform's lines.
void zqCheckBox::DrawCheckFrame(QPainter& dc, RgbColor colour) const
{
    const int m = MarkSize();
    const int w = width();
    if (MarkAtRight()) {
        // Starts at the top right corner and goes down, left, up and back. The last stretch aims
        // at w, one past the last column, but the corner at w - 1 is already covered by the first
        // stretch.
        GdiPaint::Polyline(dc, {{w - 1, 0}, {w - 1, m}, {w - m - 1, m}, {w - m - 1, 0}, {w, 0}}, colour);
        return;
    }
    GdiPaint::Polyline(dc, {{0, 0}, {m, 0}, {m, m}, {0, m}, {0, 0}}, colour);
}

void zqCheckBox::PaintCheckClassic(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    const RgbColor frame = enabled ? RGB(28, 81, 128) : DisabledGrey;
    const RgbColor mark = enabled ? RGB(33, 161, 33) : DisabledGrey;
    const GdiRect inside = CheckInside();
    // The state is tested before the enabled flag, so the plain white box belongs to the disabled
    // control at rest.
    if (state == 1) {
        CheckBoxCorners(dc, inside, {RGB(255, 240, 207), RGB(251, 200, 99), RGB(251, 200, 99), RGB(248, 179, 48)});
        const int w = width();
        // The hot look is two fills: the orange one over the whole inside, then this grey one on
        // top, leaving an orange ring. With a mark size of 12 the inside is 1 to 12 and this 3 to
        // 10, so the ring is 2 pixels wide. These coordinates are fixed and do not follow
        // MarkSize.
        const GdiRect inner = MarkAtRight() ? GdiRect{w - 10, 3, w - 3, 10} : GdiRect{3, 3, 10, 10};
        CheckBoxCorners(dc, inner, {RGB(224, 224, 219), RGB(241, 241, 239), RGB(241, 241, 239), RGB(253, 253, 252)});
    } else if (state == 2) {
        CheckBoxCorners(dc, inside, {RGB(176, 176, 167), RGB(215, 213, 200), RGB(215, 213, 200), RGB(241, 239, 223)});
    } else if (enabled) {
        CheckBoxCorners(dc, inside, {RGB(215, 215, 210), RGB(241, 241, 239), RGB(241, 241, 239), White});
    } else {
        Box(dc, inside, White);
    }
    if (value_)
        DrawCheckMark(dc, MarkAtRight(), mark);
    // The frame follows the fill and the mark, so neither can cover it.
    DrawCheckFrame(dc, frame);
    DrawCheckText(dc, MarkCaptionLeft(MarkSize() + iconSpace_ + 3), 0);
}

// No hot look: the resting look is shown under the pointer too.
void zqCheckBox::PaintCheckGlossy(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    const Argb outline = enabled ? Opaque(RGB(0, 64, 179)) : Opaque(DisabledGrey);
    const RgbColor mark = enabled ? RGB(0, 0, 0) : DisabledGrey;
    const int m = MarkSize();
    const int w = width();
    // The row where the two gloss bands meet: a mark size of 12 gives 6, so the upper band fills 1
    // to 6 and the lower 6 to 12. Both use the same h, so no gap opens between them.
    const int h = Nearest(m / 2.0);
    const GdiRect inside = CheckInside();
    if (state == 0 && !enabled) {
        Box(dc, inside, White);
    } else {
        const Gloss bands = GlossBands(state, value_, RGB(219, 219, 219));
        Gradient(dc, inside.left, 1, inside.right, h, bands.upper);
        Gradient(dc, inside.left, h, inside.right, m, bands.lower);
    }
    const bool markRight = iconAlign_ != 0 && iconAlign_ != 1;
    if (value_)
        DrawCheckMark(dc, markRight, mark);
    if (markRight)
        GDIplusDraw::DrawRoundOutline(dc, w - m - 1, 0, w - 1, m, 2, outline);
    else
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, m, m, 2, outline);
    DrawCheckText(dc, MarkCaptionLeft(m + iconSpace_ + 3), 0);
}

void zqCheckBox::PaintCheckFlat(QPainter& dc, int state) const
{
    // The colour of the resting look; states 1 and 2 replace it with FlatBlue below, for frame and
    // mark alike.
    RgbColor colour = isEnabled() ? FlatDark : DisabledGrey;
    const GdiRect inside = CheckInside();
    if (state == 0) {
        Box(dc, inside, White);
    } else {
        // One colour at all four corners makes the gradient an even fill. In state 1 it is white
        // as at rest, so hovering shows just in the blue frame and mark.
        CheckBoxCorners(dc, inside, AllCorners(state == 1 ? White : FlatPressed));
        colour = FlatBlue;
    }
    if (value_)
        DrawCheckMark(dc, MarkAtRight(), colour);
    DrawCheckFrame(dc, colour);
    DrawCheckText(dc, MarkCaptionLeft(MarkSize() + iconSpace_ + 3), 0);
}

// The option circle's left edge: at the right edge when IconAlign is not 0.
int zqCheckBox::CircleLeft() const
{
    // The circle's box is two pixels larger than MarkSize. With a mark size of 12 and a width of
    // 100 it starts at 86, and a circle 13 across reaches 99, the last column.
    return MarkAtRight() ? width() - (MarkSize() + 2) : 0;
}

// The 5 × 5 dot of a selected option button, centred in the circle.
void zqCheckBox::DrawOptionDot(QPainter& dc, Argb colour) const
{
    if (!value_)
        return;
    const double n = MarkSize() + 2;
    // With a mark size of 12, n is 14 and the dot starts at 7 - 3 = 4, leaving 4 units on either
    // side of its 5 in a circle 13 across. At the right, a width of 100 gives 89.5, so the column
    // depends on how Nearest rounds a half.
    const int x = MarkAtRight() ? Nearest(width() - 1 - n / 2 - 2.5) : Nearest(n / 2 - 3);
    SolidEllipse(dc, x, Nearest(n / 2 - 3), 5, colour, colour);
}

void zqCheckBox::PaintOptionClassic(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    const Argb outline = Opaque(enabled ? RGB(28, 81, 128) : DisabledGrey);
    const Argb dot = Opaque(enabled ? RGB(33, 161, 33) : DisabledGrey);
    // Any state other than 1 and 2 takes the resting fill, and a disabled button shares these
    // fills: disabling greys just the outline and the dot.
    const Band fill = state == 1   ? Band{RGB(255, 240, 207), RGB(248, 179, 48)}
                      : state == 2 ? Band{RGB(176, 176, 167), RGB(241, 239, 223)}
                                   : Band{RGB(215, 215, 210), White};
    const int n = MarkSize() + 2;
    // The size is n - 1 because the outline is drawn on the edge itself: from 0 to 13 it touches
    // 14 columns, which is the whole of n when MarkSize is 12.
    GDIplusDraw::DrawEllipse(dc, CircleLeft(), 0, n - 1, n - 1, GDIplusDraw::FillLinear, 1,
                             GDIplusDraw::PenSolid, outline, 0, 0, Opaque(fill.top), Opaque(fill.bottom));
    DrawOptionDot(dc, dot);
    DrawCheckText(dc, MarkCaptionLeft(iconSpace_ + 15), 0);
}

// No hot look. The circle is two half-rounded rectangles, each its own gradient.
void zqCheckBox::PaintOptionGlossy(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    const Argb outline = Opaque(enabled ? RGB(0, 64, 179) : DisabledGrey);
    const Argb dot = Opaque(enabled ? RGB(0, 0, 0) : DisabledGrey);
    const int w = width();
    // This look works with a fixed circle of 13, whatever MarkSize says; the outline and the dot
    // below use the same w - 14, so the three must be changed together.
    const int c0 = MarkAtRight() ? w - 14 : 0;
    if (enabled) {
        const Gloss bands = GlossBands(state, value_, RGB(209, 209, 209));
        // The upper half spans 0 to 7 and the lower 6 to 13, overlapping by one so that no
        // background shows between them. Their pens are invisible because a pen would draw a seam
        // across the middle; the single outline further down closes the circle.
        GDIplusDraw::DrawRoundRectEx(dc, c0, 0, c0 + 13, 7, 6, true, false, GDIplusDraw::FillLinear, 1,
                                     GDIplusDraw::PenSolid, Invisible, 0, Opaque(bands.upper.top),
                                     Opaque(bands.upper.bottom));
        GDIplusDraw::DrawRoundRectEx(dc, c0, 6, c0 + 13, 13, 6, false, true, GDIplusDraw::FillLinear, 1,
                                     GDIplusDraw::PenSolid, Invisible, 0, Opaque(bands.lower.top),
                                     Opaque(bands.lower.bottom));
    } else if (state == 0) {
        // Inset by one pixel on the left and top, leaving room for the grey outline drawn later.
        GDIplusDraw::DrawRoundRect(dc, c0 + 1, 1, c0 + 13, 13, 6, GDIplusDraw::FillSolid, 1,
                                   GDIplusDraw::PenSolid, Opaque(White), 0, Opaque(White), Opaque(White));
    }
    // Four pixels in from the circle's left edge on both sides: w - 10 is w - 14 + 4.
    if (value_)
        SolidEllipse(dc, MarkAtRight() ? w - 10 : 4, 4, 5, dot, dot);
    if (MarkAtRight())
        GDIplusDraw::DrawRoundOutline(dc, w - 14, 0, w - 1, 13, 6, outline);
    else
        GDIplusDraw::DrawRoundOutline(dc, 0, 0, 13, 13, 6, outline);
    DrawCheckText(dc, MarkCaptionLeft(iconSpace_ + 15), 0);
}

void zqCheckBox::PaintOptionFlat(QPainter& dc, int state) const
{
    // A state other than 0 wins over the enabled flag. Outline and dot share this colour, and
    // state 2 differs from state 1 by its fill alone.
    const RgbColor colour = state != 0 ? FlatBlue : isEnabled() ? FlatDark : DisabledGrey;
    const int n = MarkSize() + 2;
    SolidEllipse(dc, CircleLeft(), 0, n - 1, Opaque(colour), Opaque(state == 2 ? FlatPressed : White));
    DrawOptionDot(dc, Opaque(colour));
    // The caption offset follows MarkSize here, while the classic and glossy option looks use a
    // fixed 15; with a mark size of 12 this caption stands one pixel further left.
    DrawCheckText(dc, MarkCaptionLeft(n + iconSpace_), 0);
}

// A tab at the left side of a panel (Style 4) or above it (Style 5): the body's corners
// on the panel's side fall outside the control, and the selected head merges with the
// panel through its light open edge while the others keep a border line there.
void zqCheckBox::PaintTabHead(QPainter& dc, int state) const
{
    const bool enabled = isEnabled();
    const bool vertical = style_ == StyleTabVertical;
    const int w = width();
    const int h = height();
    // The tab colours are translated at each paint, so a changed property or system colour shows
    // the next time the head is drawn.
    const RgbColor border = enabled ? zqKontrollerFelles::TranslateColor(tabBorderColor_) : DisabledGrey;
    const Band strip = enabled ? Band{White, zqKontrollerFelles::TranslateColor(tabSelectedColor_)}
                               : Band{RGB(240, 240, 240), RGB(170, 170, 170)};
    const Band hotStrip =
        enabled ? Band{RGB(255, 240, 207), RGB(248, 179, 48)} : Band{White, RGB(179, 179, 179)};
    const RgbColor openEdge = enabled ? RGB(252, 252, 254) : White;

    // The overshoot must exceed the corner radius of 3. At a width of 100 the vertical body ends
    // at 104 and its right corners begin about 101, outside the control, so that side looks
    // straight and has no pen line until edge draws one.
    const auto body = [&](Argb pen, Argb top, Argb bottom) {
        if (vertical)
            RoundGradient(dc, 0, 0, w + 4, h - 1, 3, pen, top, bottom);
        else
            RoundGradient(dc, 0, 0, w - 1, h + 6, 3, pen, top, bottom);
    };
    // The coloured strip lies on the side away from the panel: left for the vertical head, top for
    // the horizontal one. Its gradient runs top to bottom in both cases, so along the strip in the
    // first and across it in the second.
    const auto drawStrip = [&](const Band& colours) {
        if (vertical)
            RoundGradient(dc, 1, 0, 5, h - 1, 2, Invisible, Opaque(colours.top), Opaque(colours.bottom));
        else
            RoundGradient(dc, 1, 1, w - 2, 5, 3, Invisible, Opaque(colours.top), Opaque(colours.bottom));
    };
    // Must follow body, which would otherwise paint over it. The horizontal line starts at 1,
    // leaving the body's left border column as it is.
    const auto edge = [&](RgbColor colour) {
        if (vertical)
            GdiPaint::Line(dc, w - 1, 0, w - 1, h, colour);
        else
            GdiPaint::Line(dc, 1, h - 1, w - 1, h - 1, colour);
    };

    // Three looks: resting, hot for an unselected head, and selected. The last also takes a
    // selected head under the pointer, which therefore does not turn orange, and a head in state 2
    // whatever its value.
    if (state == 0) {
        const RgbColor far = !enabled ? White : vertical ? RGB(206, 205, 200) : RGB(236, 235, 230);
        // An alpha of 200 out of 255 lets about a fifth of the background through, which sets
        // resting heads back from the opaque hot and selected ones.
        body(ColorToARGB(border, 200), ColorToARGB(White, 200), ColorToARGB(far, 200));
        edge(value_ ? openEdge : border);
    } else if (state == 1 && !value_) {
        body(Opaque(border), Opaque(White), Opaque(vertical ? RGB(226, 225, 220) : RGB(236, 235, 230)));
        drawStrip(hotStrip);
        edge(border);
    } else {
        body(Opaque(border), Opaque(White), Opaque(White));
        drawStrip(strip);
        edge(openEdge);
    }
    // Caption and icon come last, as the body and strip would cover them. They use the control's
    // own layout, not the mark offsets of the check and option looks.
    DrawCheckText(dc, captionX_, captionY_);
    DrawCheckIcon(dc);
}

// Underlined text, lighter under the pointer; a disabled caption is drawn as the others
// are, one pixel higher.
void zqCheckBox::PaintTextButton(QPainter& dc, int state) const
{
    if (!isEnabled()) {
        DrawCheckText(dc, captionX_, captionY_ - 1);
        return;
    }
    // An empty caption ends here, before anything is drawn or noted.
    if (caption_.isEmpty())
        return;
    RgbColor colour = zqKontrollerFelles::TranslateColor(foreColor_);
    // State 2 keeps the plain text colour, so a press undoes the lightening of the hover.
    if (state == 1)
        colour = zqKontrollerFelles::LightenColor(colour, 130);
    const QFont captionFont = CaptionFont(true);
    GdiPaint::DrawStateText(dc, captionX_, captionY_, displayCaption_, captionFont, colour, false);
    // Must get the same text and font as the drawing above, so that what is noted matches what is
    // shown. The rectangle reaches from the caption's left to the control's right edge: 95 wide
    // for a caption at 5 in a width of 100.
    NoteCaption(displayCaption_, captionFont,
                QRect(captionX_, captionY_, width() - captionX_, captionHeight_));
}
