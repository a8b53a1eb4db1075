#include "ulvar/PassordBoks.h"
#include "ulvar/frmKatalog.h"
#include "ulvar/frmUlvar.h"
#include "ulvar/tests/Ulvarhjelp.h"

#include "platform/testing/LayoutCheck.h"

#include <memory>

namespace {

class UlvarVinduslayoutTest : public ulvar_test::UlvarTest {};

TEST_F(UlvarVinduslayoutTest, EveryControlLiesInsideItsWindowAtTheDefaultAndTheMinimumSize)
{
    testing_support::ExpectEveryWindowLaidOutWhole(
        {
            {"frmUlvar", [] { return std::make_unique<ulvar::frmUlvar>(QString(), true); }},
            {"frmKatalog", [] { return std::make_unique<ulvar::frmKatalog>(QStringList(), nullptr); }},
            {"PassordBoks",
             [] {
                 return std::make_unique<ulvar::PassordBoks>(QStringLiteral("Passord"),
                                                             QStringLiteral("Tast inn riktig passord!"));
             }},
        },
        testing_support::LayoutRules::Everything);
}

} // namespace
