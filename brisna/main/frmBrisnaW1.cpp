// What the copy, delete and zip dialogs ask of the main window around their file work.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/modBrisna.h"

#include "controls/filelist/zqFileList.h"

namespace brisna {

void frmBrisna::Husholdning(bool bPa)
{
    if (bPa)
        tmrOppdater.start();
    else
        tmrOppdater.stop();
}

// Only the active list watches its folder while the window runs, as a tab's activation
// leaves it; switching off reaches every visible list.
void frmBrisna::AutoOppdatering(bool bPa)
{
    if (!bPa) {
        SettAutoOppdatering(lsvRapportA_, 0);
        return;
    }
    if (zqFileList* liste = AktivListe(); liste != nullptr && liste->FillMode() == 0)
        liste->setAutoUpdate(true);
}

void frmBrisna::OppdaterInnhold()
{
    KatalogInnhold();
}

} // namespace brisna
