// The list's second column, "Egen", filled with one chosen fact of each file: its extension
// or type, its version data, or a picture's size, resolution or exposure time.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/clsEXIF.h"
#include "brisna/image/modGDIPlusResize.h"

#include "controls/filelist/zqFileList.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QDateTime>

namespace brisna {

namespace {

enum Innhold {
    Filendelse = 0,
    Filtype = 1,
    Versjonsnummer = 3,
    Beskrivelse = 4,
    Opphavsrett = 5,
    Firmanavn = 6,
    Piksler = 8,
    Centimeter = 9,
    Opplosning = 10,
    Eksponert = 11,
};

// The EXIF item of the exposure time.
constexpr int ExifEksponert = 14;

// Read once and kept: the window asks it for one picture after another.
clsEXIF& Exifleser()
{
    static clsEXIF leser;
    return leser;
}

// "2004:05:06 12:34:56" as "2004.05.06  12:34:56"; a text that is no time is left as it came.
QString Eksponeringstid(const QString& sFil)
{
    clsEXIF& leser = Exifleser();
    leser.setImageFile(sFil);
    const QString tekst = leser.ListInfoSpesific(ExifEksponert);
    if (tekst == QStringLiteral("-1"))
        return {};
    const std::optional<QDateTime> tid = ExifTidspunkt(tekst);
    if (!tid)
        return ExifDatotekst(tekst);
    return platform::Format(*tid, QStringLiteral("yyyy.mm.dd  Hh:Nn:Ss"));
}

QString Bildetekst(const QString& sFil, int iInnhold)
{
    if (FinnBildetype(FinnFilendelsen(sFil)) > 2)
        return {};
    if (iInnhold == Eksponert)
        return Eksponeringstid(sFil);
    Bildeinfo info;
    if (!GetImageInfo(sFil, info))
        return {};
    switch (iInnhold) {
    case Piksler:
        return (QString::number(info.Bredde) + QStringLiteral(" x ") + QString::number(info.Hoyde))
            .rightJustified(12);
    case Centimeter:
        return platform::SingleText(info.BreddeCm) + QStringLiteral(" x ") +
               platform::SingleText(info.HoydeCm) + QStringLiteral(" cm.");
    default:
        return (platform::SingleText(info.Dpi) + QStringLiteral(" dpi")).rightJustified(9);
    }
}

} // namespace

QString frmBrisna::EgenTekst(const QString& sFil, int iInnhold)
{
    switch (iInnhold) {
    case Filendelse:
        return FinnFilendelsen(sFil);
    case Filtype:
        return GetFileTypeName(sFil);
    case Versjonsnummer:
        return FinnVersjonsnummer(sFil);
    case Beskrivelse:
        return FinnBeskrivelse(sFil);
    case Opphavsrett:
        return FinnOpphavsrett(sFil);
    case Firmanavn:
        return FinnFirmanavn(sFil);
    case Piksler:
    case Centimeter:
    case Opplosning:
    case Eksponert:
        return Bildetekst(sFil, iInnhold);
    default:
        return {};
    }
}

void frmBrisna::EgenKolonneFyll(int iInnhold)
{
    zqFileList* liste = AktivListe();
    const bool bilde = iInnhold >= Piksler && iInnhold <= Eksponert;
    liste->ChangeColAlign(1, bilde ? 1 : 0);
    const qint32 n = liste->GetCount();
    for (qint32 i = 1; i <= n; ++i) {
        const QString sti = liste->GetFile(i);
        if (ErMappe(sti))
            continue;
        // A file that cannot be read keeps the text it had.
        try {
            const QString tekst = EgenTekst(sti, iInnhold);
            liste->ChangeItem(1, i, tekst.isEmpty() ? QStringLiteral(" ") : tekst);
        } catch (const platform::VbError&) {
        }
    }
    if (Tilstand().AutoKolonne)
        listeverktoy_->zqbAutoKolonne_Click();
}

} // namespace brisna
