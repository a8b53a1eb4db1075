#include "sikra/UtelatListe.h"
#include "sikra/frmBackup.h"
#include "sikra/frmKatalog.h"
#include "sikra/frmUtelat.h"

#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"

#include <functional>
#include <memory>

namespace {

using testing_support::Describe;
using testing_support::LayoutFaultsAtDefaultAndMinimumSize;

class SikraVinduslayoutTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
    sikra::UtelatListe utelat_;
};

TEST_F(SikraVinduslayoutTest, EveryControlLiesInsideItsWindowAtTheDefaultAndTheMinimumSize)
{
    const struct {
        const char* navn;
        std::function<std::unique_ptr<QWidget>()> lag;
    } vinduer[] = {
        {"frmBackup", [] { return std::make_unique<sikra::frmBackup>(QString()); }},
        {"frmUtelat", [this] { return std::make_unique<sikra::frmUtelat>(utelat_, nullptr); }},
        {"frmKatalog", [this] { return std::make_unique<sikra::frmKatalog>(root(), true, nullptr); }},
    };
    for (const auto& v : vinduer) {
        SCOPED_TRACE(v.navn);
        const std::unique_ptr<QWidget> vindu = v.lag();
        const auto feil = LayoutFaultsAtDefaultAndMinimumSize(*vindu);
        EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    }
}

} // namespace
