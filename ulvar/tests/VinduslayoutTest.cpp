#include "ulvar/frmKatalog.h"
#include "ulvar/frmUlvar.h"
#include "ulvar/tests/Ulvarhjelp.h"

#include "platform/testing/LayoutCheck.h"

#include <functional>
#include <memory>

namespace {

using testing_support::Describe;
using testing_support::LayoutFaultsAtDefaultAndMinimumSize;

class UlvarVinduslayoutTest : public ulvar_test::UlvarTest {};

TEST_F(UlvarVinduslayoutTest, EveryControlLiesInsideItsWindowAtTheDefaultAndTheMinimumSize)
{
    const struct {
        const char* navn;
        std::function<std::unique_ptr<QWidget>()> lag;
    } vinduer[] = {
        {"frmUlvar", [] { return std::make_unique<ulvar::frmUlvar>(QString(), true); }},
        {"frmKatalog", [] { return std::make_unique<ulvar::frmKatalog>(QStringList(), nullptr); }},
    };
    for (const auto& v : vinduer) {
        SCOPED_TRACE(v.navn);
        const std::unique_ptr<QWidget> vindu = v.lag();
        const auto feil = LayoutFaultsAtDefaultAndMinimumSize(*vindu);
        EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    }
}

} // namespace
