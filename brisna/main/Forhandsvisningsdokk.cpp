// The preview's docking and its feed from the lists: what the open preview shows of the
// current file, which of its buttons apply, its place beside the main window, and its
// closing by itself.
#include "brisna/main/Forhandsvisningsdokk.h"
#include "brisna/main/Hovedmenyer.h"

#include "brisna/core/Festeplass.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iForhandsvisning.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "common/Mediaendelser.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"
#include "platform/ui/WaitPointer.h"

#include <QAction>
#include <QApplication>

namespace brisna {

namespace {

using Knapp = iForhandsvisning::Knapp;

// The preview while it is open.
iForhandsvisning* Forhandsvisningen()
{
    // Null until Vis has set the flag, so the feeding methods do nothing while the preview is
    // closed.
    return Tilstand().VisningApen ? Vinduer().Forhandsvisning.Apen() : nullptr;
}

} // namespace

// The menu item is created with the main window's widget as its parent, so that widget owns it and
// the dock keeps a plain pointer.
Forhandsvisningsdokk::Forhandsvisningsdokk(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert,
                                           zqTButton* zqbVis)
    : hoved_(hoved), menyer_(menyer), vert_(vert), zqbVis_(zqbVis),
      mnuVisVisning_(new QAction(QStringLiteral("Forhåndsvis&ning"), hoved.Eier()))
{
    mnuVisVisning_->setObjectName(QStringLiteral("mnuVisVisning"));
    mnuVisVisning_->setCheckable(true);
    mnuVisVisning_->setShortcut(QKeySequence(Qt::Key_F4));
    menyer_.Koble(mnuVisVisning_, [this] { mnuVisVisning_Click(); });
    connect(zqbVis_, &zqTButton::Click, this, &Forhandsvisningsdokk::Vis);
}

void Forhandsvisningsdokk::mnuVisVisning_Click()
{
    // Vis takes the wanted state from the button alone, so the menu item must flip it first.
    zqbVis_->setValue(!zqbVis_->Value());
    Vis();
    hoved_.Eier()->activateWindow();
}

void Forhandsvisningsdokk::Vis()
{
    // The override cursor is stacked, so each path from here must reach the restore at the end; an
    // early return would leave the busy pointer on.
    QApplication::setOverrideCursor(platform::BusyPointer());
    const auto& opner = Vinduer().Forhandsvisning;
    BrisnaTilstand& t = Tilstand();
    if (!zqbVis_->Value()) {
        opner.LukkOmApen();
        t.VisningApen = false;
        hoved_.Eier()->update();
        mnuVisVisning_->setChecked(false);
    } else {
        mnuVisVisning_->setChecked(true);
        opner.apne(hoved_);
        // Set before the placing below, which returns at once while the flag is false.
        t.VisningApen = true;
        FolgForhandsvisning();
    }
    hoved_.KnappeStyring();
    vert_.RedigerMenyStyring();
    if (t.VisningApen)
        VisGjeldende();
    QApplication::restoreOverrideCursor();
}

// The preview opens on the file the list already shows as current, as if it had just been
// chosen there: waiting for the selection to move would leave it empty.
void Forhandsvisningsdokk::VisGjeldende()
{
    BrisnaTilstand& t = Tilstand();
    // With no row or several rows marked there is no single current file, and the preview stays as
    // it was opened.
    if (t.AntallMerket != 1 || t.AktivFil.isEmpty())
        return;
    t.AktivEndelse = FinnFilendelsen(t.AktivFil);
    // ForhandsvisningMat tests this flag to tell text from other files; left true from an earlier
    // file, it could bring up the edit items for this one.
    t.VisningTekst = false;
    ForhandsvisningMat();
}

void Forhandsvisningsdokk::FolgForhandsvisning()
{
    const BrisnaTilstand& t = Tilstand();
    const auto& opner = Vinduer().Forhandsvisning;
    // The opener's function may be unset, and is tested before the call.
    QWidget* visning = opner.vindu ? opner.vindu() : nullptr;
    if (!t.VisningApen || visning == nullptr)
        return;
    const QWidget* hoved = hoved_.Eier();
    // The free offset is kept in twips, 1440 to the inch, and converted at each move: at 96 dpi,
    // 1500 twips put the preview 100 pixels from the main window's corner.
    if (t.VisningFeste)
        visning->move(Festeplass(*hoved));
    else
        visning->move(hoved->x() + platform::TwipsToPixels(t.VisningAvstandX),
                      hoved->y() + platform::TwipsToPixels(t.VisningAvstandY));
}

// Works from AktivEndelse, which the caller must have set for the current file, as VisGjeldende
// does.
bool Forhandsvisningsdokk::ForhandsvisningMat()
{
    BrisnaTilstand& t = Tilstand();
    iForhandsvisning* visning = Forhandsvisningen();
    if (visning == nullptr)
        return false;
    visning->VisStatus(visning->Gjeldende());
    // Only turns the button on; ForhandsvisningKnapperAv is what turns it off again between files.
    if (common::ErMediaEndelse(common::Mediasett::Avspill, t.AktivEndelse))
        visning->KnappPa(Knapp::Film, true);
    visning->UtklippstavleKnapp(t.AktivEndelse);
    visning->VisTekstvindu(t.AktivEndelse);
    // Read only after VisTekstvindu has had the file's ending.
    if (!t.VisningTekst)
        return false;
    // Makes the edit items visible but never hides them, and skips a name the menus do not have.
    for (const char* navn : {"mnuFilRediger", "mnuMusRediger"})
        if (QAction* rediger = menyer_.Meny(navn))
            rediger->setVisible(true);
    return true;
}

void Forhandsvisningsdokk::ForhandsvisningTom()
{
    if (iForhandsvisning* visning = Forhandsvisningen())
        visning->Tom();
}

void Forhandsvisningsdokk::ForhandsvisningKnapperAv()
{
    if (iForhandsvisning* visning = Forhandsvisningen())
        for (Knapp knapp :
             {Knapp::SkrivUt, Knapp::Innstill, Knapp::Kopier, Knapp::Fullskjerm, Knapp::Rediger, Knapp::Film})
            visning->KnappPa(knapp, false);
}

void Forhandsvisningsdokk::ForhandsvisningRedigerKnapper(bool bTekst)
{
    iForhandsvisning* visning = Forhandsvisningen();
    if (visning == nullptr)
        return;
    const BrisnaTilstand& t = Tilstand();
    // The comparison is case-sensitive, so the ending has to be in capitals to match.
    const bool bilde = FinnBildetype(t.AktivEndelse) <= 2 || t.AktivEndelse == QStringLiteral("ZOLK");
    // With one row marked, a file of picture type 3 gets the buttons only if bTekst is true; with
    // nothing marked both go off whatever the kind.
    const bool pa = t.AntallMerket != 0 && (bilde || bTekst);
    visning->KnappPa(Knapp::Kopier, pa);
    visning->KnappPa(Knapp::Fullskjerm, pa);
}

// As the main window's F4 would have left it.
void Forhandsvisningsdokk::VisningLukket()
{
    // Releasing the button runs the preview toggle.
    zqbVis_->setValue(false);
}

} // namespace brisna
