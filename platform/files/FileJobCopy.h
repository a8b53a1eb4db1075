#pragma once

#include "platform/files/FileJob.h"

#include <QStringList>
#include <sys/stat.h>

namespace platform {

// Copies or moves files and folders into one target folder, which it creates when
// missing; a target that is not a full path is refused (76) and nothing is written. A move within one volume
// renames; across volumes it copies each file, checks the copy, and only then deletes the source file, so a
// move that fails or is stopped leaves every file whole in one of the two places. A folder is never copied or
// moved into itself. Folders meeting a folder of the same name are merged; a file meeting an existing item
// asks the collision question. An item copied onto itself gets a new name beside it ("name (2).ext"); an item
// moved onto itself stays.
class FileCopyJob : public FileJob {
public:
    enum class Mode { Copy, Move };

    FileCopyJob(Mode mode, QStringList sources, QString targetFolder);

protected:
    void prepare() override;
    void work() override;

private:
    enum class Placement { Fresh, Replace, Merge, Nothing };
    struct Totals {
        int items = 0;
        qint64 bytes = 0;
    };

    Totals measure(const QString& path) const;
    void transferTopLevel(int index);
    void transfer(const QString& source, const struct stat& status, QString target);
    Placement place(const QString& source, const struct stat& status, QString& target);
    // Tries a rename for a move; false when the item lies on another volume.
    bool renamed(const QString& source, const QString& target, bool replace, bool& handled);
    void copyItem(const QString& source, const struct stat& status, const QString& target,
                  Placement placement);
    void copyFolder(const QString& source, const struct stat& status, const QString& target, bool merge);
    void copyFile(const QString& source, const QString& target, bool replace);
    // After a move's copy is in place, its source goes.
    void removeMovedSource(const QString& source, const QString& target);
    void removeMovedFolder(const QString& source);

    Mode mode_;
    QStringList sources_;
    QString targetFolder_;
};

} // namespace platform
