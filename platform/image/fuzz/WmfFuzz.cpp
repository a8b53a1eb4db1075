// Bytes from outside read as a Windows metafile: its frame, and the drawing at a thumbnail's
// size and at its own, each through the pixel budget. Under AddressSanitizer any write through
// a picture that could not be allocated stops the run.

#include "platform/image/PixelBudget.h"
#include "platform/image/WmfReader.h"
#include "platform/testing/fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>

namespace {

// A frame drawn at its own size only while small: the budget lets 64 megapixels through, which
// would take the run's time, not test anything more.
constexpr qint64 OwnSizeDrawn = 512 * 512;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray metafil = fuzz_support::Bytes(data, size);
    const QSize egen = platform::WmfSize(metafil);
    const QSize miniatyr(64, 48);
    const QImage liten = platform::ReadWmf(metafil, miniatyr);
    fuzz_support::Expect(liten.isNull() || liten.size() == miniatyr,
                         "a metafile is drawn at the size asked for");
    fuzz_support::Expect(liten.isNull() || platform::WithinPixelBudget(egen),
                         "a frame over the pixel budget is never drawn");
    if (egen.isValid() && qint64(egen.width()) * egen.height() <= OwnSizeDrawn) {
        const QImage hel = platform::ReadWmf(metafil);
        fuzz_support::Expect(hel.isNull() || hel.size() == egen, "a metafile is drawn at its own size");
    }
    return 0;
}
