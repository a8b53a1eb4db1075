#include "brisna/main/Hendelsesvakt.h"

#include "controls/KlikkbarKontroll.h"
#include "controls/zqKontrollerFelles.h"

#include <QEvent>
#include <QFocusEvent>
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
    case QEvent::FocusOut: {
        // A popup menu or another window taking the keyboard for a while is no loss of focus:
        // the menu's commands still act on the pane it was opened from.
        const Qt::FocusReason grunn = static_cast<const QFocusEvent*>(event)->reason();
        if (grunn != Qt::PopupFocusReason && grunn != Qt::ActiveWindowFocusReason)
            emit LostFocus();
        break;
    }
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
