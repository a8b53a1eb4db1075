#pragma once

#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

// What one read(2) gives, tried again when a signal came between.
inline ssize_t ReadSome(int fd, void* data, size_t length)
{
    ssize_t count = 0;
    do
        count = ::read(fd, data, length);
    while (count < 0 && errno == EINTR);
    return count;
}

} // namespace platform
