// A file's bytes read as the icon viewer reads an icon file or a Windows program: every icon
// drawn at both sizes the viewer uses.

#include "brisna/overview/Ikonfil.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/VbError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString fil =
        fuzz_support::WriteInput(QStringLiteral("ikoner.ico"), fuzz_support::Bytes(data, size));
    std::optional<brisna::Ikonfil> ikoner;
    try {
        ikoner.emplace(fil);
    } catch (const platform::VbError&) {
        return 0;
    }
    fuzz_support::Expect(ikoner->Antall() >= 0, "a count of icons is never negative");
    for (int i = -1; i <= ikoner->Antall(); ++i)
        for (const int storrelse : {16, 32})
            fuzz_support::Expect(ikoner->Ikon(i, storrelse).size() == QSize(storrelse, storrelse),
                                 "an icon, or the empty one, is drawn at the size asked for");
    return 0;
}
