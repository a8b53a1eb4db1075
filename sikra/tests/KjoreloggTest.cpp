#include "sikra/Kjorelogg.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

class Kjoreloggen : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        platform::MakeFolder(mappe());
    }
    // The logs' folder has a Latin-1 name.
    QString mappe() const { return root() + u'/' + filejob_tests::HostileFolderName(); }
    QString logg() const { return mappe() + "/BackupLoggEnkel.txt"; }

    // A block's worth of lines, with names that are not ASCII.
    static QStringList linjer()
    {
        QStringList linjer{QStringLiteral("Backup mal: \t\tFerie på Røros\r\n")};
        for (int i = 0; i < 300; ++i)
            linjer.append(QStringLiteral("  /hjem/bilder/sommer/bl\u00e5b\u00e6r%1.jpg\r\n").arg(i));
        linjer.append(QStringLiteral("  /hjem/x\ufffd\r\n"));
        return linjer;
    }
    static QByteArray ventet() { return linjer().join(QString()).toUtf8() + "\r\n"; }
    static mode_t rettigheter(const QString& fil)
    {
        struct stat status {};
        ::stat(platform::EncodeFileName(fil).constData(), &status);
        return status.st_mode & 07777;
    }
};

// A small limit writes the log on to a file as it grows; a large one keeps it in memory. Both
// leave the same log, with the old log's permissions, and nothing beside it.
TEST_F(Kjoreloggen, TheLogWrittenIsTheSameWhetherItWasKeptInMemoryOrWrittenOn)
{
    for (const qsizetype grense : {qsizetype(1), qsizetype(100), qsizetype(1) << 30}) {
        SCOPED_TRACE(grense);
        writeFile(QDir(root()).relativeFilePath(logg()), "forrige kjøring");
        ::chmod(platform::EncodeFileName(logg()).constData(), 0640);
        sikra::Kjorelogg logg_(mappe(), grense);
        for (const QString& linje : linjer())
            logg_ += linje;
        EXPECT_FALSE(logg_.isEmpty());

        logg_.skrivTil(logg());

        EXPECT_EQ(readFile(logg()), ventet());
        EXPECT_EQ(rettigheter(logg()), mode_t(0640));
        EXPECT_EQ(filejob_tests::SortedNames(mappe()), QStringList{"BackupLoggEnkel.txt"});
        EXPECT_TRUE(logg_.isEmpty());
    }
}

TEST_F(Kjoreloggen, ALogNeverWrittenLeavesNothingBehind)
{
    {
        sikra::Kjorelogg logg_(mappe(), 10);
        for (const QString& linje : linjer())
            logg_ += linje;
        sikra::Kjorelogg flyttet = std::move(logg_);
        flyttet += QStringLiteral("Fullført\r\n");
    }
    EXPECT_TRUE(filejob_tests::SortedNames(mappe()).isEmpty());
}

// A log that cannot take its place is told, and leaves no half-written file.
TEST_F(Kjoreloggen, ALogThatCannotBeWrittenThrowsAndLeavesNothing)
{
    for (const qsizetype grense : {qsizetype(10), qsizetype(1) << 30}) {
        SCOPED_TRACE(grense);
        platform::MakeFolder(logg());
        sikra::Kjorelogg logg_(mappe(), grense);
        for (const QString& linje : linjer())
            logg_ += linje;
        EXPECT_THROW(logg_.skrivTil(logg()), platform::VbError);
        EXPECT_EQ(filejob_tests::SortedNames(mappe()), QStringList{"BackupLoggEnkel.txt"});
        platform::RemoveFolder(logg());
    }
}

} // namespace
