#pragma once

#include "common/modFreeImage.h"
#include "platform/image/freeimage/DibToMemoryDC.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <utility>

namespace bildetolk_test {

// The decode of the decoding process done in this process, as the programs did before it: the
// picture fitted into the box, or whole when the box is empty.
inline QImage IProsessen(const QString& sti, int format, const QSize& boks)
{
    platform::FreeImageBitmap dib = platform::FreeImageBitmap::Load(format, sti, 0);
    qint32 bredde = dib.width();
    qint32 hoyde = dib.height();
    if (!boks.isEmpty())
        common::FitSize(dib.width(), dib.height(), boks.width(), boks.height(), bredde, hoyde);
    return platform::DibToMemoryDC(std::move(dib), bredde, hoyde);
}

} // namespace bildetolk_test
