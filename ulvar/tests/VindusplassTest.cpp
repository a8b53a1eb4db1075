#include "ulvar/frmUlvar.h"
#include "ulvar/tests/Ulvarhjelp.h"

#include "platform/testing/FramedWindow.h"

namespace {

class UlvarVindusplassTest : public ulvar_test::UlvarTest {};

// The archive window opens with its title bar where it was closed.
TEST_F(UlvarVindusplassTest, TheWindowOpensWithItsFrameAtTheStoredPlace)
{
    testing_support::ExpectFrameAtTheStoredPlace({"Ulvar", "HovedVindu", "Venstre", "Topp"}, [] {
        return std::make_unique<ulvar::frmUlvar>(QString(), true);
    });
}

} // namespace
