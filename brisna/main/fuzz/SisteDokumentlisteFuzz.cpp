// The recent-documents file's bytes read as Brisna reads it at its start, then written as it
// writes the list at its end and read back.

#include "brisna/main/SisteDokumentliste.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/VbError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString fil =
        fuzz_support::WriteInput(QStringLiteral("SistAktiveFiler.txt"), fuzz_support::Bytes(data, size));
    brisna::SisteDokumentliste liste;
    liste.Les(fil);
    QStringList stier = liste.Stier();
    fuzz_support::Expect(stier.removeDuplicates() == 0, "each path is listed once");
    const QString kopi = fuzz_support::WorkFolder() + QStringLiteral("/kopi.txt");
    QStringList utelatt;
    try {
        utelatt = liste.Lagre(kopi);
    } catch (const platform::VbError&) {
        return 0;
    }
    for (const QString& sti : utelatt)
        stier.removeOne(sti);
    brisna::SisteDokumentliste lest;
    lest.Les(kopi);
    fuzz_support::Expect(lest.Stier() == stier, "the list reads back as it was written");
    return 0;
}
