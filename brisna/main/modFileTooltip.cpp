/*
 * Makes the hover text of a file or folder and remembers it by path and last write time.
 * GetFileTooltip is the way in: for a remembered path with the same time it gives the stored text,
 * else LagTekst picks one block by the file's ending. The media and image blocks begin with the
 * general file block and append to it. A VbError in the file, folder, media or image block gives
 * "" for that block, and GetFileTooltip answers an empty text with false. The memory and the sound
 * reader are function statics, shared by all calls.
 */
#include "brisna/main/modFileTooltip.h"

#include "brisna/core/ID3Tag.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/Bildefakta.h"

#include "common/Mediaendelser.h"
#include "platform/files/NativeFiles.h"
#include "platform/media/MciInterpreter.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTime>

namespace brisna {

namespace {

QString Opprettet(const QString& sSti, const QString& monster)
{
    // `tid` starts out invalid, so when FinnFilDato sets no date the result is "" and not a
    // formatted date.
    QDateTime tid;
    FinnFilDato(sSti, 0, &tid);
    return tid.isValid() ? platform::Format(tid, monster) : QString();
}

// The texts made, by path, with the last write they were made for.
struct Tekstminne {
    // Nanoseconds since 1970, or -1 for a path whose status could not be read.
    qint64 skrevet = 0;
    QString tekst;
};

QHash<QString, Tekstminne>& FileTooltipMinne()
{
    static QHash<QString, Tekstminne> minne;
    return minne;
}

// The hover asks again at every move over a new row; a folder of files is remembered, not more.
constexpr qsizetype MinneGrense = 2000;

QString LagTekst(const QString& sSti)
{
    const QString endelse = FinnFilendelsen(sSti);
    // A file without an ending counts as a program only when it has a version number; the && keeps
    // that lookup away from files that have an ending.
    if (endelse == QStringLiteral("EXE") || endelse == QStringLiteral("DLL") ||
        (endelse.isEmpty() && !FinnVersjonsnummer(sSti).isEmpty()))
        return GetVersionInfoText(sSti);
    if (FinnBildetype(endelse) <= 2)
        return GetImageInfoText(sSti);
    if (common::ErMediaEndelse(common::Mediasett::Filtips, endelse))
        return GetMediaInfoText(sSti);
    return FilFinnes(sSti) ? GetFileInfoText(sSti) : GetFolderInfoText(sSti);
}

// The sound and video files are only opened to read their length: nothing is played.
platform::MciSender& Spilletidsleser()
{
    static platform::MciInterpreter leser;
    return leser;
}

} // namespace

bool GetFileTooltip(const QString& sSti, QString& sTekst)
{
    std::optional<struct stat> status;
    try {
        status = platform::PathStatus(sSti, true);
    } catch (const platform::VbError&) {
    }
    // Seconds and nanoseconds make one number, 5 s and 20 ns giving 5000000020, so two writes
    // within a second can still differ. Without a status the value is -1, and the text is reused
    // while the status stays unreadable.
    const qint64 skrevet =
        status ? qint64(status->st_mtim.tv_sec) * 1000000000 + status->st_mtim.tv_nsec : -1;
    QHash<QString, Tekstminne>& minne = FileTooltipMinne();
    auto funnet = minne.constFind(sSti);
    QString tekst;
    // Equality, not "newer than": a file replaced by an older one also gets a new text.
    if (funnet != minne.cend() && funnet->skrevet == skrevet) {
        tekst = funnet->tekst;
    } else {
        tekst = LagTekst(sSti);
        // The memory is emptied whole before the insert, so it never holds more than 2000 texts.
        // An empty text is stored too, which keeps the next hover from trying a failing file again
        // at the same time stamp.
        if (minne.size() >= MinneGrense)
            minne.clear();
        minne.insert(sSti, {skrevet, tekst});
    }
    if (tekst.isEmpty())
        return false;
    sTekst = tekst;
    return true;
}

QString GetFileInfoText(const QString& sSti)
{
    try {
        QString tekst;
        QString type = GetFileTypeName(sSti);
        if (!type.isEmpty())
            tekst = Faktalinje("Filtype: ", 17, TrimNull(type));
        // Later lines bring their own # in front, so a line left out leaves no double break.
        const QString program = GetAssociatedProgramName(sSti);
        if (!program.isEmpty())
            tekst += u'#' + Faktalinje("Åpnes i: ", 16, program);
        return tekst + u'#' +
               Faktalinje("Opprettet: ", 12, Opprettet(sSti, QStringLiteral("Dd/mm/yyyy hh:Nn"))) +
               QString(6, u' ');
    } catch (const platform::VbError&) {
        return {};
    }
}

QString GetFolderInfoText(const QString& sSti)
{
    try {
        qint32 mapper = 0;
        const qint32 filer = TellFiler(sSti, nullptr, false, mapper);
        return QStringLiteral("Innhold i mappens første ledd...#Mapper: ") + QString::number(mapper) +
               QStringLiteral("#Filer: ") + QString::number(filer);
    } catch (const platform::VbError&) {
        return {};
    }
}

QString GetPlayTime(const QString& sSti, platform::MciSender& mci)
{
    // A fresh alias for each look, and the path beside the command: no name changes what it asks.
    const QString alias = QStringLiteral("spilletid%1").arg(QRandomGenerator::global()->bounded(1000000));
    // A failed open leaves nothing to close, so it returns at once.
    if (mci.sendString(QStringLiteral("open type MPEGVideo alias ") + alias + QStringLiteral(" wait"),
                       nullptr, sSti) != 0)
        return {};
    QString lengde;
    // The unit is set before the length is asked, since the number is read as milliseconds below.
    mci.sendString(QStringLiteral("set ") + alias + QStringLiteral(" time format milliseconds"));
    const bool lest =
        mci.sendString(QStringLiteral("status ") + alias + QStringLiteral(" length"), &lengde) == 0;
    // Closed before the answer is judged, so a failed or unreadable length leaves no alias open in
    // the shared reader.
    mci.sendString(QStringLiteral("close ") + alias + QStringLiteral(" wait"));
    bool tall = false;
    const qint64 ms = lengde.trimmed().toLongLong(&tall);
    if (!lest || !tall)
        return {};
    // Day zero of VB dates carries the time: 3725999 ms becomes 3725 whole seconds and gives
    // 1:02:05.
    const QDateTime tid(QDate(1899, 12, 30), QTime(0, 0).addSecs(int(ms / 1000)));
    return platform::Format(tid, QStringLiteral("h:Nn:Ss"));
}

QString GetMediaInfoText(const QString& sSti)
{
    try {
        QString tekst = GetFileInfoText(sSti);
        ID3v1 tag;
        if (FinnFilendelsen(sSti) == QStringLiteral("MP3") && ReadID3Tag(sSti, tag)) {
            // Each tag field is tested after trimming, so padding alone adds no line.
            if (const QString tittel = TrimNullRight(tag.Tittel); !tittel.isEmpty())
                tekst += QStringLiteral("##") + Faktalinje("Tittel:", 21, tittel);
            if (const QString artist = TrimNullRight(tag.Artist); !artist.isEmpty())
                tekst += u'#' + Faktalinje("Artist:", 20, artist);
            if (const QString album = TrimNullRight(tag.Album); !album.isEmpty())
                tekst += u'#' + Faktalinje("Album:", 19, album);
        }
        if (const QString tid = GetPlayTime(sSti, Spilletidsleser()); !tid.isEmpty())
            tekst += u'#' + Faktalinje("Spilletid:", 17, tid);
        return tekst;
    } catch (const platform::VbError&) {
        return {};
    }
}

QString GetImageInfoText(const QString& sSti)
{
    try {
        QString tekst = GetFileInfoText(sSti);
        Bildeinfo info;
        if (!LesBildeinfo(sSti, info))
            return tekst;
        tekst += QStringLiteral("##") + Faktalinje("Pikselstørrelse:", 6,
                                                   QString::number(info.Bredde) + QStringLiteral(" x ") +
                                                       QString::number(info.Hoyde));
        if (info.BreddeCm > 0)
            tekst += Faktalinje("#Utskriftstørrelse:", 3,
                                platform::SingleText(info.BreddeCm) + QStringLiteral(" x ") +
                                    platform::SingleText(info.HoydeCm) + QStringLiteral(" cm."));
        if (info.Dpi > 0)
            tekst += Faktalinje("#DPI:", 24, platform::SingleText(info.Dpi));
        if (const QStringList exif = Exiflinjer(sSti); !exif.isEmpty())
            tekst += QStringLiteral("\n#") + exif.join(u'#');
        return tekst;
    } catch (const platform::VbError&) {
        return {};
    }
}

QString GetVersionInfoText(const QString& sSti)
{
    if (FinnVersjonsnummer(sSti).isEmpty())
        return QStringLiteral("Opprettet: ") + Opprettet(sSti, QStringLiteral("Dd/mm/yyyy hh:mm"));
    QStringList linjer;
    // All three values are looked up while the list is built, before the first is tested; empty
    // ones give no line.
    for (const auto& [etikett, verdi] :
         {std::pair{"Beskrivelse: ", FinnBeskrivelse(sSti)},
          std::pair{"Opphavsrett: ", FinnOpphavsrett(sSti)}, std::pair{"Firmanavn: ", FinnFirmanavn(sSti)}})
        if (!verdi.isEmpty())
            linjer << QString::fromUtf8(etikett) + verdi;
    linjer << QStringLiteral("Filversjon: ") + Versjon();
    linjer << QStringLiteral("Opprettet: ") + Opprettet(sSti, QStringLiteral("Dd/mm/yyyy hh:Nn"));
    return linjer.join(u'#');
}

} // namespace brisna
