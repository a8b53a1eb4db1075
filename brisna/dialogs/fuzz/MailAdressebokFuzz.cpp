// The address book's bytes read as the mail window reads them, every group chosen in turn, then
// saved as the window saves its table and read back.

#include "brisna/core/Tilstand.h"
#include "brisna/dialogs/MailAdressebok.h"
#include "brisna/dialogs/MailFiler.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/DataText.h"
#include "platform/ui/Dialogs.h"

#include <cstddef>
#include <cstdint>

namespace {

// The contacts the file can hold, their fields in table order.
QList<QStringList> Lagrbare(const QList<brisna::MailKontakt>& kontakter)
{
    QList<QStringList> tabell;
    for (const brisna::MailKontakt& k : kontakter) {
        const QStringList felt = {k.Gruppe, k.Navn, k.Epost};
        if (std::all_of(felt.begin(), felt.end(), platform::DataTextCanHold))
            tabell.append(felt);
    }
    return tabell;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::ScopedDialogAnswerer svar;
    fuzz_support::ClearWorkFolder();
    brisna::Tilstand().DataMappe = fuzz_support::WorkFolder();
    const QString fil =
        fuzz_support::WriteInput(QStringLiteral("Mail_Adressebok.dat"), fuzz_support::Bytes(data, size));
    fuzz_support::Expect(fil == brisna::MailAdressebokFil(), "the address book lies in the data folder");

    brisna::MailAdressebok bok;
    bok.KontakterLes();
    for (int gruppe = 0; gruppe < bok.lvwKontaktGrupper.size(); ++gruppe)
        bok.GruppeVelg(gruppe);
    if (!bok.KontakterLagre())
        return 0;
    brisna::MailAdressebok lest;
    lest.KontakterLes();
    fuzz_support::Expect(Lagrbare(lest.lvwKontakt2) == Lagrbare(bok.lvwKontakt2),
                         "the contacts read back as they were saved");
    return 0;
}
