#include "platform/files/Folders.h"

#include "platform/files/FileJobPosix.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Every folder here is taken from the environment or the system by its bytes: a home or data
// folder whose name is not UTF-8 must still be the folder the programs write to.
// (QDir::cleanPath only folds separators and dots in the text; escaped bytes pass through it.)
namespace platform {

namespace {

QString& ProgramFolderOverride()
{
    static QString folder;
    return folder;
}

QString Created(const QString& folder)
{
    if (!IsFolderPath(folder)) {
        try {
            MakeFolderPath(folder);
        } catch (const VbError&) {
            // The caller's own write into it reports what is wrong.
        }
    }
    return folder;
}

QString WritableFolderPath()
{
    return DataHomeFolder() + "/Brisna";
}

QString RunningProgramFolder()
{
    try {
        return filejob::FolderOf(LinkTarget(QStringLiteral("/proc/self/exe")));
    } catch (const VbError&) {
        return QCoreApplication::applicationDirPath();
    }
}

} // namespace

QString ProgramFolder()
{
    const QString& override = ProgramFolderOverride();
    return override.isEmpty() ? RunningProgramFolder() : override;
}

void SetProgramFolder(const QString& folder)
{
    ProgramFolderOverride() = QDir::cleanPath(folder);
}

QString ResFolder()
{
    return ProgramFolder() + "/Res";
}

QString HlpFolder()
{
    return ProgramFolder() + "/Hlp";
}

QString WritableFolder()
{
    return Created(WritableFolderPath());
}

QString DataFolder()
{
    return Created(DataFolderPath());
}

QString DataFolderPath()
{
    return WritableFolderPath() + "/Data";
}

QString UtvalgFolder()
{
    return Created(DataFolder() + "/Utvalg");
}

QString DataHomeFolder()
{
    const QString configured = PathFromEnvironment("XDG_DATA_HOME");
    // A relative path is not valid here and is passed over, as the desktop's rules say.
    if (configured.startsWith(u'/'))
        return QDir::cleanPath(configured);
    return HomeFolder() + "/.local/share";
}

QString TempFolder()
{
    const QString configured = PathFromEnvironment("TMPDIR");
    return QDir::cleanPath(configured.isEmpty() ? QStringLiteral("/tmp") : configured);
}

// A session started without a login shell (a service, a cron job, "env -i") may have no
// $USER: the account database still knows whose process this is.
QString UserName()
{
    const QString name = qEnvironmentVariable("USER");
    if (!name.isEmpty())
        return name;
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_name != nullptr ? DecodeFileName(user->pw_name) : QString();
}

QString HomeFolder()
{
    QString home = PathFromEnvironment("HOME");
    if (home.isEmpty()) {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr && user->pw_dir != nullptr ? DecodeFileName(user->pw_dir) : QString();
    }
    return home.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(home);
}

namespace {

// True when the folder at the path is the user's own, not a link, and private to the user
// once this returns.
bool IsOwnPrivateFolder(const QByteArray& path)
{
    const int descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    bool own = ::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid();
    if (own && (status.st_mode & 077) != 0)
        own = ::fchmod(descriptor, 0700) == 0;
    ::close(descriptor);
    return own;
}

QString UniquePrivateFolder(const QByteArray& base)
{
    QByteArray pattern = base + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw VbError::fromErrno(errno);
    return DecodeFileName(pattern);
}

} // namespace

bool MakeOwnFolderPrivate(const QString& path)
{
    MakeFolderPath(path, 0700);
    return IsOwnPrivateFolder(EncodeFileName(WithoutTrailingSeparator(path)));
}

QString PrivateTempFolder()
{
    const QByteArray path = EncodeFileName(TempFolder()) + "/brisna-" + QByteArray::number(::geteuid());
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw VbError::fromErrno(errno);
    if (IsOwnPrivateFolder(path))
        return DecodeFileName(path);
    return UniquePrivateFolder(path);
}

} // namespace platform
