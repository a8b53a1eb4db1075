/*
 * Delivers the thumbnail of one image, from the cache when its file is valid and otherwise newly
 * made. HentMinibilde finds the cache path, clears away a stale file, has LagMinibilde choose a
 * decoder by the image's kind, and then tries to store the result. VbError and lack of memory come
 * back from it as numbers in the Minibilde, while the other two public functions let them through.
 */
#include "brisna/overview/OversiktMinibilde.h"

#include "brisna/image/Bildevending.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"
#include "common/Bildetype.h"
#include "common/Minibildebuffer.h"
#include "common/modFreeImage.h"
#include "platform/files/NativeFiles.h"
#include "platform/image/ImageFileReader.h"
#include "platform/text/VbError.h"

#include <new>

namespace brisna::oversiktminibilde {

namespace {

constexpr int Boks = common::Minibildebuffer::MaksSide;

// A 1200 × 600 picture in a box of 300 becomes 300 × 150; one that already has the fitted size is
// returned without resampling.
QImage Tilpasset(const QImage& bilde)
{
    qint32 bredde = 0;
    qint32 hoyde = 0;
    common::FitSize(bilde.width(), bilde.height(), Boks, Boks, bredde, hoyde);
    if (QSize(bredde, hoyde) == bilde.size())
        return bilde;
    // FitSize has already kept the proportions, so Qt must take the two sides exactly as given and
    // not fit them again.
    return bilde.scaled(bredde, hoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Kind 0: the picture is decoded at the fitted size, then turned by its EXIF orientation.
QImage Storrelse2B(const QString& sBildefil)
{
    Bildeinfo info;
    if (!GetImageInfo(sBildefil, info))
        return {};
    qint32 bredde = 0;
    qint32 hoyde = 0;
    common::FitSize(info.Bredde, info.Hoyde, Boks, Boks, bredde, hoyde);
    QImage picKrymp = gdipLoadPicture(sBildefil, bredde, hoyde, Qt::white, true);
    // Turning after the scaling is fine because the box is square: 300 × 200 turned a quarter
    // becomes 200 × 300 and still fits.
    if (!picKrymp.isNull())
        VendMinibildeEtterExif(picKrymp, sBildefil);
    return picKrymp;
}

// Kind 1: a camera file's embedded preview; PSD and PCX whole.
QImage StorrelseHdc(const QString& sBildefil)
{
    qint32 bredde = 0;
    qint32 hoyde = 0;
    return common::LoadDib(sBildefil, -1, bredde, hoyde, FreeImageFlagg(sBildefil, 1), QSize(Boks, Boks));
}

// Kind 2: the plain picture loader.
QImage Storrelse(const QString& sBildefil)
{
    const QImage picOriginal = platform::LoadPicture(sBildefil);
    return picOriginal.isNull() ? QImage() : Tilpasset(picOriginal);
}

// Only the error fields are overwritten; whatever the result held when the step failed is kept.
Minibilde MedFeil(Minibilde resultat, const platform::VbError& feil)
{
    resultat.feilNr = feil.number();
    resultat.feiltekst = feil.description();
    return resultat;
}

} // namespace

QImage LagMinibilde(const QString& sBildefil)
{
    switch (common::FinnBildetype(common::BildeEndelse(sBildefil))) {
    case 0:
        return Storrelse2B(sBildefil);
    case 1:
        return StorrelseHdc(sBildefil);
    // Takes kind 2 and any other value FinnBildetype may give.
    default:
        return Storrelse(sBildefil);
    }
}

QImage LesMinibilde(const QString& sMinibilde)
{
    platform::ImageFileReader leser(sMinibilde);
    const QImage bilde = leser.read();
    if (bilde.isNull())
        throw platform::VbError(999);
    return bilde;
}

Minibilde HentMinibilde(const QString& sRot, const QString& sBildefil)
{
    Minibilde resultat;
    try {
        const QString minibilde = common::Minibildebuffer::Minibildenavn(sRot, sBildefil);
        if (!minibilde.isEmpty() && common::Minibildebuffer::ErGyldig(minibilde, sBildefil)) {
            resultat.bilde = LesMinibilde(minibilde);
            return resultat;
        }
        // Removed before the new one is made, so a picture that fails to decode leaves no outdated
        // thumbnail behind.
        if (!minibilde.isEmpty() && platform::PathExists(minibilde))
            platform::RemoveFile(minibilde);
        resultat.bilde = LagMinibilde(sBildefil);
        // Set after the call, so it stays false when LagMinibilde throws, but is true for a null
        // picture returned without an error.
        resultat.laget = true;
        if (resultat.bilde.isNull() || minibilde.isEmpty())
            return resultat;
        // A try of its own keeps a failed write out of feilNr, and the picture in the result is
        // left untouched.
        try {
            common::Minibildebuffer::Skriv(minibilde, resultat.bilde, Kvalitet);
        } catch (const platform::VbError& feil) {
            // The thumbnail is shown all the same; the reader tells of the failure once.
            resultat.lagreFeilNr = feil.number();
            resultat.lagreFeiltekst = feil.description();
        }
    } catch (const platform::VbError& feil) {
        return MedFeil(std::move(resultat), feil);
    } catch (const std::bad_alloc&) {
        // Out of memory is reported as error 7 with no picture and no text.
        resultat.bilde = QImage();
        resultat.feilNr = 7;
    }
    return resultat;
}

} // namespace brisna::oversiktminibilde
