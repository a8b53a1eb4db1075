#pragma once

#include "platform/files/AttributesAhead.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class zqFileList;

namespace platform {
class HeldFolder;
}

namespace brisna {

// The rename window's modes, by the index of their tabs.
enum EndreModus : int {
    ModusEnkel = 0,
    ModusInnsett = 1,
    ModusSerie = 2,
    ModusFilendelse = 3,
    ModusErstatt = 4,
    ModusCase = 5,
    ModusFjern = 6,
    ModusExif = 7,
};

// The letter-case choices of "STORE/små": "Uendret", "STORE", "små", "Stor forb." (the last
// for the name only).
enum EndreBokstaver : int { CaseUendret = 0, CaseStore = 1, CaseSma = 2, CaseStorForbokstav = 3 };

// The texts and choices of the rename window when "&Ok" is clicked.
struct EndreValg {
    QString NyttNavn;
    QString Innsett;
    bool Foran = true;
    bool Mellomrom = true;
    QString SerieNavn;
    int Start = 1;
    int Siffer = 1;
    QString Filtype;
    QString Finn;
    QString Erstatt;
    int NavnCase = CaseUendret;
    int EndelseCase = CaseUendret;
    bool FraBegynnelsen = true;
    int Startpunkt = 1;
    int AntallTegn = 1;
};

// The box the focus goes back to after a message or a No.
enum class EndreFelt { Ingen, NyttNavn, Innsett, SerieNavn, Filtype, Finn, Erstatt, Startpunkt };

// What the window does after an operation: close, or stay open with the focus in a box.
struct EndreUtfall {
    bool lukk = true;
    EndreFelt fokus = EndreFelt::Ingen;
};

// The eight renaming operations over the marked rows of a file list. Each renames on the
// disk within the row's folder (never over an existing name), updates the row, asks its
// questions and shows its messages through the dialog service, and tells the window whether
// to close. There is no undo: rows renamed before a failure keep their new names.
class EndreFilnavn {
public:
    EndreFilnavn(zqFileList& liste, QWidget* eier);

    // The operation of the mode.
    EndreUtfall Kjor(int modus, const EndreValg& valg);

    EndreUtfall EndreEnkel(const EndreValg& valg);
    EndreUtfall EndreInnsett(const EndreValg& valg);
    EndreUtfall EndreSerie(const EndreValg& valg);
    EndreUtfall EndreFilendelse(const EndreValg& valg);
    EndreUtfall EndreErstatt(const EndreValg& valg);
    EndreUtfall EndreCase(const EndreValg& valg);
    EndreUtfall EndreFjern(const EndreValg& valg);
    EndreUtfall EndreExif(const EndreValg& valg);

    // The number text of a series: n padded with zeros to the width, never cut.
    static QString Lopenummer(int n, int siffer);
    // The base name with the letter case of the choice.
    static QString Bokstaver(const QString& tekst, int valg);

private:
    // A marked row by its path.
    struct Rad {
        QString sti;
    };
    // Builds a row's new path; an empty result leaves the row alone.
    using NyttNavn = QString (EndreFilnavn::*)(const Rad&, const EndreValg&);

    EndreUtfall Masse(int modus, const EndreValg& valg, NyttNavn bygg);
    // The mode's confirmation question: true on Yes, else what the window does.
    bool Bekreft(int modus, EndreUtfall& utfall);
    // True when the row may be renamed: not a read-only file, or Yes to the question.
    bool AttributtSvar(int modus, int attributter, const QString& sti);
    // The attributes of the run's `n`-th marked row: read ahead while the rows before it were
    // renamed, unless a window was shown since; the rows' folder is held open in `mappe`.
    int Attributter(qsizetype n, platform::HeldFolder& mappe, const QString& sti);
    // The paths of the marked rows, in order.
    QStringList MerkedeStier() const;
    void Melding(const QString& tekst, int stil, const QString& tittel = {});
    static void Omdop(platform::HeldFolder& mappe, const QString& fra, const QString& til);
    void OppdaterRad(qint32 indeks, const QString& nySti);
    void OppdaterType(qint32 indeks, const QString& nySti);

    QString NavnInnsett(const Rad& rad, const EndreValg& valg);
    QString NavnSerie(const Rad& rad, const EndreValg& valg);
    QString NavnFilendelse(const Rad& rad, const EndreValg& valg);
    QString NavnErstatt(const Rad& rad, const EndreValg& valg);
    QString NavnCase(const Rad& rad, const EndreValg& valg);
    QString NavnFjern(const Rad& rad, const EndreValg& valg);
    QString NavnExif(const Rad& rad, const EndreValg& valg);
    // Renames to the EXIF name, with "_001" and up while that name is taken; the path given.
    QString OmdopExif(platform::HeldFolder& mappe, const Rad& rad, const QString& nySti);

    zqFileList& liste_;
    QWidget* eier_;
    // The series' running number and the rows counted by modes 4 and 7, within one run.
    int nummer_ = 0;
    int endret_ = 0;
    // True once a batch went through all its rows (the counts are then reported).
    bool ferdig_ = false;
    // The attributes of the marked rows, read ahead from the start of a batch until a window is
    // shown: while it is open the user, and the list, may change the files.
    std::optional<platform::AttributesAhead> foran_;
};

} // namespace brisna
