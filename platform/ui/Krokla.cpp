/*
 * Turns the Qt events of one subclassed widget into numbered messages with packed wParam and
 * lParam values. eventFilter sorts the events; one with a registered message goes through dispatch
 * to callBack, which wraps the widget's own handling between Before and After, and is then
 * swallowed so that Qt does not deliver it again. Messages without an event to deliver reach the
 * same callBack through notify. For WM_MOVING and WM_GETMINMAXINFO, lParam is the address of a
 * local record, valid only during the call, whose edits are applied to the window afterwards.
 */
#include "platform/ui/Krokla.h"

#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace platform {

using namespace kroklamsg;

namespace {

// Each half is cut to 16 bits first, or the sign bits of a negative low word would overwrite the
// high one. Low -5 and high 10 give 0x000AFFFB, from which LoWord reads -5 again.
qintptr MakeLong(int low, int high)
{
    return qintptr(qint32(quint32(quint16(low)) | quint32(quint16(high)) << 16));
}

// On a button release Qt's buttons no longer include the released one, so WM_LBUTTONUP comes
// without MK_LBUTTON.
int KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    return (buttons & Qt::LeftButton ? MK_LBUTTON : 0) | (buttons & Qt::RightButton ? MK_RBUTTON : 0) |
           (buttons & Qt::MiddleButton ? MK_MBUTTON : 0) | (modifiers & Qt::ShiftModifier ? MK_SHIFT : 0) |
           (modifiers & Qt::ControlModifier ? MK_CONTROL : 0);
}

int SizeKind(const QWidget& window)
{
    // Tested first because a minimized window can keep its maximized state as well.
    if (window.isMinimized())
        return 1;
    return window.isMaximized() ? 2 : 0;
}

KroklaRect ToKroklaRect(const QRect& rect)
{
    // Right and bottom lie one past the last pixel, unlike QRect::right(): left 100 and width 200
    // give 300, not 299.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// The bound in one direction: the window's own when the callback left the default.
int Bound(int asked, int offered, int own, int frame)
{
    // An untouched value returns the window's own limit, so an unlimited window stays unlimited
    // instead of being held to the desktop size offered. Otherwise the frame comes off: 816 asked
    // with a frame of 16 gives 800.
    return asked == offered ? own : std::max(0, asked - frame);
}

} // namespace

Krokla::Krokla(QObject* parent) : QObject(parent)
{
    sizeMoveQuiet_.setSingleShot(true);
    sizeMoveQuiet_.setInterval(SizeMoveQuietMs);
    connect(&sizeMoveQuiet_, &QTimer::timeout, this, [this] { endSizeMove(); });
}

Krokla::~Krokla()
{
    Unsubclass();
}

void Krokla::AddMessage(qint32 uMsg, qint16 option)
{
    Q_UNUSED(option)
    messages_.insert(uMsg);
    // Covers a message added after Subclass; before it there is no window and the query returns at
    // once.
    if (uMsg == WM_GETMINMAXINFO)
        querySizeBounds();
}

void Krokla::Subclass(QWidget* hWnd, iKrokla* callback, qint16 option)
{
    Q_UNUSED(option)
    Unsubclass();
    // The previous window is already released here, so a null argument leaves Krokla detached.
    if (hWnd == nullptr || callback == nullptr)
        return;
    window_ = hWnd;
    callback_ = callback;
    // Taken before a callback can change them; querySizeBounds starts from these each time, so
    // earlier answers do not build up.
    ownMinimum_ = hWnd->minimumSize();
    ownMaximum_ = hWnd->maximumSize();
    settling_.start();
    hWnd->installEventFilter(this);
    querySizeBounds();
}

void Krokla::Unsubclass()
{
    // The pointer is null if the widget has been destroyed. The registered messages survive for a
    // later Subclass, but a move still in progress ends without WM_EXITSIZEMOVE.
    if (window_)
        window_->removeEventFilter(this);
    window_ = nullptr;
    callback_ = nullptr;
    inSizeMove_ = false;
    sizeMoveQuiet_.stop();
}

bool Krokla::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || callback_ == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::Move: {
        followSizeMove(event);
        if (inSizeMove_ && registered(WM_MOVING)) {
            KroklaRect rect = ToKroklaRect(window_->frameGeometry());
            const KroklaRect offered = rect;
            notify(WM_MOVING, 0, qintptr(&rect));
            // Only the top left corner is applied; edits to right and bottom have no effect. Both
            // frameGeometry and move count the frame for a window, so the values fit.
            const bool changed = rect.left != offered.left || rect.top != offered.top;
            if (window_ && changed)
                window_->move(rect.left, rect.top);
        }
        const QPoint pos = static_cast<QMoveEvent*>(event)->pos();
        return dispatch(event, WM_MOVE, 0, MakeLong(pos.x(), pos.y()));
    }
    case QEvent::Resize: {
        followSizeMove(event);
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const bool consumed =
            dispatch(event, WM_SIZE, SizeKind(*window_), MakeLong(size.width(), size.height()));
        querySizeBounds();
        return consumed;
    }
    case QEvent::Show: {
        settling_.start();
        querySizeBounds();
        return false;
    }
    case QEvent::WindowActivate:
        return dispatch(event, WM_ACTIVATE, 1, 0);
    case QEvent::WindowDeactivate:
        return dispatch(event, WM_ACTIVATE, 0, 0);
    case QEvent::Paint:
        return dispatch(event, WM_PAINT, 0, 0);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return dispatchMouse(event);
    case QEvent::Wheel:
        return dispatchWheel(event);
    case QEvent::WindowStateChange:
        return dispatchStateChange(event);
    default:
        return false;
    }
}

bool Krokla::dispatch(QEvent* event, int uMsg, qintptr wParam, qintptr lParam)
{
    if (!registered(uMsg))
        return false;
    // When Before has answered, the widget never sees the event; accepting it keeps a mouse or
    // wheel event from passing on to the parent.
    if (!callBack(uMsg, wParam, lParam, event))
        event->accept();
    return true;
}

bool Krokla::callBack(int uMsg, qintptr wParam, qintptr lParam, QEvent* ownEvent)
{
    QPointer<QWidget> window = window_;
    qint32 handled = 0;
    qint32 result = 0;
    callback_->Before(handled, result, window, uMsg, wParam, lParam);
    if (handled != 0)
        return false;
    // The window's own processing (its layout has already seen the event). Delivered
    // here, the event does not pass this filter again and is not processed a second
    // time when the filter returns.
    if (ownEvent != nullptr && window)
        static_cast<QObject*>(window.data())->event(ownEvent);
    // Before or the widget's own handling may destroy the window, unsubclass it or subclass
    // another; After is then skipped.
    if (window && window == window_ && callback_ != nullptr) {
        result = 0;
        callback_->After(result, window, uMsg, wParam, lParam);
    }
    return true;
}

bool Krokla::dispatchMouse(QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int uMsg = event->type() == QEvent::MouseButtonPress ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    const QPoint pos = mouse->position().toPoint();
    return dispatch(event, uMsg, KeyState(mouse->buttons(), mouse->modifiers()), MakeLong(pos.x(), pos.y()));
}

bool Krokla::dispatchWheel(QEvent* event)
{
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int distance = wheel->angleDelta().y();
    // A purely sideways turn is left to the widget.
    if (distance == 0)
        return false;
    const QPoint global = wheel->globalPosition().toPoint();
    // One notch towards the user with Ctrl held packs -120 and 8 into 0xFF880008.
    return dispatch(event, WM_MOUSEWHEEL, MakeLong(KeyState(wheel->buttons(), wheel->modifiers()), distance),
                    MakeLong(global.x(), global.y()));
}

bool Krokla::dispatchStateChange(QEvent* event)
{
    settling_.start();
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    int command = SC_RESTORE;
    // A window going from minimized back to maximized reports SC_MAXIMIZE; SC_RESTORE needs an old
    // state that was one of the two.
    if (window_->isMinimized())
        command = SC_MINIMIZE;
    else if (window_->isMaximized())
        command = SC_MAXIMIZE;
    else if (!(old & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return false;
    return dispatch(event, WM_SYSCOMMAND, command, 0);
}

void Krokla::followSizeMove(QEvent* event)
{
    // Placing the window when it is shown or its state changes is not the user's move.
    const bool byUser = event->spontaneous() && window_->isWindow() && window_->isVisible() &&
                        settling_.isValid() && settling_.elapsed() >= SizeMoveQuietMs;
    if (!byUser)
        return;
    if (!inSizeMove_) {
        // Set before the callback, so that a move made inside it does not open a second sequence.
        inSizeMove_ = true;
        notify(WM_ENTERSIZEMOVE, 0, 0);
    }
    // Each further move or resize restarts the 300 ms wait.
    sizeMoveQuiet_.start();
}

void Krokla::endSizeMove()
{
    // The timer can still fire after a callback has unsubclassed during WM_ENTERSIZEMOVE, since
    // followSizeMove starts it afterwards.
    if (!inSizeMove_)
        return;
    inSizeMove_ = false;
    notify(WM_EXITSIZEMOVE, 0, 0);
}

void Krokla::notify(int uMsg, qintptr wParam, qintptr lParam)
{
    if (registered(uMsg) && window_ && callback_ != nullptr)
        callBack(uMsg, wParam, lParam, nullptr);
}

void Krokla::querySizeBounds()
{
    // Applying the bounds may resize the window, and that resize asks again; askingBounds_ stops
    // the recursion.
    if (!window_ || callback_ == nullptr || askingBounds_ || !registered(WM_GETMINMAXINFO))
        return;
    askingBounds_ = true;
    const QSize frame = frameExtra();
    const QScreen* screen = window_->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect desktop = screen != nullptr ? screen->virtualGeometry() : available;
    const int ownMaxWidth = ownMaximum_.width() < QWIDGETSIZE_MAX ? ownMaximum_.width() : desktop.width();
    const int ownMaxHeight = ownMaximum_.height() < QWIDGETSIZE_MAX ? ownMaximum_.height() : desktop.height();
    MinMaxInfo info;
    // Offered for reading only: of the answer, just the two track sizes are used.
    info.ptMaxSize = {available.width() + frame.width(), available.height() + frame.height()};
    info.ptMinTrackSize = {ownMinimum_.width() + frame.width(), ownMinimum_.height() + frame.height()};
    info.ptMaxTrackSize = {ownMaxWidth + frame.width(), ownMaxHeight + frame.height()};
    const MinMaxInfo offered = info;
    notify(WM_GETMINMAXINFO, 0, qintptr(&info));
    if (window_) {
        const QSize minimum(std::max(0, info.ptMinTrackSize.x - frame.width()),
                            std::max(0, info.ptMinTrackSize.y - frame.height()));
        // The minimum wins over a smaller maximum: 500 and 300 asked without a frame give 500 for
        // both.
        const QSize maximum(std::max(minimum.width(), Bound(info.ptMaxTrackSize.x, offered.ptMaxTrackSize.x,
                                                            ownMaximum_.width(), frame.width())),
                            std::max(minimum.height(), Bound(info.ptMaxTrackSize.y, offered.ptMaxTrackSize.y,
                                                             ownMaximum_.height(), frame.height())));
        if (window_->minimumSize() != minimum)
            window_->setMinimumSize(minimum);
        if (window_->maximumSize() != maximum)
            window_->setMaximumSize(maximum);
    }
    askingBounds_ = false;
}

QSize Krokla::frameExtra() const
{
    // A child widget has no frame, so its sizes pass through unchanged.
    if (!window_ || !window_->isWindow())
        return {0, 0};
    const QSize extra = window_->frameGeometry().size() - window_->geometry().size();
    return {std::max(0, extra.width()), std::max(0, extra.height())};
}

} // namespace platform
