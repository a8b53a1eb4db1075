// A selection list's bytes read as Brisna, Vendra and the image and media windows read a list,
// each entry looked up as they look it up, and the entries written as a new list and read back.

#include "common/Utvalgsliste.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/VbError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString liste =
        fuzz_support::WriteInput(QStringLiteral("liste.zut"), fuzz_support::Bytes(data, size));
    QStringList oppforinger;
    try {
        oppforinger = common::UtvalgLes(liste);
    } catch (const platform::VbError&) {
        return 0;
    }
    for (const QString& oppforing : oppforinger) {
        common::UtvalgOppforingFinnes(oppforing);
        common::UtvalgTar(common::Utvalgstype::Bildeliste, oppforing);
        platform::DisplayName(oppforing);
        fuzz_support::Expect(oppforing.isEmpty() || common::UtvalgInneholder(liste, oppforing),
                             "the list holds each entry read from it");
    }

    const QString kopi = fuzz_support::WorkFolder() + QStringLiteral("/kopi.zut");
    const QStringList utelatt = common::UtvalgSkriv(kopi, oppforinger);
    QStringList lagret = oppforinger;
    for (const QString& oppforing : utelatt)
        lagret.removeOne(oppforing);
    fuzz_support::Expect(common::UtvalgLes(kopi) == lagret, "a list reads back as it was written");
    return 0;
}
