#pragma once

#include "brisna/dialogs/MailAdressebok.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brisna {

// The recipient picker's view of the address book: its groups by exact letter case, and the
// contacts of the chosen group in the table's order.
class MailVelgAdressebok {
public:
    // The last group position starts as stored (LastGroup).
    MailVelgAdressebok();

    // Reads the address book, lists its groups (letter case counts) and selects the last
    // group, its position clamped to the groups there are, and its first contact.
    void LesFil();
    // Shows the contacts whose group is exactly the group at that position.
    void GruppeVelg(int posisjon);

    QList<MailKontakt> lvw2;
    QStringList cbo1;
    int ListIndex = -1;
    QList<MailKontakt> lvw1;
    int valgtKontakt = -1;
    int LastGroup = 0;
};

} // namespace brisna
