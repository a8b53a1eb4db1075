#include "platform/files/AttributesAhead.h"

#include "platform/files/HeldFolder.h"

#include <system_error>

namespace platform {

AttributesAhead::AttributesAhead(QStringList paths) : paths_(std::move(paths)), read_(size_t(paths_.size()))
{
    try {
        reader_ = std::thread([this] { readAll(); });
    } catch (const std::system_error&) {
        // Without a thread of their own the files are read here, all at once.
        readAll();
    }
}

AttributesAhead::~AttributesAhead()
{
    stop_ = true;
    if (reader_.joinable())
        reader_.join();
}

int AttributesAhead::attributes(qsizetype i)
{
    for (qsizetype ready = ready_.load(std::memory_order_acquire); ready <= i;
         ready = ready_.load(std::memory_order_acquire))
        ready_.wait(ready, std::memory_order_acquire);
    const Read& read = read_[size_t(i)];
    if (read.error)
        throw *read.error;
    return read.attributes;
}

void AttributesAhead::readAll()
{
    HeldFolder folder;
    for (qsizetype i = 0; i < paths_.size() && !stop_; ++i) {
        Read& read = read_[size_t(i)];
        try {
            read.attributes = folder.attributes(paths_[i]);
        } catch (const VbError& error) {
            read.error = error;
        }
        ready_.store(i + 1, std::memory_order_release);
        ready_.notify_one();
    }
}

} // namespace platform
