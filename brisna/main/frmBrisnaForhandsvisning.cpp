// The preview's feed from the lists: what the open preview shows of the current file, which
// of its buttons apply, and its closing by itself.

#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/image/frmVis.h"

#include "controls/zqTButton.h"

#include <QAction>

namespace brisna {

namespace {

// The preview while it is open.
frmVis* Forhandsvisningen()
{
    const Vindusapner& opner = Vinduer().Forhandsvisning;
    if (Tilstand().VisningApen != 1 || !opner.vindu)
        return nullptr;
    return qobject_cast<frmVis*>(opner.vindu());
}

// Media the preview's "Film" button plays, an audio-CD track among them.
bool ErSpillbar(const QString& endelse)
{
    static const QStringList endelser = {"ASF", "ASX", "VOB", "WMA", "MP3",  "WAV", "SDS",
                                         "MID", "RMI", "AVI", "MPG", "MPEG", "WMV", "CDA"};
    return endelser.contains(endelse);
}

} // namespace

bool frmBrisna::ForhandsvisningMat()
{
    BrisnaTilstand& t = Tilstand();
    frmVis* visning = Forhandsvisningen();
    if (visning == nullptr)
        return false;
    visning->VisStatus(visning->Gjeldende());
    if (ErSpillbar(t.AktivEndelse))
        visning->zqbTopp(6)->setEnabled(true);
    visning->UtklippstavleKnapp(t.AktivEndelse);
    visning->VisTekstvindu(t.AktivEndelse);
    if (t.VisningTekst != -1)
        return false;
    for (const char* navn : {"mnuFilRediger", "mnuMusRediger"})
        if (QAction* rediger = Meny(navn))
            rediger->setVisible(true);
    return true;
}

void frmBrisna::ForhandsvisningTom()
{
    if (frmVis* visning = Forhandsvisningen())
        visning->Tom();
}

void frmBrisna::ForhandsvisningKnapperAv()
{
    if (frmVis* visning = Forhandsvisningen())
        for (int i = 1; i <= 6; ++i)
            visning->zqbTopp(i)->setEnabled(false);
}

void frmBrisna::ForhandsvisningRedigerKnapper(bool bTekst)
{
    frmVis* visning = Forhandsvisningen();
    if (visning == nullptr)
        return;
    const BrisnaTilstand& t = Tilstand();
    const bool bilde = FinnBildetype(t.AktivEndelse) <= 2 || t.AktivEndelse == QStringLiteral("ZOLK");
    const bool pa = t.AntallMerket != 0 && (bilde || bTekst);
    visning->zqbTopp(3)->setEnabled(pa);
    visning->zqbTopp(4)->setEnabled(pa);
}

// The preview closed itself (its F4): the preview button comes up, as the main window's F4
// would have left it.
void frmBrisna::VisningLukket()
{
    // Releasing the button runs the preview toggle.
    zqbTopp_[12]->setValue(false);
}

} // namespace brisna
