#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/stat.h>

// The few system calls the file jobs and the trash share. Every failure is thrown as a
// VbError with the system's number, so a job can hand it to its question callback.
namespace platform::filejob {

QByteArray Native(const QString& path);

// The path's own status (PathStatus, a link not followed), where a missing path is an error
// too (53).
struct stat LstatExisting(const QString& path);

[[noreturn]] void ThrowErrno(int error);

// Renames without ever replacing what lies at the target (58 when something does).
void RenameNoReplace(const QString& from, const QString& to);
// Renames over the target: a file at the target is replaced in one step.
void RenameReplacing(const QString& from, const QString& to);
// The two renames for names in the folder open as `folder` (AT_FDCWD: native paths).
void RenameNoReplaceAt(int folder, const QByteArray& from, const QByteArray& to);
void RenameReplacingAt(int folder, const QByteArray& from, const QByteArray& to);

// The names in a folder, without "." and "..".
QStringList FolderEntries(const QString& folder);

// For looking ahead (counting, listing the trash): what cannot be read gives nothing here;
// the job that reaches it reports it.
std::optional<struct stat> LstatQuietly(const QString& path);
QStringList FolderEntriesQuietly(const QString& folder);

// The n-th name tried for a new item: the name itself first, then "name (2).ext",
// "name (3).ext", ... A folder or a name starting with a dot keeps its whole name as base.
QString NameCandidate(const QString& name, int n, bool isFolder);
// The first candidate that does not exist in the folder.
QString UniqueName(const QString& folder, const QString& name, bool isFolder);

QString FileNameOf(const QString& path);
QString FolderOf(const QString& path);
// Absolute, without "." or ".." parts and without trailing separators.
QString CleanPath(const QString& path);

// True when both name the same file (device and inode).
bool SameFile(const struct stat& a, const struct stat& b);
// True when `name` in the folder open as `folder` (AT_FDCWD: a path) still names the open file
// `descriptor`, a link at the name not followed: another may have removed or replaced the name
// since the file was opened.
bool StillNamed(int descriptor, int folder, const char* name);
// True when both times are the same to the nanosecond.
bool SameTime(const timespec& a, const timespec& b);
bool IsFolder(const struct stat& status);

} // namespace platform::filejob
