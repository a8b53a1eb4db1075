/*
 * Turns one shell operation into a file job and runs it to its end. ShellFileOperation cleans the
 * list of paths and picks Delete, CopyOrMove or Rename by the function; each of these makes its
 * own checks, asks its own confirmation where it has one, builds a job and hands it to RunJob,
 * which connects the question and progress windows. EmptyTrash takes the same road with a
 * permanent delete. The flags decide which questions reach the user and which are answered here.
 */
#include "platform/files/ShellFileOperation.h"

#include "platform/files/FileJobCopy.h"
#include "platform/files/FileJobDelete.h"
#include "platform/files/FileJobRename.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/Trash.h"

#include <optional>

namespace platform {

namespace {

// The verb tells the windows what is going on; a delete with FOF_ALLOWUNDO counts as a move to the
// trash.
ShellVerb VerbOf(const ShellOperation& operation)
{
    switch (operation.function) {
    case ShellFunction::Move:
        return ShellVerb::Move;
    case ShellFunction::Copy:
        return ShellVerb::Copy;
    case ShellFunction::Delete:
        return (operation.flags & FOF_ALLOWUNDO) ? ShellVerb::Trash : ShellVerb::Delete;
    case ShellFunction::Rename:
        return ShellVerb::Rename;
    }
    // Reached only by a number outside the enumerators, which a cast from a caller's integer can
    // give.
    return ShellVerb::Copy;
}

// The flags answer what they can; the rest goes to the windows.
FileJob::Asker MakeAsker(QWidget* owner, ShellVerb verb, int flags)
{
    // Captures by value, because the job calls this after MakeAsker has returned.
    return [owner, verb, flags](const FileJobQuestion& question) -> FileJobDecision {
        if (question.kind == FileJobQuestion::Collision) {
            // Tested before FOF_NOCONFIRMATION, so with both flags set (0x18) the old item is kept
            // beside the new one and not replaced.
            if (flags & FOF_RENAMEONCOLLISION)
                return {FileJobAnswer::KeepBoth, true};
            if (flags & FOF_NOCONFIRMATION)
                return {FileJobAnswer::Replace, true};
            return AskCollision(owner, question);
        }
        if (flags & FOF_NOERRORUI)
            return {FileJobAnswer::Abort, false};
        return AskError(owner, verb, question);
    };
}

// The reporter and the stop callback hold references to the presenter and the job, so both must
// live until run() returns. The presenter ends with this call, so the job must not report progress
// afterwards.
ShellResult RunJob(FileJob& job, QWidget* owner, ShellVerb verb, int flags, int progressDelayMs)
{
    job.setAsker(MakeAsker(owner, verb, flags));
    std::optional<ShellProgressPresenter> presenter;
    if (!(flags & FOF_SILENT)) {
        presenter.emplace(
            owner, verb, [&job] { job.requestStop(); }, progressDelayMs);
        job.setProgressReporter(
            [&presenter](const FileJobProgress& progress) { presenter->report(progress); });
    }
    job.run();
    return {job.result(), job.aborted()};
}

QStringList CleanItems(const QStringList& items)
{
    QStringList clean;
    for (const QString& item : items) {
        if (!item.isEmpty())
            clean.append(WithoutTrailingSeparator(item));
    }
    return clean;
}

ShellResult Delete(const ShellOperation& operation, const QStringList& items)
{
    const bool toTrash = operation.flags & FOF_ALLOWUNDO;
    // A no is no error: the result is 0 with the aborted mark set, and no job is built.
    if (!(operation.flags & FOF_NOCONFIRMATION) && !AskConfirmDelete(operation.owner, items, toTrash))
        return {0, true};
    FileDeleteJob job(toTrash ? FileDeleteJob::Mode::Trash : FileDeleteJob::Mode::Permanent, items);
    return RunJob(job, operation.owner, VerbOf(operation), operation.flags, operation.progressDelayMs);
}

ShellResult CopyOrMove(const ShellOperation& operation, const QStringList& items)
{
    const QString target = WithoutTrailingSeparator(operation.to);
    if (target.isEmpty())
        return {76, false};
    // A target that is no full path is never offered for creation: the job refuses it.
    const bool askFolder =
        !(operation.flags & (FOF_NOCONFIRMMKDIR | FOF_NOCONFIRMATION)) && target.startsWith(u'/');
    // A yes creates nothing here; the missing folder is left to the job.
    if (askFolder && !PathExists(target) && !AskCreateFolder(operation.owner, target))
        return {0, true};
    const auto mode =
        operation.function == ShellFunction::Move ? FileCopyJob::Mode::Move : FileCopyJob::Mode::Copy;
    FileCopyJob job(mode, items, target);
    const ShellResult result =
        RunJob(job, operation.owner, VerbOf(operation), operation.flags, operation.progressDelayMs);
    // Sent whatever the result says, since a stopped or failed job may already have added entries.
    // The early returns above skip it, as no job ran.
    emit ShellChanges::instance().entriesAdded(target);
    return result;
}

// Works on the first item only. The caller has already returned on an empty list, so first() has
// something to give.
ShellResult Rename(const ShellOperation& operation, const QStringList& items)
{
    if (operation.to.isEmpty())
        return {52, false};
    FileRenameJob job(items.first(), operation.to);
    return RunJob(job, operation.owner, ShellVerb::Rename, operation.flags, operation.progressDelayMs);
}

} // namespace

ShellChanges& ShellChanges::instance()
{
    static ShellChanges changes;
    return changes;
}

ShellResult ShellFileOperation(const ShellOperation& operation)
{
    const QStringList items = CleanItems(operation.from);
    // Nothing to do counts as success: result 0, not aborted, no window shown.
    if (items.isEmpty())
        return {};
    switch (operation.function) {
    case ShellFunction::Delete:
        return Delete(operation, items);
    case ShellFunction::Copy:
    case ShellFunction::Move:
        return CopyOrMove(operation, items);
    case ShellFunction::Rename:
        return Rename(operation, items);
    }
    return {5, false};
}

QStringList SplitFileList(const QString& list)
{
    // Skipping empty parts drops what the closing NULs leave: "a", NUL, "b", NUL, NUL gives just
    // "a" and "b".
    return list.split(QChar(u'\0'), Qt::SkipEmptyParts);
}

ShellResult EmptyTrash(QWidget* owner, const QString& volumeRoot)
{
    const QStringList folders = TrashFolders(volumeRoot);
    QStringList items;
    for (const TrashEntry& entry : TrashEntries(volumeRoot))
        items.append(entry.filesPath());
    ShellResult result;
    if (!items.isEmpty()) {
        if (!AskEmptyTrash(owner, static_cast<int>(items.size())))
            return {0, true};
        FileDeleteJob job(FileDeleteJob::Mode::Permanent, items);
        result = RunJob(job, owner, ShellVerb::EmptyTrash, 0, ShellProgressPresenter::DefaultDelayMs);
    }
    // Runs also when the trash held no items or the job ended part way; only a refusal returns
    // before it.
    for (const QString& folder : folders)
        PurgeTrashInfo(folder);
    return result;
}

} // namespace platform
