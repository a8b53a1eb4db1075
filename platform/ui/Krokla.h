#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QTimer>
#include <QWidget>

namespace platform {

// The window messages a window can ask Krokla for, by the numbers the suite uses.
namespace kroklamsg {
constexpr int WM_MOVE = 3;            // lParam: the new position, x in the low word, y in the high word
constexpr int WM_SIZE = 5;            // wParam: 0 normal, 1 minimized, 2 maximized; lParam: width, height
constexpr int WM_ACTIVATE = 6;        // low word of wParam: 0 inactive, 1 active
constexpr int WM_PAINT = 15;          // no parameters
constexpr int WM_GETMINMAXINFO = 36;  // lParam: the MinMaxInfo record, writable (MinMaxInfoOf)
constexpr int WM_SYSCOMMAND = 274;    // wParam: SC_MINIMIZE, SC_MAXIMIZE or SC_RESTORE
constexpr int WM_LBUTTONDOWN = 513;   // wParam: key state; lParam: x, y in the window
constexpr int WM_LBUTTONUP = 514;     // as WM_LBUTTONDOWN
constexpr int WM_MOUSEWHEEL = 522;    // high word of wParam: signed distance, 120 a notch, > 0 away
                                      // from the user; low word: key state; lParam: x, y on screen
constexpr int WM_MOVING = 534;        // lParam: the window's KroklaRect on screen, writable
constexpr int WM_ENTERSIZEMOVE = 561; // the user starts moving or sizing the window
constexpr int WM_EXITSIZEMOVE = 562;  // the user has finished moving or sizing it

constexpr int SC_MINIMIZE = 0xF020;
constexpr int SC_MAXIMIZE = 0xF030;
constexpr int SC_RESTORE = 0xF120;

// Key state bits of the mouse messages.
constexpr int MK_LBUTTON = 0x1;
constexpr int MK_RBUTTON = 0x2;
constexpr int MK_SHIFT = 0x4;
constexpr int MK_CONTROL = 0x8;
constexpr int MK_MBUTTON = 0x10;
} // namespace kroklamsg

struct KroklaPoint {
    qint32 x = 0;
    qint32 y = 0;
};

// The size-bounds record of WM_GETMINMAXINFO. Sizes are whole window sizes, frame
// included.
struct MinMaxInfo {
    KroklaPoint ptReserved;
    KroklaPoint ptMaxSize;
    KroklaPoint ptMaxPosition;
    KroklaPoint ptMinTrackSize;
    KroklaPoint ptMaxTrackSize;
};
static_assert(sizeof(MinMaxInfo) == 40);

struct KroklaRect {
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};

// The record a message's lParam points to.
inline MinMaxInfo& MinMaxInfoOf(qintptr lParam)
{
    return *reinterpret_cast<MinMaxInfo*>(lParam);
}
inline KroklaRect& KroklaRectOf(qintptr lParam)
{
    return *reinterpret_cast<KroklaRect*>(lParam);
}
inline qint16 LoWord(qintptr value)
{
    return qint16(value & 0xFFFF);
}
inline qint16 HiWord(qintptr value)
{
    return qint16((value >> 16) & 0xFFFF);
}

// A window's side of Krokla, implemented by the window (or control) itself.
class iKrokla {
public:
    // Before the window's own processing of a registered message. Setting lHandled to a
    // value other than 0 answers the message here: the window's own processing and
    // After are skipped, and lReturn is the answer (the record of WM_GETMINMAXINFO and
    // WM_MOVING is applied as Before left it).
    virtual void Before(qint32& lHandled, qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam,
                        qintptr lParam)
    {
        Q_UNUSED(lHandled)
        Q_UNUSED(lReturn)
        Q_UNUSED(hWnd)
        Q_UNUSED(uMsg)
        Q_UNUSED(wParam)
        Q_UNUSED(lParam)
    }
    // After the window's own processing, with its result in lReturn. The record of
    // WM_GETMINMAXINFO and WM_MOVING is still writable here and is applied afterwards.
    virtual void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) = 0;

protected:
    ~iKrokla() = default;
};

// Watches the registered messages of one window and calls its iKrokla back around the
// window's own handling of them. Qt events stand in for the messages: moves, resizes,
// activation, paints, left-button presses and releases, wheel turns and window-state
// changes. The size bounds are asked for when subclassing starts, when the window is
// shown and on every resize, and the answer becomes the window's minimum and maximum
// size (less its frame). A move or resize by the user, which Qt reports as a stream of
// spontaneous moves and resizes, opens with WM_ENTERSIZEMOVE and closes with
// WM_EXITSIZEMOVE once the window has been still for a moment. Minimizing, maximizing
// and restoring are reported as WM_SYSCOMMAND once Qt tells of the new state, so
// Before cannot refuse them. Krokla handles a registered event itself, so event
// filters installed on the window before Krokla do not see it.
class Krokla : public QObject {
public:
    explicit Krokla(QObject* parent = nullptr);
    ~Krokla() override;

    // Registers a message; the option is kept for the callers' sake and means nothing.
    void AddMessage(qint32 uMsg, qint16 option = 0);
    // From now on the registered messages of hWnd go to the callback.
    void Subclass(QWidget* hWnd, iKrokla* callback, qint16 option = 0);
    // No further callbacks; the window keeps the size bounds it was last given.
    void Unsubclass();

    // How long a window must be still before its move or resize counts as finished.
    static constexpr int SizeMoveQuietMs = 300;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool registered(int uMsg) const { return messages_.contains(uMsg); }
    // A registered event: Before, the window's own processing, After. True when the
    // event was registered (and so handled here).
    bool dispatch(QEvent* event, int uMsg, qintptr wParam, qintptr lParam);
    // Before, the window's own processing of ownEvent (when given), After. False when
    // Before answered the message itself.
    bool callBack(int uMsg, qintptr wParam, qintptr lParam, QEvent* ownEvent);
    bool dispatchMouse(QEvent* event);
    bool dispatchWheel(QEvent* event);
    bool dispatchStateChange(QEvent* event);
    void followSizeMove(QEvent* event);
    void endSizeMove();
    // A registered message with no event of its own.
    void notify(int uMsg, qintptr wParam, qintptr lParam);
    void querySizeBounds();
    QSize frameExtra() const;

    QSet<int> messages_;
    QPointer<QWidget> window_;
    iKrokla* callback_ = nullptr;
    bool askingBounds_ = false;
    bool inSizeMove_ = false;
    QSize ownMinimum_;
    QSize ownMaximum_;
    QTimer sizeMoveQuiet_;
    QElapsedTimer settling_; // since the window was last shown or changed state
};

} // namespace platform
