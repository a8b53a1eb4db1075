#pragma once

namespace platform {

// Called first in every program's main, before the QApplication exists: the programs
// run on X11 (XWayland under Wayland) so that stored window places and docking work.
void PrepareApplicationEnvironment();

} // namespace platform
