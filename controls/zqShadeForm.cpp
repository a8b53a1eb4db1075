/*
 * A hidden marker widget that paints a colour fade onto another widget, either the window around
 * it or a chosen box. Setters store their value and then call Paint() at once or start a short
 * timer that does. Paint() looks up the target, clears its kept picture when the marker is
 * disabled, and otherwise hands a new one to PersistentSurface.
 */
#include "controls/zqShadeForm.h"

#include "platform/text/Format.h"

#include <QEvent>
#include <QPainter>

namespace {

// At 1440 twips to the inch, this is 29 pixels on a 96 dpi screen.
constexpr int MarkerTwips = 435;

} // namespace

zqShadeForm::zqShadeForm(QWidget* parent) : QWidget(parent), tmr1(new QTimer(this))
{
    const int side = platform::TwipsToPixels(MarkerTwips);
    setFixedSize(side, side);
    setVisible(false);
    tmr1->setInterval(1);
    // Starting a running timer restarts it, so several setters called in a row lead to one Paint()
    // once control is back in the event loop.
    tmr1->setSingleShot(true);
    connect(tmr1, &QTimer::timeout, this, &zqShadeForm::Paint);
}

void zqShadeForm::setFadeType(int fadeType)
{
    fadeType_ = fadeType;
    Paint();
}

// The member is a reference into colours_, so the new colour is in place before the fade is drawn.
void zqShadeForm::SetAndPaint(OleColor& member, OleColor colour)
{
    member = colour;
    Paint();
}

void zqShadeForm::setColorA(OleColor colour)
{
    SetAndPaint(colours_.colorA, colour);
}

void zqShadeForm::setColorB(OleColor colour)
{
    SetAndPaint(colours_.colorB, colour);
}

void zqShadeForm::setTriColorTL(OleColor colour)
{
    SetAndPaint(colours_.triColorTL, colour);
}

void zqShadeForm::setTriColorTR(OleColor colour)
{
    SetAndPaint(colours_.triColorTR, colour);
}

void zqShadeForm::setTriColorBL(OleColor colour)
{
    SetAndPaint(colours_.triColorBL, colour);
}

void zqShadeForm::setTriColorBR(OleColor colour)
{
    SetAndPaint(colours_.triColorBR, colour);
}

void zqShadeForm::Refresh()
{
    tmr1->start();
}

void zqShadeForm::setBoxName(QWidget* box)
{
    boxName_ = box;
    tmr1->start();
}

void zqShadeForm::setFadeDouble(bool fadeDouble)
{
    fadeDouble_ = fadeDouble;
    Paint();
}

void zqShadeForm::setBorder(bool border)
{
    border_ = border;
    tmr1->start();
}

void zqShadeForm::setBorderColor(OleColor colour)
{
    borderColor_ = colour;
    tmr1->start();
}

void zqShadeForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    // Only the marker's own setting counts; a window disabled around it changes nothing.
    const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
    // Qt also sends EnabledChange when a parent is switched on or off. The marker's own flag is
    // then unchanged, and the target keeps its picture.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Paint();
}

QWidget* zqShadeForm::Target() const
{
    // Any other destination gives null, which Paint() takes as nothing to do.
    switch (destinasjon_) {
    case 0:
        return parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    case 1:
        return boxName_;
    default:
        return nullptr;
    }
}

int zqShadeForm::SplitPoint(QSize size) const
{
    // The middle of the fade axis, with halves going to the even number: 101 gives 50 and 103
    // gives 52.
    return int(platform::RoundHalfEven((fadeType_ == 0 ? size.width() : size.height()) / 2.0));
}

void zqShadeForm::PaintTarget(QWidget* target) const
{
    // A bordered box cannot use the strip, because a frame differs along both axes and would be
    // lost in the stretching.
    if ((fadeType_ == 0 || fadeType_ == 1) && !(destinasjon_ == 1 && border_)) {
        PaintStrip(target);
        return;
    }
    // Starts from the target's present picture and paints over it at full size.
    QImage picture = PersistentSurface::Picture(target);
    const int width = picture.width();
    const int height = picture.height();
    QPainter dc(&picture);
    zqKontrollerFelles::PaintFade(dc, fadeType_, fadeDouble_, SplitPoint(picture.size()), {0, 0, width, height},
                                  colours_);
    if (destinasjon_ == 1 && border_) {
        const QList<QPoint> frame = {
            {0, 0}, {width - 1, 0}, {width - 1, height - 1}, {0, height - 1}, {0, 0}};
        GdiPaint::Polyline(dc, frame, zqKontrollerFelles::TranslateColor(borderColor_));
    }
    // Drawing has to be finished before the picture is handed over.
    dc.end();
    PersistentSurface::Keep(target, picture);
}

// A two-colour fade changes along one axis only and covers the whole target: one line
// of it is painted and kept, stretched across the target.
void zqShadeForm::PaintStrip(QWidget* target) const
{
    const QSize size = target->size();
    const bool horizontal = fadeType_ == 0;
    // For a target of 400 by 300, type 0 paints 400 by 1 pixels and type 1 paints 1 by 300. The
    // split point still comes from the full size.
    QImage strip = GdiPaint::MemoryBitmap(horizontal ? size.width() : 1, horizontal ? 1 : size.height());
    QPainter dc(&strip);
    zqKontrollerFelles::PaintFade(dc, fadeType_, fadeDouble_, SplitPoint(size), {0, 0, strip.width(), strip.height()},
                                  colours_);
    dc.end();
    PersistentSurface::KeepStretched(target, strip, size);
}

void zqShadeForm::Paint()
{
    QWidget* target = Target();
    // A target without area is left alone, even when the marker is disabled.
    if (target == nullptr || target->size().isEmpty())
        return;
    if (!enabled_) {
        PersistentSurface::Clear(target);
        return;
    }
    PaintTarget(target);
}
