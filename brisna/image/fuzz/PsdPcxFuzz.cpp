// A file's bytes read as a Photoshop and as a PCX picture, the way the balloons over files and
// the properties window read their sizes: the picture reader first, then the Photoshop XMP text
// or FreeImage's header.

#include "brisna/image/Bildefakta.h"
#include "brisna/image/modFreeImage.h"
#include "platform/testing/fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    for (const QString& name : {QStringLiteral("bilde.psd"), QStringLiteral("bilde.pcx")}) {
        const QString path = fuzz_support::WriteInput(name, bytes);
        brisna::Bildeinfo info;
        brisna::LesBildeinfo(path, info);
        brisna::GetPsdInfo(path, info);
    }
    return 0;
}
