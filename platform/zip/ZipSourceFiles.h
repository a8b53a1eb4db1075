#pragma once

#include "platform/files/FileDescriptor.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/stat.h>

namespace platform {

struct ZipSourceRoot;

// Reaches the files of a run through their folders, one folder held open at a time, so that a
// file beside the last costs the look-up of its own name rather than of its whole path. A file
// below the run's source root is reached from the root as it was found, each folder on the way
// opened from its parent's descriptor without following a link: a folder swapped since for a
// link leads nowhere. Other files are reached by their folder's path. One object serves one
// thread; the root may be shared.
class ZipSourceFiles {
public:
    // The source root held open while the run lasts; not held when it is no longer the folder
    // that was found.
    class Root {
    public:
        explicit Root(const ZipSourceRoot& root);
        Root(const Root&) = delete;
        Root& operator=(const Root&) = delete;

        bool held() const { return descriptor_.get() >= 0; }
        int descriptor() const { return descriptor_.get(); }
        // The root's path in the file system's bytes, ending in "/".
        const QByteArray& path() const { return path_; }
        // True when the path (in the file system's bytes) lies below the root, or is the root
        // with its "/".
        bool holds(QByteArrayView path) const { return path.startsWith(path_); }

    private:
        QByteArray path_;
        FileDescriptor descriptor_;
    };

    explicit ZipSourceFiles(const Root* root = nullptr) : root_(root) {}
    ZipSourceFiles(const ZipSourceFiles&) = delete;
    ZipSourceFiles& operator=(const ZipSourceFiles&) = delete;

    // True when the path is reached from the source root.
    bool belowRoot(const QString& path) const;
    // The item's own status (a link is not followed): 0, or the error. ENOENT when it, or a
    // folder on its way, is gone; ENOTDIR when a folder on its way is no longer a folder (the
    // root included). `where` is then the item or that folder.
    int status(const QString& path, struct stat& status, QString* where = nullptr);
    // The file opened for reading, only when it is a regular file (never a link, never waited
    // on as a pipe would be), with its status; -1 otherwise.
    int openFile(const QString& path, struct stat& status);
    // Readable for the identity the file system checks (the effective one).
    bool canRead(const QString& path);
    // A symbolic link's text; empty when it cannot be read.
    QByteArray linkTarget(const QString& path);

private:
    // Holds the path's folder open; its descriptor and the item's name, or -1 with `error_`.
    int folderOf(const QString& path, QByteArray& name);
    void open(QByteArrayView folder);

    const Root* root_;
    QByteArray folderName_;
    FileDescriptor folder_;
    int error_ = 0;
    QByteArray failed_; // the item on the way that could not be opened
};

} // namespace platform
