#pragma once

#include "sikra/Funnliste.h"

#include "platform/files/FolderDescent.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <sys/stat.h>

namespace sikra {

class UtelatListe;

// What the scan is asked for: the window's options and excluded types.
struct Skannevalg {
    bool underkat = false;    // subfolders included
    bool bareEndrede = false; // only files with the archive mark
    const UtelatListe* utelat = nullptr;
};

// The scan's result: the files in listing order, the counts the status bar reports, the
// folders that could not be listed and files that could not be looked at (they are missing
// from the backup), and the source folder as it was listed: the backup takes the files from
// that folder only.
struct Skanning {
    Funnliste filer;
    std::optional<platform::FolderIdentity> rot;
    qint64 lFiler = 0;
    qint64 lMapper = 0;
    qint64 lKb = 0;
    QStringList ulesbare;
};

// Lists one folder and, when subfolders are included, the folders below it, depth first:
// first the folder's files in the order the file system gives them, then each subfolder in
// turn. Adds to the counts and returns the size of what it listed in whole kB (each file's
// kB added to the running total and brought to the nearest whole number, halves to even).
// Symbolic links are listed as files and never entered; other special files are passed over.
qint64 SokMappe(const QString& sMappe, const Skannevalg& valg, Skanning& skanning);

// The result list's size text of a file: the size in kB, "###,##0.00" and " kb.", blanks in
// front to 16 characters (a longer text gets one blank for each character beyond 16).
QString StorrelseTekst(qint64 byte);
// The decimals of the result list's sizes.
inline constexpr int StorrelseDesimaler = 2;
// True when the size's text fits the 16 characters, so that it is the file list's own.
bool ErVanligStorrelse(qint64 byte);

// The status bar's summary after a scan.
QString SkanneSammendrag(const Skanning& skanning);

// Clears the archive mark of a file the backup now holds, while it is still the file the scan
// saw: one written meanwhile keeps its mark. A mark that cannot be cleared stays, and only
// takes the file along again next time. Safe from any thread.
void FjernMerkeOmUendret(const FunnetFil& fil);
// The same for a file whose status was just read where it was used (as the copy opened it).
void FjernMerkeOmUendret(const FunnetFil& fil, const struct stat& status);
// The same for a file open as `descriptor`, its status read from it: the mark is cleared
// through the descriptor.
void FjernMerkeOmUendret(const FunnetFil& fil, int descriptor, const struct stat& status);

} // namespace sikra
