// The folder tree in drag and drop. It starts drags of its nodes and follows drags over
// itself: the drop target's highlight, scrolling while the pointer is near an edge, and
// opening a folder the pointer rests on. The host decides the effects and does the file work.

#include "controls/tree/zqTree.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <functional>
#include <memory>

using zqKontrollerFelles::VbButtons;
using zqKontrollerFelles::VbShift;

namespace {

constexpr qint32 EffectNone = 0;
constexpr qint32 EffectCopy = 1;
constexpr qint32 DropEffects = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// Scrolling starts this close to an edge; the far edges leave room for the scroll bars.
constexpr int NearEdge = 25;
constexpr int NearFarEdge = 40;

enum DragScroll { ScrollUp = 0, ScrollDown = 1, ScrollLeft = 2, ScrollRight = 3 };
// The drag-over state of a pointer moving over the tree (0 is entering, 1 leaving).
constexpr int StateOver = 2;

qint16 FormatNumber(const QString& mimeType)
{
    if (mimeType == QLatin1String("text/plain"))
        return 1;
    if (mimeType == QLatin1String("text/uri-list"))
        return 15;
    return 0;
}

// Drag data in which the host may announce a format by giving it no data, and supply the
// data only when a drop target first reads it.
class AnnouncedFormatsData : public QMimeData {
public:
    using Supplier = std::function<void(QMimeData*, qint16&)>;
    explicit AnnouncedFormatsData(Supplier supply) : supply_(std::move(supply)) {}

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        qint16 format = FormatNumber(mimeType);
        if (format != 0 && hasFormat(mimeType) && !supplied_.contains(mimeType) &&
            QMimeData::retrieveData(mimeType, QMetaType(QMetaType::QByteArray)).toByteArray().isEmpty()) {
            supplied_.insert(mimeType);
            // The object itself was never const: only this reading of it is.
            supply_(const_cast<AnnouncedFormatsData*>(this), format);
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    Supplier supply_;
    mutable QSet<QString> supplied_;
};

// The drop action that stands for an effect: the one the source proposes when the effect
// allows it, else copy, move or link, in that order.
Qt::DropAction DropActionFor(qint32 effect, Qt::DropAction proposed)
{
    if ((effect & proposed) != 0)
        return proposed;
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
        if ((effect & action) != 0)
            return action;
    return Qt::IgnoreAction;
}

void ApplyEffect(QDropEvent* event, qint32 effect)
{
    const Qt::DropAction action = DropActionFor(effect & DropEffects, event->proposedAction());
    event->setDropAction(action);
    event->setAccepted(action != Qt::IgnoreAction);
}

} // namespace

void zqTree::ConnectDragAndDrop()
{
    connect(tvwDir, &zqTreeView::dragStarting, this, &zqTree::OnDragStarting);
    connect(tvwDir, &zqTreeView::dragMovedOver, this, &zqTree::OnDragMovedOver);
    connect(tvwDir, &zqTreeView::dragLeft, this, &zqTree::EndDragOver);
    connect(tvwDir, &zqTreeView::dropped, this, &zqTree::OnDropped);
    connect(tmrDragScroll, &KontrollTimer::Timer, this, &zqTree::tmrDragScroll_Timer);
    connect(tmrNodeExpand, &KontrollTimer::Timer, this, &zqTree::tmrNodeExpand_Timer);
}

void zqTree::setOLEDragMode(int mode)
{
    oleDragMode_ = mode;
    tvwDir->setDragEnabled(mode == 1);
}

void zqTree::setOLEDropMode(int mode)
{
    oleDropMode_ = mode;
    tvwDir->setAcceptDrops(mode != 0);
    tvwDir->viewport()->setAcceptDrops(mode != 0);
}

void zqTree::OnDragStarting()
{
    const QPointer<zqTree> tree(this);
    auto data = std::make_unique<AnnouncedFormatsData>([tree](QMimeData* announced, qint16& format) {
        if (tree)
            emit tree->OLESetData(announced, format);
    });
    QMimeData* raw = data.get();
    auto* drag = new QDrag(tvwDir);
    drag->setMimeData(data.release());
    qint32 allowed = Qt::CopyAction | Qt::MoveAction;
    emit OLEStartDrag(raw, allowed);
    qint32 effect = drag->exec(Qt::DropActions::fromInt(allowed & DropEffects));
    drag->deleteLater();
    if (!tree)
        return;
    emit OLECompleteDrag(effect);
    mouseDownKey_.clear();
}

void zqTree::OnDragMovedOver(QDragMoveEvent* event, int state)
{
    if (oleDropMode_ == 0) {
        event->ignore();
        return;
    }
    const QPointF at = event->position();
    QTreeWidgetItem* item = tvwDir->itemAt(at.toPoint());
    dragScrollAt_.reset();
    if ((event->buttons() & Qt::LeftButton) != 0) {
        dragScrollAt_ = at;
        SetDragScroll(at);
    }
    if (item == nullptr) {
        tvwDir->setDropHighlight(nullptr);
        ApplyEffect(event, EffectNone);
        return;
    }
    FollowDragNode(item);
    qint32 effect = event->possibleActions().toInt();
    if (state == StateOver) {
        const bool computer = zqTreeView::tagOf(item) == QLatin1String("r1");
        tvwDir->setDropHighlight(computer ? nullptr : item);
        effect = computer ? EffectNone : EffectCopy;
    }
    emit OLEDragOver(event->mimeData(), effect, VbButtons(event->buttons()), VbShift(event->modifiers()),
                     float(at.x()), float(at.y()), state);
    ApplyEffect(event, effect);
}

void zqTree::SetDragScroll(const QPointF& at)
{
    // Tested in this order: where two edges meet, the later one wins.
    const struct {
        bool holds;
        int direction;
    } edges[] = {
        {at.y() > 0 && at.y() < NearEdge, ScrollUp},
        {at.y() > tvwDir->height() - NearFarEdge, ScrollDown},
        {at.x() > 0 && at.x() < NearEdge, ScrollLeft},
        {at.x() > tvwDir->width() - NearFarEdge, ScrollRight},
    };
    for (const auto& edge : edges) {
        if (!edge.holds)
            continue;
        dragScrollDirection_ = edge.direction;
        tmrDragScroll->setEnabled(true);
    }
}

void zqTree::FollowDragNode(QTreeWidgetItem* item)
{
    const QString key = zqTreeView::keyOf(item);
    if (key != lastDragOverKey_) {
        // Resting on a folder with subfolders opens it after a while; a new folder starts the wait again.
        tmrNodeExpand->setEnabled(false);
        tmrNodeExpand->setEnabled(item->childCount() > 0);
    }
    lastDragOverKey_ = key;
}

void zqTree::EndDragOver()
{
    tvwDir->setDropHighlight(nullptr);
    tmrDragScroll->setEnabled(false);
    tmrNodeExpand->setEnabled(false);
    dragScrollAt_.reset();
    lastDragOverKey_.clear();
}

void zqTree::OnDropped(QDropEvent* event)
{
    if (oleDropMode_ == 0) {
        event->ignore();
        return;
    }
    qint32 effect = event->dropAction();
    const QPointF at = event->position();
    emit OLEDragDrop(event->mimeData(), effect, VbButtons(event->buttons()), VbShift(event->modifiers()),
                     float(at.x()), float(at.y()));
    EndDragOver();
    ApplyEffect(event, effect);
}

void zqTree::tmrDragScroll_Timer()
{
    tmrDragScroll->setEnabled(false);
    const bool vertical = dragScrollDirection_ == ScrollUp || dragScrollDirection_ == ScrollDown;
    const bool back = dragScrollDirection_ == ScrollUp || dragScrollDirection_ == ScrollLeft;
    QScrollBar* bar = vertical ? tvwDir->verticalScrollBar() : tvwDir->horizontalScrollBar();
    bar->triggerAction(back ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    // A pointer that rests near the edge keeps the tree scrolling, as a new drag-over would.
    if (dragScrollAt_)
        SetDragScroll(*dragScrollAt_);
}

void zqTree::tmrNodeExpand_Timer()
{
    tmrNodeExpand->setEnabled(false);
    if (QTreeWidgetItem* target = tvwDir->dropHighlight())
        target->setExpanded(true);
}
