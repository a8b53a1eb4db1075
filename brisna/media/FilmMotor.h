#pragma once

#include "brisna/media/iFilmVisning.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace platform {
class MciSender;
}

namespace brisna {

// The player's playback engine: one file at a time under a random device alias, sent
// as media command strings; play, pause, stop, seek, speed, single frames, A-B repeat,
// repeat of one file or of the list, moving on at the end of a file, the short volume
// fades, and the status poll `Update` that drives the window's buttons every 900 ms.
// The state is the player window's; the engine holds it for the window.
class FilmMotor : public QObject {
    Q_OBJECT
public:
    FilmMotor(iFilmVisning& visning, platform::MciSender& mci, QObject* parent = nullptr);

    // ---- Player state (reset with the window) -------------------------------------------
    QString Alias;
    QString AktivFil;
    qint16 AktivRad = 0;
    qint16 AntallRader = 0; // kept by the play list
    bool Spiller = false;
    bool MediaTilstede = false;
    bool BilderFinnes = false;
    qint32 Lengde = 0;
    qint32 FilmBredde = 225;
    qint32 FilmHoyde = 165;
    qint16 Hastighet = 0; // −700 to 900; the device's speed is 1000 + this
    qint16 ABFase = 0;
    qint32 PunktA = 0;
    qint32 PunktB = 0;
    bool RepeatEn = false;
    bool Bakover = false;
    bool SokeDrag = false;
    float StartDivisor = 1.0f; // 0.001 when the video is stretched to the window
    qint32 VolumProsent = 0;

    // How the engine reads and sets the wave volume (the player's own; tests replace them).
    std::function<qint32()> LesVolum;
    std::function<qint32(const QString&)> SettVolum;

    QTimer tmrProgress; // the poll
    QTimer tmrSpole;    // repeats a single-frame step while the button is held

    // ---- Commands and device queries ------------------------------------------------------
    // Sends one command; True when it ran. A failure shows the device's error text in a
    // plain OK box when `bVisFeil`. `sFil`: the file an open names.
    bool MCI_Send(const QString& sKommando, bool bVisFeil, QString* sSvar = nullptr,
                  const QString& sFil = {});
    bool MCI_Open();
    void MCI_Close();
    void MCI_Where();
    void MCI_Put();
    qint32 MCI_Position();
    qint32 MCI_Length();
    void MCI_Step();
    void Update();
    // direction −1 fades out from the volume to 0, 0 fades in from 0 to it, in steps of 2
    // every 5 ms; `deretter` runs when it is done. A fade still running when another starts
    // is finished at once. A volume below 0 (the output did not answer) fades nothing and
    // runs `deretter` at once, so playback is never left silent.
    void FadeVolume(int retning, qint32 volum, std::function<void()> deretter = {});
    bool Fader() const { return fade_.has_value(); }
    void SpillFil(int rad);
    void DeaktiverKnapper();
    void NullstillAB();

    // ---- The window's handlers --------------------------------------------------------------
    void cmdPlay_Click();
    void cmdStopp_Click();
    void cmdNeste_Click();
    void cmdforrige_Click();
    void SpillValgt(); // the menu "Avspill" or a double click on a row
    void jsl1_MouseDown();
    void jsl1_MouseMove(int x, int bredde);
    void jsl1_MouseUp(int x, int bredde);
    void cmdTilbake_MouseDown();
    void cmdFrem_MouseDown();
    void Spole_MouseUp(); // the frame-step button or its arrow key released
    void cmdSpeed_Click(int index);
    void chkRepeatAB_MouseDown();
    void chkRepeat_Click();
    void zqbRepeatAlt_Click();
    void sldVolume_Change();
    void imgLydJuster_Click(int index);

    // The speed text of an offset: "0.3x" to "1.9x".
    static QString HastighetTekst(qint16 hastighet);

private:
    void FlyttTil(int retning);
    void StartSpoling(bool bakover);
    void SpillGren();
    void SpillIkon(bool pause);
    void TilStartOgPause();
    void AlleRaderHvite();
    void VisPosisjon();
    void VisPosisjonOgSokelinje();
    void AktiverAvspilling(bool aktiv);
    // Fades out before playback pauses, stops or leaves the file, with the poll stopped first.
    void FadeUtOgHvil(qint32 volum, std::function<void()> deretter);
    void FadeSteg();
    void FullforFade();
    QString NyttAlias() const;

    iFilmVisning& visning_;
    platform::MciSender& mci_;

    QTimer tmrFade_;
    struct Fade {
        int retning = 0;
        qint32 volum = 0;
        qint32 x = 0;
        std::function<void()> deretter;
    };
    std::optional<Fade> fade_;
};

} // namespace brisna
