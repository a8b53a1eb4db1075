// The housekeeping timer: every two seconds it publishes the active tab, keeps the marked
// count, closes folder tabs whose folder is gone, keeps the tab caption and the go-to-folder
// commands in step with the tree, sets the selection-list buttons and looks whether the
// active folder changed.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Listetyper.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <algorithm>

namespace brisna {

namespace {

constexpr int Intervall = 2000;

} // namespace

void frmBrisna::tmrOppdater_Timer()
{
    BrisnaTilstand& t = Tilstand();
    try {
        HistorikkNavigering = 0;
        tmrOppdater.setInterval(Intervall);
        for (int n = 0; n < chkFaneA_.size(); ++n) {
            if (chkFaneA_[n]->Value()) {
                t.AktivFane = n;
                t.ListeType = ListeTag(n);
                break;
            }
        }
        zqFileList* liste = AktivListe();
        t.AktivIndeks = std::max(liste->GetSelectedIndex(), 1);
        if (liste->GetSelectedCount() != t.AntallMerket)
            Merket();
        LukkFanerUtenMappe();
        FanetekstEtterTreet();
        GaTilKnapper();
        UtvalgKnapper();
        EndringsVarselSjekk();
    } catch (const platform::VbError& feil) {
        if (feil.number() != 52 && feil.number() != 76 && feil.number() != 35600)
            FeilRegistrer(objectName(), QStringLiteral("tmrOppdater"), feil);
    }
}

// A folder tab whose folder was deleted or moved away closes; the first tab and the tab of
// all volumes stay.
void frmBrisna::LukkFanerUtenMappe()
{
    if (chkFaneA_.size() < 2)
        return;
    for (int n = 1; n < chkFaneA_.size(); ++n) {
        const zqCheckBox* hode = chkFaneA_[n];
        if (hode->isHidden() || ListeTag(n) != Filer || hode->Tag() == Datamaskin || ErMappe(hode->Tag()))
            continue;
        FaneFjern(n, 0);
    }
}

// The tree's capitals win over a caption written in lower case.
void frmBrisna::FanetekstEtterTreet()
{
    zqCheckBox* hode = chkFaneA_.value(Tilstand().AktivFane);
    const QString node = zqTree1_->NodeText();
    if (hode != nullptr && hode->Caption() != node && hode->Caption() == node.toLower())
        hode->setCaption(node);
}

// The tree can be sent to the current file's folder when it stands elsewhere.
void frmBrisna::GaTilKnapper()
{
    const QString filmappe = AktivListe()->GetFilePath();
    const bool annen =
        !filmappe.isEmpty() && platform::PathKey(filmappe) != platform::PathKey(zqTree1_->Path());
    zqbGoto_->setEnabled(annen);
    Styr(Meny("mnuListerMappetre"), annen);
}

// "Tøm", "Fjern", "Lagre" and "Skjul sti" of a selection list need rows; in a search list
// "Tøm", "Lagre" and "Skjul sti" also wait for the search to end.
void frmBrisna::UtvalgKnapper()
{
    const BrisnaTilstand& t = Tilstand();
    const auto knapp = [this](int n) {
        return findChild<zqTButton*>(QStringLiteral("zqbUtvalg(%1)").arg(n));
    };
    if (t.ListeType == Utvalg) {
        for (const int n : {0, 1, 3, 4})
            if (zqTButton* k = knapp(n))
                k->setEnabled(t.AntallFiler != 0);
    } else if (t.ListeType == Sok) {
        for (const int n : {0, 3, 4})
            if (zqTButton* k = knapp(n))
                k->setEnabled(t.AntallFiler != 0 && !t.SeekPagar);
    }
}

// A change in the active folder refreshes the content field, and the notification starts
// afresh. A notification left on another folder (the tab changed) moves to the active one.
void frmBrisna::EndringsVarselSjekk()
{
    const QString sti = AktivListe()->Path();
    if (EndringsVarsel.folder() != sti) {
        EndringsVarsel.open(sti);
        return;
    }
    if (!EndringsVarsel.fired())
        return;
    KatalogInnhold();
    EndringsVarsel.open(sti);
}

// What the copy, delete and zip dialogs ask of the main window around their file work.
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
