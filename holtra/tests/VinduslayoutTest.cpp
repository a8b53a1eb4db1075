/*
 * Builds the main window with and without its graph and has a shared checker go through the layout
 * both times. The sample comes from a made-up meminfo file, so the label texts do not vary with
 * the machine.
 */
#include "holtra/frmHoltra.h"
#include "holtra/tests/MeminfoFixture.h"

#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Settings.h"

namespace {

class HoltraVinduslayoutTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
};

TEST_F(HoltraVinduslayoutTest, EveryControlLiesInsideTheWindowWithAndWithoutTheGraph)
{
    for (const bool graf : {false, true}) {
        SCOPED_TRACE(graf ? "med graf" : "uten graf");
        // Stored before the window is built, as the window takes its settings over in its
        // constructor.
        platform::SaveSetting("Holtra", "Tilpass", "VisGrafVindu", graf ? "True" : "False");
        holtra::HoltraOppsett oppsett;
        oppsett.meminfo = writeFile("meminfo", holtra_test::Meminfo(8388608, 2097152, 4194304, 1048576));
        holtra::frmHoltra vindu(oppsett);
        testing_support::ExpectLaidOutWhole(vindu, {}, testing_support::LayoutRules::Everything);
    }
}

} // namespace
