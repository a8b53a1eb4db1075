#pragma once

namespace platform {

// Called first in every program's main, before the QApplication exists: the programs
// run on X11 (XWayland under Wayland) so that stored window places and docking work, and
// an unset TZ names the system's zone file, so that local times convert without rereading it.
void PrepareApplicationEnvironment();

} // namespace platform
