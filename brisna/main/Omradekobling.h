#pragma once

#include "brisna/core/iHovedvindu.h"
#include "brisna/main/Faneomrade.h"
#include "brisna/main/Favorittomrade.h"
#include "brisna/main/Filkommandoer.h"
#include "brisna/main/Forhandsvisningsdokk.h"
#include "brisna/main/Hurtigfilteromrade.h"
#include "brisna/main/Knappekolonner.h"
#include "brisna/main/Listehendelser.h"
#include "brisna/main/Listeverktoy.h"
#include "brisna/main/LiteIkon.h"
#include "brisna/main/Mapperapport.h"
#include "brisna/main/Mappesummering.h"
#include "brisna/main/Mappetrerute.h"
#include "brisna/main/Menyomrade.h"
#include "brisna/main/Navigering.h"
#include "brisna/main/Ramme.h"
#include "brisna/main/SisteDokumentomrade.h"
#include "brisna/main/Sokeboks.h"
#include "brisna/main/Splittere.h"
#include "brisna/main/Statuslinje.h"
#include "brisna/main/Tastaturkjede.h"
#include "brisna/main/Verktoykommandoer.h"
#include "brisna/main/Vindusokt.h"
#include "brisna/main/Vindusvakt.h"

#include <memory>

namespace brisna {

// The main window's areas and every call between them. An area never calls another area:
// it asks its own narrow interface, and this class answers each entry with one line to the
// area that does the work (or to the window's frame, through iRamme). So who talks to whom
// stays visible in one place, and an area can be built and tested with a small fake instead.
// It answers iHovedvindu, what Brisna's other windows ask of the main window, the same way.
class Omradekobling final : public iHovedvindu,
                            public Menyomrade::iVert,
                            public Filkommandoer::iVert,
                            public Favorittomrade::iVert,
                            public Hurtigfilteromrade::iVert,
                            public Sokeboks::iVert,
                            public Mappesummering::iVert,
                            public Knappekolonner::iVert,
                            public Verktoykommandoer::iVert,
                            public Forhandsvisningsdokk::iVert,
                            public Navigering::iVert,
                            public Mappetrerute::iVert,
                            public Faneomrade::iVert,
                            public Listehendelser::iVert,
                            public Splittere::iVert,
                            public Tastaturkjede::iVert,
                            public Vindusvakt::iVert,
                            public Vindusokt::iVert,
                            public Statuslinje::iVert,
                            public Listeverktoy::iVert {
public:
    // eier: the window, which owns the dialogs and windows the areas open.
    Omradekobling(QWidget* eier, iRamme& ramme);
    ~Omradekobling();

    // The small-icon painter the recent documents and the folder report draw with.
    LiteIkon liteIkon;

    // The areas. The window makes each where it builds the pane the area lives in, in the
    // order their events connect; they go in the reverse order, before the window's widgets.
    std::unique_ptr<Menyomrade> menyer;
    std::unique_ptr<Filkommandoer> filkommandoer;
    std::unique_ptr<Hurtigfilteromrade> hurtigfiltre;
    std::unique_ptr<Listeverktoy> listeverktoy;
    std::unique_ptr<SisteDokumentomrade> sisteDokumenter;
    std::unique_ptr<Mappetrerute> mappetrerute;
    std::unique_ptr<Knappekolonner> knapper;
    std::unique_ptr<Favorittomrade> favoritter;
    std::unique_ptr<Sokeboks> sokeboks;
    std::unique_ptr<Mappesummering> mappesummering;
    std::unique_ptr<Verktoykommandoer> verktoy;
    std::unique_ptr<Mapperapport> rapport;
    std::unique_ptr<Forhandsvisningsdokk> forhandsvisning;
    std::unique_ptr<Faneomrade> faner;
    std::unique_ptr<Listehendelser> listehendelser;
    std::unique_ptr<Navigering> navigering;
    std::unique_ptr<Statuslinje> statuslinje;
    std::unique_ptr<Splittere> splittere;
    std::unique_ptr<Tastaturkjede> tastaturkjede;
    std::unique_ptr<Vindusokt> okt;
    // The watch over the window's events goes first: the focus moves while the rest comes down.
    std::unique_ptr<Vindusvakt> vindusvakt;

private:
    // iHovedvindu
    QWidget* Eier() override;
    void KnappeStyring() override;
    void GaTilMappe(const QString& sti) override;
    void FaneNy(int iType, const QString& sSti, bool bAktiver, bool bSporNavn) override;
    zqFileList* AktivListe() override;
    void VisHjelp(const QString& sHjelpefil) override;
    void DriveListClear() override;
    void DriveListFill() override;
    void Tema() override;
    void FavoritterMeny(QWidget* frm, int Button) override;
    zqTree* Mappetre() override;
    void SjekkListe(qint16 bBareFinnes) override;
    void Husholdning(bool bPa) override;
    void AutoOppdatering(bool bPa) override;
    void OppdaterInnhold() override;
    void ListevalgBruk() override;
    void UtvalgLagret(const QString& sFil) override;
    void RaderLagtTil() override;
    void VisningLukket() override;
    void ForhandsvisningTom() override;
    QString AktivFaneTekst() override;
    void FaneFjernAktiv() override;
    // Menyomrade::iVert
    zqTButton* zqbTopp(int Index) override;
    void ForhandsvisningKnapperAv() override;
    void ForhandsvisningRedigerKnapper(bool bTekst) override;
    QPixmap SisteDokumentbilde(const QString& sNokkel) override;
    void UtvalgOpen(const QString& sFil) override;
    // Filkommandoer::iVert (Merket and KatalogInnhold also Hurtigfilteromrade::iVert and
    // Navigering::iVert; Kolonnetilpasning also Sokeboks::iVert and Mappesummering::iVert;
    // mnuVisOppdater_Click also Verktoykommandoer::iVert, Mappetrerute::iVert and Faneomrade::iVert)
    void Merket() override;
    void KatalogInnhold() override;
    void Kolonnetilpasning() override;
    void EgenKolonneFyll(int iInnhold) override;
    void mnuVisOppdater_Click() override;
    void GetDiskSpaceInfo() override;
    QLabel* Innholdsfelt() override;
    QTimer& Husholdningstimer() override;
    // Favorittomrade::iVert
    void mnuMusehjelpHva_Click(const QWidget* panel) override;
    zqShadeBox* shbFane1() override;
    zqProgress* pgrFane() override;
    // Hurtigfilteromrade::iVert (also Mappetrerute::iVert and Navigering::iVert)
    zqCheckBox* chkFaneA(int i) const override;
    // Sokeboks::iVert (Faneliste also Navigering::iVert)
    zqFileList* Faneliste(int i) override;
    void SokPagar(bool pagar) override;
    void Panelhjelp(int Button, QWidget* panel) override;
    void Hjelpmeny(int Button) override;
    // Knappekolonner::iVert
    void Statusfelt(int Index, const QString& sTekst) override;
    QString SistBesokt(const QString& sRot) override;
    void Diskoversikt() override;
    void KolonneOverskrifter() override;
    // Verktoykommandoer::iVert
    void mnuMusZip_Click() override;
    void mnuKatZip_Click() override;
    // Forhandsvisningsdokk::iVert
    void RedigerMenyStyring() override;
    // Navigering::iVert
    int AntallFaner() const override;
    QString ListeTag(int i) const override;
    void FaneJuster() override;
    void FaneEnsureVisible(int lIndex) override;
    void FaneFjern(int lIndex, qint16 FjernAlle) override;
    void mnuVisBildeOversikt() override;
    void UtvalgMenu(int Button) override;
    // Mappetrerute::iVert
    void Filbehandler(const QString& sti) override;
    void Handlingsmeny(const QString& sti) override;
    void mnuRedigerDrop_Click(int Index) override;
    void mnuFilSlett_Click() override;
    void mnuFilEndre_Click() override;
    void mnuFilEgenskaper_Click() override;
    void VisUndermapper() override;
    int DriveSplitter() const override;
    // Faneomrade::iVert
    void ListeLaget(zqFileList* liste, int n) override;
    void VisStitekst(const QString& tekst, int blanke) override;
    void VisMappesti(const QString& sti) override;
    void HusholdningStraks() override;
    void KolonnerRullerIkke() override;
    void FilterGjenopprett(const QString& sFilter) override;
    void FilterKnappBilde() override;
    void SokeboksUtvalgknapper(bool sok) override;
    void mnuListerEndreNavn_Click() override;
    // Listehendelser::iVert (with Listeslipp::iVert)
    void KobleNavigering(zqFileList* liste, int n) override;
    int SeekFane() const override;
    QStringList MerkedeFiler() override;
    void Avmerk() override;
    void mnuMusKopiertilutvalg_Click() override;
    void mnuMusGaaTil_Click() override;
    void LastDocAdd(const QString& sSti) override;
    bool ForhandsvisningMat() override;
    void LeggTilRader(zqFileList* liste, const QStringList& stier,
                      zqKontrollerFelles::OleColor farge) override;
    // Splittere::iVert (Form_Resize for Vindusvakt::iVert and Vindusokt::iVert)
    void Form_Resize() override;
    void shbTreeBox_Resize() override;
    void SpesListJuster() override;
    void DriveListJuster() override;
    void SpesKnappBredde() override;
    void DriveKnappBredde() override;
    // Tastaturkjede::iVert
    zqShadeBox* shbSeekBox() override;
    // Vindusvakt::iVert
    void FolgForhandsvisning() override;
    void FaneRull(int iRetning) override;
    void SpesScroll(bool bOpp) override;
    void DriveScroll(bool bOpp) override;
    // Vindusokt::iVert
    void SetSubclass(bool bPa) override;
    void SettTastaturkjede() override;
    Splittere::Plass Splitterne() const override;
    void SettSplitterne(const Splittere::Plass& plass) override;
    int SpesViewIndex() const override;
    int DriveViewIndex() const override;
    void setViewIndex(int spes, int drive) override;
    QString ValgteSpesKnapper() const override;
    void setValgteSpesKnapper(const QString& valgte) override;
    void SettKnappehoyder(int twipsPerPixelY) override;
    void SpesMenu() override;
    void SpesListFill() override;
    void FavoritterLes() override;
    void HurtigFilterMenyLes() override;
    void LastDocLes() override;
    void LastDocLagre() override;
    void LagKriteriepanel() override;
    void zqTree1_PathChange(const QString& Path, const QString& PreviousPath, int Shift) override;
    void zqTree1_DriveChange() override;
    void HistorikkStart() override;
    // Listeverktoy::iVert
    const QList<zqFileList*>& Fanelister() override;
    void MappeOpp() override;
    void SummerMapper() override;
    // Verktoykommandoer::iVert
    void FavoritterLesIgjen() override;
    bool HistorikkPa() override;

    QWidget* eier_;
    iRamme& ramme_;
};

} // namespace brisna
