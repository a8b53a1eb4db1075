// The forms of opening a tab and showing help that the other windows reach through the
// main-window interface.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/modZQFunk.h"

namespace brisna {

void frmBrisna::FaneNy(int iType, const QString& sSti, bool bAktiver)
{
    FaneNy(iType, sSti, qint16(bAktiver ? -1 : 0), 0);
}

void frmBrisna::VisHjelp(const QString& sHjelpefil)
{
    brisna::VisHjelp(*this, this, sHjelpefil, false, {}, false);
}

} // namespace brisna
