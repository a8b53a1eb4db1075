#pragma once

#include <QString>
#include <functional>
#include <sys/resource.h>

namespace testing_support {

// The system's error number that `action` threw as a VbError; 0 when it threw nothing.
int ErrorNumberOf(const std::function<void()>& action);
// The text of the VbError that `action` threw; empty when it threw nothing.
QString ErrorTextOf(const std::function<void()>& action);

// Runs `body` while `folder` may be read but not written. Root ignores permission bits,
// so under root the body runs with the file-system identity of "nobody"; as that identity
// keeps root's groups, group and others get the same rights, and the folder's ancestors
// are opened for passing through.
void WithReadOnlyFolder(const QString& folder, const std::function<void()>& body);

// While alive, no file of this process may grow beyond `bytes`: a write past it fails as
// on a full disk, whoever runs the test (root included).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace testing_support
