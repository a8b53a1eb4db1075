#pragma once

#include "platform/zip/ZipArchiveWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// How a program shows the file being added: Brisna and Sikra each show it in their own
// status bar, after their own prefix, and shorten it to fit there.
struct ZipVisning {
    QString prefiks;
    std::function<void(const QString& statusTekst)> vis;
    // The file being added is shown, and the event loop turns, at a screen's pace
    // (ScreenPace) instead of at every message; the last file is shown when the run ends.
    bool skjermtakt = false;
};

// The binding's values. A program has one set; each caller rewrites the values it uses
// before every run, and the others keep what the previous run had.
struct ZipVerdier {
    ZipOptions ZipOpsjoner;
    QString ZipArkivNavn;                    // full path of the archive to make
    QStringList ZipNavneliste;               // full paths, or names relative to the root folder
    int ZipAntall = 0;                       // the library sees the first ZipAntall names
    QString ZipKommentarTekst;               // used when ZipOpsjoner.comment is set
    int ZipAvbryt = 0;                       // 1: the run stops at its next file, or inside a large one
    int ZipTeller = 0;                       // files added in the current run
    QStringList ZipUlesbare;                 // files and folders the last run could not read
    QList<ZipLeftOut> ZipUtelatte;           // what the last run left out (ZipArchiveWriter::leftOut)
    std::optional<ZipLeftOut> ZipAvvistNavn; // the file whose name ended the last run with 16
    ZipVisning ZipStatusVisning;
};

// The program's one set of values.
ZipVerdier& VBZipBas();

// Makes the archive from the values above. 0 when it was written; otherwise Info-ZIP's
// number (ZipResult): 9 stopped through ZipAvbryt, 12 no file found, 16 bad parameters,
// 18 a file could not be read, ... Nothing new is left on disk unless the result is 0.
int LagZipArkiv();

// The library's callbacks, called during LagZipArkiv.
// Shows an "adding" message through the program's display, counts it, and lets the
// event loop run so a cancel can reach ZipAvbryt (both at the display's pace). Returns 0.
int ZipUtskrift(const QString& melding);
// Asked as each file goes in: 1 stops the run, 0 goes on.
int ZipTjeneste(const QString& navn, qint64 storrelse);
// Hands the library the comment text when there is one; returns 1.
int ZipKommentar(QString& kommentar);
// Asks for the password with the text hidden. 0 with the answer's bytes and a zero byte at the
// start of the first `storrelse` bytes of the buffer (the rest zero); 1 when nothing was typed
// or the answer does not fit, the buffer then as it was. The library's prompt and the
// entry's name are not shown.
int ZipPassord(QByteArray& buffer, qsizetype storrelse, const QString& ledetekst, const QString& navn);
// Asked during long work (a large file, a large folder): lets the event loop run;
// 1 stops the run, 0 goes on.
int ZipFremdrift();

} // namespace platform
