#pragma once

#include "platform/zip/ZipArchiveReader.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

class QWidget;

namespace ulvar {

// Ulvar's only way into a zip archive. A caller sets the values of its run (the option
// flags, the archive, the target folder and the member names), calls KjorUnzip, and the
// run lists the members into UnzipInnhold or extracts them, calling back into this module.

// How many names the include list holds.
inline constexpr int UnzipKapasitet = 300;

// The option fields, numbered as the library numbers them.
enum UnzipFelt : int {
    FeltBareNyere = 1,     // only members newer than the file on disk, and new ones, unasked
    FeltMellomrom = 2,     // blanks in names to underscores (never set)
    FeltSporOverskriv = 3, // ask before an existing file is overwritten
    FeltMeldingsniva = 4,
    FeltTilUtdata = 5,
    FeltTest = 6,
    FeltList = 7, // list the members instead of extracting them
    FeltFrisk = 8,
    FeltKommentar = 9,
    FeltMappenavn = 10,     // re-create the members' folders below the target
    FeltOverskrivAlle = 11, // overwrite existing files without asking
    FeltLinjeslutt = 12,
    FeltDetaljer = 13,
    FeltStorSmaa = 14,
    FeltRettigheter = 15,
};

// The module's values: one set for the program, kept from run to run. A run changes only
// the values it sets; every other keeps what the previous run left.
struct UnzipVerdier {
    std::array<qint16, 16> UnzipOpsjoner{}; // flags 1 to 15 (index 0 unused), each 0 or 1
    QString UnzipArkivNavn;
    QString UnzipMappe;
    QStringList UnzipInkluder; // stored names: folder part with "/" and the file name
    qint32 UnzipAntall = 0;    // how many of UnzipInkluder the run takes; 0: every member
    QStringList UnzipUtelat;
    qint32 UnzipUtelatAntall = 0;
    QString UnzipInnhold;   // the member text of a list run; the caller empties it
    qint32 UnzipTeller = 0; // members reported since the program started
    qint16 UnzipHopp = 0;   // 1 once the password prompt was left empty
    // What the last extraction did: the stored names it wrote whole, and the members it
    // refused or could not write, with why.
    QSet<QString> UnzipUtpakket;
    QList<std::pair<QString, platform::UnzipSkip>> UnzipAvvist;
};

// The program's one set.
UnzipVerdier& Unzip();

// Ulvar's program-wide values, shared by the archive window, its list and its extractions.
struct UlvarVerdier {
    QString ZipFil;    // the open archive; "" until one is opened
    QString ZipMappe;  // its folder, ending in "/"
    QString TempMappe; // "Ulvar/" in the user's private temporary folder
    QString ResMappe;  // the program folder's "Res/"
    qint32 AntallMerket = 0;
    qint32 AntallFiler = 0;
};
UlvarVerdier& Ulvar();

// The runs as the archive window and the extractions prepare them.
// The list run of an archive: field 7 set, the text emptied, every member.
void ForberedListing(const QString& sArkiv);
// The extraction of members (all when `navn` is empty) into the temporary folder, with their
// folders, overwriting earlier copies without asking.
void ForberedTempUtpakking(const QString& sTempMappe, const QStringList& navn);
// The extraction into a folder the user chose. Every option the run relies on is set, so a
// ticked "Bekreft overskrivning." asks before each overwrite whatever ran before.
void ForberedMappeUtpakking(const QString& sArkiv, const QString& sMappe, const QStringList& navn,
                            bool bUtelatEldre, bool bBekreft, bool bBrukMappenavn);

// Runs the library with the module's values and gives its result. A result other than 0 is
// told in a box that names each member left out and why.
int KjorUnzip(QWidget* eier = nullptr);

// The member's copy in the temporary folder: the parts of its stored name below it, checked
// and joined as the extraction writes them; "" for a name the extraction refuses.
QString TempKopi(const QString& sMedlem);

// The library's callbacks.
// One member of a list run: appends its line to UnzipInnhold (the header line first, once
// in the life of the program).
void UnzipMelding(const platform::UnzipMember& medlem);
int UnzipUtskrift(const QString& tekst);
int UnzipTjeneste(const QString& navn, qint64 storrelse);
// An existing file would be overwritten: asks, and answers 102 (yes), 100 (no) or 104 (no
// further file is overwritten).
int UnzipErstatt(const QString& navn);
// An encrypted member: asks for the password with a field that hides what is typed. 0 with
// the password in the zero-filled buffer (cut to its size less one), or 1 when the prompt
// was left empty, and from then on for every request of the program's life.
int UnzipPassord(QByteArray& svar, const QString& melding, const QString& navn);

// A name as a field of the member text and back: a TAB or a line break in a name would
// split its line, so they travel as characters no name decodes to.
QString NavnTilTekst(const QString& navn);
QString TekstTilNavn(const QString& tekst);

// The member line UnzipMelding appends: name, size, compressed size, "mm/dd/yy", " h:mm"
// and the factor with "%", separated by TAB.
QString Medlemslinje(const platform::UnzipMember& medlem);

} // namespace ulvar
