/*
 * Copies or moves a list of files and folders into a target folder, as a FileJob. Each source goes
 * through transfer(), where place() settles the target name and what to do with an item already
 * there; a move then tries a rename unless two folders merge, and copyItem() does the rest. A
 * folder is copied by calling transfer() on its children, so collisions and renames are decided
 * anew at each level. When a move had to copy, a file is deleted only after its copy is complete,
 * and a folder after its children.
 */
#include "platform/files/FileJobCopy.h"

#include "platform/files/FileJobCopyFile.h"
#include "platform/files/FileJobPosix.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

using namespace filejob;

namespace {

QString RealPath(const QString& path)
{
    const QString real = CanonicalPath(path);
    return real.isEmpty() ? path : real;
}

[[noreturn]] void ThrowIntoItself()
{
    throw VbError(75, QStringLiteral("Målmappen ligger inne i kildemappen."));
}

[[noreturn]] void ThrowKindMismatch()
{
    throw VbError(58, QStringLiteral("En mappe og en fil kan ikke erstatte hverandre."));
}

[[noreturn]] void ThrowSpecialFile()
{
    throw VbError(75, QStringLiteral("Spesialfiler kan ikke kopieres."));
}

} // namespace

// A relative target stays as it was given, so that making it refuses it before anything is
// written.
FileCopyJob::FileCopyJob(Mode mode, QStringList sources, QString targetFolder)
    : mode_(mode), targetFolder_(targetFolder.startsWith(u'/') ? CleanPath(targetFolder) : targetFolder)
{
    for (const QString& source : sources)
        sources_.append(CleanPath(source));
}

void FileCopyJob::prepare()
{
    // While the target folder does not exist its volume is unknown, so a move is measured in full
    // like a copy. The totals are then too high if a rename does the work after all.
    const std::optional<struct stat> target = LstatQuietly(targetFolder_);
    for (const QString& source : sources_) {
        // A move within the volume is one rename, whatever the item holds.
        const std::optional<struct stat> status = LstatQuietly(source);
        const bool rename = mode_ == Mode::Move && target && status && status->st_dev == target->st_dev;
        const Totals totals = rename ? Totals{1, 0} : measure(source);
        addTotals(totals.items, totals.bytes);
    }
}

void FileCopyJob::work()
{
    if (attempt(targetFolder_, targetFolder_, [this] { MakeFolderPath(targetFolder_); }) != Outcome::Done)
        return;
    for (int index = 0; index < sources_.size() && !ended(); ++index)
        transferTopLevel(index);
}

// A folder counts as one item besides its content: one holding two files of 10 and 20 bytes gives
// 3 items and 30 bytes. A path without a status counts as nothing; errors are left to the pass
// that does the work.
FileCopyJob::Totals FileCopyJob::measure(const QString& path) const
{
    const std::optional<struct stat> status = LstatQuietly(path);
    if (!status)
        return {};
    Totals totals{1, S_ISREG(status->st_mode) ? qint64(status->st_size) : 0};
    if (IsFolder(*status)) {
        for (const QString& name : FolderEntriesQuietly(path)) {
            const Totals inner = measure(JoinPath(path, name));
            totals.items += inner.items;
            totals.bytes += inner.bytes;
        }
    }
    return totals;
}

void FileCopyJob::transferTopLevel(int index)
{
    const QString& source = sources_.at(index);
    const QString target = JoinPath(targetFolder_, FileNameOf(source));
    struct stat status {};
    if (attempt(source, target, [&] { status = LstatExisting(source); }) != Outcome::Done)
        return;
    // Real paths, so that a link to a folder below the source is caught too.
    if (IsFolder(status) && IsSameOrBelow(RealPath(targetFolder_), RealPath(source))) {
        // Thrown inside attempt() so that the refusal reaches the asker like other errors. The
        // condition is not tested again, so Retry only asks anew.
        attempt(source, target, [] { ThrowIntoItself(); });
        return;
    }
    transfer(source, status, target);
}

void FileCopyJob::transfer(const QString& source, const struct stat& status, QString target)
{
    if (!checkpoint(source))
        return;
    // place() may change target, which is why it is taken by value: the steps below must use the
    // settled name.
    const Placement placement = place(source, status, target);
    if (placement == Placement::Nothing)
        return;
    // A merge cannot be one rename, since the target folder stays with its own items; the children
    // are renamed one by one instead.
    if (mode_ == Mode::Move && placement != Placement::Merge) {
        bool handled = false;
        if (renamed(source, target, placement == Placement::Replace, handled) || handled)
            return;
    }
    copyItem(source, status, target, placement);
}

FileCopyJob::Placement FileCopyJob::place(const QString& source, const struct stat& status, QString& target)
{
    std::optional<struct stat> existing;
    if (attempt(source, target, [&] { existing = PathStatus(target); }) != Outcome::Done)
        return Placement::Nothing;
    if (!existing)
        return Placement::Fresh;
    const QString folder = FolderOf(target);
    const auto renameBeside = [&] {
        return attempt(source, target,
                       [&] {
                           target =
                               JoinPath(folder, UniqueName(folder, FileNameOf(target), IsFolder(status)));
                       }) == Outcome::Done
                   ? Placement::Fresh
                   : Placement::Nothing;
    };
    // Source and target are one file when an item is sent to the folder it is in. A copy then gets
    // a new name beside it; a move has nothing to do and counts as done. This comes before the
    // collision question, so nobody is asked to replace a file by itself.
    if (SameFile(*existing, status)) {
        if (mode_ == Mode::Copy)
            return renameBeside();
        addDone(1, 0);
        return Placement::Nothing;
    }
    if (IsFolder(status) && IsFolder(*existing))
        return Placement::Merge;
    switch (askCollision(source, target)) {
    case FileJobAnswer::KeepBoth:
        return renameBeside();
    case FileJobAnswer::Replace:
        if (IsFolder(status) || IsFolder(*existing)) {
            attempt(source, target, [] { ThrowKindMismatch(); });
            return Placement::Nothing;
        }
        return Placement::Replace;
    default:
        return Placement::Nothing;
    }
}

// True when the rename did the whole job. On false, handled tells the cases apart: true when the
// item was skipped or the job stopped, so no copy may follow; false when the target is on another
// volume and the item must be copied.
bool FileCopyJob::renamed(const QString& source, const QString& target, bool replace, bool& handled)
{
    bool otherVolume = false;
    const Outcome outcome = attempt(source, target, [&] {
        try {
            if (replace)
                RenameReplacing(source, target);
            else
                RenameNoReplace(source, target);
        } catch (const VbError& error) {
            // 74: the target lies on another volume; the item is copied instead.
            if (error.number() != 74)
                throw;
            otherVolume = true;
        }
    });
    handled = outcome != Outcome::Done;
    if (outcome != Outcome::Done || otherVolume)
        return false;
    addDone(1, 0);
    return true;
}

void FileCopyJob::copyItem(const QString& source, const struct stat& status, const QString& target,
                           Placement placement)
{
    const bool replace = placement == Placement::Replace;
    if (IsFolder(status)) {
        copyFolder(source, status, target, placement == Placement::Merge);
        return;
    }
    if (S_ISREG(status.st_mode)) {
        copyFile(source, target, replace);
        return;
    }
    if (!S_ISLNK(status.st_mode)) {
        attempt(source, target, [] { ThrowSpecialFile(); });
        return;
    }
    if (attempt(source, target, [&] { CopySymlink(source, target, replace); }) != Outcome::Done)
        return;
    addDone(1, 0);
    removeMovedSource(source, target);
}

void FileCopyJob::copyFolder(const QString& source, const struct stat& status, const QString& target,
                             bool merge)
{
    // Writable for us while it fills; its own mode and times follow once it is full, and a
    // copy that is stopped halfway still leaves it close to its source's mode.
    const mode_t filling = (status.st_mode & 0777) | S_IRWXU;
    // A source of mode 0555 gives 0755 here, before the umask. A merged folder already exists and
    // is neither made nor given the source's metadata.
    if (!merge && attempt(source, target, [&] {
                      if (::mkdir(Native(target).constData(), filling) != 0)
                          ThrowErrno(errno);
                  }) != Outcome::Done)
        return;
    addDone(1, 0);
    QStringList names;
    if (attempt(source, target, [&] { names = FolderEntries(source); }) == Outcome::Done) {
        for (const QString& name : names) {
            if (ended())
                break;
            const QString child = JoinPath(source, name);
            struct stat childStatus {};
            if (attempt(child, target, [&] { childStatus = LstatExisting(child); }) == Outcome::Done)
                transfer(child, childStatus, JoinPath(target, name));
        }
    }
    if (!merge)
        attempt(source, target, [&] { ApplyFolderMetadata(target, status); });
    if (mode_ == Mode::Move && !ended())
        removeMovedFolder(source);
}

void FileCopyJob::copyFile(const QString& source, const QString& target, bool replace)
{
    // Kept outside the action so that a retry can take its progress back: if 300 of 1000 bytes
    // were copied before the error, the next try first adds -300.
    qint64 counted = 0;
    bool completed = false;
    const FileCopyOptions options{replace, mode_ == Mode::Move};
    const Outcome outcome = attempt(source, target, [&] {
        // A retry starts the file again.
        addDone(0, -counted);
        counted = 0;
        completed = CopyRegularFile(source, target, options, [&](qint64 bytes) {
            counted += bytes;
            addDone(0, bytes);
            return checkpoint(source);
        });
    });
    // Outcome Done only means that nothing was thrown. Without completed as well, a move would go
    // on to delete a source whose copy is not whole.
    if (outcome != Outcome::Done || !completed)
        return;
    addDone(1, 0);
    removeMovedSource(source, target);
}

// The copy already stands when this runs, so Skip after a failed unlink leaves the item in both
// places with the error recorded.
void FileCopyJob::removeMovedSource(const QString& source, const QString& target)
{
    if (mode_ != Mode::Move)
        return;
    attempt(source, target, [&] {
        if (::unlink(Native(source).constData()) != 0)
            ThrowErrno(errno);
    });
}

void FileCopyJob::removeMovedFolder(const QString& source)
{
    // rmdir itself is the test for leftovers: a skipped child keeps its parent, and that one its
    // own parent, with no list of skipped items needed.
    attempt(source, source, [&] {
        // A folder that still holds something kept an item that was skipped: it stays.
        if (::rmdir(Native(source).constData()) != 0 && errno != ENOTEMPTY && errno != EEXIST)
            ThrowErrno(errno);
    });
}

} // namespace platform
