#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;
class zqFileList;

// Brisna's program module: the program's folders, the system test, the command line,
// the register of recent selection lists, the image kinds, the openers of the full-screen
// view, the media player and the editor, renaming and deleting through the shell, and the
// readers of attributes, volumes, versions, memory and the work area.
namespace brisna {

class iHovedvindu;

// Fixes ResMappe, HlpMappe, DataMappe, FreeImageTemp and the twips per pixel in the
// shared state, from the program folder and the screen.
void ProgramMapperSett();

// The system's name and version: fills OSInfo ("3" so that every "at least" test of the
// program holds, the system's name, the kernel's minor version) and returns the kernel
// version as major.minor.build.
QString FinnOS();
// The same from a kernel release text ("6.1.0-13-amd64").
QString FinnOS(const QString& kjerneversjon);

// The folder the command line names: a leading double quote is dropped, and the last
// character with it only when that is a double quote too.
QString KommandolinjeMappe(const QString& kommandolinje);

// Sets UtvalgMappe to DataMappe + "/Utvalg" and creates it when missing.
void OpprettUtvalgMappen();

// Puts a selection list first among the recent ones: an equal entry goes first, and
// more than 15 drop the oldest.
void SisteUtvalgLeggTil(const QString& sFil);

// Brisna's version as compiled in: "major.minor.revision".
QString Versjon();
// The program file's last-write date, "dd/mm/yyyy"; "" when it cannot be read.
QString Programdato();
// The maker's name and the legal notice, as the splash and the about window show them.
QString Produsentnavn();
QString JuridiskMerknad();

// The image kind of an upper-case extension: 0 the GDI+ kinds, 1 the FreeImage kinds,
// 2 the plain picture loader's, 3 not an image.
qint16 FinnBildetype(const QString& sEndelse);
// Appends "/" to AktivSti while a folder list is active.
void BackSlash();
// Shows the picture in the single-image full-screen view: modal, or modeless and without
// an owner; at full size for panning or fitted to the screen, turned by its EXIF
// orientation or not.
void VisFullskjerm(iHovedvindu& hoved, const QString& sBildefil, bool bModal, bool bPanorer = false,
                   bool bAutoRoter = false);
// Opens the media player on the active list's files (an audio-CD track in its program).
void NyttFilmVindu(iHovedvindu& hoved);
// Opens the file in the desktop's text editor; an RTF file in the program for RTF.
void Rediger(const QString& sSti);
// Renames a file or folder within its folder; never over an existing name. True when done.
bool EndreFilnavn(const QString& sGammel, const QString& sNy);
// Deletes a folder into the trash after the shell's question; True when it is gone.
bool SlettKatalog(QWidget* frmEier, const QString& sMappe);
// Turns the change watch of the automatic folder lists among them on or off.
void SettAutoOppdatering(const QList<zqFileList*>& lister, bool bPaa);
// Enables or disables the preview's print button while the preview shows no web page.
void SkrivUtKnappStyring(bool bPaa);
// The letters "a", "h", "r", "s" of the attributes set, in that order; " " for none.
QString FinnAttributter(const QString& sSti);
// The right (0) or bottom (1) edge of the desktop's work area in pixels; 0 otherwise.
qint32 GetWorkArea(qint16 iHva);
// The memory figures; false and the values untouched when they cannot be read.
bool MinneStatus(qint32& lMinneLast, quint64& cTotalFysisk, quint64& cLedigFysisk, quint64& cTotalSide,
                 quint64& cLedigSide, quint64& cTotalVirtuelt, quint64& cLedigVirtuelt);
// Label (1), serial number text (2) or file-system name (3) of the path's volume; the
// path becomes the volume's root.
QString FinnVolumInfo(QString& sSti, qint16 iHva);
// A serial number as "1A2B-3C4D"; "" for a serial of 0.
QString SerienummerTekst(quint32 lSerienummer);
// A volume's serial number: the first eight hex digits of its UUID.
quint32 SerienummerAvUuid(const QString& sUuid);
// "5.01.0023": major, minor and (only when the build is not 0) build, then the revision.
QString VersjonsTekst(int iMajor, int iMinor, int iBygg, int iRevisjon);
// The version of one of the suite's programs (compiled in) or of a Windows program or library
// (its version resource); "" for any other file.
QString FinnVersjonsnummer(const QString& sFil);
// The company, copyright and description of a file's version data: the suite's programs give
// theirs as compiled in, Windows programs and libraries (.exe, .dll, .icl) those of their
// version resource; other files have none ("").
QString FinnFirmanavn(const QString& sFil);
QString FinnOpphavsrett(const QString& sFil);
QString FinnBeskrivelse(const QString& sFil);
// A time stamp of the file as a long date, "dd. mmmm yyyy, hh:mm:ss": iType 0 when it was
// made, 1 last written, 2 last read. "Ukjent" for a missing file or a time before 1900, ""
// for another iType. The time itself goes to dDato when it is given.
QString FinnFilDato(const QString& sFil, int iType, QDateTime* dDato = nullptr);
// The file's size: iType 0 in bytes ("#,#"), 1 in KB or, from 1024 KB, MB ("###,##0.00"),
// with the unit after it when bEnhet is -1; iType 3 the last write as a general date.
// A missing file has the size 0.
QString FinnFilInfo(const QString& sFil, int iType, qint16 bEnhet);
// Gives the window's menu bar and all its menus a white background.
void MenyHvitBakgrunn(QWidget* vindu);
// On a right click (2), pops up the "Hva er dette?" menu for the control; while the menu is up,
// hjelpObjekt names the control for the menu's command.
void HvaErDette(qint16 iKnapp, QWidget* kontroll, QMenu* mnuMusehjelp, QPointer<QWidget>& hjelpObjekt);

} // namespace brisna
