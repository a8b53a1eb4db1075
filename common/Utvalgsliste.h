#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace common {

// A selection list: a data text file with one quoted full path per line. Its kind is told
// by the extension alone; nothing inside the file marks it.
enum class Utvalgstype {
    Ukjent = -1,
    Blandingsliste = 0, // ".zut": any files
    Bildeliste = 1,     // ".zub": images only
    Medialiste = 2,     // ".zum": media only (the media player's play lists)
};

// The extension of a kind with its dot (".zut", ".zub", ".zum"); "" for Ukjent.
QString UtvalgEndelse(Utvalgstype type);
// The kind that a list file's extension names (compared in upper case); Ukjent for any other.
Utvalgstype FinnUtvalgstype(const QString& sSti);
// The icon file of a tab that shows a list of the kind ("UtvalgBlanding.png", ...).
QString UtvalgIkon(Utvalgstype type);
// The patterns of the folder listings that show lists.
QStringList UtvalgMonstre();
// The name a list is known by: its file name without folder and extension (shown through
// platform::DisplayName).
QString UtvalgNavn(const QString& sSti);

// True when a list of the kind keeps the file sFil (a list of unknown kind keeps nothing).
bool UtvalgTar(Utvalgstype type, const QString& sFil);

// The folder that holds all lists and the folders the user makes below it (created when missing).
QString UtvalgMappe();
// The caption of that folder as the root of a folder tree.
QString UtvalgMappeTekst();
// The last list folder used in the selection-list window; UtvalgMappe() when none is stored.
QString AktivUtvalgMappe();
void SettAktivUtvalgMappe(const QString& sMappe);

// Every entry of a list, in file order. An empty line reads as one empty entry, which no
// file answers to; a last line that holds nothing but blanks is no entry. Throws
// platform::VbError when the list cannot be read (53 when it is missing).
QStringList UtvalgLes(const QString& sSti);

// Writes the entries as a whole new list in one step, keeping the list's attributes
// (read-only included) and setting its archive mark. An entry the format cannot hold (a double
// quote, a line break, a name whose bytes are not UTF-8) is left out; those are returned.
// Throws platform::VbError when the list cannot be written; the old list then stays as it
// was, attributes included.
QStringList UtvalgSkriv(const QString& sSti, const QStringList& oppforinger);

// Saves rows as the list sSti: the rows its kind keeps, in row order, duplicates included.
// Rows the format cannot hold are left out, and the user is told (UtvalgVisUtelatte); they are
// returned. Throws platform::VbError as UtvalgSkriv does.
QStringList UtvalgLagre(const QString& sSti, const QStringList& rader, QWidget* eier = nullptr);

// Tells the user which entries were left out of the list sSti; nothing when none were.
void UtvalgVisUtelatte(const QString& sSti, const QStringList& utelatt, QWidget* eier = nullptr);

// True when the list holds an entry that is the same path as sSti (whole entries, exact case).
// An empty path is in no list, and a missing list holds nothing. Throws platform::VbError when
// an existing list cannot be read.
bool UtvalgInneholder(const QString& sListe, const QString& sSti);

// True when a file or folder of the entry's path exists.
bool UtvalgOppforingFinnes(const QString& sOppforing);

} // namespace common
