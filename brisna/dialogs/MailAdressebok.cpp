/*
 * Keeps the mail address book in memory and moves it between the data file and the two lists of
 * the mail window. lvwKontakt2 is the table from which the group list and the contact list are
 * derived. The edit operations change the table alone, so an edit reaches the group list only
 * after KontakterLagre has written the file and KontakterLes has read it back. A reading that
 * fails sets lesefeil_, which blocks saving until a later reading succeeds or finds no file.
 */
#include "brisna/dialogs/MailAdressebok.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/dialogs/MailFiler.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <algorithm>

namespace brisna {

namespace {

const QString kMailAdressebokModul = QStringLiteral("frmMail");

bool Lik(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// A position kept across a reading: a list of 0 or 1 entries, or none selected, gives the first.
int Husket(int valgt, qsizetype lengde)
{
    // Only the lower bound is settled here: 3 kept for a list of 5 stays 3, and -1 becomes 0. The
    // callers check the upper bound against the rebuilt list.
    return lengde <= 1 ? 0 : std::max(valgt, 0);
}

} // namespace

QList<MailKontakt> AdressebokLes()
{
    QList<MailKontakt> kontakter;
    // The field order group, name, address is the one KontakterLagre writes.
    for (const QStringList& felt : platform::ReadDataRecords(MailAdressebokFil(), 3))
        kontakter.append({felt[0], felt[1], felt[2]});
    return kontakter;
}

void SorterEtterGruppe(QList<MailKontakt>& kontakter)
{
    std::stable_sort(kontakter.begin(), kontakter.end(), [](const MailKontakt& a, const MailKontakt& b) {
        return QString::compare(a.Gruppe, b.Gruppe, Qt::CaseInsensitive) < 0;
    });
}

void MailAdressebok::KontakterLes()
{
    // Both positions are taken before anything is cleared, because the old list lengths decide
    // whether they count.
    const int gruppe = Husket(valgtGruppe, lvwKontaktGrupper.size());
    const int kontakt = Husket(valgtKontakt, lvwKontakt.size());
    lvwKontakt2.clear();
    lesefeil_ = false;
    // When the reading throws, the assignment never happens and the table stays empty. A missing
    // file (53) does not set lesefeil_, so the first save can create it.
    try {
        lvwKontakt2 = AdressebokLes();
    } catch (const platform::VbError& feil) {
        // A record cut short is passed over as before; either way the file is kept from
        // being saved over, since the table no longer holds all of it.
        lesefeil_ = feil.number() != 53;
        if (feil.number() != 53 && feil.number() != 62)
            FeilRegistrer(kMailAdressebokModul, QStringLiteral("General_KontakterLes"), feil);
    }
    SorterEtterGruppe(lvwKontakt2);

    lvwKontaktGrupper.clear();
    QString forrige;
    // The sort has put equal groups next to each other, so comparing with the previous row is
    // enough: "Jobb", "Venner", "venner" gives "Jobb" and "Venner", the first spelling being the
    // label. A blank group equals the initial forrige and gets no entry.
    for (const MailKontakt& rad : lvwKontakt2) {
        if (!Lik(rad.Gruppe, forrige))
            lvwKontaktGrupper.append(rad.Gruppe);
        forrige = rad.Gruppe;
    }
    if (lvwKontaktGrupper.isEmpty()) {
        lvwKontakt.clear();
        valgtGruppe = valgtKontakt = -1;
        return;
    }
    GruppeVelg(gruppe < lvwKontaktGrupper.size() ? gruppe : 0);
    // GruppeVelg has just selected the first contact, so the kept contact position must be put
    // back after it.
    if (!lvwKontakt.isEmpty())
        valgtKontakt = kontakt < lvwKontakt.size() ? kontakt : 0;
}

bool MailAdressebok::KontakterLagre()
{
    if (lesefeil_) {
        MailLagringAvvist(MailAdressebokFil());
        return false;
    }
    QList<platform::DataRecord> poster;
    // One record is made for each row in table order, so an index returned by WriteDataRecords
    // also points to the row in lvwKontakt2. Entries left out this way do not make the save fail.
    for (const MailKontakt& rad : lvwKontakt2)
        poster.append(platform::DataRecord{rad.Gruppe, rad.Navn, rad.Epost});
    try {
        for (const int utelatt : platform::WriteDataRecords(MailAdressebokFil(), poster))
            MailOppforingUtelatt(MailAdressebokFil(), lvwKontakt2[utelatt].Navn);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kMailAdressebokModul, QStringLiteral("General_KontakterLagre"), feil);
        return false;
    }
    return true;
}

void MailAdressebok::GruppeVelg(int posisjon)
{
    lvwKontakt.clear();
    // The position is stored even when it is outside the list; the contact list is then left
    // empty.
    valgtGruppe = posisjon;
    valgtKontakt = -1;
    if (posisjon < 0 || posisjon >= lvwKontaktGrupper.size())
        return;
    const QString& gruppe = lvwKontaktGrupper[posisjon];
    for (const MailKontakt& rad : lvwKontakt2) {
        if (Lik(rad.Gruppe, gruppe))
            lvwKontakt.append(rad);
    }
    std::stable_sort(lvwKontakt.begin(), lvwKontakt.end(), [](const MailKontakt& a, const MailKontakt& b) {
        return QString::compare(a.Navn, b.Navn, Qt::CaseInsensitive) < 0;
    });
    if (!lvwKontakt.isEmpty())
        valgtKontakt = 0;
}

void MailAdressebok::KontaktSlett()
{
    if (valgtGruppe < 0 || valgtGruppe >= lvwKontaktGrupper.size() || valgtKontakt < 0 ||
        valgtKontakt >= lvwKontakt.size())
        return;
    const QString& gruppe = lvwKontaktGrupper[valgtGruppe];
    const MailKontakt& valgt = lvwKontakt[valgtKontakt];
    // The selected contact is a copy, so its row is found by comparing all three fields without
    // regard to case. Of several equal rows only the first goes.
    const auto rad = std::find_if(lvwKontakt2.begin(), lvwKontakt2.end(), [&](const MailKontakt& k) {
        return Lik(k.Gruppe, gruppe) && Lik(k.Navn, valgt.Navn) && Lik(k.Epost, valgt.Epost);
    });
    if (rad != lvwKontakt2.end())
        lvwKontakt2.erase(rad);
}

void MailAdressebok::GruppeSlett(const QString& gruppe)
{
    lvwKontakt2.removeIf([&](const MailKontakt& k) { return Lik(k.Gruppe, gruppe); });
}

QString MailAdressebok::GruppeNyttNavn(const QString& gammelt, const QString& nytt)
{
    const QString navn = nytt.trimmed();
    if (navn.isEmpty() || !MailTekstGodtatt(navn))
        return gammelt;
    // Taking the name of another group merges the two. The rows keep their places until the table
    // is sorted again.
    for (MailKontakt& rad : lvwKontakt2) {
        if (Lik(rad.Gruppe, gammelt))
            rad.Gruppe = navn;
    }
    return navn;
}

bool MailAdressebok::KontaktLeggTil(const MailKontakt& kontakt)
{
    if (!MailTekstGodtatt(kontakt.Gruppe) || !MailTekstGodtatt(kontakt.Navn) ||
        !MailTekstGodtatt(kontakt.Epost))
        return false;
    // Added last and sorted stably, the new contact lands behind those already in its group.
    // Duplicates are not looked for.
    lvwKontakt2.append(kontakt);
    SorterEtterGruppe(lvwKontakt2);
    return true;
}

} // namespace brisna
