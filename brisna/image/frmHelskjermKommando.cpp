// The slide show's commands: the dispatcher of the toolbar, the menus, the keys and the wheel,
// the steps of the show and its timer, full screen, and deleting the current picture.

#include "brisna/image/frmHelskjerm.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/Effekt.h"
#include "brisna/image/modLysKontrast.h"
#include "controls/PersistentSurface.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/ui/WindowPlace.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>

namespace brisna {

// Compares the text with each known name in turn; an unknown one does nothing. The step commands
// show no picture themselves: they set bildeNr_ to the number before the wanted one and let
// Aktiviser take the step. Pictures are numbered from 1, and 0 means that the next step shows the
// first one.
void frmHelskjerm::Kommando(const QString& sKommando)
{
    const QString& k = sKommando;
    if (k == QLatin1String("slett")) {
        SlettBilde();
    } else if (k == QLatin1String("start")) {
        Start();
    } else if (k == QLatin1String("pause")) {
        Pause();
    } else if (k == QLatin1String("stopp")) {
        Stopp();
    } else if (k == QLatin1String("forrige")) {
        bildeNr_ = 0;
        Aktiviser();
    } else if (k == QLatin1String("tilbake")) {
        // Two back, since Aktiviser adds one. In a list of five, picture 3 becomes 1 and picture 2
        // is shown; picture 1 becomes -1, is set to 4 and picture 5 is shown.
        bildeNr_ = qint16(bildeNr_ - 2);
        if (bildeNr_ < 0)
            bildeNr_ = qint16(AntallBilder() - 1);
        Aktiviser();
    } else if (k == QLatin1String("frem")) {
        if (bildeNr_ == AntallBilder())
            bildeNr_ = 0;
        Aktiviser();
    } else if (k == QLatin1String("neste")) {
        // Goes to the last picture, not the following one: with five pictures 4 is stored and 5 is
        // shown.
        bildeNr_ = qint16(AntallBilder() - 1);
        Aktiviser();
    } else if (k == QLatin1String("refresh")) {
        Fullskjerm(-1);
    } else if (k == QLatin1String("fullskjerm")) {
        VisFullskjerm();
    } else if (k == QLatin1String("vis knapper")) {
        VisKnapper();
    } else if (k == QLatin1String("masker")) {
        Masker();
    } else if (k == QLatin1String("vendhor")) {
        Vend(Bildevending::VendHorisontalt);
    } else if (k == QLatin1String("vendver")) {
        Vend(Bildevending::VendVertikalt);
    } else if (k == QLatin1String("rotervenstre")) {
        Vend(Bildevending::RoterVenstre);
    } else if (k == QLatin1String("roterhoyre")) {
        Vend(Bildevending::RoterHoyre);
    } else if (k == QLatin1String("begynn forfra")) {
        timerForfra_ = zqbTopp_[7]->Value() ? 1 : 0;
        endretInnstilling_ = true;
    } else if (k == QLatin1String("ramme")) {
        if (isVisible()) {
            ramme_ = zqbTopp_[15]->Value();
            Fullskjerm(-1);
        }
    } else if (k == QLatin1String("overganger") || k == QLatin1String("tid")) {
        endretInnstilling_ = true;
        zqTButton* knapp = zqbTopp_[k == QLatin1String("tid") ? 17 : 16];
        QMenu* meny = k == QLatin1String("tid") ? mnuTid_ : mnuEffekt_;
        meny->popup(mapToGlobal(QPoint(knapp->x(), VerktoyHoyde)));
    } else if (k == QLatin1String("lukk")) {
        close();
    } else if (k == QLatin1String("zoom")) {
        Zoomknapp();
    } else if (k == QLatin1String("liste")) {
        Liste();
    }
}

// The picture after BildeNr, or the end of the list; while the show runs, the timer keeps the
// chosen interval from here on.
void frmHelskjerm::Aktiviser()
{
    const qint32 antall = AntallBilder();
    const qint16 neste = qint16(bildeNr_ + 1);
    if (neste > antall) {
        VisningSlutt();
        return;
    }
    const bool vises = tmr1_->isActive();
    if (vises)
        picListe_->setEnabled(false);
    VisBilde(neste);
    // Start runs the timer at 1 ms, so the first step has to put it on the real interval. Setting
    // the interval of a running timer also starts its count again, so the time runs from after
    // VisBilde; on a stopped timer the value is only stored.
    if (vises && intervall_ > 0)
        tmr1_->setInterval(intervall_);
}

// Records the number and the file before anything is drawn. iNr counts from 1, as in the picture
// list, and isn't checked here. A hidden window isn't drawn now: tmrJuster_ is started for 500 ms
// instead, and another call within that time starts the wait over.
void frmHelskjerm::VisBilde(qint16 iNr)
{
    bildeNr_ = iNr;
    bildefil_ = lstListe_->GetFile(iNr);
    if (isVisible())
        Fullskjerm(0);
    else
        tmrJuster_->start(500);
}

// After the last picture the show stops, unless it begins again: then this tick shows nothing
// and the next one shows the first picture.
void frmHelskjerm::VisningSlutt()
{
    if (timerForfra_ == 0) {
        zqbTopp_[0]->setValue(false);
        Meny(QStringLiteral("mnuMenyStart"))->setEnabled(true);
        Meny(QStringLiteral("mnuMenyPause"))->setEnabled(false);
        Meny(QStringLiteral("mnuMenyStopp"))->setEnabled(false);
        zqbTopp_[1]->setEnabled(false);
        if (toppHoyde_ > 0)
            SettTekst(QStringLiteral("Stoppet"));
        tmr1_->stop();
    }
    bildeNr_ = 0;
    picListe_->setEnabled(true);
}

// Serves a first start and the return from a pause alike: bildeNr_ isn't touched, so the show goes
// on after the current picture. The panel is locked until VisningSlutt or Stopp unlocks it; Pause
// leaves it locked.
void frmHelskjerm::Start()
{
    zqbTopp_[1]->setEnabled(true);
    zqbTopp_[2]->setEnabled(true);
    Meny(QStringLiteral("mnuMenyStart"))->setEnabled(false);
    Meny(QStringLiteral("mnuMenyPause"))->setEnabled(true);
    Meny(QStringLiteral("mnuMenyStopp"))->setEnabled(true);
    tmr1_->start(1);
    picListe_->setEnabled(false);
}

void frmHelskjerm::Pause()
{
    if (!zqbTopp_[1]->isEnabled())
        return;
    // The window title is where a pause is read back from: with "Pause" there, the command starts
    // the show again. The text compared here has to match the one given to SettTekst below.
    if (windowTitle() == QLatin1String("Pause")) {
        Start();
        return;
    }
    zqbTopp_[0]->setEnabled(true);
    Meny(QStringLiteral("mnuMenyStart"))->setEnabled(true);
    Meny(QStringLiteral("mnuMenyPause"))->setEnabled(false);
    tmr1_->stop();
    if (toppHoyde_ > 0)
        SettTekst(QStringLiteral("Pause"));
}

// The timer is stopped and the number set to 0 before Aktiviser, which then takes a plain single
// step to picture 1. With the timer still running, that step would also set its interval and lock
// the panel. A stopped show therefore rests on the first picture, not on black.
void frmHelskjerm::Stopp()
{
    zqbTopp_[0]->setValue(false);
    zqbTopp_[1]->setValue(false);
    zqbTopp_[0]->setEnabled(true);
    zqbTopp_[1]->setEnabled(false);
    zqbTopp_[2]->setEnabled(false);
    Meny(QStringLiteral("mnuMenyStart"))->setEnabled(true);
    Meny(QStringLiteral("mnuMenyPause"))->setEnabled(false);
    Meny(QStringLiteral("mnuMenyStopp"))->setEnabled(false);
    tmr1_->stop();
    bildeNr_ = 0;
    PersistentSurface::Clear(picVis_);
    Aktiviser();
    if (toppHoyde_ > 0)
        SettTekst(QStringLiteral("Stoppet"));
    picListe_->setEnabled(true);
}

// Works as a switch: a maximized window goes back through VisKnapper. Otherwise toppHoyde_ is set
// to 0 before PlasserBilde, so that the layout keeps no room for the hidden toolbar.
void frmHelskjerm::VisFullskjerm()
{
    if (isMaximized()) {
        VisKnapper();
        return;
    }
    shbTopp_->hide();
    toppHoyde_ = 0;
    PlasserBilde();
    QAction* punkt = Meny(QStringLiteral("mnuMenyFullskjerm"));
    punkt->setData(QStringLiteral("1"));
    punkt->setText(QStringLiteral("Vis i &vindu\t[Page Down]"));
    // Dropping the frame makes a new native window that knows nothing of the window's place.
    vinduRamme_ = platform::FramePosition(*this);
    vinduStorrelse_ = size();
    // Changing a window flag hides the window, so the show call after it is needed to bring it
    // back.
    setWindowFlag(Qt::FramelessWindowHint, true);
    showMaximized();
}

// A hidden toolbar is the sign of full screen here. If it is showing, even laid over the picture,
// the restoration is skipped and only showNormal runs, so Esc in TastNed hides it before giving
// this command. The saved place is put back before the toolbar is laid out, as its width comes
// from the restored window.
void frmHelskjerm::VisKnapper()
{
    if (shbTopp_->isHidden()) {
        setWindowFlag(Qt::FramelessWindowHint, false);
        setWindowState(windowState() & ~Qt::WindowMaximized);
        platform::PlaceWindow(*this, vinduRamme_, vinduStorrelse_);
        shbTopp_->setGeometry(0, 0, width(), VerktoyHoyde);
        shbTopp_->show();
        toppHoyde_ = VerktoyHoyde + 2;
        PlasserBilde();
        QAction* punkt = Meny(QStringLiteral("mnuMenyFullskjerm"));
        punkt->setData(QString());
        punkt->setText(QStringLiteral("Vis i &fullskjerm\t[Page Up]"));
    }
    showNormal();
}

// Masks and zoom exclude each other: the zoom button is released and disabled while masking is on.
// Switching on sets only the state and the menu tick here; switching off also hides the masks.
void frmHelskjerm::Masker()
{
    zqbTopp_[19]->setValue(false);
    zqbTopp_[19]->setEnabled(false);
    maskering_ = zqbTopp_[10]->Value();
    Meny(QStringLiteral("mnuMenyMasker"))->setChecked(maskering_);
    if (!maskering_) {
        SkjulMasker();
        picVis_->unsetCursor();
        zqbTopp_[19]->setEnabled(true);
    }
}

void frmHelskjerm::Zoomknapp()
{
    if (zqbTopp_[19]->Value()) {
        ArmerZoom();
        return;
    }
    picVis_->unsetCursor();
    zoomKlar_ = false;
}

void frmHelskjerm::Vend(qint16 iKode)
{
    vending_.Vend(iKode);
}

void frmHelskjerm::TrykkKnapp(int i)
{
    zqbTopp_[size_t(i)]->setValue(true);
}

void frmHelskjerm::VekslKnapp(int i)
{
    zqTButton* knapp = zqbTopp_[size_t(i)];
    knapp->setValue(!knapp->Value());
}

void frmHelskjerm::VelgEffekt(int iNr)
{
    effektNr_ = qint16(iNr);
    for (int i = 0; i < 4; ++i)
        Meny(QStringLiteral("mnuEffektType(%1)").arg(i))->setChecked(i == iNr);
}

void frmHelskjerm::VelgHastighet(int iSteg)
{
    effektStep_ = qint16(iSteg);
    const QString navn[3] = {QStringLiteral("mnuEffektSakte"), QStringLiteral("mnuEffektNormal"),
                             QStringLiteral("mnuEffektRask")};
    // The steps 10, 20 and 30 stand for slow, normal and fast: 20 matches at i = 1 and ticks
    // mnuEffektNormal.
    for (int i = 0; i < 3; ++i)
        Meny(navn[i])->setChecked((i + 1) * 10 == iSteg);
}

void frmHelskjerm::VelgTid(int iIndeks)
{
    for (QAction* punkt : mnuTid_->actions())
        punkt->setChecked(false);
    QAction* valgt = Meny(QStringLiteral("mnuTid(%1)").arg(iIndeks));
    // The item's data is the interval in milliseconds. Data that is no number reads as 0 and is
    // raised to 1, so intervall_ stays above the 0 that Aktiviser tests for.
    intervall_ = std::max(1, valgt->data().toInt());
    if (tmr1_->isActive())
        tmr1_->start(intervall_);
    valgt->setChecked(true);
    timerTid_ = qint16(iIndeks);
}

void frmHelskjerm::VisSortHvitt()
{
    QAction* punkt = Meny(QStringLiteral("mnuMenySortHvitt"));
    sortHvitt_ = !sortHvitt_;
    punkt->setChecked(sortHvitt_);
    // The working copy stays in colour and the size of the picture: a re-fit makes it black
    // and white again, and switching off decodes the file anew.
    if (sortHvitt_) {
        LagSortHvitt(picVis_);
    } else {
        Fullskjerm(-1);
    }
}

void frmHelskjerm::VisFilnavnBytt()
{
    visFilnavn_ = !visFilnavn_;
    Meny(QStringLiteral("mnuMenyFilnavn"))->setChecked(visFilnavn_);
    endretInnstilling_ = true;
    Fullskjerm2();
}

void frmHelskjerm::AutoRoterBytt()
{
    autoRoter_ = !autoRoter_;
    Meny(QStringLiteral("mnuMenyAutoRoter"))->setChecked(autoRoter_);
    endretInnstilling_ = true;
}

// Every deletion asks first, whatever volume the picture lies on, unless the user chose in
// the delete dialog to be asked no more.
void frmHelskjerm::SlettBilde()
{
    if (tmr1_->isActive() || AntallBilder() == 0)
        return;
    // Both are switched off while the file and the list change, and on again at the end. A return
    // between the two places would leave them off.
    hoved_.Husholdning(false);
    hoved_.AutoOppdatering(false);
    const SlettSvar svar = LesBool(innstilling::SlettBekreft)
                               ? SlettSvar{true, false, true}
                               : Vinduer().Slett.apne(hoved_, {FinnFilnavn(bildefil_), 1});
    if (svar.OK)
        DeleteFiles(bildefil_ + QChar(0) + QChar(0), svar.UtenBekreftelse ? -1 : 0, svar.Permanent ? -1 : 0,
                    this);
    // Success is judged by the file being gone, not by the answer given: after a refusal or a
    // failed deletion the list and the picture stay as they are.
    if (!FilEllerMappeFinnes(bildefil_)) {
        // The picture that takes the deleted one's place in the list is shown next, or the new
        // last one.
        qint32 plass = AntallBilder();
        for (qint32 i = AntallBilder(); i >= 1; --i) {
            if (lstListe_->GetFile(i) == bildefil_) {
                lstListe_->RemoveFile(i);
                plass = i;
                break;
            }
        }
        if (AntallBilder() == 0) {
            bildefil_.clear();
            bildeNr_ = 0;
            PersistentSurface::Clear(picVis_);
            SkjulFilnavn();
            DeaktiverAlle(QStringLiteral("Listen er tom"));
        } else {
            // With picture 3 of 5 deleted, plass is 3 and the former fourth is shown; with picture
            // 5 deleted, 5 is cut to the 4 that are left.
            bildeNr_ = qint16(std::min(plass, AntallBilder()));
            bildefil_ = lstListe_->GetFile(bildeNr_);
            Kommando(QStringLiteral("refresh"));
        }
    }
    hoved_.SjekkListe(-1);
    hoved_.Husholdning(true);
    hoved_.AutoOppdatering(true);
}

void frmHelskjerm::keyPressEvent(QKeyEvent* hendelse)
{
    if (!TastNed(hendelse->key(), hendelse->modifiers()))
        QWidget::keyPressEvent(hendelse);
}

// A key held down sends repeated releases, which must not put the zoom tool away while Z is still
// held. The real release of any key does.
void frmHelskjerm::keyReleaseEvent(QKeyEvent* hendelse)
{
    if (hendelse->isAutoRepeat())
        return;
    DesarmerZoom();
}

// Returns whether the key was used, and keyPressEvent passes the others on. The first group works
// with an empty list too, the second acts on the picture and needs one, and the third moves or
// runs the show and needs two.
bool frmHelskjerm::TastNed(int iTast, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers)
    const qint32 antall = AntallBilder();
    switch (iTast) {
    case Qt::Key_Escape:
        if (isMaximized() || isMinimized()) {
            shbTopp_->hide();
            shbTopp_->move(0, 0);
            Kommando(QStringLiteral("vis knapper"));
            showNormal();
        } else {
            hide();
            if (QWidget* eier = hoved_.Eier())
                eier->update();
            close();
        }
        return true;
    case Qt::Key_PageUp:
        Kommando(QStringLiteral("fullskjerm"));
        return true;
    case Qt::Key_PageDown:
        Kommando(QStringLiteral("vis knapper"));
        return true;
    case Qt::Key_Delete:
        Kommando(QStringLiteral("slett"));
        return true;
    case Qt::Key_F1:
        hoved_.VisHjelp(QStringLiteral("Bildevisning.rtf"));
        return true;
    case Qt::Key_L:
        VekslKnapp(18);
        return true;
    default:
        break;
    }
    if (antall >= 1) {
        switch (iTast) {
        case Qt::Key_Z:
            ArmerZoom();
            return true;
        case Qt::Key_S:
            VisSortHvitt();
            return true;
        case Qt::Key_F:
            VisFilnavnBytt();
            return true;
        case Qt::Key_M:
            VekslKnapp(10);
            return true;
        case Qt::Key_O:
        case Qt::Key_E:
        case Qt::Key_V:
        case Qt::Key_H: {
            // Qt's code for a letter key is the capital letter's own, so the letter's place in the
            // string becomes the turning code: O gives 0, H gives 3. The order has to follow
            // Bildevending's codes.
            const QString koder = QStringLiteral("OEVH");
            Vend(qint16(koder.indexOf(QChar(iTast))));
            return true;
        }
        case Qt::Key_F5:
            Fullskjerm(-1);
            return true;
        case Qt::Key_Period:
            picVis_->setVisible(!picVis_->isVisible());
            return true;
        default:
            break;
        }
    }
    if (antall >= 2) {
        switch (iTast) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            TrykkKnapp(0);
            return true;
        case Qt::Key_Pause:
            TrykkKnapp(1);
            return true;
        case Qt::Key_Space:
            Kommando(QStringLiteral("stopp"));
            return true;
        case Qt::Key_Left:
            Kommando(QStringLiteral("tilbake"));
            return true;
        case Qt::Key_Up:
            Kommando(QStringLiteral("forrige"));
            return true;
        case Qt::Key_Right:
            Kommando(QStringLiteral("frem"));
            return true;
        case Qt::Key_Down:
            if (picListe_->isHidden())
                Kommando(QStringLiteral("neste"));
            return true;
        default:
            break;
        }
    }
    return false;
}

// The toolbar over the picture in full screen: in front, at the top, not taking any room.
void frmHelskjerm::VisVerktoylinjeOverBildet()
{
    tmrGli_->stop();
    shbTopp_->setGeometry(0, 0, width(), VerktoyHoyde);
    shbTopp_->show();
    shbTopp_->raise();
}

// Takes one step of the slide that tmrGli_ times: 2 pixels up, so from 0 the bar reaches -30 after
// 15 steps. There the timer stops, and the bar is hidden and moved back to the top for the next
// showing.
void frmHelskjerm::GlVerktoylinjeBort()
{
    shbTopp_->move(0, shbTopp_->y() - 2);
    picVis_->update();
    if (shbTopp_->y() > -VerktoyHoyde)
        return;
    tmrGli_->stop();
    shbTopp_->hide();
    shbTopp_->move(0, 0);
}

} // namespace brisna
