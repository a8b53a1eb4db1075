#pragma once

#include <QString>
#include <functional>

namespace brisna {

// What the walk of a volume has counted.
struct Volumtotaler {
    qint32 Mapper = 0;
    qint32 Filer = 0;
    qint64 Byte = 0;
};

// Counts every entry below the folder (ending in "/"), hidden ones included: a folder counts
// one folder and is entered, anything else one file with its own size. A link is counted
// as the link, never followed, and a folder where another volume is mounted is counted but
// not entered, so the walk stays on the volume and ends on any tree. After each folder's
// listing `etterMappe` runs; when it answers true no further folder is entered and the walk
// gives false. A folder that cannot be read adds nothing. Throws VbError when the folder
// itself cannot be read.
bool TellVolumInnhold(const QString& sRot, Volumtotaler& totaler, const std::function<bool()>& etterMappe);

} // namespace brisna
