/*
 * Checks that the main window opens with its frame, title bar included, at the place kept in the
 * settings.
 */
#include "holtra/frmHoltra.h"
#include "holtra/tests/MeminfoFixture.h"

#include "platform/testing/FramedWindow.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"

namespace {

class HoltraVindusplassTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
};

// The window opens with its title bar where it was closed.
TEST_F(HoltraVindusplassTest, TheWindowOpensWithItsFrameAtTheStoredPlace)
{
    holtra::HoltraOppsett oppsett;
    oppsett.meminfo = writeFile("meminfo", holtra_test::Meminfo(8388608, 2097152, 4194304, 1048576));
    // The helper gets the setting keys and a function that makes the window, so it can store a
    // place before the window is built.
    testing_support::ExpectFrameAtTheStoredPlace(
        {"Holtra", "Tilpass", "Left", "Top"}, [&] { return std::make_unique<holtra::frmHoltra>(oppsett); });
}

} // namespace
