#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QFontMetrics;

// Brisna's general function library: paths, names, file facts and small number
// routines that every window of Brisna calls, often per file in long loops. Paths are
// native paths whose names may carry escaped bytes (PathCodec); "the last separator"
// means the last "/". The routines keep no state.
namespace brisna {

// ---- Paths and names -------------------------------------------------------------------

// The extension without its dot, upper-cased unless `bBeholdStorrelse`; "" when no "."
// follows the last "/" (a dot in a folder's name is no extension). Cut at a NUL.
QString FinnFilendelsen(const QString& sSti, bool bBeholdStorrelse = false);
// Everything after the last "/"; the whole text without one; "" when it ends in "/".
QString FinnFilnavn(const QString& sSti);
// The path without its extension, the folder part kept ("/a/b.txt" gives "/a/b"). A dot in
// the path's first position never starts an extension.
QString FinnFilFornavn(const QString& sSti);
// Everything up to and including the last "/"; "" when there is none.
QString StiUtenFilnavn(const QString& sSti);
QString StiUtenFilnavn2(const QString& sSti);
// The last folder's name, with or without a trailing "/"; "/" for the computer root.
QString FinnMappenavn(const QString& sSti);
// The parent folder ending in "/"; "" for "/".
QString FinnForeldermappe(const QString& sSti);
// The text cut before its first NUL; the argument is cut too.
QString TrimNull(QString& sTekst);
// As TrimNull, and the result (not the argument) loses its trailing blanks.
QString TrimNullRight(QString& sTekst);
// True when the name holds none of \ / : * ? < > " & |.
bool GyldigFilnavn(const QString& sNavn);
// The path as shown, shortened with "..." to fit the width in pixels in that font.
QString CompactPath(const QFontMetrics& metrics, const QString& sSti, int lBredde);
// Names have no short form here: the path as it is.
QString GetShortPath(const QString& sSti);

// ---- Existence tests ---------------------------------------------------------------------

// A file or folder of that name exists. The name as it stands is tried first; when nothing
// has it and its last name holds "*" or "?", those match any run of characters and any one
// character ("/bilder/*.jpg" is True when a JPEG file is there). A volume's root counts
// when it can be read.
bool FilEllerMappeFinnes(const QString& sSti);
// The path is a folder (or a link to one).
bool ErMappe(const QString& sSti);
// The first entry found for the path (as FilEllerMappeFinnes finds it) is not a folder.
bool FilFinnes(const QString& sSti);

// ---- File facts and numbers -------------------------------------------------------------

// The number of files directly in the folder, hidden ones included; folders are counted
// into `lAntallMapper`. With `colFiler` each file is added to it, as its full path when
// `bFullSti`, else as its name. A folder that cannot be read gives 0 and 0.
qint32 TellFiler(const QString& sMappe, QStringList* colFiler, bool bFullSti, qint32& lAntallMapper);
// The type name of the file; "<EXT>-fil" when the type is unknown, also for a missing file.
QString GetFileTypeName(const QString& sFil);
// The program that would open the document; "" while none is known.
QString GetAssociatedProgram(const QString& sFil);
// The kind of the path's volume: as text with `bTekst`, else its number 0 to 6 as text.
QString GetDriveTypeText(const QString& sSti, bool bTekst);
// The short size text of a byte count ("1,46 KB").
QString FormatByteSize(qint64 cBytes);
// low + high × 2^32, each half read as unsigned.
double LargeIntToDouble(qint32 lLav, qint32 lHoy);
// The last-write time of the first entry found for the path, in local time to the whole
// second; False and `dDato` unchanged when there is none.
bool GetFileDate(const QString& sSti, QDateTime& dDato);
// Sets the file's modification and access times to the local date-time (milliseconds 0);
// its birth time cannot be set. False when the file cannot be opened for writing.
bool SettFilDato(const QString& sSti, const QDateTime& dDato);

// 100 − (whole − part) / whole × 100; 0 for a whole of 0.
float ProsentAv(double dDel, double dHel);
// value × percent / 100, rounded to a whole number or, with `bDesimal`, to one decimal.
float ProsentVerdi(double dProsent, double dVerdi, bool bDesimal);
// ProsentAv as "#0" (with `bDesimal` "#0.0") followed by "%".
QString ProsentTekst(double dDel, double dHel, bool bDesimal);

} // namespace brisna
