// Bytes from outside read as a Windows program: its icon groups drawn at both sizes the icon
// viewer uses, and its version texts. Under AddressSanitizer any read outside the bytes stops
// the run.

#include "platform/image/PeResources.h"
#include "platform/testing/fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::PeResources ressurser(fuzz_support::Bytes(data, size));
    fuzz_support::Expect(ressurser.IconCount() >= 0, "a count of icons is never negative");
    for (int i = 0; i < ressurser.IconCount(); ++i)
        for (const int storrelse : {16, 32}) {
            const QImage ikon = ressurser.Icon(i, storrelse);
            fuzz_support::Expect(ikon.isNull() || ikon.size() == QSize(storrelse, storrelse),
                                 "an icon is drawn at the size asked for");
        }
    fuzz_support::Expect(ressurser.HasVersion() || !ressurser.FileVersion(),
                         "a fixed version needs version data");
    for (const char* navn : {"CompanyName", "LegalCopyright", "FileDescription"})
        ressurser.VersionString(QString::fromUtf8(navn));
    return 0;
}
