#include "brisna/main/modFileTooltip.h"

#include "brisna/core/ID3Tag.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/clsEXIF.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"

#include "platform/files/NativeFiles.h"
#include "platform/media/MciInterpreter.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTime>

namespace brisna {

namespace {

const QStringList Mediatyper{QStringLiteral("MP3"), QStringLiteral("SDS"), QStringLiteral("MID"),
                             QStringLiteral("RMI"), QStringLiteral("WMA"), QStringLiteral("ASF"),
                             QStringLiteral("WAV")};

// A label and the blanks that bring its value to the common column.
QString Linje(const char* etikett, int blanke, const QString& verdi)
{
    return QString::fromUtf8(etikett) + QString(blanke, u' ') + verdi;
}

QString Opprettet(const QString& sSti, const QString& monster)
{
    QDateTime tid;
    FinnFilDato(sSti, 0, &tid);
    return tid.isValid() ? platform::Format(tid, monster) : QString();
}

// The texts made, by path, with the last write they were made for.
struct Tekstminne {
    qint64 skrevet = 0;
    QString tekst;
};

QHash<QString, Tekstminne>& Minne()
{
    static QHash<QString, Tekstminne> minne;
    return minne;
}

// The hover asks again at every move over a new row; a folder of files is remembered, not more.
constexpr qsizetype MinneGrense = 2000;

QString LagTekst(const QString& sSti)
{
    const QString endelse = FinnFilendelsen(sSti);
    if (endelse == QStringLiteral("EXE") || endelse == QStringLiteral("DLL") ||
        (endelse.isEmpty() && !FinnVersjonsnummer(sSti).isEmpty()))
        return GetVersionInfoText(sSti);
    if (FinnBildetype(endelse) <= 2)
        return GetImageInfoText(sSti);
    if (Mediatyper.contains(endelse))
        return GetMediaInfoText(sSti);
    return FilFinnes(sSti) ? GetFileInfoText(sSti) : GetFolderInfoText(sSti);
}

// The sound and video files are only opened to read their length: nothing is played.
platform::MciSender& Spilletidsleser()
{
    static platform::MciInterpreter leser;
    return leser;
}

QString Kameralinje(const clsEXIF& exif)
{
    const QString modell = exif.ListInfoSpesific(16);
    if (modell == QStringLiteral("-1"))
        return {};
    const QString merke = exif.ListInfoSpesific(15);
    const QString kamera = modell.contains(merke + u' ') ? modell : merke + u' ' + modell;
    return Linje("#Kamera:", 17, kamera);
}

QString Exiflinjer(const QString& sSti)
{
    clsEXIF exif;
    exif.setImageFile(sSti);
    QString tekst = Kameralinje(exif);
    const auto verdi = [&exif](int nr) {
        const QString v = exif.ListInfoSpesific(nr);
        return v == QStringLiteral("-1") ? QString() : v;
    };
    if (const QString eksponert = verdi(14); !eksponert.isEmpty()) {
        const std::optional<QDateTime> tid = ExifTidspunkt(eksponert);
        tekst += Linje("#Eksponert:", 13,
                       tid ? platform::Format(*tid, QStringLiteral("dd/mm/yyyy  Hh:Nn:Ss"))
                           : ExifDatotekst(eksponert));
    }
    constexpr std::tuple<int, const char*, int> linjer[] = {{12, "#Blender:", 17},
                                                            {10, "#Lukkertid:", 14},
                                                            {5, "#Brennvidde:", 10},
                                                            {13, "#ISO:", 24},
                                                            {4, "#Blitz:", 23}};
    for (const auto& [nr, etikett, blanke] : linjer)
        if (const QString v = verdi(nr); !v.isEmpty())
            tekst += Linje(etikett, blanke, v);
    return tekst;
}

bool LesBildeinfo(const QString& sSti, Bildeinfo& info)
{
    if (GetImageInfo(sSti, info))
        return true;
    info = {};
    if (FinnFilendelsen(sSti) == QStringLiteral("PSD"))
        return GetPsdInfo(sSti, info);
    return GetImageInfoFI(sSti, info);
}

} // namespace

bool GetFileTooltip(const QString& sSti, QString& sTekst)
{
    std::optional<struct stat> status;
    try {
        status = platform::PathStatus(sSti, true);
    } catch (const platform::VbError&) {
    }
    const qint64 skrevet =
        status ? qint64(status->st_mtim.tv_sec) * 1000000000 + status->st_mtim.tv_nsec : -1;
    QHash<QString, Tekstminne>& minne = Minne();
    auto funnet = minne.constFind(sSti);
    QString tekst;
    if (funnet != minne.cend() && funnet->skrevet == skrevet) {
        tekst = funnet->tekst;
    } else {
        tekst = LagTekst(sSti);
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
            tekst = Linje("Filtype: ", 17, TrimNull(type));
        const QString program = FinnFilnavn(FinnFilFornavn(GetAssociatedProgram(sSti)));
        if (!program.isEmpty())
            tekst += u'#' + Linje("Åpnes i: ", 16, program);
        return tekst + u'#' + Linje("Opprettet: ", 12, Opprettet(sSti, QStringLiteral("Dd/mm/yyyy hh:Nn"))) +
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
    if (mci.sendString(QStringLiteral("open type MPEGVideo alias ") + alias + QStringLiteral(" wait"),
                       nullptr, sSti) != 0)
        return {};
    QString lengde;
    mci.sendString(QStringLiteral("set ") + alias + QStringLiteral(" time format milliseconds"));
    const bool lest =
        mci.sendString(QStringLiteral("status ") + alias + QStringLiteral(" length"), &lengde) == 0;
    mci.sendString(QStringLiteral("close ") + alias + QStringLiteral(" wait"));
    bool tall = false;
    const qint64 ms = lengde.trimmed().toLongLong(&tall);
    if (!lest || !tall)
        return {};
    const QDateTime tid(QDate(1899, 12, 30), QTime(0, 0).addSecs(int(ms / 1000)));
    return platform::Format(tid, QStringLiteral("h:Nn:Ss"));
}

QString GetMediaInfoText(const QString& sSti)
{
    try {
        QString tekst = GetFileInfoText(sSti);
        ID3v1 tag;
        if (FinnFilendelsen(sSti) == QStringLiteral("MP3") && ReadID3Tag(sSti, tag)) {
            if (const QString tittel = TrimNullRight(tag.Tittel); !tittel.isEmpty())
                tekst += QStringLiteral("##") + Linje("Tittel:", 21, tittel);
            if (const QString artist = TrimNullRight(tag.Artist); !artist.isEmpty())
                tekst += u'#' + Linje("Artist:", 20, artist);
            if (const QString album = TrimNullRight(tag.Album); !album.isEmpty())
                tekst += u'#' + Linje("Album:", 19, album);
        }
        if (const QString tid = GetPlayTime(sSti, Spilletidsleser()); !tid.isEmpty())
            tekst += u'#' + Linje("Spilletid:", 17, tid);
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
        tekst += QStringLiteral("##") +
                 Linje("Pikselstørrelse:", 6,
                       QString::number(info.Bredde) + QStringLiteral(" x ") + QString::number(info.Hoyde));
        if (info.BreddeCm > 0)
            tekst += Linje("#Utskriftstørrelse:", 3,
                           platform::SingleText(info.BreddeCm) + QStringLiteral(" x ") +
                               platform::SingleText(info.HoydeCm) + QStringLiteral(" cm."));
        if (info.Dpi > 0)
            tekst += Linje("#DPI:", 24, platform::SingleText(info.Dpi));
        if (const QString exif = Exiflinjer(sSti); !exif.isEmpty())
            tekst += u'\n' + exif;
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
