#pragma once

#include "platform/text/VbError.h"

#include <QStringList>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

// The attributes of a run of files, read on a thread of their own ahead of the caller, who takes
// them in order: a run that asks about each file before renaming it does not wait for each
// file's status in turn. Each is read as HeldFolder::attributes reads it.
class AttributesAhead {
public:
    explicit AttributesAhead(QStringList paths);
    ~AttributesAhead();
    AttributesAhead(const AttributesAhead&) = delete;
    AttributesAhead& operator=(const AttributesAhead&) = delete;

    const QStringList& paths() const { return paths_; }
    // The attributes of paths()[i], once they are read; throws the VbError their reading gave.
    int attributes(qsizetype i);

private:
    struct Read {
        int attributes = 0;
        std::optional<VbError> error;
    };
    void readAll();

    const QStringList paths_;
    std::vector<Read> read_;
    // How many of the paths are read; the reader stops early when `stop_` is set.
    std::atomic<qsizetype> ready_ = 0;
    std::atomic<bool> stop_ = false;
    std::thread reader_;
};

} // namespace platform
