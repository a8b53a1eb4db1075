#pragma once

#include <QString>

namespace brisna {

// The ID3 version 1 record at the end of an MP3 file: "TAG" and fixed-length text fields,
// each as read (padded with blanks or NULs) from Windows-1252, and the genre's number.
struct ID3v1 {
    QString Tag;       // 3
    QString Tittel;    // 30
    QString Artist;    // 30
    QString Album;     // 30
    QString Aar;       // 4
    QString Kommentar; // 30
    quint8 Sjanger = 0;
};

// Reads the record the file ends with into `tag` (cleared to blanks first); false when the
// last 128 bytes do not begin with "TAG" or the file cannot be read.
bool ReadID3Tag(const QString& sFil, ID3v1& tag);

} // namespace brisna
