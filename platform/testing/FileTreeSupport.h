#pragma once

#include "platform/files/FileJob.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Small helpers shared by the tests of the file jobs, the trash and the shell operation.
namespace filejob_tests {

// Relative path -> content; a path ending in "/" is an empty folder.
using Tree = QMap<QString, QByteArray>;

inline void WriteTree(const QString& root, const Tree& tree)
{
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        const QString path = root + "/" + it.key();
        if (it.key().endsWith(u'/')) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(it.value());
    }
}

// Everything below the root, links not followed; a symlink reads as "-> target".
inline Tree ReadTree(const QString& root)
{
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(root).relativeFilePath(path);
        if (info.isSymLink()) {
            char target[4096] = {};
            const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target - 1);
            tree[relative] = "-> " + QByteArray(target, length > 0 ? length : 0);
        } else if (info.isDir()) {
            if (QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                tree[relative + "/"] = {};
        } else {
            QFile file(path);
            tree[relative] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
    }
    return tree;
}

// Hidden partial files left behind by a copy.
inline QStringList PartialFiles(const QString& root)
{
    QStringList found;
    QDirIterator it(root, {".~delvis-*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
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
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_dev : dev_t(-1);
}

// A folder on another volume than the test's temporary folder (a RAM disk), for moves and
// trashes across volumes; empty when the machine has none that is writable.
inline QString OtherVolumeBase(const QString& here)
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isWritable() && DeviceOf(shm) != DeviceOf(here) ? shm : QString();
}

} // namespace filejob_tests
