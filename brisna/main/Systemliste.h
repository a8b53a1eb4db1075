#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

// The facts the system-information window lists: the user and the screen, the processor,
// the network and its addresses, the system, the default printer, the folders and the memory.
namespace brisna {

// Appends the list's lines: a heading alone; an entry as five blanks, its label (with the
// blanks that line the values up), a tab and its value; empty lines between the groups.
// A fact that cannot be read leaves its line out.
void FyllSystemliste(QListWidget* lst1);

// The processor's name; "(ukjent)" when it has none.
QString Prosessornavn();
// "x86 compatible <vendor>, family f model m stepping s".
QString Prosessorbeskrivelse();
// True when connected; sType then names the kind ("LAN", "Modem", "Proxy", "Offline",
// "Configured").
bool Internettilkobling(QString& sType);

// The IPv4 addresses and their masks as a report: "N  IP adresser funnet på denne pc.",
// a rule, and a block of address, mask and a row of asterisks for each; lines end in CR LF.
// Empty when the machine has none.
QString GetIpAddress();
// An address a.b.c.d, held as (a << 24) | ... | d, as dotted text.
QString AddressToString(quint32 lAdresse);

// The lines of the default printer from its "name,spooler,port" text: the name, the spooler
// and the rest (which may hold commas itself).
QStringList Skriverlinjer(const QString& sEnhet);

} // namespace brisna
