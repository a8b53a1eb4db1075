#pragma once

namespace testing_support {

// From now on, a shipped picture that does not load fails the test that loads it: its warning
// (platform::ShippedPictureLog) is a failure of the running test, and is printed as before. A
// test that expects such a warning catches it first (QtWarnings).
void FailOnPictureWarnings();

} // namespace testing_support
