/*
 * Opens the tab first, so that the active list fetched next is the one the new tab shows.
 */
#include "brisna/core/Utvalgsfane.h"

#include "brisna/core/iHovedvindu.h"
#include "controls/filelist/zqFileList.h"

namespace brisna {

void TilNyUtvalgsfane(iHovedvindu& hoved, const QStringList& stier)
{
    hoved.FaneNy(2, QString(), true, false);
    zqFileList* liste = hoved.AktivListe();
    if (liste == nullptr)
        return;
    for (const QString& sti : stier)
        liste->AddFile(sti, 0, false);
    // The rows are all in before the one refresh.
    liste->Refresh();
    hoved.RaderLagtTil();
    liste->AutoColWidth();
    hoved.OppdaterInnhold();
}

} // namespace brisna
