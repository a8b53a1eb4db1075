/*
 * Checks the layout of the player's window at its default and its minimum size, with a fake drive
 * that holds twelve tracks.
 */
#include "rondel/frmCD.h"

#include "platform/media/CdDevice.h"
#include "platform/media/MciInterpreter.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace {

using platform::CdDevice;
using platform::FakeCdDevice;
using testing_support::Describe;
using testing_support::LayoutFaultsAtDefaultAndMinimumSize;

class RondelVinduslayoutTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
    void TearDown() override
    {
        // The installed device is shared by the whole process, so it is taken out before the next
        // test.
        CdDevice::install(nullptr);
        TempHome::TearDown();
    }
    platform::ScopedDialogAnswerer svar_;
};

// The window with a disc of twelve tracks, so its track list shows.
TEST_F(RondelVinduslayoutTest, EveryControlLiesInsideTheWindow)
{
    auto eid = std::make_unique<FakeCdDevice>();
    // The plain pointer is taken before install gets the ownership, since the disc is put in
    // afterwards.
    FakeCdDevice* plate = eid.get();
    CdDevice::install(std::move(eid));
    QList<std::pair<qint64, bool>> spor;
    for (int i = 0; i < 12; ++i)
        spor.append({13500, true});
    plate->insert(FakeCdDevice::Disc(spor));
    {
        // The interpreter is declared first and so outlives the window; the block ends both before
        // TearDown removes the device.
        platform::MciInterpreter mci;
        rondel::frmCD vindu(mci, {});
        ASSERT_TRUE(vindu.Form_Load());
        const auto feil = LayoutFaultsAtDefaultAndMinimumSize(vindu);
        EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    }
}

} // namespace
