#pragma once

#include "platform/image/freeimage/FreeImageBitmap.h"

#include <QImage>

namespace platform {

// The bitmap drawn smoothly at width × height (its own size when either is 0 or less), as the
// decoding process draws what it decoded. The bitmap is consumed in every case; a null picture
// when there was nothing to draw, or when the bitmap, its 32-bit picture and the picture of the
// size asked for together lie over the picture budget.
QImage DibToMemoryDC(FreeImageBitmap hDib, qint32 lBredde, qint32 lHoyde);

} // namespace platform
