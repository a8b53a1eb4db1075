#pragma once

#include "controls/Forankring.h"
#include "controls/KontrollTimer.h"
#include "controls/KontrollTooltip.h"
#include "controls/zqKontrollerFelles.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QKeyEvent;
class QMimeData;

// The mouse arguments of the controls' events: Button 1 left, 2 right, 4 middle (for a
// move: the buttons held); Shift 1 Shift, 2 Ctrl, 4 Alt; x and y in pixels of the control.
struct MusArgumenter {
    int Button = 0;
    int Shift = 0;
    float x = 0;
    float y = 0;
};

// What the clickable styled controls (zqTButton, zqCheckBox, zqCommand, zqUpDown) share,
// built once: the off-screen surface, the state half of their drawing routine, the hover
// poll that raises MouseLeave, the pressed-elsewhere guard, the tooltip settings, the
// anchoring to the container's edges, the mouse pointer and the mouse and key events.
//
// How a control uses it:
// - Derive from KlikkbarKontroll and write the drawing routine as DrawLook (button, x, y,
//   capture flag): compute the layout, then call DrawState, the shared state half.
//   A pointer outside (x < 0, y < 0, x > width, y > height; callers without a position
//   pass -1, -1, -1) destroys the tooltip, clears the hot and pressed-drawn flags, calls
//   LeavesControl, and then either cancels a pending left press (lastButton_ 1 becomes 0
//   and nothing is painted) or calls PaintResting. A pointer inside, the first time in a
//   hover, sets the hot flag, shows the tooltip and calls PaintHot (with
//   hotFollowsPointer_ set: at every call while no press is drawn, as spin buttons light
//   the half under the pointer); then, when the button argument is 1 and no press has
//   been drawn yet, it sets the pressed-drawn flag and calls PaintPressed; when neither
//   hook returned false, StaysInside (x, y) runs last.
// - A Paint hook paints into NewSurfaceBitmap() (transparent, so the container shows
//   where the look leaves it open) and hands the bitmap to ShowSurface, which copies it
//   to the screen at the next paint event, once.
// - Handle the pointer in OnMouseDown, OnMouseMove, OnMouseUp, OnDblClick and OnClick with
//   the guard helpers (GuardPress on a press, GuardRelease on a release, GuardAllows
//   before repainting on a move), StartHoverPoll and the flags lastButton_, hot_ and
//   pressedDrawn_. OnClick is the click the platform reports: a left release over the
//   control, except the release that ends a double click (whose second press came to
//   OnDblClick instead of OnMouseDown).
// - Keys: OnKeyDown takes the keys the control acts on itself (return true: no KeyDown
//   event); every other key raises KeyDown; KeyPress and KeyUp are raised for every key.
// - RepaintLook() is DrawLook without a position. The surface repaints by itself after a
//   resize and after a change of Enabled or of the font.
// - A hidden control runs the state half as a visible one does, but it does not paint its
//   resting look there: it marks the look stale and paints it once, when the look is
//   needed (the control is shown or painted, or surfaceImage is read). A window being
//   built sets many properties of each control before it is shown, and each set would
//   otherwise paint the whole look again. A control's own resting paint outside the
//   state half goes through PaintRestingWhenNeeded for the same reason.
// - The timers are KontrollTimers, so a test steps them with a ManuellKlokke.
// - The controls that clear the tooltip-shown flag when zqToolTip is set keep
//   tipTextRenewsTip_ True; the toolbar button sets it False.
// - A control that takes drops raises its OLEDragOver in RaiseDragOver and sets
//   dragLook_ (and dragOnlyNewPositions_) to how its look follows a drag: the base
//   handles the drag's entering, moves and leaving, the effect the host chooses, the last
//   drag position and the drag-over busy flag (which keeps a mouse move that comes in
//   meanwhile from repainting).
//
// Mouse capture is the platform's: while a button is held the control sees the pointer
// wherever it goes. When the drawing routine finds the pointer outside with the capture
// flag set while a button is held, the capture is let go: the control no longer sees
// the moves and the release outside it (so no MouseUp, and the guard stays set until a
// control next sees a release), as if they went to the windows under the pointer; it
// sees them again once the pointer is back over it. Without a button held, the pointer
// leaving the control counts as a move to outside it (DrawLook (0, -1, -1, True), where
// the guard allows).
class KlikkbarKontroll : public QWidget {
    Q_OBJECT

public:
    explicit KlikkbarKontroll(QWidget* parent = nullptr);
    ~KlikkbarKontroll() override;

    // Tooltip settings (a tip shown now keeps its settings until the pointer leaves).
    QString zqToolTip() const { return tooltip_.text; }
    void setzqToolTip(const QString& text);
    QString zqToolTipHeader() const { return tooltip_.header; }
    void setzqToolTipHeader(const QString& header) { tooltip_.header = header; }
    qint32 zqToolTipIcon() const { return tooltip_.icon; }
    void setzqToolTipIcon(qint32 icon) { tooltip_.icon = icon; }
    qint32 zqToolTipStyle() const { return tooltip_.style; }
    void setzqToolTipStyle(qint32 style) { tooltip_.style = style; }
    // Kept between 1000 and 30000 ms on the controls that clamp it (tooltipTimeClamped_).
    qint32 zqToolTipTime() const { return tooltip_.time; }
    void setzqToolTipTime(qint32 milliseconds)
    {
        tooltip_.time = tooltipTimeClamped_ ? KontrollTooltip::ClampTime(milliseconds) : milliseconds;
    }
    qint32 zqToolTipDelayTime() const { return tooltip_.delay; }
    void setzqToolTipDelayTime(qint32 milliseconds) { tooltip_.delay = milliseconds; }
    const KontrollTooltip& tooltip() const { return tooltip_; }

    // The pointer over the control: 0 default, 1 arrow, 2 cross, 3 I-beam, 5 and 15 size
    // all, 6 to 9 the sizing arrows, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
    // hourglass, 14 arrow and question mark, 99 MouseIcon.
    qint32 MousePointer() const { return mousePointer_; }
    void setMousePointer(qint32 pointer);
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap& icon);

    // 0 none, 1 keep the distance to the container's right edge, 2 to its bottom edge, 3 both.
    qint32 Anchor() const { return forankring_->Anchor(); }
    void setAnchor(qint32 anchor) { forankring_->setAnchor(anchor); }
    // The control's left and top edge in its container; setting one moves the control to
    // the nearest whole pixel and takes the anchoring distances afresh.
    float ScaleLeft() const { return float(x()); }
    void setScaleLeft(float left);
    float ScaleTop() const { return float(y()); }
    void setScaleTop(float top);

    // Free text for the host.
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // The name the pressed-elsewhere guard knows the control by: its object name ("zqbTopp",
    // "cmdOk(2)"), or a name of its own when the host gave none.
    QString KontrollNavn() const;

    // The look last copied to the screen, or the look a hidden control will show: a look
    // left stale is painted first.
    const QImage& surfaceImage() const;

signals:
    void MouseLeave();
    void MouseDown(int Button, int Shift, float x, float y);
    void MouseMove(int Button, int Shift, float x, float y);
    void MouseUp(int Button, int Shift, float x, float y);
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    // A drop on a control that takes drops (OLEDropMode); the host sets the effect.
    void OLEDragDrop(const QMimeData* Data, qint32& Effect, int Button, int Shift, float x, float y);

protected:
    // Most clickable controls keep their tooltip time between 1000 and 30000 ms; the
    // slider takes it as given.
    bool tooltipTimeClamped_ = true;
    // The control's drawing routine and the hooks of the state half (see above).
    virtual void DrawLook(int button, float x, float y, bool capture) = 0;
    virtual void PaintResting() = 0;
    // Return false to end the drawing routine here.
    virtual bool PaintHot(bool firstOfHover) = 0;
    virtual bool PaintPressed() = 0;
    virtual void LeavesControl() {}
    virtual void StaysInside(float x, float y)
    {
        Q_UNUSED(x)
        Q_UNUSED(y)
    }

    virtual void OnMouseDown(const MusArgumenter& mouse) = 0;
    virtual void OnMouseMove(const MusArgumenter& mouse) = 0;
    virtual void OnMouseUp(const MusArgumenter& mouse) = 0;
    virtual void OnDblClick(const MusArgumenter& mouse) = 0;
    virtual void OnClick() = 0;
    virtual bool OnKeyDown(int keyCode, int shift);

    void DrawState(int button, float x, float y, bool capture);
    void RepaintLook() { DrawLook(-1, -1, -1, false); }
    // PaintResting at once on a visible control; a hidden one leaves its look stale until
    // it is needed.
    void PaintRestingWhenNeeded();
    // A pointer position that the state half takes as outside the control.
    bool IsOutside(float x, float y) const;

    // A fresh memory bitmap of the control's size, fully transparent.
    QImage NewSurfaceBitmap() const;
    void ShowSurface(const QImage& bitmap);
    void ClearSurface();

    void GuardPress(int button) { zqKontrollerFelles::MouseDownBegin(button, KontrollNavn()); }
    static void GuardRelease() { zqKontrollerFelles::MouseDownEnd(); }
    bool GuardAllows(int buttons) const
    {
        return zqKontrollerFelles::MouseMoveMayRepaint(KontrollNavn(), buttons);
    }

    // The hover poll (tmrRefresh): switched on, it checks the pointer every 100 ms (a
    // first check sooner when its interval was set shorter); once the pointer is found
    // outside it destroys the tooltip, stops, repaints and raises MouseLeave. Switching
    // on a running poll changes nothing.
    void StartHoverPoll() { tmrRefresh_->setEnabled(true); }
    KontrollTimer& hoverPoll() { return *tmrRefresh_; }
    static constexpr int HoverPollInterval = 100;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Drag states of OLEDragOver: 0 entering, 1 leaving, 2 over the control.
    static constexpr int DragEnter = 0;
    static constexpr int DragLeave = 1;
    static constexpr int DragOverState = 2;
    // Raises the control's OLEDragOver; the host may change the effect.
    virtual void RaiseDragOver(const QMimeData* data, qint32& effect, const MusArgumenter& mouse, int state)
    {
        Q_UNUSED(data)
        Q_UNUSED(effect)
        Q_UNUSED(mouse)
        Q_UNUSED(state)
    }
    // How the look follows a drag: as the mouse does, with the buttons held, at each new
    // position and with a quick hover poll (toolbar and spin buttons); or hot under every
    // drag position whatever is held (check box).
    enum class DragLook { AsTheMouse, HotOnly };
    DragLook dragLook_ = DragLook::AsTheMouse;
    // Spin buttons hear of a drag only at a new position (the host's last effect stands
    // meanwhile), and while another control holds the left button they paint at most and
    // leave the drag unrecorded.
    bool dragOnlyNewPositions_ = false;
    // True while a drag-over is handled.
    bool dragOverBusy_ = false;

    // Button of the last press or release: 1 means a left click may follow.
    int lastButton_ = 0;
    // The hot (or pressed) look has been drawn for the present hover.
    bool hot_ = false;
    // The pressed look has been drawn for the present press.
    bool pressedDrawn_ = false;
    // Spin buttons: the hot look is repainted at every move while no press is drawn.
    bool hotFollowsPointer_ = false;
    // A new zqToolTip text lets the next hover create the tip afresh (the toolbar button
    // only stores the text).
    bool tipTextRenewsTip_ = true;

private:
    void OutsidePath(bool capture);
    void InsidePath(int button, float x, float y);
    void PaintStaleLook();
    void HoverPollTick();
    bool SeesPointerAt(const QPointF& position);
    MusArgumenter Mouse(const QMouseEvent* event, int button) const;
    void FollowDrag(QDropEvent* event, int state);
    bool DragStep(const QMimeData* data, qint32& effect, const MusArgumenter& mouse, int state);

    zqKontrollerFelles::GdiplusScope gdiplus_;
    KontrollTooltip tooltip_;
    KontrollTimer* tmrRefresh_;
    Forankring* forankring_;
    QImage surface_;
    // The resting look was asked for while the control was hidden and is not painted yet.
    bool lookStale_ = false;
    qint32 mousePointer_ = 0;
    QPixmap mouseIcon_;
    QString tag_;
    int heldButtons_ = 0;
    bool pressLost_ = false;
    bool doubleClicked_ = false;
    QPointF lastDrag_{-1, -1};
    qint32 lastDragEffect_ = 0;
};

// The system's key code of a key (65 to 90 letters, 48 to 57 digits, 13 Enter, 27 Esc,
// 32 Space, 37 to 40 the arrows, 112 on the function keys, ...); 0 for a key it has none for.
int VbKeyCode(const QKeyEvent* event);

// Drop effects of the drag events: 0 none, 1 copy, 2 move (the allowed effects are a sum).
int VbDropEffect(Qt::DropActions actions);
Qt::DropAction QtDropAction(int effect);
