/*
 * Plays an audio CD by sending text commands to the device under the alias "cd" and reading its
 * text replies. Form_Load opens the device and starts Timer1, whose ticks run Update; through
 * oppdaterEnGang that loads a newly found disc, reads the position into iSpor_, iMin_ and iSek_
 * and refreshes the display. The click handlers send commands and set the shared flags and
 * indicators, and some poll at once instead of waiting for the tick. Track commands and position
 * replies count on the tmsf time format, so a switch to milliseconds must be followed by a switch
 * back.
 */
#include "rondel/frmCD.h"

#include "rondel/BildeKnapp.h"
#include "rondel/Module1.h"
#include "rondel/modSlider.h"

#include "platform/media/CdDevice.h"
#include "platform/media/MciSender.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <cmath>

namespace rondel {

namespace {

constexpr int VanligIntervall = 900;
// Milliseconds between polls while an A-B loop runs: the jump back to A can come no sooner than
// the poll that sees B passed.
constexpr int ABIntervall = 10;
// Replies that do not read as numbers are asked again this many times in a row.
constexpr int MaksForsok = 3;

QString ToSifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString frmCD::SporTekst(int nSpor, const QString& sLengde)
{
    return QStringLiteral("Spor ") + ToSifre(nSpor) + QStringLiteral(".  (") + sLengde.left(5) + u')';
}

QString frmCD::Varighet(qint64 sekunder, bool medTimer)
{
    // Negative input counts as 0. 3725 seconds give "1:02:05" with hours and "02:05" without,
    // where the whole hours are dropped.
    const qint64 s = std::max<qint64>(sekunder, 0);
    const QString minSek = ToSifre(int(s / 60 % 60)) + u':' + ToSifre(int(s % 60));
    return medTimer ? QString::number(s / 3600) + u':' + minSek : minSek;
}

int frmCD::Tall(const QString& sSvar, int nFra, int nAntall)
{
    bool ok = false;
    // nFra counts from 1, mid() from 0. From "03:01:25:10", Tall(svar, 4, 2) takes "01" and
    // returns 1; an empty or short reply fails the conversion and throws.
    const int n = sSvar.mid(nFra - 1, nAntall).trimmed().toInt(&ok);
    if (!ok)
        throw UlesbartSvar{};
    return n;
}

QString frmCD::Enhetslinje()
{
    const QString enhet = platform::CdDevice::current().source();
    return QStringLiteral("Enhet: ") +
           (enhet.isEmpty() ? QStringLiteral("standard CD-stasjon (ingen funnet)") : enhet);
}

bool frmCD::MCI_Send(const QString& sKommando, bool bVisFeil)
{
    // The code stays in lFeil_ after the call, since Form_Load builds its own message from it.
    // status() leaves lFeil_ alone.
    lFeil_ = mci_.sendString(sKommando);
    if (lFeil_ != 0 && bVisFeil)
        platform::MsgBox(mci_.errorString(lFeil_), platform::vbOKOnly, Tittel, this);
    return lFeil_ == 0;
}

QString frmCD::status(const QString& sKommando)
{
    QString svar;
    mci_.sendString(sKommando, &svar);
    return svar.left(30);
}

bool frmCD::Form_Load()
{
    if (!MCI_Send(QStringLiteral("open cdaudio alias cd wait shareable"), false)) {
        // The device's reason alone does not say what is missing: the drive tried is named too.
        platform::MsgBox(mci_.errorString(lFeil_) + u'\n' + Enhetslinje(), platform::vbOKOnly, Tittel, this);
        return false;
    }
    // The replies are cut up by tmsf positions from here on, and a bare track number in a seek or
    // play means that track's start.
    MCI_Send(QStringLiteral("set cd time format tmsf wait"), true);
    Timer1.start(VanligIntervall);
    return true;
}

void frmCD::Update()
{
    try {
        oppdaterEnGang();
        iForsok_ = 0;
    } catch (const UlesbartSvar&) {
        // An unreadable reply: stop at the disc's start and look again, a few times only.
        MCI_Send(QStringLiteral("stop cd wait"), false);
        MCI_Send(QStringLiteral("seek cd to 1"), false);
        bSpiller_ = false;
        // The call repeats itself on unreadable replies: failures one and two look again at once,
        // the third resets the count, stops the timer and logs the error. A pass that succeeds
        // also resets the count, so only failures in a row add up.
        if (++iForsok_ < MaksForsok) {
            Update();
            return;
        }
        iForsok_ = 0;
        Timer1.stop();
        FeilRegistrer(objectName(), QStringLiteral("General_Update"), 13,
                      QStringLiteral("CD-spilleren gir svar som ikke kan leses."));
    } catch (const std::exception& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_Update"), 0, QString::fromUtf8(feil.what()));
    }
}

void frmCD::oppdaterEnGang()
{
    if (!status(QStringLiteral("status cd media present")).startsWith(QLatin1String("true"))) {
        ingenPlate();
        return;
    }
    if (!bLastet_ && !lastPlate())
        return;
    if (lstSpor->count() > 0)
        lstSpor->setCurrentRow(iSpor_ - 1);
    // During a drag on the seek bar the time window shows the point under the mouse, so the
    // position is not read over it.
    if (!bDrar_) {
        const QString svar = status(QStringLiteral("status cd position"));
        iSpor_ = Tall(svar, 1, 2);
        // With track repeat on, a position past the track last shown means that track has run out.
        // If 3 was shown and the device is now at 4, it seeks back to 3 and plays. The return
        // comes before visPosisjon, so iSporVist_ stays 3 for the next comparison. bSkip_ marks a
        // change of track the user asked for.
        if (!bSkip_ && iSporVist_ < iSpor_ && iRepeat_ == 2) {
            MCI_Send(QStringLiteral("seek cd to %1").arg(iSpor_ - 1), true);
            Play_Click();
            return;
        }
        bSkip_ = false;
        iMin_ = Tall(svar, 4, 2);
        iSek_ = Tall(svar, 7, 2);
        visPosisjon();
    }
    // A running loop leaves the device in milliseconds; tegnSokelinje puts tmsf back. Skipping
    // that during a drag is harmless to the format, because the press that began the drag
    // cancelled the loop.
    abLokke();
    visSpilletid();
    if (!bDrar_)
        tegnSokelinje();
    bSpiller_ = status(QStringLiteral("status cd mode")).left(7) == QLatin1String("playing");
    sluttPaPlate();
}

void frmCD::ingenPlate()
{
    // This stands before the test of bLastet_ because a data disc enables eject without ever being
    // loaded.
    eject->setEnabled(false);
    if (!bLastet_)
        return;
    settKnapper(false);
    bLastet_ = false;
    bSpiller_ = false;
    TimeWindow->clear();
    TrackTime->clear();
    TrackWindow->clear();
    settStatus({});
    lblSpilletid->setText(QStringLiteral("Venter på CD..."));
    TotalPlay->clear();
    visTotaltid(false);
}

void frmCD::visTotaltid(bool vis)
{
    TotalPlay->setVisible(vis);
    // Without the total the label runs to TotalPlay's right edge. With the places set in
    // lagKontroller it is 96 - 46 = 50 pixels wide beside the total and 142 - 46 = 96 without it.
    const int slutt = vis ? TotalPlay->x() : TotalPlay->geometry().right() + 1;
    lblSpilletid->resize(slutt - lblSpilletid->x(), lblSpilletid->height());
}

bool frmCD::lastPlate()
{
    iAntallSpor_ = Tall(status(QStringLiteral("status cd number of tracks wait")), 1, 2);
    // Enabled before the tracks are looked at, so that a disc without sound can be ejected too.
    eject->setEnabled(true);
    // A data disc is known by its tracks' kinds: it plays when one track holds sound.
    bool lyd = false;
    for (int n = 1; n <= iAntallSpor_ && !lyd; ++n)
        lyd = status(QStringLiteral("status cd type track %1").arg(n)) == QLatin1String("audio");
    if (!lyd)
        return false;
    const QString lengde = status(QStringLiteral("status cd length wait"));
    // A length of "47:12:05" gives 47 * 60 + 12 = 2832 seconds, shown as "0:47:12"; the frames are
    // left out.
    TotalPlay->setText(Varighet(Tall(lengde, 1, 2) * 60 + Tall(lengde, 4, 2), true));
    visTotaltid(true);
    sSporLengde_.clear();
    for (int n = 1; n <= iAntallSpor_; ++n)
        sSporLengde_ << status(QStringLiteral("status cd length track %1").arg(n));
    settKnapper(true);
    bLastet_ = true;
    bool ok = false;
    // The tenth and eleventh characters of the command line. Missing or not a number, they leave
    // track 1 as the start.
    const int start = kommandolinje_.mid(9, 2).trimmed().toInt(&ok);
    iSpor_ = ok ? start : 1;
    MCI_Send(QStringLiteral("seek cd to %1").arg(iSpor_), true);
    Play_Click();
    return true;
}

void frmCD::visPosisjon()
{
    TrackWindow->setText(QStringLiteral("Spor (") + ToSifre(iSpor_) + u'-' + QString::number(iAntallSpor_) +
                         QStringLiteral(") "));
    TimeWindow->setText(ToSifre(iMin_) + u':' + ToSifre(iSek_));
    TrackTime->setText(sSporLengde_.value(iSpor_ - 1).left(5));
    // Read back from the text just set: in "Spor (03-12) " the characters 7 and 8 are "03". Track
    // repeat compares the next position with this value.
    iSporVist_ = Tall(TrackWindow->text(), 7, 2);
}

void frmCD::abLokke()
{
    // A loop marked from the disc's very start (A = 0) runs as well: the loop stands by its state.
    if (iAB_ != 2 || lA_ >= lB_)
        return;
    MCI_Send(QStringLiteral("set cd time format ms wait"), true);
    bool ok = false;
    // A reply that is no number leaves ok false, and the loop waits for the next poll rather than
    // jumping.
    const qint64 posisjon = status(QStringLiteral("status cd position")).toLongLong(&ok);
    if (ok && posisjon >= lB_)
        MCI_Send(QStringLiteral("play cd from %1 to %2").arg(lA_).arg(lB_), true);
}

void frmCD::visSpilletid()
{
    qint64 minutter = 0, sekunder = 0;
    // Adds the lengths of the tracks before the current one to the time within it. With 04:12 and
    // 03:50 behind it and 01:05 into track 3, that is 8 minutes and 67 seconds, shown as
    // "0:09:07".
    for (int n = 1; n < iSpor_; ++n) {
        minutter += Tall(sSporLengde_.value(n - 1), 1, 2);
        sekunder += Tall(sSporLengde_.value(n - 1), 4, 2);
    }
    lblSpilletid->setText(Varighet((minutter + iMin_) * 60 + sekunder + iSek_, true));
}

void frmCD::tegnSokelinje()
{
    MCI_Send(QStringLiteral("set cd time format ms wait"), true);
    const qint64 posisjon = status(QStringLiteral("status cd position")).toLongLong();
    // Both positions count from the disc's start, so their difference is the time within the
    // track. Unreadable numbers count as 0 here and do not throw.
    const qint64 start = status(QStringLiteral("status cd position track %1").arg(iSpor_)).toLongLong();
    const qint64 lengde = status(QStringLiteral("status cd length track %1").arg(iSpor_)).toLongLong();
    modSlider::DrawLevel(picGraf, qint32(posisjon - start), qint32(lengde), 0, true);
    MCI_Send(QStringLiteral("set cd time format tmsf wait"), true);
}

void frmCD::sluttPaPlate()
{
    // The disc has run out when the device is silent on the last track while the indicator still
    // says "play"; a pause or stop by the user has changed the indicator.
    if (bSpiller_ || iSpor_ != iAntallSpor_ || statusBilde_ != QLatin1String("play"))
        return;
    if (iRepeat_ == 1) {
        MCI_Send(QStringLiteral("seek cd to 1"), true);
        Play_Click();
    } else if (iRepeat_ == 0) {
        // stopbtn_Click seeks to iSpor_, so this must be set first. It also changes the indicator
        // to "stop" before it polls, which keeps that inner poll from coming here again.
        iSpor_ = 1;
        stopbtn_Click();
    }
}

void frmCD::settKnapper(bool bPaa)
{
    // Eject is left out: it follows the presence of a disc, not whether the disc can be played.
    for (QWidget* knapp :
         {static_cast<QWidget*>(play), static_cast<QWidget*>(pause), static_cast<QWidget*>(ftrack),
          static_cast<QWidget*>(btrack), static_cast<QWidget*>(stopbtn), static_cast<QWidget*>(spor),
          static_cast<QWidget*>(lyd), static_cast<QWidget*>(imgLukk2)})
        knapp->setEnabled(bPaa);
}

void frmCD::settStatus(const QString& sBilde)
{
    statusBilde_ = sBilde;
    imgStatus->setPixmap(imlCD.value(sBilde));
}

void frmCD::settRepeatBilde(const QString& sBilde)
{
    repeatBilde_ = sBilde;
    imgRepStatus->setPixmap(imlCD.value(sBilde));
}

void frmCD::Play_Click()
{
    picGraf->setFocus();
    MCI_Send(QStringLiteral("play cd"), true);
    // Set without waiting for a poll, so that a track button pressed right after this sends "play"
    // and not "seek".
    bSpiller_ = true;
    settStatus(QStringLiteral("play"));
}

void frmCD::pause_Click()
{
    picGraf->setFocus();
    MCI_Send(QStringLiteral("pause cd"), true);
    bSpiller_ = false;
    settStatus(QStringLiteral("pause"));
    Update();
}

void frmCD::stopbtn_Click()
{
    picGraf->setFocus();
    AvbrytAB();
    MCI_Send(QStringLiteral("stop cd wait"), true);
    MCI_Send(QStringLiteral("seek cd to %1 wait").arg(iSpor_), true);
    // Must precede Update: a stopped device on the last track with the indicator at "play" would
    // be taken for the end of the disc.
    settStatus(QStringLiteral("stop"));
    bSpiller_ = false;
    Update();
}

void frmCD::ftrack_Click()
{
    picGraf->setFocus();
    // Keeps track repeat from pulling the player back; the next position read clears it.
    bSkip_ = true;
    AvbrytAB();
    if (iSpor_ < iAntallSpor_)
        MCI_Send(
            (bSpiller_ ? QStringLiteral("play cd from %1") : QStringLiteral("seek cd to %1")).arg(iSpor_ + 1),
            true);
    else
        MCI_Send(QStringLiteral("seek cd to 1"), true);
}

void frmCD::btrack_Click()
{
    picGraf->setFocus();
    AvbrytAB();
    // Goes to the start of the current track, or one track back when the last poll read 00:00.
    // Track 4 at 01:10 restarts 4, at 00:00 it gives 3, and track 1 at 00:00 gives the last track.
    int maal = iSpor_;
    if (iMin_ == 0 && iSek_ == 0)
        maal = iSpor_ > 1 ? iSpor_ - 1 : iAntallSpor_;
    MCI_Send((bSpiller_ ? QStringLiteral("play cd from %1") : QStringLiteral("seek cd to %1")).arg(maal),
             true);
    Update();
}

void frmCD::GaTilSpor(int nSpor)
{
    picGraf->setFocus();
    // A chosen track is no track that ended: track repeat leaves it alone.
    bSkip_ = true;
    AvbrytAB();
    MCI_Send((bSpiller_ ? QStringLiteral("play cd from %1") : QStringLiteral("seek cd to %1")).arg(nSpor),
             true);
}

void frmCD::eject_Click()
{
    picGraf->setFocus();
    MCI_Send(QStringLiteral("set cd door open"), true);
    Update();
}

void frmCD::lyd_Click()
{
    picGraf->setFocus();
    if (bMute_) {
        MCI_Send(QStringLiteral("set cd audio all on"), false);
        lyd->setPicture(imlCD.value(QStringLiteral("lyd")));
    } else {
        MCI_Send(QStringLiteral("set cd audio all off"), false);
        lyd->setPicture(imlCD.value(QStringLiteral("lydav")));
    }
    bMute_ = !bMute_;
}

void frmCD::chkRepeat_Click(int nIndex)
{
    picGraf->setFocus();
    // Pressing one box clears the other.
    if (chkRepeat[nIndex]->isChecked())
        chkRepeat[1 - nIndex]->setChecked(false);
    // The mode is derived afresh from the boxes: 0 none, 1 album, 2 track. Setting the other box
    // by setChecked emits no clicked signal, so this handler is not entered twice.
    iRepeat_ = 0;
    settRepeatBilde({});
    if (chkRepeat[0]->isChecked()) {
        iRepeat_ = 1;
        settRepeatBilde(QStringLiteral("repeatalbum"));
    } else if (chkRepeat[1]->isChecked()) {
        iRepeat_ = 2;
        settRepeatBilde(QStringLiteral("repeatspor"));
    }
}

void frmCD::cmdRepeatAB_Click()
{
    picGraf->setFocus();
    MCI_Send(QStringLiteral("set cd time format ms wait"), true);
    const qint64 posisjon = status(QStringLiteral("status cd position")).toLongLong();
    MCI_Send(QStringLiteral("set cd time format tmsf wait"), true);
    for (BildeKnapp* boks : chkRepeat) {
        boks->setChecked(false);
        boks->setEnabled(false);
    }
    // Successive presses mark A, mark B and start the loop, then end it. iAB_ holds the step, and
    // abLokke acts in state 2 alone.
    if (iAB_ == 0) {
        lA_ = posisjon;
        settRepeatBilde(QStringLiteral("repeata"));
        iAB_ = 1;
    } else if (iAB_ == 1) {
        lB_ = posisjon;
        settRepeatBilde(QStringLiteral("repeatab"));
        iAB_ = 2;
        Timer1.setInterval(ABIntervall);
    } else {
        settRepeatBilde({});
        iAB_ = 0;
        lA_ = lB_ = 0;
        Timer1.setInterval(VanligIntervall);
        // The loop's play command had B as its end; pausing and playing without an end lets the
        // disc run on. iAB_ is already 0, so the poll inside pause_Click does not jump back to A.
        pause_Click();
        Play_Click();
        for (BildeKnapp* boks : chkRepeat)
            boks->setEnabled(true);
    }
}

void frmCD::AvbrytAB()
{
    // Leaving early keeps the picture of an album or track repeat, which the lines below would
    // clear.
    if (iAB_ == 0)
        return;
    iAB_ = 0;
    lA_ = lB_ = 0;
    for (BildeKnapp* boks : chkRepeat)
        boks->setEnabled(true);
    settRepeatBilde({});
    Timer1.setInterval(VanligIntervall);
}

void frmCD::sokMus(int x, bool bSlipp)
{
    const int bredde = picGraf->width();
    // A drag can leave the bar on either side; the point is held within 0 and the width.
    const int punkt = std::clamp(x, 0, bredde);
    modSlider::DrawLevel(picGraf, punkt, bredde, 0, true);
    const double prosent = modSlider::GetPercent(punkt, bredde);
    MCI_Send(QStringLiteral("set cd time format milliseconds"), true);
    const qint64 lengde = status(QStringLiteral("status cd length track %1").arg(iSpor_)).toLongLong();
    // Half of a track of 240000 ms gives 120000 ms, which the drag shows as "02:00".
    const qint64 ms = std::llround(double(lengde) * prosent / 100);
    // While the mouse is held the display alone follows; the device is moved on release. Both ways
    // out restore tmsf.
    if (!bSlipp) {
        TimeWindow->setText(Varighet(ms / 1000, false));
        MCI_Send(QStringLiteral("set cd time format tmsf"), true);
        return;
    }
    const qint64 start = status(QStringLiteral("status cd position track %1").arg(iSpor_)).toLongLong();
    MCI_Send(
        (bSpiller_ ? QStringLiteral("play cd from %1") : QStringLiteral("seek cd to %1")).arg(start + ms),
        false);
    MCI_Send(QStringLiteral("set cd time format tmsf"), true);
    Update();
}

} // namespace rondel
