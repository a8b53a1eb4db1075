#pragma once

#include "platform/text/IniFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Reads the EXIF block that cameras write near the start of a JPEG and turns its values into
// display texts. Only the first 4096 bytes of the file are read; of the block, the main
// image directory and the Exif directory it points to. Texts of coded values come from
// "exif.ini" in the program folder.
namespace brisna {

// An EXIF time stamp ("2004:05:06 12:34:56") with points between the date's parts.
QString ExifDatotekst(const QString& sTekst);
// The time an EXIF time stamp names; nothing when the text is no such time.
std::optional<QDateTime> ExifTidspunkt(const QString& sTekst);

class clsEXIF {
public:
    clsEXIF();

    QString ImageFile() const { return imageFile_; }
    // Parses the file; a later file replaces every entry.
    void setImageFile(const QString& sFil);
    // Parses bytes as the start of a file, as setImageFile does with the file's first 4096.
    void LesBytes(const QByteArray& bytes);

    // True when the last block was little-endian ("II").
    bool IntelByteAlignment() const { return intelByteAlignment_; }

    // The first entry of the tag: its text in `StringData` and its value (rounded). Throws
    // VbError 10 when the file has no EXIF block and 11 when it could not be parsed.
    qint64 MetaInfo(qint32 l_ID, QString& StringData) const;
    // The tag's name from the table, else "Tag #" + number.
    QString GetTagName(qint64 lId) const;

    // Every entry as "Name: Text", one a line.
    QString ListInfo() const;
    // The camera summary: camera, model, time, program, exposure, aperture, ISO, focal length, flash.
    QString ListInfoSimple() const;
    // One value by index 0..16 (orientation, program, ... model); "" when missing, "-1" for a
    // file without a readable block.
    QString ListInfoSpesific(int Info, bool ViewDescription = false) const;

private:
    enum Status : quint8 { StatusLest = 0, StatusIngenExif = 1, StatusUleselig = 2 };

    struct ExifEntry {
        quint32 Tag = 0;
        QString Name;
        quint32 Type = 0;
        quint32 Count = 0;
        double Value = 0;
        QString Text;
    };

    void ReadMetaInfo();
    double ReadIFD(qint64 lOffset, quint32 lStoppTag);
    void FormatEntry(ExifEntry& entry, qint64 lPos);
    QString FormatRational(ExifEntry& entry, qint64 lPos, bool bSigned);
    QString FormatRationals(const ExifEntry& entry, qint64 lPos, bool bSigned) const;
    quint64 ReadUnsigned(qint64 lPos, int lBytes) const;
    qint64 ReadSigned(qint64 lPos, int lBytes) const;
    // Numerator and denominator of the rational at the position.
    std::pair<double, double> ReadRational(qint64 lPos, bool bSigned) const;
    QByteArray ReadData(qint64 lPos, quint64 lLengde) const;
    static QString CleanMakerNote(const QByteArray& data);
    QString ReadIniValue(const QString& sSeksjon, const QString& sNokkel) const;
    const ExifEntry* FinnNavn(const QString& sNavn) const;

    QString imageFile_;
    quint8 exifStatus_ = StatusUleselig;
    bool intelByteAlignment_ = false;
    bool exposureInSeconds_ = false;
    QList<ExifEntry> entries_;
    QByteArray data_;
    qint64 T_ = 0;
    QString iniSti_;
    mutable std::optional<platform::IniFile> ini_;
};

} // namespace brisna
