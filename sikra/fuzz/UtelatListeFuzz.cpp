// The exclusion file's bytes read as the backup reads them, then saved as the dialog saves its
// entries and read back.

#include "platform/files/NativeFiles.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/ui/Dialogs.h"
#include "sikra/UtelatListe.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::ScopedDialogAnswerer svar;
    platform::WriteFileAtomically(sikra::BackupUtelatFil(), fuzz_support::Bytes(data, size));
    sikra::UtelatListe liste;
    const QStringList lest = liste.LesUtelat();
    if (!liste.LagreUtelat(lest))
        return 0;
    const QStringList lagret = liste.Oppforinger();
    fuzz_support::Expect(liste.LesUtelat() == lagret, "the entries read back as they were saved");
    for (const QString& oppforing : lagret)
        liste.ErUtelatt(QStringLiteral("/a/fil.") + oppforing);
    return 0;
}
