#pragma once

namespace platform {

// FreeImage's own format identifiers and load flags, as files and callers name them. They are
// FreeImage's numbers (FreeImageBitmap checks them against its header), kept here without it:
// the programs name formats everywhere, and FreeImage itself is loaded only by the decoding
// program and the picture-writing module.
enum FreeImageFormat : int {
    FiBmp = 0,
    FiIco = 1,
    FiJpeg = 2,
    FiPcx = 10,
    FiPng = 13,
    FiTiff = 18,
    FiPsd = 20,
    FiGif = 25,
    FiJp2 = 31,
    FiRaw = 34,
};

// Load flags of the camera-raw decoder: the embedded preview (fast) or the whole image
// developed for display.
constexpr int FiRawPreview = 1;
constexpr int FiRawDisplay = 2;
// Header only: size, depth and resolution without the pixels.
constexpr int FiLoadNoPixels = 0x8000;
// A JPEG turned upright as its EXIF orientation says.
constexpr int FiJpegExifRotate = 0x0008;

// The JPEG decoder's size hint: with it in the upper 16 bits of the load flags, a JPEG is
// decoded reduced by its own scaling to the smallest size whose larger side is at least
// `size`, which is far quicker than decoding the whole picture to shrink it afterwards.
constexpr int FiJpegSizeHint(int size)
{
    return size > 0 && size < 0x10000 ? size << 16 : 0;
}

} // namespace platform
