#pragma once

namespace platform {

// Called first in every program's main, before the QApplication exists: the programs
// run on X11 (XWayland under Wayland) so that stored window places and docking work, and
// read PNG pictures without loading every image plugin (see PngPlugin.h).
void PrepareApplicationEnvironment();

// Connects to the session bus on the thread pool. The accessibility bridge connects at the
// first text a window is given and waits for the bus meanwhile; begun as soon as the
// QApplication exists, the connection is ready by then.
void ConnectSessionBusEarly();

} // namespace platform
