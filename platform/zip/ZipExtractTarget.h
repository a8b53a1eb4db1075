#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <ctime>
#include <optional>
#include <sys/stat.h>

namespace platform {

// Why a member's name cannot be written below the target folder.
enum class MemberPathFault {
    None,
    Absolute,   // "/etc/x", "\x" or "C:\x"
    ParentStep, // a ".." component ("..\x" counts: archives made on Windows use "\")
    Empty,      // nothing left once "." and empty components are dropped
};

// The components of a member's stored name, "/" and "\" both separating them, with "." and
// empty components dropped; `fault` tells why the name may not be written at all.
struct MemberPath {
    QStringList folders; // the folders below the target, outermost first
    QString leaf;        // the file's (or the last folder's) own name
    MemberPathFault fault = MemberPathFault::None;
};
MemberPath SplitMemberPath(const QString& storedName);

// The folder an extraction writes into. Every folder below it is opened by descriptor,
// one component at a time and never through a link, and every file is created in its
// folder without following a link: whatever the archive holds and whatever already lies in
// the target, nothing is written outside it. Only the folders of the path last asked for
// stay open, so an archive of any number of folders needs no more descriptors than its
// deepest path has components.
class ZipExtractTarget {
public:
    // Opens the target, creating it and its missing parents. Throws VbError when it cannot.
    explicit ZipExtractTarget(const QString& folder);
    ~ZipExtractTarget();
    ZipExtractTarget(const ZipExtractTarget&) = delete;
    ZipExtractTarget& operator=(const ZipExtractTarget&) = delete;

    // The descriptor of the folder below the target, made where missing; it stays valid
    // until the next call. Throws VbError: 75 when a component is a link or anything but a
    // folder, the system's number otherwise.
    int folder(const QStringList& folders);

    // What lies at the name in the folder, links not followed; nothing when it is free.
    static std::optional<struct stat> status(int folder, const QString& name);

private:
    struct OpenFolder {
        QString name;
        int descriptor;
    };

    int openBelow(int parent, const QString& name);
    // Closes the open folders from `depth` on.
    void closeFrom(qsizetype depth);

    int root_ = -1;
    // The folders of the last path asked for, outermost first: members stored folder by
    // folder find theirs open.
    QList<OpenFolder> path_;
};

} // namespace platform
