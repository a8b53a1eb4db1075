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
    // Without TZ the C library reads the system's zone file anew at every conversion of a
    // local time, and libzip converts each member's date as it opens an archive: a stat of
    // the file per member. Naming the system's zone file reads it once; the zone stays the
    // one the system names, for the programs and for those they start.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace platform
