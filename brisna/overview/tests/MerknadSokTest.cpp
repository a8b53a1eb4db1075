/*
 * Checks the search in picture notes at three levels: whether one note matches a text, which rows
 * of a note table match, and how earlier search texts are stored. The matching tests feed rows of
 * note, search text and expected answer through one helper, which fixes the two search switches
 * for a whole table. The history tests write numbered settings keys and read them back as a list,
 * so the order of their calls matters.
 */
#include "brisna/overview/MerknadSok.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

using brisna::MerknadTreff;

struct Tilfelle {
    // Both texts are read as UTF-8, which the rows with å and ø depend on.
    const char* merknad;
    const char* sok;
    bool treff;
};

// Runs each row with the same two switches. EXPECT lets the remaining rows run after a failure,
// and the message quotes note and search text because rows carry no name.
void Sjekk(const QList<Tilfelle>& tilfeller, bool bDelAvOrd, bool bAlleOrd)
{
    for (const Tilfelle& t : tilfeller)
        EXPECT_EQ(MerknadTreff(QString::fromUtf8(t.merknad), QString::fromUtf8(t.sok), bDelAvOrd, bAlleOrd),
                  t.treff)
            << "«" << t.merknad << "» / «" << t.sok << "»";
}

TEST(MerknadSokTest, PartOfWordFindsTheTextAnywhereWithoutRegardToCase)
{
    // The last row's search text does not occur in its note and still hits: this entry stands for
    // showing all notes.
    Sjekk({{"Nye biler på rad", "bil", true},
           {"Bilde fra ferien", "bil", true},
           {"en racerbil", "bil", true},
           {"BIL", "bil", true},
           {"sykkel", "bil", false},
           // The whole text, comma and all, must stand in the note.
           {"katt,hund", "katt,hund", true},
           {"katt og hund", "katt,hund", false},
           {"hva som helst", "[ Vis alle bilder med merknad ]", true}},
          true, false);
}

TEST(MerknadSokTest, WholeWordCountsOnlyWhereTheCharactersAroundItFit)
{
    // The characters before and after are judged as a pair. "(" passes with ")" and "-" passes
    // with a blank, but neither passes with "." after the word, although "min bil." does with a
    // blank in front.
    Sjekk({{"en bil her", "bil", true},
           {"bil", "bil", true},
           {"min bil.", "bil", true},
           {"Bil: rød", "bil", true},
           {"en (bil) der", "bil", true},
           {"bil/båt", "bil", true},
           {"bil-tur", "bil", true},
           {"bil_1", "bil", true},
           {"bil?", "bil", true},
           {"bil!", "bil", true},
           {"-bil er", "bil", true},
           {"nye biler", "bil", false},
           {"en racerbil", "bil", false},
           {"rød,bil", "bil", false},
           {"(bil.", "bil", false},
           {"-bil.", "bil", false},
           // Only the first place is tested: bil inside bilde hides the whole word later.
           {"bilde av en bil", "bil", false},
           {"sykkel", "bil", false}},
          false, false);
}

// The words are cut at the commas as typed: a blank after a comma stays in front of the word,
// so the character before that blank must fit.
TEST(MerknadSokTest, SeveralWordsNeedOneOrWithAllWordsEveryOne)
{
    // With "katt, hund" the second word is " hund": in "en hund" it follows an "n" and fails,
    // while in " hund" it begins the note and passes.
    const QList<Tilfelle> enHolder = {{"en katt", "katt,hund", true},      {"en hund", "katt,hund", true},
                                      {"katt og hund", "katt,hund", true}, {"ku", "katt,hund", false},
                                      {"hund", "katt, hund", false},       {"en hund", "katt, hund", false},
                                      {" hund", "katt, hund", true}};
    Sjekk(enHolder, false, false);
    // The order of the words in the note is free, as "hund og katt." shows. "katt og hund" fails
    // for "katt, hund" because " hund" follows a "g".
    const QList<Tilfelle> alle = {{"en katt", "katt,hund", false},       {"en hund", "katt,hund", false},
                                  {"katt og hund", "katt,hund", true},   {"hund og katt.", "katt,hund", true},
                                  {"katt og hund", "katt, hund", false}, {"katt,hund", "katt, hund", false}};
    Sjekk(alle, false, true);
}

TEST(MerknadSokTest, HitsAreThePlacesOfTheMatchingNotesInTableOrder)
{
    const brisna::Bildemerknader merknader = {{"/a.jpg", "en bil", "0"},
                                              {"/b.jpg", "en båt", "1"},
                                              {"/c.jpg", "biler", "2"},
                                              {"/d.jpg", "BIL", "3"}};
    EXPECT_EQ(brisna::MerknadSokTreff(merknader, QStringLiteral("bil"), true, false),
              QList<qsizetype>({0, 2, 3}));
    // "biler" drops out because an "e" follows "bil"; "BIL" stays, since whole words ignore case
    // too.
    EXPECT_EQ(brisna::MerknadSokTreff(merknader, QStringLiteral("bil"), false, false),
              QList<qsizetype>({0, 3}));
    EXPECT_TRUE(brisna::MerknadSokTreff(merknader, QStringLiteral("fly"), true, false).isEmpty());
}

class MerknadSokHistorikkTest : public testing_support::TempHome {};

// A text is stored once, whatever its case; after the history is emptied the next text is "1".
TEST_F(MerknadSokHistorikkTest, ATextIsStoredOnceAndAnEmptiedHistoryStartsAtKeyOne)
{
    EXPECT_TRUE(brisna::MerknadSokHistorikk().isEmpty());
    const QStringList kjente = {brisna::VisAlleMerknader, QStringLiteral("Sommer")};
    EXPECT_FALSE(brisna::MerknadSokLagre(QStringLiteral("sommer"), kjente, 2));
    EXPECT_FALSE(brisna::MerknadSokLagre(QStringLiteral("[ vis alle bilder med merknad ]"), kjente, 2));
    // An empty text is refused; stored, it would end the history at its key.
    EXPECT_FALSE(brisna::MerknadSokLagre(QString(), kjente, 2));
    // The list of known texts only guards against repeats, so "Sommer" must be stored under key 1
    // itself. Otherwise "katt" under key 2 would lie behind a gap and not be read.
    brisna::Lagre(brisna::innstilling::MerknadSok(1), QStringLiteral("Sommer"));
    EXPECT_TRUE(brisna::MerknadSokLagre(QStringLiteral("katt"), kjente, 2));
    EXPECT_EQ(brisna::MerknadSokHistorikk(), QStringList({QStringLiteral("Sommer"), QStringLiteral("katt")}));

    brisna::MerknadSokTom(3);
    EXPECT_TRUE(brisna::MerknadSokHistorikk().isEmpty());
    EXPECT_TRUE(brisna::MerknadSokLagre(QStringLiteral("hund"), {brisna::VisAlleMerknader}, 1));
    EXPECT_EQ(brisna::Les(brisna::innstilling::MerknadSok(1)), QStringLiteral("hund"));
    // Key 2 held "katt" before the emptying. Were it left, it would return to the history as soon
    // as key 1 was filled again.
    EXPECT_EQ(brisna::Les(brisna::innstilling::MerknadSok(2)), QString());
}

// Reading stops at the first gap.
TEST_F(MerknadSokHistorikkTest, TheHistoryEndsAtTheFirstMissingOrEmptyKey)
{
    brisna::Lagre(brisna::innstilling::MerknadSok(1), QStringLiteral("en"));
    brisna::Lagre(brisna::innstilling::MerknadSok(2), QStringLiteral("to"));
    // Key 3 is left out, so "fire" is stored but not reached.
    brisna::Lagre(brisna::innstilling::MerknadSok(4), QStringLiteral("fire"));
    EXPECT_EQ(brisna::MerknadSokHistorikk(), QStringList({QStringLiteral("en"), QStringLiteral("to")}));
}

} // namespace
