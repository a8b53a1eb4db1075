// The paint half of zqCheckBox: the layout of icon and caption, the state each look is
// painted in, the off-screen paint, and the pieces the looks share (background,
// caption, tab-head icon and close mark, check mark, focus rectangle).

#include "controls/ContainerPicture.h"
#include "controls/IconCaptionLayout.h"
#include "controls/KontrollFadeIn.h"
#include "controls/zqCheckBox.h"
#include "platform/text/Format.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

enum Look { Resting, Hot, Pressed };

using GdiPaint::Nearest;

// The text before the first NUL character, without trailing blanks.
QString TrimNull(const QString& text)
{
    QString kept = text.left(text.indexOf(QChar(0)));
    while (kept.endsWith(QLatin1Char(' ')))
        kept.chop(1);
    return kept;
}

// The hot look fades in a little further than the other buttons'.
constexpr int CheckFadeMaximum = 160;

// The check mark sits centred in the box at this height offset.
constexpr int GlyphOffset = 0;
constexpr int GlyphPoints = 12;

} // namespace

// The layout of the present paint. An IconAlign or Align outside the known values keeps
// the places of the paint before.
void zqCheckBox::Layout()
{
    displayCaption_ = caption_;
    const QSize icon = icon_.layoutSize().value_or(QSize(0, 0));
    iconWidth_ = icon.width();
    iconHeight_ = icon.height();
    if (!caption_.isEmpty()) {
        // Measured in the font that draws it, and rounded up: a caption given a pixel less
        // than it needs is drawn shortened.
        const QFontMetricsF metrics(CaptionFont(false));
        qreal advance = metrics.horizontalAdvance(caption_);
        if (caption_.contains(QLatin1Char('&')))
            advance -= metrics.horizontalAdvance(QLatin1Char('&'));
        captionWidth_ = int(std::ceil(advance));
        captionHeight_ = Nearest(metrics.height());
    }
    const int room = iconAlign_ == 0 || iconAlign_ == 2 ? width() - iconWidth_ - iconSpace_ - alignSpace_ - 4
                                                        : width() - 4;
    if (room < captionWidth_) {
        displayCaption_ = TrimNull(caption_);
        captionWidth_ = room;
    }
    Place();
}

// A place that Align and IconAlign do not decide stays as the paint before left it.
void zqCheckBox::Place()
{
    const IconCaptionLayout::Sizes sizes{width(),       height(),       iconWidth_,  iconHeight_,
                                         captionWidth_, captionHeight_, alignSpace_, iconSpace_};
    const auto store = [](int& field, qint64 value) { field = int(value); };
    IconCaptionLayout::Apply(IconCaptionLayout::IconPlace(sizes, !caption_.isEmpty(), align_, iconAlign_),
                             iconX_, iconY_, store);
    IconCaptionLayout::Apply(IconCaptionLayout::CaptionPlace(sizes, align_, iconAlign_), captionX_, captionY_,
                             store);
}

void zqCheckBox::PaintResting()
{
    ShowLook(PaintedBitmap(Resting));
}

// With SoftStyle the hot look fades in, and the drawing routine ends here: a press that
// came with the pointer is drawn when the fade hands over to it.
bool zqCheckBox::PaintHot(bool firstOfHover)
{
    Q_UNUSED(firstOfHover)
    const QImage hot = PaintedBitmap(Hot);
    if (softStyle_) {
        fade_->Start(hot, CheckFadeMaximum, KontrollFadeIn::HotStep);
        return false;
    }
    ShowLook(hot);
    return true;
}

bool zqCheckBox::PaintPressed()
{
    ShowLook(PaintedBitmap(Pressed));
    return true;
}

void zqCheckBox::LeavesControl()
{
    fade_->HandOver();
}

// The glossy looks have no hot look; tab heads and the text button show their selected
// look at rest and under the pointer.
int zqCheckBox::PainterState(int look) const
{
    switch (style_) {
    case StyleCheckGlossy:
    case StyleOptionGlossy:
        return look == Pressed ? 2 : 0;
    case StyleTabVertical:
    case StyleTabHorizontal:
    case StyleTextButton:
        return look == Pressed || Selected() ? 2 : look;
    default:
        return look;
    }
}

QImage zqCheckBox::PaintedBitmap(int look) const
{
    QImage bitmap = NewSurfaceBitmap();
    QPainter dc(&bitmap);
    PaintStyle(dc, PainterState(look));
    if (hasFocus_)
        DrawFocusMark(dc);
    return bitmap;
}

// A look of its own ends a fade where it stands.
void zqCheckBox::ShowLook(const QImage& bitmap)
{
    fade_->HandOver();
    ShowSurface(bitmap);
}

void zqCheckBox::DrawCheckBackground(QPainter& dc) const
{
    ContainerPicture::ControlBackground(dc, this, transparentBG_,
                                        zqKontrollerFelles::TranslateColor(backColor_));
}

// The caption font: the surface font at its whole point size, 700 bold or 500.
QFont zqCheckBox::CaptionFont(bool underline) const
{
    const QFont surface = font();
    const double size = surface.pointSizeF() > 0 ? surface.pointSizeF() : QFontInfo(surface).pointSizeF();
    return GdiPaint::CreateFont(surface.family(), GdiPaint::FontHeight(Nearest(size)),
                                surface.bold() ? 700 : 500, surface.italic(), underline, surface.strikeOut());
}

// The whole Caption, "&" underlining the next character; disabled, embossed or, with
// GrayWhenDisabled, in the grey-text colour.
void zqCheckBox::DrawCheckText(QPainter& dc, int left, int top) const
{
    if (caption_.isEmpty())
        return;
    const RgbColor colour = zqKontrollerFelles::TranslateColor(foreColor_);
    const QFont captionFont = CaptionFont(font().underline());
    if (!grayWhenDisabled_) {
        GdiPaint::DrawStateText(dc, left, top + 1, caption_, captionFont, colour, !isEnabled());
        NoteCaption(caption_, captionFont, QRect(left, top + 1, width() - left, captionHeight_));
        return;
    }
    const RgbColor shown =
        isEnabled() ? colour
                    : GdiPaint::GetSysColor(GdiPaint::COLOR_GRAYTEXT).value_or(GdiPaint::RGB(128, 128, 128));
    const int right = iconAlign_ == 1 || iconAlign_ == 3 ? width() : left + captionWidth_;
    GdiPaint::GdiRect rect{left, top + 1, right, top + captionHeight_ + 1};
    uint format = GdiPaint::DT_SINGLELINE | GdiPaint::DT_END_ELLIPSIS;
    if (iconWidth_ + iconSpace_ + alignSpace_ + 1 < left)
        format = align_ == 1 ? GdiPaint::DT_CENTER : align_ == 2 ? GdiPaint::DT_RIGHT : GdiPaint::DT_LEFT;
    GdiPaint::DrawText(dc, caption_, rect, format, captionFont, shown);
    const QRect room = rect.toQRect();
    const QString whole = platform::WithoutAccessKeys(caption_);
    const QString drawn = (format & GdiPaint::DT_END_ELLIPSIS) != 0
                              ? QFontMetrics(captionFont).elidedText(whole, Qt::ElideRight, room.width())
                              : whole;
    drawnCaption_ = platform::DrawnText{drawn, captionFont, room, false, whole};
}

void zqCheckBox::NoteCaption(const QString& caption, const QFont& captionFont, const QRect& room) const
{
    drawnCaption_ = platform::DrawnText{platform::WithoutAccessKeys(caption), captionFont, room, false, {}};
}

QList<platform::DrawnText> zqCheckBox::DrawnTexts() const
{
    if (!drawnCaption_ || caption_.isEmpty())
        return {};
    return {*drawnCaption_};
}

// The close mark five pixels from the top-right corner, and the icon at its layout place.
void zqCheckBox::DrawCheckIcon(QPainter& dc) const
{
    if (!closeMark_.pngPath().isEmpty()) {
        const int size = closeMark_.iconSize();
        closeMark_.draw(dc, width() - size - 5, 5, isEnabled());
    }
    icon_.draw(dc, iconX_, iconY_, isEnabled());
}

void zqCheckBox::DrawCheckMark(QPainter& dc, bool atRight, RgbColor colour) const
{
    const int x = atRight ? width() - MarkSize() - 2 : -1;
    GdiPaint::DrawMarlett(dc, x, GlyphOffset, QLatin1Char('a'), GdiPaint::FontHeight(GlyphPoints), colour,
                          !isEnabled());
}

void zqCheckBox::DrawFocusMark(QPainter& dc) const
{
    if (!focusRectangle_)
        return;
    const int m = MarkSize();
    const double textWidth = QFontMetricsF(font()).horizontalAdvance(caption_);
    GdiPaint::GdiRect rect;
    if (HasMarkLook()) {
        if (iconAlign_ != 0 && iconAlign_ != 1) {
            rect = {0, 0, Nearest(textWidth + iconSpace_), m + 2};
        } else {
            const int gap = caption_.contains(QLatin1Char('&')) ? 14 : 18;
            rect = {m + 3, 0, Nearest(textWidth + gap + iconSpace_), m + 2};
        }
    } else if (style_ == StyleTabVertical || style_ == StyleTabHorizontal) {
        rect = {6, 6, width() - 6, height() - 5};
    } else if (style_ == StyleTextButton) {
        rect = {0, 0, width(), height()};
    } else {
        return;
    }
    GdiPaint::DrawFocusRect(dc, rect);
}
