#pragma once

#include <QString>

namespace testing_support {

// Headless at 96 dpi and scale factor 1, with home, configuration, data, temporary and runtime
// folders of their own below `root`, the pinned shared data in place of the system's, an empty
// system configuration and no desktop: set before the application object is made.
void PrepareTestEnvironment(const QString& root);

// The program folder the build lays out: the executables with the Res/ and Hlp/ they ship.
QString BuiltProgramFolder();

// A program folder of the test's own for as long as it lives; the one before comes back after,
// so the tests that run later find the pictures and pages the build ships.
class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(const QString& folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    QString previous_;
};

} // namespace testing_support
