/*
 * Copies the top of Qt's override cursor stack if it has a wait or busy shape; an empty stack or
 * another shape gives a new wait cursor.
 */
#include "platform/ui/WaitPointer.h"

#include <QGuiApplication>

namespace platform {

QCursor BusyPointer()
{
    if (const QCursor* showing = QGuiApplication::overrideCursor()) {
        const auto shape = showing->shape();
        if (shape == Qt::WaitCursor || shape == Qt::BusyCursor)
            return *showing;
    }
    return QCursor(Qt::WaitCursor);
}

} // namespace platform
