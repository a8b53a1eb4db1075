#pragma once

#include "platform/text/Feillogg.h"

#include <QString>

class QFontMetrics;
class QWidget;

namespace ulvar {

// Ulvar's small general routines over paths and names, and its error log.

// The program's title: the settings store's, the error log's and every box's.
inline const QString Tittel = QStringLiteral("Ulvar");
// The settings section of the archive window and of the extract-to-folder dialog.
inline const QString Seksjon = QStringLiteral("HovedVindu");

inline constexpr int VersjonMajor = ULVAR_VERSJON_MAJOR;
inline constexpr int VersjonMinor = ULVAR_VERSJON_MINOR;
inline constexpr int VersjonRevisjon = ULVAR_VERSJON_REVISJON;
// "major.minor.revision", the numbers without leading zeros.
QString Versjon();

// The error log "Error_Ulvar.txt" in the suite's writable folder.
platform::Feillogg FeilLogg();
// Makes the log the receiver of why a desktop program was not started (its Exec line was
// refused), without a box: the member then opens as one without a program.
void LoggAvvisteProgrammer();
// Appends the error's block to the log and shows the error box; never fails in turn.
void FeilRegistrer(const QString& sModul, const QString& sProsedyre, qint64 lFeilNr,
                   const QString& sBeskrivelse);

// True when the path is a folder (or a link to one); false when it is missing or a file.
bool ErMappe(const QString& sSti);
// The user's private temporary folder, ending in "/".
QString GetTempFolder();
// The last folder's name, a trailing "/" on the input or not.
QString FinnMappenavn(const QString& sSti);
// The text after the last "." when it follows the last "/", in upper case, cut at its first
// zero character; "" when there is no such dot.
QString FinnFilendelsen(const QString& sFil);
// The type name of an existing file; "" when the file does not exist.
QString FinnFiltype(const QString& sFil);
// The text up to its first zero character.
QString TrimNull(const QString& sTekst);
// The path up to and including its last "/"; "" when it holds none.
QString StiUtenFilnavn(const QString& sSti);
// The text after the last "/" (the whole text when there is none).
QString FinnFilnavn(const QString& sSti);
// The path shortened with "..." to fit the width in pixels in the font.
QString CompactPath(const QFontMetrics& metrikk, const QString& sSti, int lBredde);
// Opens the file sMappe + sFil with its program, sMappe as the program's working folder; with
// bApneMed, or when the file's type has no program or it cannot be started, the chooser of
// the program to open it with.
void ApneFil(QWidget* hWnd, const QString& sMappe, const QString& sFil, bool bApneMed);
// Starts a further Ulvar on the archive, without waiting; a box tells when Ulvar is missing.
void OpenInUlvar(const QString& sFil, QWidget* eier = nullptr);
// Opens the file manager's properties window of the file.
void VisEgenskaper(const QString& sFil, QWidget* hWnd);
// Opens the user's mail program on a new message to the address; a box tells when it cannot.
void SendEpost(QWidget* eier, const QString& sAdresse);

} // namespace ulvar
