#include "vendra/frmMappe.h"
#include "vendra/frmVendra.h"

#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"

#include <functional>
#include <memory>

namespace {

using testing_support::Describe;
using testing_support::LayoutFaultsAtDefaultAndMinimumSize;

class VendraVinduslayoutTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
};

TEST_F(VendraVinduslayoutTest, EveryControlLiesInsideItsWindowAtTheDefaultAndTheMinimumSize)
{
    const struct {
        const char* navn;
        std::function<std::unique_ptr<QWidget>()> lag;
    } vinduer[] = {
        {"frmVendra", [] { return std::make_unique<vendra::frmVendra>(); }},
        {"frmMappe", [] { return std::make_unique<vendra::frmMappe>(); }},
    };
    for (const auto& v : vinduer) {
        SCOPED_TRACE(v.navn);
        const std::unique_ptr<QWidget> vindu = v.lag();
        const auto feil = LayoutFaultsAtDefaultAndMinimumSize(*vindu);
        EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    }
}

} // namespace
