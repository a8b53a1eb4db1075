/*
 * Verifies through a shared helper that two windows return to their stored position, each under
 * its own settings section.
 */
#include "sikra/frmBackup.h"
#include "sikra/frmKatalog.h"

#include "platform/testing/FramedWindow.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"

namespace {

using testing_support::ExpectFrameAtTheStoredPlace;

class SikraVindusplassTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices stille_;
};

// The backup window and the folder picker open with their title bars where they were closed.
TEST_F(SikraVindusplassTest, TheWindowsOpenWithTheirFramesAtTheStoredPlace)
{
    {
        // Both windows go through the same helper, so the trace tells which one failed.
        SCOPED_TRACE("frmBackup");
        ExpectFrameAtTheStoredPlace({"Backup", "Vindu", "Venstre", "Topp"},
                                    [] { return std::make_unique<sikra::frmBackup>(QString()); });
    }
    {
        SCOPED_TRACE("frmKatalog");
        // The section differs from the backup window's "Vindu", so neither position overwrites the
        // other.
        ExpectFrameAtTheStoredPlace({"Backup", "KatalogVindu", "Venstre", "Topp"}, [this] {
            return std::make_unique<sikra::frmKatalog>(root(), false, nullptr);
        });
    }
}

} // namespace
