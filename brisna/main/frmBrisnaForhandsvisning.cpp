// The preview's feed from the lists: what the open preview shows of the current file, which
// of its buttons apply, and its closing by itself.

#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iForhandsvisning.h"
#include "brisna/core/modBrisna.h"

#include "controls/zqTButton.h"

#include <QAction>

namespace brisna {

namespace {

using Knapp = iForhandsvisning::Knapp;

// The preview while it is open.
iForhandsvisning* Forhandsvisningen()
{
    return Tilstand().VisningApen ? Vinduer().Forhandsvisning.Apen() : nullptr;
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
    iForhandsvisning* visning = Forhandsvisningen();
    if (visning == nullptr)
        return false;
    visning->VisStatus(visning->Gjeldende());
    if (ErSpillbar(t.AktivEndelse))
        visning->KnappPa(Knapp::Film, true);
    visning->UtklippstavleKnapp(t.AktivEndelse);
    visning->VisTekstvindu(t.AktivEndelse);
    if (!t.VisningTekst)
        return false;
    for (const char* navn : {"mnuFilRediger", "mnuMusRediger"})
        if (QAction* rediger = Meny(navn))
            rediger->setVisible(true);
    return true;
}

void frmBrisna::ForhandsvisningTom()
{
    if (iForhandsvisning* visning = Forhandsvisningen())
        visning->Tom();
}

void frmBrisna::ForhandsvisningKnapperAv()
{
    if (iForhandsvisning* visning = Forhandsvisningen())
        for (Knapp knapp :
             {Knapp::SkrivUt, Knapp::Innstill, Knapp::Kopier, Knapp::Fullskjerm, Knapp::Rediger, Knapp::Film})
            visning->KnappPa(knapp, false);
}

void frmBrisna::ForhandsvisningRedigerKnapper(bool bTekst)
{
    iForhandsvisning* visning = Forhandsvisningen();
    if (visning == nullptr)
        return;
    const BrisnaTilstand& t = Tilstand();
    const bool bilde = FinnBildetype(t.AktivEndelse) <= 2 || t.AktivEndelse == QStringLiteral("ZOLK");
    const bool pa = t.AntallMerket != 0 && (bilde || bTekst);
    visning->KnappPa(Knapp::Kopier, pa);
    visning->KnappPa(Knapp::Fullskjerm, pa);
}

// The preview closed itself (its F4): the preview button comes up, as the main window's F4
// would have left it.
void frmBrisna::VisningLukket()
{
    // Releasing the button runs the preview toggle.
    zqbTopp_[12]->setValue(false);
}

} // namespace brisna
