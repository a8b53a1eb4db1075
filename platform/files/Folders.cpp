#include "platform/files/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

} // namespace platform
