#include "platform/files/AttributesAhead.h"

namespace platform {

namespace {

// A status is a few numbers: the reader runs far ahead at little cost.
constexpr qsizetype kAttributesAhead = 256;

} // namespace

AttributesAhead::AttributesAhead(QStringList paths)
    : paths_(std::move(paths)),
      ahead_(paths_.size(), 1, {.items = kAttributesAhead},
             [this](qsizetype i, int lane, std::stop_token) { return read(i, lane); })
{
}

int AttributesAhead::read(qsizetype i, int lane)
{
    std::optional<HeldFolder>& folder = folders_[size_t(lane)];
    if (!folder)
        folder.emplace();
    return folder->attributes(paths_[i]);
}

} // namespace platform
