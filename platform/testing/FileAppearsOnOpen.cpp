/*
 * Creates a file at the moment another is opened. A thread sleeps in poll on an inotify descriptor
 * and an eventfd: the first wakes it to create the file, the second lets the destructor end it
 * early.
 */
#include "platform/testing/FileAppearsOnOpen.h"

#include "platform/files/PathCodec.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr int kWaitMs = 10000;

} // namespace

FileAppearsOnOpen::FileAppearsOnOpen(const QString& watched, const QString& appearing, QByteArray bytes)
    : appearing_(platform::EncodeFileName(appearing)), bytes_(std::move(bytes)),
      inotify_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)), stop_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // The watch is in place before the constructor returns, so an open right after it is queued
    // even if the thread has not yet run.
    if (inotify_ >= 0 && stop_ >= 0 &&
        ::inotify_add_watch(inotify_, platform::EncodeFileName(watched).constData(), IN_OPEN) >= 0)
        thread_ = std::thread([this] { watch(); });
}

FileAppearsOnOpen::~FileAppearsOnOpen()
{
    if (thread_.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof one);
        thread_.join();
    }
    ::close(inotify_);
    ::close(stop_);
}

bool FileAppearsOnOpen::made()
{
    if (thread_.joinable())
        thread_.join();
    return made_;
}

void FileAppearsOnOpen::watch()
{
    pollfd waited[] = {{inotify_, POLLIN, 0}, {stop_, POLLIN, 0}};
    // A stop wins over an open that arrives with it.
    if (::poll(waited, 2, kWaitMs) <= 0 || (waited[1].revents & POLLIN) != 0)
        return;
    // O_EXCL makes the check for the name and its creation one step.
    const int descriptor = ::open(appearing_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return;
    made_ = ::write(descriptor, bytes_.constData(), size_t(bytes_.size())) == bytes_.size();
    ::close(descriptor);
}

} // namespace testing_support
