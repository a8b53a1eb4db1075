#pragma once

#include <QByteArrayView>
#include <QString>
#include <sys/stat.h>

namespace platform {

// A folder as a look at it found it: its device and inode.
struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

FolderIdentity FolderIdentityOf(const struct stat& status);

// Opens the folder `path` for look-ups below it (O_PATH), as named (a link to a folder is
// followed), and only while what it leads to is still the folder `found`: a folder swapped for a
// link to another, or for a file, is refused. -1 otherwise, with errno: ENOTDIR when something
// else stands there now.
int OpenFolderAsFound(const QString& path, const FolderIdentity& found);

// How far a descent came: the descriptor of the folder reached (the caller's to close), or -1
// with the error of the part that could not be opened, which ends at byte `failedPartEnd` of
// the way.
struct Descent {
    int descriptor = -1;
    int error = 0;
    qsizetype failedPartEnd = 0;
};

// Opens the folders of `way` ("a/b/c" in the file system's bytes; empty: `from` itself) one
// below the other from the folder open as `from`, each from its parent's descriptor and never
// through a link: a folder swapped since for a link or a file leads nowhere (ENOTDIR or ELOOP).
Descent DescendFolders(int from, QByteArrayView way);

} // namespace platform
