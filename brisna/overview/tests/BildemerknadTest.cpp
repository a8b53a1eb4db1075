/*
 * Checks the notes kept for pictures and folders, from the text file on disk to the list in
 * memory. Each note is a path, a text and a marker held as text. Some tests write the file and
 * read it back, or change it through a callback that receives the notes as they are on disk;
 * others work on lists alone, setting, moving, removing and finding notes by path. The fixture
 * points the program's shared state at a data folder in a temporary home, which must be done
 * before the notes file's path is asked for.
 */
#include "brisna/overview/Bildemerknad.h"

#include "brisna/core/Tilstand.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <gtest/gtest.h>

namespace {

using brisna::Bildemerknad;
using brisna::Bildemerknader;

class BildemerknadTest : public testing_support::TempHome {
protected:
    // The notes file's path follows DataMappe, so the folder is set after the state is reset and
    // before a test body runs. It is also created here, because the tests write the file straight
    // into it.
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::Tilstand().DataMappe = path(QStringLiteral("Data"));
        platform::MakeFolderPath(brisna::Tilstand().DataMappe);
    }

    QString Fil() const { return brisna::BildemerknadFil(); }
};

TEST_F(BildemerknadTest, TheFileLivesInTheDataFolderAndAMissingOneHasNoNotes)
{
    EXPECT_EQ(Fil(), path(QStringLiteral("Data/Bildemerknad.txt")));
    // A file that does not exist reads as an empty list and does not throw, unlike one that exists
    // but cannot be read.
    EXPECT_TRUE(brisna::BildemerknadLes(Fil()).isEmpty());
}

// Text, line breaks, commas and letters beyond ASCII come back as written, in table order.
TEST_F(BildemerknadTest, NotesRoundTripWholeInTheirOrder)
{
    const Bildemerknader merknader = {
        {QStringLiteral("/b/Sommer.JPG"), QStringLiteral("Første linje\nandre, med komma\n\ntredje"),
         QStringLiteral("3")},
        {QStringLiteral("/b/a.png"), QString(200, u'ø'), QStringLiteral("6")},
        {QStringLiteral("/b/mappe"), QStringLiteral("  blanke rundt  "), QStringLiteral("0")},
    };
    brisna::BildemerknadSkriv(Fil(), merknader);
    EXPECT_EQ(brisna::BildemerknadLes(Fil()), merknader);
    // Each field is quoted and a record ends in CR LF, while line breaks inside a note stay a bare
    // LF. The quotes let a comma or line break belong to the text.
    EXPECT_TRUE(readFile(Fil()).startsWith(
        "\"/b/Sommer.JPG\",\"Første linje\nandre, med komma\n\ntredje\",\"3\"\r\n"));
}

// A file cut off inside a record keeps the whole records before it.
TEST_F(BildemerknadTest, AFileEndingInsideARecordKeepsTheRecordsBeforeIt)
{
    // The second record has two of its three fields, so it is dropped whole and not filled up with
    // an empty marker.
    writeFile(QStringLiteral("Data/Bildemerknad.txt"), "\"/a.jpg\",\"en\",\"1\"\r\n\"/b.jpg\",\"to\"\r\n");
    EXPECT_EQ(brisna::BildemerknadLes(Fil()),
              Bildemerknader({{QStringLiteral("/a.jpg"), QStringLiteral("en"), QStringLiteral("1")}}));
}

TEST_F(BildemerknadTest, MarkerTextsThatAreNoMarkerShowMarkerZero)
{
    // Markers run from 0 to 6. Blanks around the number are ignored, so " 2 " gives 2, while 7 and
    // -1 fall outside the range and "2.5" is not a whole number; these give 0.
    const struct {
        const char* tekst;
        int markor;
    } tilfeller[] = {{"0", 0},   {"4", 4}, {"6", 6},  {" 2 ", 2}, {"", 0},
                     {"rød", 0}, {"7", 0}, {"-1", 0}, {"2.5", 0}};
    for (const auto& t : tilfeller)
        EXPECT_EQ(brisna::MerknadMarkor(QString::fromUtf8(t.tekst)), t.markor) << t.tekst;
}

// Paths keep their case: another spelling is another file with no note.
TEST_F(BildemerknadTest, SettingReplacesInPlaceAndAppendsNewPathsLast)
{
    Bildemerknader m = {{"/a.jpg", "en", "1"}, {"/b.jpg", "to", "2"}, {"/c.jpg", "tre", "3"}};
    brisna::MerknadSett(m, QStringLiteral("/b.jpg"), QStringLiteral("ny"), QStringLiteral("5"));
    brisna::MerknadSett(m, QStringLiteral("/B.jpg"), QStringLiteral("stor"), QStringLiteral("0"));
    EXPECT_EQ(
        m,
        Bildemerknader(
            {{"/a.jpg", "en", "1"}, {"/b.jpg", "ny", "5"}, {"/c.jpg", "tre", "3"}, {"/B.jpg", "stor", "0"}}));
    EXPECT_EQ(brisna::MerknadFinn(m, QStringLiteral("/c.jpg")), 2);
    EXPECT_EQ(brisna::MerknadFinn(m, QStringLiteral("/C.jpg")), -1);
    brisna::MerknadFjern(m, QStringLiteral("/a.jpg"));
    // Removing a path without a note changes nothing: four notes less "/a.jpg" leaves three.
    brisna::MerknadFjern(m, QStringLiteral("/finnes-ikke.jpg"));
    EXPECT_EQ(m.size(), 3);
    EXPECT_EQ(m.first().Fil, QStringLiteral("/b.jpg"));
}

// A rename onto a path that had a note: the renamed image's note wins, in its own place.
TEST_F(BildemerknadTest, ARenameCarriesTheNoteAndDropsTheOneOfTheReplacedFile)
{
    Bildemerknader m = {{"/a.jpg", "en", "1"}, {"/b.jpg", "to", "2"}, {"/c.jpg", "tre", "3"}};
    brisna::MerknadFlytt(m, QStringLiteral("/c.jpg"), QStringLiteral("/d.jpg"));
    EXPECT_EQ(m, Bildemerknader({{"/a.jpg", "en", "1"}, {"/b.jpg", "to", "2"}, {"/d.jpg", "tre", "3"}}));
    // "/b.jpg" at index 1 takes over the path "/a.jpg", and the old note at index 0 goes. Keeping
    // both would leave two notes for one path, and a lookup by path could find the wrong one.
    brisna::MerknadFlytt(m, QStringLiteral("/b.jpg"), QStringLiteral("/a.jpg"));
    EXPECT_EQ(m, Bildemerknader({{"/a.jpg", "to", "2"}, {"/d.jpg", "tre", "3"}}));
    // Moving a path that has no note must not create one for the new path.
    brisna::MerknadFlytt(m, QStringLiteral("/x.jpg"), QStringLiteral("/y.jpg"));
    EXPECT_EQ(m.size(), 2);
}

// Two windows that read the file before either saved: each change goes to the file as it is
// then, so both notes stand.
TEST_F(BildemerknadTest, ChangesApplyToTheFileAsItIsSoAnotherWindowsNoteStays)
{
    brisna::BildemerknadSkriv(Fil(), {{"/gammel.jpg", "gammel", "0"}});
    const Bildemerknader forsteVindu = brisna::BildemerknadLes(Fil());
    const Bildemerknader andreVindu = brisna::BildemerknadLes(Fil());
    ASSERT_EQ(forsteVindu, andreVindu);
    brisna::BildemerknadEndre(Fil(),
                              [](Bildemerknader& m) { brisna::MerknadSett(m, "/a.jpg", "fra A", "1"); });
    // The callback gets the list read afresh, already holding "/a.jpg", and the call returns the
    // list as saved, so a window can take it over in place of its old copy.
    const Bildemerknader etter = brisna::BildemerknadEndre(
        Fil(), [](Bildemerknader& m) { brisna::MerknadSett(m, "/b.jpg", "fra B", "2"); });
    const Bildemerknader ventet = {
        {"/gammel.jpg", "gammel", "0"}, {"/a.jpg", "fra A", "1"}, {"/b.jpg", "fra B", "2"}};
    EXPECT_EQ(etter, ventet);
    EXPECT_EQ(brisna::BildemerknadLes(Fil()), ventet);
}

// A notes file that cannot be read is never overwritten by a change.
TEST_F(BildemerknadTest, AFileThatCannotBeReadIsLeftAlone)
{
    // A folder at the file's path makes reading fail even though the path exists. Were that taken
    // for an empty list, the change would be saved over notes that were never read.
    platform::MakeFolderPath(Fil());
    EXPECT_THROW(
        brisna::BildemerknadEndre(Fil(), [](Bildemerknader& m) { brisna::MerknadSett(m, "/a", "x", "0"); }),
        platform::VbError);
    EXPECT_TRUE(platform::IsFolderPath(Fil()));
}

TEST_F(BildemerknadTest, TheFileCannotHoldADoubleQuoteNorANameWhoseBytesAreNotUtf8)
{
    EXPECT_TRUE(brisna::MerknadKanLagres(QStringLiteral("to\nlinjer, 'enkle' sitat")));
    // The double quote delimits the fields in the file, so a text containing one must be refused
    // before saving; single quotes and line breaks are harmless.
    EXPECT_FALSE(brisna::MerknadKanLagres(QStringLiteral("et \"sitat\"")));
    EXPECT_TRUE(brisna::MerknadStiKanLagres(QStringLiteral("/bilder/blåbær.jpg")));
    // The literal is split because b is a hex digit: unsplit, the escape for E5 would swallow the
    // letter after it.
    EXPECT_FALSE(brisna::MerknadStiKanLagres(platform::DecodeFileName("/bilder/bl\xe5"
                                                                      "b\xe6r.jpg")));
}

// The clean-up names the notes whose file or folder is gone, last first.
TEST_F(BildemerknadTest, DeadPathsAreTheNotesWhoseFileOrFolderIsGone)
{
    const QString bilde = writeFile(QStringLiteral("bilder/a.jpg"), "x");
    const QString latin = writeFile(platform::DecodeFileName("bilder/bl\xe5.jpg"), "x");
    // The list mixes two missing paths, at index 0 and 4, with a file, a folder and a file whose
    // name is not UTF-8. The last counts as present only if its path leads back to the same bytes
    // on disk.
    const Bildemerknader m = {{path("borte1.jpg"), "", "0"},
                              {bilde, "", "0"},
                              {path("bilder"), "", "0"},
                              {latin, "", "0"},
                              {path("borte2.jpg"), "", "0"}};
    EXPECT_EQ(brisna::MerknadDode(m), QStringList({path("borte2.jpg"), path("borte1.jpg")}));
}

} // namespace
