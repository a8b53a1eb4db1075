/*
 * Makes file operations fail on demand and turns the VbError they throw into a number or text that
 * a test can compare. Exceptions of other types pass through.
 */
#include "platform/testing/FileSystemFaults.h"

#include "platform/text/VbError.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/fsuid.h>
#include <unistd.h>

namespace testing_support {

int ErrorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::VbError& error) {
        return error.number();
    }
    return 0;
}

QString ErrorTextOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::VbError& error) {
        return error.description();
    }
    return {};
}

void WithReadOnlyFolder(const QString& folder, const std::function<void()>& body)
{
    const bool root = geteuid() == 0;
    const QFile::Permissions passThrough = QFile::ExeGroup | QFile::ExeOther;
    // For /tmp/a/b this visits /tmp/a, /tmp and then /, where it stops.
    for (QDir dir(folder); root && !dir.isRoot() && dir.cdUp();) {
        const QFile::Permissions permissions = QFile::permissions(dir.path());
        if ((permissions & passThrough) != passThrough)
            QFile::setPermissions(dir.path(), permissions | passThrough);
    }
    const QFile::Permissions old = QFile::permissions(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::ExeOther);
    if (root)
        setfsuid(65534);
    // A destructor does the restoring, so it also happens when the body throws. Root's identity
    // returns first, as only the owner or root may change the folder's mode.
    struct Restore {
        bool root;
        QString folder;
        QFile::Permissions old;
        ~Restore()
        {
            if (root)
                setfsuid(0);
            QFile::setPermissions(folder, old);
        }
    } restore{root, folder, old};
    body();
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default this signal ends the process; ignored, it lets the write return an error.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered: the hard one stays, so the destructor can raise it again
    // without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

} // namespace testing_support
