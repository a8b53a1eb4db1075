/*
 * Makes Qt use X11 when an X11 and a Wayland display are both announced, unless QT_QPA_PLATFORM is
 * already set.
 */
#include "platform/ui/Application.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

void PrepareApplicationEnvironment()
{
    const bool platformChosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const bool x11There = qEnvironmentVariableIsSet("DISPLAY");
    if (!platformChosen && x11There && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace platform
