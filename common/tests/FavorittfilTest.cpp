/*
 * Checks the favourites file both as bytes on disk and as records read back. FavorittfilSkriv
 * sorts the records, writes four quoted fields a line and returns those it had to leave out;
 * FavorittfilLes returns what the file holds or throws a VbError. Reading is tried on files made
 * by the writer and on one written by hand.
 */
#include "common/Favorittfil.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <gtest/gtest.h>

namespace {

using common::FavorittPost;

class Favorittfil : public testing_support::TempHome {
protected:
    QString fil() const { return path("Data/Favorittmapper.zot"); }

    // Turns a thrown VbError into its number, with 0 when nothing is thrown. An exception of
    // another type passes through and fails the test.
    static int FeilVed(const std::function<void()>& handling)
    {
        try {
            handling();
        } catch (const platform::VbError& feil) {
            return feil.number();
        }
        return 0;
    }
};

TEST_F(Favorittfil, IsWrittenSortedByTheWholeLineWithoutRegardToCase)
{
    // The kind opens the line, so all groups come before all folders, and an empty group sorts
    // ahead of Arbeid. "arbeid" with /k2 and "Arbeid" with /k1 are equal up to the path, which
    // therefore decides and puts /k1 first.
    const QList<FavorittPost> poster = {
        {"2", "Ørnes", "Øvre", "/o"},     {"2", "arbeid", "Kunder", "/k2"}, {"1", "Ørnes", "", ""},
        {"2", "Arbeid", "Kunder", "/k1"}, {"1", "Bilder", "", ""},          {"2", "", "Løs", "/l"},
        {"1", "arbeid", "", ""},          {"2", "Bilder", "Ferie", "/f"},   {"1", "Æbler", "", ""},
    };
    EXPECT_TRUE(common::FavorittfilSkriv(fil(), poster).isEmpty());

    EXPECT_EQ(readFile(fil()), QByteArray("\"1\",\"arbeid\",\"\",\"\"\r\n"
                                          "\"1\",\"Bilder\",\"\",\"\"\r\n"
                                          "\"1\",\"Æbler\",\"\",\"\"\r\n"
                                          "\"1\",\"Ørnes\",\"\",\"\"\r\n"
                                          "\"2\",\"\",\"Løs\",\"/l\"\r\n"
                                          "\"2\",\"Arbeid\",\"Kunder\",\"/k1\"\r\n"
                                          "\"2\",\"arbeid\",\"Kunder\",\"/k2\"\r\n"
                                          "\"2\",\"Bilder\",\"Ferie\",\"/f\"\r\n"
                                          "\"2\",\"Ørnes\",\"Øvre\",\"/o\"\r\n"));
    // Reading keeps the file's order, so the records must match the input only once it is sorted
    // by the same rule.
    QList<FavorittPost> sortert = poster;
    common::FavorittfilSorter(sortert);
    EXPECT_EQ(common::FavorittfilLes(fil()), sortert);
}

TEST_F(Favorittfil, ReadsAnOldFileInTheWindowsCodePageAndStopsAtAShortLastRecord)
{
    // The bytes e5 and f8 are å and ø in the Windows code page but are not valid UTF-8 here. The
    // third record has three of its four fields and is dropped.
    writeFile("Data/Favorittmapper.zot", "\"1\",\"Bl\xe5\",\"\",\"\"\r\n"
                                         "\"2\",\"Bl\xe5\",\"S\xf8r\",\"/s\"\r\n"
                                         "\"2\",\"Bl\xe5\",\"Halv\"\r\n");
    EXPECT_EQ(common::FavorittfilLes(fil()),
              (QList<FavorittPost>{{"1", "Blå", "", ""}, {"2", "Blå", "Sør", "/s"}}));
}

TEST_F(Favorittfil, RecordsTheFormatCannotCarryAreLeftOutAndNamed)
{
    const QString latin1 = "/bilder/" + platform::DecodeFileName("bl\xe5"
                                                                 "b\xe6r");
    const QList<FavorittPost> poster = {{"1", "G", "", ""},
                                        {"2", "G", "Sitat \"x\"", "/a"},
                                        {"2", "G", "Latin", latin1},
                                        {"2", "G", "Grei", "/b"}};
    // A quote inside a field would clash with the quotes around it, and the Latin path has bytes
    // that UTF-8 text cannot hold. The rejected records come back in sorted order, Latin before
    // Sitat, not in the order given.
    EXPECT_EQ(common::FavorittfilSkriv(fil(), poster),
              (QList<FavorittPost>{{"2", "G", "Latin", latin1}, {"2", "G", "Sitat \"x\"", "/a"}}));
    EXPECT_EQ(common::FavorittfilLes(fil()),
              (QList<FavorittPost>{{"1", "G", "", ""}, {"2", "G", "Grei", "/b"}}));
}

TEST_F(Favorittfil, MissingFileOrFolderGiveTheirNumbers)
{
    // In Visual Basic 53 means file not found and 76 path not found: the first call lacks only the
    // file, the second its folder as well.
    EXPECT_EQ(FeilVed([&] { common::FavorittfilLes(fil()); }), 53);
    EXPECT_EQ(FeilVed([&] { common::FavorittfilLes(root() + "/borte/Favorittmapper.zot"); }), 76);
}

} // namespace
