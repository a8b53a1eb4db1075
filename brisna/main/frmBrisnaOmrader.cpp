// What the window's other areas (tabs, navigation, drive and special-folder buttons,
// favourites, quick filters, recent documents, status fields, command state) do at the
// window's start and exit. The frame calls them in their place; their areas fill them.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/modZQFunk.h"

namespace brisna {

void frmBrisna::GetDiskSpaceInfo()
{
}
void frmBrisna::FavoritterLes()
{
}
void frmBrisna::HurtigFilterMenyLes()
{
}
void frmBrisna::SisteDokumenterLes()
{
}
void frmBrisna::LastDocLagre()
{
}
void frmBrisna::SpesMenu()
{
}
void frmBrisna::SpesListFill()
{
}
void frmBrisna::KatalogInnhold()
{
}
void frmBrisna::FaneJuster()
{
}
void frmBrisna::RedigerMenyStyring()
{
}
void frmBrisna::zqTree1_DriveChange()
{
}
void frmBrisna::KnappeStyring()
{
}
void frmBrisna::FaneNy(int, const QString&, bool)
{
}
void frmBrisna::VisHjelp(const QString& sHjelpefil)
{
    brisna::VisHjelp(*this, this, sHjelpefil, false, {}, false);
}
void frmBrisna::DriveListClear()
{
}
void frmBrisna::DriveListFill()
{
}

} // namespace brisna
