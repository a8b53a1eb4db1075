// The mail account file's bytes read as the mail window reads them, passwords deciphered, then
// saved as the window saves its table and read back.

#include "brisna/core/Tilstand.h"
#include "brisna/dialogs/MailFiler.h"
#include "brisna/dialogs/MailKontoer.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/ui/Dialogs.h"

#include <cstddef>
#include <cstdint>

namespace {

QStringList Felt(const brisna::MailKonto& k)
{
    return {k.ID, k.Navn, k.Epost, k.Login, k.POPLogin, k.SMTP, k.POP3, k.Brukernavn, k.Passord};
}

QList<QStringList> Tabell(const brisna::MailKontoer& kontoer)
{
    QList<QStringList> tabell;
    for (const brisna::MailKonto& konto : kontoer.lvwKonto)
        tabell.append(Felt(konto));
    return tabell;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::ScopedDialogAnswerer svar;
    fuzz_support::ClearWorkFolder();
    brisna::Tilstand().DataMappe = fuzz_support::WorkFolder();
    const QString fil =
        fuzz_support::WriteInput(QStringLiteral("Mail_Konto.ini"), fuzz_support::Bytes(data, size));
    fuzz_support::Expect(fil == brisna::MailKontoFil(), "the accounts lie in the data folder");

    brisna::MailKontoer kontoer;
    kontoer.KontoLes();
    kontoer.cboKonto();
    if (!kontoer.KontoLagre())
        return 0;
    // Saved, every account the file can hold comes back, its password as it was.
    const int utelatt = int(svar->questions().size());
    brisna::MailKontoer lest;
    lest.KontoLes();
    fuzz_support::Expect(utelatt > 0 ? lest.lvwKonto.size() < kontoer.lvwKonto.size()
                                     : Tabell(lest) == Tabell(kontoer),
                         "the accounts read back as they were saved");
    return 0;
}
