#include "brisna/main/Hendelsesvakt.h"

#include "controls/KlikkbarKontroll.h"
#include "controls/zqKontrollerFelles.h"

#include <QEvent>
#include <QKeyEvent>

Hendelsesvakt::Hendelsesvakt(QObject* eier) : QObject(eier)
{
}

void Hendelsesvakt::Vakt(QObject* vaktet)
{
    vaktet->installEventFilter(this);
}

bool Hendelsesvakt::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        emit GotFocus();
        break;
    case QEvent::FocusOut:
        emit LostFocus();
        break;
    case QEvent::KeyRelease: {
        const auto* tast = static_cast<const QKeyEvent*>(event);
        if (!tast->isAutoRepeat())
            emit KeyUp(VbKeyCode(tast), zqKontrollerFelles::VbShift(tast->modifiers()));
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
