/*
 * Opens the favourites popup against real folders and a favourites file in a temporary home. SetUp
 * makes the folders, favorittfil() writes the file and oppsett() bundles its path with the
 * program's settings and error log. The tests then call FavoritterMeny with a mouse button and
 * read the menu's actions back, or listen for the signal that a choice sends. The last test covers
 * the cases where no menu may appear.
 */
#include "common/FavorittPopup.h"

#include "common/CompactPath.h"
#include "platform/ui/Dialogs.h"
#include "platform/testing/TempHome.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::ScopedDialogAnswerer;

class FavorittPopup : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // Must run first, since the folders below are made under root().
        TempHome::SetUp();
        for (const char* mappe : {"Bilder", "Musikk", "Arbeid/Rapporter & notater", "Arbeid/Kunder", "Data"})
            QDir().mkpath(root() + "/" + mappe);
        picker_ = std::make_unique<QWidget>();
        picker_->resize(300, 400);
    }

    common::FavorittOppsett oppsett(const QString& fil) const
    {
        return {fil, "Backup", "frmKatalog", true,
                platform::Feillogg(platform::SikraVariant(root(), 1, 2, 3))};
    }

    // Two groups of Brisna's favourites, one folder of them gone.
    QString favorittfil() const
    {
        // The records are not in menu order: Musikk in Fritid stands before both folders of
        // Arbeid. The menu collects them by group name and keeps the file's order within a group,
        // so Rapporter comes before Kunder. Borte has no folder on disk and is left out.
        const QString r = root();
        const QString tekst = "\"1\",\"Arbeid\",\"\",\"\"\r\n"
                              "\"2\",\"Fritid\",\"Musikk\",\"" +
                              r +
                              "/Musikk/\"\r\n"
                              "\"2\",\"Arbeid\",\"Rapporter\",\"" +
                              r +
                              "/Arbeid/Rapporter & notater/\"\r\n"
                              "\"2\",\"Arbeid\",\"Borte\",\"" +
                              r +
                              "/Borte/\"\r\n"
                              "\"2\",\"Arbeid\",\"Jobb/Kunder\",\"" +
                              r +
                              "/Arbeid/Kunder/\"\r\n"
                              "\"2\",\"Fritid\",\"Bilder\",\"" +
                              r + "/Bilder/\"\r\n";
        return writeFile("Data/Favorittmapper.zot", tekst.toUtf8());
    }

    // Each entry as "text", "(text)" when disabled, "-" for a separator.
    static QStringList beskriv(const QMenu& meny)
    {
        QStringList poster;
        for (const QAction* valg : meny.actions()) {
            if (valg->isSeparator())
                poster.append("-");
            else
                poster.append(valg->isEnabled() ? valg->text() : "(" + valg->text() + ")");
        }
        return poster;
    }

    // Handed to each menu and also the source of the font metrics. The menus are locals of the
    // tests, so they are gone before the fixture destroys this widget.
    std::unique_ptr<QWidget> picker_;
};

TEST_F(FavorittPopup, LeftButtonOffersFolderNamesByGroupWithSeparators)
{
    common::FavorittPopup meny(oppsett(favorittfil()), picker_.get());
    meny.FavoritterMeny(Qt::LeftButton, QPoint(10, 20));
    EXPECT_TRUE(meny.isVisible());
    // The left button shows the favourite's name, not its folder: Rapporter lies in "Rapporter &
    // notater". Of a name with a slash only the last part is shown, so "Jobb/Kunder" becomes
    // Kunder.
    EXPECT_EQ(beskriv(meny), (QStringList{"(Arbeid)", "    Rapporter", "    Kunder", "-", "(Fritid)",
                                          "    Musikk", "    Bilder"}));
    meny.close();
}

TEST_F(FavorittPopup, RightButtonOffersShortenedPathsThatShowTheirAmpersand)
{
    common::FavorittPopup meny(oppsett(favorittfil()), picker_.get());
    meny.FavoritterMeny(Qt::RightButton, QPoint(10, 20));
    const QString rapporter = root() + "/Arbeid/Rapporter & notater/";
    const QString vist = "    " + common::CompactPath(picker_->fontMetrics(), rapporter, 500);
    ASSERT_GE(meny.actions().size(), 2);
    // Entry 0 is the group heading, so 1 is the first folder. Qt takes a single & in an action's
    // text as a shortcut mark and hides it, hence the doubling. The four spaces are added after
    // the path is shortened to 500 pixels.
    EXPECT_EQ(meny.actions()[1]->text(), QString(vist).replace("&", "&&"));
    meny.close();
}

TEST_F(FavorittPopup, ChoosingAFolderHandsOverItsPath)
{
    common::FavorittPopup meny(oppsett(favorittfil()), picker_.get());
    QSignalSpy valgt(&meny, &common::FavorittPopup::mnuFavDrop_Click);
    meny.FavoritterMeny(Qt::LeftButton, QPoint(0, 0));
    // Counted through the menu: Arbeid 0, Rapporter 1, Kunder 2, separator 3, Fritid 4, Musikk 5.
    meny.actions()[5]->trigger();
    ASSERT_EQ(valgt.size(), 1);
    EXPECT_EQ(valgt[0][0].toString(), root() + "/Musikk/");
    meny.actions()[0]->trigger();
    EXPECT_EQ(valgt.size(), 1) << "a group heading leads nowhere";
    meny.close();
}

TEST_F(FavorittPopup, EveryOpeningReadsTheFileAnew)
{
    const QString fil = favorittfil();
    common::FavorittPopup meny(oppsett(fil), picker_.get());
    meny.FavoritterMeny(Qt::LeftButton, QPoint(0, 0));
    meny.close();
    // The favourites file still names Bilder; only the folder goes. The same menu object must then
    // drop that entry, and must not pile new entries on top of those from the first opening.
    QDir(root() + "/Bilder").removeRecursively();
    meny.FavoritterMeny(Qt::LeftButton, QPoint(0, 0));
    EXPECT_EQ(beskriv(meny),
              (QStringList{"(Arbeid)", "    Rapporter", "    Kunder", "-", "(Fritid)", "    Musikk"}));
    meny.close();
}

TEST_F(FavorittPopup, NothingToOfferShowsNoMenu)
{
    const struct {
        const char* navn;
        QByteArray fil; // empty: no file at all
        int sporsmal;   // boxes shown
    } tilfeller[] = {
        {"no favourites file", {}, 1},
        {"only groups", "\"1\",\"Arbeid\",\"\",\"\"\r\n", 0},
        {"every folder gone", "\"2\",\"Arbeid\",\"Borte\",\"/finnes/ikke/\"\r\n", 0},
    };
    for (const auto& t : tilfeller) {
        const QString fil = root() + "/Data/Favorittmapper.zot";
        // The rows share one home, so the file of the previous row has to go first; an empty fil
        // then leaves none in place.
        QFile::remove(fil);
        if (!t.fil.isEmpty())
            writeFile("Data/Favorittmapper.zot", t.fil);
        // Made anew for each row, so that the number of questions counts only this row's boxes.
        ScopedDialogAnswerer svar;
        common::FavorittPopup meny(oppsett(fil), picker_.get());
        meny.FavoritterMeny(Qt::LeftButton, QPoint(0, 0));
        EXPECT_FALSE(meny.isVisible()) << t.navn;
        EXPECT_TRUE(meny.actions().isEmpty()) << t.navn;
        // Stops the test on a wrong count, so questions()[0] below is not read from an empty list.
        ASSERT_EQ(svar->questions().size(), t.sporsmal) << t.navn;
        if (t.sporsmal > 0) {
            EXPECT_EQ(svar->questions()[0].text,
                      "Det er ikke opprettet noen favorittmapper ennå, dette gjøres i Brisna.");
        }
    }
}

} // namespace
