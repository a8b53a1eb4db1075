// What the overview's note search asks of the main window: closing the active tab, which must
// not lose rows that live nowhere but in a selection tab.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/main/Listetyper.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <QSet>

namespace brisna {

namespace {

// Every row of the list stands in the list file it was opened from or saved to.
bool RaderLagret(zqFileList& liste, const QString& sListefil)
{
    if (sListefil.isEmpty())
        return false;
    QSet<QString> lagret;
    try {
        for (const QString& oppforing : common::UtvalgLes(sListefil))
            lagret.insert(platform::PathKey(oppforing));
    } catch (const platform::VbError&) {
        return false;
    }
    for (qint32 i = 1; i <= liste.GetCount(); ++i)
        if (!lagret.contains(platform::PathKey(liste.GetFile(i))))
            return false;
    return true;
}

} // namespace

void frmBrisna::FaneFjernAktiv()
{
    const int n = Tilstand().AktivFane;
    const zqCheckBox* hode = chkFaneA_.value(n);
    zqFileList* liste = lsvRapportA_.value(n);
    if (hode == nullptr || liste == nullptr)
        return;
    if (ListeTag(n) == listetype::Utvalg && !RaderLagret(*liste, hode->Tag()))
        return;
    FaneFjern(n, 0);
}

} // namespace brisna
