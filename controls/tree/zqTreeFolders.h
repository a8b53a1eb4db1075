#pragma once

#include <QList>
#include <QString>

// How the folder tree reads a folder: which subfolders it shows, and how many entries
// the folder holds.
namespace zqTreeFolders {

// Node keys of folders are absolute paths; anything else ("r1") names no folder.
bool IsAbsolute(const QString& path);
// True for an absolute path that names an existing folder.
bool FolderExists(const QString& path);

// The visibility rule of folders: a system folder shows only with showSystem (hidden or
// not), otherwise a hidden folder only with showHidden, every other folder always.
bool IsVisibleFolder(int attributes, bool showHidden, bool showSystem);

struct Folder {
    QString name; // the exact bytes of the name (PathCodec)
    int attributes = 0;
};

struct Listing {
    QList<Folder> folders; // the visible subfolders, in listing order
    int entries = 0;       // every entry but "." and ".."
    int allFolders = 0;    // every subfolder, visible or not
    int files() const { return entries - allFolders; }
};

// Reads one folder, whatever the bytes of its names. A folder that cannot be listed (no
// access, gone) has no entries.
Listing List(const QString& folder, bool showHidden, bool showSystem);

} // namespace zqTreeFolders
