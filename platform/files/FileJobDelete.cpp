/*
 * Deletes a list of items, either by moving each one to the trash or by removing it for good. The
 * constructor makes the paths absolute, prepare() adds the item count to the totals, and work()
 * takes the items in order until the job has ended. For a permanent delete, removePermanently()
 * calls itself for a folder's content before the folder goes.
 */
#include "platform/files/FileJobDelete.h"

#include "platform/files/FileJobPosix.h"
#include "platform/files/Paths.h"
#include "platform/files/Trash.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

using namespace filejob;

FileDeleteJob::FileDeleteJob(Mode mode, QStringList items) : mode_(mode)
{
    for (const QString& item : items)
        items_.append(CleanPath(item));
}

void FileDeleteJob::prepare()
{
    for (const QString& item : items_)
        addTotals(mode_ == Mode::Trash ? 1 : count(item), 0);
}

void FileDeleteJob::work()
{
    for (const QString& item : items_) {
        if (ended())
            return;
        if (mode_ == Mode::Permanent) {
            removePermanently(item);
        } else if (checkpoint(item) && attempt(item, {}, [&] { MoveToTrash(item); }) == Outcome::Done) {
            addDone(1, 0);
        }
    }
}

int FileDeleteJob::count(const QString& path) const
{
    int items = 1;
    // A link is not followed, so a link to a folder counts as one item. A folder with two files
    // gives 3; a path that cannot be read still counts 1.
    const std::optional<struct stat> status = LstatQuietly(path);
    if (status && IsFolder(*status)) {
        for (const QString& name : FolderEntriesQuietly(path))
            items += count(JoinPath(path, name));
    }
    return items;
}

bool FileDeleteJob::removePermanently(const QString& path)
{
    if (!checkpoint(path))
        return false;
    struct stat status {};
    if (attempt(path, {}, [&] { status = LstatExisting(path); }) != Outcome::Done)
        return false;
    if (IsFolder(status)) {
        QStringList names;
        if (attempt(path, {}, [&] { names = FolderEntries(path); }) != Outcome::Done)
            return false;
        bool emptied = true;
        for (const QString& name : names) {
            if (ended())
                return false;
            // The call stands before && so that the remaining names are still tried after one was
            // kept.
            emptied = removePermanently(JoinPath(path, name)) && emptied;
        }
        // rmdir takes only an empty folder, so one that kept an item is left alone.
        if (!emptied)
            return false;
    }
    const bool folder = IsFolder(status);
    const Outcome outcome = attempt(path, {}, [&] {
        const QByteArray native = Native(path);
        if ((folder ? ::rmdir(native.constData()) : ::unlink(native.constData())) != 0)
            ThrowErrno(errno);
    });
    if (outcome != Outcome::Done)
        return false;
    addDone(1, folder ? 0 : status.st_size);
    return true;
}

} // namespace platform
