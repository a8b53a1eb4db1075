/*
 * Turns one image file into a thumbnail by one of two routes: a decode that is asked for the
 * thumbnail size at once, or a full load that is scaled afterwards. A failed route leaves the
 * surfaces as they were and may record why. Tegn clears nothing itself; TomFlatene resets pictures
 * and failure notes together.
 */
#include "scan/Tegneflater.h"

#include "common/Bildetype.h"
#include "common/Minibildebuffer.h"
#include "common/modFreeImage.h"
#include "platform/image/ImageFileReader.h"
#include "platform/image/PictureBudget.h"
#include "scan/modScan.h"

namespace scan {

namespace {

constexpr int Boks = common::Minibildebuffer::MaksSide;

} // namespace

void Tegneflater::Tegn(const QString& sBildefil)
{
    const QString endelse = common::BildeEndelse(sBildefil);
    switch (ScanBildetype(endelse)) {
    case 1:
        TegnFreeImage(sBildefil, endelse);
        return;
    case 2:
        TegnBildelaster(sBildefil);
        return;
    default:
        return;
    }
}

void Tegneflater::TegnFreeImage(const QString& sBildefil, const QString& sEndelse)
{
    const platform::DecodedPicture dib =
        common::LesDib(sBildefil, -1, LastFlagg(sEndelse), QSize(Boks, Boks));
    // Stored before the early return, so a failed decode still leaves its reason.
    tolkfeil_ = dib.failure;
    if (!dib.read()) {
        if (dib.outcome == platform::DecodedPicture::Outcome::TooLarge)
            NoterStorrelse(dib.stated);
        return;
    }
    StorrelseHdc(dib.image, dib.image.width(), dib.image.height());
}

void Tegneflater::TegnBildelaster(const QString& sBildefil)
{
    picOriginal_ = platform::LoadPicture(sBildefil);
    if (!picOriginal_.isNull()) {
        Storrelse();
        return;
    }
    // The load gives only a null picture, so a second reader is asked whether the cost was the
    // cause; other failures note no size.
    platform::ImageFileReader leser = platform::PictureReader(sBildefil);
    if (leser.cost() > platform::PictureBudget::Capacity())
        NoterStorrelse(leser.size());
}

void Tegneflater::NoterStorrelse(const QSize& oppgitt)
{
    if (oppgitt.isValid() && !oppgitt.isEmpty())
        forStort_ = oppgitt;
}

void Tegneflater::TomFlatene()
{
    picOriginal_ = QImage();
    picKrymp_ = QImage();
    forStort_ = QSize();
    tolkfeil_.clear();
}

void Tegneflater::Storrelse()
{
    qint32 nyBredde = 0;
    qint32 nyHoyde = 0;
    common::FitSize(picOriginal_.width(), picOriginal_.height(), Boks, Boks, nyBredde, nyHoyde);
    // A picture that already fits is shared, not resampled. The aspect ratio can be ignored
    // because FitSize has set both sides.
    picKrymp_ = QSize(nyBredde, nyHoyde) == picOriginal_.size()
                    ? picOriginal_
                    : picOriginal_.scaled(nyBredde, nyHoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Tegneflater::StorrelseHdc(const QImage& hDC, qint32 lBredde, qint32 lHoyde)
{
    if (hDC.isNull())
        return;
    // Cuts out the top left part only when the given size differs from the picture's.
    picOriginal_ = hDC.size() == QSize(lBredde, lHoyde) ? hDC : hDC.copy(0, 0, lBredde, lHoyde);
    picKrymp_ = picOriginal_;
}

} // namespace scan
