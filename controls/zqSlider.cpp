#include "controls/zqSlider.h"

#include "platform/text/Format.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int CodePageUp = 33;
constexpr int CodePageDown = 34;
constexpr int CodeLeft = 37;
constexpr int CodeUp = 38;
constexpr int CodeRight = 39;
constexpr int CodeDown = 40;

// A pointer this far beside the track still moves the thumb.
constexpr float CrossTolerance = 30;

// The thickness of the looks with a fixed one, in twips.
constexpr int ThickTwips = 420;
constexpr int ThinTwips = 210;

constexpr int FirstPaintDelay = 50;
constexpr int ReleaseDelay = 50;

// The value tooltip pops up at once and stays while the drag lasts.
constexpr int ValueTipVisibleTime = 10000;
constexpr int ValueTipDelayTime = 1;

bool IsStepKey(int keyCode)
{
    return keyCode == CodePageUp || keyCode == CodePageDown || (keyCode >= CodeLeft && keyCode <= CodeDown);
}

qint32 ToLong(qint64 value)
{
    return qint32(
        std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

zqSlider::zqSlider(QWidget* parent)
    : KlikkbarKontroll(parent), tmrSubclass_(new KontrollTimer(FirstPaintDelay, this)),
      tmr1_(new KontrollTimer(ReleaseDelay, this)), krokla_(new platform::Krokla(this))
{
    setFocusPolicy(Qt::StrongFocus);
    tooltipTimeClamped_ = false;
    KeepThickness();
    krokla_->AddMessage(platform::kroklamsg::WM_MOUSEWHEEL, 0);
    krokla_->Subclass(this, this, 0);
    // A freshly shown slider paints itself once its container has been drawn.
    connect(tmrSubclass_, &KontrollTimer::Timer, this, [this] {
        tmrSubclass_->setEnabled(false);
        Refresh();
    });
    connect(tmr1_, &KontrollTimer::Timer, this, &zqSlider::ReleaseTick);
    tmrSubclass_->setEnabled(true);
}

zqSlider::~zqSlider()
{
    krokla_->Unsubclass();
    valueTip_.TTDestroy();
}

void zqSlider::Refresh()
{
    RepaintLook();
    update();
}

void zqSlider::setMin(qint32 minimum)
{
    min_ = minimum;
    if (min_ >= max_)
        min_ = max_ - 1;
    if (value_ < min_)
        value_ = min_;
    RepaintLook();
}

void zqSlider::setMax(qint32 maximum)
{
    if (maximum == max_)
        return;
    max_ = maximum;
    if (min_ >= max_)
        max_ = min_ + 1;
    if (value_ > max_)
        value_ = max_;
    RepaintLook();
}

void zqSlider::setOrientation(qint32 orientation)
{
    orientation_ = orientation;
    resize(height(), width());
    KeepThickness();
    RepaintLook();
}

void zqSlider::setTickFrequency(qint32 frequency)
{
    tickFrequency_ = frequency;
    RepaintLook();
}

void zqSlider::setTickStyle(qint32 style)
{
    tickStyle_ = style;
    RepaintLook();
}

void zqSlider::setValue(qint32 value)
{
    const qint32 old = value_;
    value_ = std::clamp(value, min_, max_);
    RepaintLook();
    if (value_ != old && !keyHeld_)
        emit Change();
}

void zqSlider::setStyle(qint32 style)
{
    style_ = style;
    RepaintLook();
}

void zqSlider::setBackColor(OleColor colour)
{
    backColor_ = colour;
    RepaintLook();
}

void zqSlider::setTransparentBG(bool transparent)
{
    transparentBG_ = transparent;
    RepaintLook();
}

void zqSlider::setForeColor(OleColor colour)
{
    foreColor_ = colour;
    RepaintLook();
}

void zqSlider::setBorder(bool border)
{
    border_ = border;
    RepaintLook();
}

void zqSlider::setBorderColor(OleColor colour)
{
    borderColor_ = colour;
    RepaintLook();
}

void zqSlider::SettPos(qint32 value)
{
    PaintSlider(StateNormal, ValueToPos(value));
}

int zqSlider::Length() const
{
    return IsVertical() ? height() : width();
}

int zqSlider::ValueToPos(qint32 value) const
{
    if (value < min_ || value > max_ || max_ <= min_)
        return 0;
    const int track = Length() - 2 * TrackMargin;
    return TrackMargin + int(platform::RoundHalfEven(double(value - min_) * track / (double(max_) - min_)));
}

qint32 zqSlider::PosToValue(float x, float y) const
{
    const int track = Length() - 2 * TrackMargin;
    const float along = (IsVertical() ? y : x) - TrackMargin;
    const float across = IsVertical() ? x : y;
    const float thickness = float(IsVertical() ? width() : height());
    if (track <= 0 || along < 0 || along > float(track) || across < -CrossTolerance ||
        across > thickness + CrossTolerance)
        return value_;
    return ToLong(std::lround(min_ + double(along) * (double(max_) - min_) / track));
}

// The looks with a fixed thickness keep it whatever size the host gives; Style 5 and
// the unknown looks take any size.
int zqSlider::FixedThickness() const
{
    switch (style_) {
    case 0:
    case 1:
    case 3:
        return platform::TwipsToPixels(ThickTwips);
    case 2:
    case 4:
        return platform::TwipsToPixels(ThinTwips);
    default:
        return 0;
    }
}

void zqSlider::KeepThickness()
{
    const int thickness = FixedThickness();
    if (thickness == 0)
        return;
    if (IsVertical() && width() != thickness)
        resize(thickness, height());
    else if (!IsVertical() && height() != thickness)
        resize(width(), thickness);
}

void zqSlider::resizeEvent(QResizeEvent* event)
{
    KeepThickness();
    KlikkbarKontroll::resizeEvent(event);
}

// A call without a position (a property change, a resize) paints the thumb at Value in
// its normal look, once the slider is seen, and leaves the hover and the tooltips as
// they are.
void zqSlider::DrawLook(int button, float x, float y, bool capture)
{
    if (button < 0) {
        PaintRestingWhenNeeded();
        return;
    }
    drawButton_ = button;
    if (button == 1 && toolTipShowValue_ && !IsOutside(x, y))
        valueTip_.setTTTipText(QString::number(value_));
    DrawState(button, x, y, capture);
}

void zqSlider::PaintResting()
{
    PaintSlider(StateNormal, ValueToPos(value_));
}

bool zqSlider::PaintHot(bool firstOfHover)
{
    Q_UNUSED(firstOfHover)
    PaintSlider(StateHot, ValueToPos(value_));
    return true;
}

// The pressed thumb follows the pointer at every call, in StaysInside.
bool zqSlider::PaintPressed()
{
    return true;
}

void zqSlider::LeavesControl()
{
    if (!valueTipShown_)
        return;
    valueTip_.TTDestroy();
    valueTipShown_ = false;
}

// While the left button is down the thumb is drawn under the pointer, not at Value.
void zqSlider::StaysInside(float x, float y)
{
    if (drawButton_ != 1)
        return;
    ShowValueTip();
    PaintSlider(StatePressed, int(platform::RoundHalfEven(IsVertical() ? y : x)));
}

void zqSlider::ShowValueTip()
{
    if (valueTipShown_)
        return;
    valueTipShown_ = true;
    if (toolTipShowValue_)
        valueTip_.setTTTipText(QString::number(value_));
    valueTip_.setTTVisibleTime(ValueTipVisibleTime);
    valueTip_.setTTDelayTime(ValueTipDelayTime);
    valueTip_.TTCreate(this);
}

// The press itself leaves Value alone: the release or the drag sets it.
void zqSlider::OnMouseDown(const MusArgumenter& mouse)
{
    emit MouseDown(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    if (mouse.Button != 1)
        return;
    GuardPress(mouse.Button);
    DrawLook(mouse.Button, mouse.x, mouse.y, true);
    emit Scroll();
}

void zqSlider::OnMouseMove(const MusArgumenter& mouse)
{
    using zqKontrollerFelles::MouseDownActive;
    using zqKontrollerFelles::MouseDownControl;
    if (MouseDownActive && MouseDownControl == KontrollNavn()) {
        if ((mouse.Button & 1) != 0) {
            const qint32 dragged = PosToValue(mouse.x, mouse.y);
            value_ = dragged;
            if (dragged != lastDragValue_) {
                DrawLook(1, mouse.x, mouse.y, false);
                emit Scroll();
            }
            lastDragValue_ = dragged;
        }
    } else if (MouseDownActive) {
        // Another control holds the button: only a free pointer may light the thumb.
        if (mouse.Button == 0)
            DrawLook(0, mouse.x, mouse.y, false);
        return;
    } else {
        DrawLook(mouse.Button, mouse.x, mouse.y, false);
    }
    emit MouseMove(mouse.Button, mouse.Shift, mouse.x, mouse.y);
}

// Every release settles the value, whatever the button and whether it moved.
void zqSlider::OnMouseUp(const MusArgumenter& mouse)
{
    GuardRelease();
    if (mouse.Button == 1)
        value_ = PosToValue(mouse.x, mouse.y);
    tmr1_->setEnabled(true);
    emit MouseUp(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    emit Change();
}

// Hover and drag end shortly after the release, wherever the pointer is.
void zqSlider::ReleaseTick()
{
    tmr1_->setEnabled(false);
    DrawLook(0, -1, -1, true);
}

void zqSlider::OnDblClick(const MusArgumenter& mouse)
{
    Q_UNUSED(mouse)
    emit DblClick();
}

void zqSlider::OnClick()
{
    emit Click();
}

// The step keys move the thumb while held; Change waits for the release.
bool zqSlider::OnKeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift)
    keyHeld_ = true;
    qint64 step = 0;
    switch (keyCode) {
    case CodePageUp:
        step = -qint64(largeChange_);
        break;
    case CodePageDown:
        step = largeChange_;
        break;
    case CodeLeft:
    case CodeUp:
        step = -qint64(smallChange_);
        break;
    case CodeRight:
    case CodeDown:
        step = smallChange_;
        break;
    default:
        return false;
    }
    setValue(ToLong(value_ + step));
    emit Scroll();
    return false;
}

void zqSlider::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        KlikkbarKontroll::keyReleaseEvent(event);
        return;
    }
    keyHeld_ = false;
    KlikkbarKontroll::keyReleaseEvent(event);
    if (IsStepKey(VbKeyCode(event)))
        emit Change();
}

void zqSlider::focusInEvent(QFocusEvent* event)
{
    KlikkbarKontroll::focusInEvent(event);
    RepaintLook();
}

void zqSlider::focusOutEvent(QFocusEvent* event)
{
    KlikkbarKontroll::focusOutEvent(event);
    RepaintLook();
}

// Only the wheel's direction counts, one step a notch: towards the user raises Value.
void zqSlider::After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    Q_UNUSED(lReturn)
    Q_UNUSED(hWnd)
    Q_UNUSED(lParam)
    if (uMsg != platform::kroklamsg::WM_MOUSEWHEEL)
        return;
    const qint64 step = platform::HiWord(wParam) < 0 ? 1 : -1;
    setValue(ToLong(value_ + step));
    emit Scroll();
}
