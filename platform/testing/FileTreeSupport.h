#pragma once

#include "platform/files/FileJob.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/PendingFile.h"
#include "platform/text/VbError.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Small helpers shared by the tests of the file jobs, the trash and the shell operation.
namespace filejob_tests {

// Relative path -> content; a path ending in "/" is an empty folder. Names are decoded file
// names (PathCodec), so a tree may hold names whose bytes are not UTF-8.
using Tree = QMap<QString, QByteArray>;

inline void MakeFolders(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash > 0 && !platform::PathExists(path.left(slash)))
        MakeFolders(path.left(slash));
    if (!platform::PathExists(path))
        platform::MakeFolder(path);
}

// Removes the folder and everything below it, whatever the bytes of the names.
inline void RemoveTree(const QString& path)
{
    const std::optional<struct stat> status = platform::PathStatus(path);
    if (!status)
        return;
    if (!S_ISDIR(status->st_mode)) {
        platform::RemoveFile(path);
        return;
    }
    ::chmod(platform::EncodeFileName(path).constData(), 0700);
    for (const platform::FolderEntry& entry : platform::ReadFolder(path))
        RemoveTree(path + u'/' + entry.name);
    platform::RemoveFolder(path);
}

inline void WriteTree(const QString& root, const Tree& tree)
{
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        const QString path = root + "/" + it.key();
        if (it.key().endsWith(u'/')) {
            MakeFolders(path.chopped(1));
            continue;
        }
        MakeFolders(path.left(path.lastIndexOf(u'/')));
        QFile file;
        platform::OpenFile(file, path, QIODevice::WriteOnly);
        file.write(it.value());
    }
}

// The paths of the files below the folder, relative to it, links not followed.
inline QStringList FilesBelow(const QString& folder, const QString& prefix = {})
{
    QStringList files;
    for (const platform::FolderEntry& entry : platform::ReadFolder(folder)) {
        const QString path = folder + u'/' + entry.name;
        const std::optional<struct stat> status = platform::PathStatus(path, false);
        if (status && S_ISDIR(status->st_mode))
            files << FilesBelow(path, prefix + entry.name + u'/');
        else
            files << prefix + entry.name;
    }
    return files;
}

// Everything below the folder, links not followed; a symlink reads as "-> target".
inline void ReadTreeInto(Tree& tree, const QString& folder, const QString& prefix)
{
    const QList<platform::FolderEntry> entries = platform::ReadFolder(folder);
    if (entries.isEmpty() && !prefix.isEmpty())
        tree[prefix] = {};
    for (const platform::FolderEntry& entry : entries) {
        const QString path = folder + u'/' + entry.name;
        const QString relative = prefix + entry.name;
        const struct stat status = *platform::PathStatus(path);
        if (S_ISLNK(status.st_mode)) {
            tree[relative] = "-> " + platform::EncodeFileName(platform::LinkTarget(path));
        } else if (S_ISDIR(status.st_mode)) {
            ReadTreeInto(tree, path, relative + u'/');
        } else {
            try {
                tree[relative] = platform::ReadWholeFile(path);
            } catch (const platform::VbError&) {
                tree[relative] = "<unreadable>";
            }
        }
    }
}

inline Tree ReadTree(const QString& root)
{
    Tree tree;
    ReadTreeInto(tree, root, {});
    return tree;
}

// Names a user meets on old disks and in archives, each a file name that every file
// operation must keep byte for byte: Latin-1 bytes, a Latin-1 name beside the UTF-8 name
// its bytes would be taken for when decoded lossily, a line break, a leading dash, a percent
// sign and a name of the longest length a folder allows.
inline QStringList HostileNames()
{
    return {platform::DecodeFileName("bl\xe5"
                                     "b\xe6r.jpg"),
            platform::DecodeFileName("x\xff"),
            platform::DecodeFileName("x\xef\xbf\xbd"),
            QStringLiteral("linje\nskift.txt"),
            QStringLiteral("-r"),
            QStringLiteral("100%.txt"),
            QString(255, u'n')};
}

// A folder with a Latin-1 name, for walks that must enter it.
inline QString HostileFolderName()
{
    return platform::DecodeFileName("m\xf8");
}

// The names in a folder, sorted: what a write left beside its target.
inline QStringList SortedNames(const QString& folder)
{
    QStringList names;
    for (const platform::FolderEntry& entry : platform::ReadFolder(folder))
        names.append(entry.name);
    names.sort();
    return names;
}

// Hidden partial files left behind by a copy, in the folder or below it.
inline QStringList PartialFiles(const QString& root)
{
    QStringList found;
    for (const platform::FolderEntry& entry : platform::ReadFolder(root)) {
        const QString path = root + u'/' + entry.name;
        const std::optional<struct stat> status = platform::PathStatus(path);
        if (status && S_ISDIR(status->st_mode))
            found += PartialFiles(path);
        else if (platform::IsTemporaryName(platform::EncodeFileName(entry.name).constData()))
            found.append(path);
    }
    return found;
}

inline QByteArray Bytes(qint64 size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

// The superuser passes over permission bits. While this lives the calling thread does
// not, so a read-only folder is as read-only to the test as to any user.
class ScopedPermissionChecks {
public:
    ScopedPermissionChecks()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, reduced);
    }
    ~ScopedPermissionChecks() { syscall(SYS_capset, &header_, saved_); }
    ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
    ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};

// Every question a job asked, answered from a list (the last answer repeats).
struct RecordingAsker {
    QList<platform::FileJobDecision> answers;
    QList<platform::FileJobQuestion> questions;

    platform::FileJob::Asker asker()
    {
        return [this](const platform::FileJobQuestion& question) {
            questions.append(question);
            return answers.isEmpty() ? platform::FileJobDecision{}
                                     : answers.at(std::min<qsizetype>(questions.size(), answers.size()) - 1);
        };
    }
};

inline dev_t DeviceOf(const QString& path)
{
    struct stat status {};
    return ::stat(platform::EncodeFileName(path).constData(), &status) == 0 ? status.st_dev : dev_t(-1);
}

// A folder on another volume than the test's temporary folder (a RAM disk), for moves and
// trashes across volumes; empty when the machine has none that is writable.
inline QString OtherVolumeBase(const QString& here)
{
    const QString shm = QStringLiteral("/dev/shm");
    return ::access("/dev/shm", W_OK) == 0 && DeviceOf(shm) != DeviceOf(here) ? shm : QString();
}

} // namespace filejob_tests
