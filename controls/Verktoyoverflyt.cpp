#include "controls/Verktoyoverflyt.h"

#include <QEvent>

Verktoyoverflyt::Verktoyoverflyt(QWidget* strip, const QList<QWidget*>& kontroller)
    : QObject(strip), strip_(strip)
{
    for (QWidget* kontroll : kontroller)
        kontroller_.append(kontroll);
    strip_->installEventFilter(this);
    Plasser();
}

void Verktoyoverflyt::Plasser()
{
    bool plass = true;
    for (const QPointer<QWidget>& kontroll : kontroller_) {
        if (!kontroll)
            continue;
        plass = plass && strip_->rect().contains(kontroll->geometry());
        kontroll->setVisible(plass);
    }
}

bool Verktoyoverflyt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == strip_ && event->type() == QEvent::Resize)
        Plasser();
    return QObject::eventFilter(watched, event);
}
