/*
 * Turns a picture file into the lines of a balloon. Size facts come from a chain of readers that
 * stops at the first success. Camera lines come from one clsEXIF reader, asked by item number,
 * whose "-1" answers are dropped so a missing item leaves no line.
 */
#include "brisna/image/Bildefakta.h"

#include "brisna/core/modZQFunk.h"
#include "brisna/image/clsEXIF.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"

#include "platform/text/Format.h"

#include <tuple>

namespace brisna {

namespace {

// The EXIF reader's answer for a file without a block.
const QString IngenExif = QStringLiteral("-1");

// The model decides: without it there is no line. With make "Foo", model "Foo 5" stays as it is
// and "X5" becomes "Foo X5"; the blank in the search keeps "Foobar 5" from counting as a match.
QString Kameralinje(const clsEXIF& exif)
{
    const QString modell = exif.ListInfoSpesific(16);
    if (modell == IngenExif)
        return {};
    const QString merke = exif.ListInfoSpesific(15);
    const QString kamera = modell.contains(merke + u' ') ? modell : merke + u' ' + modell;
    return Faktalinje("Kamera:", 17, kamera);
}

} // namespace

QString Faktalinje(const char* etikett, int blanke, const QString& verdi)
{
    return QString::fromUtf8(etikett) + QString(blanke, u' ') + verdi;
}

bool LesBildeinfo(const QString& sSti, Bildeinfo& info)
{
    if (GetImageInfo(sSti, info))
        return true;
    // Wipes whatever the failed reader may have written, since the next one fills in only what it
    // finds.
    info = {};
    if (FinnFilendelsen(sSti) == QStringLiteral("PSD"))
        return GetPsdInfo(sSti, info);
    return GetImageInfoFI(sSti, info);
}

QStringList Exiflinjer(const QString& sSti)
{
    clsEXIF exif;
    exif.setImageFile(sSti);
    QStringList linjer;
    if (const QString kamera = Kameralinje(exif); !kamera.isEmpty())
        linjer << kamera;
    const auto verdi = [&exif](int nr) {
        const QString v = exif.ListInfoSpesific(nr);
        return v == IngenExif ? QString() : v;
    };
    if (const QString eksponert = verdi(14); !eksponert.isEmpty()) {
        const std::optional<QDateTime> tid = ExifTidspunkt(eksponert);
        // A time that cannot be parsed is still shown, as text.
        linjer << Faktalinje("Eksponert:", 13,
                             tid ? platform::Format(*tid, QStringLiteral("dd/mm/yyyy  Hh:Nn:Ss"))
                                 : ExifDatotekst(eksponert));
    }
    // The order here is the order of the lines. The blanks follow no common length ("ISO:" 4 + 24,
    // "Brennvidde:" 11 + 10), so a new label needs its own count.
    constexpr std::tuple<int, const char*, int> andre[] = {{12, "Blender:", 17},
                                                           {10, "Lukkertid:", 14},
                                                           {5, "Brennvidde:", 10},
                                                           {13, "ISO:", 24},
                                                           {4, "Blitz:", 23}};
    for (const auto& [nr, etikett, blanke] : andre)
        if (const QString v = verdi(nr); !v.isEmpty())
            linjer << Faktalinje(etikett, blanke, v);
    return linjer;
}

} // namespace brisna
