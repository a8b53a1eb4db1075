#include "platform/testing/TestEnvironment.h"

#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"

#include <QDir>
#include <QFile>

namespace testing_support {

void PrepareTestEnvironment(const QString& root)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    for (const char* name : {"home", "config", "data", "tmp", "runtime", "system-config"})
        QDir(root).mkpath(QString::fromLatin1(name));
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", platform::EncodeFileName(root + "/runtime"));
    qputenv("HOME", platform::EncodeFileName(root + "/home"));
    qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(root + "/config"));
    qputenv("XDG_DATA_HOME", platform::EncodeFileName(root + "/data"));
    qputenv("TMPDIR", platform::EncodeFileName(root + "/tmp"));
    // What a desktop adds to the system's shared data and configuration differs from machine
    // to machine (its packages' MIME types, its default programs, its own name): the tests
    // see the same shared data and none of the rest wherever they run.
    qputenv("XDG_DATA_DIRS", SUITE_TEST_SHARE_DIR);
    qputenv("XDG_CONFIG_DIRS", platform::EncodeFileName(root + "/system-config"));
    qunsetenv("XDG_CURRENT_DESKTOP");
}

QString BuiltProgramFolder()
{
    return QStringLiteral(SUITE_PROGRAM_DIR);
}

ScopedProgramFolder::ScopedProgramFolder(const QString& folder) : previous_(platform::ProgramFolder())
{
    platform::SetProgramFolder(folder);
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    platform::SetProgramFolder(previous_);
}

} // namespace testing_support
