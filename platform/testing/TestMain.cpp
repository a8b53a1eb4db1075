#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test executable runs headless at 96 dpi and scale factor 1, with its home,
// configuration, data and temporary folders inside one fresh folder.
void PrepareEnvironment(const QTemporaryDir& root)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    const QString base = root.path();
    for (const char* name : {"home", "config", "data", "tmp", "runtime"})
        QDir(base).mkpath(QString::fromLatin1(name));
    QFile::setPermissions(base + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", platform::EncodeFileName(base + "/runtime"));
    qputenv("HOME", platform::EncodeFileName(base + "/home"));
    qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(base + "/config"));
    qputenv("XDG_DATA_HOME", platform::EncodeFileName(base + "/data"));
    qputenv("TMPDIR", platform::EncodeFileName(base + "/tmp"));
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    PrepareEnvironment(root);
    QApplication app(argc, argv);
    platform::InstallFontSubstitutes();
    platform::SetProgramFolder(QStringLiteral(SUITE_PROGRAM_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
