#pragma once

#include <QIODevice>
#include <QSize>

namespace platform {

// The picture size a JPEG 2000 file states in its code stream (the SIZ segment: the reference
// grid less its offset), read without decoding; the JP2 form's boxes are walked to the code
// stream, a bare code stream is read at once. Invalid when the bytes are neither. FreeImage
// cannot read this header alone, and its decoder allocates by these very numbers.
QSize Jpeg2000Size(QIODevice& file);

} // namespace platform
