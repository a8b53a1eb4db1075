/*
 * Runs the file search over a real tree in a temporary folder and compares the hits with lists
 * written by hand. The criteria are a set of bits, either filled in directly or taken from the
 * shared Tilstand, which SetUp resets so that no test inherits another's choices. The fixture's
 * Sok method runs one search, returns the hits' relative paths and keeps their full facts in
 * funn_. Tests that delete files, stop the walk or check threads build their own search with their
 * own receiver. The last table tests the wildcard matching alone, without any files.
 */
#include "brisna/main/Sok.h"

#include "brisna/core/Tilstand.h"
#include "brisna/main/Hurtigfilterliste.h"

#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QMap>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using brisna::SeekFilInfo;
using brisna::Sok;
using brisna::Sokekriterier;

// The literal is split because a hex escape takes every hex digit that follows, and "b" is one:
// unsplit, it would read as \xe5b. The bytes E5 and E6 stand alone here, so the name is not valid
// UTF-8.
const QString Latin1Navn = platform::DecodeFileName("bl\xe5"
                                                    "b\xe6r.jpg");
// The text test reads 256 KiB at a time: a text across that boundary must still be found.
constexpr int Blokk = 256 * 1024;

// A generated tree: files of known sizes, a hidden file, a Latin-1 name, a read-only file, a
// file from 2001, nested folders and a link back to the top.
class SokTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The state is global to the program, and the tests below leave their criteria in it.
        brisna::TilstandNullstill();
        tre_ = root() + QStringLiteral("/tre");
        // Blokk - 3 bytes of filling put "NeE" at the end of the first block and "dLe" at the
        // start of the second.
        QByteArray grense(Blokk - 3, 'x');
        grense += "NeEdLe";
        // The sizes matter to later tests: abc.jpg is exactly 1.5 kb and tom.dat has no bytes at
        // all. A name ending in a slash makes an empty folder.
        filejob_tests::WriteTree(tre_, {{"a.txt", "hello world"},
                                        {"abc.jpg", QByteArray(1536, 'a')},
                                        {"tom.dat", ""},
                                        {Latin1Navn, "a needle in the hay"},
                                        {".skjult", "h"},
                                        {"les.txt", "read only"},
                                        {"gammel.txt", "old"},
                                        {"grense.bin", grense},
                                        {"sub/deep.JPG", "jpeg"},
                                        {"sub/abcdir/", ""},
                                        {"sub/ned/mer.txt", "needle"}});
        ::chmod(platform::EncodeFileName(tre_ + QStringLiteral("/les.txt")).constData(), 0444);
        // Access time first, then modification time, as utimensat takes them.
        const timespec tider[2] = {{Tid(2001, 5, 5), 0}, {Tid(2001, 5, 5), 0}};
        ::utimensat(AT_FDCWD, platform::EncodeFileName(tre_ + QStringLiteral("/gammel.txt")).constData(),
                    tider, 0);
        ::symlink(".", platform::EncodeFileName(tre_ + QStringLiteral("/loop")).constData());
    }

    // Noon in local time keeps the date well inside its day, as the date criterion compares local
    // days.
    static time_t Tid(int aar, int maaned, int dag)
    {
        return QDateTime(QDate(aar, maaned, dag), QTime(12, 0)).toSecsSinceEpoch();
    }

    // The bits are 1 for date, 2 for size, 4 for text and 8 for attributes; with 0 the name alone
    // decides. The type is 1 for files, 2 for folders and 3 for both. With og every chosen
    // criterion must hold, otherwise one is enough.
    static Sokekriterier Kriterier(int bits = 0, bool og = true, int type = 3)
    {
        Sokekriterier k;
        k.Kriterier = bits;
        k.Og = og;
        k.Soketype = type;
        return k;
    }

    // The hits, relative to the tree, in the order they came.
    QStringList Sok(const QString& filter, const Sokekriterier& k, bool underMapper = true)
    {
        // Cleared on each run, so funn_ describes the latest search only.
        funn_.clear();
        QStringList treff;
        // The class needs its namespace here, since this method has the same name and hides it.
        // The receiver cuts the tree's path and the slash after it, so "<tre_>/sub/deep.JPG"
        // becomes "sub/deep.JPG".
        brisna::Sok sok(brisna::SplittFilter(filter), underMapper, k, [&](const SeekFilInfo& info) {
            funn_ << info;
            treff << info.Sti.mid(tre_.size() + 1);
        });
        sok.SeekFindFiles(tre_, false);
        EXPECT_EQ(sok.Treff(), treff.size());
        EXPECT_FALSE(brisna::Tilstand().SeekStopp);
        return treff;
    }

    QString tre_;
    // The full hits of the last Sok call, in the same order as the paths it returned.
    QList<SeekFilInfo> funn_;
};

TEST_F(SokTest, PatternsFindNamesWithoutRegardToCaseAndListEachOnce)
{
    // Every file in the tree, the hidden one included. The link "loop" is missing because it leads
    // to a folder and counts as one.
    const QStringList filer = {"a.txt",   "abc.jpg",    "tom.dat",    Latin1Navn,     ".skjult",
                               "les.txt", "gammel.txt", "grense.bin", "sub/deep.JPG", "sub/ned/mer.txt"};
    // In "a;*.jpg" the part "a" is sought inside the name and "*.jpg" must fit the whole name. The
    // file abc.jpg meets both and must still come once. Only the entry's own name is compared, not
    // the folders above it.
    const struct {
        const char* filter;
        QStringList ventet;
    } tilfeller[] = {
        {"", filer},
        {"ABC", {"abc.jpg"}},
        {"a;*.jpg", {"a.txt", "abc.jpg", Latin1Navn, "gammel.txt", "tom.dat", "sub/deep.JPG"}},
        {"*.jpg", {"abc.jpg", Latin1Navn, "sub/deep.JPG"}},
        {"bl?b?r.*", {Latin1Navn}},
        // Without a star the part is sought inside the names: one character or more, then ".txt".
        {"?.txt", {"a.txt", "les.txt", "gammel.txt", "sub/ned/mer.txt"}},
        {"*.t?t;mer*", {"a.txt", "les.txt", "gammel.txt", "sub/ned/mer.txt"}},
    };
    for (const auto& t : tilfeller) {
        QStringList funnet = Sok(QString::fromUtf8(t.filter), Kriterier(0, true, 1));
        QStringList ventet = t.ventet;
        // A set drops repeats, so the two sizes agree only if no path came twice.
        EXPECT_EQ(funnet.size(), QSet<QString>(funnet.begin(), funnet.end()).size())
            << t.filter << ": a name is listed once";
        // Both sides are sorted because a folder gives its entries in no fixed order.
        funnet.sort();
        ventet.sort();
        EXPECT_EQ(funnet, ventet) << t.filter;
    }
}

TEST_F(SokTest, KindChoosesFilesFoldersOrBothAndLinkedFoldersAreNeverEntered)
{
    EXPECT_EQ(Sok("abc", Kriterier(0, true, 2)), QStringList{"sub/abcdir"});
    QStringList begge = Sok("abc", Kriterier(0, true, 3));
    begge.sort();
    EXPECT_EQ(begge, (QStringList{"abc.jpg", "sub/abcdir"}));
    // An empty filter lets every name through, so this lists all folders. Entering "loop", which
    // points at its own folder, would give the same tree again under "loop/".
    const QStringList mapper = Sok("", Kriterier(0, true, 2));
    EXPECT_TRUE(mapper.contains("loop")) << "a link to a folder is listed as a folder";
    for (const QString& m : mapper)
        EXPECT_FALSE(m.startsWith("loop/")) << "the loop is not walked: " << m.toStdString();
    // A relative path holds a slash only if the hit lies in a subfolder.
    EXPECT_EQ(Sok("", Kriterier(0, true, 1), false).filter("/").size(), 0) << "no subfolders when not asked";
}

TEST_F(SokTest, FolderHitsComeBeforeTheHitsOfTheirSubfolders)
{
    // Three of the four hits lie in the top folder, in whatever order it gives them. The fourth is
    // two levels down, so it has to be the last.
    const QStringList treff = Sok("*.txt", Kriterier(0, true, 1));
    EXPECT_EQ(treff.last(), "sub/ned/mer.txt");
    EXPECT_EQ(treff.size(), 4);
}

TEST_F(SokTest, SizeRangeInKilobytesIncludesBothBoundsInEitherOrder)
{
    // The range 1.5 to 1.5 holds just the 1536 bytes of abc.jpg, which shows that both bounds
    // count. In the row from 0 to 0, 4 bytes are 0.0039 kb and round to 0.00, while the 6 bytes of
    // mer.txt are 0.0059 kb and round to 0.01. The last row shows that a folder fails even the
    // widest range, as it has no size to test.
    const struct {
        double fra, til;
        int type;
        QStringList ventet;
    } tilfeller[] = {
        {1, 2, 1, {"abc.jpg"}},
        {2, 1, 1, {"abc.jpg"}},
        {1.5, 1.5, 1, {"abc.jpg"}},
        // Up to 5 bytes a size rounds to 0,00 kb.
        {0, 0, 1, {"tom.dat", ".skjult", "gammel.txt", "sub/deep.JPG"}},
        {0, 9999999, 2, {}},
    };
    for (const auto& t : tilfeller) {
        // These values go through the shared state so that FraTilstand is tested along with the
        // search.
        brisna::Tilstand().StorrelseFra = t.fra;
        brisna::Tilstand().StorrelseTil = t.til;
        brisna::Tilstand().Kriterier = 2;
        brisna::Tilstand().Soketype = t.type;
        QStringList funnet = Sok("", Sokekriterier::FraTilstand());
        QStringList ventet = t.ventet;
        funnet.sort();
        ventet.sort();
        EXPECT_EQ(funnet, ventet) << t.fra << ".." << t.til << " type " << t.type;
    }
}

TEST_F(SokTest, DateRangeIsInclusiveTextOfTheLocalDayInEitherOrder)
{
    brisna::BrisnaTilstand& t = brisna::Tilstand();
    t.Kriterier = 1;
    t.Soketype = 1;
    // A range of a single day finds the file dated at noon on it, so the time of day does not
    // matter.
    t.DatoFra = "2001/05/05";
    t.DatoTil = "2001/05/05";
    EXPECT_EQ(Sok("", Sokekriterier::FraTilstand()), QStringList{"gammel.txt"});
    const QString idag = QDate::currentDate().toString("yyyy/MM/dd");
    // From today back to 6 May 2001: once put in order, the range starts the day after gammel.txt
    // was dated and holds the files made by this run.
    t.DatoFra = idag;
    t.DatoTil = "2001/05/06";
    const QStringList nye = Sok("", Sokekriterier::FraTilstand());
    EXPECT_FALSE(nye.contains("gammel.txt"));
    EXPECT_TRUE(nye.contains("a.txt")) << "a range given backwards is put in order";
    t.Soketype = 2;
    EXPECT_TRUE(Sok("", Sokekriterier::FraTilstand()).contains("sub")) << "folders have a date too";
}

TEST_F(SokTest, AttributeWordsOgExactEllerSharedBit)
{
    // Without its archive mark a.txt has none of the bits that the criterion compares, which the
    // row for 0 needs.
    platform::ClearArchiveMark(tre_ + QStringLiteral("/a.txt"));
    // The bits are 1 for read-only, 2 for hidden and 32 for the archive mark. Og wants the word to
    // be equal: 32 leaves out les.txt, which is 32 + 1 = 33, and .skjult, which is 32 + 2 = 34.
    // Eller wants one shared bit, so 32 finds these two as well. The 16 of a folder and the 128 of
    // a file without marks, which hits do carry, take no part: both kinds meet 0.
    const struct {
        int attributter;
        bool og;
        QStringList ventet;
    } tilfeller[] = {
        {32,
         true,
         {"abc.jpg", "tom.dat", Latin1Navn, "gammel.txt", "grense.bin", "sub/deep.JPG", "sub/ned/mer.txt"}},
        {32,
         false,
         {"abc.jpg", "tom.dat", Latin1Navn, "gammel.txt", "grense.bin", "sub/deep.JPG", "sub/ned/mer.txt",
          ".skjult", "les.txt"}},
        {33, true, {"les.txt"}},
        {34, true, {".skjult"}},
        {1, false, {"les.txt"}},
        {0, true, {"a.txt", "sub", "sub/abcdir", "sub/ned", "loop"}},
        {4, false, {}},
    };
    for (const auto& tilfelle : tilfeller) {
        Sokekriterier k = Kriterier(8, tilfelle.og, 3);
        k.Attributter = tilfelle.attributter;
        QStringList funnet = Sok("", k);
        QStringList ventet = tilfelle.ventet;
        funnet.sort();
        ventet.sort();
        EXPECT_EQ(funnet, ventet) << tilfelle.attributter << (tilfelle.og ? " Og" : " Eller");
    }
}

TEST_F(SokTest, OgTestsEveryTickedCriterionEllerAnyOfThem)
{
    brisna::BrisnaTilstand& t = brisna::Tilstand();
    // No file meets both tests: abc.jpg has the size but not the text, and the three files with
    // the text are under 1 kb or about 256 kb. Og therefore finds nothing and Eller finds all
    // four.
    t.Kriterier = 2 | 4;
    t.StorrelseFra = 1;
    t.StorrelseTil = 2;
    t.SokTekst = "needle";
    t.Soketype = 1;
    t.KriterierOg = true;
    EXPECT_EQ(Sok("", Sokekriterier::FraTilstand()), QStringList{});
    t.KriterierOg = false;
    QStringList funnet = Sok("", Sokekriterier::FraTilstand());
    funnet.sort();
    EXPECT_EQ(funnet, (QStringList{"abc.jpg", Latin1Navn, "grense.bin", "sub/ned/mer.txt"}));
    // Folders made today meet the date criterion but have no size, so the two ways of combining
    // criteria give different answers.
    t.Soketype = 2;
    t.Kriterier = 1 | 2;
    t.DatoFra = t.DatoTil = QDate::currentDate().toString("yyyy/MM/dd");
    t.KriterierOg = true;
    EXPECT_EQ(Sok("", Sokekriterier::FraTilstand()), QStringList{}) << "a folder has no size under Og";
    t.KriterierOg = false;
    EXPECT_TRUE(Sok("", Sokekriterier::FraTilstand()).contains("sub")) << "under Eller the date alone does";
}

TEST_F(SokTest, TextIsFoundInLowerCaseAcrossBlocksAndAnEmptyTextNeedsAByte)
{
    // An empty text is found in every file with at least one byte, so only tom.dat is missing from
    // the last row.
    const struct {
        const char* tekst;
        QStringList ventet;
    } tilfeller[] = {
        {"NEEDLE", {Latin1Navn, "grense.bin", "sub/ned/mer.txt"}},
        {"hello w", {"a.txt"}},
        {"",
         {"a.txt", "abc.jpg", Latin1Navn, ".skjult", "les.txt", "gammel.txt", "grense.bin", "sub/deep.JPG",
          "sub/ned/mer.txt"}},
    };
    for (const auto& tilfelle : tilfeller) {
        // The text is stored in lower case, the form in which the contents are compared.
        brisna::Tilstand().SokTekst = QString::fromUtf8(tilfelle.tekst).toLower();
        brisna::Tilstand().Kriterier = 4;
        brisna::Tilstand().Soketype = 1;
        QStringList funnet = Sok("", Sokekriterier::FraTilstand());
        QStringList ventet = tilfelle.ventet;
        funnet.sort();
        ventet.sort();
        EXPECT_EQ(funnet, ventet) << tilfelle.tekst;
    }
}

// Every letter is compared in lower case: in a file that is UTF-8 as UTF-8, in any other as
// Windows-1252. Each case is one file alone in its folder, under the name given.
TEST_F(SokTest, TextFoldsEveryLetterInUtf8AndWindows1252Files)
{
    // With this filling the block ends between C3 and 85, the two bytes of "Å", so the letter
    // itself is split across the two reads and not just the word. The literal is split because "B"
    // after \x85 would count as a hex digit.
    QByteArray grense(Blokk - 3, 'x');
    grense += "BL\xc3\x85"
              "B\xc3\x86R";
    // Rows without a name use f.txt. The bytes 8A, 9C and 9F are "Š", "œ" and "Ÿ" in Windows-1252,
    // so that row also covers the range where Latin-1 has no letters. The last two rows give a
    // Latin-1 name to contents in either encoding: the name must not decide how the contents are
    // read.
    const struct {
        const char* tekst;
        QByteArray innhold;
        bool treff;
        const char* navn = "f.txt";
    } tilfeller[] = {
        {"blåbær",
         "Syltet\xc3\xb8y av BL\xc3\x85"
         "B\xc3\x86R.",
         true},
        {"blåbær",
         "Syltet\xf8y av BL\xc5"
         "B\xc6R.",
         true},
        {"BLÅBÆR",
         "syltet\xc3\xb8y av bl\xc3\xa5"
         "b\xc3\xa6r",
         true},
        {"æøå", "\xc3\x86\xc3\x98\xc3\x85", true},
        {"ÆØÅ", "\xe6\xf8\xe5", true},
        {"æøå", "\xc6\xd8\xc5", true},
        {"café",
         "P\xc3\x85 CAF\xc3\x89"
         "EN",
         true},
        {"CAFÉ",
         "p\xe5 caf\xe9"
         "en",
         true},
        {"привет", "\xd0\x9f\xd0\xa0\xd0\x98\xd0\x92\xd0\x95\xd0\xa2!", true},
        {"Šœÿ", "\x8a\x9c\x9f", true},
        {"hello",
         "Gr\xc3\xbc\xc3\x9f"
         "e, HeLLo w\xc3\xb6rld",
         true},
        {"hello",
         "Gr\xfc\xdf"
         "e, HELLO w\xf6rld",
         true},
        {"blåbær", "blabaer BLAABAER", false},
        {"blåbær",
         "BL\xc5"
         "B\xc6",
         false},
        // Two bytes that are the UTF-8 of "é" are that letter, not "Ã©" of Windows-1252.
        {"é", "\xc3\xa9", true},
        {"ã©", "\xc3\xa9", false},
        // One byte that is not UTF-8 makes the whole file Windows-1252.
        {"blåbær",
         "BL\xc3\x85"
         "B\xc3\x86R \xff",
         false},
        {"blãœ", "BL\xc3\x9c \xff", true},
        {"blåbær", grense, true},
        {"blåbær",
         "BL\xc5"
         "B\xc6R",
         true,
         "bl\xe5"
         "b\xe6r.txt"},
        {"blåbær",
         "BL\xc3\x85"
         "B\xc3\x86R",
         true,
         "bl\xe5"
         "b\xe6r.txt"},
    };
    brisna::BrisnaTilstand& t = brisna::Tilstand();
    t.Kriterier = 4;
    t.Soketype = 1;
    int n = 0;
    for (const auto& tilfelle : tilfeller) {
        // A new folder for each case, so that a hit can come only from the file of that case.
        const QString mappe = root() + QStringLiteral("/tekst%1").arg(n++);
        const QString navn = platform::DecodeFileName(tilfelle.navn);
        filejob_tests::WriteTree(mappe, {{navn, tilfelle.innhold}});
        // Must be set before the search is built, since FraTilstand takes its values at that
        // point.
        t.SokTekst = QString::fromUtf8(tilfelle.tekst).toLower();
        QStringList treff;
        brisna::Sok sok({}, false, Sokekriterier::FraTilstand(),
                        [&](const SeekFilInfo& info) { treff << info.Sti; });
        sok.SeekFindFiles(mappe, false);
        // The first 40 bytes are shown in hex, as many of the contents would not print as text.
        EXPECT_EQ(treff, tilfelle.treff ? QStringList{mappe + u'/' + navn} : QStringList{})
            << tilfelle.tekst << " in " << tilfelle.innhold.left(40).toHex(' ').toStdString();
    }
}

// Long runs of ASCII in a UTF-8 file are folded several bytes at once: only 'A' to 'Z' change,
// never the signs beside them ('@' before 'A', '[' after 'Z').
TEST_F(SokTest, TextFoldsOnlyCapitalsInLongRunsOfAscii)
{
    // The signs ` and { lie 32 above @ and [, the same distance as from "A" to "a". A fold that
    // moved the signs along with the letters would lose the first two rows or, if the sought text
    // were treated likewise, accept the third. The fourth has "Á" where the text has "a", so the
    // letter must not be taken for its unaccented form. The "Ø" first in each row makes the file
    // UTF-8 beyond plain ASCII.
    const struct {
        const char* innhold;
        bool treff;
    } tilfeller[] = {
        {"\xc3\x98 @@@@[[[[AZ az\x7f", true},
        {"\xc3\x98 @@@@[[[[az AZ\x7f", true},
        {"\xc3\x98 ````{{{{AZ AZ\x7f", false},
        {"\xc3\x98 @@@@[[[[\xc3\x81Z az\x7f", false},
    };
    brisna::BrisnaTilstand& t = brisna::Tilstand();
    t.Kriterier = 4;
    t.Soketype = 1;
    // Already in lower case, so it goes into the state as it is.
    t.SokTekst = QString::fromUtf8("ø @@@@[[[[az az\x7f");
    int n = 0;
    for (const auto& tilfelle : tilfeller) {
        const QString mappe = root() + QStringLiteral("/ascii%1").arg(n++);
        filejob_tests::WriteTree(mappe, {{"f.txt", QByteArray(tilfelle.innhold)}});
        QStringList treff;
        brisna::Sok sok({}, false, Sokekriterier::FraTilstand(),
                        [&](const SeekFilInfo& info) { treff << info.Sti; });
        sok.SeekFindFiles(mappe, false);
        EXPECT_EQ(treff.size(), tilfelle.treff ? 1 : 0) << tilfelle.innhold;
    }
}

TEST_F(SokTest, AFileThatCannotBeReadHoldsNoText)
{
    // The file holds the sought text, so it would be a hit if its contents were read.
    filejob_tests::WriteTree(tre_, {{"stengt.txt", "needle"}});
    ::chmod(platform::EncodeFileName(tre_ + QStringLiteral("/stengt.txt")).constData(), 0600);
    ::mkfifo(platform::EncodeFileName(tre_ + QStringLiteral("/ror")).constData(), 0644);
    brisna::Tilstand().SokTekst = "needle";
    brisna::Tilstand().Kriterier = 4;
    brisna::Tilstand().Soketype = 1;
    // The filter names the pipe, so it passes the name test and reaches the text test. Nothing
    // writes to it, and an ordinary blocking open for reading would wait forever.
    QStringList funnet;
    testing_support::WithReadOnlyFolder(
        tre_, [&] { funnet = Sok("*.txt;*.jpg;ror", Sokekriterier::FraTilstand()); });
    funnet.sort();
    EXPECT_EQ(funnet, (QStringList{Latin1Navn, "sub/ned/mer.txt"}))
        << "the locked file after a file holding the text, and a pipe, match nothing";
}

TEST_F(SokTest, HitFactsAreThoseOfTheEntry)
{
    Sok("abc", Kriterier(0, true, 3));
    ASSERT_EQ(funn_.size(), 2);
    // The file lies in the top folder and the folder further down, but the two are told apart by
    // their flag so that the checks do not rest on the order.
    const SeekFilInfo& fil = funn_[0].MappeFlagg ? funn_[1] : funn_[0];
    const SeekFilInfo& mappe = funn_[0].MappeFlagg ? funn_[0] : funn_[1];
    EXPECT_EQ(fil.Sti, tre_ + "/abc.jpg");
    EXPECT_EQ(fil.Storrelse, 1536);
    EXPECT_EQ(fil.Attributter, 32);
    EXPECT_EQ(mappe.Sti, tre_ + "/sub/abcdir");
    EXPECT_EQ(mappe.Storrelse, 0);
    // A folder carries 16 and a size of 0, where the file carries its size in bytes and 32 for its
    // archive mark.
    EXPECT_EQ(mappe.Attributter, 16);
    // Dato is in milliseconds since 1970, so the file made in SetUp may be up to ten minutes old.
    EXPECT_NEAR(double(fil.Dato), double(QDateTime::currentMSecsSinceEpoch()), 600000.0);
}

// A text hit's row shows the file that was read: found by opening it when the text is the only
// test, or by its name when another test comes first, and through a link the file it names.
TEST_F(SokTest, TextHitsCarryTheFactsOfTheFileRead)
{
    filejob_tests::WriteTree(tre_, {{"lenket/maal.txt", "a NEEDLE in a longer file"}});
    const QString maal = tre_ + QStringLiteral("/lenket/maal.txt");
    ::symlink(platform::EncodeFileName(maal).constData(),
              platform::EncodeFileName(tre_ + QStringLiteral("/lenke.txt")).constData());
    ::symlink(platform::EncodeFileName(tre_ + QStringLiteral("/borte.txt")).constData(),
              platform::EncodeFileName(tre_ + QStringLiteral("/brutt.txt")).constData());
    const QString latin1 = tre_ + u'/' + Latin1Navn;
    ::chmod(platform::EncodeFileName(latin1).constData(), 0444);
    // A date far from today shows that the hit carries the file's own time and not that of the
    // search.
    const timespec tider[2] = {{Tid(2010, 3, 4), 0}, {Tid(2010, 3, 4), 0}};
    ::utimensat(AT_FDCWD, platform::EncodeFileName(latin1).constData(), tider, 0);
    // Cleared on the file the link names, so both the file and the link to it must show 128, the
    // word for a file without marks.
    platform::ClearArchiveMark(maal);
    brisna::BrisnaTilstand& t = brisna::Tilstand();
    t.SokTekst = "needle";
    t.Soketype = 1;
    t.StorrelseFra = 0;
    t.StorrelseTil = 9999999;
    // First the text alone, then the text with a size range from 0 to 9999999 kb that no file here
    // falls outside. The hits and their facts must be the same both ways.
    for (const int kriterier : {4, 2 | 4}) {
        t.Kriterier = kriterier;
        Sok("", Sokekriterier::FraTilstand());
        // Keyed by relative path, since the order of the hits is not fixed. The keys of a QMap
        // come sorted, which is why the expected names are sorted too.
        QMap<QString, SeekFilInfo> treff;
        for (const SeekFilInfo& info : std::as_const(funn_))
            treff.insert(info.Sti.mid(tre_.size() + 1), info);
        QStringList ventet = {"grense.bin", "lenke.txt", "lenket/maal.txt", "sub/ned/mer.txt", Latin1Navn};
        ventet.sort();
        // Stops the test here if a file is missing, because looking up an absent key below would
        // insert an empty hit and give misleading failures.
        ASSERT_EQ(treff.keys(), ventet) << "criteria " << kriterier << ": a broken link holds no text";
        EXPECT_EQ(treff["lenke.txt"].Storrelse, 25) << "a link shows the file it names";
        EXPECT_EQ(treff["lenke.txt"].Attributter, 128);
        EXPECT_EQ(treff["lenket/maal.txt"].Attributter, 128);
        EXPECT_EQ(treff["sub/ned/mer.txt"].Storrelse, 6);
        EXPECT_EQ(treff["sub/ned/mer.txt"].Attributter, 32);
        EXPECT_EQ(treff[Latin1Navn].Storrelse, 19);
        // The archive mark, 32, and the read-only bit, 1, that the chmod above gave it.
        EXPECT_EQ(treff[Latin1Navn].Attributter, 33);
        // Seconds times 1000, as Dato counts milliseconds.
        EXPECT_EQ(treff[Latin1Navn].Dato, qint64(Tid(2010, 3, 4)) * 1000);
        for (const SeekFilInfo& info : std::as_const(treff))
            EXPECT_FALSE(info.MappeFlagg);
    }
}

// The archive mark of each hit is read where the file system keeps it, or from the index where
// it does not, for a Latin-1 name too.
TEST_F(SokTest, HitsShowTheArchiveMarkFromEitherStore)
{
    for (const platform::ArchiveMarkStore lager :
         {platform::ArchiveMarkStore::ExtendedAttribute, platform::ArchiveMarkStore::Index}) {
        platform::SetArchiveMarkStore(lager);
        const QString latin1 = tre_ + u'/' + Latin1Navn;
        // Set and then cleared under the store now chosen, so on the second pass both changes are
        // made in the index, even though the first pass left the file without its mark.
        platform::SetArchiveMark(latin1);
        platform::ClearArchiveMark(latin1);
        platform::SetArchiveMark(tre_ + QStringLiteral("/sub/deep.JPG"));
        platform::ClearArchiveMark(tre_ + QStringLiteral("/sub/deep.JPG"));
        Sok("*.jpg;a.txt", Kriterier(0, true, 1));
        // Put back before the comparison, because the choice of store is shared and would
        // otherwise follow into later tests.
        platform::SetArchiveMarkStore(platform::ArchiveMarkStore::ExtendedAttribute);
        QMap<QString, int> ord;
        for (const SeekFilInfo& info : std::as_const(funn_))
            ord.insert(info.Sti.mid(tre_.size() + 1), info.Attributter);
        // Files whose mark was never touched show 32 with either store, and the two cleared ones
        // show 128.
        EXPECT_EQ(ord, (QMap<QString, int>{
                           {"a.txt", 32}, {"abc.jpg", 32}, {Latin1Navn, 128}, {"sub/deep.JPG", 128}}))
            << (lager == platform::ArchiveMarkStore::Index ? "index" : "attribute");
    }
}

// Files deleted after the folder was listed and before they were tested are no hits, whether
// the test opens them or asks their status by name. The folder is the start folder, read in
// turn by the walking thread, so the first hit's receiver runs before the other files' tests.
TEST_F(SokTest, AFileGoneBetweenTheListingAndItsTestIsNoHit)
{
    const QString borte = tre_ + QStringLiteral("/borte");
    // With 0 the name alone decides, with 4 the file is opened for its text, and with 1 | 4 the
    // date is asked for first. No file is from 2001/01/01, so under Eller the text must decide
    // that last case.
    for (const int kriterier : {0, 4, 1 | 4}) {
        // Written again for each round, since the receiver removes the whole folder.
        for (int i = 0; i < 20; ++i)
            filejob_tests::WriteTree(borte, {{QStringLiteral("f%1.txt").arg(i), "needle"}});
        brisna::BrisnaTilstand& t = brisna::Tilstand();
        t.Kriterier = kriterier;
        t.KriterierOg = false;
        t.DatoFra = t.DatoTil = "2001/01/01";
        t.SokTekst = "needle";
        t.Soketype = 1;
        QStringList treff;
        brisna::Sok sok({"f*.txt"}, true, Sokekriterier::FraTilstand(), [&](const SeekFilInfo& info) {
            treff << info.Sti;
            // The first hit takes the other 19 files away. Their names are already listed and fit
            // the pattern, yet none of them may become a hit.
            QDir(borte).removeRecursively();
        });
        sok.SeekFindFiles(borte, false);
        EXPECT_EQ(treff.size(), 1) << "criteria " << kriterier;
    }
}

// A stop is seen after the folder in hand, whether the hits come from the names alone or from
// files read for their text, while the folders after it are being read ahead.
TEST_F(SokTest, AStopEndsTheWalkAfterTheFolderInHandAndKeepsTheHits)
{
    // Far more folders than the walk may enter after the stop, so a stop that went unseen would
    // give hundreds of hits. The 20000 bytes of g.txt do not fit the pattern.
    for (int i = 0; i < 400; ++i)
        filejob_tests::WriteTree(tre_, {{QStringLiteral("mange/m%1/f.txt").arg(i), "x needle"},
                                        {QStringLiteral("mange/m%1/g.txt").arg(i), QByteArray(20000, 'y')}});
    for (const int kriterier : {0, 4}) {
        Sokekriterier k = Kriterier(kriterier, true, 1);
        k.Tekst = "needle";
        QStringList treff;
        // Given directly and not through SplittFilter, a pattern without a star must be the whole
        // name.
        brisna::Sok sok({"f.txt"}, true, k, [&](const SeekFilInfo& info) {
            treff << info.Sti;
            if (treff.size() == 3)
                brisna::Tilstand().SeekPagar = false;
        });
        sok.SeekFindFiles(tre_, false);
        EXPECT_GE(treff.size(), 3) << "criteria " << kriterier;
        EXPECT_LE(treff.size(), 6) << "criteria " << kriterier
                                   << ": each level of the walk ends after the next folder it tests";
        // Hits handed on before and just after the stop are all counted.
        EXPECT_EQ(sok.Treff(), treff.size());
    }
}

// The walk's order, taken as the folders give their entries: a folder's hits, then those of
// each of its subfolders in turn, depth first.
void Gang(const QByteArray& mappe, const std::function<bool(const QByteArray&)>& treff, QStringList& ut)
{
    // The path must end in a slash, as names are added straight to it. The result goes into a
    // parameter because ASSERT_NE can only be used in a function that returns void.
    DIR* strom = ::opendir(mappe.constData());
    ASSERT_NE(strom, nullptr) << mappe.constData();
    // Subfolders are put aside while the entries are read, so all hits of this folder come before
    // anything below it.
    QList<QByteArray> undermapper;
    while (const dirent* post = ::readdir(strom)) {
        const QByteArray navn(post->d_name);
        if (navn == "." || navn == "..")
            continue;
        // The type is that of the entry itself, so a link to a folder is not entered, just as in
        // the search.
        if (post->d_type == DT_DIR)
            undermapper << navn;
        else if (treff(navn))
            ut << platform::DecodeFileName(mappe + navn);
    }
    ::closedir(strom);
    // Starts after the stream is closed, so only one folder is open at a time however deep the
    // tree is.
    for (const QByteArray& under : std::as_const(undermapper))
        Gang(mappe + under + '/', treff, ut);
}

// Many folders of a few files each, so that the subfolders next in turn are read ahead of
// the walk: the hits still come in the walk's order, each once, on the calling thread, for
// names and text, Latin-1 folder and file names among them.
TEST_F(SokTest, FoldersReadAheadGiveTheirHitsInTheWalksOrder)
{
    const QString stor = root() + QStringLiteral("/stor");
    const QString latin1Mappe = platform::DecodeFileName("m\xf8rk");
    filejob_tests::Tree filer;
    // Gives 12 top folders with 6 subfolders each, 72 in all, so there are many folders in turn to
    // read ahead.
    for (int a = 0; a < 12; ++a) {
        const QString topp = a == 5 ? latin1Mappe : QStringLiteral("a%1").arg(a);
        for (int b = 0; b < 6; ++b) {
            const QString under = QStringLiteral("%1/b%2").arg(topp).arg(b);
            for (int f = 0; f < 8; ++f) {
                // Files whose name starts with "n" hold the text, in capitals every other time.
                const bool nal = (a + b + f) % 3 == 0;
                const QString navn = f == 4 ? Latin1Navn : QStringLiteral("f%1.txt").arg(f);
                // With a = 0 and b = 0, f = 3 gives "a0/b0/nf3.txt" holding "en NEEDLE her", and f
                // = 1 gives "a0/b0/f1.txt" holding "ingenting". The leading "n" lets the expected
                // hits be worked out from names alone.
                filer.insert(QStringLiteral("%1/%2%3").arg(under, nal ? "n" : "", navn),
                             nal ? ((f % 2 != 0) ? "en NEEDLE her" : "en needle her") : "ingenting");
            }
            // Files beside the subfolders, so that a top folder has hits of its own that must come
            // before those below it.
            filer.insert(QStringLiteral("%1/topp%2.txt").arg(topp).arg(b), "needle");
        }
    }
    filejob_tests::WriteTree(stor, filer);
    const QByteArray start = platform::EncodeFileName(stor) + '/';
    // Each function tells from the raw name whether a file should be a hit. For the text search
    // those are the names starting with "n" or "topp", the files that were given the text.
    const struct {
        const char* filter;
        int kriterier;
        std::function<bool(const QByteArray&)> treff;
    } tilfeller[] = {
        {"*.txt", 0, [](const QByteArray& navn) { return navn.endsWith(".txt"); }},
        {"*.jpg", 0, [](const QByteArray& navn) { return navn.endsWith(".jpg"); }},
        {"", 4, [](const QByteArray& navn) { return navn.startsWith('n') || navn.startsWith("topp"); }},
    };
    for (const auto& tilfelle : tilfeller) {
        QStringList ventet;
        // Taken just before the search from the same untouched folders, so both meet the entries
        // in the same order. For that reason the lists are compared unsorted, unlike in most tests
        // above.
        Gang(start, tilfelle.treff, ventet);
        Sokekriterier k = Kriterier(tilfelle.kriterier, true, 1);
        k.Tekst = "needle";
        QStringList funnet;
        bool annenTrad = false;
        brisna::Sok sok(brisna::SplittFilter(tilfelle.filter), true, k, [&](const SeekFilInfo& info) {
            funnet << info.Sti;
            // Stays true once a hit has come on another thread than the application's, so one
            // stray hit is enough to fail.
            annenTrad = annenTrad || QThread::currentThread() != QCoreApplication::instance()->thread();
        });
        sok.SeekFindFiles(stor, false);
        EXPECT_EQ(funnet, ventet) << tilfelle.filter << " criteria " << tilfelle.kriterier;
        EXPECT_FALSE(annenTrad) << "every hit is handed on on the calling thread";
        EXPECT_EQ(sok.Treff(), ventet.size());
    }
}

TEST_F(SokTest, AllDisksWalksEachFixedVolumeOnceFromItsRoot)
{
    filejob_tests::WriteTree(root(),
                             {{"fast/x.txt", "1"}, {"fast/indre/y.txt", "2"}, {"flyttbar/z.txt", "3"}});
    const auto volum = [&](const QString& navn, platform::DriveType type) {
        platform::Volume v;
        v.root = root() + u'/' + navn;
        v.type = type;
        return v;
    };
    // The model that was installed comes back from the call and is put in its place again before
    // the check.
    auto forrige =
        platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(QList<platform::Volume>{
            volum("fast", platform::DriveType::Fixed), volum("fast/indre", platform::DriveType::Fixed),
            volum("flyttbar", platform::DriveType::Removable)}));
    QStringList treff;
    brisna::Sok sok({"*.txt"}, true, Kriterier(0, true, 1),
                    [&](const SeekFilInfo& info) { treff << info.Sti.mid(root().size() + 1); });
    // With true the search takes its starting points from the volumes, so no folder is given.
    sok.SeekFindFiles(QString(), true);
    platform::VolumeModel::install(std::move(forrige));
    // The volume fast/indre lies inside fast, so y.txt can be reached from two roots and must
    // still come once. The file z.txt is left out because its volume is removable.
    EXPECT_EQ(treff, (QStringList{"fast/x.txt", "fast/indre/y.txt"}));
}

TEST_F(SokTest, JokertegnTable)
{
    // A star may stand for nothing, as "a" fits "*a*", while "?" takes exactly one character: "a"
    // is too short for "a?", and in "bl?" it takes both bytes of "å". The parts between stars must
    // come in order, so "ba" fails "*a*b*": after the "a" there is no "b" left.
    const struct {
        const char* navn;
        const char* monster;
        bool treff;
    } tilfeller[] = {
        {"Bilde.JPG", "*.jpg", true},
        {"bilde.jpeg", "*.jpg", false},
        {"a", "*a*", true},
        {"", "*", true},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"bl\xc3\xa5", "bl?", true},
        {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},
        {"x.tar.gz", "*.gz", true},
        // Letters beyond ASCII match either case, in the pattern and in the name.
        {"Blåbærsyltetøy.jpg", "*BLÅBÆR*", true},
        {"BLÅBÆRTUR", "*blåbær*", true},
        {"blåbjørn", "*BLÅBÆR*", false},
        {"ÆØÅ.txt", "æøå.*", true},
        {"blåbær", "bl?b?r", true},
        // A name's bytes that are no UTF-8 (here Latin-1) are no letters: they meet "?" and "*" only.
        {"bl\xe5"
         "b\xe6r",
         "*blåbær*", false},
        {"bl\xe5"
         "b\xe6r",
         "bl?b?r", true},
        {"x\xe5", "*\xc3\xa5", false},
        {"\xe5x.jpg", "*.JPG", true},
        // A pattern without a star is the whole name.
        {"ABC", "abc", true},
        {"abcd", "abc", false},
        {"ab", "abc", false},
        {"blåbær", "BLÅBÆR", true},
        {"blåbærs", "BLÅBÆR", false},
        // The text before the first star and after the last never share a character.
        {"aba", "ab*ba", false},
        {"abba", "ab*ba", true},
        {"a", "a*a", false},
        {"ab", "*ab*ab", false},
        {"abab", "*ab*ab", true},
        {"åbå", "ÅB*BÅ", false},
        {"åbbå", "ÅB*BÅ", true},
        {"ba", "*a*b*", false},
        {"xAyBz", "*a*b*", true},
        {"søknad_11.txt", "*BLÅBÆR*", false},
        {"Blåbærtur_23.txt", "*BLÅBÆR*", true},
        // The Angstrom sign folds as the letter å does.
        {"BL\u212BBÆR", "*blåbær*", true},
        // The Kelvin sign and the long s fold to ASCII letters, so their bytes can meet an
        // ASCII pattern.
        {"\u212A", "k", true},
        {"x\u212A", "*K*", true},
        {"a\u017Fk", "*ask*", true},
        {"\u017F\u212A", "*SK*", true},
        {"bilde.jp\u017F", "*.jps", true},
        {"\u212Ax.txt", "k*.txt", true},
        // A letter whose folded form takes more bytes than the letter.
        {"\u023A", "\u2C65", true},
        {"x\u2C65", "*\u023A", true},
        {"\u023Ax", "\u023A*", true},
    };
    // Before "::" only types and namespaces are looked up, so Sok here is the class and not the
    // fixture's method. The length is given in bytes, not in characters.
    for (const auto& t : tilfeller)
        EXPECT_EQ(Sok::Jokertegn(t.navn, qsizetype(std::strlen(t.navn)), QByteArray(t.monster)), t.treff)
            << t.navn << " ~ " << t.monster;
}

} // namespace
