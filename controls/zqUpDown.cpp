#include "controls/zqUpDown.h"

#include "controls/KontrollFadeIn.h"

zqUpDown::zqUpDown(QWidget* parent)
    : KlikkbarKontroll(parent), tmrRepeat_(new KontrollTimer(RepeatFirstInterval, this)),
      fade_(new KontrollFadeIn(this, [this] { return lastButton_ == 1; }))
{
    hotFollowsPointer_ = true;
    dragOnlyNewPositions_ = true;
    connect(tmrRepeat_, &KontrollTimer::Timer, this, &zqUpDown::RepeatTick);
    connect(fade_, &KontrollFadeIn::Blended, this, &zqUpDown::ShowSurface);
    connect(fade_, &KontrollFadeIn::PressArrived, this,
            [this](QPoint at) { DrawLook(1, float(at.x()), float(at.y()), false); });
    connect(fade_, &KontrollFadeIn::PointerLeft, this, &zqUpDown::RepaintLook);
}

void zqUpDown::Refresh()
{
    RepaintLook();
    update();
}

void zqUpDown::setStyle(qint32 style)
{
    style_ = style;
    ClearSurface();
    RepaintLook();
}

void zqUpDown::setBackColor(OleColor colour)
{
    backColor_ = colour;
    RepaintLook();
}

void zqUpDown::setForeColor(OleColor colour)
{
    foreColor_ = zqKontrollerFelles::TranslateColor(colour);
    RepaintLook();
}

void zqUpDown::setTransparentBG(bool transparent)
{
    transparentBG_ = transparent;
    RepaintLook();
}

void zqUpDown::setOLEDropMode(qint32 mode)
{
    oleDropMode_ = mode;
    setAcceptDrops(mode == 1);
}

void zqUpDown::setStyleForToolbar(bool toolbar)
{
    styleForToolbar_ = toolbar;
    ClearSurface();
    RepaintLook();
}

// A value from code is held to the bounds (Min wins when the bounds cross) and always
// reported, even when holding it gives the old value back. The look does not change.
void zqUpDown::setValue(double value)
{
    if (value == value_)
        return;
    if (value > max_)
        value = max_;
    if (value < min_)
        value = min_;
    value_ = value;
    emit Change();
}

// The middle is measured in single precision, so with an odd height the middle row
// belongs to the upper half.
zqUpDown::Half zqUpDown::HalfAt(float y) const
{
    return y <= float(height()) / 2.0F ? Half::Upper : Half::Lower;
}

// One step in the direction of the last left press. Only the bound the step runs
// towards is checked, so a value outside the bounds from code moves one step at a time.
void zqUpDown::Step()
{
    if (up_) {
        value_ += increment_;
        if (value_ > max_)
            value_ = wrap_ ? min_ : max_;
    } else {
        value_ -= increment_;
        if (value_ < min_)
            value_ = wrap_ ? max_ : min_;
    }
}

void zqUpDown::RaiseStepClick()
{
    if (up_)
        emit UpClick();
    else
        emit DownClick();
}

// Held down, the steps come faster and faster: 400 ms to the first, then 100 ms, 50 ms
// from the 10th, 25 ms from the 25th and 5 ms from the 50th on.
void zqUpDown::RepeatTick()
{
    Step();
    RaiseStepClick();
    emit Change();
    ++repeatCount_;
    if (repeatCount_ == 1)
        tmrRepeat_->setInterval(100);
    else if (repeatCount_ == 10)
        tmrRepeat_->setInterval(50);
    else if (repeatCount_ == 25)
        tmrRepeat_->setInterval(25);
    else if (repeatCount_ == 50)
        tmrRepeat_->setInterval(5);
}

void zqUpDown::DrawLook(int button, float x, float y, bool capture)
{
    half_ = HalfAt(y);
    DrawState(button, x, y, capture);
}

void zqUpDown::PaintResting()
{
    ShowLook(0);
}

// The hot look follows the half under the pointer; Style 0 has none of its own. With
// SoftStyle the first hot look of a hover fades in, and the drawing routine ends here: a
// press that came with the pointer is drawn when the fade hands over to it.
bool zqUpDown::PaintHot(bool firstOfHover)
{
    const QImage hot = PaintLook(style_ == 0 ? 0 : 1);
    if (softStyle_ && firstOfHover) {
        fade_->Start(hot, KontrollFadeIn::HotMaximum, KontrollFadeIn::HotStep);
        return false;
    }
    fade_->HandOver();
    ShowSurface(hot);
    return true;
}

bool zqUpDown::PaintPressed()
{
    fade_->HandOver();
    ShowLook(2);
    return true;
}

// Leaving the control (or any repaint) ends a repeat and a fade; the next press starts
// the repeat afresh.
void zqUpDown::LeavesControl()
{
    fade_->HandOver();
    tmrRepeat_->setInterval(RepeatFirstInterval);
    tmrRepeat_->setEnabled(false);
}

// Every press is reported; only the left button steps, and a step is reported as a
// Change even when the value stays at its bound.
void zqUpDown::OnMouseDown(const MusArgumenter& mouse)
{
    emit MouseDown(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    lastButton_ = mouse.Button;
    if (mouse.Button != 1)
        return;
    GuardPress(mouse.Button);
    DrawLook(mouse.Button, mouse.x, mouse.y, true);
    up_ = HalfAt(mouse.y) == Half::Upper;
    Step();
    emit Change();
    if (repeat_) {
        repeatCount_ = 0;
        tmrRepeat_->setInterval(RepeatFirstInterval);
        tmrRepeat_->setEnabled(true);
    }
}

void zqUpDown::OnMouseMove(const MusArgumenter& mouse)
{
    emit MouseMove(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    if (dragOverBusy_)
        return;
    lastMove_ = QPointF(mouse.x, mouse.y);
    StartHoverPoll();
    if (GuardAllows(mouse.Button))
        DrawLook(mouse.Button, mouse.x, mouse.y, true);
}

// The release paints nothing after a left press (the pressed look stays until the
// pointer moves again or the hover poll finds it gone). UpClick or DownClick ends a
// left press only: another button never pressed the control's halves.
void zqUpDown::OnMouseUp(const MusArgumenter& mouse)
{
    GuardRelease();
    emit MouseUp(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    lastButton_ = mouse.Button;
    DrawLook(-1, -1, -1, true);
    if (mouse.Button == 1)
        RaiseStepClick();
    tmrRepeat_->setEnabled(false);
    StartHoverPoll();
}

// The second press of a double click steps again where the pointer last moved.
void zqUpDown::OnDblClick(const MusArgumenter& mouse)
{
    Q_UNUSED(mouse)
    OnMouseDown({1, 0, float(lastMove_.x()), float(lastMove_.y())});
}

void zqUpDown::RaiseDragOver(const QMimeData* data, qint32& effect, const MusArgumenter& mouse, int state)
{
    emit OLEDragOver(data, effect, mouse.Button, mouse.Shift, mouse.x, mouse.y, state);
}
