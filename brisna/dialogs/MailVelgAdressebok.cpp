/*
 * Reads the address book for the recipient picker and shows one group at a time. LesFil fills and
 * sorts the table lvw2, derives the group list cbo1 from it and hands over to GruppeVelg, which
 * fills lvw1. LastGroup outlives each reading, so a new LesFil returns to the group last chosen.
 */
#include "brisna/dialogs/MailVelgAdressebok.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "platform/text/VbError.h"

#include <algorithm>

namespace brisna {

// Clamped while still 64 bits wide, so the cast to int cannot change the value.
MailVelgAdressebok::MailVelgAdressebok()
    : LastGroup(static_cast<int>(std::clamp<qint64>(LesTall(innstilling::LastGroup), -1, 1 << 30)))
{
}

void MailVelgAdressebok::LesFil()
{
    lvw2.clear();
    cbo1.clear();
    lvw1.clear();
    ListIndex = valgtKontakt = -1;
    try {
        lvw2 = AdressebokLes();
    } catch (const platform::VbError& feil) {
        if (feil.number() != 53 && feil.number() != 62)
            FeilRegistrer(QStringLiteral("frmMailVelg"), QStringLiteral("General_LesFil"), feil);
    }
    // Groups that differ only in letter case are separate groups here: the exact spelling
    // breaks the tie, so each one's rows lie together and it is listed once.
    std::stable_sort(lvw2.begin(), lvw2.end(), [](const MailKontakt& a, const MailKontakt& b) {
        const int ulik = QString::compare(a.Gruppe, b.Gruppe, Qt::CaseInsensitive);
        return ulik != 0 ? ulik < 0 : a.Gruppe < b.Gruppe;
    });
    QString forrige;
    for (const MailKontakt& rad : lvw2) {
        if (rad.Gruppe != forrige)
            cbo1.append(rad.Gruppe);
        forrige = rad.Gruppe;
    }
    // With three groups, a LastGroup of 7 gives position 2 and -1 gives 0. The list must not be
    // empty, or the upper bound would fall below the lower.
    if (!cbo1.isEmpty())
        GruppeVelg(std::clamp(LastGroup, 0, static_cast<int>(cbo1.size()) - 1));
}

void MailVelgAdressebok::GruppeVelg(int posisjon)
{
    lvw1.clear();
    valgtKontakt = -1;
    ListIndex = posisjon;
    if (posisjon < 0 || posisjon >= cbo1.size())
        return;
    // Set only after the range check, so an invalid position does not replace the remembered
    // group.
    LastGroup = posisjon;
    for (const MailKontakt& rad : lvw2) {
        if (rad.Gruppe == cbo1[posisjon])
            lvw1.append(rad);
    }
    if (!lvw1.isEmpty())
        valgtKontakt = 0;
}

} // namespace brisna
