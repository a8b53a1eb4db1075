#include "platform/image/freeimage/DibToMemoryDC.h"

#include "platform/image/PixelBudget.h"

namespace platform {

QImage DibToMemoryDC(FreeImageBitmap hDib, qint32 lBredde, qint32 lHoyde)
{
    const QSize egen(hDib.width(), hDib.height());
    const QSize storrelse = lBredde <= 0 || lHoyde <= 0 ? egen : QSize(lBredde, lHoyde);
    // The bitmap, its picture and the picture of the new size are held together at the peak.
    const qint64 skalert = storrelse == egen ? 0 : PictureBytes(storrelse, 32);
    if (egen.isEmpty() || !WithinByteBudget(hDib.imageCost() + skalert))
        return {};
    const QImage bilde = hDib.toImage();
    hDib.reset();
    if (bilde.isNull() || storrelse == bilde.size())
        return bilde;
    // A failed allocation inside the scaling gives a null picture, which is the failure here.
    return bilde.scaled(storrelse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace platform
