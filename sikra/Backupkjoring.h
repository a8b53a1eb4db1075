#pragma once

#include "sikra/Kjorelogg.h"

#include "platform/files/FolderDescent.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

class QWidget;

namespace sikra {

// How a backup engine ended.
enum class Avslutning {
    Fullfort, // every listed file was handled (some perhaps as access errors)
    Avbrutt,  // the user stopped it
    Feilet,   // a failure ended it early: not every file is in the backup
};

// Esc's wish to stop. The copy threads read it too: none of them starts a file while it is set.
class Stoppflagg {
public:
    Stoppflagg() = default;
    Stoppflagg(const Stoppflagg& annet) : verdi_(annet.verdi_.load()) {}
    Stoppflagg& operator=(const Stoppflagg& annet)
    {
        verdi_ = annet.verdi_.load();
        return *this;
    }
    Stoppflagg& operator=(bool verdi)
    {
        verdi_ = verdi;
        return *this;
    }
    operator bool() const { return verdi_.load(); }

private:
    std::atomic<bool> verdi_{false};
};

// A file or folder of the scan that the backup left out because it changed since: it is gone, a
// folder is one no longer, or a file's size is not the one the scan found; or a file whose name
// a zip file cannot hold (`navn`).
struct Utelatt {
    QString sti;
    QString grunn;
    bool navn = false;
    bool operator==(const Utelatt&) const = default;
};
inline const QString FinnesIkkeLenger = QStringLiteral("finnes ikke lenger");
inline const QString ErIkkeLengerEnMappe = QStringLiteral("er ikke lenger en mappe");
inline const QString ErEndretEtterSoket = QStringLiteral("er endret etter søket");
inline const QString NavnMedStyretegn =
    QStringLiteral("navnet har et styretegn, som ikke kan lagres i en zip-fil");
inline const QString NavnSomEnAnnenFil =
    QStringLiteral("navnet leses i zip-filen som navnet på en annen fil");

// The values a backup run shares with its engines: the stop wish Esc sets, how the engine
// ended, the files it could not read, what it left out, and the run log being built.
struct Kjoretilstand {
    Stoppflagg StoppOnsket;
    Avslutning avslutning = Avslutning::Fullfort;
    QStringList Tilgangsfeil;
    QList<Utelatt> Utelatte;
    Kjorelogg LoggTekst;
};

// What the copy and the zip backup use of the backup window while they work.
class Backupvindu {
public:
    // The owner of the run's questions and messages.
    virtual QWidget* Eier() = 0;
    // Shows a text in the status bar at once.
    virtual void VisStatus(const QString& tekst) = 0;
    // Shows a running text and the progress bar's value; `kortSti` shortens the text as a path
    // to fit the status bar.
    virtual void VisFremgang(const QString& tekst, int verdi, bool kortSti = false) = 0;
    // Shows the progress bar at 0 of `maks`; SkjulFremdrift hides it again.
    virtual void StartFremdrift(int maks) = 0;
    virtual void SkjulFremdrift() = 0;
    // Lets the event loop run, so that Esc reaches the window.
    virtual void GiPlass() = 0;
    // The shown template's last run is now: stores the text and shows it.
    virtual void LagreSistKjort(const QString& tekst) = 0;

protected:
    ~Backupvindu() = default;
};

// CR LF, the end of every line of the run logs.
inline const QString Linjeslutt = QStringLiteral("\r\n");

// What the user is told of a source folder that is not there.
inline const QString KildeMangler = QStringLiteral("Mappen du vil ta backup av eksisterer ikke.");
inline const QString KildeManglerMelding =
    KildeMangler + QStringLiteral("\nSørg for at det er valgt en gyldig mappe.");

// The source folder the scan listed, opened for the backup while it is still that folder, and
// not a link put in its place: its descriptor, the caller's to close. When it is gone or another
// stands in its place, the user is told as of a missing source folder, the folder is listed as
// left out and the run has failed: -1. Any other failure to open it is thrown (VbError).
int ApneKilden(const QString& fraMappe, const std::optional<platform::FolderIdentity>& skannet,
               Backupvindu& vindu, Kjoretilstand& tilstand);

// The current date and time as the logs and the last-run box show it.
QString KjoreTidspunkt();
// Why the run did not complete, for an error the backup does not know, met at `sti`.
QString UkjentFeil(int feilNr, const QString& beskrivelse, const QString& sti);
// Appends the line that tells the run did not complete, and why, and marks it failed.
void LoggFeilet(Kjoretilstand& tilstand, const QString& grunn);
// Does `gjor(i)` for i from 0 to `antall` - 1 while the status bar tells how far it has come
// ("Klargjør kildebuffer. 40%") each time the whole percentage grows.
void VisArbeidsgang(Backupvindu& vindu, const QString& tekst, qsizetype antall,
                    const std::function<void(qsizetype)>& gjor);
// Builds a work list of `antall` entries, entry i made by `lag(i)`, telling how far it has
// come as VisArbeidsgang does.
QStringList LagArbeidsliste(Backupvindu& vindu, const QString& tekst, qsizetype antall,
                            const std::function<QString(qsizetype)>& lag);

} // namespace sikra
