#include "brisna/image/modFreeImage.h"

#include "brisna/core/modZQFunk.h"
#include "common/modFreeImage.h"
#include "controls/PersistentSurface.h"
#include "platform/files/NativeFiles.h"
#include "platform/image/PictureDecoder.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QWidget>
#include <optional>

namespace brisna {

namespace {

constexpr qint64 PsdTekstLengde = 4000;
const QString RenderTittel = QStringLiteral("RenderDIB Error");

void RenderFeil(const QString& sMelding, int stil = platform::vbOKOnly)
{
    platform::MsgBox(sMelding, stil, RenderTittel);
}

// The text after the tag, at most `vindu` characters of it, up to the first "<" inside that
// window; nothing when the tag is missing. A number of the window's full length (no "<" in
// it) is read as it stands, so the reading never leaves the window.
std::optional<QString> TekstEtterMerke(const QString& tekst, const QString& merke, int vindu)
{
    const qsizetype funnet = tekst.indexOf(merke, 0, Qt::CaseInsensitive);
    if (funnet < 0)
        return std::nullopt;
    QString verdi = tekst.mid(funnet + merke.size(), vindu);
    const qsizetype slutt = verdi.indexOf('<');
    if (slutt >= 0)
        verdi.truncate(slutt);
    return verdi.trimmed();
}

std::optional<qint32> Heltall(const std::optional<QString>& tekst)
{
    std::optional<qint32> heltall;
    bool ok = false;
    const qint32 verdi = tekst ? tekst->toInt(&ok) : 0;
    if (ok)
        heltall = verdi;
    return heltall;
}

std::optional<double> Tall(const QString& tekst)
{
    bool ok = false;
    const double verdi = tekst.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(verdi) : std::nullopt;
}

float Avrundet(double verdi, int desimaler)
{
    const double faktor = desimaler == 2 ? 100.0 : 1000.0;
    return float(platform::RoundHalfEven(verdi * faktor) / faktor);
}

// The XMP resolution "numerator/denominator": the dpi with three decimals and the
// centimetres from the unrounded value. A text without "/" gives 0 dpi and no centimetres;
// a denominator or a resolution of 0 is skipped as the text that is no number is.
void LesOpplosning(const QString& tekst, Bildeinfo& udtInfo)
{
    const std::optional<QString> brok = TekstEtterMerke(tekst, QStringLiteral("<tiff:XResolution>"), 20);
    if (!brok)
        return;
    if (!brok->contains('/')) {
        udtInfo.Dpi = 0;
        return;
    }
    const std::optional<double> teller = Tall(brok->section('/', 0, 0));
    const std::optional<double> nevner = Tall(brok->section('/', 1));
    if (!teller || !nevner || *nevner == 0)
        return;
    const double dpi = *teller / *nevner;
    udtInfo.Dpi = Avrundet(dpi, 3);
    if (dpi == 0)
        return;
    udtInfo.BreddeCm = Avrundet(udtInfo.Bredde / dpi * 2.54, 2);
    udtInfo.HoydeCm = Avrundet(udtInfo.Hoyde / dpi * 2.54, 2);
}

} // namespace

int FreeImageFlagg(const QString& sFil, int lFlagg)
{
    const QString endelse = FinnFilendelsen(sFil);
    return endelse == QLatin1String("PSD") || endelse == QLatin1String("PCX") ? 0 : lFlagg;
}

bool GetImageInfoFI(const QString& sFil, Bildeinfo& udtInfo)
{
    const QString endelse = FinnFilendelsen(sFil);
    int format = -1;
    if (endelse == "PSD")
        format = platform::FiPsd;
    else if (endelse == "PCX")
        format = platform::FiPcx;
    else if (endelse == "ICO")
        format = platform::FiIco;
    else
        return false;
    // The header alone: a picture's size is read without decoding it, so a small file whose
    // header claims a huge picture costs no more than any other.
    platform::PictureRequest foresporsel;
    foresporsel.path = sFil;
    foresporsel.format = format;
    const platform::DecodedPicture hode = platform::PictureDecoder::Decode(foresporsel);
    if (!hode.read())
        return false;
    udtInfo.Bredde = hode.decoded.width();
    udtInfo.Hoyde = hode.decoded.height();
    udtInfo.Fargedybde = hode.bitsPerPixel;
    return true;
}

bool GetPsdInfo(const QString& sFil, Bildeinfo& udtInfo)
{
    if (FinnFilendelsen(sFil) != "PSD")
        return false;
    QByteArray start;
    try {
        QFile fil;
        platform::OpenFile(fil, sFil, QIODevice::ReadOnly);
        start = fil.read(PsdTekstLengde);
    } catch (const platform::VbError&) {
        return false;
    }
    return LesPsdTekst(start, udtInfo);
}

bool LesPsdTekst(const QByteArray& tekst, Bildeinfo& udtInfo)
{
    // One character per byte: the XMP tags are ASCII, whatever surrounds them.
    const QString xmp = QString::fromLatin1(tekst.left(PsdTekstLengde));
    const std::optional<qint32> bredde =
        Heltall(TekstEtterMerke(xmp, QStringLiteral("<exif:PixelXDimension>"), 5));
    if (bredde)
        udtInfo.Bredde = *bredde;
    const std::optional<qint32> hoyde =
        Heltall(TekstEtterMerke(xmp, QStringLiteral("<exif:PixelYDimension>"), 5));
    if (hoyde)
        udtInfo.Hoyde = *hoyde;
    LesOpplosning(xmp, udtInfo);
    return bredde && hoyde && *bredde > 0 && *hoyde > 0;
}

bool RenderDIB(const platform::DecodedPicture& hDib, QWidget* picBoks)
{
    const int bredde = hDib.decoded.width();
    if (bredde <= 0) {
        RenderFeil(QStringLiteral("RenderDIB: Could not get the bitmap's width"));
        return false;
    }
    picBoks->resize(bredde, picBoks->height());
    const int hoyde = hDib.decoded.height();
    if (hoyde <= 0) {
        RenderFeil(QStringLiteral("RenderDIB: Could not get the bitmap's height"));
        return false;
    }
    picBoks->resize(bredde, hoyde);
    if (hDib.image.isNull()) {
        RenderFeil(QStringLiteral("RenderDIB: Could not get the DIB's bits"));
        return false;
    }
    // The box's picture must be held whole in memory: a picture too large for that is the
    // one failure the user can do something about.
    if (QImage(bredde, hoyde, QImage::Format_ARGB32).isNull()) {
        RenderFeil(QStringLiteral("Operasjonen feilet fordi bildet er for stort.") + "\n" + "Feil nr. " +
                       QString::number(480),
                   platform::vbOKOnly + platform::vbExclamation);
        return false;
    }
    PersistentSurface::Keep(picBoks, hDib.image);
    return true;
}

bool PaintToPictureBox(const QString& sFil, QWidget* picBoks, int lFormat, int lFlagg)
{
    platform::PictureRequest foresporsel;
    foresporsel.path = sFil;
    foresporsel.format = common::FreeImageFormat(sFil, lFormat, false);
    foresporsel.flags = lFlagg;
    foresporsel.wanted = platform::decoding::Wanted::Pixels;
    const platform::DecodedPicture dib = platform::PictureDecoder::Decode(foresporsel);
    if (!dib.read())
        return false;
    // Decoded whole and held already: of RenderDIB's steps only the sizing and keeping are left.
    picBoks->resize(dib.image.size());
    PersistentSurface::Keep(picBoks, dib.image);
    return true;
}

} // namespace brisna
