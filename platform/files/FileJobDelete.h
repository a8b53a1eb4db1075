#pragma once

#include "platform/files/FileJob.h"

#include <QStringList>

namespace platform {

// Deletes files and folders, into the trash or for good. A permanent delete walks a
// folder and removes its content first; an item that is skipped keeps the folders above
// it.
class FileDeleteJob : public FileJob {
public:
    enum class Mode { Trash, Permanent };

    FileDeleteJob(Mode mode, QStringList items);

protected:
    void prepare() override;
    void work() override;

private:
    int count(const QString& path) const;
    // True when the item is gone.
    bool removePermanently(const QString& path);

    Mode mode_;
    QStringList items_;
};

} // namespace platform
