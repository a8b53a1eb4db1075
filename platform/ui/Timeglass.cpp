#include "platform/ui/Timeglass.h"

#include <QApplication>

namespace platform {

Timeglass::Timeglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Timeglass::~Timeglass()
{
    QApplication::restoreOverrideCursor();
}

} // namespace platform
