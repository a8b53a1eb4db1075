#pragma once

#include "common/Favorittmeny.h"
#include "platform/text/Feillogg.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {
class VbError;
}

namespace sikra {

// Sikra's shared routines: paths, names and texts for the backup window, the backup engine and
// the folder picker, and the error log.

// The program's title: the settings store's and every box's.
inline const QString Tittel = QStringLiteral("Backup");

inline constexpr int VersjonMajor = SIKRA_VERSJON_MAJOR;
inline constexpr int VersjonMinor = SIKRA_VERSJON_MINOR;
inline constexpr int VersjonRevisjon = SIKRA_VERSJON_REVISJON;
// "major.minor.revision", the numbers without leading zeros.
QString Versjon();

// Sikra's data folder (created when missing): the templates, the excluded types, the run logs
// and the error log lie there.
QString DataMappe();

// The error log "Error_Backup.txt" in the data folder.
platform::Feillogg FeilLogg();
// The module name the backup window's error reports carry.
inline const QString kBackupModul = QStringLiteral("frmBackup");
// Appends the error's block to the log and shows the error box; never fails in turn.
void FeilRegistrer(const QString& modul, const QString& prosedyre, qint64 feilNr, const QString& beskrivelse);
void FeilRegistrer(const QString& modul, const QString& prosedyre, const platform::VbError& feil);

// A file could not be written. Failures the user can mend (disk full, no permission, a
// missing folder) are told in a box; any other goes to the error log.
void MeldLagringsfeil(const QString& modul, const QString& prosedyre, const QString& sFil,
                      const platform::VbError& feil, QWidget* eier);

// The command line: the arguments joined with blanks, one pair of surrounding double quotes
// taken away.
QString Kommandolinje(const QStringList& argumenter);
// The folder picker shows its favourites button only for the command line "/f".
bool VisFavoritter(const QString& kommandolinje);

// The favourites the folder picker offers: Brisna's favourites file, or the older
// "Favoritter.zot" when no user name can be read.
common::FavorittOppsett KatalogFavoritter();

// True when the path names an entry that is not a folder.
bool FilFinnes(const QString& sSti);
// True when the path names a folder.
bool ErMappe(const QString& sSti);
// Creates every missing folder of the path; true when the folder exists afterwards.
bool LagMappesti(const QString& sMappe);

// The path up to and including its last "/"; "" when it has none.
QString StiUtenFilnavn(const QString& sSti);
// Everything after the last "/" (the whole text when there is none).
QString FinnFilnavn(const QString& sSti);
// The last folder's name, a trailing "/" on the input or not; without one on output.
QString FinnMappenavn(const QString& sMappe);
// The text after the last "." that follows the last "/", in lower case, cut at its first zero
// character; "" when there is no such dot.
QString FinnFilendelsen(const QString& sFil);
// The text cut before its first zero character.
QString TrimNull(const QString& tekst);
// The share done as whole percent (or tenths) followed by "%".
QString ProsentFerdig(qint64 ferdig, qint64 totalt, bool desimaler);
// The logged-on user's name, trimmed; "" when none can be read.
QString BrukerNavn();

} // namespace sikra
