/*
 * Paints a button from up to three pixmaps, choosing among them afresh at each paint from the
 * enabled, checked and pressed state. The setters only store a pixmap and schedule a repaint.
 */
#include "rondel/BildeKnapp.h"

#include <QImage>
#include <QPainter>

namespace rondel {

namespace {

// The picture in greys, halfway to a light grey: its symbol stays readable, but dimmed.
QPixmap Gratonet(const QPixmap& bilde)
{
    // Format_ARGB32 lets each scan line be read as QRgb, with colour not premultiplied by alpha,
    // so grey is written directly. Black (0) becomes 100, white (255) becomes 227.
    QImage gra = bilde.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gra.height(); ++y) {
        auto* linje = reinterpret_cast<QRgb*>(gra.scanLine(y));
        for (int x = 0; x < gra.width(); ++x) {
            const int g = (qGray(linje[x]) + 200) / 2;
            linje[x] = qRgba(g, g, g, qAlpha(linje[x]));
        }
    }
    return QPixmap::fromImage(gra);
}

} // namespace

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
    const QPoint forskyvning = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    if (!isEnabled() && disabled_.isNull()) {
        dc.drawPixmap(rect(), Gratonet(picture_));
        return;
    }
    // Disabled wins over checked, and disabled_ is not null here; a checked button without its own
    // picture keeps picture_.
    const QPixmap& bilde = !isEnabled() ? disabled_ : isChecked() && !checked_.isNull() ? checked_ : picture_;
    dc.drawPixmap(rect().translated(forskyvning), bilde);
}

} // namespace rondel
