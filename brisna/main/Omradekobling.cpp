/*
 * Passes requests between the main window's areas: an area calls its own interface, the override
 * here receives the call and hands it to the area that does the work, or to the window's frame,
 * and an answer travels back the same way. The state is the set of area pointers, which start out
 * null and are filled in by the window, plus the owner and the frame. The pointers are followed
 * without a test, so an area must exist before any call that leads to it. Calls that end in the
 * frame need no area and can come earlier.
 */
#include "brisna/main/Omradekobling.h"

#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Splitterbilde.h"
#include "controls/zqTButton.h"

namespace brisna {

// Stores the two connections and makes no area, so every area pointer is null afterwards. The
// frame is held by reference and has to outlive this object; the owner widget is a plain pointer
// that is not deleted here.
Omradekobling::Omradekobling(QWidget* eier, iRamme& ramme) : eier_(eier), ramme_(ramme)
{
}

// Members go in reverse order of declaration, vindusvakt first and menyer last of the areas. An
// area that calls out while it is being destroyed can therefore reach just those declared before
// it: statuslinje can still ask navigering, but navigering can no longer ask statuslinje.
Omradekobling::~Omradekobling() = default;

QWidget* Omradekobling::Eier()
{
    return eier_;
}

void Omradekobling::KnappeStyring()
{
    menyer->KnappeStyring();
}

void Omradekobling::GaTilMappe(const QString& sti)
{
    navigering->GaTilMappe(sti);
}

void Omradekobling::FaneNy(int iType, const QString& sSti, bool bAktiver, bool bSporNavn)
{
    faner->FaneNy(iType, sSti, bAktiver, bSporNavn);
}

zqFileList* Omradekobling::AktivListe()
{
    return faner->AktivListe();
}

// The namespace must be spelled out: inside the class the plain name finds this one-argument
// member, which hides the free function of the same name. The free function gets this object as
// well as the owner widget.
void Omradekobling::VisHjelp(const QString& sHjelpefil)
{
    brisna::VisHjelp(*this, eier_, sHjelpefil, false, {}, false);
}

void Omradekobling::DriveListClear()
{
    knapper->DriveListClear();
}

void Omradekobling::DriveListFill()
{
    knapper->DriveListFill();
}

void Omradekobling::Tema()
{
    ramme_.Tema();
}

void Omradekobling::FavoritterMeny(QWidget* frm, int Button)
{
    favoritter->FavoritterMeny(frm, Button);
}

zqTree* Omradekobling::Mappetre()
{
    return mappetrerute->zqTree1();
}

void Omradekobling::SjekkListe(qint16 bBareFinnes)
{
    listehendelser->SjekkListe(bBareFinnes);
}

// A caller that stops the timer with false has to call again with true, since nothing in this
// class restarts it.
void Omradekobling::Husholdning(bool bPa)
{
    navigering->Husholdning(bPa);
}

void Omradekobling::AutoOppdatering(bool bPa)
{
    navigering->AutoOppdatering(bPa);
}

// The other windows' name for the request the areas make as KatalogInnhold; both end in the same
// method of the status line.
void Omradekobling::OppdaterInnhold()
{
    statuslinje->KatalogInnhold();
}

void Omradekobling::ListevalgBruk()
{
    faner->ListevalgBruk();
}

void Omradekobling::UtvalgLagret(const QString& sFil)
{
    faner->UtvalgLagret(sFil);
}

void Omradekobling::RaderLagtTil()
{
    statuslinje->RaderLagtTil();
}

void Omradekobling::VisningLukket()
{
    forhandsvisning->VisningLukket();
}

void Omradekobling::ForhandsvisningTom()
{
    forhandsvisning->ForhandsvisningTom();
}

QString Omradekobling::AktivFaneTekst()
{
    return faner->AktivFaneTekst();
}

void Omradekobling::FaneFjernAktiv()
{
    faner->FaneFjernAktiv();
}

zqTButton* Omradekobling::zqbTopp(int Index)
{
    return ramme_.zqbTopp(Index);
}

void Omradekobling::ForhandsvisningKnapperAv()
{
    forhandsvisning->ForhandsvisningKnapperAv();
}

void Omradekobling::ForhandsvisningRedigerKnapper(bool bTekst)
{
    forhandsvisning->ForhandsvisningRedigerKnapper(bTekst);
}

// Returned by value, so the caller's picture stays valid even if the recent documents' pictures
// are replaced later.
QPixmap Omradekobling::SisteDokumentbilde(const QString& sNokkel)
{
    return sisteDokumenter->imlRecent().value(sNokkel);
}

void Omradekobling::UtvalgOpen(const QString& sFil)
{
    faner->UtvalgOpen(sFil);
}

// One body serves several interfaces, since a function overrides the same signature in each base
// class. If the signature changes in one interface alone, that interface is left without an answer
// and the class becomes abstract, so change them together.
void Omradekobling::Merket()
{
    statuslinje->Merket();
}

void Omradekobling::KatalogInnhold()
{
    statuslinje->KatalogInnhold();
}

// Runs the handler of the toolbar button directly, so a change to what that click does also
// changes what the areas get from here.
void Omradekobling::Kolonnetilpasning()
{
    listeverktoy->zqbAutoKolonne_Click();
}

void Omradekobling::EgenKolonneFyll(int iInnhold)
{
    listehendelser->EgenKolonneFyll(iInnhold);
}

void Omradekobling::mnuVisOppdater_Click()
{
    verktoy->mnuVisOppdater_Click();
}

void Omradekobling::GetDiskSpaceInfo()
{
    knapper->GetDiskSpaceInfo();
}

QLabel* Omradekobling::Innholdsfelt()
{
    return statuslinje->lblStatus(3);
}

// Hands out Navigering's own timer, the same one Husholdning controls, so a stop or start through
// this reference affects both. The reference must not be kept beyond the life of navigering.
QTimer& Omradekobling::Husholdningstimer()
{
    return navigering->tmrOppdater();
}

void Omradekobling::mnuMusehjelpHva_Click(const QWidget* panel)
{
    menyer->mnuMusehjelpHva_Click(panel);
}

zqShadeBox* Omradekobling::shbFane1()
{
    return faner->shbFane1();
}

zqProgress* Omradekobling::pgrFane()
{
    return listeverktoy->pgrFane();
}

// The const covers the pointer and not the area behind it, so a const method here may still call
// non-const methods of an area.
zqCheckBox* Omradekobling::chkFaneA(int i) const
{
    return faner->chkFaneA(i);
}

zqFileList* Omradekobling::Faneliste(int i)
{
    return faner->lsvRapportA(i);
}

void Omradekobling::SokPagar(bool pagar)
{
    faner->FaneSokPagar(pagar);
}

void Omradekobling::Panelhjelp(int Button, QWidget* panel)
{
    menyer->PanelHjelp(Button, panel);
}

// The same call as Panelhjelp, with the menu area's own HjelpPanel filled in, so the caller need
// not know that panel.
void Omradekobling::Hjelpmeny(int Button)
{
    menyer->PanelHjelp(Button, menyer->HjelpPanel);
}

void Omradekobling::Statusfelt(int Index, const QString& sTekst)
{
    statuslinje->SettStatus(Index, sTekst);
}

// With "/mnt/usb" and a last visit to "/mnt/usb/foto" the answer is "/mnt/usb/foto"; with no visit
// recorded it is "/mnt/usb" itself. The text must match the recorded mount point exactly, or it
// comes back unchanged.
QString Omradekobling::SistBesokt(const QString& sRot)
{
    return navigering->SisteStiPaVolum(sRot);
}

// The window is chosen by a text key, so the compiler does not catch a misspelling here.
void Omradekobling::Diskoversikt()
{
    verktoy->ApneSenere(QStringLiteral("frmStasjon"));
}

// Calls the tree pane's resize handler directly, whether or not the pane has changed size. That
// handler must therefore tolerate being run at an unchanged size.
void Omradekobling::KolonneOverskrifter()
{
    mappetrerute->shbKatTre_Resize();
}

void Omradekobling::mnuMusZip_Click()
{
    filkommandoer->mnuMusZip_Click();
}

void Omradekobling::mnuKatZip_Click()
{
    mappetrerute->mnuKatZip_Click();
}

void Omradekobling::RedigerMenyStyring()
{
    menyer->RedigerMenyStyring();
}

int Omradekobling::AntallFaner() const
{
    return faner->AntallFaner();
}

QString Omradekobling::ListeTag(int i) const
{
    return faner->ListeTag(i);
}

void Omradekobling::FaneJuster()
{
    faner->FaneJuster();
}

void Omradekobling::FaneEnsureVisible(int lIndex)
{
    faner->FaneEnsureVisible(lIndex);
}

void Omradekobling::FaneFjern(int lIndex, qint16 FjernAlle)
{
    faner->FaneFjern(lIndex, FjernAlle);
}

void Omradekobling::mnuVisBildeOversikt()
{
    verktoy->mnuVisBildeOversikt();
}

void Omradekobling::UtvalgMenu(int Button)
{
    menyer->UtvalgMenu(Button);
}

void Omradekobling::Filbehandler(const QString& sti)
{
    knapper->ApneIFilbehandler(sti);
}

void Omradekobling::Handlingsmeny(const QString& sti)
{
    knapper->VisUtforskerMeny(sti);
}

void Omradekobling::mnuRedigerDrop_Click(int Index)
{
    filkommandoer->mnuRedigerDrop_Click(Index);
}

void Omradekobling::mnuFilSlett_Click()
{
    filkommandoer->mnuFilSlett_Click();
}

void Omradekobling::mnuFilEndre_Click()
{
    filkommandoer->mnuFilEndre_Click();
}

void Omradekobling::mnuFilEgenskaper_Click()
{
    filkommandoer->mnuFilEgenskaper_Click();
}

// Sets the button on instead of toggling it, so a call when it is already on leaves it on.
void Omradekobling::VisUndermapper()
{
    listeverktoy->zqbVisMapper(0)->setValue(true);
}

// The splitter's left edge, measured within its parent widget and not on the screen.
int Omradekobling::DriveSplitter() const
{
    return splittere->imgSplitterDrive()->x();
}

// Listehendelser is declared after faner, yet it is needed as soon as the tab area announces a
// list. The first tab must wait until both exist.
void Omradekobling::ListeLaget(zqFileList* liste, int n)
{
    listehendelser->ListeLaget(liste, n);
}

void Omradekobling::VisStitekst(const QString& tekst, int blanke)
{
    navigering->VisStitekst(tekst, blanke);
}

void Omradekobling::VisMappesti(const QString& sti)
{
    navigering->VisMappesti(sti);
}

void Omradekobling::HusholdningStraks()
{
    navigering->HusholdningStraks();
}

void Omradekobling::KolonnerRullerIkke()
{
    knapper->KolonnerRullerIkke();
}

void Omradekobling::FilterGjenopprett(const QString& sFilter)
{
    hurtigfiltre->FilterGjenopprett(sFilter);
}

void Omradekobling::FilterKnappBilde()
{
    hurtigfiltre->FilterKnappBilde();
}

void Omradekobling::SokeboksUtvalgknapper(bool sok)
{
    sokeboks->SokeboksUtvalgknapper(sok);
}

void Omradekobling::mnuListerEndreNavn_Click()
{
    navigering->mnuListerEndreNavn_Click();
}

// Navigering has to exist before the first list is connected, because it is the one that follows
// the list's change of folder.
void Omradekobling::KobleNavigering(zqFileList* liste, int n)
{
    navigering->KobleNavigering(liste, n);
}

int Omradekobling::SeekFane() const
{
    return sokeboks->SeekFane();
}

QStringList Omradekobling::MerkedeFiler()
{
    return filkommandoer->MerkedeFiler();
}

void Omradekobling::Avmerk()
{
    filkommandoer->Avmerk();
}

void Omradekobling::mnuMusKopiertilutvalg_Click()
{
    filkommandoer->mnuMusKopiertilutvalg_Click();
}

void Omradekobling::mnuMusGaaTil_Click()
{
    navigering->mnuMusGaaTil_Click();
}

void Omradekobling::LastDocAdd(const QString& sSti)
{
    sisteDokumenter->LastDocAdd(sSti);
}

bool Omradekobling::ForhandsvisningMat()
{
    return forhandsvisning->ForhandsvisningMat();
}

void Omradekobling::LeggTilRader(zqFileList* liste, const QStringList& stier,
                                 zqKontrollerFelles::OleColor farge)
{
    faner->LeggTilRader(liste, stier, farge);
}

void Omradekobling::Form_Resize()
{
    ramme_.Form_Resize();
}

void Omradekobling::shbTreeBox_Resize()
{
    ramme_.shbTreeBox_Resize();
}

void Omradekobling::SpesListJuster()
{
    knapper->SpesListJuster();
}

void Omradekobling::DriveListJuster()
{
    knapper->DriveListJuster();
}

void Omradekobling::SpesKnappBredde()
{
    knapper->SpesKnappBredde();
}

void Omradekobling::DriveKnappBredde()
{
    knapper->DriveKnappBredde();
}

zqShadeBox* Omradekobling::shbSeekBox()
{
    return sokeboks->shbSeekBox();
}

void Omradekobling::FolgForhandsvisning()
{
    forhandsvisning->FolgForhandsvisning();
}

void Omradekobling::FaneRull(int iRetning)
{
    faner->FaneRull(iRetning);
}

void Omradekobling::SpesScroll(bool bOpp)
{
    knapper->SpesScroll(bOpp);
}

void Omradekobling::DriveScroll(bool bOpp)
{
    knapper->DriveScroll(bOpp);
}

void Omradekobling::SetSubclass(bool bPa)
{
    vindusvakt->SetSubclass(bPa);
}

void Omradekobling::SettTastaturkjede()
{
    tastaturkjede->SettTastaturkjede();
}

// A copy of the positions, which SettSplitterne takes back in the same form; changing the copy
// moves nothing.
Splittere::Plass Omradekobling::Splitterne() const
{
    return splittere->Plassen();
}

void Omradekobling::SettSplitterne(const Splittere::Plass& plass)
{
    splittere->SettPlassen(plass);
}

int Omradekobling::SpesViewIndex() const
{
    return knapper->SpesViewIndex();
}

int Omradekobling::DriveViewIndex() const
{
    return knapper->DriveViewIndex();
}

// Both numbers are plain ints, so swapping them would compile without a warning: spes comes first,
// then drive.
void Omradekobling::setViewIndex(int spes, int drive)
{
    knapper->setViewIndex(spes, drive);
}

QString Omradekobling::ValgteSpesKnapper() const
{
    return knapper->ValgteSpesKnapper();
}

void Omradekobling::setValgteSpesKnapper(const QString& valgte)
{
    knapper->setValgteSpesKnapper(valgte);
}

void Omradekobling::SettKnappehoyder(int twipsPerPixelY)
{
    knapper->SettKnappehoyder(twipsPerPixelY);
}

void Omradekobling::SpesMenu()
{
    knapper->SpesMenu();
}

void Omradekobling::SpesListFill()
{
    knapper->SpesListFill();
}

void Omradekobling::FavoritterLes()
{
    favoritter->FavoritterLes();
}

void Omradekobling::HurtigFilterMenyLes()
{
    hurtigfiltre->HurtigFilterMenyLes();
}

void Omradekobling::LastDocLes()
{
    sisteDokumenter->LastDocLes();
}

void Omradekobling::LastDocLagre()
{
    sisteDokumenter->LastDocLagre();
}

void Omradekobling::LagKriteriepanel()
{
    sokeboks->LagKriteriepanel();
}

void Omradekobling::zqTree1_PathChange(const QString& Path, const QString& PreviousPath, int Shift)
{
    navigering->zqTree1_PathChange(Path, PreviousPath, Shift);
}

void Omradekobling::zqTree1_DriveChange()
{
    ramme_.zqTree1_DriveChange();
}

// Turns the flag on and has no counterpart that turns it off. HistorikkPa reads the same flag, so
// areas asking it see the change at once.
void Omradekobling::HistorikkStart()
{
    navigering->HistorikkPa = true;
}

// The tab area's own list and not a copy. Take a copy before looping if the loop can open or close
// tabs, as a change to the list can invalidate the iteration.
const QList<zqFileList*>& Omradekobling::Fanelister()
{
    return faner->lsvRapportA();
}

// Not the same as GaTilMappe with the parent's path: Navigering marks the move as going up while
// it lasts, which keeps the active tab following the tree.
void Omradekobling::MappeOpp()
{
    navigering->MappeOpp();
}

void Omradekobling::SummerMapper()
{
    mappesummering->SummerMapper();
}

void Omradekobling::FavoritterLesIgjen()
{
    favoritter->FavoritterLesIgjen();
}

bool Omradekobling::HistorikkPa()
{
    return navigering->HistorikkPa;
}

} // namespace brisna
