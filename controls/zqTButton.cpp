#include "controls/zqTButton.h"

#include <QFont>

namespace {

using zqKontrollerFelles::ButtonFace;
using zqKontrollerFelles::ButtonText;
using zqKontrollerFelles::KeyEnter;
using zqKontrollerFelles::KeySpace;

// The repeat timer's first tick comes after this wait; the ticks then speed up.
constexpr int RepeatFirstInterval = 400;

} // namespace

zqTButton::zqTButton(QWidget* parent)
    : KlikkbarKontroll(parent), backColor_(zqKontrollerFelles::TranslateColor(ButtonFace)),
      foreColor_(zqKontrollerFelles::TranslateColor(ButtonText)),
      tmrRepeat_(new KontrollTimer(RepeatFirstInterval, this))
{
    tipTextRenewsTip_ = false;
    setFocusPolicy(Qt::StrongFocus);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    connect(tmrRepeat_, &KontrollTimer::Timer, this, &zqTButton::RepeatTick);
}

void zqTButton::setCaption(const QString& caption)
{
    caption_ = caption;
    RepaintLook();
}

void zqTButton::setStyle(qint32 style)
{
    style_ = style;
    if (style == StyleLink) {
        // The link look underlines the button's font for good.
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
    }
    ClearSurface();
    RepaintLook();
}

void zqTButton::setIconDefault(const QImage& icon)
{
    icon_.setIconDefault(icon);
    RepaintLook();
}

void zqTButton::setBackColor(OleColor colour)
{
    backColor_ = zqKontrollerFelles::TranslateColor(colour);
    RepaintLook();
}

void zqTButton::setForeColor(OleColor colour)
{
    foreColor_ = zqKontrollerFelles::TranslateColor(colour);
    RepaintLook();
}

void zqTButton::setIconAlign(qint32 align)
{
    iconAlign_ = align;
    RepaintLook();
}

void zqTButton::setIconTextSpace(qint16 space)
{
    iconTextSpace_ = space;
    RepaintLook();
}

void zqTButton::setMode(qint32 mode)
{
    mode_ = mode;
    RepaintLook();
}

void zqTButton::setAlign(qint32 align)
{
    align_ = align;
    RepaintLook();
}

void zqTButton::setAlignSpace(qint16 space)
{
    alignSpace_ = space;
    RepaintLook();
}

void zqTButton::setTransparentBG(bool transparent)
{
    transparentBG_ = transparent;
    RepaintLook();
}

void zqTButton::setOLEDropMode(qint32 mode)
{
    oleDropMode_ = mode;
    setAcceptDrops(mode == 1);
}

void zqTButton::setRenderingStyle(qint32 style)
{
    renderingStyle_ = style;
    RepaintLook();
}

void zqTButton::setIconEdgeSpace(qint16 space)
{
    iconEdgeSpace_ = space;
    RepaintLook();
}

void zqTButton::setWordWrap(bool wrap)
{
    wordWrap_ = wrap;
    RepaintLook();
}

void zqTButton::setDownButton(bool split)
{
    downButton_ = split;
    if (split)
        drawDownIcon_ = true;
    RepaintLook();
}

void zqTButton::setDrawDownIcon(bool draw)
{
    drawDownIcon_ = draw;
    RepaintLook();
}

void zqTButton::Refresh()
{
    RepaintLook();
    update();
}

void zqTButton::IconFromICO(const QString& IconPathA, qint32 IconSizeA)
{
    icon_.IconFromICO(IconPathA, IconSizeA);
    RepaintLook();
}

void zqTButton::IconFromPNG(const QString& IconPathA, qint32 IconSizeA)
{
    icon_.IconFromPNG(IconPathA, IconSizeA);
    RepaintLook();
}

void zqTButton::IconFromFile(const QString& PathFile, qint32 IconSizeA)
{
    icon_.IconFromFile(PathFile, IconSizeA);
    RepaintLook();
}

void zqTButton::IconFromDLL(const QString& PathFile, qint32& IconNumber, qint32 IconSizeA)
{
    icon_.IconFromDLL(PathFile, IconNumber, IconSizeA);
    RepaintLook();
}

// A toggle or option button that is down shows its selected look at rest and when hot.
bool zqTButton::Selected() const
{
    return (mode_ == ModeToggle || mode_ == ModeOption) && value_;
}

// Setting True acts as a click (a push button springs back to False); releasing an
// option button raises nothing.
void zqTButton::setValue(bool value)
{
    if (value == value_)
        return;
    if (value) {
        lastButton_ = 1;
        ClickLogic();
        RepaintLook();
        return;
    }
    value_ = false;
    if (mode_ != ModeOption)
        emit Click();
    RepaintLook();
}

void zqTButton::ClickLogic()
{
    if (lastButton_ != 1)
        return;
    if (mode_ == ModeToggle) {
        value_ = !value_;
        if (value_) {
            emit Click();
            DrawLook(-1, -1, -1, true);
            return;
        }
    }
    if (mode_ == ModePush || mode_ == ModeToggle) {
        // A press that began on the split part raised DownClick instead.
        if (!downButton_ || pressX_ <= float(width() - downButtonWidth_))
            emit Click();
        DrawLook(-1, -1, -1, true);
        return;
    }
    if (mode_ == ModeOption && !value_) {
        ReleaseGroup();
        value_ = true;
        emit Click();
        DrawLook(-1, -1, -1, true);
    }
}

// The group is every toolbar button of the window with the same GruppeID, whatever
// container holds it.
void zqTButton::ReleaseGroup()
{
    const QList<zqTButton*> buttons = window()->findChildren<zqTButton*>();
    for (zqTButton* other : buttons) {
        if (other != this && other->gruppeId_ == gruppeId_ && other->value_)
            other->setValue(false);
    }
}

void zqTButton::RepeatTick()
{
    emit Click();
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

void zqTButton::DrawLook(int button, float x, float y, bool capture)
{
    Layout(x);
    DrawState(button, x, y, capture);
}

void zqTButton::PaintResting()
{
    PaintLook(Selected() ? 2 : 0);
}

bool zqTButton::PaintHot(bool firstOfHover)
{
    Q_UNUSED(firstOfHover)
    if (style_ == StyleFlat)
        return false;
    PaintLook(Selected() ? 2 : 1);
    return true;
}

bool zqTButton::PaintPressed()
{
    if (style_ == StyleFlat)
        return false;
    if (style_ >= StyleDarkGlass && style_ <= StyleLightBlue && Selected())
        return false;
    PaintLook(2);
    return true;
}

void zqTButton::LeavesControl()
{
    tmrRepeat_->setInterval(RepeatFirstInterval);
    tmrRepeat_->setEnabled(false);
}

// Crossing between the main part and the split part lights the other part at the next move.
void zqTButton::StaysInside(float x, float y)
{
    Q_UNUSED(y)
    if (!downButton_)
        return;
    const float edge = float(width() - downButtonWidth_);
    if (onMainPart_ && x > edge) {
        hot_ = false;
        onMainPart_ = false;
    } else if (!onMainPart_ && x <= edge) {
        hot_ = false;
        onMainPart_ = true;
    }
}

void zqTButton::OnMouseDown(const MusArgumenter& mouse)
{
    emit MouseDown(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    pressX_ = mouse.x;
    pressY_ = mouse.y;
    lastButton_ = mouse.Button;
    if (mouse.Button == 1) {
        GuardPress(mouse.Button);
        DrawLook(mouse.Button, mouse.x, mouse.y, true);
        if (repeat_ && mode_ == ModePush) {
            repeatCount_ = 0;
            tmrRepeat_->setInterval(RepeatFirstInterval);
            tmrRepeat_->setEnabled(true);
        }
    }
    if ((downButton_ || drawDownIcon_) && mouse.x > float(width() - downButtonWidth_)) {
        emit DownClick(mouse.Button, mouse.Shift, mouse.x, mouse.y);
        // Looks again as soon as the host's drop-down has closed.
        hoverPoll().setInterval(1);
        StartHoverPoll();
    }
}

void zqTButton::OnMouseMove(const MusArgumenter& mouse)
{
    emit MouseMove(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    if (dragOverBusy_)
        return;
    StartHoverPoll();
    if (GuardAllows(mouse.Button))
        DrawLook(mouse.Button, mouse.x, mouse.y, true);
}

// Nothing is painted at the release: the pressed look stays until the pointer moves
// over the button again or the hover poll finds it gone.
void zqTButton::OnMouseUp(const MusArgumenter& mouse)
{
    GuardRelease();
    emit MouseUp(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    lastButton_ = mouse.Button;
    tmrRepeat_->setEnabled(false);
    StartHoverPoll();
}

// The second press of a double click comes here; it acts as a left press where the
// first one was, and the click that ends it is not reported again.
void zqTButton::OnDblClick(const MusArgumenter& mouse)
{
    Q_UNUSED(mouse)
    OnMouseDown({1, 0, pressX_, pressY_});
}

void zqTButton::OnClick()
{
    ClickLogic();
}

// Enter clicks in every mode, Space only toggles. The look is repainted afterwards, so
// that a toggle or option button shows its new Value at once.
bool zqTButton::OnKeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode != KeyEnter && !(keyCode == KeySpace && mode_ == ModeToggle))
        return false;
    lastButton_ = 1;
    ClickLogic();
    lastButton_ = -1;
    RepaintLook();
    return true;
}

void zqTButton::RaiseDragOver(const QMimeData* data, qint32& effect, const MusArgumenter& mouse, int state)
{
    emit OLEDragOver(data, effect, mouse.Button, mouse.Shift, mouse.x, mouse.y, state);
}
