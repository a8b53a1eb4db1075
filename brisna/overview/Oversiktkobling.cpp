/*
 * Joins the areas of the overview window by forwarding: an area calls its host interface, and the
 * call goes on to the area that does the work, to the picture model or the widgets, or to the
 * window through ramme_. Among the few entries that do more, Leser combines two areas,
 * MerknadMarker carries notes from one to another, and Skan turns into a tool command. The area
 * pointers start null and are dereferenced without a check, so an area must exist before any call
 * that reaches it, including calls made while another area is being built.
 */
#include "brisna/overview/Oversiktkobling.h"

#include <QLabel>

namespace brisna {

// Keeps references only, so ramme and flater must outlive this object. The areas are still null
// afterwards and are filled in through the public members.
Oversiktkobling::Oversiktkobling(iOversiktramme& ramme, const Oversiktflater& flater)
    : ramme_(ramme), flater_(flater)
{
}

// Members go in reverse order of declaration: leser first, merknad last of the areas, then bilder,
// so the model outlives the areas that use it. An area's destructor must not call back into one
// declared after it, which is already gone. tre, utvalg and kontaktark are plain pointers and
// aren't deleted here.
Oversiktkobling::~Oversiktkobling() = default;

QString Oversiktkobling::AktivBildefil() const
{
    return celler->AktivBildefil();
}
void Oversiktkobling::SettAktivBildefil(const QString& sSti)
{
    celler->SettAktivBildefil(sSti);
}
int Oversiktkobling::AktivCelle() const
{
    return celler->AktivCelle();
}
void Oversiktkobling::SettAktivCelle(int i)
{
    celler->SettAktivCelle(i);
}
const QStringList& Oversiktkobling::Merkede() const
{
    // Hands out the list by reference; a caller that goes on to change the marks must copy it
    // first if it still needs the old ones.
    return bilder.Merkede();
}
void Oversiktkobling::SettMerkede(const QStringList& stier)
{
    merking->SettMerkede(stier);
}
void Oversiktkobling::FjernMerking()
{
    merking->FjernMerking();
}
void Oversiktkobling::VisMerkene()
{
    merking->VisMerkene();
}
void Oversiktkobling::MerkedeEndret()
{
    merking->MerkedeEndret();
}
void Oversiktkobling::VisMerkedeAntall()
{
    merking->VisMerkedeAntall();
}
void Oversiktkobling::SammenlignKnapp()
{
    merking->SammenlignKnapp();
}
void Oversiktkobling::SammenlignBilder()
{
    merking->SammenlignBilder();
}
void Oversiktkobling::SettKrympBildet(bool bKrymp)
{
    merking->SettKrympBildet(bKrymp);
}
void Oversiktkobling::SettAutoRoter(bool bRoter)
{
    merking->SettAutoRoter(bRoter);
}
void Oversiktkobling::AktivtBildeValgt(const QString& sSti)
{
    utvalg->UtvFinnesAllerede(sSti);
}
void Oversiktkobling::MerkAktivSlettet()
{
    celler->MerkAktivSlettet();
}
void Oversiktkobling::MerkMerkedeSlettet()
{
    celler->MerkMerkedeSlettet();
}

int Oversiktkobling::LagCelle()
{
    return celler->LagCelle();
}
void Oversiktkobling::TomSiden()
{
    celler->TomSiden();
}
int Oversiktkobling::AntallCeller() const
{
    return celler->AntallCeller();
}
bool Oversiktkobling::Virker(int i) const
{
    return celler->Virker(i);
}
QLabel* Oversiktkobling::Minibilde(int i) const
{
    return celler->Minibilde(i);
}
QLabel* Oversiktkobling::Tittel(int i) const
{
    return celler->Tittel(i);
}
int Oversiktkobling::CelleAv(const QObject* objekt) const
{
    return celler->CelleAv(objekt);
}
int Oversiktkobling::MarkorAv(const QObject* objekt) const
{
    return celler->MarkorAv(objekt);
}
QRect Oversiktkobling::Minibildeflate(int i) const
{
    return celler->Minibildeflate(i);
}
int Oversiktkobling::MiniBredde() const
{
    return celler->MiniBredde();
}
int Oversiktkobling::MiniHoyde() const
{
    return celler->MiniHoyde();
}
void Oversiktkobling::SettStorrelse(int iBredde, int iHoyde)
{
    celler->SettStorrelse(iBredde, iHoyde);
}
void Oversiktkobling::Storrelse2(int i, const QImage& kopi)
{
    celler->Storrelse2(i, kopi);
}
void Oversiktkobling::VisKopi(int i)
{
    celler->VisKopi(i);
}
void Oversiktkobling::PlasserCelle(int i, QPoint origo, bool bHeltall, int iInnrykk)
{
    celler->PlasserCelle(i, origo, bHeltall, iInnrykk);
}
void Oversiktkobling::SkjulCelle(int i)
{
    celler->SkjulCelle(i);
}
void Oversiktkobling::TomCelle(int i)
{
    celler->TomCelle(i);
}
void Oversiktkobling::VisCelle(int i)
{
    celler->VisCelle(i);
}
void Oversiktkobling::VisTittel(int i)
{
    celler->VisTittel(i);
}
void Oversiktkobling::VisMinibilde(int i, bool bVis)
{
    celler->VisMinibilde(i, bVis);
}
void Oversiktkobling::FargTitlene()
{
    celler->FargTitlene();
}
void Oversiktkobling::VelgCelle(int i)
{
    celler->VelgCelle(i);
}
void Oversiktkobling::Aktivramme()
{
    celler->Aktivramme();
}
void Oversiktkobling::MerknadMarker()
{
    // The notes are fetched from merknad at each call and handed to the cells, so both areas must
    // exist.
    celler->MerknadMarker(merknad->Merknader());
}
QList<kontaktark::Celle> Oversiktkobling::Kontaktarkceller(bool bMerkede) const
{
    return celler->Kontaktarkceller(bMerkede);
}

// The relayout at a new size counts as a read: nothing may start on the cells meanwhile.
bool Oversiktkobling::Leser() const
{
    // The relayout is asked only when the reader is idle; an idle reader with LeggerOm() true
    // still gives true. Code that needs the reader's state alone must ask leser directly.
    return leser->Leser() || omlegging->LeggerOm();
}
int Oversiktkobling::StartNr() const
{
    return leser->StartNr();
}
void Oversiktkobling::Scan(QStringList liste)
{
    // The parameter is this call's own list, so moving it onward leaves the caller's list, such as
    // bilder_.Liste(), untouched.
    leser->Scan(std::move(liste));
}
void Oversiktkobling::NullstillSide()
{
    leser->NullstillSide();
}
void Oversiktkobling::NesteSide()
{
    leser->NesteSide();
}
void Oversiktkobling::Stopp()
{
    leser->Stopp();
}
void Oversiktkobling::Rullefelt(int lIndreHoyde)
{
    omlegging->Rullefelt(lIndreHoyde);
}
void Oversiktkobling::JusterSnart()
{
    omlegging->JusterSnart();
}
void Oversiktkobling::Juster(double dKolonner)
{
    omlegging->Juster(dKolonner);
}

QStringList Oversiktkobling::SideFiler() const
{
    return bilder.SideFiler();
}
void Oversiktkobling::VisListe(const QStringList& liste, const QString& sTittel)
{
    kommandoer->VisListe(liste, sTittel);
}
void Oversiktkobling::NyListeFraFilbuffer()
{
    kommandoer->NyListeFraFilbuffer();
}
void Oversiktkobling::LesMappe(const QString& sMappe)
{
    kommandoer->LesMappe(sMappe);
}
void Oversiktkobling::LesMappeINyttVindu(const QString& sMappe)
{
    fil->LesMappeINyttVindu(sMappe);
}
QStringList Oversiktkobling::TreeFyllListe(const QString& sMappe) const
{
    return tre->TreeFyllListe(sMappe);
}
bool Oversiktkobling::VisMerkede() const
{
    return kommandoer->VisMerkede();
}
void Oversiktkobling::Skan()
{
    // Goes through Knapp rather than straight to the reader, so it takes the tool button's way:
    // the contact sheets are asked first, a VbError is handled there, and the page is reset before
    // the read.
    kommandoer->Knapp(QStringLiteral("skan"));
}
bool Oversiktkobling::Kontaktarkkommando(const QString& sKommando)
{
    return kontaktark->Kontaktarkkommando(sKommando);
}
void Oversiktkobling::Egenskaper()
{
    fil->mnuMenyEgenskaper_Click();
}
void Oversiktkobling::Bildevisning()
{
    fil->Bildevisning();
}
void Oversiktkobling::DraCelle(int i)
{
    fil->DraCelle(i);
}
bool Oversiktkobling::EndreFilnavn(const QString& sGammel, const QString& sNy)
{
    return fil->EndreFilnavn(sGammel, sNy);
}
void Oversiktkobling::Lagre()
{
    kommandoer->Lagre();
}

OversiktMerknad& Oversiktkobling::Merknad() const
{
    // The reference is valid only while merknad holds the same object.
    return *merknad;
}
QString Oversiktkobling::MerknadFinnes(const QString& sFil) const
{
    return merknad->MerknadFinnes(sFil);
}
void Oversiktkobling::MerknadSok()
{
    merknad->MerknadSok();
}
void Oversiktkobling::ScanMerknadSok()
{
    kommandoer->ScanMerknadSok();
}

void Oversiktkobling::VisTrepanel(bool bVis)
{
    paneler->VisTrepanel(bVis);
}
void Oversiktkobling::VisUtvalgpanel(bool bVis)
{
    paneler->VisUtvalgpanel(bVis);
}
void Oversiktkobling::UtvalgPa(bool bPa)
{
    // Disabling the panel disables its child widgets too; children disabled on their own stay so
    // when the panel comes back on.
    utvalg->setEnabled(bPa);
}
void Oversiktkobling::UtvTomHaker()
{
    utvalg->UtvTomHaker();
}
void Oversiktkobling::Statustekst(const QString& sTekst)
{
    flater_.lblStatus[0]->setText(sTekst);
}
zqProgress& Oversiktkobling::Fremdrift()
{
    return *flater_.pgr1;
}
QRect Oversiktkobling::Arbeidsflate() const
{
    return ramme_.Arbeidsflate();
}
void Oversiktkobling::Form_Resize()
{
    ramme_.Form_Resize();
}
QWidget* Oversiktkobling::picBoksInn() const
{
    return flater_.picBoksInn;
}
QWidget* Oversiktkobling::picBoksUt() const
{
    return flater_.picBoksUt;
}
QMenu* Oversiktkobling::mnuMeny() const
{
    return flater_.mnuMeny;
}
QAction* Oversiktkobling::Menypunkt(const QString& sNavn) const
{
    // Null when the menu holds no item of that name, so mnuMeny must be filled before an area
    // looks one up.
    return flater_.Menypunkt(sNavn);
}

} // namespace brisna
