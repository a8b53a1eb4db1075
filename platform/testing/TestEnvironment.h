#pragma once

#include <QString>

namespace testing_support {

// Headless at 96 dpi and scale factor 1, with home, configuration, data, temporary and runtime
// folders of their own below `root`: set before the application object is made.
void PrepareTestEnvironment(const QString& root);

// The program folder the build lays out: the executables with the Res/ and Hlp/ they ship.
QString BuiltProgramFolder();

} // namespace testing_support
