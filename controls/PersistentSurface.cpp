#include "controls/PersistentSurface.h"

#include "controls/GdiPaint.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace PersistentSurface {

namespace {

const QString KeeperName = QStringLiteral("PersistentSurface");

// Holds the picture for its widget and lays it down at the start of every paint of
// the widget, before the widget's own painting and its children.
class Keeper : public QObject {
public:
    explicit Keeper(QWidget* target) : QObject(target), target_(target)
    {
        setObjectName(KeeperName);
        target->installEventFilter(this);
    }

    QImage picture;
    // The size a strip is stretched to; empty when the picture is kept whole.
    QSize stretchedTo;

    // Lays the picture down with its top left corner at `at`.
    void LayDown(QPainter& dc, QPoint at) const
    {
        if (stretchedTo.isEmpty())
            dc.drawImage(at, picture);
        else
            dc.drawImage(QRect(at, stretchedTo), picture);
    }

    QImage Whole() const
    {
        if (stretchedTo.isEmpty())
            return picture;
        return picture.scaled(stretchedTo, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == target_ && event->type() == QEvent::Paint && !picture.isNull()) {
            QPainter dc(target_);
            LayDown(dc, QPoint(0, 0));
        }
        return false;
    }

private:
    QWidget* target_;
};

Keeper* KeeperOf(const QWidget* target)
{
    return dynamic_cast<Keeper*>(target->findChild<QObject*>(KeeperName, Qt::FindDirectChildrenOnly));
}

} // namespace

QImage Picture(const QWidget* target)
{
    return Picture(target, target->rect());
}

QImage Picture(const QWidget* target, const QRect& area)
{
    QImage picture = GdiPaint::MemoryBitmap(area.width(), area.height());
    picture.fill(target->palette().color(target->backgroundRole()));
    if (const Keeper* keeper = KeeperOf(target)) {
        QPainter dc(&picture);
        keeper->LayDown(dc, -area.topLeft());
    }
    return picture;
}

QImage Kept(const QWidget* target)
{
    const Keeper* keeper = KeeperOf(target);
    return keeper != nullptr ? keeper->Whole() : QImage();
}

void Keep(QWidget* target, const QImage& picture)
{
    KeepStretched(target, picture, QSize());
}

void KeepStretched(QWidget* target, const QImage& strip, const QSize& size)
{
    Keeper* keeper = KeeperOf(target);
    if (keeper == nullptr)
        keeper = new Keeper(target);
    keeper->picture = strip;
    keeper->stretchedTo = size;
    target->update();
}

void Clear(QWidget* target)
{
    if (Keeper* keeper = KeeperOf(target)) {
        keeper->picture = QImage();
        target->update();
    }
}

} // namespace PersistentSurface
