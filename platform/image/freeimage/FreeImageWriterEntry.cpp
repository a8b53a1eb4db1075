/*
 * Encodes a picture into a file's bytes in memory. The entry makes a 32-bit bitmap of it, AtDepth
 * brings that to the wanted depth, and Written saves the result to a memory stream and copies the
 * bytes out. A step that fails yields null or an empty array, so the caller gets an empty array.
 * Owning pointers release bitmaps and stream on early returns too.
 */
#include "platform/image/FreeImageWriter.h"
#include "platform/image/freeimage/FreeImagePixels.h"

#include <memory>
#include <mutex>

namespace platform {

namespace {

struct Unloader {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, Unloader>;

struct MemoryCloser {
    void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};

// The last palette entry, kept for the transparent pixels.
constexpr int TransparentIndex = 255;

// Wu's palette of the picture; the pixels less than half opaque take the last entry, which is
// then the transparent one.
Bitmap Quantised(FIBITMAP* argb, const QImage& picture)
{
    const Bitmap rgb(FreeImage_ConvertTo24Bits(argb));
    const bool transparent = picture.hasAlphaChannel();
    // With alpha, the quantiser gets 255 colours, which fill entries 0 to 254 and leave 255 free;
    // an opaque picture may use all 256.
    Bitmap palette(
        rgb ? FreeImage_ColorQuantizeEx(rgb.get(), FIQ_WUQUANT, transparent ? 255 : 256, 0, nullptr)
            : nullptr);
    if (!palette || !transparent)
        return palette;
    const QImage alpha = picture.convertToFormat(QImage::Format_ARGB32);
    const int height = alpha.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        BYTE* indices = FreeImage_GetScanLine(palette.get(), height - 1 - y);
        // Alpha 127 turns transparent, 128 stays opaque; the alpha comes from the picture because
        // the 24-bit copy has none.
        for (int x = 0; x < alpha.width(); ++x)
            if (qAlpha(row[x]) < 128)
                indices[x] = TransparentIndex;
    }
    FreeImage_SetTransparentIndex(palette.get(), TransparentIndex);
    return palette;
}

// Takes the bitmap over: it is either handed back, as for Rgba32 or a depth not listed, or
// unloaded on return once the conversion has been tried.
Bitmap AtDepth(Bitmap argb, const QImage& picture, FreeImageDepth depth)
{
    switch (depth) {
    case FreeImageDepth::Grey8:
        return Bitmap(FreeImage_ConvertToGreyscale(argb.get()));
    case FreeImageDepth::Rgb24:
        return Bitmap(FreeImage_ConvertTo24Bits(argb.get()));
    case FreeImageDepth::Rgb24UnlessAlpha:
        return picture.hasAlphaChannel() ? std::move(argb) : Bitmap(FreeImage_ConvertTo24Bits(argb.get()));
    case FreeImageDepth::Palette8:
        return Quantised(argb.get(), picture);
    case FreeImageDepth::Rgba32:
        break;
    }
    return argb;
}

QByteArray Written(FIBITMAP* bitmap, int format, int flags)
{
    const std::unique_ptr<FIMEMORY, MemoryCloser> memory(FreeImage_OpenMemory());
    if (!memory || !FreeImage_SaveToMemory(FREE_IMAGE_FORMAT(format), bitmap, memory.get(), flags))
        return {};
    BYTE* data = nullptr;
    DWORD length = 0;
    FreeImage_AcquireMemory(memory.get(), &data, &length);
    // The bytes belong to the memory stream, so they are copied before it closes on return.
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(length));
}

} // namespace

} // namespace platform

// The module's one entry (FreeImageWriter.h): the programs resolve it by name once they have
// loaded the module.
extern "C" Q_DECL_EXPORT QByteArray EncodeWithFreeImageEntry(const QImage& picture, int format, int depth,
                                                             int flags)
{
    using namespace platform;
    // The library must be started before the first bitmap is made; simultaneous first callers wait
    // here until it is.
    static std::once_flag started;
    std::call_once(started, [] { FreeImage_Initialise(FALSE); });
    Bitmap argb(FreeImageFromImage(picture));
    if (!argb)
        return {};
    const Bitmap written = AtDepth(std::move(argb), picture, FreeImageDepth(depth));
    return written ? Written(written.get(), format, flags) : QByteArray();
}
