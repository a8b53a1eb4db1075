#pragma once

#include "platform/files/FileJob.h"

#include <QString>

namespace platform {

// Renames one file or folder within its volume; a name that already exists is an error
// (58), never replaced.
class FileRenameJob : public FileJob {
public:
    // The new path may be a bare name: it then stays in the item's folder.
    FileRenameJob(QString from, QString to);

protected:
    void prepare() override { addTotals(1, 0); }
    void work() override;

private:
    QString from_;
    QString to_;
};

} // namespace platform
