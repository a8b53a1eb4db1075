// The template file's bytes read as Sikra reads them at its start (an older file rewritten at
// once), read again, and a run's time stored in the first template as a run stores it.

#include "platform/files/NativeFiles.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/ui/Dialogs.h"
#include "sikra/Malliste.h"

#include <cstddef>
#include <cstdint>

namespace {

QList<sikra::Backupmal> Maler(const sikra::Malliste& liste)
{
    QList<sikra::Backupmal> maler;
    for (int i = 1; i <= liste.Antall(); ++i)
        maler.append(liste.Mal(i));
    return maler;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::ScopedDialogAnswerer svar;
    platform::WriteFileAtomically(sikra::BackupMalFil(), fuzz_support::Bytes(data, size));
    sikra::Malliste liste;
    liste.LesMal();
    fuzz_support::Expect(liste.Valg().size() == liste.Antall() + 1, "the picker lists every template once");
    sikra::Malliste igjen;
    igjen.LesMal();
    fuzz_support::Expect(Maler(igjen) == Maler(liste), "a second read finds the templates of the first");
    if (liste.Antall() == 0 ||
        !liste.LagreSistKjort(1, QStringLiteral("12.03.2024 10:15"), QStringLiteral("Fuzz")))
        return 0;
    sikra::Malliste etter;
    etter.LesMal();
    QList<sikra::Backupmal> ventet = Maler(liste);
    ventet[0].SistKjort = QStringLiteral("12.03.2024 10:15");
    fuzz_support::Expect(Maler(etter) == ventet, "the run's time is stored in its template alone");
    return 0;
}
