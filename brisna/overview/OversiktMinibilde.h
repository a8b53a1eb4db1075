#pragma once

#include <QImage>
#include <QString>

// The page reader's work on one image, apart from the window so it can run on a worker
// thread: the valid cache file is read, or a new thumbnail is made by the image's kind and
// written into the cache. Nothing here touches a widget or asks the user.
namespace brisna::oversiktminibilde {

// What came of one image.
struct Minibilde {
    // The thumbnail at its stored size (at most 300 × 300): the cell's kept copy. Null when
    // no thumbnail could be read or made.
    QImage bilde;
    // The error number of the step that failed (0 none) and its text; the reader decides.
    int feilNr = 0;
    QString feiltekst;
    // Made now (the cache had no valid file).
    bool laget = false;
    // Made now, but the cache file could not be written (its error number, else 0).
    int lagreFeilNr = 0;
    QString lagreFeiltekst;
};

// The thumbnail of the image, through the cache below the root. A stale cache file is
// deleted first; a new thumbnail is written at quality 80 and shown even where it cannot be
// written. Safe to run on any thread.
Minibilde HentMinibilde(const QString& sRot, const QString& sBildefil);

// A new thumbnail of the image fitted into 300 × 300 by its kind: kind 0 scaled while it is
// decoded and turned upright by its EXIF orientation, kind 1 through FreeImage (a camera
// file's embedded preview), kind 2 through the plain picture loader. Null when the image
// cannot be decoded. Throws VbError for a failing step.
QImage LagMinibilde(const QString& sBildefil);

// A cache file read back (the JPEG decoded quickly). Throws VbError 999 when it is no
// picture the readers know.
QImage LesMinibilde(const QString& sMinibilde);

// The JPEG quality of the thumbnails the overview writes.
constexpr int Kvalitet = 80;

} // namespace brisna::oversiktminibilde
