/*
 * Checks how lists of picture paths are compared: which candidates occur in every given list,
 * which occur in one list, and how a single entry is removed. The cross-check runs from a table,
 * each row giving candidates, lists and the expected result; the second test calls the smaller
 * helpers on one shared list. Both use a file name that is not valid UTF-8, so a comparison that
 * lost the raw byte would show.
 */
#include "brisna/overview/Bildelistesjekk.h"

#include "platform/files/PathCodec.h"

#include <gtest/gtest.h>

namespace {

namespace sjekk = brisna::bildelistesjekk;

// The lone byte F8 is not valid UTF-8, so the name must go through the file name decoder; a plain
// literal could not carry it.
const QString latin = platform::DecodeFileName(QByteArrayLiteral("/b/s\xf8t.jpg"));

// Whole entries only: a path that begins or ends another entry is another file, and the case
// of a letter makes another file too.
TEST(BildelistesjekkTest, CrossCheckKeepsWhatEveryListHoldsOnceInOrder)
{
    // The result keeps the candidate's own spelling: "/g//1.jpg" matches "/g/1.jpg" in the list
    // yet comes back with its double slash.
    const struct {
        const char* hva;
        QStringList kandidater;
        QList<QStringList> lister;
        QStringList felles;
    } tilfeller[] = {
        {"both", {"/a/1.jpg", "/a/2.jpg"}, {{"/a/2.jpg", "/a/1.jpg"}, {"/a/1.jpg"}}, {"/a/1.jpg"}},
        {"beginning or end of an entry", {"/a/1.jpg"}, {{"/a/1.jpg"}, {"/a/1.jpg2", "/x/a/1.jpg"}}, {}},
        {"case", {"/a/B.jpg"}, {{"/a/B.jpg"}, {"/a/b.jpg"}}, {}},
        {"first of equal kept", {"/c.jpg", "/d.jpg", "/c.jpg"}, {{"/d.jpg", "/c.jpg"}}, {"/c.jpg", "/d.jpg"}},
        {"Latin-1 name", {latin, "/b/sot.jpg"}, {{latin}, {"/b/sot.jpg", latin}}, {latin}},
        {"no lists", {"/e.jpg", "/f.jpg", "/e.jpg"}, {}, {"/e.jpg", "/f.jpg"}},
        {"separators cleaned",
         {"/g//1.jpg", "/g/2.jpg"},
         {{"/g/1.jpg", "/g//2.jpg/"}},
         {"/g//1.jpg", "/g/2.jpg"}},
        // Twice in the second list still makes two lists of three, never three.
        {"in the first and the last list only",
         {"/h.jpg", "/i.jpg"},
         {{"/h.jpg", "/i.jpg"}, {"/h.jpg", "/h.jpg", "/i.jpg"}, {"/i.jpg"}},
         {"/i.jpg"}},
        {"one list", {"/j.jpg", "/k.jpg"}, {{"/k.jpg", "/k.jpg"}}, {"/k.jpg"}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        EXPECT_EQ(sjekk::KryssSjekk(t.kandidater, t.lister), t.felles);
    }
}

TEST(BildelistesjekkTest, FoundAndRemoveFirstCompareWholeEntries)
{
    const QStringList liste = {"/a/1.jpg", "/x/a/2.jpg", latin, "/a/1.jpg"};
    // "/a/1.jpg" stands twice in the list but is returned once, and "/a/2.jpg" is not found
    // although "/x/a/2.jpg" ends with it.
    EXPECT_EQ(sjekk::Funnet({"/a/2.jpg", "/a/1.jpg", latin}, liste), (QStringList{"/a/1.jpg", latin}));
    EXPECT_TRUE(sjekk::Inneholder(liste, latin));
    EXPECT_FALSE(sjekk::Inneholder(liste, "/a/1.jp"));

    QStringList endret = liste;
    EXPECT_TRUE(sjekk::FjernForste(endret, "/a/1.jpg"));
    EXPECT_EQ(endret, (QStringList{"/x/a/2.jpg", latin, "/a/1.jpg"}));
    // A failed removal returns false and leaves the three remaining entries as they were.
    EXPECT_FALSE(sjekk::FjernForste(endret, "/a/2.jpg"));
    EXPECT_EQ(endret.size(), 3);
}

} // namespace
