/*
 * Plays one media file at a time by turning clicks, seek-bar moves and timer ticks into command
 * strings for a media device, and shows the device's replies in the window. A file change closes
 * the old device, then runs MCI_Open, MCI_Where and MCI_Put before play, all through the shared
 * Alias. While tmrProgress runs, Update reads the device's state, sets the buttons and decides
 * what follows when a file has ended. Pause, stop and file changes do their work in a callback
 * after a fade-out, so with a readable volume the handler returns before the change has happened.
 */
#include "brisna/media/FilmMotor.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/media/Tidstekst.h"
#include "brisna/media/modVolume.h"
#include "controls/modSlider.h"
#include "platform/media/MciSender.h"
#include "platform/media/MciWindows.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

namespace brisna {

namespace {

using K = FilmKontroll;

const QString Modul = QStringLiteral("frmFilm");

// The child-window style the video window is opened with.
constexpr qint64 BarnevinduStil = 1073741824;

const QString MenyStart = QStringLiteral("&Start\t[Enter]");
const QString MenyPause = QStringLiteral("&Pause\t[Pause]");

// The number a reply starts with, as the system reads one out of a text; nullopt when
// it starts with none.
std::optional<qint64> LedendeTall(const QString& tekst)
{
    // The number must come first, after blanks at most: " -12 px" gives -12, while "px 12" gives
    // nullopt.
    static const QRegularExpression tall(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch treff = tall.match(tekst);
    if (!treff.hasMatch())
        return std::nullopt;
    // Digits too large for 64 bits make toLongLong return 0, so such a reply counts as 0 and not
    // as nullopt.
    return treff.captured(1).toLongLong();
}

// A reply read as a truth value: "true" or "false" in any case, or a number (0 false);
// nullopt for anything else.
std::optional<bool> SomBoolsk(const QString& tekst)
{
    const QString ord = tekst.trimmed().toLower();
    if (ord == QLatin1String("true"))
        return true;
    if (ord == QLatin1String("false"))
        return false;
    bool ok = false;
    const double tall = ord.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return tall != 0;
}

QString Tid(qint64 ms)
{
    return Tidstekst(SekunderAvMs(ms));
}

} // namespace

FilmMotor::FilmMotor(iFilmVisning& visning, platform::MciSender& mci, QObject* parent)
    : QObject(parent), LesVolum(&GetWaveVolume), SettVolum(&SetWaveVolume), visning_(visning), mci_(mci)
{
    // The first tick comes after 1 ms so that the window is brought up to date at once. The
    // interval goes to 900 before Update runs, not after, because Update may set it back to 1 when
    // an A-B stretch starts over.
    tmrProgress.setInterval(1);
    connect(&tmrProgress, &QTimer::timeout, this, [this] {
        tmrProgress.setInterval(900);
        Update();
    });
    tmrSpole.setInterval(300);
    connect(&tmrSpole, &QTimer::timeout, this, &FilmMotor::MCI_Step);
    tmrFade_.setInterval(5);
    connect(&tmrFade_, &QTimer::timeout, this, &FilmMotor::FadeSteg);
}

// ---- Commands ----------------------------------------------------------------------------

bool FilmMotor::MCI_Send(const QString& sKommando, bool bVisFeil, QString* sSvar, const QString& sFil)
{
    const quint32 feil = mci_.sendString(sKommando, sSvar, sFil);
    if (feil != 0 && bVisFeil)
        platform::MsgBox(mci_.errorString(feil), platform::vbOKOnly);
    return feil == 0;
}

QString FilmMotor::NyttAlias() const
{
    // The bound is exclusive, so the alias is a number from 0 to 998. Being digits only, it cannot
    // collide with the fixed word that FinnLengdeMs opens its files under.
    return QString::number(QRandomGenerator::global()->bounded(999));
}

// Opens AktivFil under a new alias and fills in length, seek range and speed buttons. Alias is
// overwritten here and is the only handle to the device, so a caller must run MCI_Close first or
// the old device can no longer be addressed. Returns false with the controls disabled when no
// device type takes the file.
bool FilmMotor::MCI_Open()
{
    visning_.TomFilmOmrade();
    visning_.StoppTagVisning();
    NullstillAB();
    const QString endelse = FinnFilendelsen(AktivFil);
    Alias = NyttAlias();
    // The path travels as a separate argument and not inside the command text. Errors stay silent
    // because a failed type may be followed by another try.
    const auto apne = [this](const QString& type) {
        return MCI_Send(QStringLiteral("Open type %1 alias %2 parent %3 Style %4 wait")
                            .arg(type, Alias)
                            .arg(platform::MciWindowHandle(visning_.FilmOmrade()))
                            .arg(BarnevinduStil),
                        false, nullptr, AktivFil);
    };
    // An AVI file is tried as aviVideo first and falls back to MPEGVideo; other files go straight
    // to MPEGVideo.
    bool apnet = endelse == QLatin1String("AVI") && apne(QStringLiteral("aviVideo"));
    apnet = apnet || apne(QStringLiteral("MPEGVideo"));
    if (apnet) {
        // A new device knows nothing of the speed chosen earlier, so it is sent again: a Hastighet
        // of 200 gives speed 1200.
        MCI_Send(QStringLiteral("set %1 speed %2").arg(Alias).arg(1000 + Hastighet), true);
        // The frame format is set just to learn whether the device accepts it, which decides if
        // the single-frame buttons are enabled. The next command must switch back to milliseconds
        // before MCI_Length reads, since lengths and positions are handled in milliseconds
        // everywhere else.
        BilderFinnes = MCI_Send("set " + Alias + " time format frames wait", false);
        MCI_Send("set " + Alias + " time format milliseconds", true);
        visning_.SettTekst(K::shbTimeBox, FinnFilnavn(AktivFil));
        Lengde = MCI_Length();
        visning_.SettTekst(K::lblTotal, Tid(Lengde));
        // The seek bar counts whole seconds, while Lengde stays in milliseconds.
        visning_.SettMaks(K::jsl1, qint32(SekunderAvMs(Lengde)));
        for (const K knapp : {K::cmdSpeed0, K::cmdSpeed1, K::cmdSpeed2})
            visning_.Aktiver(knapp, true);
        if (endelse == QLatin1String("MP3")) {
            visning_.StartTagVisning(AktivFil);
        } else if (QStringList{"WMA", "WMV", "ASX", "ASF"}.contains(endelse)) {
            // For these formats the speed buttons just enabled are turned off again.
            for (const K knapp : {K::cmdSpeed0, K::cmdSpeed1, K::cmdSpeed2})
                visning_.Aktiver(knapp, false);
        }
        return true;
    }
    DeaktiverKnapper();
    // With no file chosen the failure stays quiet: the controls are disabled, but no explanation
    // is written into the video area.
    if (AktivFil.isEmpty())
        return false;
    visning_.SkrivIFilmOmrade({
        FinnFilnavn(AktivFil) + QStringLiteral("Fikk ikke åpnet filen...  "),
        QStringLiteral("Det kan være flere grunner til dette..."),
        QStringLiteral("-Formatet støttes ikke."),
        QStringLiteral("-Det kan være feil på filen."),
        QStringLiteral("-Manglende lisensnøkkel for beskyttet melodi."),
        QString(),
        QStringLiteral("NB. Avspilleren bruker kodekene i mediebiblioteket (libmpv med FFmpeg);"),
        QStringLiteral("et format den ikke har kodek for, kan ikke spilles av."),
    });
    return false;
}

void FilmMotor::DeaktiverKnapper()
{
    for (const K kontroll : {K::cmdPlay, K::cmdStopp, K::cmdNeste, K::cmdforrige, K::cmdTilbake, K::cmdFrem,
                             K::cmdSpeed0, K::cmdSpeed1, K::cmdSpeed2, K::cmdFullskjerm, K::chkStrekkFilm,
                             K::chkRepeatAB, K::chkRepeat, K::zqbRepeatAlt, K::jsl1})
        visning_.Aktiver(kontroll, false);
    visning_.StoppTagVisning();
    // Clearing this makes the next Update that finds media present go through its enabling branch
    // again.
    MediaTilstede = false;
    Spiller = false;
    visning_.SettTekst(K::shbTimeBox, QString());
    visning_.SettTekst(K::lblPos, QStringLiteral("0:00:00"));
    visning_.SettTekst(K::lblTotal, QStringLiteral("0:00:00"));
}

// Must run while Alias still names the device to close, so before MCI_Open. The error is not
// shown, because closing with nothing open is normal before the first file. The picture is hidden
// for the duration of the close.
void FilmMotor::MCI_Close()
{
    visning_.Vis(K::picFilm, false);
    MCI_Send("Close " + Alias + " wait", false);
    visning_.Vis(K::picFilm, true);
}

// Reads the video's own size for MCI_Put to scale from. A reply of "0 0 640 480" gives 640 by 480;
// a failed query falls back to 225 by 165, and a missing or unreadable part counts as 0.
void FilmMotor::MCI_Where()
{
    QString svar;
    if (!MCI_Send("Where " + Alias + " destination wait", false, &svar)) {
        FilmBredde = 225;
        FilmHoyde = 165;
        return;
    }
    // Left, top, width and height, separated by single blanks.
    const QStringList deler = svar.split(u' ');
    const std::optional<qint64> bredde = deler.size() > 2 ? LedendeTall(deler[2]) : std::nullopt;
    const std::optional<qint64> hoyde =
        deler.size() > 3 ? LedendeTall(deler.mid(3).join(u' ')) : std::nullopt;
    FilmBredde = qint32(bredde.value_or(0));
    FilmHoyde = qint32(hoyde.value_or(0));
}

// Centres the video in the area at the scale found below. With StartDivisor 1, a 320x240 video in
// a 400x300 area fits at once and gets x 40, y 30, sent as 316x236 after the 4 pixels are taken
// off.
void FilmMotor::MCI_Put()
{
    try {
        visning_.Vis(K::imgButton3, false);
        const QSize omrade = visning_.FilmOmradeStorrelse();
        // The smallest divisor from the start in steps of 0.005 that fits the video into the
        // area with its aspect kept: when stretching, the largest enlargement that fits.
        float d = StartDivisor;
        // Dividing both sides by the same d keeps the aspect. Starting at 0.001, a 320x240 video
        // in a 640x480 area stops near d = 0.501, about 639 pixels wide. The limit of 100 ends the
        // loop when the area is too small for any divisor, for example when it has no height.
        while (d <= 100) {
            if (omrade.width() >= FilmBredde / d && omrade.height() >= FilmHoyde / d)
                break;
            d += 0.005f;
        }
        qint64 x = 0, y = 0, w = 0, h = 0;
        if (d <= 100) {
            const double bredde = FilmBredde / d;
            const double hoyde = FilmHoyde / d;
            x = platform::RoundHalfEven((omrade.width() - bredde) / 2);
            y = platform::RoundHalfEven((omrade.height() - hoyde) / 2);
            w = platform::RoundHalfEven(bredde);
            h = platform::RoundHalfEven(hoyde);
        }
        if (MCI_Send(QStringLiteral("put %1 window at %2 %3 %4 %5 wait")
                         .arg(Alias)
                         .arg(x)
                         .arg(y)
                         .arg(w - 4)
                         .arg(h - 4),
                     false)) {
            // The button was hidden at the start and comes back only when the device took the
            // placement. "sizea" stands for an area exactly as large as the video itself.
            visning_.SettBilde(K::imgButton3, omrade == QSize(FilmBredde, FilmHoyde)
                                                  ? QStringLiteral("sizea")
                                                  : QStringLiteral("sizeb"));
            visning_.Vis(K::imgButton3, true);
        }
    } catch (const platform::VbError& feil) {
        // An error numbered 5 is dropped without a record; other numbers are registered.
        if (feil.number() != 5)
            FeilRegistrer(Modul, QStringLiteral("General_MCI_Put"), feil);
    }
}

// The position in milliseconds, provided the time format is milliseconds. A failed query gives -1,
// which keeps it apart from a real 0 at the start; a reply without a leading number gives 0.
qint32 FilmMotor::MCI_Position()
{
    QString svar;
    if (!MCI_Send("status " + Alias + " position", false, &svar))
        return -1;
    return qint32(LedendeTall(svar).value_or(0));
}

qint32 FilmMotor::MCI_Length()
{
    QString svar;
    if (!MCI_Send("status " + Alias + " length", false, &svar))
        return 0;
    return qint32(LedendeTall(svar).value_or(0));
}

// The step is counted in the current time format, so frames are set for the one command and
// milliseconds restored before the position is read. Leaving out the last switch would make later
// positions and seeks count frames.
void FilmMotor::MCI_Step()
{
    MCI_Send("set " + Alias + " time format frames", false);
    MCI_Send("step " + Alias + (Bakover ? " by 1 reverse wait" : " by 1 wait"), false);
    MCI_Send("set " + Alias + " time format milliseconds", true);
    VisPosisjonOgSokelinje();
}

// ---- Poll --------------------------------------------------------------------------------

void FilmMotor::AktiverAvspilling(bool aktiv)
{
    for (const K kontroll :
         {K::cmdPlay, K::cmdStopp, K::mnuMenyStart, K::mnuMenyStopp, K::cmdSpor, K::cmdFullskjerm,
          K::chkStrekkFilm, K::chkRepeatAB, K::chkRepeat, K::zqbRepeatAlt})
        visning_.Aktiver(kontroll, aktiv);
}

// One round of the poll. It handles media that has gone or just arrived, then refreshes row,
// position and buttons, then the A-B stretch, and last the end of the file. The early returns
// matter: the code at the bottom treats a device that is not playing as finished.
void FilmMotor::Update()
{
    try {
        QString svar;
        MCI_Send("status " + Alias + " media present", false, &svar);
        const std::optional<bool> tilstede = SomBoolsk(svar);
        if (!tilstede) {
            // A reply that is no truth value: the device is gone, nothing more to watch.
            tmrProgress.stop();
            return;
        }
        if (!*tilstede) {
            // The buttons are disabled once, when the media goes away, and not again on each tick.
            if (MediaTilstede) {
                for (const K kontroll :
                     {K::cmdPlay, K::cmdStopp, K::cmdNeste, K::cmdforrige, K::cmdTilbake, K::cmdFrem,
                      K::cmdSpor, K::cmdSpeed0, K::cmdSpeed1, K::cmdSpeed2, K::cmdFullskjerm,
                      K::chkStrekkFilm, K::chkRepeatAB, K::chkRepeat, K::zqbRepeatAlt})
                    visning_.Aktiver(kontroll, false);
                MediaTilstede = false;
                Spiller = false;
                AlleRaderHvite();
            }
            return;
        }
        if (!MediaTilstede) {
            if (AntallRader > 1) {
                for (const K kontroll : {K::cmdforrige, K::cmdNeste, K::mnuMenyForrige, K::mnuMenyNeste})
                    visning_.Aktiver(kontroll, true);
            }
            AktiverAvspilling(true);
            visning_.Aktiver(K::jsl1, true);
            MediaTilstede = true;
            AlleRaderHvite();
        }
        MCI_Send("status " + Alias + " mode", false, &svar);
        // Comparing seven characters lets the reply carry more text after the word.
        Spiller = svar.left(7) == QLatin1String("playing");
        for (int rad = 1; rad <= AntallRader; ++rad) {
            if (visning_.RadSti(rad) != AktivFil)
                continue;
            if (visning_.RadFarge(rad) != RadGronn)
                visning_.SettRadFarge(rad, RadGronn);
            // The loop goes on after a match, so when a path is listed twice both rows turn green
            // and AktivRad ends on the later one.
            AktivRad = qint16(rad);
        }
        visning_.Aktiver(K::cmdFrem, BilderFinnes);
        visning_.Aktiver(K::cmdTilbake, BilderFinnes);
        // During a drag just the time label is refreshed; setting the bar as well would pull it
        // away from the mouse.
        if (SokeDrag)
            VisPosisjon();
        else
            VisPosisjonOgSokelinje();
        const bool neste = AntallRader > 0 && AktivRad < AntallRader;
        visning_.Aktiver(K::cmdNeste, neste);
        visning_.Aktiver(K::mnuMenyNeste, neste);
        const bool forrige = !(AntallRader < 1 || AktivRad < 2);
        visning_.Aktiver(K::cmdforrige, forrige);
        visning_.Aktiver(K::mnuMenyForrige, forrige);

        // Both points marked, A before B: the stretch repeats, also when A is at the start.
        if (ABFase == 2 && PunktA < PunktB) {
            // The device was told to play up to B, so it stops there and has to be started again
            // from A. The 1 ms interval makes the next poll follow at once. The return below keeps
            // the stop at B from being taken as the end of the file.
            if (MCI_Position() >= PunktB) {
                tmrProgress.setInterval(1);
                MCI_Send(QStringLiteral("play %1 from %2 to %3").arg(Alias).arg(PunktA).arg(PunktB), true);
            }
            return;
        }
        // Pause, stop and frame stepping stop the poll themselves, so a device found idle here has
        // run to its end. Repeating the file comes first, then the single-file list, then the next
        // row, and last the end of the list.
        if (Spiller)
            return;
        if (RepeatEn) {
            MCI_Send("seek " + Alias + " to start wait", true);
            MCI_Send("Play " + Alias, true);
        } else if (AntallRader == 1) {
            if (visning_.Verdi(K::mnuMenyAutoLukk)) {
                visning_.LukkVindu();
                return;
            }
            TilStartOgPause();
            VisPosisjonOgSokelinje();
        } else if (AktivRad < AntallRader) {
            AlleRaderHvite();
            cmdNeste_Click();
        } else if (AktivRad == AntallRader) {
            if (visning_.Verdi(K::mnuMenyAutoLukk)) {
                visning_.LukkVindu();
                return;
            }
            if (visning_.Verdi(K::zqbRepeatAlt)) {
                // The row must be selected first, because SpillValgt reads the selection to find
                // the file.
                visning_.VelgRad(1);
                SpillValgt();
            } else {
                TilStartOgPause();
            }
            VisPosisjonOgSokelinje();
            AlleRaderHvite();
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Modul, QStringLiteral("General_Update"), feil);
    }
}

// Used when playback ends with nothing to follow. The poll stops first, since another tick would
// find the file idle and handle its end again.
void FilmMotor::TilStartOgPause()
{
    tmrProgress.stop();
    MCI_Send("seek " + Alias + " to 1 wait", true);
    SpillIkon(false);
    MCI_Send("Pause " + Alias, true);
}

// ---- Volume fades ------------------------------------------------------------------------

void FilmMotor::FadeVolume(int retning, qint32 volum, std::function<void()> deretter)
{
    FullforFade();
    if (volum < 0) {
        if (deretter)
            deretter();
        return;
    }
    fade_ = Fade{retning, volum, retning == -1 ? volum : 0, std::move(deretter)};
    tmrFade_.start();
}

void FilmMotor::FadeUtOgHvil(qint32 volum, std::function<void()> deretter)
{
    // The poll rests from the start of the fade, as it would behind a fade that held the
    // window: a tick while the fade runs would find the file still ended and move on again.
    tmrProgress.stop();
    FadeVolume(-1, volum, std::move(deretter));
}

// Sets one step per tick. Out from 5 sets 5, 3, 1 and then ends at 0; in to 5 sets 0, 2, 4 and
// then ends at 5, so an odd volume is still reached exactly. The timer runs only while fade_ holds
// a value, which the dereference relies on.
void FilmMotor::FadeSteg()
{
    Fade& fade = *fade_;
    const bool ferdig = fade.retning == -1 ? fade.x < 0 : fade.x > fade.volum;
    if (ferdig) {
        FullforFade();
        return;
    }
    SettVolum(QString::number(fade.x));
    fade.x += fade.retning == -1 ? -2 : 2;
}

void FilmMotor::FullforFade()
{
    if (!fade_)
        return;
    tmrFade_.stop();
    // The fade is moved out and fade_ cleared before the callback runs, because the callback may
    // start a fade of its own, as in jsl1_MouseUp. With fade_ still set, that call would finish
    // the same fade once more.
    Fade fade = std::move(*fade_);
    fade_.reset();
    SettVolum(QString::number(fade.retning == -1 ? 0 : fade.volum));
    if (fade.deretter)
        fade.deretter();
}

// ---- Play, pause, stop, next and previous ----------------------------------------------------

void FilmMotor::SpillIkon(bool pause)
{
    visning_.SettBilde(K::cmdPlay,
                       pause ? QStringLiteral("Media_pause.png") : QStringLiteral("Media_play.png"));
    visning_.SettTooltip(K::cmdPlay, pause ? QStringLiteral("Pause") : QStringLiteral("Start"));
    visning_.SettTekst(K::mnuMenyStart, pause ? MenyPause : MenyStart);
}

void FilmMotor::cmdPlay_Click()
{
    if (!Spiller) {
        SpillGren();
        return;
    }
    // The level is read before the fade takes it to 0, and the callback puts it back after the
    // device has paused; the other way round the sound would jump up for a moment.
    const qint32 v = LesVolum();
    FadeUtOgHvil(v, [this, v] {
        Spiller = false;
        tmrProgress.stop();
        SpillIkon(false);
        MCI_Send("Pause " + Alias, true);
        SettVolum(QString::number(v));
    });
}

// Starts or resumes the open file at volume 0 and fades in to the level found on entry. A caller
// that has just faded out must therefore restore the volume first, or the fade would lead to 0.
void FilmMotor::SpillGren()
{
    const qint32 v = LesVolum();
    // Without a volume to fade back to, playback starts at the volume it has.
    if (v >= 0)
        SettVolum(QStringLiteral("0"));
    SpillIkon(true);
    Spiller = true;
    MCI_Put();
    MCI_Send("Play " + Alias, true);
    tmrProgress.start();
    FadeVolume(0, v);
}

// After the fade the device goes back to its start, the A-B points are dropped and the position is
// drawn by hand, as the poll no longer does it.
void FilmMotor::cmdStopp_Click()
{
    const qint32 v = LesVolum();
    FadeUtOgHvil(v, [this, v] {
        AlleRaderHvite();
        tmrProgress.stop();
        Spiller = false;
        MCI_Send("seek " + Alias + " to 1 wait", true);
        MCI_Send("Stop " + Alias + " wait", false);
        SpillIkon(false);
        NullstillAB();
        VisPosisjonOgSokelinje();
        SettVolum(QString::number(v));
    });
}

void FilmMotor::cmdNeste_Click()
{
    FlyttTil(1);
}

void FilmMotor::cmdforrige_Click()
{
    FlyttTil(-1);
}

// Moves AktivRad by 1 or -1 and plays that row. The range is not checked here; Update keeps each
// button off when there is no row on its side.
void FilmMotor::FlyttTil(int retning)
{
    // Turned off at once so that a second click during the fade does not move twice; the next
    // Update sets it again by the row.
    visning_.Aktiver(retning > 0 ? K::cmdNeste : K::cmdforrige, false);
    const qint32 v = LesVolum();
    FadeUtOgHvil(v, [this, v, retning] {
        AlleRaderHvite();
        tmrProgress.setInterval(1);
        tmrProgress.stop();
        AktivRad = qint16(AktivRad + retning);
        Spiller = false;
        MCI_Close();
        AktivFil = visning_.RadSti(AktivRad);
        const bool apnet = MCI_Open();
        // Restored before the result is looked at, so a file that cannot be opened does not leave
        // the volume at 0.
        SettVolum(QString::number(v));
        if (!apnet)
            return;
        MCI_Where();
        MCI_Put();
        MCI_Send("Play " + Alias, true);
        tmrProgress.start();
        if (retning > 0)
            SpillIkon(true);
    });
}

void FilmMotor::SpillValgt()
{
    const qint32 v = LesVolum();
    FadeUtOgHvil(v, [this, v] {
        AlleRaderHvite();
        tmrProgress.setInterval(1);
        tmrProgress.stop();
        Spiller = false;
        MCI_Close();
        // Has to come before SpillGren, which reads the current volume as the target of its
        // fade-in.
        SettVolum(QString::number(v));
        AktivRad = qint16(visning_.ValgtRad());
        AktivFil = visning_.RadSti(AktivRad);
        if (!MCI_Open())
            return;
        MCI_Where();
        MCI_Put();
        SpillGren();
        tmrProgress.start();
    });
}

// Plays a row without a fade-out, so the change is done when the call returns, apart from the
// fade-in that SpillGren starts.
void FilmMotor::SpillFil(int rad)
{
    tmrProgress.stop();
    tmrProgress.setInterval(1);
    Spiller = false;
    AktivRad = qint16(rad);
    MCI_Close();
    AktivFil = visning_.RadSti(rad);
    if (!MCI_Open())
        return;
    MCI_Where();
    MCI_Put();
    SpillGren();
}

void FilmMotor::AlleRaderHvite()
{
    for (int rad = 1; rad <= AntallRader; ++rad)
        visning_.SettRadFarge(rad, RadHvit);
}

void FilmMotor::VisPosisjon()
{
    visning_.SettTekst(K::lblPos, Tid(MCI_Position()));
}

void FilmMotor::VisPosisjonOgSokelinje()
{
    const qint32 posisjon = MCI_Position();
    visning_.SettVerdi(K::jsl1, qint32(SekunderAvMs(posisjon)));
    visning_.SettTekst(K::lblPos, Tid(posisjon));
}

// ---- Seek bar ------------------------------------------------------------------------------

void FilmMotor::jsl1_MouseDown()
{
    SokeDrag = true;
}

void FilmMotor::jsl1_MouseMove(int x, int bredde)
{
    // std::clamp needs a lower bound no greater than the upper one, hence the guard against a
    // negative width.
    x = std::clamp(x, 0, std::max(bredde, 0));
    const auto prosent = qint32(modSlider::GetPercent(x, bredde));
    const qint32 sekunder = modSlider::PercentToValue(prosent, qint32(SekunderAvMs(Lengde)));
    visning_.SettTekst(K::lblPos2, Tidstekst(sekunder));
    visning_.Vis(K::lblPos2, true);
}

void FilmMotor::jsl1_MouseUp(int x, int bredde)
{
    x = std::clamp(x, 0, std::max(bredde, 0));
    SokeDrag = false;
    // The label takes over the previewed time now, since the device itself moves only after the
    // fade-out.
    visning_.SettTekst(K::lblPos, visning_.Tekst(K::lblPos2));
    visning_.Vis(K::lblPos2, false);
    platform::DoEvents();
    const qint32 v = LesVolum();
    FadeVolume(-1, v, [this, v, x, bredde] {
        // The bar's ends are 10 pixels short of its width, so the target moves in whole
        // percents of the length.
        const auto prosent = qint32(modSlider::GetPercent(x, bredde - 10));
        const qint32 t = modSlider::PercentToValue(prosent, Lengde);
        MCI_Send(QStringLiteral("seek %1 to %2").arg(Alias).arg(t), false);
        // Spiller is looked at after the fade. A paused file is only moved and stays paused; a
        // playing one is started again from the new position.
        if (Spiller) {
            MCI_Send(QStringLiteral("Play %1 from %2").arg(Alias).arg(t), true);
            visning_.SettBilde(K::cmdPlay, QStringLiteral("Media_pause.png"));
        }
        // The fade-in aims at the level read before the fade-out.
        FadeVolume(0, v);
    });
}

// ---- Single frames -------------------------------------------------------------------------

void FilmMotor::cmdTilbake_MouseDown()
{
    StartSpoling(true);
}

void FilmMotor::cmdFrem_MouseDown()
{
    StartSpoling(false);
}

// Takes one step at once, so a short click moves at least one frame, then one every 50 ms while
// the button is held. The poll is stopped because it would take the idle device for a finished
// file and move on; releasing the button does not start it again.
void FilmMotor::StartSpoling(bool bakover)
{
    tmrProgress.stop();
    Spiller = false;
    visning_.SettBilde(K::cmdPlay, QStringLiteral("Media_play.png"));
    visning_.SettTekst(K::mnuMenyStart, MenyStart);
    Bakover = bakover;
    MCI_Step();
    tmrSpole.setInterval(50);
    tmrSpole.start();
}

void FilmMotor::Spole_MouseUp()
{
    tmrSpole.stop();
    tmrSpole.setInterval(300);
}

// ---- Speed ---------------------------------------------------------------------------------

QString FilmMotor::HastighetTekst(qint16 hastighet)
{
    // Hundreds become tenths: -300 gives "0.7x", 0 gives "1.0x" and 200 gives "1.2x". The text
    // holds for offsets between -900 and 900.
    const int tideler = std::abs(hastighet) / 100;
    return hastighet < 0 ? QStringLiteral("0.%1x").arg(10 - tideler) : QStringLiteral("1.%1x").arg(tideler);
}

// Index 2 is faster, 0 slower, anything else back to normal. At 900 one more click makes 1000,
// which is set back to 900 and turns that button off; the opposite button is enabled on each
// change.
void FilmMotor::cmdSpeed_Click(int index)
{
    if (index == 2 || index == 0) {
        const bool raskere = index == 2;
        const K knapp = raskere ? K::cmdSpeed2 : K::cmdSpeed0;
        Hastighet = qint16(Hastighet + (raskere ? 100 : -100));
        const bool vedGrensen = raskere ? Hastighet > 900 : Hastighet < -700;
        if (vedGrensen)
            Hastighet = raskere ? 900 : -700;
        visning_.Aktiver(knapp, !vedGrensen);
        visning_.Aktiver(raskere ? K::cmdSpeed0 : K::cmdSpeed2, true);
        visning_.SettTekst(K::lblPos2, HastighetTekst(Hastighet));
        visning_.Vis(K::lblPos2, true);
    } else {
        Hastighet = 0;
        visning_.Aktiver(K::cmdSpeed0, true);
        visning_.Aktiver(K::cmdSpeed2, true);
        visning_.Vis(K::lblPos2, false);
        visning_.SettTekst(K::lblPos2, QString());
    }
    MCI_Send(QStringLiteral("set %1 speed %2").arg(Alias).arg(1000 + Hastighet), false);
}

// ---- Repeat ----------------------------------------------------------------------------------

void FilmMotor::chkRepeatAB_MouseDown()
{
    if (ABFase == 0) {
        PunktA = MCI_Position();
        ABFase = 1;
        visning_.SettBilde(K::chkRepeatAB, QStringLiteral("Media_repeat_a.png"), 22);
    } else if (ABFase == 1) {
        PunktB = MCI_Position();
        ABFase = 2;
        visning_.SettVerdi(K::chkRepeatAB, 1);
        visning_.SettModus(K::chkRepeatAB, 1);
        visning_.SettBilde(K::chkRepeatAB, QStringLiteral("Media_repeat_ab.png"), 22);
    } else {
        ABFase = 0;
        PunktA = 0;
        PunktB = 0;
        visning_.SettBilde(K::chkRepeatAB, QStringLiteral("Media_repeat_ab.png"), 22);
        visning_.SettVerdi(K::chkRepeatAB, 0);
        visning_.SettModus(K::chkRepeatAB, 0);
        // Playing on from the current position without an end point lifts the "to" limit that
        // Update's repeat gave the device, which would otherwise still stop at B.
        MCI_Send(QStringLiteral("play %1 from %2").arg(Alias).arg(MCI_Position()), true);
    }
}

void FilmMotor::NullstillAB()
{
    ABFase = 0;
    PunktA = 0;
    PunktB = 0;
    visning_.SettVerdi(K::chkRepeatAB, 0);
    visning_.SettBilde(K::chkRepeatAB, QStringLiteral("Media_repeat_ab.png"), 22);
}

void FilmMotor::chkRepeat_Click()
{
    // Repeating the file and repeating a stretch exclude each other, so the points are dropped and
    // the A-B button is off while this is on.
    NullstillAB();
    RepeatEn = visning_.Verdi(K::chkRepeat) != 0;
    visning_.Aktiver(K::chkRepeatAB, !RepeatEn);
    if (RepeatEn)
        visning_.SettVerdi(K::zqbRepeatAlt, 0);
}

void FilmMotor::zqbRepeatAlt_Click()
{
    if (visning_.Verdi(K::zqbRepeatAlt))
        visning_.SettVerdi(K::chkRepeat, 0);
}

// ---- Volume ----------------------------------------------------------------------------------

void FilmMotor::sldVolume_Change()
{
    // The slider runs opposite to the volume: a slider value of 30 means 70 percent.
    VolumProsent = 100 - visning_.Verdi(K::sldVolume);
    SettVolum(QString::number(VolumProsent));
    visning_.SettTooltip(K::sldVolume, QStringLiteral("Lydstyrken er satt til %1%").arg(VolumProsent));
}

// Index 0 raises by one, any other lowers, held within 0 to 100. From 70, a raise gives 71 and
// puts the slider at 29; the volume itself is set in sldVolume_Change.
void FilmMotor::imgLydJuster_Click(int index)
{
    VolumProsent = std::clamp(VolumProsent + (index == 0 ? 1 : -1), 0, 100);
    visning_.SettVerdi(K::sldVolume, 100 - VolumProsent);
}

} // namespace brisna
