// An animated cursor's bytes read as the icon viewer reads them, from memory and from a file.

#include "brisna/dialogs/AniLeser.h"
#include "platform/testing/fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray innhold = fuzz_support::Bytes(data, size);
    const QList<QImage> rammer = brisna::LesAniBilder(innhold);
    for (const QImage& ramme : rammer)
        fuzz_support::Expect(!ramme.isNull(), "every frame holds a picture");
    const QString fil = fuzz_support::WriteInput(QStringLiteral("peker.ani"), innhold);
    fuzz_support::Expect(brisna::LesAniFil(fil).size() == rammer.size(),
                         "the file gives the frames its bytes give");
    return 0;
}
