/*
 * Reads the EXIF block from the start of a picture file and turns its tags into readable text.
 * setImageFile and LesBytes both hand a window of bytes to ReadMetaInfo, which finds the block,
 * notes its byte order and walks the first directory and then the Exif directory it points to.
 * ReadIFD collects the entries and FormatEntry gives each its text, which exif.ini can replace or
 * wrap. The parse leaves a status and the entry list behind; MetaInfo and the ListInfo methods
 * only read these, so a picture has to be loaded first. The two free functions at the end deal
 * with EXIF date texts.
 */
#include "brisna/image/clsEXIF.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QDateTime>
#include <QFile>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace brisna {

namespace {

// Only this much of the file is read and kept. Values whose offset points past it read as zeros or
// empty text rather than causing more reading.
constexpr qint64 ExifVindu = 4096;
// This entry's value is the offset of the Exif directory, which ReadMetaInfo follows. The offset
// under the next tag is returned by the second ReadIFD but not followed.
constexpr quint32 ExifOffsetTag = 34665;
constexpr quint32 InteroperabilityTag = 40965;
const QString IngenExifTekst = QStringLiteral("Finner ikke EXIF informasjon.");

// Bytes per value by TIFF field type 0..12.
constexpr std::array<int, 13> TypeStorrelse = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

// The names are more than labels: they are the section names looked up in exif.ini, and
// SpesifikkeNavn, EnkleLinjer and the tests for "Lukkertid" and "Eksponert" match on them. A
// changed name must be changed in all of these places.
struct TagNavn {
    quint32 tag;
    const char* navn;
};

// In the order the names are looked up: the first match counts.
constexpr TagNavn TagTabell[] = {
    {270, "ImageDescription"},
    {271, "Kamera"},
    {272, "Modell"},
    {274, "Retning"},
    {282, "DPI-X"},
    {283, "DPI-Y"},
    {296, "ResolutionUnit"},
    {305, "Software"},
    {306, "DateTime"},
    {318, "WhitePoint"},
    {319, "PrimaryChromaticities"},
    {529, "YCbCrCoefficients"},
    {531, "YCbCrPositioning"},
    {532, "ReferenceBlackWhite"},
    {33432, "Copyright"},
    {34665, "ExifOffset"},
    {33434, "Lukkertid"},
    {33437, "Blender"},
    {34850, "Program"},
    {34855, "ISO"},
    {36864, "ExifVersion"},
    {36867, "Eksponert"},
    {36868, "DateTimeDigitized"},
    {37121, "ComponentsConfiguration"},
    {37122, "CompressedBitsPerPixel"},
    {37377, "Lukker2"},
    {37378, "Blender2"},
    {37379, "BrightnessValue"},
    {37380, "ExposureBiasValue"},
    {37381, "MaxApertureValue"},
    {37382, "SubjectDistance"},
    {37383, "MeteringMode"},
    {37384, "LightSource"},
    {37385, "Blitz"},
    {37386, "Brennvidde"},
    {37500, "MakerNote"},
    {37510, "UserComment"},
    {37520, "SubsecTime"},
    {37521, "SubsecTimeOriginal"},
    {37522, "SubsecTimeDigitized"},
    {40960, "FlashPixVersion"},
    {40961, "ColorSpace"},
    {40962, "ImageWidth"},
    {40963, "ImageHeight"},
    {40964, "RelatedSoundFile"},
    {40965, "ExifInteroperabilityOffset"},
    {41486, "FocalPlaneXResolution"},
    {41487, "FocalPlaneYResolution"},
    {41488, "FocalPlaneResolutionUnit"},
    {41493, "ExposureIndex"},
    {41495, "SensingMethod"},
    {41728, "FileSource"},
    {41729, "SceneType"},
    {41730, "CFAPattern"},
};

// The entry names ListInfoSpesific picks by index.
const char* const SpesifikkeNavn[] = {"Retning",
                                      "Program",
                                      "MeteringMode",
                                      "LightSource",
                                      "Blitz",
                                      "Brennvidde",
                                      "ColorSpace",
                                      "ResolutionUnit",
                                      "FocalPlaneResolutionUnit",
                                      "SubjectDistance",
                                      "Lukkertid",
                                      "Lukker2",
                                      "Blender",
                                      "ISO",
                                      "Eksponert",
                                      "Kamera",
                                      "Modell"};

// The summary's lines: the name and the blanks between its ": " and the value.
constexpr std::pair<const char*, int> EnkleLinjer[] = {{"Kamera", 13},  {"Modell", 15},    {"Eksponert", 9},
                                                       {"Program", 12}, {"Lukkertid", 10}, {"Blender", 13},
                                                       {"ISO", 19},     {"Brennvidde", 7}, {"Blitz", 19}};

// Rationals shown as their value with one decimal.
bool ErDesimalRational(quint32 tag)
{
    switch (tag) {
    case 282:
    case 283:
    case 33437:
    case 37382:
    case 37386:
    case 41486:
    case 41487:
        return true;
    default:
        return false;
    }
}

// A value the block cannot hold (a division by zero, a number beyond any range, a components
// byte of no channel): the block is not parsable.
class UleseligBlokk : public std::runtime_error {
public:
    UleseligBlokk() : std::runtime_error("EXIF") {}
};

// Stops an overflowing power from becoming text: an exponent in the thousands of millions, which a
// rational can hold, gives infinity here and ends the parse.
double Endelig(double verdi)
{
    if (!std::isfinite(verdi))
        throw UleseligBlokk();
    return verdi;
}

double Del(double teller, double nevner)
{
    if (nevner == 0)
        throw UleseligBlokk();
    return teller / nevner;
}

// A number as the system turns one into text: shortest form, the locale's decimal comma.
QString Tekst(double verdi)
{
    // Fifteen digits hide the binary rounding tail, and the comma is written whatever the locale
    // of the machine: 0.5 becomes "0,5".
    return QString::number(verdi, 'g', 15).replace('.', ',');
}

// The leading number of a text, as the system reads one ("2364 xyz" gives 2364; none gives 0).
double LedendeTall(const QString& tekst)
{
    // A sign counts only as the first character and a point only once. A comma ends the number, so
    // "2,5" gives 2; a lone sign fails the conversion and gives 0.
    QString tall;
    for (const QChar tegn : tekst.trimmed()) {
        if (tegn.isDigit() || (tall.isEmpty() && (tegn == '-' || tegn == '+')) ||
            (tegn == '.' && !tall.contains('.')))
            tall += tegn;
        else
            break;
    }
    bool ok = false;
    const double verdi = tall.toDouble(&ok);
    return ok ? verdi : 0.0;
}

QString EXIFSomTekst(const QByteArray& data)
{
    // Latin-1 maps each byte to one character, so no byte is lost or merged. NULs survive here and
    // are removed at the end of FormatEntry.
    return QString::fromLatin1(data);
}

} // namespace

// The path is fixed from the program folder as it is at construction, so that folder must be set
// earlier. The file itself is not opened until the first lookup.
clsEXIF::clsEXIF() : iniSti_(platform::WithTrailingSeparator(platform::ProgramFolder()) + "exif.ini")
{
}

void clsEXIF::setImageFile(const QString& sFil)
{
    imageFile_ = sFil;
    QByteArray start;
    try {
        QFile fil;
        platform::OpenFile(fil, sFil, QIODevice::ReadOnly);
        start = fil.read(ExifVindu);
    } catch (const platform::VbError&) {
        // A file that cannot be opened is treated as an empty one: the parse then sets
        // StatusUleselig and the caller gets no exception from here.
        start.clear();
    }
    LesBytes(start);
}

// Entry point for bytes already in memory. They are cut to the same window, so the result matches
// that of a file with the same start.
void clsEXIF::LesBytes(const QByteArray& bytes)
{
    data_ = bytes.left(ExifVindu);
    ReadMetaInfo();
}

void clsEXIF::ReadMetaInfo()
{
    // The old entries go first, so a picture without EXIF does not show those of the one before
    // it.
    entries_.clear();
    if (data_.isEmpty()) {
        exifStatus_ = StatusUleselig;
        return;
    }
    const qsizetype merke = data_.indexOf(QByteArrayView("Exif\0", 5));
    if (merke < 0) {
        exifStatus_ = StatusIngenExif;
        return;
    }
    // The search matches "Exif" and one NUL, but the marker is six bytes with its second NUL. T_
    // is therefore the start of the TIFF header, from which the offsets in the block are counted.
    T_ = merke + 6;
    // Anything but "II" is taken as big-endian. This must be settled before the first
    // ReadUnsigned, which depends on it.
    intelByteAlignment_ = ReadData(T_, 2) == "II";
    try {
        const qint64 ifd0 = qint64(ReadUnsigned(T_ + 4, 4));
        const double exifIfd = ReadIFD(ifd0, ExifOffsetTag);
        // The offset comes from the entry's text, which could be a long row of digits. The cap at
        // the largest 32-bit value keeps the conversion to an integer in range.
        if (exifIfd > 0)
            ReadIFD(qint64(std::min(exifIfd, 4294967295.0)), InteroperabilityTag);
        exifStatus_ = StatusLest;
    } catch (const std::exception&) {
        // Entries formatted before the failure stay in the list, but the public readers test the
        // status first and do not show them.
        exifStatus_ = StatusUleselig;
    }
}

// Reads one directory: a two-byte count, then 12 bytes per entry (tag 2, type 2, count 4, value or
// offset 4). lStoppTag does not end the loop; it picks the entry whose leading number is returned,
// or 0 if it is absent.
double clsEXIF::ReadIFD(qint64 lOffset, quint32 lStoppTag)
{
    qint64 pos = T_ + lOffset;
    qint64 antall = qint64(ReadUnsigned(pos, 2));
    pos += 2;
    // Entries that would start past the bytes read are no entries of this window: the count
    // is cut there instead of listing runs of zeros.
    const qint64 ledige = data_.size() > pos ? (data_.size() - pos + 11) / 12 : 0;
    // The division rounds up, so an entry cut by the window's edge is still read, with zeros for
    // its lost bytes. With 26 bytes left, (26 + 11) / 12 allows 3 entries.
    antall = std::min(antall, ledige);
    double resultat = 0;
    for (qint64 i = 0; i < antall; ++i, pos += 12) {
        ExifEntry entry;
        entry.Tag = quint32(ReadUnsigned(pos, 2));
        entry.Type = quint32(ReadUnsigned(pos + 2, 2));
        entry.Count = quint32(ReadUnsigned(pos + 4, 4));
        entry.Value = double(ReadUnsigned(pos + 8, 4));
        entry.Name = GetTagName(entry.Tag);
        FormatEntry(entry, pos);
        entries_.append(entry);
        if (entry.Tag == lStoppTag)
            resultat = LedendeTall(entry.Text);
    }
    return resultat;
}

// Decides where the value lies, formats it by type and tag, then lets exif.ini have the last word.
// It may also replace entry.Value, which holds the raw word on entry.
void clsEXIF::FormatEntry(ExifEntry& entry, qint64 lPos)
{
    if (entry.Type >= TypeStorrelse.size())
        throw UleseligBlokk();
    const int storrelse = TypeStorrelse[entry.Type];
    // The product is made in 64 bits, since a 32-bit count times 8 would overflow. Up to four
    // bytes lie in the entry itself; anything longer lies at the offset, counted from T_.
    const quint64 lengde = quint64(storrelse) * entry.Count;
    const bool iOrdet = lengde <= 4;
    const qint64 data = iOrdet ? lPos + 8 : T_ + qint64(entry.Value);
    const quint64 dataLengde = iOrdet ? 4 : lengde;
    // A value held in the word itself is read at its own size in the block's byte order: a
    // big-endian SHORT 6 is 6, not the word 0x00060000.
    if (iOrdet && storrelse > 0) {
        // Signed types need their sign extended: a two-byte FF FF becomes -1, not 65535. Text and
        // undefined bytes keep the raw word as their number.
        if (entry.Type == 6 || entry.Type == 8 || entry.Type == 9)
            entry.Value = double(ReadSigned(data, storrelse));
        else if (entry.Type != 2 && entry.Type != 7)
            entry.Value = double(ReadUnsigned(data, storrelse));
    }

    QString tekst;
    switch (entry.Type) {
    case 2:
        tekst = EXIFSomTekst(ReadData(data, dataLengde));
        break;
    case 5:
        if (ErDesimalRational(entry.Tag)) {
            FormatRational(entry, data, false);
            tekst = platform::Format(entry.Value, "0.0");
        } else if (entry.Tag == 33434) {
            // Exposure time has three forms: 5/10 gives "0,5 sek.", 10/1250 gives its inverse
            // "125", and 2/1 gives "2 sek.". The flag records which kind it was, for the exif.ini
            // step below.
            const auto [teller, nevner] = ReadRational(data, false);
            if (nevner != 0)
                entry.Value = teller / nevner;
            if (nevner == 10) {
                tekst = Tekst(teller / nevner) + " sek.";
                exposureInSeconds_ = true;
            } else if (teller < nevner) {
                tekst = platform::Format(Endelig(Del(1.0, entry.Value)), "0");
                exposureInSeconds_ = false;
            } else {
                tekst = Tekst(entry.Value) + " sek.";
                exposureInSeconds_ = true;
            }
        } else if (entry.Tag == 37378 || entry.Tag == 37381) {
            FormatRational(entry, data, false);
            // Apertures are stored as exponents of the square root of 2: a stored 6 gives f-number
            // 8.
            tekst = platform::Format(Endelig(std::pow(std::sqrt(2.0), entry.Value)), "0.0");
        } else if (entry.Count > 1) {
            tekst = FormatRationals(entry, data, false);
        } else {
            tekst = FormatRational(entry, data, false);
        }
        break;
    case 6:
    case 8:
    case 9:
        // Only the first value becomes text, whatever the count says; the unsigned integer types
        // below do the same.
        tekst = QString::number(ReadSigned(data, storrelse));
        break;
    case 7:
        if (entry.Tag == 36864 || entry.Tag == 40960) {
            const QByteArray versjon = ReadData(data, dataLengde);
            // The four characters are two digits of major version and two of minor: "0230" gives
            // "2.30", as the leading zero falls away in the number.
            tekst = Tekst(LedendeTall(EXIFSomTekst(versjon.left(2)))) + "." + EXIFSomTekst(versjon.right(2));
        } else if (entry.Tag == 37121) {
            static const char* const kanaler[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
            // Four channel bytes, with 0 for an unused place: 1, 2, 3, 0 gives "YCbCr".
            for (int i = 0; i < 4; ++i) {
                const quint64 kanal = ReadUnsigned(data + i, 1);
                if (kanal > 6)
                    throw UleseligBlokk();
                tekst += kanaler[kanal];
            }
        } else if (entry.Tag == 37500) {
            tekst = CleanMakerNote(ReadData(data, dataLengde));
        } else if (entry.Tag == 41728 || entry.Tag == 41729) {
            tekst = QString::number(ReadUnsigned(data, 1));
        } else {
            tekst = EXIFSomTekst(ReadData(data, dataLengde));
        }
        break;
    case 10:
        if (entry.Tag == 37377) {
            FormatRational(entry, data, true);
            // Shutter speed is stored as a power of 2, so 7 gives 128, meaning 1/128 of a second.
            tekst = platform::Format(Endelig(std::pow(2.0, entry.Value)), "0");
        } else if (entry.Tag == 37380) {
            FormatRational(entry, data, true);
            tekst = platform::Format(entry.Value, "0.0");
        } else if (entry.Count > 1) {
            tekst = FormatRationals(entry, data, true);
        } else {
            tekst = FormatRational(entry, data, true);
        }
        break;
    case 1:
    case 3:
    case 4:
    case 11:
    case 12:
        tekst = QString::number(ReadUnsigned(data, storrelse));
        break;
    default:
        break;
    }
    // Text values end in NUL, and short ones are read as the whole four-byte word, so the padding
    // is dropped here.
    tekst.remove(QChar(0));
    entry.Text = tekst;
    // A time in seconds already carries its unit, so the lookups that could rewrite or wrap it are
    // skipped.
    if (entry.Name == "Lukkertid" && exposureInSeconds_)
        return;
    // The section is the tag's name and the key its raw text, so a code can be replaced by a
    // description. The optional Format then wraps the result: "1/@X" would turn 125 into "1/125".
    const QString visning = ReadIniValue(entry.Name, entry.Text);
    if (!visning.isEmpty())
        entry.Text = visning;
    const QString mal = ReadIniValue(entry.Name, QStringLiteral("Format"));
    if (!mal.isEmpty())
        entry.Text = QString(mal).replace(QStringLiteral("@X"), entry.Text);
}

// Returns the unreduced fraction, such as "72/1", and as a side effect puts the quotient in
// entry.Value. Several callers want only that side effect and ignore the text.
QString clsEXIF::FormatRational(ExifEntry& entry, qint64 lPos, bool bSigned)
{
    const auto [teller, nevner] = ReadRational(lPos, bSigned);
    if (nevner != 0)
        entry.Value = teller / nevner;
    return QString::number(qint64(teller)) + "/" + QString::number(qint64(nevner));
}

QString clsEXIF::FormatRationals(const ExifEntry& entry, qint64 lPos, bool bSigned) const
{
    QStringList deler;
    // A denominator past the bytes read is 0 and ends the parse, so this stays inside them.
    for (quint64 i = 0; i < entry.Count; ++i) {
        const auto [teller, nevner] = ReadRational(lPos + qint64(i) * 8, bSigned);
        deler.append(platform::Format(Del(teller, nevner), "0.000"));
    }
    return deler.join('/');
}

// Puts the bytes together in the block's order, for at most eight bytes: big-endian 01 0F gives
// 271. Positions outside the window count as 0, so callers need no bounds check of their own.
quint64 clsEXIF::ReadUnsigned(qint64 lPos, int lBytes) const
{
    quint64 verdi = 0;
    for (int k = 0; k < lBytes; ++k) {
        // k counts from the least significant byte.
        const qint64 pos = intelByteAlignment_ ? lPos + k : lPos + lBytes - 1 - k;
        const quint64 byte = pos >= 0 && pos < data_.size() ? quint8(data_.at(pos)) : 0;
        verdi |= byte << (8 * k);
    }
    return verdi;
}

qint64 clsEXIF::ReadSigned(qint64 lPos, int lBytes) const
{
    const quint64 verdi = ReadUnsigned(lPos, lBytes);
    if (lBytes >= 8)
        return qint64(verdi);
    // Two's complement by hand: for two bytes FFFE the sign bit 8000 is set, so 65534 - 65536
    // gives -2.
    const quint64 fortegn = quint64(1) << (8 * lBytes - 1);
    return verdi & fortegn ? qint64(verdi) - qint64(fortegn << 1) : qint64(verdi);
}

// Numerator first, then denominator, four bytes each. A double holds both exactly, and a zero
// denominator is left for the caller to handle.
std::pair<double, double> clsEXIF::ReadRational(qint64 lPos, bool bSigned) const
{
    if (bSigned)
        return {double(ReadSigned(lPos, 4)), double(ReadSigned(lPos + 4, 4))};
    return {double(ReadUnsigned(lPos, 4)), double(ReadUnsigned(lPos + 4, 4))};
}

QByteArray clsEXIF::ReadData(qint64 lPos, quint64 lLengde) const
{
    // Only the bytes inside the window: those past it read as NULs, which no text keeps.
    const qint64 start = std::max<qint64>(lPos, 0);
    const qint64 slutt = std::min<qint64>(lPos + qint64(lLengde), data_.size());
    if (start >= slutt)
        return {};
    return data_.mid(start, slutt - start);
}

QString clsEXIF::CleanMakerNote(const QByteArray& data)
{
    QString tekst;
    for (const char tegn : data) {
        const int kode = quint8(tegn);
        if (kode >= 32 && kode <= 127)
            tekst += QChar(kode);
    }
    return tekst;
}

QString clsEXIF::ReadIniValue(const QString& sSeksjon, const QString& sNokkel) const
{
    // The file is opened at the first lookup and kept for the later ones, so this const method
    // changes ini_.
    if (!ini_)
        ini_.emplace(iniSti_);
    return ini_->value(sSeksjon, sNokkel);
}

QString clsEXIF::GetTagName(qint64 lId) const
{
    for (const TagNavn& rad : TagTabell)
        if (rad.tag == lId)
            return QString::fromLatin1(rad.navn);
    return QStringLiteral("Tag #") + QString::number(lId);
}

// Returns the first match, so an entry of the first directory wins over one of the same name in
// the Exif directory. The pointer goes into entries_ and must not be kept past the next parse.
const clsEXIF::ExifEntry* clsEXIF::FinnNavn(const QString& sNavn) const
{
    for (const ExifEntry& entry : entries_)
        if (entry.Name == sNavn)
            return &entry;
    return nullptr;
}

// The number is rounded, so an exposure of 1/250 returns 0 while the text still tells it. A
// missing tag also returns 0 and is known only by its message; a block that was not read throws.
qint64 clsEXIF::MetaInfo(qint32 l_ID, QString& StringData) const
{
    if (exifStatus_ == StatusIngenExif)
        throw platform::VbError(10, IngenExifTekst);
    if (exifStatus_ == StatusUleselig)
        throw platform::VbError(11, QStringLiteral("Error parsing the file."));
    for (const ExifEntry& entry : entries_) {
        if (entry.Tag == quint32(l_ID)) {
            StringData = entry.Text;
            return platform::RoundHalfEven(entry.Value);
        }
    }
    StringData = QStringLiteral("Tag ") + QString::number(l_ID) + " ikke funnet.";
    return 0;
}

QString clsEXIF::ListInfo() const
{
    if (exifStatus_ != StatusLest)
        return IngenExifTekst;
    QString tekst;
    for (const ExifEntry& entry : entries_)
        tekst += entry.Name + ": " + entry.Text + "\r\n";
    return tekst;
}

QString clsEXIF::ListInfoSimple() const
{
    if (exifStatus_ != StatusLest)
        return IngenExifTekst;
    QString tekst;
    // The table sets the order of the lines, not the file, and tags the picture lacks are left
    // out.
    for (const auto& [navn, blanke] : EnkleLinjer) {
        const ExifEntry* entry = FinnNavn(QString::fromLatin1(navn));
        if (!entry)
            continue;
        QString verdi = entry->Text;
        if (entry->Name == "Eksponert") {
            QString dato = verdi;
            // Only the date's two colons become points, so "2004:05:01 12:30:00" matches the
            // pattern below with its time intact. A text that does not parse is shown as stored.
            for (int i = 0; i < 2; ++i) {
                const qsizetype kolon = dato.indexOf(':');
                if (kolon >= 0)
                    dato[kolon] = '.';
            }
            const QDateTime tid =
                QDateTime::fromString(dato.trimmed(), QStringLiteral("yyyy.MM.dd HH:mm:ss"));
            verdi = tid.isValid() ? platform::Format(tid, QStringLiteral("dd.mm.yyyy  Hh:Nn:Ss")) : verdi;
        }
        tekst += entry->Name + ": " + QString(blanke, ' ') + verdi + "\r\n";
    }
    return tekst;
}

QString ExifDatotekst(const QString& sTekst)
{
    QString tekst = sTekst;
    for (int n = 0; n < 2; ++n) {
        const qsizetype kolon = tekst.indexOf(u':');
        if (kolon >= 0)
            tekst[kolon] = u'.';
    }
    return tekst;
}

// Gives nothing for a text that is not a real date and time, such as the all-zero "0000:00:00
// 00:00:00". Unlike ListInfoSimple, it does not trim the text first.
std::optional<QDateTime> ExifTidspunkt(const QString& sTekst)
{
    const QDateTime tid = QDateTime::fromString(ExifDatotekst(sTekst), QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    if (!tid.isValid())
        return std::nullopt;
    return tid;
}

// Info is an index into SpesifikkeNavn, so that table's order is part of the interface: 13 asks
// for ISO. "-1" means no block was read; an empty text means an index out of range or a missing
// entry.
QString clsEXIF::ListInfoSpesific(int Info, bool ViewDescription) const
{
    if (exifStatus_ != StatusLest)
        return QStringLiteral("-1");
    if (Info < 0 || Info >= int(std::size(SpesifikkeNavn)))
        return {};
    const ExifEntry* entry = FinnNavn(QString::fromLatin1(SpesifikkeNavn[Info]));
    if (!entry)
        return {};
    return ViewDescription ? entry->Name + " " + entry->Text : entry->Text;
}

} // namespace brisna
