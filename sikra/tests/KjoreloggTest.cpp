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

// The log replaces a log whose name is as long as a name can be (255 bytes of UTF-8 or of
// Latin-1), whether it was kept in memory or written on.
TEST_F(Kjoreloggen, ALogReplacesOneWhoseNameIsAsLongAsANameCanBe)
{
    for (const QString& navn :
         {QString(127, QChar(0xe6)) + u'a', platform::DecodeFileName(QByteArray(255, '\xe6'))}) {
        for (const qsizetype grense : {qsizetype(1), qsizetype(1) << 30}) {
            SCOPED_TRACE(grense);
            const QString fil = mappe() + u'/' + navn;
            platform::WriteFileAtomically(fil, "forrige kjøring");
            sikra::Kjorelogg logg_(mappe(), grense);
            for (const QString& linje : linjer())
                logg_ += linje;

            logg_.skrivTil(fil);

            EXPECT_EQ(readFile(fil), ventet());
            EXPECT_EQ(filejob_tests::SortedNames(mappe()), QStringList{navn});
            platform::RemoveFile(fil);
        }
    }
}

// What a run killed while it wrote its log on left beside the logs goes with the next run that
// writes on; what another file is named stays.
TEST_F(Kjoreloggen, WhatAKilledRunLeftBesideTheLogsGoesWithTheNextRun)
{
    const QString etterlatt = mappe() + "/.~lagrer-aB3dE9";
    const QString annen = mappe() + "/.~lagrer-notat";
    platform::WriteFileAtomically(etterlatt, "halv logg");
    platform::WriteFileAtomically(annen, "notat");
    sikra::Kjorelogg logg_(mappe(), 1);
    for (const QString& linje : linjer())
        logg_ += linje;
    logg_.skrivTil(logg());

    EXPECT_EQ(readFile(logg()), ventet());
    EXPECT_EQ(filejob_tests::SortedNames(mappe()), QStringList({".~lagrer-notat", "BackupLoggEnkel.txt"}));
}

} // namespace
