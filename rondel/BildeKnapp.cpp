#include "rondel/BildeKnapp.h"

#include <QPainter>

namespace rondel {

BildeKnapp::BildeKnapp(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BildeKnapp::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void BildeKnapp::setDisabledPicture(const QPixmap& picture)
{
    disabled_ = picture;
    update();
}

void BildeKnapp::setCheckedPicture(const QPixmap& picture)
{
    checked_ = picture;
    update();
}

void BildeKnapp::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const QPixmap& bilde = !isEnabled() && !disabled_.isNull() ? disabled_
                           : isChecked() && !checked_.isNull() ? checked_
                                                               : picture_;
    const QPoint forskyvning = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    dc.drawPixmap(rect().translated(forskyvning), bilde);
}

} // namespace rondel
