// Dragging rows out of the list and dropping onto it. A drop goes onto a folder row, which
// is highlighted while the drag rests on it, or onto the list itself; a drag that started
// in this list is never dropped onto the list's own files. A drag resting near the top or
// bottom edge scrolls the list by a line at a time.

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListDragData.h"
#include "controls/filelist/zqFileListRows.h"

#include "controls/KlikkbarKontroll.h"
#include "controls/KontrollTimer.h"

#include <QAbstractItemView>
#include <QDrag>
#include <QDropEvent>
#include <QScrollBar>
#include <exception>
#include <memory>

namespace {

constexpr int Copy = 1;
constexpr int CopyOrMove = 3;

Qt::DropActions QtDropActions(qint32 effects)
{
    Qt::DropActions actions;
    if ((effects & 1) != 0)
        actions |= Qt::CopyAction;
    if ((effects & 2) != 0)
        actions |= Qt::MoveAction;
    return actions;
}

} // namespace

bool zqFileList::passDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        dragOver(static_cast<QDropEvent*>(event), 0);
        return true;
    case QEvent::DragMove:
        dragOver(static_cast<QDropEvent*>(event), 2);
        return true;
    case QEvent::DragLeave:
        model_->setDropHighlight(-1);
        return true;
    case QEvent::Drop:
        dropRows(static_cast<QDropEvent*>(event));
        return true;
    default:
        return false;
    }
}

// The host fills the data when the drag starts, or announces it and fills it when a target
// asks (OLESetData).
void zqFileList::dragRows()
{
    auto data = std::make_unique<zqFileListDragData>(
        [this](zqFileListDragData* asked, qint16& format) { emit OLESetData(asked, format); });
    dragActive_ = true;
    qint32 allowed = CopyOrMove;
    try {
        emit OLEStartDrag(data.get(), allowed);
    } catch (const std::exception&) {
        // A host that fails to fill the data still lets the drag run with what it has.
    }
    qint32 effect = 0;
    if (QtDropActions(allowed) != Qt::DropActions()) {
        auto* drag = new QDrag(hWnd());
        drag->setMimeData(data.release());
        effect = VbDropEffect(drag->exec(QtDropActions(allowed), Qt::CopyAction));
    }
    emit OLECompleteDrag(effect);
    dragActive_ = false;
}

bool zqFileList::dropsOnFolder(const QModelIndex& index) const
{
    return index.isValid() && zErMappe(model_->tag(index.row()));
}

void zqFileList::dragOver(QDropEvent* event, qint16 state)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = hWnd()->indexAt(at);
    const auto button = qint16(zqKontrollerFelles::VbButtons(event->buttons()));
    if (button == 1) {
        if (at.y() > 0 && at.y() < DragScrollZone) {
            rullNed_ = false;
            tmrDragScroll_->setEnabled(true);
        } else if (at.y() > hWnd()->viewport()->height() - DragScrollZone) {
            rullNed_ = true;
            tmrDragScroll_->setEnabled(true);
        }
    }
    const bool onFolder = dropsOnFolder(index);
    model_->setDropHighlight(onFolder ? index.row() : -1);
    qint32 effect = dragActive_ && !onFolder ? 0 : Copy;
    if (index.isValid()) {
        emit OLEDragOver(event->mimeData(), effect, button,
                         qint16(zqKontrollerFelles::VbShift(event->modifiers())), float(at.x()),
                         float(at.y()), state);
    }
    event->setDropAction(QtDropAction(effect));
    // An entered list goes on hearing the moves, even where it takes no drop.
    event->setAccepted(effect != 0 || event->type() == QEvent::DragEnter);
}

void zqFileList::dropRows(QDropEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (dragActive_ && !dropsOnFolder(hWnd()->indexAt(at))) {
        model_->setDropHighlight(-1);
        event->ignore();
        return;
    }
    qint32 effect = VbDropEffect(event->dropAction());
    emit OLEDragDrop(event->mimeData(), effect, qint16(zqKontrollerFelles::VbButtons(event->buttons())),
                     qint16(zqKontrollerFelles::VbShift(event->modifiers())), float(at.x()), float(at.y()));
    model_->setDropHighlight(-1);
    event->setDropAction(QtDropAction(effect));
    event->setAccepted(effect != 0);
}

// One line per start of the timer, so a drag resting in an edge zone scrolls at most a
// line each 200 ms.
void zqFileList::tmrDragScroll_Timer()
{
    tmrDragScroll_->setEnabled(false);
    hWnd()->verticalScrollBar()->triggerAction(rullNed_ ? QAbstractSlider::SliderSingleStepAdd
                                                        : QAbstractSlider::SliderSingleStepSub);
}
