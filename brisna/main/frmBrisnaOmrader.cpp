// What the window's other areas (tabs, navigation, drive and special-folder buttons,
// favourites, quick filters, recent documents, status fields, command state) do at the
// window's start and exit. The frame calls them in their place; their areas fill them.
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
