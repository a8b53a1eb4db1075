// The paint half of zqTButton: the layout of icon and caption, the off-screen paint and
// the pieces every look is drawn from (background, caption, icon, down arrow).

#include "controls/FontStyleBits.h"
#include "controls/GDIplusDraw.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

using GdiPaint::Nearest;

using zqKontrollerFelles::ArrowKey;

int LineHeight(const QFont& font)
{
    return int(std::ceil(QFontMetricsF(font).height()));
}

} // namespace

// The split part, or the down arrow alone, keeps DownButtonWidth pixels at the right.
int zqTButton::ReservedWidth() const
{
    return downButton_ || drawDownIcon_ ? downButtonWidth_ : 0;
}

GdiPaint::GdiRect zqTButton::captionRect() const
{
    return {Nearest(captionLeft_), Nearest(captionTop_), Nearest(captionRight_), Nearest(captionBottom_)};
}

// Places the icon and the caption for the present paint; an IconAlign or Align outside
// the known values keeps the places of the paint before.
void zqTButton::Layout(float x)
{
    part_ = ReservedWidth() > 0 && x > float(width() - ReservedWidth()) ? 1 : 0;
    if (const std::optional<QSize> size = icon_.layoutSize()) {
        iconWidth_ = size->width();
        iconHeight_ = size->height();
    }
    PlaceIcon();
    PlaceCaption();
}

// Beside the caption the icon keeps IconEdgeSpace from its edge; without a caption it is
// aligned like one.
void zqTButton::PlaceIcon()
{
    const int w = width();
    const int h = height();
    const int r = ReservedWidth();
    const int centredX = Nearest(w / 2 - iconWidth_ / 2 - r / 2.0);
    const int middleY = h / 2 - iconHeight_ / 2;
    if (caption_.isEmpty()) {
        iconY_ = middleY;
        if (align_ == 0)
            iconX_ = alignSpace_;
        else if (align_ == 1)
            iconX_ = centredX;
        else if (align_ == 2)
            iconX_ = w - iconWidth_ - alignSpace_ - r;
        return;
    }
    switch (iconAlign_) {
    case 0:
        iconX_ = iconEdgeSpace_;
        iconY_ = middleY;
        break;
    case 1:
        iconX_ = centredX;
        // A caption under its icon needs its whole line: where the font is taller than the
        // button was drawn for, the icon moves up from its edge space so that no descender of
        // the caption is cut off.
        iconY_ = std::clamp(h - alignSpace_ - iconTextSpace_ - LineHeight(CaptionFont()) - iconHeight_, 0,
                            int(iconEdgeSpace_));
        break;
    case 2:
        iconX_ = w - iconWidth_ - iconEdgeSpace_ - r;
        iconY_ = middleY;
        break;
    case 3:
        iconX_ = centredX;
        iconY_ = h - iconHeight_ - iconEdgeSpace_;
        break;
    default:
        break;
    }
}

// The caption takes what the icon and the margins leave.
void zqTButton::PlaceCaption()
{
    const int w = width();
    const int h = height();
    const int r = ReservedWidth();
    const int a = alignSpace_;
    const int t = iconTextSpace_;
    const int e = iconEdgeSpace_;
    const auto setCaption = [this](int left, int top, int right, int bottom) {
        captionLeft_ = float(left);
        captionTop_ = float(top);
        captionRight_ = float(right);
        captionBottom_ = float(bottom);
    };
    if (iconWidth_ < 1) {
        setCaption(a, a, w - a - r, h - a);
        return;
    }
    switch (iconAlign_) {
    case 0:
        setCaption(iconWidth_ + e + t, a, w - a - r, h - a);
        break;
    case 1:
        setCaption(a, iconY_ + iconHeight_ + t, w - a - r, h - a);
        break;
    case 2:
        setCaption(a, a, w - iconWidth_ - a - t - r, h - a);
        break;
    case 3:
        setCaption(a, a, w - a - r, h - iconHeight_ - e - t);
        break;
    default:
        break;
    }
}

void zqTButton::PaintLook(int state)
{
    QImage bitmap = NewSurfaceBitmap();
    QPainter dc(&bitmap);
    PaintStyle(dc, state);
    dc.end();
    ShowSurface(bitmap);
}

// Transparent: the surface is left clear, so the container's own pixels show through it,
// its gradients included. Otherwise BackColor fills the button.
void zqTButton::DrawButtonBackground(QPainter& dc) const
{
    if (!transparentBG_) {
        GdiPaint::Rectangle(dc, 0, 0, width(), height(), backColor_, backColor_);
        return;
    }
    dc.save();
    dc.setCompositionMode(QPainter::CompositionMode_Clear);
    dc.fillRect(0, 0, width(), height(), Qt::transparent);
    dc.restore();
}

// Plain text at the font's whole point size; anti-aliased text at its exact size.
QFont zqTButton::CaptionFontOf(const QFont& surfaceFont) const
{
    if (renderingStyle_ != 0)
        return GDIplusDraw::TextFont(surfaceFont.family(), float(surfaceFont.pointSizeF()),
                                     GDIplusDraw::FontStyleBits(surfaceFont), renderingStyle_,
                                     GdiPaint::LogPixels);
    const int points = Nearest(surfaceFont.pointSizeF());
    return GdiPaint::CreateFont(surfaceFont.family(), -GdiPaint::MulDiv(points, GdiPaint::LogPixels, 72),
                                surfaceFont.bold() ? 700 : 500, surfaceFont.italic(), surfaceFont.underline(),
                                surfaceFont.strikeOut());
}

int zqTButton::CaptionWidth() const
{
    if (caption_.isEmpty())
        return 0;
    return int(
        std::ceil(QFontMetricsF(CaptionFont()).horizontalAdvance(platform::WithoutAccessKeys(caption_))));
}

void zqTButton::DrawButtonText(QPainter& dc, RgbColor colour) const
{
    DrawButtonText(dc, colour, font());
}

// Plain text is drawn at the font's whole point size, "&" underlining the next
// character; a disabled caption takes the system's grey-text colour.
void zqTButton::DrawButtonText(QPainter& dc, RgbColor colour, const QFont& surfaceFont) const
{
    if (caption_.isEmpty())
        return;
    if (renderingStyle_ != 0) {
        DrawButtonTextGdiPlus(dc, colour, surfaceFont);
        return;
    }
    const QFont gdiFont = CaptionFontOf(surfaceFont);
    const RgbColor shown =
        isEnabled() ? colour
                    : GdiPaint::GetSysColor(GdiPaint::COLOR_GRAYTEXT).value_or(GdiPaint::RGB(128, 128, 128));
    uint format = align_ == 1 ? GdiPaint::DT_CENTER : align_ == 2 ? GdiPaint::DT_RIGHT : GdiPaint::DT_LEFT;
    format |= wordWrap_ ? GdiPaint::DT_WORDBREAK : GdiPaint::DT_SINGLELINE | GdiPaint::DT_VCENTER;
    GdiPaint::GdiRect rect = captionRect();
    GdiPaint::DrawText(dc, caption_, rect, format, gdiFont, shown);
    const Qt::Alignment horizontal = align_ == 1   ? Qt::AlignHCenter
                                     : align_ == 2 ? Qt::AlignRight
                                                   : Qt::AlignLeft;
    drawnCaption_ = platform::DrawnText{platform::WithoutAccessKeys(caption_),
                                        gdiFont,
                                        captionRect().toQRect(),
                                        wordWrap_,
                                        {},
                                        horizontal | (wordWrap_ ? Qt::AlignTop : Qt::AlignVCenter)};
}

QList<platform::DrawnText> zqTButton::DrawnTexts() const
{
    if (!drawnCaption_ || caption_.isEmpty())
        return {};
    return {*drawnCaption_};
}

// Anti-aliased text at the font's exact size. Without the split code, Align 0 places the
// caption at the top-left, 1 in the middle and 2 at the bottom-right.
void zqTButton::DrawButtonTextGdiPlus(QPainter& dc, RgbColor colour, const QFont& surfaceFont) const
{
    const int fontStyle = GDIplusDraw::FontStyleBits(surfaceFont);
    const GDIplusDraw::Argb argb = isEnabled() ? GDIplusDraw::ColorToARGB(colour, 255) : 0xFF808080;
    const int alignment = align_ >= 0 && align_ <= 2 ? align_ : 0;
    GDIplusDraw::DrawTextGdiPlus(dc, captionLeft_, captionTop_, captionRight_ - captionLeft_,
                                 captionBottom_ - captionTop_, caption_, surfaceFont.family(),
                                 float(surfaceFont.pointSizeF()), fontStyle, alignment, argb, renderingStyle_,
                                 false, GDIplusDraw::StringFormatFlagsNoFitBlackBox);
    drawnCaption_ =
        platform::DrawnText{caption_, CaptionFontOf(surfaceFont), captionRect().toQRect(), true, {}};
}

void zqTButton::DrawButtonIcon(QPainter& dc) const
{
    icon_.draw(dc, iconX_, iconY_, isEnabled());
}

// A small filled triangle centred in the reserved width at the right; drawn also on a
// button that is not split. Without a colour, ForeColor; grey when disabled.
void zqTButton::DrawDownArrow(QPainter& dc, bool enabled, std::optional<RgbColor> colour) const
{
    if (!drawDownIcon_)
        return;
    const int d = downButtonWidth_;
    int arrowWidth = std::max(Nearest(d * 30 / 100.0), 6);
    if (arrowWidth % 2 != 0)
        ++arrowWidth;
    const int arrowHeight = arrowWidth / 2;
    const RgbColor shown = enabled ? colour.value_or(foreColor_) : GdiPaint::RGB(150, 150, 150);
    QImage work = GdiPaint::MemoryBitmap(arrowWidth, arrowHeight);
    work.fill(GdiPaint::ToQColor(ArrowKey));
    QPainter workDc(&work);
    GdiPaint::Polygon(workDc,
                      {QPoint(1, 0), QPoint(arrowWidth - 1, 0), QPoint(arrowWidth / 2, arrowHeight - 1)},
                      shown, shown);
    workDc.end();
    const int x = Nearest(width() - d / 2.0 - arrowWidth / 2.0);
    const int y = Nearest(height() / 2 - arrowHeight / 2.0);
    GdiPaint::TransparentCopy(dc, QRect(x, y, arrowWidth, arrowHeight), work, work.rect(), ArrowKey);
}
