#include "brisna/overview/Oversiktbilder.h"

#include "platform/files/PathCodec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using brisna::Oversiktbilder;

const QString A = QStringLiteral("/bilder/a.png");
const QString B = QStringLiteral("/bilder/b.png");
const QString C = QStringLiteral("/bilder/c.png");
// A name whose bytes are Latin-1, not UTF-8.
const QString Latin = platform::DecodeFileName("/bilder/bl\xe5"
                                               "b\xe6r.png");

// A page of five cells over the whole list: three pictures, one that went away and one under
// a Latin-1 name.
Oversiktbilder Side()
{
    Oversiktbilder bilder;
    bilder.SettListe({A, B, C, Oversiktbilder::Slettet, Latin});
    for (const QString& sti : bilder.Liste())
        bilder.LeggTilSide(sti);
    return bilder;
}

QList<bool> VisesMerket(const Oversiktbilder& bilder)
{
    QList<bool> vist;
    for (int i = 0; i < bilder.Sideantall(); ++i)
        vist << bilder.VisesMerket(i);
    return vist;
}

// What the user does to the marks of a page, and what the marks and captions are after it.
TEST(OversiktbilderTest, MarksFollowTheUsersStepsInTheOrderTheyWereMade)
{
    const struct {
        const char* hva;
        std::function<void(Oversiktbilder&)> steg;
        QStringList merkede;
        QList<bool> vist;
    } tilfeller[] = {
        {"toggle marks and unmarks",
         [](Oversiktbilder& b) {
             EXPECT_TRUE(b.Veksle(0));
             EXPECT_TRUE(b.Veksle(2));
             EXPECT_FALSE(b.Veksle(0));
         },
         {C},
         {false, false, true, false, false}},
        {"a Latin-1 name is marked by its path",
         [](Oversiktbilder& b) { b.Veksle(4); },
         {Latin},
         {false, false, false, false, true}},
        {"a path is marked once",
         [](Oversiktbilder& b) {
             b.Merk(B);
             b.Merk(B);
             b.Merk(A);
         },
         {B, A},
         {true, true, false, false, false}},
        {"a vanished picture takes no mark",
         [](Oversiktbilder& b) {
             EXPECT_FALSE(b.Veksle(3));
             b.Merk(Oversiktbilder::Slettet);
         },
         {},
         {false, false, false, false, false}},
        {"deleted, then marked",
         [](Oversiktbilder& b) {
             b.Veksle(1);
             b.Borte(1, 1);
             EXPECT_FALSE(b.Veksle(1));
             b.MerkSiden();
         },
         {A, C, Latin},
         {true, false, true, false, true}},
        {"the whole page after an earlier mark, in cell order",
         [](Oversiktbilder& b) {
             b.Veksle(2);
             b.MerkSiden();
         },
         {C, A, B, Latin},
         {true, true, true, false, true}},
        {"renamed, the mark goes with the picture",
         [](Oversiktbilder& b) {
             b.Veksle(2);
             b.Veksle(1);
             b.NyttNavn(1, 1, B, QStringLiteral("/bilder/ny.png"));
         },
         {C, QStringLiteral("/bilder/ny.png")},
         {false, true, true, false, false}},
        {"unmarked, one picture leaves the others marked",
         [](Oversiktbilder& b) {
             b.MerkSiden();
             b.Avmerk(B);
         },
         {A, C, Latin},
         {true, false, true, false, true}},
        {"none left after all are taken away",
         [](Oversiktbilder& b) {
             b.MerkSiden();
             b.FjernMerkene();
         },
         {},
         {false, false, false, false, false}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        Oversiktbilder bilder = Side();
        t.steg(bilder);
        EXPECT_EQ(bilder.Merkede(), t.merkede);
        EXPECT_EQ(VisesMerket(bilder), t.vist);
    }
}

// The band shows the pictures it holds as marked without marking them; leaving a picture takes
// its colour and its mark away; once let go it holds none.
TEST(OversiktbilderTest, RubberBandHoldsPicturesUntilLetGo)
{
    Oversiktbilder bilder = Side();
    bilder.Veksle(2);
    for (int i : {0, 1, 2, 3})
        bilder.RammeInn(i);
    EXPECT_EQ(VisesMerket(bilder), (QList<bool>{true, true, true, false, false}));
    EXPECT_EQ(bilder.Merkede(), QStringList{C});

    bilder.RammeUt(2);
    bilder.RammeUt(1);
    EXPECT_EQ(VisesMerket(bilder), (QList<bool>{true, false, false, false, false}));
    EXPECT_TRUE(bilder.Merkede().isEmpty());

    bilder.Merk(bilder.SideSti(0));
    bilder.RammeSlipp();
    EXPECT_EQ(bilder.Merkede(), QStringList{A});
    // Unmarking a picture the band had held leaves it unmarked, not held.
    EXPECT_FALSE(bilder.Veksle(0));
    EXPECT_EQ(VisesMerket(bilder), (QList<bool>{false, false, false, false, false}));
}

// A picture that goes away keeps its cell and its place in the list, says so in its caption,
// and loses its mark; its path may then be marked nowhere on the page.
TEST(OversiktbilderTest, VanishedPictureShowsSoInPageListAndCaption)
{
    Oversiktbilder bilder = Side();
    bilder.Veksle(4);
    bilder.SettMerknadmarkor(4, 3);
    bilder.Borte(4, 4);
    EXPECT_TRUE(bilder.ErBorte(4));
    EXPECT_FALSE(bilder.Virker(4));
    EXPECT_EQ(bilder.Tittel(4), Oversiktbilder::Slettet);
    EXPECT_EQ(bilder.SideSti(4), Oversiktbilder::Slettet);
    EXPECT_EQ(bilder.Merknadmarkor(4), -1);
    EXPECT_EQ(bilder.Liste().value(4), Oversiktbilder::Slettet);
    EXPECT_TRUE(bilder.Merkede().isEmpty());
    EXPECT_EQ(bilder.Tittel(0), QStringLiteral("a.png"));
    EXPECT_EQ(bilder.Tittel(3), Oversiktbilder::Slettet);
    EXPECT_EQ(bilder.SideSti(5), QString());
}

// A page read from the marked pictures counts in another list than the whole one: a picture
// that goes away there, or by its path, takes every entry of its path in the whole list and
// every cell of it on the page, and nothing else.
TEST(OversiktbilderTest, VanishingByPathTakesEveryEntryAndCellOfIt)
{
    const struct {
        const char* hva;
        std::function<QList<int>(Oversiktbilder&)> borte;
        QList<int> celler;
    } tilfeller[] = {
        {"the active cell, its place in the list holding another",
         [](Oversiktbilder& b) {
             b.Borte(0, 0);
             return QList<int>{0};
         },
         {0}},
        {"a marked path", [](Oversiktbilder& b) { return b.Borte(B); }, {0, 2}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        Oversiktbilder bilder;
        bilder.SettListe({A, B, C, B, QStringLiteral("/bilder/b.png.jpg")});
        bilder.Merk(C);
        bilder.Merk(B);
        for (const QString& sti : {B, C, B})
            bilder.LeggTilSide(sti);
        const QList<int> celler = t.borte(bilder);
        EXPECT_EQ(celler, t.celler);
        EXPECT_EQ(bilder.Liste(), (QStringList{A, Oversiktbilder::Slettet, C, Oversiktbilder::Slettet,
                                               QStringLiteral("/bilder/b.png.jpg")}));
        EXPECT_EQ(bilder.Merkede(), QStringList{C});
        // Every cell of the path goes when the path goes; the active one alone goes by itself.
        EXPECT_TRUE(bilder.ErBorte(0));
        EXPECT_EQ(bilder.ErBorte(2), t.celler.contains(2));
        EXPECT_TRUE(bilder.VisesMerket(1));
    }
}

// A rename changes the page's own entry of the list; when another picture stands at that
// place (the page of the marked pictures), every entry of the old path.
TEST(OversiktbilderTest, RenameChangesThePagesEntryOrEveryEntryOfThePath)
{
    const QString ny = platform::DecodeFileName("/bilder/n\xf8kkel.png");
    Oversiktbilder bilder;
    bilder.SettListe({A, B, A});
    bilder.LeggTilSide(A);
    bilder.NyttNavn(0, 2, A, ny);
    EXPECT_EQ(bilder.Liste(), (QStringList{A, B, ny}));
    EXPECT_EQ(bilder.SideSti(0), ny);
    EXPECT_EQ(bilder.Tittel(0), platform::DisplayName(platform::DecodeFileName("n\xf8kkel.png")));

    bilder.NyttNavn(0, 1, ny, C);
    EXPECT_EQ(bilder.Liste(), (QStringList{A, B, C}));
    EXPECT_EQ(bilder.SideSti(0), C);
}

// Sorting gives the window a new order of the list and a fresh page; the marks stay with their
// pictures wherever they land, and on later pages too.
TEST(OversiktbilderTest, SortingKeepsTheMarksWithTheirPictures)
{
    Oversiktbilder bilder;
    bilder.SettListe({A, B, C, Latin});
    for (const QString& sti : bilder.Liste())
        bilder.LeggTilSide(sti);
    bilder.Veksle(3);
    bilder.Veksle(1);

    bilder.SettListe({Latin, C, B, A});
    bilder.TomSide();
    for (const QString& sti : bilder.Liste().mid(0, 2))
        bilder.LeggTilSide(sti);
    EXPECT_EQ(VisesMerket(bilder), (QList<bool>{true, false}));
    bilder.TomSide();
    for (const QString& sti : bilder.Liste().mid(2))
        bilder.LeggTilSide(sti);
    EXPECT_EQ(VisesMerket(bilder), (QList<bool>{true, false}));
    EXPECT_EQ(bilder.SideSti(0), B);
    EXPECT_EQ(bilder.Merkede(), (QStringList{Latin, B}));
}

} // namespace
