/*
 * Turns Qt's mouse, key, drag and paint events into the hooks and signals of a clickable control
 * and keeps the image it shows. Mouse events update heldButtons_, pass the SeesPointerAt filter
 * and reach the derived control's handlers; its DrawLook is expected to come back through
 * DrawState, which splits into OutsidePath and InsidePath. The paint hooks leave their result in
 * surface_ through ShowSurface, and paintEvent only copies it. Drags take a parallel way through
 * FollowDrag and DragStep, and the hover poll notices a pointer that has left without an event.
 */
#include "controls/KlikkbarKontroll.h"

#include "platform/text/Format.h"

#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// 96 dots per inch over 0.0254 m is 3779.5, and QImage takes a whole number.
constexpr int DotsPerMeterAt96Dpi = 3780;

} // namespace

KlikkbarKontroll::KlikkbarKontroll(QWidget* parent)
    : QWidget(parent), tmrRefresh_(new KontrollTimer(HoverPollInterval, this)),
      forankring_(new Forankring(this))
{
    // Without tracking, Qt sends moves only while a button is down, and a plain hover would never
    // reach OnMouseMove.
    setMouseTracking(true);
    connect(tmrRefresh_, &KontrollTimer::Timer, this, &KlikkbarKontroll::HoverPollTick);
}

KlikkbarKontroll::~KlikkbarKontroll()
{
    tooltip_.hide();
}

void KlikkbarKontroll::setzqToolTip(const QString& text)
{
    tooltip_.text = text;
    if (tipTextRenewsTip_)
        tooltip_.forget();
}

void KlikkbarKontroll::setMousePointer(qint32 pointer)
{
    mousePointer_ = pointer;
    zqKontrollerFelles::ApplyMousePointer(this, pointer, mouseIcon_);
}

void KlikkbarKontroll::setMouseIcon(const QPixmap& icon)
{
    mouseIcon_ = icon;
    // Applies the pointer again, since a stored pointer value may be the one that shows this icon.
    setMousePointer(mousePointer_);
}

void KlikkbarKontroll::setScaleLeft(float left)
{
    // The move has to come before record(), or the anchoring would keep the distances of the old
    // place.
    move(int(platform::RoundHalfEven(left)), y());
    forankring_->record();
}

void KlikkbarKontroll::setScaleTop(float top)
{
    move(x(), int(platform::RoundHalfEven(top)));
    forankring_->record();
}

QString KlikkbarKontroll::KontrollNavn() const
{
    if (!objectName().isEmpty())
        return objectName();
    // The address keeps two unnamed controls apart in the guard. Controls sharing an object name
    // count as one when DragStep compares names.
    return QStringLiteral("%1@%2")
        .arg(QString::fromLatin1(metaObject()->className()))
        .arg(quintptr(this), 0, 16);
}

bool KlikkbarKontroll::OnKeyDown(int keyCode, int shift)
{
    Q_UNUSED(keyCode)
    Q_UNUSED(shift)
    return false;
}

void KlikkbarKontroll::DrawState(int button, float x, float y, bool capture)
{
    if (IsOutside(x, y))
        OutsidePath(capture);
    else
        InsidePath(button, x, y);
}

bool KlikkbarKontroll::IsOutside(float x, float y) const
{
    // The far edges count as inside: in a control 80 wide, x = 80 is inside and 80.5 is outside.
    return x < 0 || y < 0 || x > float(width()) || y > float(height());
}

void KlikkbarKontroll::OutsidePath(bool capture)
{
    // Relies on heldButtons_ being current, which is why the mouse handlers set it before they do
    // anything else. From here SeesPointerAt drops events until the pointer is back or the last
    // button is released.
    if (capture && heldButtons_ != 0)
        pressLost_ = true;
    tooltip_.hide();
    hot_ = false;
    pressedDrawn_ = false;
    LeavesControl();
    // A pending left press uses up this call without painting; the next call from outside, such as
    // the poll's RepaintLook, paints the resting look.
    if (lastButton_ == 1) {
        lastButton_ = 0;
        return;
    }
    PaintRestingWhenNeeded();
}

// The platform holds the capture while a button is down, so taking it needs no step here.
void KlikkbarKontroll::InsidePath(int button, float x, float y)
{
    if (!hot_ || (hotFollowsPointer_ && !pressedDrawn_)) {
        // Read before hot_ is set, so that PaintHot can tell a new hover from a repaint within the
        // same one. A first call with button 1 runs PaintHot and then PaintPressed in one go.
        const bool firstOfHover = !hot_;
        hot_ = true;
        tooltip_.show(this);
        if (!PaintHot(firstOfHover))
            return;
    }
    if (button == 1 && !pressedDrawn_) {
        pressedDrawn_ = true;
        if (!PaintPressed())
            return;
    }
    StaysInside(x, y);
}

void KlikkbarKontroll::PaintRestingWhenNeeded()
{
    if (isVisible())
        PaintResting();
    else
        lookStale_ = true;
}

void KlikkbarKontroll::PaintStaleLook()
{
    if (!lookStale_)
        return;
    // Cleared before painting, so a PaintResting that reads surfaceImage does not start itself
    // again.
    lookStale_ = false;
    PaintResting();
}

const QImage& KlikkbarKontroll::surfaceImage() const
{
    // The stale look is owed to the settings already made: painting it changes nothing a
    // caller can see but the look itself.
    const_cast<KlikkbarKontroll*>(this)->PaintStaleLook();
    return surface_;
}

QImage KlikkbarKontroll::NewSurfaceBitmap() const
{
    // A control without width or height gets a null image, on which the calls below do nothing.
    // The fixed resolution makes fonts sized in points come out equally large in the bitmap on
    // every screen.
    QImage bitmap(std::max(width(), 0), std::max(height(), 0), QImage::Format_ARGB32_Premultiplied);
    bitmap.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    bitmap.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    bitmap.fill(Qt::transparent);
    return bitmap;
}

// Any look shown replaces a stale resting look.
void KlikkbarKontroll::ShowSurface(const QImage& bitmap)
{
    lookStale_ = false;
    surface_ = bitmap;
    // Only schedules a paint event, so several looks shown in a row reach the screen as the last
    // one.
    update();
}

void KlikkbarKontroll::ClearSurface()
{
    ShowSurface(QImage());
}

void KlikkbarKontroll::HoverPollTick()
{
    // DragStep and dragLeaveEvent shorten the interval to 1 ms for a quick first check; this puts
    // the later ones back to 100 ms.
    tmrRefresh_->setInterval(HoverPollInterval);
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    if (!IsOutside(float(pointer.x()), float(pointer.y())))
        return;
    tooltip_.hide();
    tmrRefresh_->setEnabled(false);
    RepaintLook();
    // Raised last, when the poll has stopped and the look is done, because the host's handler may
    // do anything to the control.
    emit MouseLeave();
}

void KlikkbarKontroll::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    PaintStaleLook();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), surface_);
}

void KlikkbarKontroll::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The surface has the size the control had when it was painted, so a new size needs a new
    // bitmap. RepaintLook counts as a pointer outside and therefore also ends the hover.
    RepaintLook();
}

void KlikkbarKontroll::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        RepaintLook();
}

void KlikkbarKontroll::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PaintStaleLook();
    forankring_->record();
}

void KlikkbarKontroll::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // While a button is held the moves still arrive here and decide when the pointer is outside.
    // With none held, the capture flag passed below cannot set pressLost_.
    if (heldButtons_ == 0 && GuardAllows(0))
        DrawLook(0, -1, -1, true);
}

// After the capture was let go, the control sees the pointer again only over itself.
bool KlikkbarKontroll::SeesPointerAt(const QPointF& position)
{
    // More than a query: a position inside takes the control out of the lost state, so each mouse
    // event should ask just once.
    if (!pressLost_)
        return true;
    if (IsOutside(float(position.x()), float(position.y())))
        return false;
    pressLost_ = false;
    return true;
}

MusArgumenter KlikkbarKontroll::Mouse(const QMouseEvent* event, int button) const
{
    return {button, zqKontrollerFelles::VbShift(event->modifiers()), float(event->position().x()),
            float(event->position().y())};
}

void KlikkbarKontroll::mousePressEvent(QMouseEvent* event)
{
    heldButtons_ = zqKontrollerFelles::VbButtons(event->buttons());
    if (!SeesPointerAt(event->position()))
        return;
    OnMouseDown(Mouse(event, zqKontrollerFelles::VbButton(event->button())));
}

void KlikkbarKontroll::mouseDoubleClickEvent(QMouseEvent* event)
{
    heldButtons_ = zqKontrollerFelles::VbButtons(event->buttons());
    if (!SeesPointerAt(event->position()))
        return;
    const int button = zqKontrollerFelles::VbButton(event->button());
    // Only the left button has a double click; the second press of another button is handled as an
    // ordinary press.
    if (button != 1) {
        OnMouseDown(Mouse(event, button));
        return;
    }
    doubleClicked_ = true;
    OnDblClick(Mouse(event, button));
}

void KlikkbarKontroll::mouseMoveEvent(QMouseEvent* event)
{
    heldButtons_ = zqKontrollerFelles::VbButtons(event->buttons());
    if (!SeesPointerAt(event->position()))
        return;
    OnMouseMove(Mouse(event, heldButtons_));
}

void KlikkbarKontroll::mouseReleaseEvent(QMouseEvent* event)
{
    heldButtons_ = zqKontrollerFelles::VbButtons(event->buttons());
    const int button = zqKontrollerFelles::VbButton(event->button());
    // Read before the flag is cleared. The clearing stands ahead of the early return, since a
    // release that goes unseen would otherwise leave the flag to swallow the next click.
    const bool endsDoubleClick = button == 1 && doubleClicked_;
    if (button == 1)
        doubleClicked_ = false;
    if (!SeesPointerAt(event->position())) {
        // The last button came up outside, so the lost press is over and the control may see the
        // pointer anywhere again.
        if (heldButtons_ == 0)
            pressLost_ = false;
        return;
    }
    OnMouseUp(Mouse(event, button));
    // The bounds are tighter than in IsOutside, and the position is rounded first: in a control 80
    // wide, a release at x = 79.6 becomes 80 and gives OnMouseUp but no OnClick.
    if (button == 1 && !endsDoubleClick && rect().contains(event->position().toPoint()))
        OnClick();
}

void KlikkbarKontroll::keyPressEvent(QKeyEvent* event)
{
    const int keyCode = VbKeyCode(event);
    const int shift = zqKontrollerFelles::VbShift(event->modifiers());
    if (!OnKeyDown(keyCode, shift))
        emit KeyDown(keyCode, shift);
    // Raised even when OnKeyDown took the key. Keys without text, such as the arrows, raise none,
    // and of a longer text only the first UTF-16 unit is passed.
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
}

void KlikkbarKontroll::keyReleaseEvent(QKeyEvent* event)
{
    // Qt reports a release for each repeat of a held key; dropping those gives many KeyDown but
    // one KeyUp.
    if (event->isAutoRepeat())
        return;
    emit KeyUp(VbKeyCode(event), zqKontrollerFelles::VbShift(event->modifiers()));
}

int VbKeyCode(const QKeyEvent* event)
{
    const int key = event->key();
    // Qt's values for digits and letters already equal the system's codes, so only keypad digits
    // are moved: keypad 5 becomes 96 + 5 = 101.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event->modifiers() & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; the shift argument is what tells the two apart.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Menu:
        return 93;
    default:
        return 0;
    }
}

int VbDropEffect(Qt::DropActions actions)
{
    // Other actions, such as a link, are dropped: copy, move and link together give 3.
    return (actions & Qt::CopyAction ? 1 : 0) | (actions & Qt::MoveAction ? 2 : 0);
}

Qt::DropAction QtDropAction(int effect)
{
    // Copy is tested first, so a host that leaves an effect of 3 as it was gets a copy.
    if (effect & 1)
        return Qt::CopyAction;
    if (effect & 2)
        return Qt::MoveAction;
    return Qt::IgnoreAction;
}

void KlikkbarKontroll::dragEnterEvent(QDragEnterEvent* event)
{
    FollowDrag(event, DragEnter);
}

void KlikkbarKontroll::dragMoveEvent(QDragMoveEvent* event)
{
    FollowDrag(event, DragOverState);
}

// Spin buttons see the drag leave where the pointer is now, outside them; the others
// tell the host of the last drag position and look again at rest.
void KlikkbarKontroll::dragLeaveEvent(QDragLeaveEvent* event)
{
    Q_UNUSED(event)
    qint32 effect = 0;
    if (dragOnlyNewPositions_) {
        const QPointF at = mapFromGlobal(QCursor::pos()).toPointF();
        DragStep(nullptr, effect, {0, 0, float(at.x()), float(at.y())}, DragLeave);
        return;
    }
    // The host's handler may delete the control, so no member may be touched after the call until
    // self has been checked.
    const QPointer<KlikkbarKontroll> self(this);
    RaiseDragOver(nullptr, effect, {0, 0, float(lastDrag_.x()), float(lastDrag_.y())}, DragLeave);
    if (!self)
        return;
    // No position inside equals (-1, -1), so the first one of the next drag counts as new.
    lastDrag_ = QPointF(-1, -1);
    const bool asTheMouse = dragLook_ == DragLook::AsTheMouse;
    if (asTheMouse)
        hoverPoll().setInterval(1);
    StartHoverPoll();
    if (GuardAllows(0))
        DrawLook(0, -1, -1, asTheMouse);
}

// The host chooses the effect of the drag; the control lights up under the pointer as
// it would for the mouse.
void KlikkbarKontroll::FollowDrag(QDropEvent* event, int state)
{
    const QPointF at = event->position();
    const MusArgumenter mouse{zqKontrollerFelles::VbButtons(event->buttons()),
                              zqKontrollerFelles::VbShift(event->modifiers()), float(at.x()), float(at.y())};
    // The host starts from the sum of all allowed effects and narrows it; 0 refuses the drag at
    // this position.
    qint32 effect = VbDropEffect(event->possibleActions());
    if (!DragStep(event->mimeData(), effect, mouse, state))
        return;
    event->setDropAction(QtDropAction(effect));
    event->setAccepted(effect != 0);
}

// False when the host's handler destroyed the control.
bool KlikkbarKontroll::DragStep(const QMimeData* data, qint32& effect, const MusArgumenter& mouse, int state)
{
    const QPointer<KlikkbarKontroll> self(this);
    const QPointF at(mouse.x, mouse.y);
    const bool moved = at != lastDrag_;
    dragOverBusy_ = true;
    if (moved || !dragOnlyNewPositions_) {
        RaiseDragOver(data, effect, mouse, state);
        if (!self)
            return false;
        lastDragEffect_ = effect;
    } else {
        // Qt asks again for an unmoved pointer; the host's last answer is repeated without calling
        // it.
        effect = lastDragEffect_;
    }
    if (dragLook_ == DragLook::HotOnly) {
        StartHoverPoll();
        if (GuardAllows(mouse.Button))
            DrawLook(0, mouse.x, mouse.y, false);
    } else if (moved) {
        const bool heldElsewhere =
            zqKontrollerFelles::MouseDownActive && zqKontrollerFelles::MouseDownControl != KontrollNavn();
        if (GuardAllows(mouse.Button))
            DrawLook(mouse.Button, mouse.x, mouse.y, true);
        // Leaves before lastDrag_ is stored, so the same position counts as moved again on the
        // next event. The busy flag has to be cleared here too, or it would stay set.
        if (heldElsewhere && dragOnlyNewPositions_) {
            dragOverBusy_ = false;
            return true;
        }
        hoverPoll().setInterval(1);
        StartHoverPoll();
    }
    lastDrag_ = at;
    dragOverBusy_ = false;
    return true;
}

void KlikkbarKontroll::dropEvent(QDropEvent* event)
{
    // Starts from the one action settled for this drop, not from the allowed sum as in FollowDrag;
    // the host can still change it or set 0 to refuse.
    qint32 effect = VbDropEffect(event->dropAction());
    emit OLEDragDrop(event->mimeData(), effect, zqKontrollerFelles::VbButtons(event->buttons()),
                     zqKontrollerFelles::VbShift(event->modifiers()), float(event->position().x()),
                     float(event->position().y()));
    event->setDropAction(QtDropAction(effect));
    event->setAccepted(effect != 0);
}
