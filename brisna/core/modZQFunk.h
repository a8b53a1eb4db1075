#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QFontMetrics;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPainter;
class QPixmap;
class QVariant;
class QWidget;

// Brisna's general function library: paths, names, file facts and small number
// routines that every window of Brisna calls, often per file in long loops, and the
// shell, system and window services the windows share (modZQFunkSkall.cpp). Paths are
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
// The path with one "/" at its end.
QString LeggTilBackslash(const QString& sti);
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
// The program the desktop opens the document with; "" when its type has none.
QString GetAssociatedProgram(const QString& sFil);
// The name the desktop shows for that program (its entry's name, "Teksteditor"); "" when the
// document's type has none.
QString GetAssociatedProgramName(const QString& sFil);
// The kind of the path's volume: as text with `bTekst`, else its number 0 to 6 as text.
QString GetDriveTypeText(const QString& sSti, bool bTekst);
// The space of the volume that holds the path: iType 0 total, 1 free, 2 used; with bTall
// the number of bytes as text, else in " Kb.", " Mb." or " Gb." with two decimals, and with
// bOrd " totalt", " ledig" or " brukt" after it. Any other iType gives "".
QString GetDiskSpace(const QString& sStasjon, int iType, bool bTall, bool bOrd);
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

// ---- Shell file operations and opening ---------------------------------------------------

class iHovedvindu;

// Copies or moves the files of the list, each followed by a NUL, into the folder, with the
// shell's progress and questions. The list gets its closing NUL here.
void CopyFiles(QWidget* hWnd, QString& sFiler, const QString& sMal, bool bFlytt);
// Deletes the files of the list (each followed by a NUL, the list ended by one more):
// into the trash unless bPermanent is non-zero; without asking only when
// bUtenBekreftelse is -1. 0 when done, else the number of the error that stopped it.
qint32 DeleteFiles(const QString& sFiler, qint16 bUtenBekreftelse, qint16 bPermanent,
                   QWidget* frmEier = nullptr);
// Opens sMappe + sFil with its program, or with bApneMed the program the user chooses.
// A file no program opens asks whether to edit it or choose a program. False when the
// user cancelled or nothing was started.
bool ApneFil(QWidget* hWnd, const QString& sMappe, const QString& sFil, bool bApneMed);
// Opens the properties window of the file or folder; True when it exists.
bool ShowFileProperties(const QString& sFil, QWidget* hWnd);
// Shows the help window at the page, finding the word or "{marker}".
void VisHjelp(iHovedvindu& hoved, QWidget* frmEier, const QString& sHjelpefil, bool bModal,
              const QString& sFinnOrd, bool bVisIndeks);
// A new mail to the address in the desktop's mail program, with the subject "Melding".
void MailToSupport(QWidget* hWnd, const QString& sAdresse);
void OpenMailTo(const QString& sAdresse, const QString& sEmne, const QString& sTekst);
// The "mailto:" address these open: subject and body percent-encoded, and the query
// the address may carry.
QString MailToUrl(const QString& sAdresse, const QString& sEmne, const QString& sTekst);

// ---- System queries -------------------------------------------------------------------

// The folder of a shell special-folder number (0 desktop, 5 documents, 10 trash, 13 music,
// 14 videos, 16 desktop, 21 templates, 39 pictures, 40 home); "" for others.
QString GetSpecialFolder(int iMappe);
// The temporary folder, ending in "/".
QString GetTempFolder();
// The folder the programs write into.
QString GetWindowsFolder();
// The name of the desktop's text editor, or a word for it where the desktop has none.
QString TekstredigererNavn();
// Items in the trash of the volume at the root.
qint32 GetRecycleBinCount(const QString& sRot);
// Empties every trash, after the shell's question.
void EmptyRecycleBin(QWidget* hWnd);
QString GetPcName();
// Changes the machine's name; its boxes tell why not.
bool SettPCNavn(const QString& sNavn);
QString GetLoginName();
// 0: the number of processors; 1: the processor type; "" otherwise.
QString GetProcessorInfo(int iHva);
// For a screen of that many bits per pixel, 0: the number of colours; 1: that number as
// text with its depth (" farger (32 bpp)."); nothing for other values.
QVariant GetColorDepth(int iBitsPerPixel, int iHva);
// The default printer; "Ingen skriver installert" when there is none.
QString GetStandardPrinter();
bool IsNetworkPresent();

// ---- Window routines ---------------------------------------------------------------------

// The grey hint an empty field shows, also while it has the focus.
void SetCueBanner(QLineEdit* txt, const QString& sTekst);
void SetComboCueBanner(QComboBox* cbo, const QString& sTekst);
// The picture beside the item at iPos of the menu-bar menu at iMeny.
void SetMenuItemBitmap(QMenuBar* meny, int iMeny, int iPos, const QPixmap& bilde);
// bSkjul True turns the title bar off when it is on and on when it is off; False turns it on.
void SkjulTittellinje(QWidget* vindu, bool bSkjul);
// Lets the user drag the window from wherever the mouse is pressed.
void FlyttVindu(QWidget* vindu);
// Switches the button look of a list's column header; 0 when it left it as it was.
qint32 ListViewFlatHeader(QWidget* eier, QAbstractItemView* liste, bool bPa);
// The list's tooltip: the row under the point (twips) when it is too wide to read.
void ListBoxTooltip(QListWidget* liste, float x, float y);
// Draws the file's small (16) or large (32) icon at x, y; other sizes draw nothing.
void DrawFileIcon(const QString& sFil, QPainter& dc, int iStorrelse, int x, int y);

} // namespace brisna
