#pragma once

#include "platform/files/HeldFolder.h"
#include "platform/system/WorkAhead.h"

#include <QStringList>
#include <array>
#include <optional>

namespace platform {

// The attributes of a run of files, read on a thread of their own ahead of the caller, who takes
// them in order: a run that asks about each file before renaming it does not wait for each
// file's status in turn. Each is read as HeldFolder::attributes reads it.
class AttributesAhead {
public:
    explicit AttributesAhead(QStringList paths);

    const QStringList& paths() const { return paths_; }
    // The attributes of paths()[i]; throws the VbError their reading gave. Asked in order, each
    // path once: the paths before i not asked for yet are passed over.
    int attributes(qsizetype i) { return ahead_.take(i); }

private:
    int read(qsizetype i, int lane);

    const QStringList paths_;
    // One for the caller's thread, one for the reader's.
    std::array<std::optional<HeldFolder>, 2> folders_;
    // Declared last: its end stops the reader before the folders close.
    WorkAhead<int> ahead_;
};

} // namespace platform
