#pragma once

#include <QString>

class QWidget;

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

// The genre's name for its number 0 to 147; "" for any other number.
QString MP3GenreTrext(int iSjanger);

// Writes a whole record over the last 128 bytes of an MP3 file that ends in one: the texts
// cut or padded with blanks to their widths in Windows-1252 (a letter that code page lacks
// becomes "?"), the genre as its byte. The file is opened for writing in place, never
// truncated. A file without a record is left untouched, as writing over its last bytes
// would overwrite the sound. Failures are told to the user here; false when nothing was written.
bool MP3WriteTag(const QString& sFil, const QString& sTittel, const QString& sArtist, const QString& sAlbum,
                 const QString& sAar, const QString& sKommentar, int iSjanger, QWidget* eier = nullptr);

} // namespace brisna
