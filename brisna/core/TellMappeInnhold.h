#pragma once

#include <QString>

namespace brisna {

// What the folder-size summing gathers from one folder tree.
struct MappeTotaler {
    // While set, subfolders are entered; a stop clears it so no further level is entered.
    bool Rekursiv = true;
    qint32 Mapper = 0;
    qint32 Filer = 0;
    // Every name looked at, folders and files alike, with each folder's "." and "..".
    qint32 Oppforinger = 0;
    qint64 Storrelse = 0;
};

// Totals the folder (ending in "/") into `totaler`, depth first, yielding to the event loop
// after each folder. A symbolic link to a folder counts as a folder but is not entered, so a
// link loop ends. False once Esc has set StoppSummering; the folders already totalled keep
// their values. A folder that cannot be read adds nothing.
bool TellMappeInnhold(const QString& sMappe, MappeTotaler& totaler);

} // namespace brisna
