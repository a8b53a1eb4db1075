/*
 * Drives the folder picker through its own controls: the tests open it on real folders under a
 * temporary root, move its tree, click its buttons and read back the result code, the chosen path
 * and the change flag. What it shows and stores is checked too: the shortened path in the status
 * bar, the layout in pixels, the saved window place and the favourites menu. Controls are looked
 * up by object name, so renaming one in the dialog breaks these tests. A picker must be shown
 * before it is clicked, which the fixture's opening helper sees to.
 */
#include "sikra/frmKatalog.h"

#include "sikra/Utseende.h"
#include "sikra/tests/Vinduhjelp.h"

#include "common/CompactPath.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Format.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>

namespace {

using platform::ScopedDialogAnswerer;
using sikra::frmKatalog;
using sikra_test::Finn;
using sikra_test::Klikk;

class frmKatalogTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // The base goes first because the folders below are made under root().
        TempHome::SetUp();
        // mkpath also makes missing parents, so "Foto/Ferie" yields the "Foto" that several tests
        // start in.
        for (const char* mappe : {"Foto/Ferie", "Foto/Jul", "Musikk"})
            QDir().mkpath(root() + "/" + mappe);
    }

    static std::unique_ptr<frmKatalog> apne(const QString& start, bool favoritter = false)
    {
        // With no parent widget the unique_ptr is the sole owner, so the picker is destroyed at
        // the end of the test's scope.
        auto velger = std::make_unique<frmKatalog>(start, favoritter, nullptr);
        sikra_test::Vis(*velger);
        return velger;
    }

    static zqTree* tre(const frmKatalog& v) { return Finn<zqTree>(v, "zqTree1"); }
    static QString innstilling(const char* nokkel)
    {
        // The default is no number, so a value that was never saved cannot pass for a stored one.
        return platform::GetSetting("Backup", "KatalogVindu", QLatin1String(nokkel), "<ingen>");
    }
};

TEST_F(frmKatalogTest, OkReturnsTheTreesFolderEndingInASlash)
{
    // The second row starts with a trailing slash and the third without, yet both results end in
    // exactly one. The last row starts in a folder that was never made and must still let the tree
    // move to an existing one.
    const struct {
        const char* navn;
        QString start; // empty: the program folder
        QString valgt; // empty: the start folder
        QString katalogValg;
        bool endret;
    } tilfeller[] = {
        {"the program folder", {}, {}, platform::ProgramFolder() + "/", false},
        {"the start folder again", root() + "/Foto/", {}, root() + "/Foto/", false},
        {"another folder", root() + "/Foto", root() + "/Musikk", root() + "/Musikk/", true},
        {"a start folder that is gone", root() + "/Borte/", root() + "/Foto/Jul", root() + "/Foto/Jul/",
         true},
    };
    for (const auto& t : tilfeller) {
        const auto velger = apne(t.start);
        // An empty valgt leaves the tree where opening put it, so OK is then clicked without any
        // move.
        if (!t.valgt.isEmpty())
            tre(*velger)->setGoToPath(t.valgt);
        Klikk(Finn<zqCommand>(*velger, "zqbOk"));
        EXPECT_EQ(velger->result(), QDialog::Accepted) << t.navn;
        EXPECT_EQ(velger->KatalogValg(), t.katalogValg) << t.navn;
        EXPECT_EQ(velger->MappeEndret(), t.endret) << t.navn;
    }
}

// "Datamaskin", the computer root, is no folder: OK is off there and on again on a folder.
TEST_F(frmKatalogTest, TheComputerRootCannotBePicked)
{
    const auto velger = apne(root() + "/Foto");
    auto* ok = Finn<zqCommand>(*velger, "zqbOk");
    // A rebuild of the tree that a change of the volumes asks for may pass the root first.
    EXPECT_TRUE(QTest::qWaitFor([ok] { return ok->isEnabled(); }, 20000));

    tre(*velger)->setGoToPath("r1");
    // Stops the test if the move did not happen, since the checks on OK below only mean something
    // on the root.
    ASSERT_EQ(tre(*velger)->Path(), "r1");
    EXPECT_FALSE(ok->isEnabled());
    Klikk(ok);
    EXPECT_TRUE(velger->isVisible()) << "OK does nothing on the computer root";
    // 0 is also QDialog::Rejected, so it is the visibility check above that tells an ignored click
    // from a closed dialog.
    EXPECT_EQ(velger->result(), 0);

    tre(*velger)->setGoToPath(root() + "/Musikk");
    EXPECT_TRUE(ok->isEnabled());
    Klikk(ok);
    EXPECT_EQ(velger->KatalogValg(), root() + "/Musikk/");
}

TEST_F(frmKatalogTest, CancelReturnsNothing)
{
    const auto velger = apne(root() + "/Foto");
    // The start folder comes back as it was given, without the slash that OK adds.
    EXPECT_EQ(velger->KatalogValg(), root() + "/Foto") << "while open: the folder as loaded";
    tre(*velger)->setGoToPath(root() + "/Musikk");
    Klikk(Finn<zqCommand>(*velger, "zqbAvbryt"));
    EXPECT_EQ(velger->result(), QDialog::Rejected);
    // The tree had moved to Musikk, but cancelling drops that choice and the change flag with it.
    EXPECT_EQ(velger->KatalogValg(), "");
    EXPECT_FALSE(velger->MappeEndret());
}

TEST_F(frmKatalogTest, TheStatusBarShowsTheSelectedFolderShortened)
{
    const auto velger = apne(root() + "/Foto/Ferie");
    const zqShadeBox* status = Finn<zqShadeBox>(*velger, "shbStatus");
    // The width is read at each call, so the expected text follows the resize further down.
    const auto forventet = [&](const QString& sti) {
        return common::CompactPath(velger->fontMetrics(), sti, status->width() - 10);
    };
    EXPECT_EQ(status->Text(), forventet(root() + "/Foto/Ferie"));
    tre(*velger)->setGoToPath(root() + "/Musikk");
    EXPECT_EQ(status->Text(), forventet(root() + "/Musikk"));
    velger->resize(150, 300);
    EXPECT_EQ(status->Text(), forventet(root() + "/Musikk"));
    // Proves that shortening took place at 150 pixels; the comparison above would also hold if
    // both sides were the full path.
    EXPECT_LT(status->Text().size(), (root() + "/Musikk").size());
}

TEST_F(frmKatalogTest, KeepsItsPlaceAndSizeAndLaysOutItsControls)
{
    // Declared outside the block so that the position outlives the first picker, which is
    // destroyed before the settings are read.
    QPoint plass;
    {
        const auto velger = apne({});
        EXPECT_EQ(velger->pos(), QPoint(0, 0));
        // 15 twips make a pixel: 4125 / 15 = 275 and 5700 / 15 = 380.
        EXPECT_EQ(velger->size(), QSize(275, 380)) << "4125 x 5700 twips";
        EXPECT_EQ(velger->windowTitle(), "Velg mappe");
        velger->setGeometry(30, 45, 400, 500);
        EXPECT_EQ(tre(*velger)->geometry(), QRect(1, 29, 398, 395));
        // OK spans x 250 to 320 and Cancel 325 to 395, which leaves 5 pixels between them and 5 to
        // the right edge.
        EXPECT_EQ(Finn<zqCommand>(*velger, "zqbOk")->geometry(), QRect(400 - 150, 500 - 58, 70, 30));
        EXPECT_EQ(Finn<zqCommand>(*velger, "zqbAvbryt")->geometry(), QRect(400 - 75, 500 - 58, 70, 30));
        EXPECT_EQ(Finn<zqTButton>(*velger, "zqbKatalog(0)")->pos(), QPoint(400 - 48, 3));
        EXPECT_EQ(Finn<zqTButton>(*velger, "zqbKatalog(1)")->pos(), QPoint(400 - 26, 3));
        EXPECT_EQ(Finn<zqShadeBox>(*velger, "shbStatus")->geometry(), QRect(0, 480, 400, 20));
        plass = velger->pos();
        Klikk(Finn<zqCommand>(*velger, "zqbAvbryt"));
    }
    // The settings hold twips, not pixels: the width of 400 is stored as 6000 and the height of
    // 500 as 7500.
    EXPECT_EQ(innstilling("Venstre"), QString::number(platform::PixelsToTwips(plass.x())));
    EXPECT_EQ(innstilling("Topp"), QString::number(platform::PixelsToTwips(plass.y())));
    EXPECT_EQ(innstilling("Bredde"), QString::number(platform::PixelsToTwips(400)));
    EXPECT_EQ(innstilling("Hoyde"), QString::number(platform::PixelsToTwips(500)));
    // A second picker has to turn the stored twips back into the same pixels.
    const auto velger = apne({});
    EXPECT_EQ(velger->geometry(), QRect(30, 45, 400, 500));
}

TEST_F(frmKatalogTest, TheHeaderButtonsFollowTheCommandLineAndTheOpener)
{
    for (const bool favoritter : {false, true}) {
        const auto velger = apne({}, favoritter);
        EXPECT_EQ(Finn<zqTButton>(*velger, "zqbKatalog(0)")->isVisible(), favoritter);
        EXPECT_TRUE(Finn<zqTButton>(*velger, "zqbKatalog(1)")->isVisible());
        velger->SkjulNyMappe();
        EXPECT_FALSE(Finn<zqTButton>(*velger, "zqbKatalog(1)")->isVisible());
    }
}

TEST_F(frmKatalogTest, TheNewFolderButtonMakesAFolderInTheSelectedOne)
{
    const auto velger = apne(root() + "/Musikk");
    zqTButton* nyMappe = Finn<zqTButton>(*velger, "zqbKatalog(1)");
    // The right click comes first, because once the left click has made the folder its absence can
    // no longer be checked.
    QTest::mouseClick(nyMappe, Qt::RightButton);
    EXPECT_FALSE(QDir(root() + "/Musikk/Ny mappe").exists()) << "only the left button";
    QTest::mouseClick(nyMappe, Qt::LeftButton);
    EXPECT_TRUE(QDir(root() + "/Musikk/Ny mappe").exists());
    EXPECT_EQ(tre(*velger)->Path(), root() + "/Musikk/Ny mappe");
}

TEST_F(frmKatalogTest, TheFavouritesMenuSendsTheTreeToTheChosenFolder)
{
    const QString r = root();
    // Two records, each with a heading, a name and a path. The file and the user name must both be
    // in place before the picker opens.
    writeFile("data/Brisna/Data/Favorittmapper.zot",
              ("\"2\",\"Ferier\",\"Foto/Jul\",\"" + r + "/Foto/Jul/\"\r\n\"2\",\"Lyd\",\"Musikk\",\"" + r +
               "/Musikk/\"\r\n")
                  .toUtf8());
    // The favourites of Brisna's data folder are read when the user has a name.
    const struct Bruker {
        // The member initializer saves the old value before the constructor body overwrites it.
        // The destructor restores it even when an ASSERT leaves the test early, and after the
        // picker is gone, as that is declared later.
        QByteArray forrige = qgetenv("USER");
        Bruker() { qputenv("USER", "ola"); }
        ~Bruker() { qputenv("USER", forrige); }
    } bruker;
    const auto velger = apne(root() + "/Foto/Ferie", true);
    zqTButton* knapp = Finn<zqTButton>(*velger, "zqbKatalog(0)");
    QTest::mouseClick(knapp, Qt::LeftButton);
    QMenu* meny = Finn<QMenu>(*velger, "mnuFav");
    ASSERT_TRUE(meny->isVisible());
    EXPECT_EQ(meny->pos(), velger->mapToGlobal(QPoint(knapp->x(), tre(*velger)->y() - 5)));
    QStringList tekster;
    // Separators are written as "-" so that list positions equal action positions, which the index
    // 4 below relies on.
    for (const QAction* valg : meny->actions())
        tekster.append(valg->isSeparator() ? "-" : valg->text());
    EXPECT_EQ(tekster, (QStringList{"Ferier", "    Jul", "-", "Lyd", "    Musikk"}));
    // Actions 0 and 3 are the headings and 2 is the separator, so 4 is the Musikk folder.
    // Triggering it in code does not hide the menu, hence the close.
    meny->actions()[4]->trigger();
    meny->close();
    EXPECT_EQ(tre(*velger)->Path(), root() + "/Musikk");
}

} // namespace
