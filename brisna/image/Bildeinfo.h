#pragma once

#include <QtGlobal>

namespace brisna {

// What the image engine tells of a picture file. The caller starts from a zeroed record;
// each filler writes only what it finds, so several fillers may describe one file.
struct Bildeinfo {
    qint32 Bredde = 0;     // pixels
    qint32 Hoyde = 0;      // pixels
    float BreddeCm = 0;    // print width, two decimals
    float HoydeCm = 0;     // print height, two decimals
    float Dpi = 0;         // dots per inch
    qint32 Fargedybde = 0; // bits per pixel, only from FreeImage
};

} // namespace brisna
