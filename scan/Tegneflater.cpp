#include "scan/Tegneflater.h"

#include "common/Bildetype.h"
#include "common/Minibildebuffer.h"
#include "common/modFreeImage.h"
#include "platform/image/ImageFileReader.h"
#include "scan/modScan.h"

#include <utility>

namespace scan {

namespace {

constexpr int Boks = common::Minibildebuffer::MaksSide;

} // namespace

void Tegneflater::Tegn(const QString& sBildefil)
{
    const QString endelse = common::BildeEndelse(sBildefil);
    switch (ScanBildetype(endelse)) {
    case 1: {
        qint32 bredde = 0;
        qint32 hoyde = 0;
        platform::FreeImageBitmap dib = common::LoadDib(sBildefil, -1, bredde, hoyde, LastFlagg(endelse));
        if (!dib)
            return;
        qint32 nyBredde = 0;
        qint32 nyHoyde = 0;
        common::FitSize(bredde, hoyde, Boks, Boks, nyBredde, nyHoyde);
        StorrelseHdc(common::DibToMemoryDC(std::move(dib), nyBredde, nyHoyde), nyBredde, nyHoyde);
        return;
    }
    case 2:
        picOriginal_ = platform::LoadPicture(sBildefil);
        if (!picOriginal_.isNull())
            Storrelse();
        return;
    default:
        return;
    }
}

void Tegneflater::TomFlatene()
{
    picOriginal_ = QImage();
    picKrymp_ = QImage();
}

void Tegneflater::Storrelse()
{
    qint32 nyBredde = 0;
    qint32 nyHoyde = 0;
    common::FitSize(picOriginal_.width(), picOriginal_.height(), Boks, Boks, nyBredde, nyHoyde);
    picKrymp_ = QSize(nyBredde, nyHoyde) == picOriginal_.size()
                    ? picOriginal_
                    : picOriginal_.scaled(nyBredde, nyHoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Tegneflater::StorrelseHdc(const QImage& hDC, qint32 lBredde, qint32 lHoyde)
{
    if (hDC.isNull())
        return;
    picOriginal_ = hDC.size() == QSize(lBredde, lHoyde) ? hDC : hDC.copy(0, 0, lBredde, lHoyde);
    picKrymp_ = picOriginal_;
}

} // namespace scan
