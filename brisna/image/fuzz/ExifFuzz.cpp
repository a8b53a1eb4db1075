// Bytes from outside fed to the two readers that parse file headers by hand: the EXIF block
// and the Photoshop XMP text. Under AddressSanitizer any read outside their buffers stops the run.

#include "brisna/image/clsEXIF.h"
#include "brisna/image/modFreeImage.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/VbError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    brisna::clsEXIF exif;
    exif.LesBytes(bytes);
    exif.ListInfo();
    exif.ListInfoSimple();
    for (int info = -1; info <= 17; ++info)
        exif.ListInfoSpesific(info, true);
    for (const qint32 tag : {274, 33434, 34665, 37500, 41985}) {
        QString tekst;
        try {
            exif.MetaInfo(tag, tekst);
        } catch (const platform::VbError&) {
        }
    }

    brisna::Bildeinfo info;
    brisna::LesPsdTekst(bytes, info);
    return 0;
}
