#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The freedesktop trash: the user's home trash, and on every other volume a trash folder
// at its top ($topdir/.Trash/$uid where the administrator made a shared .Trash, else
// $topdir/.Trash-$uid). Each trashed item lies in the trash's files/ folder; an info file
// of the same name in info/ tells where it came from and when it was deleted.
namespace platform {

struct TrashEntry {
    QString trashFolder;    // the trash it lies in
    QString name;           // its name in files/; the info file adds ".trashinfo"
    QString originalPath;   // where it was; empty when its info file is missing or unreadable
    QDateTime deletionDate; // local time; invalid when unknown

    QString filesPath() const;
    QString infoPath() const;
};

// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when that is not set.
QString HomeTrashFolder();

// Moves a file or folder into the trash of its volume, creating that trash first when it
// is missing, and returns where the item now lies. The info file is written before the
// item moves and removed again when the move fails. Throws VbError: 53 when the item does
// not exist, 70 when its volume has no trash that can be used, others as the system says.
QString MoveToTrash(const QString& path);

// The trash folders that exist on a volume (its root as the volume model gives it), or on
// every volume when no root is given.
QStringList TrashFolders(const QString& volumeRoot = {});
QList<TrashEntry> TrashEntries(const QString& volumeRoot = {});
// The number of items in the trash of a volume, or of every volume.
int TrashCount(const QString& volumeRoot = {});

// Removes the info files whose item is gone from the trash, and its size cache; run after
// items were deleted out of it.
void PurgeTrashInfo(const QString& trashFolder);

} // namespace platform
