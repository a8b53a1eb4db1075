#include "rondel/frmCD.h"

#include "platform/media/CdDevice.h"
#include "platform/media/MciInterpreter.h"
#include "platform/testing/FramedWindow.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace {

using platform::CdDevice;
using platform::FakeCdDevice;

// The player's window over a disc in a stand-in drive.
class RondelVinduTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
    void TearDown() override
    {
        CdDevice::install(nullptr);
        TempHome::TearDown();
    }
    void SettInn(const QList<std::pair<qint64, bool>>& spor)
    {
        auto eid = std::make_unique<FakeCdDevice>();
        eid->insert(FakeCdDevice::Disc(spor));
        CdDevice::install(std::move(eid));
    }
    platform::ScopedDialogAnswerer svar_;
};

class RondelVinduslayoutTest : public RondelVinduTest {};
class RondelVindusplassTest : public RondelVinduTest {};

// The window with a disc of twelve tracks, so its track list shows, and without a disc, when the
// elapsed time's line waits for one.
TEST_F(RondelVinduslayoutTest, EveryControlLiesInsideTheWindowWithAndWithoutADisc)
{
    for (const bool plate : {true, false}) {
        SCOPED_TRACE(plate ? "med plate" : "uten plate");
        QList<std::pair<qint64, bool>> spor;
        for (int i = 0; plate && i < 12; ++i)
            spor.append({13500, true});
        if (plate)
            SettInn(spor);
        else
            CdDevice::install(std::make_unique<FakeCdDevice>());
        platform::MciInterpreter mci;
        rondel::frmCD vindu(mci, {});
        ASSERT_TRUE(vindu.Form_Load());
        testing_support::ExpectLaidOutWhole(
            vindu,
            {{QStringLiteral("picDisplay"), QStringLiteral("the display's picture lies under its texts"),
              testing_support::LayoutExemption::Overlap}},
            testing_support::LayoutRules::Everything);
    }
}

// The player opens with its title bar where it was closed.
TEST_F(RondelVindusplassTest, TheWindowOpensWithItsFrameAtTheStoredPlace)
{
    SettInn({{13500, true}, {13500, true}});
    platform::MciInterpreter mci;
    testing_support::ExpectFrameAtTheStoredPlace({"Rondel", "CDVindu", "Venstre", "Topp"}, [&] {
        auto vindu = std::make_unique<rondel::frmCD>(mci, QString());
        EXPECT_TRUE(vindu->Form_Load());
        return vindu;
    });
}

} // namespace
