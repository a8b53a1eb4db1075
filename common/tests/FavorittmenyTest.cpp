/*
 * Checks the two steps behind the favourites menu without opening one. FavoritterLes reads the
 * file named in the setup, keeps the favourites whose folders exist and orders them by group;
 * FavorittMenyPoster turns that list into headings, folders and separators, worded by mouse
 * button. The fixture makes the folders and the file under a temporary home. Tests that read
 * favourites hold a ScopedDialogAnswerer, which records the message boxes so that they can be
 * counted and compared.
 */
#include "common/Favorittmeny.h"

#include "common/CompactPath.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

using platform::ScopedDialogAnswerer;
using Slag = common::FavorittMenyPost::Slag;

class Favorittmeny : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        for (const char* mappe : {"Bilder", "Musikk", "Arbeid/Rapporter", "Arbeid/Kunder", ".skjult"})
            QDir().mkpath(mappe_(mappe));
        // An ordinary file, named by one of the favourites, to show that a path which exists but
        // is no folder is passed over.
        writeFile("vanlig.txt", "x");
    }

    QString mappe_(const QString& navn) const { return root() + "/" + navn; }

    // The flag says whether a missing folder for the favourites file is reported as an error; it
    // is on unless a test turns it off.
    common::FavorittOppsett oppsett(const QString& fil, bool loggManglendeMappe = true) const
    {
        return {fil, "Backup", "frmKatalog", loggManglendeMappe,
                platform::Feillogg(platform::SikraVariant(root(), 1, 2, 3))};
    }

    // Brisna's favourites file: groups first, then folders, sorted as Brisna writes it.
    QString favorittfil() const
    {
        const QString r = root();
        // Three records must not come out as favourites: Slettet, whose folder is gone, En fil,
        // which is a file, and "Ikke en mappe", whose path exists but whose first field is 1, the
        // mark of a group. The hidden folder .skjult does count.
        const QString tekst = "\"1\",\"arbeid\",\"\",\"\"\r\n"
                              "\"1\",\"Fritid\",\"\",\"\"\r\n"
                              "\"2\",\"arbeid\",\"Rapporter\",\"" +
                              r +
                              "/Arbeid/Rapporter/\"\r\n"
                              "\"2\",\"arbeid\",\"Slettet\",\"" +
                              r +
                              "/Borte/\"\r\n"
                              "\"2\",\"Arbeid\",\"Kunder\",\"" +
                              r +
                              "/Arbeid/Kunder\"\r\n"
                              "\"2\",\"Fritid\",\"Musikk\",\"" +
                              r +
                              "/Musikk/\"\r\n"
                              "\"2\",\"Fritid\",\"En fil\",\"" +
                              r +
                              "/vanlig.txt\"\r\n"
                              "\"2\",\"Fritid\",\"Skjult\",\"" +
                              r +
                              "/.skjult\"\r\n"
                              "\"2\",\"Bilder\",\"Mine/Bilder\",\"" +
                              r +
                              "/Bilder/\"\r\n"
                              "\"1\",\"Bilder\",\"Ikke en mappe\",\"" +
                              r + "/Musikk/\"\r\n";
        return writeFile("Data/Favorittmapper.zot", tekst.toUtf8());
    }

    static QStringList beskriv(const QList<common::Favoritt>& favoritter)
    {
        QStringList tekster;
        for (const common::Favoritt& f : favoritter)
            tekster.append(f.gruppe + "|" + f.navn + "|" + f.sti);
        return tekster;
    }
};

TEST_F(Favorittmeny, ReadsTheFoldersThatExistGroupedWithoutRegardToCase)
{
    ScopedDialogAnswerer svar;
    const QString r = root();
    // Bilder stands after Fritid in the file but comes before it here, as the groups are sorted.
    // Within arbeid/Arbeid the file's order stays, Rapporter before Kunder. The paths keep their
    // spelling, with or without a slash at the end.
    EXPECT_EQ(beskriv(common::FavoritterLes(oppsett(favorittfil()))),
              QStringList({"arbeid|Rapporter|" + r + "/Arbeid/Rapporter/",
                           "Arbeid|Kunder|" + r + "/Arbeid/Kunder", "Bilder|Mine/Bilder|" + r + "/Bilder/",
                           "Fritid|Musikk|" + r + "/Musikk/", "Fritid|Skjult|" + r + "/.skjult"}));
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(Favorittmeny, AFileInAFolderWhoseNameIsNotUtf8IsRead)
{
    ScopedDialogAnswerer svar;
    // The byte f8 alone is not valid UTF-8, so the folder name goes through DecodeFileName to a
    // string that can still be turned back into the same byte on disk.
    const QString mappe = platform::DecodeFileName("m\xf8");
    const QString fil = writeFile(mappe + "/Favorittmapper.zot",
                                  "\"2\",\"Fritid\",\"Musikk\",\"" + root().toUtf8() + "/Musikk/\"\r\n");
    EXPECT_EQ(beskriv(common::FavoritterLes(oppsett(fil))),
              QStringList({"Fritid|Musikk|" + root() + "/Musikk/"}));
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(Favorittmeny, MissingFileTellsThatNoFavouritesExistYet)
{
    ScopedDialogAnswerer svar;
    // Only the file is missing here, as root() itself exists. That is taken as a normal first use
    // and gives an information box, unlike the missing folder tested further down.
    EXPECT_TRUE(common::FavoritterLes(oppsett(root() + "/Favorittmapper.zot")).isEmpty());
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].text,
              "Det er ikke opprettet noen favorittmapper ennå, dette gjøres i Brisna.");
    EXPECT_EQ(svar->questions()[0].title, "Backup");
    EXPECT_EQ(svar->questions()[0].style, platform::vbInformation);
}

TEST_F(Favorittmeny, ShortLastRecordKeepsWhatCameBefore)
{
    // The second record breaks off after two fields. The complete one before it is still returned,
    // and no box is shown.
    const QString fil =
        writeFile("f.zot", ("\"2\",\"G\",\"Musikk\",\"" + root() + "/Musikk\"\r\n\"2\",\"G\"\r\n").toUtf8());
    ScopedDialogAnswerer svar;
    EXPECT_EQ(beskriv(common::FavoritterLes(oppsett(fil))), QStringList{"G|Musikk|" + root() + "/Musikk"});
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(Favorittmeny, OtherFailuresAreLoggedOrPassedOverAsTheProgramSays)
{
    // The flag covers only a missing folder, error 76. The last row has it off and is logged all
    // the same, because a folder in the file's place gives another error, 75.
    const struct {
        const char* navn;
        QString fil;
        bool loggManglendeMappe;
        int loggetNr; // 0: nothing logged
    } tilfeller[] = {
        {"missing folder, Sikra", root() + "/borte/Favorittmapper.zot", true, 76},
        {"missing folder, Ulvar", root() + "/borte/Favorittmapper.zot", false, 0},
        {"a folder in the file's place", mappe_("Bilder"), false, 75},
    };
    for (const auto& t : tilfeller) {
        // The log would otherwise still hold the entry of the previous row, and the row that
        // expects nothing logged would fail.
        QFile::remove(root() + "/Error_Backup.txt");
        ScopedDialogAnswerer svar;
        EXPECT_TRUE(common::FavoritterLes(oppsett(t.fil, t.loggManglendeMappe)).isEmpty()) << t.navn;
        const QString logg = QString::fromUtf8(readFile(root() + "/Error_Backup.txt"));
        if (t.loggetNr == 0) {
            EXPECT_TRUE(logg.isEmpty()) << t.navn;
            EXPECT_TRUE(svar->questions().isEmpty()) << t.navn;
            continue;
        }
        // The log's file name carries "Backup" and its module line "frmKatalog", both taken from
        // oppsett(); the procedure name is the same whichever form asks.
        EXPECT_TRUE(logg.contains(QStringLiteral("Feil nr: %1\r\n").arg(t.loggetNr))) << t.navn;
        EXPECT_TRUE(logg.contains("Modul: frmKatalog\r\nProsedyre: General_FavoritterLes\r\n")) << t.navn;
        ASSERT_EQ(svar->questions().size(), 1) << t.navn;
        EXPECT_EQ(svar->questions()[0].style, platform::vbCritical) << t.navn;
    }
}

TEST_F(Favorittmeny, MenuHasAHeadingPerGroupAndSeparatorsBetweenGroups)
{
    ScopedDialogAnswerer svar;
    const QList<common::Favoritt> favoritter = common::FavoritterLes(oppsett(favorittfil()));
    const QFontMetrics metrics(QApplication::font());

    const QList<common::FavorittMenyPost> venstre =
        common::FavorittMenyPoster(favoritter, Qt::LeftButton, metrics);
    QStringList tekster;
    // Each entry becomes its kind as a number and its text: 0 is a heading, 1 a folder and 2 a
    // separator. Reordering the values of Slag would therefore break the expected list.
    for (const common::FavorittMenyPost& post : venstre)
        tekster.append(QString::number(static_cast<int>(post.slag)) + ":" + post.tekst);
    // Sorting ignores case but headings do not: arbeid and Arbeid stand next to each other and
    // still get a heading each. "Mine/Bilder" is shown by its last part only.
    EXPECT_EQ(tekster,
              QStringList({"0:arbeid", "1:    Rapporter", "2:-", "0:Arbeid", "1:    Kunder", "2:-",
                           "0:Bilder", "1:    Bilder", "2:-", "0:Fritid", "1:    Musikk", "1:    Skjult"}));
    // The text is shortened for show, while sti carries the whole path that a choice needs. Index
    // 7 is the folder under the heading Bilder at 6; a heading has no path.
    EXPECT_EQ(venstre[1].sti, root() + "/Arbeid/Rapporter/");
    EXPECT_EQ(venstre[7].sti, root() + "/Bilder/");
    EXPECT_TRUE(venstre[0].sti.isEmpty());

    const QList<common::FavorittMenyPost> hoyre =
        common::FavorittMenyPoster(favoritter, Qt::RightButton, metrics);
    // Both lists are walked by one index below, so unequal lengths must stop the test here.
    ASSERT_EQ(hoyre.size(), venstre.size());
    for (qsizetype i = 0; i < hoyre.size(); ++i) {
        EXPECT_EQ(hoyre[i].slag, venstre[i].slag);
        EXPECT_EQ(hoyre[i].sti, venstre[i].sti);
        // The button changes nothing but the text of the folders; kinds, order and paths are the
        // same for both.
        if (hoyre[i].slag == Slag::Mappe) {
            EXPECT_EQ(hoyre[i].tekst, "    " + common::CompactPath(metrics, hoyre[i].sti, 500));
        }
    }
}

TEST_F(Favorittmeny, RightButtonShowsLongPathsShortenedTo500Pixels)
{
    // Eight levels of 32 characters make 256 characters between Arkiv and Siste, far more than the
    // menu has room for.
    const QString dyp =
        root() + "/Arkiv" + QString("/en_lang_mappe_med_et_langt_navn").repeated(8) + "/Siste";
    QDir().mkpath(dyp);
    const QString fil = writeFile("f.zot", ("\"2\",\"G\",\"Siste\",\"" + dyp + "\"\r\n").toUtf8());
    const QFontMetrics metrics(QApplication::font());
    // Makes sure the path really is too wide in the font in use, as the test would otherwise say
    // nothing about shortening.
    ASSERT_GT(metrics.horizontalAdvance(dyp), 500);

    const QList<common::FavorittMenyPost> poster =
        common::FavorittMenyPoster(common::FavoritterLes(oppsett(fil)), Qt::RightButton, metrics);
    // One heading for the group G and one folder, so the folder is entry 1.
    ASSERT_EQ(poster.size(), 2);
    const QString tekst = poster[1].tekst;
    EXPECT_TRUE(tekst.startsWith("    " + root().left(4))) << tekst.toStdString();
    EXPECT_TRUE(tekst.endsWith(".../Siste")) << tekst.toStdString();
    // Skips the four spaces of the indent, which are not part of the 500 pixels.
    EXPECT_LE(metrics.horizontalAdvance(tekst.mid(4)), 500);
    EXPECT_EQ(poster[1].sti, dyp);
}

TEST_F(Favorittmeny, NoFolderGivesNoEntry)
{
    // The group has its own record, but its only folder does not exist.
    const QString fil = writeFile(
        "f.zot", ("\"1\",\"G\",\"\",\"\"\r\n\"2\",\"G\",\"Borte\",\"" + root() + "/borte\"\r\n").toUtf8());
    ScopedDialogAnswerer svar;
    const QList<common::Favoritt> favoritter = common::FavoritterLes(oppsett(fil));
    EXPECT_TRUE(favoritter.isEmpty());
    // An empty list gives no entries whatever, so a group left without folders does not show up as
    // a lone heading.
    EXPECT_TRUE(
        common::FavorittMenyPoster(favoritter, Qt::LeftButton, QFontMetrics(QApplication::font())).isEmpty());
}

} // namespace
