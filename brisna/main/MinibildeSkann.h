#pragma once

#include <QString>

// The walk of the thumbnail cache that finds what the clean-up may delete: thumbnails whose
// image is gone or newer than the thumbnail (or, asked for, every thumbnail), and cache
// folders that held nothing else. Cache names follow the one rule of common::Minibildebuffer.
namespace brisna {

// What the walk found so far; shared by every folder of one walk.
struct Oppryddingsinfo {
    // The cache root the walk maps its folders through, ending in "/".
    QString Rot;
    // -1: descend into cache subfolders; cleared to 0 when the user stops the walk.
    qint16 Rekursiv = -1;
    qint32 TommeMapper = 0;
    qint32 Minibilder = 0;
    // Total size in bytes of the listed thumbnails.
    qint64 Storrelse = 0;
    // Folder entries seen.
    qint32 Oppforinger = 0;
};

// Walks one cache folder (ending in "/") below Info.Rot. Every listed item is appended to
// sListe as its full path and a NUL: thumbnails (regular files ending in ".ZOLK"), then each
// folder below the root in which everything was listed, at least one thumbnail, as it holds
// nothing the cache did not make (counted in Info.TommeMapper). With bAlle -1 every thumbnail
// is listed. Subfolders are walked only while Info.Rekursiv is -1 and their image folder
// exists (always below the root itself). Other files, folders that are empty already, and the
// root itself are never listed.
// Yields once a folder; returns 0 once the stop flag Avbryt is set, else -1. A root that
// common::Minibildebuffer::ErEgenRot refuses lists nothing and returns 0.
qint16 MinibildeSkann(const QString& sMappe, Oppryddingsinfo& Info, QString& sListe, qint16 bAlle);

} // namespace brisna
