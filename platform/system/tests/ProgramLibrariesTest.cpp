#include "platform/files/Folders.h"
#include "platform/media/MpvPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The programs built beside the tests.
QStringList Programs()
{
    QStringList programs;
    for (const char* name : {"Bildetolk", "Brisna", "Holtra", "Rondel", "Scan", "Sikra", "Ulvar", "Vendra"}) {
        const QString program = QDir(platform::ProgramFolder()).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(program))
            programs.append(program);
    }
    return programs;
}

// This test executable, which links the same library as the programs, and the programs.
QStringList SuiteExecutables()
{
    return QStringList{QCoreApplication::applicationFilePath()} + Programs();
}

// The libraries the dynamic loader opens for a file, as readelf lists them.
QString DynamicSection(const QString& file)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), file});
    EXPECT_TRUE(readelf.waitForFinished(60000));
    const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
    EXPECT_TRUE(dynamic.contains(QLatin1String("(NEEDED)"))) << file.toStdString();
    return dynamic;
}

// Expects none of the files to name any of the libraries among those the dynamic loader opens for it.
void ExpectNoneNeeds(const QStringList& files, std::initializer_list<const char*> libraries)
{
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString dynamic = DynamicSection(file);
        for (const char* library : libraries)
            EXPECT_FALSE(dynamic.contains(QLatin1String("[") + QLatin1String(library))) << library;
    }
}

// The single-instance socket and the network facts are plain system calls: no start loads Qt
// Network and the Kerberos, proxy and resolver libraries it brings. The video window draws
// through an OpenGL context of Qt GUI's own: no start loads Qt's OpenGL libraries either.
TEST(ProgramLibraries, NoExecutableNeedsQtNetworkOrOpenGL)
{
    ExpectNoneNeeds(SuiteExecutables(), {"libQt6Network", "libQt6OpenGL.", "libQt6OpenGLWidgets"});
}

// libmpv and the libraries below it load with the player module, at the first file or disc
// played, not at any program's start.
TEST(ProgramLibraries, OnlyThePlayerModuleNeedsLibmpv)
{
    const QStringList programs = Programs();
    ASSERT_FALSE(programs.isEmpty());
    ExpectNoneNeeds(programs, {"libmpv"});
    const QString module =
        QDir(platform::ProgramFolder()).filePath(QLatin1String(platform::MpvPlayerModuleName));
    ASSERT_TRUE(QFileInfo::exists(module));
    EXPECT_TRUE(DynamicSection(module).contains(QLatin1String("[libmpv.so")));
}

// Mail (libcurl, its TLS, name-resolution and compression libraries), the CD (libcdio) and the
// writing of the kinds only FreeImage writes (FreeImage and its codecs) load with their modules at
// their first use. Only the decoding program, which reads pictures through FreeImage itself,
// needs FreeImage at its start.
TEST(ProgramLibraries, MailCdAndFreeImageLoadOnlyWithTheirModules)
{
    const struct {
        const char* module;
        const char* library;
        const char* needsItToo;
    } modules[] = {{"mailmodule.so", "libcurl", ""},
                   {"cdmodule.so", "libcdio", ""},
                   {"freeimagemodule.so", "libfreeimage", "Bildetolk"}};
    for (const auto& m : modules) {
        SCOPED_TRACE(m.module);
        QStringList programs = Programs();
        ASSERT_FALSE(programs.isEmpty());
        programs.removeIf(
            [&](const QString& program) { return QFileInfo(program).fileName() == m.needsItToo; });
        ExpectNoneNeeds(programs, {m.library});
        const QString module = QDir(platform::ProgramFolder()).filePath(QLatin1String(m.module));
        ASSERT_TRUE(QFileInfo::exists(module));
        EXPECT_TRUE(DynamicSection(module).contains(QLatin1String("[") + QLatin1String(m.library)));
    }
}

} // namespace
