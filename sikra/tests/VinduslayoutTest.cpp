/*
 * Hands a shared layout check one factory for each of the three windows, so that it can create
 * them itself and verify them under every layout rule.
 */
#include "sikra/UtelatListe.h"
#include "sikra/frmBackup.h"
#include "sikra/frmKatalog.h"
#include "sikra/frmUtelat.h"

#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"

#include <memory>

namespace {

class SikraVinduslayoutTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
    // A member of the fixture, so that the list is alive for as long as the check creates and uses
    // frmUtelat.
    sikra::UtelatListe utelat_;
};

TEST_F(SikraVinduslayoutTest, EveryControlLiesInsideItsWindowAtTheDefaultAndTheMinimumSize)
{
    testing_support::ExpectEveryWindowLaidOutWhole(
        {
            {"frmBackup", [] { return std::make_unique<sikra::frmBackup>(QString()); }},
            {"frmUtelat", [this] { return std::make_unique<sikra::frmUtelat>(utelat_, nullptr); }},
            {"frmKatalog", [this] { return std::make_unique<sikra::frmKatalog>(root(), true, nullptr); }},
        },
        testing_support::LayoutRules::Everything);
}

} // namespace
