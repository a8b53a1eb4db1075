/*
 * Stands in for the player window by recording what the engine sets, per control, and giving it
 * back on request. A test fills the rows with fyllRader, lets the engine run and inspects the
 * public fields. With motor set, a changed toggle or volume value calls the engine at once, inside
 * SettVerdi.
 */
#pragma once

#include "brisna/media/FilmMotor.h"
#include "brisna/media/iFilmVisning.h"

#include <QWidget>
#include <map>

// The player window as the engine sees it, kept in plain values the tests read back.
// Toggles and the volume slider call back into the engine when their value changes, as
// the window's controls do.
class FakeFilmVisning : public brisna::iFilmVisning {
public:
    using K = brisna::FilmKontroll;

    // Not owned, and may stay null: values are then stored without callbacks. Set it before
    // fyllRader, or the engine does not get the row count.
    brisna::FilmMotor* motor = nullptr;

    std::map<K, bool> aktiv;
    std::map<K, bool> synlig;
    std::map<K, QString> tekst;
    std::map<K, QString> bilde;
    std::map<K, QString> tooltip;
    std::map<K, qint32> verdi;
    std::map<K, qint32> maks;
    std::map<K, qint32> modus;
    QStringList rader;
    // Runs parallel to rader, one colour for each path; fyllRader keeps the two equally long.
    QList<QColor> farger;
    int valgt = 0;
    QStringList filmLinjer;
    int tomninger = 0;
    QString tagFil;
    int lukket = 0;
    QWidget omrade;

    void fyllRader(const QStringList& stier)
    {
        rader = stier;
        farger = QList<QColor>(stier.size(), brisna::RadHvit);
        if (motor)
            motor->AntallRader = qint16(stier.size());
    }

    // A control the engine has never touched counts as not enabled.
    bool erAktiv(K k) const { return aktiv.count(k) && aktiv.at(k); }
    bool erSynlig(K k) const { return synlig.count(k) && synlig.at(k); }

    void Aktiver(K k, bool a) override { aktiv[k] = a; }
    void Vis(K k, bool s) override { synlig[k] = s; }
    void SettTekst(K k, const QString& t) override { tekst[k] = t; }
    QString Tekst(K k) const override { return tekst.count(k) ? tekst.at(k) : QString(); }
    void SettBilde(K k, const QString& b, int) override { bilde[k] = b; }
    void SettTooltip(K k, const QString& t) override { tooltip[k] = t; }
    void SettVerdi(K k, qint32 v) override
    {
        // An unset value reads as 0, so a first call with 0 is no change and raises nothing, while
        // a first call with 1 does.
        const bool endret = Verdi(k) != v;
        // Stored before the callback, so the engine's handler already reads the new value, and
        // setting the same value again from there ends without another call.
        verdi[k] = v;
        if (!endret || !motor)
            return;
        if (k == K::chkRepeat)
            motor->chkRepeat_Click();
        else if (k == K::zqbRepeatAlt)
            motor->zqbRepeatAlt_Click();
        else if (k == K::sldVolume)
            motor->sldVolume_Change();
    }
    qint32 Verdi(K k) const override { return verdi.count(k) ? verdi.at(k) : 0; }
    void SettMaks(K k, qint32 m) override { maks[k] = m; }
    void SettModus(K k, qint32 m) override { modus[k] = m; }
    QWidget* FilmOmrade() override { return &omrade; }
    QSize FilmOmradeStorrelse() const override { return omrade.size(); }
    void TomFilmOmrade() override
    {
        ++tomninger;
        filmLinjer.clear();
    }
    void SkrivIFilmOmrade(const QStringList& linjer) override { filmLinjer = linjer; }
    QString RadSti(int rad) const override
    {
        // Row 1 is rader[0]; rows outside the list give an empty path.
        return rad >= 1 && rad <= rader.size() ? rader[rad - 1] : QString();
    }
    // value() tolerates an index out of range and gives an invalid colour, so row 0 needs no
    // check.
    QColor RadFarge(int rad) const override { return farger.value(rad - 1); }
    void SettRadFarge(int rad, const QColor& farge) override
    {
        if (rad >= 1 && rad <= farger.size())
            farger[rad - 1] = farge;
    }
    int ValgtRad() const override { return valgt; }
    void VelgRad(int rad) override { valgt = rad; }
    void StartTagVisning(const QString& fil) override { tagFil = fil; }
    void StoppTagVisning() override { tagFil.clear(); }
    void LukkVindu() override { ++lukket; }
};
