/*
 * Moves a control when its container is resized, so that its left and top edges keep their
 * recorded distances from the container's right and bottom edges. record must run first: it stores
 * the distances and installs the event filter that calls follow.
 */
#include "controls/Forankring.h"

#include <QEvent>

Forankring::Forankring(QWidget* control) : QObject(control), control_(control)
{
}

void Forankring::record()
{
    QWidget* container = control_->parentWidget();
    // A new parent takes over the filter, so the former container's resizes no longer move the
    // control.
    if (container != container_) {
        if (container_)
            container_->removeEventFilter(this);
        container_ = container;
        if (container_)
            container_->installEventFilter(this);
    }
    if (!container_)
        return;
    rightOffset_ = container_->width() - control_->x();
    bottomOffset_ = container_->height() - control_->y();
}

bool Forankring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == container_ && event->type() == QEvent::Resize)
        follow();
    return QObject::eventFilter(watched, event);
}

void Forankring::follow()
{
    if (control_->parentWidget() != container_)
        return;
    const bool right = anchor_ == Hoyre || anchor_ == Begge;
    const bool bottom = anchor_ == Bunn || anchor_ == Begge;
    if (!right && !bottom)
        return;
    // The container already has its new size here. Recorded at width 400 with the control at 300,
    // the offset is 100; at width 500 the control moves to 400.
    const int left = right ? container_->width() - rightOffset_ : control_->x();
    const int top = bottom ? container_->height() - bottomOffset_ : control_->y();
    control_->move(left, top);
}
