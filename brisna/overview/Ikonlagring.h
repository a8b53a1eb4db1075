#pragma once

#include <QImage>
#include <QString>

namespace brisna {

// The kinds one icon is saved as, numbered as the save dialog's filters.
enum Ikonformat : int {
    IkonIco32 = 1, // an icon file in 32 bits
    IkonIco24 = 2, // an icon file in 24 bits
    IkonBmp = 3,   // a 32-bit bitmap
    IkonGif = 4,   // a greyscale GIF
    IkonPng = 5,   // a 32-bit PNG
};

// Writes the picture (an icon drawn over its background) through FreeImage in the kind
// given, whatever the bytes of the path's name. False when nothing was written.
bool LagreIkon(const QImage& bilde, Ikonformat format, const QString& sMal);

// Writes the icon over white as an icon file: in 32 bits with the icon's own transparency
// as its alpha, or in 24 bits. False when nothing was written.
bool LagreIkonMedMaske(const QImage& ikon, bool b32bit, const QString& sMal);

} // namespace brisna
