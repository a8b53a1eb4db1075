#include "brisna/overview/OversiktLeser.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "common/Minibildebuffer.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QThread>

#include <chrono>
#include <cmath>

namespace brisna {

using namespace oversiktverktoy;

namespace {

constexpr int E_FAIL = -2147467259;
constexpr int E_OUTOFMEMORY = -2147024882;
// The number a failure the picture's work did not foresee is logged with.
constexpr int UventetFeil = 51;
// How many cells the reader gives up when the system runs out of memory.
constexpr int MinneCeller = 51;

QString Filnavn(const QString& sti)
{
    return sti.mid(sti.lastIndexOf(QLatin1Char('/')) + 1);
}

QString Prosent(int lDel, int lHel)
{
    return lHel <= 0 ? QStringLiteral("0%") : QString::number(int(std::lround(100.0 * lDel / lHel))) + u'%';
}

QImage GraBoks(int iMini)
{
    QImage boks(iMini, iMini, QImage::Format_RGB32);
    boks.fill(QApplication::palette().color(QPalette::Button));
    return boks;
}

} // namespace

OversiktLeser::OversiktLeser(iVert& vert, iHovedvindu& hoved, Oversiktbilder& bilder,
                             const Oversiktflater& flater, Henter henter)
    : vert_(vert), hoved_(hoved), bilder_(bilder), flater_(flater), henter_(std::move(henter))
{
}

OversiktLeser::~OversiktLeser() = default;

void OversiktLeser::ForberedMinibildemappe()
{
    rot_ = Tilstand().MinibildeMappe;
    try {
        common::Minibildebuffer::ApneRot(rot_);
        common::Minibildebuffer::SkrivInfo(rot_);
    } catch (const platform::VbError&) {
        // A cache root that cannot be made or written leaves the thumbnails unsaved, not unshown.
    }
}

void OversiktLeser::NullstillSide()
{
    sideNr_ = 0;
    startNr_ = 1;
    sideAntall_ = 0;
    lestNr_ = 0;
    flater_.picBoksInn->move(0, 0);
    flater_.vsc1->setValue(0);
}

void OversiktLeser::NesteSide()
{
    ++sideNr_;
    flater_.vsc1->setValue(0);
    flater_.picBoksInn->move(0, 0);
    startNr_ = lestNr_ + 1;
    sideAntall_ = 0;
}

// Workers make the thumbnails a few images ahead of the cells, one picture each at a time, so
// decoding runs while the window places what is done. A stop lets the images under way finish
// and starts no more.
void OversiktLeser::BestillFra(const QStringList& liste, int lSiste)
{
    const int trader = std::max(1, QThread::idealThreadCount());
    platform::WorkAheadBounds grenser;
    grenser.items = trader;
    // The window waits for the workers rather than decode on its own thread: it keeps answering.
    grenser.consumerHelps = false;
    forutFra_ = startNr_;
    const QStringList side = liste.mid(startNr_ - 1, std::max(0, lSiste - startNr_ + 1));
    forut_ = std::make_shared<Forut>(
        side.size(), trader, grenser,
        [henter = henter_, rot = rot_, side](qsizetype i, int, const std::stop_token&) {
            const QString& sti = side.at(i);
            return sti == Oversiktbilder::Slettet ? oversiktminibilde::Minibilde{} : henter(rot, sti);
        });
}

// The window keeps answering while a worker is at the picture. What a picture's work throws
// beyond the failures it reports itself ends the read, and goes into the log as the errors the
// reader does not know do.
oversiktminibilde::Minibilde OversiktLeser::VentPa(int n)
{
    // Held here: a read begun from the events let through while this one waits makes its own.
    const std::shared_ptr<Forut> forut = forut_;
    try {
        return forut->take(n - forutFra_, [this] {
            platform::DoEvents(flater_.vindu);
            return false;
        });
    } catch (const platform::WorkStopped&) {
        return {};
    } catch (const std::exception& feil) {
        oversiktminibilde::Minibilde uventet;
        uventet.feilNr = UventetFeil;
        uventet.feiltekst = QString::fromLocal8Bit(feil.what());
        return uventet;
    }
}

void OversiktLeser::ScanStart()
{
    flater_.mnuVisMerkede->setChecked(false);
    vert_.UtvalgPa(false);
    flater_.vsc1->hide();
    flater_.shp1->hide();
    flater_.picBoksInn->resize(flater_.picBoksUt->width(), vert_.MiniHoyde() + 18);
    flater_.shbTopp->setEnabled(false);
    stopp_ = false;
    leser_ = true;
    lagreFeilMeldt_ = false;
    vert_.SettAktivBildefil({});
    vert_.UtvTomHaker();
    hoved_.AutoOppdatering(false);
    for (zqTButton* knapp : flater_.zqbTopp)
        knapp->setEnabled(false);
    flater_.updSize->setEnabled(false);
    forut_.reset();
}

void OversiktLeser::Scan(QStringList liste)
{
    const platform::LongLoop lesing("Scan");
    ScanStart();
    const int antall = int(liste.size());
    listeAntall_ = antall;
    if (startNr_ == 0)
        startNr_ = 1;
    // A failure of the window's own work ends the read too, before it goes on to the caller.
    try {
        LesSiden(liste);
    } catch (...) {
        ScanSlutt(antall);
        throw;
    }
    ScanSlutt(antall);
}

void OversiktLeser::LesSiden(const QStringList& liste)
{
    const int antall = int(liste.size());
    QWidget* inn = flater_.picBoksInn;
    const int mini = vert_.MiniBredde();
    oversiktrutenett::Celleplasserer plasserer(flater_.picBoksUt->width(), oversiktrutenett::Reserve(mini),
                                               mini, oversiktrutenett::Lesing);
    const int lSiste = std::min(antall, startNr_ + Tilstand().MaxThumbnails - 1 - sideAntall_);
    BestillFra(liste, lSiste);
    for (int n = startNr_; n <= antall; ++n) {
        if (sideAntall_ >= Tilstand().MaxThumbnails || !plasserer.HarPlass())
            break;
        ++sideAntall_;
        lestNr_ = n;
        const QString sti = liste.at(n - 1);
        flater_.lblStatus[2]->setText(QString::number(sideAntall_));
        flater_.lblStatus[1]->setText(Prosent(lestNr_, listeAntall_));
        if (flater_.vindu->isMinimized())
            flater_.vindu->setWindowTitle(QString::number(sideAntall_));
        const int indeks = vert_.LagCelle();
        bool slutt = false;
        if (!LesBilde(indeks, n, sti, slutt))
            break;
        vert_.PlasserCelle(indeks, plasserer.Neste(), true, 0);
        bilder_.LeggTilSide(sti);
        vert_.VisTittel(indeks);
        if (plasserer.NyRad()) {
            inn->resize(inn->width(), plasserer.IndreHoyde());
            vert_.Rullefelt(plasserer.IndreHoyde());
            platform::DoEvents(flater_.vindu);
        }
        if (slutt || stopp_)
            break;
    }
    inn->resize(inn->width(), plasserer.IndreHoyde());
}

bool OversiktLeser::LesBilde(int indeks, int n, const QString& sti, bool& bSlutt)
{
    if (sti == Oversiktbilder::Slettet) {
        vert_.Storrelse2(indeks, GraBoks(vert_.MiniBredde()));
        return true;
    }
    oversiktminibilde::Minibilde minibilde = VentPa(n);
    Feilvalg valg =
        minibilde.feilNr == 0 ? Feilvalg::Videre : VedFeil(minibilde.feilNr, minibilde.feiltekst, sti);
    while (valg == Feilvalg::Igjen) {
        minibilde = henter_(rot_, sti);
        valg = minibilde.feilNr == 0 ? Feilvalg::Videre : VedFeil(minibilde.feilNr, minibilde.feiltekst, sti);
    }
    MeldLagreFeil(minibilde);
    if (valg == Feilvalg::MinneSlutt) {
        MinneTomt();
        return false;
    }
    bSlutt = valg == Feilvalg::Slutt;
    if (!minibilde.bilde.isNull())
        vert_.Storrelse2(indeks, minibilde.bilde);
    if (minibilde.laget)
        platform::DoEvents(flater_.vindu);
    return true;
}

// Into the log only, once a read: the thumbnails are shown, so nothing stops the user.
void OversiktLeser::MeldLagreFeil(const oversiktminibilde::Minibilde& minibilde)
{
    if (minibilde.lagreFeilNr == 0 || lagreFeilMeldt_)
        return;
    lagreFeilMeldt_ = true;
    BrisnaFeillogg().registrer(Oversiktmodul, QStringLiteral("General_Scan"), minibilde.lagreFeilNr,
                               minibilde.lagreFeiltekst.isEmpty()
                                   ? platform::VbError::standardText(minibilde.lagreFeilNr)
                                   : minibilde.lagreFeiltekst,
                               false);
}

// The end of every read, however it ended.
void OversiktLeser::ScanSlutt(int lAntall)
{
    if (forut_)
        forut_->stop();
    vert_.VisMerkene();
    vert_.MerknadMarker();
    const bool merket = !bilder_.Merkede().isEmpty();
    flater_.Knapper({Jpeg, Egenskaper, FjernMerkingKnapp, Vis}, merket);
    vert_.SammenlignKnapp();
    flater_.Knapper({Roter, KrympKnapp, Mapper, Utvalg, Hjelp}, true);
    vert_.JusterSnart();
    hoved_.AutoOppdatering(true);
    vert_.UtvalgPa(true);
    flater_.shbTopp->setEnabled(true);
    const int celler = vert_.AntallCeller();
    if (lAntall > 0 && celler > 0) {
        flater_.Knapper({Skan, Jpeg, SkrivUt, Forhandsvis, Egenskaper, Vis}, true);
        flater_.updSize->setEnabled(true);
        const int aktiv = vert_.AktivCelle();
        vert_.VelgCelle(aktiv >= sideAntall_ || aktiv >= celler ? 0 : aktiv);
    }
    flater_.zqbTopp[Forste]->setEnabled(sideNr_ > 0 || startNr_ > 1);
    flater_.zqbTopp[Neste]->setEnabled(lestNr_ < lAntall);
    flater_.mnuVisMerkede->setEnabled(!bilder_.Merkede().isEmpty());
    listeAntall_ = sideAntall_;
    stopp_ = false;
    leser_ = false;
    emit LestFerdig();
}

OversiktLeser::Feilvalg OversiktLeser::VedFeil(int feilNr, const QString& sTekst, const QString& sFil)
{
    QWidget* vindu = flater_.vindu;
    switch (feilNr) {
    case 5:
    case 52:
    case 53:
    case 75:
    case 380:
    case 481:
    case E_FAIL:
        return Feilvalg::Videre;
    case 9:
    case 340:
    case 50003:
        return Feilvalg::Slutt;
    case 480:
        platform::MsgBox(QStringLiteral("Kan ikke fortsette lesing av bilder, for lite systemressurser."),
                         platform::vbExclamation, {}, vindu);
        return Feilvalg::Slutt;
    case 70:
        return platform::MsgBox(QStringLiteral("Enheten er kanskje skrivebeskyttet,\nvil du prøve på nytt?"),
                                platform::vbRetryCancel + platform::vbInformation,
                                QStringLiteral("Nektet tilgang"), vindu) == platform::vbRetry
                   ? Feilvalg::Igjen
                   : Feilvalg::Slutt;
    case 999:
        return platform::MsgBox(
                   QStringLiteral("Gjenkjenner ikke formatet på dette bildet, trykk Avbryt for å "
                                  "stoppe lesing av mappen.\n") +
                       platform::DisplayName(Filnavn(sFil)),
                   platform::vbOKCancel + platform::vbExclamation, {}, vindu) == platform::vbCancel
                   ? Feilvalg::Slutt
                   : Feilvalg::Videre;
    case 7:
    case E_OUTOFMEMORY:
        return Feilvalg::MinneSlutt;
    default:
        FeilRegistrer(Oversiktmodul, QStringLiteral("General_Scan"), feilNr, sTekst);
        return Feilvalg::Slutt;
    }
}

// Out of memory: the last cells give their pictures back, and the user is told how far the
// read came.
void OversiktLeser::MinneTomt()
{
    const int fra = std::max(0, sideAntall_ - (MinneCeller - 1));
    for (int i = vert_.AntallCeller() - 1; i >= fra; --i) {
        vert_.TomCelle(i);
        flater_.lblStatus[2]->setText(QString::number(i));
    }
    bilder_.KortSide(fra);
    QWidget* inn = flater_.picBoksInn;
    inn->resize(inn->width(), std::max(vert_.MiniHoyde() + 18, inn->height() - 655));
    flater_.vsc1->setMaximum(std::max(0, flater_.vsc1->maximum() - 655));
    platform::MsgBox(
        QStringLiteral("Klarer ikke å vise flere bilder p.g.a. manglende systemressurser.\n\nLeste ") +
            QString::number(sideAntall_ - (MinneCeller - 1)) + QStringLiteral(" av ") +
            QString::number(Tilstand().AntallFiler),
        platform::vbExclamation, {}, flater_.vindu);
}

} // namespace brisna
