#include "platform/testing/TempHome.h"

#include <QFile>
#include <QFileInfo>

namespace testing_support {

namespace {
const char* const kVariables[4] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"};
}

void TempHome::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    const QString folders[4] = {home(), configHome(), dataHome(), temp()};
    for (int i = 0; i < 4; ++i) {
        saved_[i] = qgetenv(kVariables[i]);
        QDir().mkpath(folders[i]);
        qputenv(kVariables[i], QFile::encodeName(folders[i]));
    }
}

void TempHome::TearDown()
{
    for (int i = 0; i < 4; ++i)
        qputenv(kVariables[i], saved_[i]);
}

QString TempHome::path(const QString& relative) const
{
    const QString full = dir_.path() + "/" + relative;
    QDir().mkpath(QFileInfo(full).path());
    return full;
}

QString TempHome::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString full = path(relative);
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return full;
}

QByteArray TempHome::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testing_support
