/*
 * Reads and overwrites the 128-byte ID3v1 record at the very end of an MP3 file, and turns its
 * genre number into text. Reading starts from a blank record and fills it only once the whole
 * block has been checked; writing builds the whole block first and then puts it over an existing
 * one. Both directions depend on the same field order and widths, so a change to one must be made
 * in the other. Write errors are shown or logged here, while read errors give only a false result.
 */
#include "brisna/core/ID3Tag.h"

#include "brisna/core/FeilRegistrer.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <array>

namespace brisna {

namespace {

// The field widths add up to this: 3 + 30 + 30 + 30 + 4 + 30 and one genre byte make 128.
constexpr qint64 PostLengde = 128;

// A record with every text at its full stored width in blanks. The marker is three blanks rather
// than "TAG", and the genre 0 is also the number of "Blues", so the genre alone does not tell a
// caller that nothing was read.
ID3v1 Blank()
{
    return {QString(3, u' '),
            QString(30, u' '),
            QString(30, u' '),
            QString(30, u' '),
            QString(4, u' '),
            QString(30, u' '),
            0};
}

// The genre numbering with its customary extensions, spelt as the program has always shown them.
constexpr std::array<const char*, 148> Sjangre{"Blues",
                                               "Classic Rock",
                                               "Country",
                                               "Dance",
                                               "Disco",
                                               "Funk",
                                               "Grunge",
                                               "Hip-Hop",
                                               "Jazz",
                                               "Metal",
                                               "New Age",
                                               "Oldies",
                                               "Other",
                                               "Pop",
                                               "R&b",
                                               "Rap",
                                               "Reggae",
                                               "Rock",
                                               "Techno",
                                               "Industrial",
                                               "Alternative",
                                               "Ska",
                                               "Death Metal",
                                               "Pranks",
                                               "Soundtrack",
                                               "Euro-Techno",
                                               "Ambient",
                                               "Trip-Hop",
                                               "Vocal",
                                               "Jazz Funk",
                                               "Fusion",
                                               "Trance",
                                               "Classical",
                                               "Instrumental",
                                               "Acid",
                                               "House",
                                               "Game",
                                               "Sound Clip",
                                               "Gospel",
                                               "Noise",
                                               "AlternRock",
                                               "Bass",
                                               "Soul",
                                               "Punk",
                                               "Space",
                                               "Meditative",
                                               "Instrumental Pop",
                                               "Instrumental Rock",
                                               "Ethnic",
                                               "Gothic",
                                               "Darkwave",
                                               "Techno-Industrial",
                                               "Electronic",
                                               "Pop-Folk",
                                               "Eurodance",
                                               "Dream",
                                               "Southern Rock",
                                               "Comedy",
                                               "Cult",
                                               "Gangsta",
                                               "Top 40",
                                               "Christian Rap",
                                               "Pop/Funk",
                                               "Jungle",
                                               "Native American",
                                               "Cabaret",
                                               "New Wave",
                                               "Psychadelic",
                                               "Rave",
                                               "Showtunes",
                                               "Trailer",
                                               "Lo-Fi",
                                               "Tribal",
                                               "Acid Punk",
                                               "Acid Jazz",
                                               "Polka",
                                               "Retro",
                                               "Musical",
                                               "Rock & Roll",
                                               "Hard Rock",
                                               "Folk",
                                               "Folk-Rock",
                                               "National Folk",
                                               "Swing",
                                               "Fast Fusion",
                                               "Bebob",
                                               "Latin",
                                               "Revival",
                                               "Celtic",
                                               "Bluegrass",
                                               "Avantgarde",
                                               "Gothic Rock",
                                               "Progressive Rock",
                                               "Psychedelic Rock",
                                               "Symphonic Rock",
                                               "Slow Rock",
                                               "Big Band",
                                               "Chorus",
                                               "Easy Listening",
                                               "Acoustic",
                                               "Humour",
                                               "Speech",
                                               "Chanson",
                                               "Opera",
                                               "Chamber Music",
                                               "Sonata",
                                               "Symphony",
                                               "Booty Bass",
                                               "Primus",
                                               "Porn Groove",
                                               "Satire",
                                               "Slow Jam",
                                               "Club",
                                               "Tango",
                                               "Samba",
                                               "Folklore",
                                               "Ballad",
                                               "Power Ballad",
                                               "Rhythmic Soul",
                                               "Freestyle",
                                               "Duet",
                                               "Punk Rock",
                                               "Drum Solo",
                                               "A cappella",
                                               "Euro-House",
                                               "Dance Hall",
                                               "Goa",
                                               "Drum & Bass",
                                               "Club-House",
                                               "Hardcore",
                                               "Terror",
                                               "Indie",
                                               "BritPop",
                                               "Negerpunk",
                                               "Polsk Punk",
                                               "Beat",
                                               "Christian Gangsta Rap",
                                               "Heavy Metal",
                                               "Black Metal",
                                               "Crossover",
                                               "Contemporary Christian",
                                               "Christian Rock",
                                               "Merengue",
                                               "Salsa",
                                               "Thrash Metal",
                                               "Anime",
                                               "JPop",
                                               "Synthpop"};

// A text field of the record: Windows-1252 bytes, cut or padded with blanks to the width.
QByteArray Felt(const QString& tekst, qsizetype bredde)
{
    // The result is always exactly bredde bytes, whatever the text holds; one byte more or less
    // would shift every field after it in the record.
    QByteArray bytes;
    // The cut is made here, in QChars, because leftJustified below only pads and leaves a longer
    // array as it is. Each QChar gives exactly one byte, so the cut holds for the bytes too. A
    // character stored as a surrogate pair takes two places of the width.
    for (const QChar tegn : tekst.left(bredde)) {
        // Encoding one character at a time confines a failure to that character: it becomes "?"
        // and the rest of the text survives.
        const std::optional<QByteArray> kodet = platform::EncodeWindows1252(QString(tegn));
        bytes += kodet && kodet->size() == 1 ? *kodet : QByteArray("?");
    }
    return bytes.leftJustified(bredde, ' ');
}

// Picks the message by error number. 70 is Visual Basic's "Permission denied", and 63 is what
// MP3WriteTag throws itself when the file has no record. Both get a plain box over eier and leave
// no log record; any other number goes to the error log under the routine's name.
void SkrivefeilMelding(const platform::VbError& feil, QWidget* eier)
{
    if (feil.number() == 70)
        platform::MsgBox(
            QStringLiteral("Får ikke skrivetilgang til filen, den er i bruk av andre prosesser."),
            platform::vbExclamation, {}, eier);
    else if (feil.number() == 63)
        platform::MsgBox(QStringLiteral("Det oppstod en ukjent feil ved forsøk på å skrive til filen."),
                         platform::vbExclamation, {}, eier);
    else
        FeilRegistrer(QStringLiteral("modZQFunk"), QStringLiteral("General_MP3WriteTag"), feil);
}

} // namespace

// The number is the position in Sjangre: 0 gives "Blues", 17 gives "Rock" and 147 gives
// "Synthpop". Entries must therefore never be sorted or removed, or the tags already in files
// would show another genre.
QString MP3GenreTrext(int iSjanger)
{
    // Numbers outside the table give an empty text. A genre byte can hold up to 255, so 148 to 255
    // do arrive here from real files.
    if (iSjanger < 0 || iSjanger >= int(Sjangre.size()))
        return {};
    return QString::fromLatin1(Sjangre[size_t(iSjanger)]);
}

// Replaces a record that is already there and never appends one, so the file keeps its length. The
// new record is written whole: a field the caller leaves empty is blanked in the file, not kept. A
// VbError is reported here before false is returned, so the caller needs no message of its own.
bool MP3WriteTag(const QString& sFil, const QString& sTittel, const QString& sArtist, const QString& sAlbum,
                 const QString& sAar, const QString& sKommentar, int iSjanger, QWidget* eier)
{
    // The genre is reduced to one byte: -1 is stored as 255, which MP3GenreTrext shows as empty,
    // but 256 would wrap to 0 and read back as "Blues".
    const QByteArray post = "TAG" + Felt(sTittel, 30) + Felt(sArtist, 30) + Felt(sAlbum, 30) + Felt(sAar, 4) +
                            Felt(sKommentar, 30) + char(quint8(iSjanger));
    try {
        QFile fil;
        // ExistingOnly keeps ReadWrite from creating a missing file. In the check that follows,
        // the size is tested first so that the seek position cannot be negative. The second seek
        // is needed because reading the marker moves the position three bytes on; without it the
        // record would land three bytes late and lengthen the file.
        platform::OpenFile(fil, sFil, QIODevice::ReadWrite | QIODevice::ExistingOnly);
        // 63: there is no record to write over.
        if (fil.size() < PostLengde || !fil.seek(fil.size() - PostLengde) || fil.read(3) != "TAG" ||
            !fil.seek(fil.size() - PostLengde))
            throw platform::VbError(63);
        // QFile buffers what it is given, so a full byte count from write does not yet mean that
        // the system took the data. The flush brings out an error such as a full disk while it can
        // still be reported.
        if (fil.write(post) != PostLengde || !fil.flush())
            throw platform::VbError::fromFileError(fil.error(), errno);
        return true;
    } catch (const platform::VbError& feil) {
        SkrivefeilMelding(feil, eier);
        return false;
    }
}

// False means that the file could not be opened, is too short, or has no record at its end; the
// three are not told apart and nothing is shown or logged. The tag is reset first, so after false
// it holds blanks and not the values of a file read earlier.
bool ReadID3Tag(const QString& sFil, ID3v1& tag)
{
    tag = Blank();
    QByteArray post;
    try {
        QFile fil;
        platform::OpenFile(fil, sFil, QIODevice::ReadOnly);
        // A file of 5000 bytes is read from position 4872. One of exactly 128 bytes is read from 0
        // and may still be a valid record, while a shorter one would give a negative position.
        if (fil.size() < PostLengde || !fil.seek(fil.size() - PostLengde))
            return false;
        post = fil.read(PostLengde);
    } catch (const platform::VbError&) {
        return false;
    }
    // A read can return fewer bytes than asked for, so the length is checked before the fields are
    // cut out. Without that, the access to the genre byte below could go past the end.
    if (post.size() != PostLengde || !post.startsWith("TAG"))
        return false;
    qsizetype plass = 0;
    // Each call takes the next lengde bytes and moves plass on, so the order of the calls below is
    // the layout of the record: marker at 0, title at 3, artist at 33, album at 63, year at 93,
    // comment at 97. The padding is not trimmed here.
    const auto felt = [&post, &plass](qsizetype lengde) {
        const QString tekst = platform::DecodeWindows1252(post.mid(plass, lengde));
        plass += lengde;
        return tekst;
    };
    tag.Tag = felt(3);
    tag.Tittel = felt(30);
    tag.Artist = felt(30);
    tag.Album = felt(30);
    tag.Aar = felt(4);
    tag.Kommentar = felt(30);
    // plass is now 127, the last byte. The cast to quint8 matters where char is signed: the stored
    // byte for 147 would otherwise become -109 and find no genre.
    tag.Sjanger = quint8(post.at(plass));
    return true;
}

} // namespace brisna
