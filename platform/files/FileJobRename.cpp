/*
 * Renames one item in a single attempt and counts it only when that attempt ends as done.
 */
#include "platform/files/FileJobRename.h"

#include "platform/files/FileJobPosix.h"
#include "platform/files/Paths.h"

namespace platform {

using namespace filejob;

// A bare name takes its folder from from_, so from_ must stay declared before to_.
FileRenameJob::FileRenameJob(QString from, QString to)
    : from_(CleanPath(from)), to_(to.contains(u'/') ? CleanPath(to) : JoinPath(FolderOf(from_), to))
{
}

void FileRenameJob::work()
{
    if (!checkpoint(from_))
        return;
    const Outcome outcome = attempt(from_, to_, [this] {
        LstatExisting(from_);
        if (from_ != to_)
            RenameNoReplace(from_, to_);
    });
    if (outcome == Outcome::Done)
        addDone(1, 0);
}

} // namespace platform
