/*
 * Checks that the player's window comes up, frame included, at the place held in its settings,
 * with a two-track disc in a fake drive.
 */
#include "rondel/frmCD.h"

#include "platform/media/CdDevice.h"
#include "platform/media/MciInterpreter.h"
#include "platform/testing/FramedWindow.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

namespace {

using platform::CdDevice;
using platform::FakeCdDevice;

class RondelVindusplassTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
    void TearDown() override
    {
        // The test's window and interpreter are gone by now, so nothing uses the device when it is
        // taken out.
        CdDevice::install(nullptr);
        TempHome::TearDown();
    }
    platform::ScopedDialogAnswerer svar_;
};

// The player opens with its title bar where it was closed.
TEST_F(RondelVindusplassTest, TheWindowOpensWithItsFrameAtTheStoredPlace)
{
    auto eid = std::make_unique<FakeCdDevice>();
    eid->insert(FakeCdDevice::Disc({{13500, true}, {13500, true}}));
    CdDevice::install(std::move(eid));
    platform::MciInterpreter mci;
    testing_support::ExpectFrameAtTheStoredPlace({"Rondel", "CDVindu", "Venstre", "Topp"}, [&] {
        // Each call gives a new window on the same interpreter, loaded before the caller gets to
        // own it.
        auto vindu = std::make_unique<rondel::frmCD>(mci, QString());
        EXPECT_TRUE(vindu->Form_Load());
        return vindu;
    });
}

} // namespace
