#include "platform/zip/ZipRun.h"

#include "platform/files/PathCodec.h"

namespace platform {

namespace {
constexpr qint64 kAskEveryMs = 100;
}

ZipRun::ZipRun(const ZipCallbacks& callbacks) : callbacks_(callbacks)
{
    sinceAsked_.start();
}

void ZipRun::print(const QString& message) const
{
    if (callbacks_.print)
        callbacks_.print(message);
}

bool ZipRun::serviceSaysStop(const QString& name, qint64 size)
{
    if (callbacks_.service && callbacks_.service(name, size))
        fail(ZipStopped);
    return failure_ != ZipOk;
}

bool ZipRun::stopAsked()
{
    if (failure_ == ZipOk && callbacks_.progress && sinceAsked_.elapsed() >= kAskEveryMs) {
        sinceAsked_.restart();
        if (callbacks_.progress())
            fail(ZipStopped);
    }
    return failure_ != ZipOk;
}

void ZipRun::askComment(QString& comment) const
{
    if (callbacks_.comment)
        callbacks_.comment(comment);
}

void ZipRun::fail(int result)
{
    if (failure_ == ZipOk)
        failure_ = result;
}

void ZipRun::addUnreadable(const QString& path)
{
    unreadable_.append(path);
    print(QStringLiteral("\tzip warning: could not open for reading: ") + DisplayName(path));
}

} // namespace platform
