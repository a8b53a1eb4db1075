/*
 * Runs the folder scan on small trees made under a temporary home and checks what it finds, in
 * which order, and with which sizes, attributes and totals. The fixture writes files below one
 * source folder, scans that folder with the wanted choices and hands back the result, from which
 * the tests mostly compare the list of paths. Some tests change marks or permissions between
 * writing and scanning, and one changes files between the scan and the removal of marks, so the
 * order of steps inside a test matters.
 */
#include "sikra/modScan.h"
#include "platform/files/PathCodec.h"

#include "controls/filelist/zqFileListRows.h"

#include "sikra/UtelatListe.h"

#include "platform/files/Attributes.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ScopedProcessors.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using sikra::Skannevalg;
using sikra::Skanning;

// Gives each test an empty source folder, so a path expected from a scan is kilde() followed by
// the relative name.
class modScan : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        QDir().mkpath(kilde());
    }
    // Ends in "/", because relative names are joined straight onto it.
    QString kilde() const { return root() + "/kilde/"; }
    // Fills the file with as many x as asked for, one by default, and returns its full path.
    QString skriv(const QString& relativ, qint64 storrelse = 1) const
    {
        return writeFile("kilde/" + relativ, QByteArray(storrelse, 'x'));
    }
    Skanning skann(bool underkat, bool bareEndrede, const sikra::UtelatListe* utelat = nullptr) const
    {
        Skanning skanning;
        // SokMappe fills in the files and counts through its last argument but returns the
        // kilobyte total, which has to be stored here.
        skanning.lKb = sikra::SokMappe(kilde(), Skannevalg{underkat, bareEndrede, utelat}, skanning);
        return skanning;
    }
    // Writes the file of excluded types and reads it into `utelat`.
    static void LesUtelatt(sikra::UtelatListe& utelat, const QByteArray& innhold)
    {
        QFile utelatFil(sikra::BackupUtelatFil());
        ASSERT_TRUE(utelatFil.open(QIODevice::WriteOnly));
        utelatFil.write(innhold);
        // Closing writes out what is still buffered, so LesUtelat reads the whole text.
        utelatFil.close();
        utelat.LesUtelat();
    }
    static QStringList stier(const Skanning& skanning)
    {
        QStringList stier;
        for (const sikra::FunnetFil& fil : skanning.filer)
            stier.append(fil.sti);
        return stier;
    }
};

TEST_F(modScan, ListsAFoldersFilesBeforeItsSubfoldersDepthFirst)
{
    skriv("a/a1.txt");
    skriv("a/b/b1.txt");
    skriv("rot.txt");
    skriv(".skjult");
    QDir().mkpath(kilde() + "tom");

    const Skanning skanning = skann(true, false);

    const QStringList funnet = stier(skanning);
    // Stops the test on a wrong count, since the iterators below step two places into the list.
    ASSERT_EQ(funnet.size(), 4);
    // The top folder's own files first, in whatever order the file system lists them.
    EXPECT_EQ(QSet<QString>(funnet.begin(), funnet.begin() + 2),
              (QSet<QString>{kilde() + "rot.txt", kilde() + ".skjult"}));
    EXPECT_EQ(funnet.mid(2), (QStringList{kilde() + "a/a1.txt", kilde() + "a/b/b1.txt"}));
    EXPECT_EQ(skanning.lFiler, 4);
    EXPECT_EQ(skanning.lMapper, 3) << "a, a/b and tom";
    // The summary counts the top folder too, so lMapper 3 is shown as 4. Four files of one byte
    // round to 0 kb.
    EXPECT_EQ(sikra::SkanneSammendrag(skanning), "4 filer funnet (0 kb).  4 mapper gjennomsøkt.");
}

TEST_F(modScan, WithoutSubfoldersOnlyTheTopFolderIsSearched)
{
    skriv("rot.txt");
    skriv("a/a1.txt");
    const Skanning skanning = skann(false, false);
    EXPECT_EQ(stier(skanning), QStringList{kilde() + "rot.txt"});
    EXPECT_EQ(sikra::SkanneSammendrag(skanning), "1 filer funnet (0 kb).  1 mapper gjennomsøkt.");
}

TEST_F(modScan, OnlyNewAndChangedTakesTheMarkedFiles)
{
    const QString gammel = skriv("gammel.txt");
    const QString endret = skriv("endret.txt");
    skriv("ny.txt");
    // A newly written file carries the mark. Clearing it on two files leaves ny.txt marked, and
    // the append below brings the mark back on endret.txt, so gammel.txt alone is passed over.
    platform::ClearArchiveMark(gammel);
    platform::ClearArchiveMark(endret);
    QFile fil(endret);
    ASSERT_TRUE(fil.open(QIODevice::Append));
    fil.write("mer");
    fil.close();

    QStringList funnet = stier(skann(true, true));
    // Sorted because files within one folder come in the file system's order.
    funnet.sort();
    EXPECT_EQ(funnet, (QStringList{kilde() + "endret.txt", kilde() + "ny.txt"}));
    EXPECT_EQ(skann(true, false).filer.size(), 3) << "all files whatever their mark";
}

TEST_F(modScan, ExcludedTypesCompareWithoutCase)
{
    skriv("a.tmp");
    skriv("Logg.TMP");
    skriv("uten");
    skriv("b.txt");
    sikra::UtelatListe utelat;
    LesUtelatt(utelat, "\"tmp\"\r\n");

    QStringList funnet = stier(skann(true, false, &utelat));
    funnet.sort();
    // A file without an extension matches no excluded type and stays.
    EXPECT_EQ(funnet, (QStringList{kilde() + "b.txt", kilde() + "uten"}));
}

TEST_F(modScan, TheKilobyteTotalRoundsHalvesToEven)
{
    skriv("a.bin", 1536);
    EXPECT_EQ(skann(true, false).lKb, 2) << "1.5 kB goes to 2";
    skriv("b.bin", 1024);
    // The sum 2.5 rounded once would go to 2, so the expected 3 shows that 1.5 is rounded before
    // the 1 is added.
    EXPECT_EQ(skann(true, false).lKb, 3) << "the running total 2 + 1 after 1.5 became 2, in either order";
}

TEST_F(modScan, SizeTextsArePaddedToSixteenCharacters)
{
    // Thousands are parted by a no-break space, so a plain blank in the expected text would not
    // match.
    const QString nbsp = QString(QChar(0x00A0));
    EXPECT_EQ(sikra::StorrelseTekst(1536), "        1,50 kb.");
    // 5 GiB is 5 242 880 kB, whose text is exactly 16 characters and gets no padding.
    EXPECT_EQ(sikra::StorrelseTekst(qint64(5) << 30), "5" + nbsp + "242" + nbsp + "880,00 kb.");
    // Longer than 16 characters: one blank more for each character beyond.
    EXPECT_EQ(sikra::StorrelseTekst(qint64(50) << 30), " 52" + nbsp + "428" + nbsp + "800,00 kb.");
    // The result list makes the texts of ordinary sizes itself: they must be the same.
    for (const qint64 byte :
         {qint64(0), qint64(1536), qint64(5) << 30, qint64(10239999989), qint64(10239999994),
          qint64(10239999995), qint64(10240000000), qint64(50) << 30}) {
        // The sizes lie around the point where the text grows from 16 to 17 characters:
        // 10239999994 bytes is 9 999 999,99 kb, while one byte more rounds up to 10 000 000,00 kb.
        // For an ordinary size both makers must agree to the letter. For the others only the
        // length is checked, as the padding may differ.
        if (sikra::ErVanligStorrelse(byte))
            EXPECT_EQ(sikra::StorrelseTekst(byte), zqFileListTexts::SizeText(byte, 2)) << byte;
        else
            EXPECT_GE(zqFileListTexts::SizeText(byte, 2).size(), 16) << byte;
    }
    EXPECT_TRUE(sikra::ErVanligStorrelse(10239999989));
    EXPECT_FALSE(sikra::ErVanligStorrelse(10240000000));
}

TEST_F(modScan, ALargeFileKeepsItsFullSize)
{
    const QString stor = skriv("stor.bin", 0);
    // Stretches the empty file to 5 GiB without writing the content. The size does not fit in 32
    // bits, so a narrower type along the way would show.
    ASSERT_EQ(::truncate(platform::EncodeFileName(stor).constData(), qint64(5) << 30), 0);
    const Skanning skanning = skann(true, false);
    ASSERT_EQ(skanning.filer.size(), 1);
    EXPECT_EQ(skanning.filer.at(0).storrelse, qint64(5) << 30);
    EXPECT_EQ(skanning.lKb, 5242880);
}

TEST_F(modScan, AttributesTellMarkHiddenAndReadOnly)
{
    const QString skjult = skriv(".skjult");
    const QString lesbar = skriv("les.txt");
    ::chmod(platform::EncodeFileName(lesbar).constData(), 0444);
    platform::ClearArchiveMark(lesbar);
    // The hidden file is new and keeps its mark. The other has lost its mark and has no write
    // permission, which leaves read-only alone.
    for (const sikra::FunnetFil& fil : skann(true, false).filer) {
        if (fil.sti == skjult)
            EXPECT_EQ(fil.attributter, platform::vbArchive | platform::vbHidden);
        else
            EXPECT_EQ(fil.attributter, platform::vbReadOnly);
    }
}

TEST_F(modScan, LinksAreListedAsLinksAndNeverEntered)
{
    skriv("mappe/a.txt");
    ASSERT_EQ(::symlink("mappe", platform::EncodeFileName(kilde() + "lenke").constData()), 0);
    // Points at nothing, yet must be listed like the link to a folder.
    ASSERT_EQ(::symlink("borte", platform::EncodeFileName(kilde() + "brutt").constData()), 0);
    const Skanning skanning = skann(true, true);
    QStringList lenker;
    for (const sikra::FunnetFil& fil : skanning.filer) {
        if (fil.lenke) {
            lenker.append(fil.sti);
            EXPECT_TRUE(fil.attributter & platform::vbArchive) << "a link is always taken along";
        }
    }
    lenker.sort();
    EXPECT_EQ(lenker, (QStringList{kilde() + "brutt", kilde() + "lenke"}));
    EXPECT_EQ(skanning.filer.size(), 3) << "mappe/a.txt once, not again through the link";
}

// What the scan cannot see is missing from the backup and is reported: a folder it may not
// list, and the files and folders of one it may list but not enter.
TEST_F(modScan, WhatCannotBeListedOrEnteredIsReportedAndAMissingFolderIsNot)
{
    skriv("lukket/a.txt");
    skriv("b.txt");
    skriv("halvlukket/c.txt");
    skriv("halvlukket/indre/d.txt");
    ::chmod(platform::EncodeFileName(kilde() + "lukket").constData(), 0);
    ::chmod(platform::EncodeFileName(kilde() + "halvlukket").constData(), 0444);
    // Declared outside the block so that the result outlives the permission guard, which covers
    // the scan alone.
    Skanning skanning;
    {
        const filejob_tests::ScopedPermissionChecks sjekker;
        skanning = skann(true, false);
    }
    ::chmod(platform::EncodeFileName(kilde() + "lukket").constData(), 0755);
    ::chmod(platform::EncodeFileName(kilde() + "halvlukket").constData(), 0755);
    EXPECT_EQ(stier(skanning), QStringList{kilde() + "b.txt"});
    QStringList ulesbare = skanning.ulesbare;
    ulesbare.sort();
    // A folder that cannot be listed is reported itself. One that can be listed but not entered is
    // reported through its entries, where a folder ends in "/" and a file does not, and d.txt
    // stays unknown.
    EXPECT_EQ(ulesbare, (QStringList{kilde() + "halvlukket/c.txt", kilde() + "halvlukket/indre/",
                                     kilde() + "lukket/"}));

    Skanning borte;
    sikra::SokMappe(root() + "/borte/", Skannevalg{true, false, nullptr}, borte);
    EXPECT_TRUE(borte.filer.isEmpty());
    EXPECT_TRUE(borte.ulesbare.isEmpty());
}

TEST_F(modScan, EveryNameIsListedWhateverItsBytes)
{
    // Each name is placed both in the top folder and in a subfolder whose own name is just as odd,
    // so full paths are tested as well as single names.
    filejob_tests::Tree tre;
    for (const QString& navn : filejob_tests::HostileNames()) {
        tre[navn] = "x";
        tre[filejob_tests::HostileFolderName() + u'/' + navn] = "y";
    }
    filejob_tests::WriteTree(kilde(), tre);

    const Skanning skanning = skann(true, false);

    QStringList funnet = stier(skanning);
    funnet.sort();
    QStringList ventet;
    for (auto it = tre.cbegin(); it != tre.cend(); ++it)
        ventet.append(kilde() + it.key());
    ventet.sort();
    EXPECT_EQ(funnet, ventet);
    EXPECT_TRUE(skanning.ulesbare.isEmpty());
    EXPECT_EQ(skanning.lMapper, 1);
}

// A large folder's names are looked at by several threads at once; the list still keeps the
// folder's own order, each file with its own mark, and leaves out what it must, whatever the
// names' bytes.
TEST_F(modScan, ALargeFolderKeepsItsOrderAndEachFilesOwnMark)
{
    const QStringList fremmede = filejob_tests::HostileNames();
    // Multiples of 50 get a foreign name instead of a .tmp one, so they are never excluded: 550 is
    // divisible by 11 but stays.
    const auto utelatt = [](qsizetype i) { return i % 50 != 0 && i % 11 == 0; };
    QStringList filer;
    for (int i = 0; i < 600; ++i) {
        // The longest name leaves room for the number.
        const QString navn = i % 50 == 0
                                 ? fremmede.at(i / 50 % fremmede.size()).left(250) + QString::number(i)
                             : utelatt(i) ? QStringLiteral("fil%1.tmp").arg(i)
                                          : QStringLiteral("fil%1.txt").arg(i);
        // File number i is i bytes long, so a size given to the wrong file shows up below.
        filer.append(skriv(navn, i));
        // Every seventh file keeps its mark.
        if (i % 7 != 0)
            platform::ClearArchiveMark(filer.constLast());
        // Happens for 0, 100 and so on to 500, which makes the six subfolders counted at the end.
        if (i % 100 == 0)
            skriv(QStringLiteral("under%1/%2").arg(i).arg(fremmede.at(1)));
    }
    ::chmod(platform::EncodeFileName(filer.at(3)).constData(), 0444);
    sikra::UtelatListe utelat;
    LesUtelatt(utelat, "\"tmp\"\r\n");

    for (const bool bareEndrede : {true, false}) {
        SCOPED_TRACE(bareEndrede);
        QStringList ventet;
        QStringList undermapper;
        // The expected order is taken from a plain reading of the folder. A name not among the
        // files is a subfolder, whose single file is put aside and added after the top folder's
        // own files.
        for (const platform::FolderEntry& oppforing : platform::ReadFolder(kilde())) {
            const qsizetype i = filer.indexOf(kilde() + oppforing.name);
            if (i < 0)
                undermapper.append(kilde() + oppforing.name + "/" + fremmede.at(1));
            else if (!utelatt(i) && (!bareEndrede || i % 7 == 0))
                ventet.append(filer.at(i));
        }
        ventet += undermapper;
        const Skanning skanning = skann(true, bareEndrede, &utelat);
        ASSERT_EQ(stier(skanning), ventet);
        for (const sikra::FunnetFil& fil : skanning.filer) {
            const qsizetype i = filer.indexOf(fil.sti);
            // A subfolder's file is not in the list, so its index is -1. It is new and therefore
            // marked, and one byte long. File 3 is no multiple of 7, so it has read-only alone.
            const int merke = i < 0 || i % 7 == 0 ? platform::vbArchive : 0;
            EXPECT_EQ(fil.attributter, merke | (i == 3 ? platform::vbReadOnly : 0)) << fil.sti.toStdString();
            EXPECT_EQ(fil.storrelse, i < 0 ? 1 : i);
        }
        EXPECT_EQ(skanning.lMapper, 6);
        EXPECT_TRUE(skanning.ulesbare.isEmpty());
    }
}

// The looks at a large folder's names are shared out by the processors there are: one or
// eight, the scan finds the same files in the same order with the same facts.
TEST_F(modScan, OneProcessorOrEightFindTheSame)
{
    for (int i = 0; i < 500; ++i) {
        skriv(QStringLiteral("fil%1.txt").arg(i), i);
        if (i % 3 != 0)
            platform::ClearArchiveMark(kilde() + QStringLiteral("fil%1.txt").arg(i));
        if (i % 100 == 0)
            skriv(QStringLiteral("under%1/f.txt").arg(i));
    }
    const auto skannPa = [this](int prosessorer) {
        // Has to live until the scan is done, as the limit holds for its scope.
        const testing_support::ScopedProcessors begrenset(prosessorer);
        const Skanning skanning = skann(true, true);
        QStringList fakta;
        for (const sikra::FunnetFil& fil : skanning.filer)
            fakta << QStringLiteral("%1 %2 %3").arg(fil.sti).arg(fil.storrelse).arg(fil.attributter);
        return fakta;
    };
    const QStringList paEn = skannPa(1);
    // Of 0 to 499, 167 are multiples of 3 and keep their mark. The subfolders under0 to under400
    // add five files.
    EXPECT_EQ(paEn.size(), 167 + 5);
    EXPECT_EQ(skannPa(8), paEn);
}

TEST_F(modScan, OnlyAFileUnchangedSinceTheScanLosesItsMark)
{
    const QString uendret = skriv("a.txt");
    const QString endret = skriv("b.txt");
    const QString erstattet = skriv("c.txt");
    // Takes down the state that FjernMerkeOmUendret later compares with, so it must come before
    // the changes.
    const Skanning skanning = skann(true, false);
    ASSERT_EQ(skanning.filer.size(), 3);
    writeFile("kilde/b.txt", "annet innhold");
    // A save through a new file of the same size.
    const QString ny = skriv("ny.txt");
    // The new file takes over the path of c.txt, and both hold a single x, so neither path, size
    // nor content tells them apart.
    ASSERT_EQ(
        ::rename(platform::EncodeFileName(ny).constData(), platform::EncodeFileName(erstattet).constData()),
        0);
    for (const sikra::FunnetFil& fil : skanning.filer)
        sikra::FjernMerkeOmUendret(fil);
    EXPECT_FALSE(platform::HasArchiveMark(uendret));
    EXPECT_TRUE(platform::HasArchiveMark(endret));
    EXPECT_TRUE(platform::HasArchiveMark(erstattet));
}

} // namespace
