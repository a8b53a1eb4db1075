/*
 * Checks how help pages become an index of marks and a list of search hits. The first tests pass
 * plain strings to the parsing functions for marks, titles, finding and snippets. The later ones
 * write RTF pages into the help folder that the fixture points Tilstand() at, then call
 * LagHjelpIndeks or SokIHjelp and read back what was stored. Pages have to be written before the
 * build or search that should see them, and file dates are set by hand wherever a rebuild depends
 * on which file is newer.
 */
#include "brisna/dialogs/HjelpIndeks.h"
#include "brisna/dialogs/tests/Hjelpsider.h"

#include "platform/testing/FileSystemFaults.h"
#include "platform/text/DataText.h"

#include <gtest/gtest.h>

namespace {

using brisna::HeleOrd;
using brisna::SkillStoreSma;
using brisna::Tilstand;
using brisna_test::Hjelpsider;

// One page text with the words and marks expected from it. The two lists run in parallel: ord[i]
// belongs to merker[i].
struct MerkeCase {
    const char* name;
    QString tekst;
    QStringList ord;
    QStringList merker;
};

// A mark is written {word{id}: the word lies between the two opening braces, and the mark runs
// from the second one through the closing brace. In "{ord{id med blank}" that gives "ord" and "{id
// med blank}", so blanks are allowed in the identifier.
const MerkeCase kMerker[] = {
    {"one mark", "tekst {Tilpass{130} mer", {"Tilpass"}, {"{130}"}},
    {"marks in text order", "{a{1} x {b c{2}\n{d{3}", {"a", "b c", "d"}, {"{1}", "{2}", "{3}"}},
    {"identifier up to the brace", "{ord{id med blank}", {"ord"}, {"{id med blank}"}},
    {"no marks", "ingen merker", {}, {}},
    {"a lone brace ends the page's marks", "{a{1} {uten slutt", {"a"}, {"{1}"}},
    {"a mark without its closing brace", "{a{1} {b{2", {"a"}, {"{1}"}},
};

class HjelpMerker : public ::testing::TestWithParam<MerkeCase> {};

TEST_P(HjelpMerker, FindsTheMarks)
{
    QStringList ord, merker;
    // Words and marks are gathered in the order returned, so the list comparisons below catch a
    // wrong order or a wrong count as well as a wrong text.
    for (const brisna::HjelpMerke& m : brisna::SideMerker("Side.rtf", GetParam().tekst)) {
        EXPECT_EQ(m.side, "Side.rtf");
        ord << m.ord;
        merker << m.merke;
    }
    EXPECT_EQ(ord, GetParam().ord);
    EXPECT_EQ(merker, GetParam().merker);
}

INSTANTIATE_TEST_SUITE_P(Merker, HjelpMerker, ::testing::ValuesIn(kMerker), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest accepts only letters, digits and underscores here, so "page's marks" becomes
    // "page_s_marks". Case names must still differ after this replacement, since duplicate test
    // names are refused.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !isalnum(c); }, '_');
    return name;
});

// The cases fix both limits. An opening hash at index 49 counts and one at index 50 does not; a
// closing hash at index 98 counts and one at index 100 does not. A missing title compares equal to
// "".
TEST(HjelpTittel, IsBetweenTheFirstTwoHashes)
{
    const struct {
        QString tekst;
        QString tittel;
    } cases[] = {
        {"#Tilpass#\nTilpass-vinduet", "Tilpass"},
        {"Ingen merker her", ""},
        {"#Bare ett merke", ""},
        {QString(49, u'x') + "#T#", "T"},
        {QString(50, u'x') + "#T#", ""},
        {"#" + QString(97, u'x') + "#", QString(97, u'x')},
        {"#" + QString(99, u'x') + "#", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(brisna::FinnSideTittel(c.tekst), c.tittel) << c.tekst.left(20).toStdString();
}

// The word "kopier" starts at 0 and 14, and "kopiering" at 22. From 15 a plain search therefore
// gives 22, while HeleOrd gives -1 because the match runs on into "ing". The options combine as
// bits. An empty search text and a start beyond the end both give -1.
TEST(HjelpFinn, FollowsTheFindOptions)
{
    const QString tekst = "Kopier filer. kopier, kopiering";
    const struct {
        QString sok;
        qint64 fra;
        int valg;
        qint64 posisjon;
    } cases[] = {
        {"kopier", 0, 0, 0},
        {"kopier", 1, 0, 14},
        {"Kopier", 0, SkillStoreSma, 0},
        {"Kopier", 1, SkillStoreSma, -1},
        {"kopier", 15, 0, 22},
        {"kopier", 15, HeleOrd, -1},
        {"kopi", 0, HeleOrd, -1},
        {"filer", 0, HeleOrd | SkillStoreSma, 7},
        {"", 0, 0, -1},
        {"x", 999, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(brisna::FinnTekst(tekst, c.sok, c.fra, c.valg), c.posisjon)
            << c.sok.toStdString() << " from " << c.fra << " options " << c.valg;
}

// A snippet starts at the match and holds at most four words. It ends earlier at a brace, a hash,
// a double quote or a line break, and a blank before a brace, hash or quote is kept. The unbroken
// text is cut after 36 characters. "KOPIER dette" gives "kopier dette": the match appears as it
// was typed in the search, not as it stands on the page.
TEST(HjelpSok, SnippetsAreCut)
{
    const struct {
        QString tekst;
        QString sok;
        QString utdrag;
    } cases[] = {
        {"Her kan du kopier filer til en annen mappe eller flytte dem.", "kopier filer",
         "kopier filer til en"},
        {"a b c d e f", "a", "a b c d"},
        {"kort slutt", "slutt", "slutt"},
        {"ord med {merke{1}", "ord", "ord med "},
        {"ord } her", "ord", "ord "},
        {"ord #tittel#", "ord", "ord "},
        {"ord\nneste avsnitt", "ord", "ord"},
        {"ord \"sitat\"", "ord", "ord "},
        {"KOPIER dette", "kopier", "kopier dette"},
        {"abcdefghijklmnopqrstuvwxyz0123456789abcdefghij", "a", "abcdefghijklmnopqrstuvwxyz0123456789"},
    };
    for (const auto& c : cases) {
        const QList<brisna::HjelpTreff> treff = brisna::SokISide("S.rtf", c.tekst, c.sok, 0);
        // ASSERT rather than EXPECT, because first() on an empty list is not allowed.
        ASSERT_FALSE(treff.isEmpty()) << c.tekst.toStdString();
        EXPECT_EQ(treff.first().utdrag, c.utdrag) << c.tekst.toStdString();
    }
}

class HjelpIndeksTest : public Hjelpsider {};

TEST_F(HjelpIndeksTest, BuiltWhenMissingInPageAndTextOrder)
{
    Side("B.rtf", "#B#\n{beta{2} og {gamma{3}", QDateTime(QDate(2019, 5, 1), QTime(12, 0)));
    Side("a.rtf", "{alfa{1}", QDateTime(QDate(2019, 5, 1), QTime(12, 0)));
    // Neither the .txt file nor the hidden page may add a record, though both hold a well-formed
    // mark.
    Side("ikke side.txt", "{x{9}");
    Side(".skjult.rtf", "{skjult{8}");
    EXPECT_TRUE(brisna::LagHjelpIndeks(Tilstand().HlpMappe));
    const QList<QStringList> poster = platform::ReadDataRecords(brisna::HjelpIndeksFil(), 3);
    // Page order ignores case, so a.rtf comes before B.rtf; a plain byte order would put B.rtf
    // first.
    const QList<QStringList> ventet = {
        {"a.rtf", "alfa", "{1}"}, {"B.rtf", "beta", "{2}"}, {"B.rtf", "gamma", "{3}"}};
    EXPECT_EQ(poster, ventet);
    EXPECT_EQ(brisna::LesHjelpIndeks().size(), 3);
}

// Pages from before 2000 build an index too when there is none.
TEST_F(HjelpIndeksTest, BuiltWhenMissingWhateverThePagesDates)
{
    Side("Gammel.rtf", "{gammel{1}", QDateTime(QDate(1995, 1, 1), QTime(0, 0)));
    EXPECT_TRUE(brisna::LagHjelpIndeks(Tilstand().HlpMappe));
    EXPECT_EQ(brisna::LesHjelpIndeks().size(), 1);
}

TEST_F(HjelpIndeksTest, RebuiltOnlyWhenAPageIsNewer)
{
    const QString side = Side("A.rtf", "{alfa{1}", QDateTime(QDate(2019, 5, 1), QTime(12, 0)));
    ASSERT_TRUE(brisna::LagHjelpIndeks(Tilstand().HlpMappe));
    // The index has just been written and carries the current time. It is moved back to 2020 so
    // that the page dates below can fall on either side of it.
    SettDato(brisna::HjelpIndeksFil(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    // The page gets a second mark but a date before that of the index. The build is skipped and
    // returns false, and the index still holds one mark, which shows that the date decides and not
    // the content.
    Side("A.rtf", "{alfa{1} {beta{2}", QDateTime(QDate(2019, 6, 1), QTime(12, 0)));
    EXPECT_FALSE(brisna::LagHjelpIndeks(Tilstand().HlpMappe));
    EXPECT_EQ(brisna::LesHjelpIndeks().size(), 1);

    SettDato(side, QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
    EXPECT_TRUE(brisna::LagHjelpIndeks(Tilstand().HlpMappe));
    EXPECT_EQ(brisna::LesHjelpIndeks().size(), 2);
}

// A rebuild that cannot write leaves nothing that looks up to date: the next load builds.
TEST_F(HjelpIndeksTest, FailedRebuildIsDoneAgainAtTheNextLoad)
{
    Side("A.rtf", "{alfa{1}");
    testing_support::WithReadOnlyFolder(Tilstand().DataMappe,
                                        [] { EXPECT_FALSE(brisna::LagHjelpIndeks(Tilstand().HlpMappe)); });
    EXPECT_FALSE(platform::PathExists(brisna::HjelpIndeksFil()));
    EXPECT_TRUE(brisna::LagHjelpIndeks(Tilstand().HlpMappe));
    EXPECT_EQ(brisna::LesHjelpIndeks().size(), 1);
}

// The marks of the page after one with a stray brace are indexed all the same.
TEST_F(HjelpIndeksTest, StrayBraceEndsOnlyItsOwnPage)
{
    Side("A.rtf", "{alfa{1} en { uten slutt");
    Side("B.rtf", "{beta{2}");
    ASSERT_TRUE(brisna::LagHjelpIndeks(Tilstand().HlpMappe));
    EXPECT_EQ(brisna::LesHjelpIndeks().size(), 2);
}

// A page name that is not valid UTF-8 is still listed, but its marks are kept out of the index and
// handed back through the optional list. The build succeeds all the same.
TEST_F(HjelpIndeksTest, LatinOnePageNameIsListedAndToldWhenItCannotBeStored)
{
    // The literal is split by \x62 because a plain b after \xe5 would be read as one more hex
    // digit.
    const QString latin1 = platform::DecodeFileName("Bl\xe5\x62\xe6r.rtf");
    Side(latin1, "{blåbær{1}");
    Side("A.rtf", "{alfa{2}");
    EXPECT_EQ(brisna::HjelpSider(Tilstand().HlpMappe), QStringList({"A.rtf", latin1}));
    QList<brisna::HjelpMerke> utelatt;
    ASSERT_TRUE(brisna::LagHjelpIndeks(Tilstand().HlpMappe, &utelatt));
    ASSERT_EQ(utelatt.size(), 1);
    EXPECT_EQ(utelatt.first().side, latin1);
    EXPECT_EQ(brisna::LesHjelpIndeks().size(), 1);

    QStringList utelatteSider;
    ASSERT_TRUE(brisna::SokIHjelp(Tilstand().HlpMappe, "{", 0, &utelatteSider));
    EXPECT_EQ(utelatteSider, QStringList{latin1});
    // Both hits come from A.rtf, whose text "{alfa{2}" has braces at 0 and 5. The Latin-1 page
    // also contains braces but adds no hits and is named in utelatteSider instead.
    EXPECT_EQ(brisna::LesSokeResultat().size(), 2);
}

class HjelpSokTest : public Hjelpsider {};

TEST_F(HjelpSokTest, OccurrencesGroupedByPageInPageOrder)
{
    Side("A.rtf", "Her kan du kopier filer til en annen mappe. Og kopier filer igjen.");
    Side("B.rtf", "#B#\nKopier filer!");
    Side("C.rtf", "ingenting");
    ASSERT_TRUE(brisna::SokIHjelp(Tilstand().HlpMappe, "kopier filer", 0));
    const QList<QStringList> poster = platform::ReadDataRecords(brisna::SokeResultatFil(), 3);
    // The fields are page, snippet and position, the position counted in the plain text and not in
    // the RTF. "Her kan du " is 11 characters long, and on B.rtf "#B#" and the line break make 4.
    // C.rtf has no hit and so no record.
    const QList<QStringList> ventet = {{"A.rtf", "kopier filer til en", "11"},
                                       {"A.rtf", "kopier filer igjen.", "47"},
                                       {"B.rtf", "kopier filer!", "4"}};
    EXPECT_EQ(poster, ventet);
}

TEST_F(HjelpSokTest, MatchCaseDoesNotFindOtherCase)
{
    Side("A.rtf", "kopier");
    // A search without hits still succeeds; only the stored result is empty.
    ASSERT_TRUE(brisna::SokIHjelp(Tilstand().HlpMappe, "Kopier", SkillStoreSma));
    EXPECT_TRUE(brisna::LesSokeResultat().isEmpty());
    ASSERT_TRUE(brisna::SokIHjelp(Tilstand().HlpMappe, "Kopier", 0));
    EXPECT_EQ(brisna::LesSokeResultat().size(), 1);
}

// Positions are not limited to 16 bits: a long page is searched to its end.
TEST_F(HjelpSokTest, LongPageFoundAtItsEnd)
{
    Side("Lang.rtf", QString(40000, u'x') + " nål i høystakken");
    ASSERT_TRUE(brisna::SokIHjelp(Tilstand().HlpMappe, "nål", 0));
    const QList<brisna::HjelpTreff> treff = brisna::LesSokeResultat();
    ASSERT_EQ(treff.size(), 1);
    // 40000 filler characters and one blank put the word at 40001, past the 32767 that a signed
    // 16-bit number can hold.
    EXPECT_EQ(treff.first().posisjon, 40001);
    EXPECT_EQ(treff.first().utdrag, "nål i høystakken");

    Side("Lang.rtf", QString(40000, u'x') + " {nål{77}");
    ASSERT_TRUE(brisna::LagHjelpIndeks(Tilstand().HlpMappe));
    ASSERT_EQ(brisna::LesHjelpIndeks().size(), 1);
    EXPECT_EQ(brisna::LesHjelpIndeks().first().merke, "{77}");
}

TEST_F(HjelpSokTest, EmptySearchFindsNothingAndQuotesAreRefused)
{
    Side("A.rtf", "tekst \"med\" sitat");
    ASSERT_TRUE(brisna::SokIHjelp(Tilstand().HlpMappe, "tekst", 0));
    EXPECT_EQ(brisna::LesSokeResultat().size(), 1);
    // An empty search succeeds and replaces the earlier hit with an empty result.
    ASSERT_TRUE(brisna::SokIHjelp(Tilstand().HlpMappe, "", 0));
    EXPECT_TRUE(brisna::LesSokeResultat().isEmpty());
    // Stores one hit again, so that the last check can tell a refused search, which leaves the
    // earlier result in place, from an empty one, which clears it.
    ASSERT_TRUE(brisna::SokIHjelp(Tilstand().HlpMappe, "tekst", 0));
    EXPECT_FALSE(brisna::SokIHjelp(Tilstand().HlpMappe, "\"med\"", 0));
    EXPECT_EQ(brisna::LesSokeResultat().size(), 1);
}

TEST_F(HjelpSokTest, MissingFilesReadAsEmpty)
{
    EXPECT_TRUE(brisna::LesSokeResultat().isEmpty());
    EXPECT_TRUE(brisna::LesHjelpIndeks().isEmpty());
}

// The pages that come with the program: every mark is unique, every page has its title.
TEST_F(HjelpSokTest, ProgramPagesHaveTitlesAndUniqueMarks)
{
    KopierHjelpen();
    const QStringList sider = brisna::HjelpSider(Tilstand().HlpMappe);
    EXPECT_EQ(sider.size(), 21);
    // Declared outside the loop, so a mark used on two different pages is caught as well as one
    // repeated within a page.
    QSet<QString> merker;
    for (const QString& side : sider) {
        // HlpMappe ends in a slash, so the page name can be appended directly.
        const QString tekst = brisna::HjelpSideTekst(Tilstand().HlpMappe + side);
        EXPECT_FALSE(brisna::FinnSideTittel(tekst).isEmpty()) << side.toStdString();
        for (const brisna::HjelpMerke& m : brisna::SideMerker(side, tekst)) {
            EXPECT_FALSE(merker.contains(m.merke)) << m.merke.toStdString();
            merker.insert(m.merke);
        }
    }
    for (const char* merke : {"{1060}", "{1070}", "{1080}"})
        EXPECT_TRUE(merker.contains(merke)) << merke;
    EXPECT_EQ(brisna::FinnSideTittel(brisna::HjelpSideTekst(Tilstand().HlpMappe + "Tilpass.rtf")), "Tilpass");
}

} // namespace
