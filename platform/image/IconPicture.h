#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Picture `index` (from 0) of an icon or cursor file held in memory, decoded by Qt's icon
// reader. A null picture when the bytes are no icon or cursor file, when the directory has no
// entry `index` within the bytes, when the entry's picture starts past their end, or when the
// picture does not decode. The directory is checked before Qt reads it: Qt would seek to
// wherever an entry points and complain about every offset past the end.
QImage ReadIconPicture(const QByteArray& file, int index = 0);

} // namespace platform
