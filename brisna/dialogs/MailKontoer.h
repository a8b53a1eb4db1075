#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace brisna {

// One sending account as the account file holds it; Login and POPLogin are "True" or "False".
// In the table the password is plain; in the file it is enciphered.
struct MailKonto {
    QString ID;
    QString Navn;
    QString Epost;
    QString Login;
    QString POPLogin;
    QString SMTP;
    QString POP3;
    QString Brukernavn;
    QString Passord;
};

// The mail window's account table and account box. The box holds the table's names in the
// table's order, so position p of the box is row p of the table.
class MailKontoer {
public:
    // Reads "Mail_Konto.ini" into the table, sorted by name without regard to case, and
    // selects the account stored as SisteKonto (the first when that is beyond the last).
    void KontoLes();
    // Rewrites the file from the table in its present order. Refused (the user is told) after
    // a reading that stopped on an error. False when the file was not written.
    bool KontoLagre();

    QList<MailKonto> lvwKonto;
    QStringList cboKonto() const;
    // The selected position of the account box; -1 for none.
    int ListIndex = -1;

private:
    bool lesefeil_ = false;
};

} // namespace brisna
