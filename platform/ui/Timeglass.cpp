/*
 * Pushes a pointer on Qt's stack of override cursors and pops it at destruction, so nested
 * instances must end in reverse order.
 */
#include "platform/ui/Timeglass.h"

#include "platform/ui/WaitPointer.h"

#include <QApplication>

namespace platform {

Timeglass::Timeglass()
{
    QApplication::setOverrideCursor(BusyPointer());
}

Timeglass::~Timeglass()
{
    QApplication::restoreOverrideCursor();
}

} // namespace platform
