// Bytes from outside read by FreeImage as each kind of file the suite hands it, through the
// pixel budget, and drawn at a thumbnail's size. FreeImage itself is not instrumented here: what
// is tested is the suite's code around it, the header read and the budget check.

#include "platform/image/PixelBudget.h"
#include "platform/image/freeimage/FreeImageBitmap.h"
#include "platform/testing/fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int Miniatyr = 64;

struct Format {
    int kode;
    const char* navn;
    int flagg;
};

// The JPEG is asked for at a thumbnail's size, as Scan asks for it.
const Format Formater[] = {
    {platform::FiBmp, "bilde.bmp", 0},
    {platform::FiPng, "bilde.png", 0},
    {platform::FiTiff, "bilde.tif", 0},
    {platform::FiPsd, "bilde.psd", 0},
    {platform::FiPcx, "bilde.pcx", 0},
    {platform::FiJp2, "bilde.jp2", 0},
    {platform::FiGif, "bilde.gif", 0},
    {platform::FiJpeg, "bilde.jpg", JPEG_EXIFROTATE | platform::FiJpegSizeHint(Miniatyr)},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    for (const Format& f : Formater) {
        const QString fil = fuzz_support::WriteInput(QString::fromLatin1(f.navn), bytes);
        const QSize oppgitt = platform::FreeImageBitmap::DecodedSize(f.kode, fil, f.flagg);
        const platform::FreeImageBitmap bitmap = platform::FreeImageBitmap::Load(f.kode, fil, f.flagg);
        if (!bitmap)
            continue;
        fuzz_support::Expect(platform::WithinPixelBudget(oppgitt),
                             "a picture over the budget is never loaded");
        fuzz_support::Expect(qint64(bitmap.width()) * bitmap.height() <=
                                 qint64(oppgitt.width()) * oppgitt.height(),
                             "a loaded picture is no larger than its header says");
        const QImage bilde = bitmap.toImage();
        fuzz_support::Expect(bilde.isNull() || bilde.size() == QSize(bitmap.width(), bitmap.height()),
                             "the picture has the bitmap's size");
        const QImage liten =
            bilde.isNull() ? QImage()
                           : bilde.scaled(Miniatyr, Miniatyr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        fuzz_support::Expect(liten.width() <= Miniatyr && liten.height() <= Miniatyr,
                             "a thumbnail fits its box");
    }
    fuzz_support::ClearWorkFolder();
    return 0;
}
