// Showing help as the other windows reach it through the main-window interface.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/modZQFunk.h"

namespace brisna {

void frmBrisna::VisHjelp(const QString& sHjelpefil)
{
    brisna::VisHjelp(*this, this, sHjelpefil, false, {}, false);
}

} // namespace brisna
