/*
 * Counts folders, files and bytes by walking a folder tree depth first. TellVolumInnhold reads the
 * root and notes its device number, and the recursive Tell adds each listing to the caller's
 * totals. The totals are not reset first, and after a stop they keep what was counted so far.
 */
#include "brisna/dialogs/Volumvandring.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"

#include <dirent.h>
#include <sys/stat.h>

namespace brisna {

namespace {

// Holds references to the totals and the callback, so it must not outlive the call that made it.
class Vandring {
public:
    Vandring(Volumtotaler& totaler, const std::function<bool()>& etterMappe, dev_t volum)
        : totaler_(totaler), etterMappe_(etterMappe), volum_(volum)
    {
    }

    // False once the walk was stopped.
    bool Tell(const QString& sMappe, const QList<platform::FolderEntryOwnStatus>& oppforinger)
    {
        QStringList undermapper;
        for (const platform::FolderEntryOwnStatus& oppforing : oppforinger) {
            // Without a status the directory entry's own type decides, so such a folder is still
            // counted. It is not entered, as its volume is unknown.
            const bool mappe =
                oppforing.error == 0 ? S_ISDIR(oppforing.status.st_mode) : oppforing.type == DT_DIR;
            if (mappe) {
                ++totaler_.Mapper;
                if (oppforing.error == 0 && oppforing.status.st_dev == volum_)
                    undermapper.append(sMappe + oppforing.name + u'/');
            } else {
                ++totaler_.Filer;
                if (oppforing.error == 0)
                    totaler_.Byte += qint64(oppforing.status.st_size);
            }
        }
        // The whole listing is counted before the callback can stop the walk, and subfolders wait
        // until after it.
        if (etterMappe_())
            return false;
        for (const QString& mappe : undermapper) {
            QList<platform::FolderEntryOwnStatus> innhold;
            try {
                innhold = platform::ReadFolderOwnStatus(mappe);
            } catch (const platform::VbError&) {
                // A folder that cannot be read adds nothing.
            }
            // Called even when the reading failed: the empty list adds nothing, but the callback
            // still runs for that folder.
            if (!Tell(mappe, innhold))
                return false;
        }
        return true;
    }

private:
    Volumtotaler& totaler_;
    const std::function<bool()>& etterMappe_;
    dev_t volum_;
};

} // namespace

bool TellVolumInnhold(const QString& sRot, Volumtotaler& totaler, const std::function<bool()>& etterMappe)
{
    const std::optional<struct stat> rot = platform::PathStatus(sRot, true);
    if (!rot)
        throw platform::VbError(76);
    // Read outside any try, so an error on the root reaches the caller, unlike one on a subfolder.
    const QList<platform::FolderEntryOwnStatus> innhold = platform::ReadFolderOwnStatus(sRot);
    return Vandring(totaler, etterMappe, rot->st_dev).Tell(sRot, innhold);
}

} // namespace brisna
