#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace brisna {

// The controls of the player window that the playback engine sets, by their names in
// the window.
enum class FilmKontroll {
    picFilm,
    cmdPlay,
    cmdStopp,
    cmdforrige,
    cmdNeste,
    cmdTilbake,
    cmdFrem,
    cmdSpeed0,
    cmdSpeed1,
    cmdSpeed2,
    cmdSpor,
    cmdFullskjerm,
    chkStrekkFilm,
    chkRepeatAB,
    chkRepeat,
    zqbRepeatAlt,
    jsl1,
    sldVolume,
    lblPos,
    lblPos2,
    lblTotal,
    shbTimeBox,
    imgButton3,
    mnuMenyStart,
    mnuMenyStopp,
    mnuMenyNeste,
    mnuMenyForrige,
    mnuMenyAutoLukk,
};

// The row colours of the play list.
inline const QColor RadHvit(255, 255, 255);
inline const QColor RadGronn(0, 255, 0);

// What the playback engine needs of the player window (and its play list). The window
// implements it; tests hand the engine a small fake. Rows are numbered from 1.
class iFilmVisning {
public:
    virtual ~iFilmVisning() = default;

    virtual void Aktiver(FilmKontroll kontroll, bool aktiv) = 0;
    virtual void Vis(FilmKontroll kontroll, bool synlig) = 0;
    // Captions, label texts, the time box's text, menu items ("&Start" + tab + "[Enter]").
    virtual void SettTekst(FilmKontroll kontroll, const QString& tekst) = 0;
    virtual QString Tekst(FilmKontroll kontroll) const = 0;
    // A button's icon: a PNG file of the resource folder at that size (0: the button's
    // own), or for the size indicator a picture of the window's image list ("sizea").
    virtual void SettBilde(FilmKontroll kontroll, const QString& bilde, int storrelse = 0) = 0;
    virtual void SettTooltip(FilmKontroll kontroll, const QString& tekst) = 0;
    // A toggle's value (0 up, 1 down), the value of the seek bar or the volume slider.
    // Setting it acts as the user's change: a toggle raises its click and the volume
    // slider its change, which call back into the engine.
    virtual void SettVerdi(FilmKontroll kontroll, qint32 verdi) = 0;
    virtual qint32 Verdi(FilmKontroll kontroll) const = 0;
    virtual void SettMaks(FilmKontroll kontroll, qint32 maks) = 0;
    // A toggle's mode: 0 push, 1 toggle.
    virtual void SettModus(FilmKontroll kontroll, qint32 modus) = 0;

    // The video area: the widget the video is shown in, and its size in pixels.
    virtual QWidget* FilmOmrade() = 0;
    virtual QSize FilmOmradeStorrelse() const = 0;
    // Clears the area and stops keeping what was written in it.
    virtual void TomFilmOmrade() = 0;
    // Writes the lines in white from the top left and keeps them shown.
    virtual void SkrivIFilmOmrade(const QStringList& linjer) = 0;

    virtual QString RadSti(int rad) const = 0;
    virtual QColor RadFarge(int rad) const = 0;
    virtual void SettRadFarge(int rad, const QColor& farge) = 0;
    virtual int ValgtRad() const = 0;
    virtual void VelgRad(int rad) = 0;

    // The tag of an MP3 file read and shown in turns in the time box; stopped again.
    virtual void StartTagVisning(const QString& fil) = 0;
    virtual void StoppTagVisning() = 0;

    // Unloads the window once the running handler has returned.
    virtual void LukkVindu() = 0;
};

} // namespace brisna
