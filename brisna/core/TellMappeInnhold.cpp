/*
 * Walks a folder tree by recursion and adds what it finds to one totals record shared by every
 * level, so a folder holding one file and one empty subfolder gives Oppforinger 6, Mapper 1 and
 * Filer 1.
 */
#include "brisna/core/TellMappeInnhold.h"

#include "brisna/core/Tilstand.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"
#include "platform/ui/EventLoop.h"

#include <sys/stat.h>

namespace brisna {

bool TellMappeInnhold(const QString& sMappe, MappeTotaler& totaler)
{
    QList<platform::FolderEntryStatus> oppforinger;
    try {
        oppforinger = platform::ReadFolderStatus(sMappe);
    } catch (const platform::VbError&) {
        oppforinger.clear();
    }
    // The folder's own "." and ".." are looked at too.
    totaler.Oppforinger += 2;
    for (const platform::FolderEntryStatus& oppforing : oppforinger) {
        ++totaler.Oppforinger;
        if (S_ISDIR(oppforing.status.st_mode)) {
            ++totaler.Mapper;
            if (totaler.Rekursiv && !oppforing.link &&
                !TellMappeInnhold(sMappe + oppforing.name + u'/', totaler))
                return false;
        } else {
            ++totaler.Filer;
            totaler.Storrelse += qint64(oppforing.status.st_size);
        }
    }
    // Events handled here can set the stop flag, so it is read right afterwards; the false then
    // passes up through the levels, leaving their remaining entries uncounted.
    platform::DoEvents();
    if (Tilstand().StoppSummering) {
        totaler.Rekursiv = false;
        return false;
    }
    return true;
}

} // namespace brisna
