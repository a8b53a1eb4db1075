#include "platform/files/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString& ProgramFolderOverride()
{
    static QString folder;
    return folder;
}

QString Created(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

QString WritableFolderPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Brisna";
}

} // namespace

QString ProgramFolder()
{
    const QString& override = ProgramFolderOverride();
    return override.isEmpty() ? QCoreApplication::applicationDirPath() : override;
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

QString TempFolder()
{
    return QDir::tempPath();
}

QString UserName()
{
    return qEnvironmentVariable("USER");
}

QString HomeFolder()
{
    return QDir::homePath();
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
