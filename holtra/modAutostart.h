#pragma once

#include <QString>

namespace holtra {

// Starting Holtra when the user logs in: the desktop's autostart entry
// $XDG_CONFIG_HOME/autostart/no.brisna.Holtra.desktop (Holtra.desktop before the entries had
// their reverse-DNS names: one by that name is still read, and replaced or removed).

// The entry's file: the one there is, under its new name or else its old one; the new name
// when there is none.
QString AutostartFil();
// The command the entry starts, as written in it; "" when there is no entry or the
// desktop was told not to start it.
QString AutostartLes();
// Writes the entry, or removes it when bFjern: an installed Holtra's is a copy of its desktop
// entry, which starts the installed command; otherwise the entry starts Holtra in the program
// folder. True when the entry now is as asked. The entry is UTF-8 text, so a program folder
// whose name's bytes are not UTF-8 cannot be written in it: false then, and nothing is written.
bool AutostartSkriv(bool bFjern);
// The program's path as the Exec key of a desktop entry wants it: quoted, with the
// characters the quotes do not protect escaped.
QString ExecTekst(const QString& program);

} // namespace holtra
