#pragma once

#include <QString>
#include <functional>
#include <sys/stat.h>

// Copying single items as `cp -a` does: data, permission bits, owner (when allowed) and
// times. A failed, stopped or killed copy never leaves a half-written file under the target's
// name: the copy is written under a hidden temporary name beside it (PendingFile) and renamed
// to the target only when complete, so a file it replaces stays whole until then.
namespace platform::filejob {

// Called after each block with the bytes it added; false stops the copy.
using BlockReport = std::function<bool(qint64 bytes)>;

struct FileCopyOptions {
    bool replace = false; // put the copy over an existing file at the target
    // Before the copy is put in place, check that it matches the source and that the
    // source did not change meanwhile: a move deletes its source afterwards.
    bool verify = false;
};

// True when the file was copied; false when the report stopped it (the partial file is
// gone). Errors are thrown as VbError. `sourceStatus`, when given, receives the status of the
// source as it was opened for the copy.
bool CopyRegularFile(const QString& source, const QString& target, const FileCopyOptions& options,
                     const BlockReport& onBlock, struct stat* sourceStatus = nullptr);
// What a copy does with a target name that is already taken.
enum class TakenName {
    Refuse,         // refused (58)
    Replace,        // the copy is put over what is there once it is whole
    ReplaceWritable // as Replace, but a file its owner may not write is refused (75)
};

// Copies the regular file `sourceName` of the folder open as `sourceFolder` to `targetName`
// in the folder open as `targetFolder` (descriptors, O_PATH will do): each name is looked up
// in its folder alone, not along a whole path, as a run over the many files of a folder
// wants. A link at the source's name is refused (75) as any other kind of file. `whenCopied`
// is given the source's descriptor and its status as it was opened once the copy is in
// place, before the source is closed. Errors are thrown as VbError.
void CopyFileAt(int sourceFolder, const QByteArray& sourceName, int targetFolder,
                const QByteArray& targetName, TakenName taken,
                const std::function<void(int source, const struct stat& status)>& whenCopied);
void CopySymlink(const QString& source, const QString& target, bool replace);
// Gives a copied folder its source's permission bits, owner and times; run after its content.
void ApplyFolderMetadata(const QString& target, const struct stat& source);

} // namespace platform::filejob
