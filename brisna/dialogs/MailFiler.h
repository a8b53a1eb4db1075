#pragma once

#include <QString>

// What the mail window's account file and address book share: their places in the data
// folder, their creation, the key of the stored passwords and the rule for typed texts.
namespace brisna {

// DataMappe + "/Mail_Konto.ini" and DataMappe + "/Mail_Adressebok.dat".
QString MailKontoFil();
QString MailAdressebokFil();

// Creates both files empty where they are missing. The account file holds passwords: it is
// made readable by its owner only, and an existing one is narrowed to that.
void MailFilerOpprett();
// Gives the account file owner-only permissions before it is written, so that the new file,
// which keeps the old one's permissions, never opens to others for a moment.
void MailKontoFilBeskytt();

// The key that enciphers and deciphers the stored passwords.
QString MailNokkel();

// True when a name, address or group typed by the user can be stored in the mail files (no
// double quote, no line break); otherwise the user is told and false is returned.
bool MailTekstGodtatt(const QString& tekst);

// Tells the user that a file read with an error is not saved over, and stays as it was.
void MailLagringAvvist(const QString& fil);
// Tells the user that an entry with text the file cannot hold was left out of the save.
void MailOppforingUtelatt(const QString& fil, const QString& oppforing);

} // namespace brisna
