/*
 * Points four environment variables at folders inside a QTemporaryDir before each test and puts
 * the earlier values back after it, with file helpers for paths below that root.
 */
#include "platform/testing/TempHome.h"

#include "platform/testing/FileTreeSupport.h"

#include <QFile>

namespace testing_support {

namespace {
// Same order as `folders` in SetUp() and as saved_: index i ties a variable to its folder and its
// earlier value.
const char* const kVariables[4] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"};
}

void TempHome::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    const QString folders[4] = {home(), configHome(), dataHome(), temp()};
    for (int i = 0; i < 4; ++i) {
        saved_[i] = qgetenv(kVariables[i]);
        QDir().mkpath(folders[i]);
        qputenv(kVariables[i], platform::EncodeFileName(folders[i]));
    }
}

void TempHome::TearDown()
{
    // QTemporaryDir would remove by lossily decoded names and leave Latin-1 ones behind.
    try {
        filejob_tests::RemoveTree(dir_.path());
    } catch (const platform::VbError&) {
    }
    for (int i = 0; i < 4; ++i)
        qputenv(kVariables[i], saved_[i]);
}

QString TempHome::path(const QString& relative) const
{
    // For "a/b.txt" the folder "a" is made below the root, but not the file.
    const QString full = dir_.path() + "/" + relative;
    filejob_tests::MakeFolders(full.left(full.lastIndexOf(u'/')));
    return full;
}

QString TempHome::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString full = path(relative);
    QFile file;
    platform::OpenFile(file, full, QIODevice::WriteOnly);
    file.write(bytes);
    return full;
}

QByteArray TempHome::readFile(const QString& path)
{
    try {
        return platform::ReadWholeFile(path);
    } catch (const platform::VbError&) {
        // An unreadable file looks the same as an empty one here.
        return {};
    }
}

} // namespace testing_support
