#include "controls/zqCheckBox.h"

#include "controls/KontrollFadeIn.h"
#include "platform/text/Format.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using zqKontrollerFelles::ButtonText;
using zqKontrollerFelles::KeyEnter;
using zqKontrollerFelles::KeySpace;

// The hidden picture whose width gives the size of the box and the circle.
constexpr int MarkTwips = 180;

} // namespace

int zqCheckBox::MarkSize()
{
    return platform::TwipsToPixels(MarkTwips);
}

zqCheckBox::zqCheckBox(QWidget* parent)
    : KlikkbarKontroll(parent), foreColor_(zqKontrollerFelles::TranslateColor(ButtonText)),
      fade_(new KontrollFadeIn(this, [this] { return lastButton_ == 1; })),
      accessKey_(new KontrollAccessKey(this))
{
    dragLook_ = DragLook::HotOnly;
    setFocusPolicy(Qt::StrongFocus);
    connect(fade_, &KontrollFadeIn::Blended, this, &zqCheckBox::ShowSurface);
    connect(fade_, &KontrollFadeIn::PressArrived, this,
            [this](QPoint at) { DrawLook(1, float(at.x()), float(at.y()), false); });
    connect(fade_, &KontrollFadeIn::PointerLeft, this, &zqCheckBox::RepaintLook);
    connect(accessKey_, &KontrollAccessKey::Pressed, this, &zqCheckBox::AccessKeyPress);
    KeepMarkHeight();
}

void zqCheckBox::setCaption(const QString& caption)
{
    caption_ = caption;
    RepaintLook();
    accessKey_->setCaption(caption_);
}

void zqCheckBox::setStyle(qint32 style)
{
    style_ = style;
    if (style == StyleCheckClassic || style == StyleCheckGlossy)
        setMode(ModeCheck);
    else if (style >= StyleOptionClassic && style <= StyleTabHorizontal)
        setMode(ModeOption);
    else if (style == StyleTextButton)
        setMode(ModePush);
    KeepMarkHeight();
    RepaintLook();
}

void zqCheckBox::setIconDefault(const QImage& icon)
{
    icon_.setIconDefault(icon);
    RepaintLook();
}

void zqCheckBox::setBackColor(OleColor colour)
{
    backColor_ = colour;
    RepaintLook();
}

void zqCheckBox::setForeColor(OleColor colour)
{
    foreColor_ = zqKontrollerFelles::TranslateColor(colour);
    RepaintLook();
}

void zqCheckBox::setIconAlign(qint32 align)
{
    iconAlign_ = align;
    RepaintLook();
}

void zqCheckBox::setIconSpace(qint16 space)
{
    iconSpace_ = space;
    RepaintLook();
}

void zqCheckBox::setMode(qint32 mode)
{
    mode_ = mode;
    RepaintLook();
}

void zqCheckBox::setTabBorderColor(OleColor colour)
{
    tabBorderColor_ = colour;
    RepaintLook();
}

void zqCheckBox::setTabSelectedColor(OleColor colour)
{
    tabSelectedColor_ = colour;
    RepaintLook();
}

void zqCheckBox::setAlign(qint32 align)
{
    align_ = align;
    RepaintLook();
}

void zqCheckBox::setAlignSpace(qint16 space)
{
    alignSpace_ = space;
    RepaintLook();
}

void zqCheckBox::setTransparentBG(bool transparent)
{
    transparentBG_ = transparent;
    RepaintLook();
}

void zqCheckBox::setGrayWhenDisabled(bool grey)
{
    grayWhenDisabled_ = grey;
    RepaintLook();
}

void zqCheckBox::setOLEDropMode(qint32 mode)
{
    oleDropMode_ = mode;
    setAcceptDrops(mode == 1);
}

void zqCheckBox::IconFromPNG(const QString& IconPathA, qint32 IconSizeA)
{
    icon_.IconFromPNG(IconPathA, IconSizeA);
    RepaintLook();
}

void zqCheckBox::CancelIconFromPNG(const QString& IconPathA, qint32 IconSizeA)
{
    closeMark_.IconFromPNG(IconPathA, IconSizeA);
    RepaintLook();
}

void zqCheckBox::Refresh()
{
    RepaintLook();
    update();
}

bool zqCheckBox::OnCloseMark(float x, float y) const
{
    if (style_ != StyleTabHorizontal || closeMark_.pngPath().isEmpty())
        return false;
    const float size = float(closeMark_.iconSize());
    const float right = float(width()) - 5;
    return x > right - size && x < right && y > 5 && y < size + 5;
}

// A checked check box, or a selected option button or tab head.
bool zqCheckBox::Selected() const
{
    return (mode_ == ModeCheck || mode_ == ModeOption) && value_;
}

// Setting True acts as a click; releasing an option button raises nothing.
void zqCheckBox::setValue(bool value)
{
    if (value == value_)
        return;
    if (value) {
        lastButton_ = 1;
        if (ClickLogic())
            RepaintLook();
        return;
    }
    const QPointer<zqCheckBox> self(this);
    value_ = false;
    if (mode_ != ModeOption)
        emit Click();
    if (self)
        RepaintLook();
}

// The click after a left release over the control, a key or the access key. False when
// the host closed the control in one of the events raised.
bool zqCheckBox::ClickLogic()
{
    if (lastButton_ != 1)
        return true;
    const QPointer<zqCheckBox> self(this);
    switch (mode_) {
    case ModeCheck:
        value_ = !value_;
        emit Click();
        if (!self)
            return false;
        DrawLook(-1, -1, -1, true);
        return true;
    case ModePush:
        emit Click();
        if (!self)
            return false;
        DrawLook(-1, -1, -1, false);
        return true;
    case ModeOption:
        if (value_)
            return true;
        if (!ReleaseGroup())
            return false;
        value_ = true;
        emit Click();
        if (!self)
            return false;
        DrawLook(-1, -1, -1, false);
        if (style_ == StyleTabVertical || style_ == StyleTabHorizontal)
            raise();
        return true;
    default:
        return true;
    }
}

// The group is every zqCheckBox of the window with the same GruppeID, whatever
// container holds it; the controls without a GruppeID are one group too.
bool zqCheckBox::ReleaseGroup()
{
    const QPointer<zqCheckBox> self(this);
    QList<QPointer<zqCheckBox>> selected;
    for (zqCheckBox* other : window()->findChildren<zqCheckBox*>()) {
        if (other != this && other->gruppeId_ == gruppeId_ && other->value_)
            selected.append(other);
    }
    for (const QPointer<zqCheckBox>& other : selected) {
        if (other)
            other->setValue(false);
        if (!self)
            return false;
    }
    return true;
}

// A click from the keyboard is shown at once, so that the new Value appears also while
// the pointer rests over the control.
bool zqCheckBox::KeyboardClick()
{
    lastButton_ = 1;
    if (!ClickLogic())
        return false;
    RepaintLook();
    return true;
}

// The access key clicks a push button and selects a vertical tab head; on a check box or
// another option button it does nothing.
void zqCheckBox::AccessKeyPress()
{
    if (!isEnabled())
        return;
    if (mode_ == ModePush || (mode_ == ModeOption && style_ == StyleTabVertical))
        KeyboardClick();
}

// The check and option looks, whose height is fixed to the mark.
bool zqCheckBox::HasMarkLook() const
{
    switch (style_) {
    case StyleCheckClassic:
    case StyleCheckGlossy:
    case StyleOptionClassic:
    case StyleOptionGlossy:
    case StyleCheckFlat:
    case StyleOptionFlat:
        return true;
    default:
        return false;
    }
}

// As high as the mark, or as the caption's line below its one-pixel top where the font that
// draws it is taller: a caption's descenders are never cut off at the bottom edge.
void zqCheckBox::KeepMarkHeight()
{
    int height = MarkSize() + 2;
    if (!caption_.isEmpty())
        height = std::max(height, int(std::ceil(QFontMetricsF(CaptionFont(false)).height())) + 1);
    if (HasMarkLook() && this->height() != height)
        resize(width(), height);
}

// Each look is laid out anew: a caption or a font that came since may need more height.
void zqCheckBox::DrawLook(int button, float x, float y, bool capture)
{
    KeepMarkHeight();
    Layout();
    DrawState(button, x, y, capture);
}

void zqCheckBox::OnMouseDown(const MusArgumenter& mouse)
{
    const QPointer<zqCheckBox> self(this);
    emit MouseDown(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    if (!self)
        return;
    lastButton_ = mouse.Button;
    if (mouse.Button == 1) {
        GuardPress(mouse.Button);
        DrawLook(mouse.Button, mouse.x, mouse.y, true);
    }
}

void zqCheckBox::OnMouseMove(const MusArgumenter& mouse)
{
    const QPointer<zqCheckBox> self(this);
    emit MouseMove(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    if (!self)
        return;
    StartHoverPoll();
    if (GuardAllows(mouse.Button))
        DrawLook(mouse.Button, mouse.x, mouse.y, true);
}

// The release and the click are carried out by mouseReleaseEvent, after the base is done
// with the event.
void zqCheckBox::OnMouseUp(const MusArgumenter& mouse)
{
    release_.mouse = mouse;
}

void zqCheckBox::OnClick()
{
    release_.click = true;
}

void zqCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    release_ = {};
    KlikkbarKontroll::mouseReleaseEvent(event);
    const Release seen = std::exchange(release_, {});
    if (seen.mouse && !MouseUpLogic(*seen.mouse))
        return;
    if (seen.click && ClickLogic())
        ShowUnderPointer(mapFromGlobal(event->globalPosition()));
}

// The click's own drawing ends the press without painting (it takes no position), which
// would leave the pressed look of the old Value standing while the pointer rests: the
// control shows its new state as the pointer over it sees it. The place is taken afresh,
// as the host may have moved the control in its Click.
void zqCheckBox::ShowUnderPointer(const QPointF& pointer)
{
    DrawLook(0, float(pointer.x()), float(pointer.y()), false);
}

// A left release on the close mark raises only Click2: the guard stays set and the
// last button stays as the press left it, so the click that follows still selects the
// head. False when the host closed the control meanwhile.
bool zqCheckBox::MouseUpLogic(const MusArgumenter& mouse)
{
    const QPointer<zqCheckBox> self(this);
    if (mouse.Button == 1 && OnCloseMark(mouse.x, mouse.y)) {
        emit Click2();
        return !self.isNull();
    }
    GuardRelease();
    emit MouseUp(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    if (!self)
        return false;
    lastButton_ = mouse.Button;
    StartHoverPoll();
    return true;
}

// The second press of a double click, at the pointer's position: after a click the last
// button is no longer 1, so a double click on a check box toggles it once.
void zqCheckBox::OnDblClick(const MusArgumenter& mouse)
{
    const QPointer<zqCheckBox> self(this);
    const int button = lastButton_;
    emit DoubleClick(button);
    if (!self)
        return;
    if (button != 1) {
        emit MouseDown(1, 0, mouse.x, mouse.y);
        return;
    }
    OnMouseDown({1, 0, mouse.x, mouse.y});
    if (self)
        lastButton_ = -1;
}

// Enter clicks in every mode, Space toggles a check box and selects an option button.
bool zqCheckBox::OnKeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode != KeyEnter && !(keyCode == KeySpace && (mode_ == ModeCheck || mode_ == ModeOption)))
        return false;
    if (!KeyboardClick())
        return true;
    lastButton_ = -1;
    StartHoverPoll();
    return true;
}

// As the base does it, but KeyPress is not raised on a control that the host closed in
// the Click of the key.
void zqCheckBox::keyPressEvent(QKeyEvent* event)
{
    const QPointer<zqCheckBox> self(this);
    const int keyCode = VbKeyCode(event);
    const int shift = zqKontrollerFelles::VbShift(event->modifiers());
    if (!OnKeyDown(keyCode, shift))
        emit KeyDown(keyCode, shift);
    if (self && !event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
}

void zqCheckBox::resizeEvent(QResizeEvent* event)
{
    KeepMarkHeight();
    KlikkbarKontroll::resizeEvent(event);
}

// The focus rectangle is laid over the look on the screen; the next paint draws it with
// the look.
void zqCheckBox::focusInEvent(QFocusEvent* event)
{
    KlikkbarKontroll::focusInEvent(event);
    hasFocus_ = true;
    QImage look = surfaceImage();
    if (!look.isNull()) {
        QPainter dc(&look);
        DrawFocusMark(dc);
        dc.end();
        ShowLook(look);
    }
    emit GotFocus();
}

void zqCheckBox::focusOutEvent(QFocusEvent* event)
{
    KlikkbarKontroll::focusOutEvent(event);
    hasFocus_ = false;
    RepaintLook();
    emit LostFocus();
}

void zqCheckBox::RaiseDragOver(const QMimeData* data, qint32& effect, const MusArgumenter& mouse, int state)
{
    emit OLEDragOver(data, effect, mouse.Button, mouse.Shift, mouse.x, mouse.y, state);
}
