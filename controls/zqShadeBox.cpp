/*
 * Runs the panel's settings, docking, repaint requests and mouse handling. Values written to
 * settings_ wait for a later repaint, while setText and its neighbours mark the picture as due
 * through pending_. A resize of a docked panel, or of its container as seen by the event filter,
 * lays out the container's panels again with DockPanels; the panel's own resize then raises Resize
 * and calls Paint. A press, the moves after it and the release share drag_, which tells apart a
 * window resized by the grip, a carried panel and a captured mouse.
 */
#include "controls/zqShadeBox.h"

#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <utility>

using zqKontrollerFelles::VbButton;
using zqKontrollerFelles::VbButtons;
using zqKontrollerFelles::VbShift;

namespace {

constexpr int PointerSizeNwSe = 8;
constexpr int PointerCustom = 99;
constexpr int GripCorner = 13;
constexpr int SubscriptOutOfRange = 9;

// Places the docked panels of a container in the order they were placed, each against
// the edge of the room the earlier ones left.
void DockPanels(QWidget* container)
{
    // Placing a panel resizes it, which asks for the same layout again; panels docked
    // inside a docked panel are laid out on their own.
    static QSet<const QWidget*> docking;
    if (docking.contains(container))
        return;
    // Must be paired with the remove at the end: a return in between would bar this container from
    // every later layout.
    docking.insert(container);
    // QRect's right and bottom are the last pixels inside, hence the + 1 below. In a 200 x 100
    // container a top panel 20 high leaves rows 20 to 99; a bottom panel 10 high then goes to row
    // 90 and leaves 20 to 89.
    QRect room = container->rect();
    for (zqShadeBox* panel : container->findChildren<zqShadeBox*>(Qt::FindDirectChildrenOnly)) {
        if (panel->isHidden())
            continue;
        const int w = panel->width();
        const int h = panel->height();
        switch (panel->Align()) {
        case zqShadeBox::AlignTop:
            panel->setGeometry(room.left(), room.top(), room.width(), h);
            room.setTop(room.top() + h);
            break;
        case zqShadeBox::AlignBottom:
            panel->setGeometry(room.left(), room.bottom() + 1 - h, room.width(), h);
            room.setBottom(room.bottom() - h);
            break;
        case zqShadeBox::AlignLeft:
            panel->setGeometry(room.left(), room.top(), w, room.height());
            room.setLeft(room.left() + w);
            break;
        case zqShadeBox::AlignRight:
            panel->setGeometry(room.right() + 1 - w, room.top(), w, room.height());
            room.setRight(room.right() - w);
            break;
        default:
            break;
        }
    }
    docking.remove(container);
}

} // namespace

zqShadeBox::zqShadeBox(QWidget* parent) : QWidget(parent), Timer1(new QTimer(this))
{
    setMouseTracking(true);
    Timer1->setInterval(50);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &zqShadeBox::ResizeStep);
    if (parent != nullptr)
        parent->installEventFilter(this);
}

void zqShadeBox::AllowMove(bool Activate)
{
    if (Activate) {
        if (drag_ == Drag::Capture)
            releaseMouse();
        drag_ = Drag::Panel;
        return;
    }
    // Qt lets only a visible widget grab the mouse, so a hidden panel stays as it was.
    if (isVisible()) {
        grabMouse();
        drag_ = Drag::Capture;
    }
}

void zqShadeBox::Refreshing(int DelayMilliSec)
{
    Timer1->setInterval(DelayMilliSec);
    // Starting a running timer begins the wait anew, so calls at 0, 20 and 40 ms with a delay of
    // 50 give one repaint, at about 90 ms.
    Timer1->start();
}

void zqShadeBox::Refresh()
{
    Paint();
}

void zqShadeBox::setFadeDoublePoint(int percent)
{
    settings_.fadeDoublePoint = std::clamp(percent, 10, 90);
}

void zqShadeBox::setStatusBar(bool statusBar)
{
    // True is dropped unless the panel is already docked at the bottom, so setAlign has to come
    // first; docking elsewhere clears the flag again.
    settings_.statusBar = statusBar && align_ == AlignBottom;
}

const QImage& zqShadeBox::hDC() const
{
    // The picture is a cache of the settings: painting it changes nothing a caller can see
    // but the picture itself.
    const_cast<zqShadeBox*>(this)->BringPictureUpToDate();
    return surface_;
}

void zqShadeBox::setText(const QString& text)
{
    text_ = text;
    PaintTextLater();
}

void zqShadeBox::setTextColor(OleColor colour)
{
    textColor_ = colour;
    PaintTextLater();
}

void zqShadeBox::setTextAlign(int align)
{
    textAlign_ = align;
    PaintTextLater();
}

void zqShadeBox::PaintTextLater()
{
    // Replaces a waiting Look as well, so the settings are taken afresh when the text is drawn.
    pending_ = Pending::Text;
    update();
}

void zqShadeBox::setShadow(bool shadow)
{
    if (shadow == shadow_)
        return;
    shadow_ = shadow;
    // With a shadow of 4 a 100 x 50 panel becomes 104 x 54. The early return above keeps a
    // repeated call from growing it again, and shadow_ is set first so that the resize already
    // sees it.
    const int change = shadow ? shadowSize_ : -shadowSize_;
    resize(width() + change, height() + change);
}

void zqShadeBox::setShadowSize(int pixels)
{
    shadowSize_ = pixels;
    ResizeStep();
}

void zqShadeBox::setShadowPressure(int pressure)
{
    settings_.shadowPressure = std::clamp(pressure, 1, 10);
}

void zqShadeBox::setAlphaValue(int alpha)
{
    alphaValue_ = std::clamp(alpha, 1, 255);
    Paint();
}

void zqShadeBox::setOLEDropMode(int mode)
{
    oleDropMode_ = mode;
    setAcceptDrops(mode == 1);
}

void zqShadeBox::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    zqKontrollerFelles::ApplyMousePointer(this, mousePointer_, mouseIcon_);
}

void zqShadeBox::setMouseIcon(const QPixmap& icon)
{
    mouseIcon_ = icon;
    zqKontrollerFelles::ApplyMousePointer(this, mousePointer_, mouseIcon_);
}

void zqShadeBox::setAlign(int align)
{
    align_ = align;
    if (align_ != AlignBottom)
        settings_.statusBar = false;
    // A panel set to AlignNone keeps its present geometry, while the others close up over the room
    // it held.
    if (parentWidget() != nullptr)
        DockPanels(parentWidget());
}

void zqShadeBox::Lines(const QList<int>& cLinePos, OleColor lColor, int iAlpha, bool bLineVertical)
{
    settings_.linePositions.clear();
    for (int twips : cLinePos)
        settings_.linePositions.append(platform::TwipsToPixels(twips));
    // Translated now, unlike the panel's other colours, which are stored as given.
    settings_.lineColour = zqKontrollerFelles::TranslateColor(lColor);
    settings_.lineAlpha = std::clamp(iAlpha, 0, 255);
    settings_.lineVertical = bLineVertical;
}

void zqShadeBox::PrintText(int StringID, float x, float y, float sWidth, float sHeight, const QString& sText,
                           const QString& sFontName, float sFontSize, int sFontStyle, int StringAlignment,
                           Argb PenColor, int AntiAliasStyle, bool HoldTextAtTop)
{
    // Checked before anything is written, so a failed call changes no entry. The list starts with
    // one entry, so 0 works without setPrintTextAmount.
    if (StringID < 0 || StringID >= settings_.printTexts.size())
        throw platform::VbError(SubscriptOutOfRange);
    settings_.printTexts[StringID] = {
        x,         y,          sWidth,          sHeight,  sText,          sFontName,
        sFontSize, sFontStyle, StringAlignment, PenColor, AntiAliasStyle, HoldTextAtTop};
}

void zqShadeBox::setPrintTextAmount(int amount)
{
    // Shrinking drops entries from the end and growing adds blank ones. A negative amount counts
    // as 0, after which any PrintText call throws.
    settings_.printTexts.resize(std::max(amount, 0));
}

QSize zqShadeBox::DrawingSize() const
{
    QSize size = this->size();
    if (shadow_) {
        size.rheight() -= shadowSize_;
        // Docked at the top, bottom or right, the panel keeps its full width: with a shadow of 4,
        // 300 x 40 gives 300 x 36 there but 296 x 36 undocked.
        if (align_ == AlignNone || align_ == AlignLeft)
            size.rwidth() -= shadowSize_;
    }
    return size;
}

void zqShadeBox::ResizeStep()
{
    emit Resize();
    Paint();
}

void zqShadeBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter dc(this);
    // A see-through panel keeps its picture: its blend with the window's picture is made
    // in that picture's own pixel format.
    if (pending_ == Pending::None || alphaValue_ > 1) {
        BringPictureUpToDate();
        dc.drawImage(0, 0, surface_);
        return;
    }
    // Without a kept picture the look is painted straight on the screen, where only the
    // part not under the panel's controls is painted: a large panel mostly covered by a
    // list need not hold a picture of itself. The picture is made when it is read.
    if (pending_ == Pending::Text)
        TakeLook();
    // surface_ is still out of date, so the state stays Look and a later reader gets the picture
    // built. After Text this also fixes the look just taken, so later setting changes do not slip
    // into that picture.
    pending_ = Pending::Look;
    // What the look leaves unpainted shows black, as in a fresh picture.
    dc.fillRect(rect(), Qt::black);
    PaintLook(dc);
}

void zqShadeBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A docked panel's new thickness moves its neighbours. When the layout itself caused this
    // resize, the guard in DockPanels returns at once.
    if (align_ != AlignNone && parentWidget() != nullptr)
        DockPanels(parentWidget());
    ResizeStep();
}

void zqShadeBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        Paint();
    else if (event->type() == QEvent::ParentChange && parentWidget() != nullptr)
        parentWidget()->installEventFilter(this);
}

bool zqShadeBox::eventFilter(QObject* watched, QEvent* event)
{
    // Comparing with the present parent leaves out resizes of a former container.
    if (watched == parentWidget() && event->type() == QEvent::Resize && align_ != AlignNone)
        DockPanels(parentWidget());
    return QWidget::eventFilter(watched, event);
}

bool zqShadeBox::HostWindowNormal() const
{
    return !(window()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

bool zqShadeBox::InGrip(const QPointF& position) const
{
    const QSize size = DrawingSize();
    // Measured on the drawing size, so the corner lies clear of the shadow: at 300 x 24 it begins
    // beyond x = 287 and y = 11.
    return position.x() > size.width() - GripCorner && position.y() > size.height() - GripCorner;
}

void zqShadeBox::BeginGripDrag(const QPointF& global)
{
    const QRect frame = window()->frameGeometry();
    // Keeps the pointer's distance from the window's edges, so the window does not jump when the
    // drag starts: edge 800 and pointer 795 give 5.
    gripOffset_ = QPointF(frame.x() + frame.width() - global.x(), frame.y() + frame.height() - global.y());
    drag_ = Drag::Grip;
}

void zqShadeBox::FollowGripDrag(const QPointF& global)
{
    QWidget* host = window();
    const QRect frame = host->frameGeometry();
    // The frame is read anew on each move, so rounding does not add up. With offset 5 and edge
    // 800, a pointer at 815 widens the window by 20.
    const int dx = int(platform::RoundHalfEven(global.x() + gripOffset_.x())) - (frame.x() + frame.width());
    const int dy = int(platform::RoundHalfEven(global.y() + gripOffset_.y())) - (frame.y() + frame.height());
    host->resize(host->width() + dx, host->height() + dy);
}

void zqShadeBox::mousePressEvent(QMouseEvent* event)
{
    const int button = VbButton(event->button());
    const QPointF at = event->position();
    // Noted before MouseDown goes out, because a slot may call AllowMove(true) and the panel drag
    // measures from these points.
    dragStartGlobal_ = event->globalPosition();
    dragStartPosition_ = pos();
    emit MouseDown(button, VbShift(event->modifiers()), float(at.x()), float(at.y()));
    // Tested after the signal, so a drag begun by a slot takes precedence over the grip.
    if (drag_ == Drag::None && settings_.statusBar && button == 1 && InGrip(at) && HostWindowNormal() &&
        align_ == AlignBottom)
        BeginGripDrag(event->globalPosition());
}

void zqShadeBox::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_ == Drag::Panel && (event->buttons() & Qt::LeftButton)) {
        // The panel is carried like a window by its caption: it reports nothing meanwhile.
        move(dragStartPosition_ + (event->globalPosition() - dragStartGlobal_).toPoint());
        return;
    }
    // The left button is no longer held, so the panel drag is over even if no release arrived.
    if (drag_ == Drag::Panel)
        drag_ = Drag::None;
    const QPointF at = event->position();
    emit MouseMove(VbButtons(event->buttons()), VbShift(event->modifiers()), float(at.x()), float(at.y()));
    if (!settings_.statusBar)
        return;
    if (drag_ == Drag::Grip) {
        setMousePointer(PointerSizeNwSe);
        FollowGripDrag(event->globalPosition());
    } else if (HostWindowNormal()) {
        setMousePointer(InGrip(at) ? PointerSizeNwSe : 0);
    }
}

void zqShadeBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before any signal, so a slot for MouseUp can begin a new drag without it being
    // undone here.
    const Drag ended = std::exchange(drag_, Drag::None);
    if (ended == Drag::Panel)
        return;
    if (ended == Drag::Capture)
        releaseMouse();
    const QPointF at = event->position();
    emit MouseUp(VbButton(event->button()), VbShift(event->modifiers()), float(at.x()), float(at.y()));
    if (std::exchange(afterDoubleClick_, false))
        return;
    if (rect().contains(at.toPoint()))
        emit Click();
}

void zqShadeBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    afterDoubleClick_ = true;
    emit DblClick();
}

void zqShadeBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (oleDropMode_ == 1)
        event->acceptProposedAction();
}

void zqShadeBox::dropEvent(QDropEvent* event)
{
    int effect = event->proposedAction() == Qt::MoveAction ? 2 : 1;
    const QPointF at = event->position();
    // The slot can change effect through the pointer: 2 moves, 0 refuses, anything else copies. It
    // points to a local variable, so the slot must be connected directly, not queued.
    emit OLEDragDrop(event->mimeData(), &effect, VbButtons(event->buttons()), VbShift(event->modifiers()),
                     float(at.x()), float(at.y()));
    event->setDropAction(effect == 2 ? Qt::MoveAction : effect == 0 ? Qt::IgnoreAction : Qt::CopyAction);
    event->accept();
}
