#pragma once

#include <QString>

namespace common {

// How an image is decoded, by its upper-case extension without the dot:
// 0 the GDI+ kinds, 1 the FreeImage kinds, 2 the plain picture loader's kinds, 3 not an image.
int FinnBildetype(const QString& sEndelse);

// The upper-case extension of a path's file name, without the dot; "" when the name has none.
QString BildeEndelse(const QString& sFil);

// True for the kinds 0 to 2, which count as images.
bool ErBildetype(int bildetype);

} // namespace common
