#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace brisna {

// One contact of the address book. A group exists while a contact names it.
struct MailKontakt {
    QString Gruppe;
    QString Navn;
    QString Epost;
};

// Every contact of "Mail_Adressebok.dat" in file order. Throws VbError as the data files do
// (53 when the file is missing).
QList<MailKontakt> AdressebokLes();
// The contacts sorted by group without regard to case; equal groups keep their order.
void SorterEtterGruppe(QList<MailKontakt>& kontakter);

// The mail window's address book: the table of every contact, the group list (each group once,
// letter case aside) and the contacts of the selected group, with the edit operations.
class MailAdressebok {
public:
    // Reads the file into the table and rebuilds both lists, keeping the selected positions
    // where the lists are still long enough.
    void KontakterLes();
    // Rewrites the file from the table. Refused (the user is told) after a reading that
    // stopped on an error. False when the file was not written.
    bool KontakterLagre();

    // Shows the contacts of the group at that position of the group list, sorted by name.
    void GruppeVelg(int posisjon);
    // Removes the table's first row that matches the selected group and contact.
    void KontaktSlett();
    // Removes every contact of the group, whatever its letter case.
    void GruppeSlett(const QString& gruppe);
    // Renames the group (every letter-case variant) to the new name without surrounding
    // blanks. Returns the label the group list then shows: the old name when the new one is
    // empty or cannot be stored, and nothing changes.
    QString GruppeNyttNavn(const QString& gammelt, const QString& nytt);
    // Adds a contact and sorts the table again; false (the user told) when a text cannot be stored.
    bool KontaktLeggTil(const MailKontakt& kontakt);

    QList<MailKontakt> lvwKontakt2;
    QStringList lvwKontaktGrupper;
    QList<MailKontakt> lvwKontakt;
    // Selected positions in the group list and the contact list; -1 for none.
    int valgtGruppe = -1;
    int valgtKontakt = -1;

private:
    bool lesefeil_ = false;
};

} // namespace brisna
