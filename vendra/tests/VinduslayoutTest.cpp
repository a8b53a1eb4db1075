/*
 * Hands the layout check a name and a factory for frmVendra and frmMappe, so the check itself
 * constructs the windows once the fixture is set up, and holds both to the full set of layout
 * rules.
 */
#include "vendra/frmMappe.h"
#include "vendra/frmVendra.h"

#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"

#include <memory>

namespace {

class VendraVinduslayoutTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
};

TEST_F(VendraVinduslayoutTest, EveryControlLiesInsideItsWindowAtTheDefaultAndTheMinimumSize)
{
    testing_support::ExpectEveryWindowLaidOutWhole(
        {
            {"frmVendra", [] { return std::make_unique<vendra::frmVendra>(); }},
            {"frmMappe", [] { return std::make_unique<vendra::frmMappe>(); }},
        },
        testing_support::LayoutRules::Everything);
}

} // namespace
