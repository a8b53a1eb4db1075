#pragma once

#include "brisna/overview/OversiktBallong.h"
#include "brisna/overview/OversiktFil.h"
#include "brisna/overview/OversiktKontaktark.h"
#include "brisna/overview/OversiktLeser.h"
#include "brisna/overview/OversiktMappetre.h"
#include "brisna/overview/OversiktMerking.h"
#include "brisna/overview/OversiktMerknad.h"
#include "brisna/overview/OversiktSorter.h"
#include "brisna/overview/OversiktUtvalg.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktceller.h"
#include "brisna/overview/Oversiktflater.h"
#include "brisna/overview/Oversiktkommandoer.h"
#include "brisna/overview/Oversiktomlegging.h"
#include "brisna/overview/Oversiktpaneler.h"
#include "brisna/overview/Oversiktramme.h"

#include <memory>

namespace brisna {

// The overview window's areas and every call between them. An area never calls another area:
// it asks its own narrow interface, and this class answers each entry with one line to the
// area that does the work (or to the window, through iOversiktramme), so who talks to whom
// stays visible in one place.
class Oversiktkobling final : public iMappetreEier,
                              public iMerknadEier,
                              public iKontaktarkEier,
                              public iUtvalgEier,
                              public iSorterEier,
                              public iBallongEier,
                              public iFilEier,
                              public Oversiktceller::iVert,
                              public Oversiktomlegging::iVert,
                              public OversiktLeser::iVert,
                              public OversiktMerking::iVert,
                              public Oversiktpaneler::iVert,
                              public Oversiktkommandoer::iVert {
public:
    Oversiktkobling(iOversiktramme& ramme, const Oversiktflater& flater);
    ~Oversiktkobling();

    // The pictures: the shown list, the page and the marks; the cells show them.
    Oversiktbilder bilder;
    // The side panes and the contact sheets are widgets of the window, which owns them.
    OversiktMappetre* tre = nullptr;
    OversiktUtvalg* utvalg = nullptr;
    OversiktKontaktark* kontaktark = nullptr;
    // The areas. The window makes each after the widgets it works in; they go in the reverse
    // order, before the window's widgets.
    std::unique_ptr<OversiktMerknad> merknad;
    std::unique_ptr<OversiktBallong> ballong;
    std::unique_ptr<Oversiktceller> celler;
    std::unique_ptr<Oversiktomlegging> omlegging;
    std::unique_ptr<OversiktMerking> merking;
    std::unique_ptr<Oversiktkommandoer> kommandoer;
    std::unique_ptr<OversiktFil> fil;
    std::unique_ptr<OversiktSorter> sortering;
    std::unique_ptr<Oversiktpaneler> paneler;
    std::unique_ptr<OversiktLeser> leser;

    // The active image and the marks.
    QString AktivBildefil() const override;
    void SettAktivBildefil(const QString& sSti) override;
    int AktivCelle() const override;
    void SettAktivCelle(int i) override;
    const QStringList& Merkede() const override;
    void SettMerkede(const QStringList& stier) override;
    void FjernMerking() override;
    void VisMerkene() override;
    void MerkedeEndret() override;
    void VisMerkedeAntall() override;
    void SammenlignKnapp() override;
    void SammenlignBilder() override;
    void SettKrympBildet(bool bKrymp) override;
    void SettAutoRoter(bool bRoter) override;
    void AktivtBildeValgt(const QString& sSti) override;
    void MerkAktivSlettet() override;
    void MerkMerkedeSlettet() override;

    // The cells.
    int LagCelle() override;
    void TomSiden() override;
    int AntallCeller() const override;
    bool Virker(int i) const override;
    QLabel* Minibilde(int i) const override;
    QLabel* Tittel(int i) const override;
    int CelleAv(const QObject* objekt) const override;
    int MarkorAv(const QObject* objekt) const override;
    QRect Minibildeflate(int i) const override;
    int MiniBredde() const override;
    int MiniHoyde() const override;
    void SettStorrelse(int iBredde, int iHoyde) override;
    void Storrelse2(int i, const QImage& kopi) override;
    void VisKopi(int i) override;
    void PlasserCelle(int i, QPoint origo, bool bHeltall, int iInnrykk) override;
    void SkjulCelle(int i) override;
    void TomCelle(int i) override;
    void VisCelle(int i) override;
    void VisTittel(int i) override;
    void VisMinibilde(int i, bool bVis) override;
    void FargTitlene() override;
    void VelgCelle(int i) override;
    void Aktivramme() override;
    void MerknadMarker() override;
    QList<kontaktark::Celle> Kontaktarkceller(bool bMerkede) const override;

    // The page reader and the grid.
    bool Leser() const override;
    int StartNr() const override;
    void Scan(QStringList liste) override;
    void NullstillSide() override;
    void NesteSide() override;
    void Stopp() override;
    void Rullefelt(int lIndreHoyde) override;
    void JusterSnart() override;
    void Juster(double dKolonner) override;

    // The lists the overview shows, and its commands.
    QStringList SideFiler() const override;
    void VisListe(const QStringList& liste, const QString& sTittel) override;
    void NyListeFraFilbuffer() override;
    void LesMappe(const QString& sMappe) override;
    void LesMappeINyttVindu(const QString& sMappe) override;
    QStringList TreeFyllListe(const QString& sMappe) const override;
    bool VisMerkede() const override;
    void Skan() override;
    bool Kontaktarkkommando(const QString& sKommando) override;
    void Egenskaper() override;
    void Bildevisning() override;
    void DraCelle(int i) override;
    bool EndreFilnavn(const QString& sGammel, const QString& sNy) override;
    void Lagre() override;

    // Notes.
    OversiktMerknad& Merknad() const override;
    QString MerknadFinnes(const QString& sFil) const override;
    void MerknadSok() override;
    void ScanMerknadSok() override;

    // The panes and the window.
    void VisTrepanel(bool bVis) override;
    void VisUtvalgpanel(bool bVis) override;
    void UtvalgPa(bool bPa) override;
    void UtvTomHaker() override;
    void Statustekst(const QString& sTekst) override;
    zqProgress& Fremdrift() override;
    QRect Arbeidsflate() const override;
    void Form_Resize() override;
    QWidget* picBoksInn() const override;
    QWidget* picBoksUt() const override;
    QMenu* mnuMeny() const override;
    QAction* Menypunkt(const QString& sNavn) const override;

private:
    iOversiktramme& ramme_;
    const Oversiktflater& flater_;
};

} // namespace brisna
