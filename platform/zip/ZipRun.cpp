/*
 * Carries the outcome of one zip run and passes messages and questions to whichever callbacks the
 * caller set. A stop asked for through a callback and an entry name that ends the run both go
 * through fail(), which keeps the first result, so a step can learn from serviceSaysStop or
 * stopAsked that an earlier one failed. Unreadable and left-out files are only recorded and
 * printed; they do not set the failure.
 */
#include "platform/zip/ZipRun.h"

#include "platform/files/PathCodec.h"

namespace platform {

namespace {

constexpr qint64 kAskEveryMs = 100;

// The words of a warning or error about what is left out or refused, before its name.
QString Why(ZipLeftOut::Reason reason)
{
    switch (reason) {
    case ZipLeftOut::Vanished:
        return QStringLiteral("name not matched: ");
    case ZipLeftOut::NotAFolder:
        return QStringLiteral("no longer a folder: ");
    case ZipLeftOut::Changed:
        return QStringLiteral("changed size since it was found, left out: ");
    case ZipLeftOut::ControlCharacter:
        return QStringLiteral("control character in name: ");
    case ZipLeftOut::ReadsAsAnother:
        // Shares the return below, which also serves a value the switch does not name.
        break;
    }
    return QStringLiteral("name repeated in the archive: ");
}

} // namespace

// The callbacks are kept by reference and the root by pointer, so both must outlive the run.
ZipRun::ZipRun(const ZipCallbacks& callbacks, bool quiet, const ZipSourceFiles::Root* root,
               bool leaveOutRefusedNames)
    : callbacks_(callbacks), quiet_(quiet), leaveOutRefusedNames_(leaveOutRefusedNames), root_(root),
      files_(root)
{
    sinceAsked_.start();
}

void ZipRun::print(const QString& message) const
{
    if (callbacks_.print)
        callbacks_.print(message);
}

void ZipRun::inform(const QString& message) const
{
    if (!quiet_)
        print(message);
}

void ZipRun::announce(const QString& entryName) const
{
    inform(QStringLiteral("  adding: ") + DisplayName(entryName));
}

void ZipRun::announceCopy(const QString& entryName) const
{
    // Built only when shown: a repair copies entries by the ten thousand.
    if (!quiet_)
        print(QStringLiteral(" copying: ") + DisplayName(entryName));
}

// Also true when the run had failed before, whatever the callback answers.
bool ZipRun::serviceSaysStop(const QString& name, qint64 size)
{
    if (callbacks_.service && callbacks_.service(name, size))
        fail(ZipStopped);
    return failure_ != ZipOk;
}

bool ZipRun::stopAsked()
{
    if (failure_ == ZipOk && callbacks_.progress && sinceAsked_.elapsed() >= kAskEveryMs) {
        // Restarted before the call, so the callback's own time counts: after one that takes 30
        // ms, the next question can come 70 ms later.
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

bool ZipRun::askPassword(QByteArray& password) const
{
    // An empty password counts as none, even when the callback reports success.
    return callbacks_.password && callbacks_.password(password) && !password.isEmpty();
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

void ZipRun::leaveOut(const QString& path, ZipLeftOut::Reason reason)
{
    // The first reason for a path stands; a later one is neither recorded nor printed.
    if (leftOutPaths_.contains(path))
        return;
    leftOutPaths_.insert(path);
    leftOut_.append({path, reason});
    print(QStringLiteral("\tzip warning: ") + Why(reason) + DisplayName(path));
}

// The message shows the name in the archive, while the record keeps the path on disk. If the run
// had already failed, that earlier result stays.
void ZipRun::refuseName(const QString& path, const QString& entryName, ZipLeftOut::Reason why,
                        bool mayLeaveOut)
{
    if (leaveOutRefusedNames_ && mayLeaveOut)
        return leaveOut(path, why);
    print(QStringLiteral("zip error: ") + Why(why) + DisplayName(entryName));
    if (!refusedName_)
        refusedName_ = ZipLeftOut{path, why};
    fail(ZipBadParameters);
}

} // namespace platform
