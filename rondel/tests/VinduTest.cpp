#include "rondel/frmCD.h"

#include "platform/media/CdDevice.h"
#include "platform/media/MciInterpreter.h"
#include "platform/testing/FramedWindow.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

#include <algorithm>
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
class RondelKnappTest : public RondelVinduTest {};

// Without a disc the player's buttons are off, and each still shows its own picture, greyed:
// two off buttons of one size differ where their symbols differ, and neither looks as it does on.
TEST_F(RondelKnappTest, AButtonThatIsOffShowsItsOwnPictureGreyed)
{
    CdDevice::install(std::make_unique<FakeCdDevice>());
    platform::MciInterpreter mci;
    rondel::frmCD vindu(mci, {});
    ASSERT_TRUE(vindu.Form_Load());
    vindu.show();
    const auto bilde = [&](const char* navn) {
        auto* knapp = vindu.findChild<QAbstractButton*>(QString::fromLatin1(navn));
        EXPECT_NE(knapp, nullptr) << navn;
        return knapp == nullptr ? QImage() : knapp->grab().toImage();
    };
    const struct {
        const char* en;
        const char* annen;
    } par[] = {
        {"play", "btrack"}, {"btrack", "ftrack"}, {"pause", "stopbtn"}, {"eject", "spor"}, {"lyd", "pause"}};
    for (const auto& p : par) {
        SCOPED_TRACE(std::string(p.en) + " / " + p.annen);
        ASSERT_FALSE(vindu.findChild<QAbstractButton*>(QString::fromLatin1(p.en))->isEnabled());
        ASSERT_FALSE(vindu.findChild<QAbstractButton*>(QString::fromLatin1(p.annen))->isEnabled());
        EXPECT_NE(bilde(p.en), bilde(p.annen));
    }
    auto* play = vindu.findChild<QAbstractButton*>(QStringLiteral("play"));
    const QImage av = play->grab().toImage();
    play->setEnabled(true);
    const QImage pa = play->grab().toImage();
    ASSERT_EQ(av.size(), pa.size());
    // Greyed: no pixel of the off picture keeps a colour.
    for (int y = 0; y < av.height(); ++y)
        for (int x = 0; x < av.width(); ++x) {
            const QColor c = av.pixelColor(x, y);
            ASSERT_LE(std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}), 2)
                << x << "," << y;
        }
    EXPECT_NE(av, pa);
}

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
