/*
 * Builds a page of thumbnail cells from a list of image paths while the window stays responsive.
 * Scan drives the read: ScanStart locks the controls, BestillFra hands images to worker threads,
 * VentPa collects each answer in list order, and ScanSlutt unlocks the window again. Widgets are
 * touched only on the window's thread; the workers just deliver finished images through futures.
 * celler_ holds the widgets and bilder_ the matching paths and marks, both by the same index.
 * Events are handled during the read, so stopp_ can be set midway and leser_ tells other handlers
 * that a read is running.
 */
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/frmOversikt.h"
#include "common/Minibildebuffer.h"
#include "common/modFreeImage.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include <chrono>
#include <cmath>

namespace brisna {

namespace {

// The COM codes 0x80004005 and 0x8007000E as signed 32-bit numbers, the form in which VedFeil
// compares them.
constexpr int E_FAIL = -2147467259;
constexpr int E_OUTOFMEMORY = -2147024882;
// How many cells the reader gives up when the system runs out of memory.
constexpr int MinneCeller = 51;

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole text.
QString Filnavn(const QString& sti)
{
    return sti.mid(sti.lastIndexOf(QLatin1Char('/')) + 1);
}

// Rounded to the nearest whole number: 2 of 3 gives 67%. An empty total gives 0% instead of a
// division by zero.
QString Prosent(int lDel, int lHel)
{
    return lHel <= 0 ? QStringLiteral("0%") : QString::number(int(std::lround(100.0 * lDel / lHel))) + u'%';
}

// Stands in for the picture of a deleted list entry, so the cell still takes its place in the
// grid.
QImage GraBoks(int iMini)
{
    QImage boks(iMini, iMini, QImage::Format_RGB32);
    boks.fill(QApplication::palette().color(QPalette::Button));
    return boks;
}

} // namespace

// Workers make the thumbnails a few images ahead of the cells, so decoding runs while the
// window places what is done. A stop lets the images under way finish and starts no more.
void frmOversikt::BestillFra(const QStringList& liste, int n, int lSiste)
{
    // The queue holds at most one order per worker thread. With four threads and n = 1, images 1
    // to 4 are ordered; once VentPa has taken the first, the next call orders image 5.
    const int forut = arbeidere_.maxThreadCount();
    int neste = forsporsler_.empty() ? n : forsporsler_.back().posisjon + 1;
    while (neste <= lSiste && int(forsporsler_.size()) < forut) {
        // Positions count from 1, the list from 0.
        const QString sti = liste.at(neste - 1);
        Forsporsel forsporsel;
        forsporsel.posisjon = neste;
        // A deleted entry gets a place in the queue but no future, which keeps the positions
        // consecutive. VentPa drops it when a later image is asked for.
        if (sti != Slettet) {
            // A promise can't be copied, so a shared pointer lets the task carry it, and it lives
            // on even if the queue is cleared first. The flag and the root folder are copied too,
            // so the task never reads the window's members.
            auto lofte = std::make_shared<std::promise<oversiktminibilde::Minibilde>>();
            forsporsel.svar = lofte->get_future();
            const std::shared_ptr<std::atomic<bool>> avbrutt = avbrutt_;
            const QString rot = rot_;
            // The flag is read when the task starts. A value is set in the stopped case as well,
            // so the future still becomes ready.
            arbeidere_.start([lofte, avbrutt, rot, sti] {
                lofte->set_value(*avbrutt ? oversiktminibilde::Minibilde{}
                                          : oversiktminibilde::HentMinibilde(rot, sti));
            });
        }
        forsporsler_.push_back(std::move(forsporsel));
        ++neste;
    }
}

// Takes the answer for position n out of the queue, dropping older orders first. An empty
// Minibilde comes back when nothing was ordered for n.
oversiktminibilde::Minibilde frmOversikt::VentPa(int n)
{
    while (!forsporsler_.empty() && forsporsler_.front().posisjon < n)
        forsporsler_.erase(forsporsler_.begin());
    if (forsporsler_.empty() || forsporsler_.front().posisjon != n || !forsporsler_.front().svar.valid())
        return {};
    // Taken out before the wait, since the events handled below may run other code in this window.
    std::future<oversiktminibilde::Minibilde> svar = std::move(forsporsler_.front().svar);
    forsporsler_.erase(forsporsler_.begin());
    // Waits in slices of 5 ms with event handling between them, so the window repaints and can
    // take a stop.
    while (svar.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        platform::DoEvents(this);
    return svar.get();
}

// Puts the window into its reading state; ScanSlutt is the counterpart that releases the controls
// again.
void frmOversikt::ScanStart()
{
    mnuVisMerkede_->setChecked(false);
    picUtvalg_->setEnabled(false);
    vsc1_->hide();
    shp1_->hide();
    picBoksInn_->resize(picBoksUt_->width(), miniHoyde_ + 18);
    shbTopp_->setEnabled(false);
    stopp_ = false;
    leser_ = true;
    lagreFeilMeldt_ = false;
    aktivBildefil_.clear();
    picUtvalg_->UtvTomHaker();
    hoved_.AutoOppdatering(false);
    for (zqTButton* knapp : zqbTopp_)
        knapp->setEnabled(false);
    updSize_->setEnabled(false);
    // A new flag for each read, not the old one reset: tasks left from an earlier read still hold
    // theirs, which must stay true.
    avbrutt_ = std::make_shared<std::atomic<bool>>(false);
    forsporsler_.clear();
}

// The list is taken by value, so events handled along the way can't change it under the loop.
void frmOversikt::Scan(QStringList liste)
{
    const platform::LongLoop lesing("Scan");
    ScanStart();
    const int antall = int(liste.size());
    listeAntall_ = antall;
    if (startNr_ == 0)
        startNr_ = 1;
    const int ytreBredde = picBoksUt_->width();
    oversiktrutenett::Celleplasserer plasserer(ytreBredde, oversiktrutenett::Reserve(miniBredde_),
                                               miniBredde_, oversiktrutenett::Lesing);
    // The last position this page can hold, so no worker makes thumbnails beyond it. With startNr_
    // 101, room for 100 and an empty page, that is 200, or the end of a shorter list.
    const int lSiste = std::min(antall, startNr_ + Tilstand().MaxThumbnails - 1 - sideAntall_);
    for (int n = startNr_; n <= antall; ++n) {
        if (sideAntall_ >= Tilstand().MaxThumbnails || !plasserer.HarPlass())
            break;
        BestillFra(liste, n, lSiste);
        ++sideAntall_;
        lestNr_ = n;
        const QString sti = liste.at(n - 1);
        lblStatus_[2]->setText(QString::number(sideAntall_));
        lblStatus_[1]->setText(Prosent(lestNr_, listeAntall_));
        if (isMinimized())
            setWindowTitle(QString::number(sideAntall_));
        Celle& celle = LagCelle();
        const int indeks = int(celler_.size()) - 1;
        bool slutt = false;
        if (sti == Slettet) {
            Storrelse2(celle, GraBoks(miniBredde_));
        } else {
            oversiktminibilde::Minibilde minibilde = VentPa(n);
            Feilvalg valg = minibilde.feilNr == 0 ? Feilvalg::Videre
                                                  : VedFeil(minibilde.feilNr, minibilde.feiltekst, sti);
            // The worker's answer is used up, so a new attempt runs here on the window's thread
            // until it succeeds or VedFeil chooses something else.
            while (valg == Feilvalg::Igjen) {
                minibilde = oversiktminibilde::HentMinibilde(rot_, sti);
                valg = minibilde.feilNr == 0 ? Feilvalg::Videre
                                             : VedFeil(minibilde.feilNr, minibilde.feiltekst, sti);
            }
            // A failed save leaves the thumbnail usable, and is recorded once per read instead of
            // once per image.
            if (minibilde.lagreFeilNr != 0 && !lagreFeilMeldt_) {
                lagreFeilMeldt_ = true;
                // Into the log only: the thumbnails are shown, so nothing stops the user.
                BrisnaFeillogg().registrer(objectName(), QStringLiteral("General_Scan"),
                                           minibilde.lagreFeilNr,
                                           minibilde.lagreFeiltekst.isEmpty()
                                               ? platform::VbError::standardText(minibilde.lagreFeilNr)
                                               : minibilde.lagreFeiltekst,
                                           false);
            }
            // Leaves before the cell is placed or its path added; MinneTomt hides it along with
            // the others it empties.
            if (valg == Feilvalg::MinneSlutt) {
                MinneTomt();
                break;
            }
            // The current cell is still finished and shown; the read ends after it.
            slutt = valg == Feilvalg::Slutt;
            if (!minibilde.bilde.isNull())
                Storrelse2(celle, minibilde.bilde);
            if (minibilde.laget)
                platform::DoEvents(this);
        }
        const QPoint origo = plasserer.Neste();
        PlasserCelle(celle, origo, true, 0);
        // The path must be in bilder_ before VisCelle, which looks up caption, marking and marker
        // there by index.
        bilder_.LeggTilSide(sti);
        VisCelle(indeks);
        celle.lblTittel->show();
        if (plasserer.NyRad()) {
            picBoksInn_->resize(picBoksInn_->width(), plasserer.IndreHoyde());
            Rullefelt(plasserer.IndreHoyde());
            platform::DoEvents(this);
        }
        // Tested only once the cell is complete, so a stop never leaves one half built.
        if (slutt || stopp_)
            break;
    }
    picBoksInn_->resize(picBoksInn_->width(), plasserer.IndreHoyde());
    ScanSlutt(antall);
}

// The end of every read, however it ended.
void frmOversikt::ScanSlutt(int lAntall)
{
    // Tasks that haven't started yet now finish with an empty answer. Clearing the queue doesn't
    // wait for running ones, as futures from a promise don't block when destroyed.
    if (avbrutt_)
        *avbrutt_ = true;
    forsporsler_.clear();
    VisMerkene();
    MerknadMarker();
    // VisMerkene has just turned FjernMerkingKnapp off because leser_ is still true, so the loop
    // must come after it.
    const bool merket = !bilder_.Merkede().isEmpty();
    for (int i : {Jpeg, Egenskaper, FjernMerkingKnapp, Vis})
        zqbTopp_[size_t(i)]->setEnabled(merket);
    SammenlignKnapp();
    for (int i : {Roter, KrympKnapp, Mapper, Utvalg, Hjelp})
        zqbTopp_[size_t(i)]->setEnabled(true);
    tmrJuster_.start();
    hoved_.AutoOppdatering(true);
    picUtvalg_->setEnabled(true);
    shbTopp_->setEnabled(true);
    // With cells on the page there is an active image, so these buttons are enabled even when
    // nothing is marked.
    if (lAntall > 0 && !celler_.empty()) {
        for (int i : {Skan, Jpeg, SkrivUt, Forhandsvis, Egenskaper, Vis})
            zqbTopp_[size_t(i)]->setEnabled(true);
        updSize_->setEnabled(true);
        // The new page may be shorter than the one the active index came from.
        if (aktivCelle_ >= sideAntall_ || aktivCelle_ >= int(celler_.size()))
            aktivCelle_ = 0;
        VelgCelle(aktivCelle_);
    }
    zqbTopp_[Forste]->setEnabled(sideNr_ > 0 || startNr_ > 1);
    // Images remain after this page: 200 read of 250 enables the button, 250 of 250 does not.
    zqbTopp_[Neste]->setEnabled(lestNr_ < lAntall);
    mnuVisMerkede_->setEnabled(!bilder_.Merkede().isEmpty());
    listeAntall_ = sideAntall_;
    stopp_ = false;
    // Cleared before the signal, so directly connected receivers already see the read as ended.
    leser_ = false;
    emit LestFerdig();
}

// Turns an error number into the read's next step. Videre keeps the cell and goes on, Igjen tries
// the same image again, Slutt ends after this cell, and MinneSlutt ends through MinneTomt.
frmOversikt::Feilvalg frmOversikt::VedFeil(int feilNr, const QString& sTekst, const QString& sFil)
{
    switch (feilNr) {
    // Errors confined to one image pass without a message, so a single bad file doesn't halt the
    // page.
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
                         platform::vbExclamation, {}, this);
        return Feilvalg::Slutt;
    case 70:
        return platform::MsgBox(QStringLiteral("Enheten er kanskje skrivebeskyttet,\nvil du prøve på nytt?"),
                                platform::vbRetryCancel + platform::vbInformation,
                                QStringLiteral("Nektet tilgang"), this) == platform::vbRetry
                   ? Feilvalg::Igjen
                   : Feilvalg::Slutt;
    case 999:
        return platform::MsgBox(
                   QStringLiteral("Gjenkjenner ikke formatet på dette bildet, trykk Avbryt for å "
                                  "stoppe lesing av mappen.\n") +
                       platform::DisplayName(Filnavn(sFil)),
                   platform::vbOKCancel + platform::vbExclamation, {}, this) == platform::vbCancel
                   ? Feilvalg::Slutt
                   : Feilvalg::Videre;
    case 7:
    case E_OUTOFMEMORY:
        return Feilvalg::MinneSlutt;
    // An unknown error is registered and ends the read, so it can't repeat for every remaining
    // image.
    default:
        FeilRegistrer(objectName(), QStringLiteral("General_Scan"), feilNr, sTekst);
        return Feilvalg::Slutt;
    }
}

// Out of memory: the last cells give their pictures back, and the user is told how far the
// read came.
void frmOversikt::MinneTomt()
{
    // The first index to empty: with sideAntall_ 200 it is 150, so cells 0 to 149 keep their
    // pictures. A short page starts at 0.
    const int fra = std::max(0, sideAntall_ - (MinneCeller - 1));
    for (int i = int(celler_.size()) - 1; i >= fra; --i) {
        Celle& celle = celler_[size_t(i)];
        celle.imgMini->clear();
        celle.imgMini->hide();
        // Drops the kept copy as well, since clearing the label frees only the shown pixmap. The
        // widgets themselves stay in celler_.
        celle.imgThumb = QImage();
        celle.lblTittel->clear();
        celle.lblTittel->hide();
        celle.imgMerknad->hide();
        lblStatus_[2]->setText(QString::number(i));
    }
    bilder_.KortSide(fra);
    // The area never gets lower than one row, and the scroll range never negative.
    picBoksInn_->resize(picBoksInn_->width(), std::max(miniHoyde_ + 18, picBoksInn_->height() - 655));
    vsc1_->setMaximum(std::max(0, vsc1_->maximum() - 655));
    platform::MsgBox(
        QStringLiteral("Klarer ikke å vise flere bilder p.g.a. manglende systemressurser.\n\nLeste ") +
            QString::number(sideAntall_ - (MinneCeller - 1)) + QStringLiteral(" av ") +
            QString::number(Tilstand().AntallFiler),
        platform::vbExclamation, {}, this);
}

// Appends a cell whose labels belong to picBoksInn_ as their Qt parent; Celle holds plain pointers
// to them. The returned reference lasts only until celler_ grows or is emptied.
frmOversikt::Celle& frmOversikt::LagCelle()
{
    Celle celle;
    celle.imgMini = new QLabel(picBoksInn_);
    celle.imgMini->setObjectName(QStringLiteral("imgMini(%1)").arg(celler_.size()));
    celle.lblTittel = new QLabel(picBoksInn_);
    celle.lblTittel->setObjectName(QStringLiteral("lblTittel(%1)").arg(celler_.size()));
    celle.lblTittel->setAlignment(Qt::AlignCenter);
    celle.lblTittel->setFrameShape(QFrame::Box);
    celle.lblTittel->setAutoFillBackground(true);
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(6.75);
    celle.lblTittel->setFont(skrift);
    celle.lblTittel->setMouseTracking(true);
    // Created after the picture label, so Qt stacks the marker above it.
    celle.imgMerknad = new QLabel(picBoksInn_);
    celle.imgMerknad->hide();
    KobleCelle(celle);
    celler_.push_back(celle);
    return celler_.back();
}

// The kept copy fitted into the box (never enlarged) becomes the shown thumbnail.
void frmOversikt::Storrelse2(Celle& celle, const QImage& kopi)
{
    // The copy is kept in its own size, so fitting it later to another cell size doesn't start
    // from an already reduced picture.
    celle.imgThumb = kopi;
    qint32 bredde = 0;
    qint32 hoyde = 0;
    common::FitSize(kopi.width(), kopi.height(), miniBredde_, miniHoyde_, bredde, hoyde);
    // A copy that already fits is used as it is, which spares a smoothing pass.
    const QImage vist = QSize(bredde, hoyde) == kopi.size()
                            ? kopi
                            : kopi.scaled(bredde, hoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    celle.imgMini->setPixmap(QPixmap::fromImage(vist));
    celle.imgMini->resize(vist.size());
    celle.imgMini->show();
}

void frmOversikt::VisMerkene()
{
    for (int i = 0; i < int(celler_.size()); ++i)
        FargTittel(celler_[size_t(i)].lblTittel, bilder_.VisesMerket(i));
    VisMerkedeAntall();
    // Stays off during a read even if images are marked; ScanSlutt enables it afterwards.
    zqbTopp_[FjernMerkingKnapp]->setEnabled(!leser_ && !bilder_.Merkede().isEmpty());
}

// Marked captions in orange with black text, the others in the button face; a vanished
// picture's caption says so and shows the plain pointer.
void frmOversikt::VisCelle(int i)
{
    QLabel* tittel = celler_[size_t(i)].lblTittel;
    tittel->setText(bilder_.Tittel(i));
    tittel->setCursor(bilder_.ErBorte(i) ? Qt::ArrowCursor : Qt::PointingHandCursor);
    FargTittel(tittel, bilder_.VisesMerket(i));
    QLabel* markor = celler_[size_t(i)].imgMerknad;
    const int iMarkor = bilder_.Merknadmarkor(i);
    if (iMarkor < 0) {
        markor->hide();
        markor->clear();
        return;
    }
    markor->setPixmap(imgMerkn_[size_t(iMarkor)]);
    // Qt moves a filter that is already installed instead of adding it twice, so repeated calls
    // still give one MerknadHendelse per event.
    markor->installEventFilter(this);
    markor->show();
}

// An index outside the page is ignored and leaves the selection as it was. The path is stored
// along with the index because the note menu works on aktivBildefil_.
void frmOversikt::VelgCelle(int i)
{
    if (i < 0 || i >= int(celler_.size()))
        return;
    aktivCelle_ = i;
    aktivBildefil_ = bilder_.SideSti(i);
    Aktivramme();
    picUtvalg_->UtvFinnesAllerede(aktivBildefil_);
}

} // namespace brisna
