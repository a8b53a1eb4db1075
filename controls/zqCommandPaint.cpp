// The paint half of zqCommand: the layout of caption and icon, the off-screen paint,
// the background behind the curved corners, the caption and icon every look ends
// with, and the focus rectangle.

#include "controls/ContainerPicture.h"
#include "controls/IconCaptionLayout.h"
#include "controls/KontrollFadeIn.h"
#include "controls/zqCommand.h"
#include "platform/text/Format.h"

#include <QFontMetrics>
#include <QPainter>
#include <limits>
#include <optional>

namespace {

using GdiPaint::Nearest;

// A layout value is kept in 16 bits; one that does not fit leaves the value before.
void Store(qint16& field, qint64 value)
{
    if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
        field = qint16(value);
}

// The symbol font whose glyphs are drawn as shapes; it has no font file here.
const QString MarlettFace = QStringLiteral("Marlett");

// The character height, in pixels, of the font the caption is drawn in.
int CaptionPixelHeight(const QFont& surfaceFont)
{
    return GdiPaint::MulDiv(Nearest(surfaceFont.pointSizeF()), GdiPaint::LogPixels, 72);
}

} // namespace

bool zqCommand::IsMarlett() const
{
    return font().family().compare(MarlettFace, Qt::CaseInsensitive) == 0;
}

// Icon and caption are placed afresh before every paint. An IconAlign or Align outside
// the known values leaves the places of the paint before.
void zqCommand::Layout()
{
    MeasureIcon();
    MeasureCaption();
    Place();
}

// A file source reserves the icon size whether or not its file loads; IconDefault
// reserves its own size (nothing for an empty picture).
void zqCommand::MeasureIcon()
{
    if (icon_.hasSource()) {
        Store(iconWidth_, icon_.iconSize());
        Store(iconHeight_, icon_.iconSize());
        return;
    }
    Store(iconWidth_, icon_.IconDefault().width());
    Store(iconHeight_, icon_.IconDefault().height());
}

// The caption in the surface font; the "&" that marks the access key takes no room
// (one "&" is taken off, however many there are). Marlett glyphs fill square cells.
void zqCommand::MeasureCaption()
{
    if (caption_.isEmpty())
        return;
    if (IsMarlett()) {
        const int cell = CaptionPixelHeight(font());
        Store(captionWidth_, qint64(cell) * caption_.size());
        Store(captionHeight_, cell);
        return;
    }
    QImage device = GdiPaint::MemoryBitmap(1, 1);
    const QFontMetricsF metrics(font(), &device);
    qreal width = metrics.horizontalAdvance(caption_);
    if (caption_.contains(QLatin1Char('&')))
        width -= metrics.horizontalAdvance(QLatin1Char('&'));
    Store(captionWidth_, Nearest(width));
    Store(captionHeight_, QFontMetrics(font(), &device).height());
}

void zqCommand::Place()
{
    const IconCaptionLayout::Sizes sizes{width(),       height(),       iconWidth_,  iconHeight_,
                                         captionWidth_, captionHeight_, alignSpace_, iconSpace_};
    IconCaptionLayout::Apply(IconCaptionLayout::IconPlace(sizes, !caption_.isEmpty(), align_, iconAlign_),
                             iconX_, iconY_, Store);
    IconCaptionLayout::Apply(IconCaptionLayout::CaptionPlace(sizes, align_, iconAlign_), captionX_, captionY_,
                             Store);
}

// One look in a fresh bitmap: the Style's painter, then the focus rectangle.
QImage zqCommand::PaintBitmap(int state) const
{
    QImage bitmap = NewSurfaceBitmap();
    QPainter dc(&bitmap);
    PaintStyle(dc, state);
    if (hasFocus_)
        DrawFocus(dc);
    dc.end();
    return bitmap;
}

void zqCommand::ShowLook(const QImage& bitmap)
{
    fade_->HandOver();
    ShowSurface(bitmap);
}

// What lies behind the button, for the looks whose corners are open: a frame's back
// colour, or the picture of the window, picture box or panel under the button.
void zqCommand::DrawBackground(QPainter& dc) const
{
    ContainerPicture::Background(dc, this, width(), height());
}

// The last part of every look: the caption, embossed when disabled, then the icon;
// both moved by the look's shift.
void zqCommand::DrawCaptionAndIcon(QPainter& dc, int shift) const
{
    const bool disabled = !isEnabled();
    if (!caption_.isEmpty()) {
        const QFont surfaceFont = font();
        const int x = captionX_ + shift;
        const int y = captionY_ + shift;
        if (IsMarlett()) {
            const int cell = CaptionPixelHeight(surfaceFont);
            for (qsizetype i = 0; i < caption_.size(); ++i)
                GdiPaint::DrawMarlett(dc, x + int(i) * cell, y, caption_.at(i), -cell, foreColor_, disabled);
        } else {
            const QFont gdiFont = CaptionFont();
            GdiPaint::DrawStateText(dc, x, y, caption_, gdiFont, foreColor_, disabled);
            drawnCaption_ = platform::DrawnText{platform::WithoutAccessKeys(caption_),
                                                gdiFont,
                                                QRect(x, y, width() - x, captionHeight_),
                                                false,
                                                {}};
        }
    }
    icon_.draw(dc, iconX_ + shift, iconY_ + shift, isEnabled());
}

// The surface font at its whole point size, 700 bold or 500.
QFont zqCommand::CaptionFont() const
{
    const QFont surfaceFont = font();
    return GdiPaint::CreateFont(surfaceFont.family(), -CaptionPixelHeight(surfaceFont),
                                surfaceFont.bold() ? 700 : 500, surfaceFont.italic(), surfaceFont.underline(),
                                surfaceFont.strikeOut());
}

QList<platform::DrawnText> zqCommand::DrawnTexts() const
{
    if (!drawnCaption_ || caption_.isEmpty() || IsMarlett())
        return {};
    return {*drawnCaption_};
}

// The dotted rectangle inside the look's rim.
void zqCommand::DrawFocus(QPainter& dc) const
{
    if (!focusRectangle_)
        return;
    const int w = width();
    const int h = height();
    std::optional<GdiPaint::GdiRect> rect;
    if (style_ == StyleClassic)
        rect = GdiPaint::GdiRect{5, 5, w - 6, h - 5};
    else if (style_ >= StyleLight && style_ <= StylePaleBlue)
        rect = GdiPaint::GdiRect{4, 6, w - 4, h - 4};
    else if (style_ == StyleFlat)
        rect = GdiPaint::GdiRect{3, 3, w - 3, h - 3};
    if (rect)
        GdiPaint::DrawFocusRect(dc, *rect);
}
