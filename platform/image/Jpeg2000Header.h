#pragma once

#include <QIODevice>
#include <QSize>

namespace platform {

// The picture size a JPEG 2000 file states in its code stream (the SIZ segment: the reference
// grid less its offset), read without decoding; the JP2 form's boxes are walked to the code
// stream, a bare code stream is read at once. Invalid when the bytes are neither. FreeImage
// cannot read this header alone, and its decoder allocates by these very numbers.
QSize Jpeg2000Size(QIODevice& file);

// The size with the number of components and the most bits a sample of any of them takes, from
// the same segment: what the decoder allocates by (a 32-bit integer for every sample of every
// component, besides the picture made of them).
struct Jpeg2000Layout {
    QSize size;
    int components = 0;
    int bits = 0;

    bool isValid() const { return size.isValid() && components > 0; }
};
Jpeg2000Layout ReadJpeg2000Layout(QIODevice& file);

} // namespace platform
