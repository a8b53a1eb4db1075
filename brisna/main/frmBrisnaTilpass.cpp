#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/main/Omradekobling.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"

namespace brisna {

// The options window's OK hands the lists the options it stored; the closed tabs' lists
// take them too, so a tab opened again shows the same rules.
void frmBrisna::ListevalgBruk()
{
    const BrisnaTilstand& t = Tilstand();
    for (zqFileList* liste : Faner().lsvRapportA()) {
        if (liste == nullptr)
            continue;
        liste->setShowHidden(Hovedvindu().Mappetre()->ShowHidden());
        liste->setShowSystem(Hovedvindu().Mappetre()->ShowSystem());
        liste->setShowFileType(t.LangFiltypeBeskrivelse);
        liste->setAutoColumnWidth(t.AutoKolonne);
        liste->setFileDecimals(t.FilDesimaler);
        liste->setShowLocaleName(t.VisLokaleMappenavn);
        liste->Refresh();
    }
    Hovedvindu().Mappetre()->setShowLocaleName(t.VisLokaleMappenavn);
    Hovedvindu().Mappetre()->Refresh();
    KatalogInnhold();
    Hovedvindu().KnappeStyring();
}

} // namespace brisna
