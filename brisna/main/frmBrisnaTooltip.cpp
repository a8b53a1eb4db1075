// The file lists' balloon texts and the window that follows a drag out of them.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/frmTooltip.h"
#include "brisna/main/modFileTooltip.h"

namespace brisna {

void frmBrisna::frmTooltipVis()
{
    frmTooltip::Vis();
}

void frmBrisna::frmTooltipLukk()
{
    frmTooltip::Lukk();
}

bool frmBrisna::GetFileTooltip(const QString& sSti, QString& sTekst)
{
    return brisna::GetFileTooltip(sSti, sTekst);
}

} // namespace brisna
