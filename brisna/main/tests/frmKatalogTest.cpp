/*
 * Opens the folder picker as other windows do and checks what it shows, what it answers and what
 * it remembers. Start brings up a main window on a folder; Velg then puts the starting folder in
 * the shared ValgtMappe, lets a handler work the modal picker, and reads the answer from the same
 * field. The openers and the answerer must therefore be set before the picker is opened. Values
 * seen inside the handler are copied to locals and mostly checked after the picker is done.
 */
#include "brisna/main/frmKatalog.h"
#include "brisna/main/tests/Brisnastart.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "common/Favorittfil.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <functional>

namespace {

using brisna::frmKatalog;
using brisna::Tilstand;
using brisna::Vinduer;

// Gives each test a small folder tree under the temporary root: a, a/under, b and one folder with
// a hostile name. Folder b has no content, which the status bar test relies on for its zero
// counts.
class frmKatalogTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        mapper_ = root() + QStringLiteral("/mapper");
        for (const QString& navn : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a/under"),
                                    filejob_tests::HostileFolderName()})
            filejob_tests::MakeFolders(mapper_ + u'/' + navn);
    }

    void TearDown() override
    {
        // A pop-up menu left open by a test would still hold the input when the next one starts,
        // so it is closed before the base class cleans up.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
    }

    // Opens the picker through its opener as another window does: ValgtMappe set first, the
    // answer read afterwards. `handling` works the shown picker as the user would.
    QString Velg(const QString& start, const std::function<void(frmKatalog&)>& handling)
    {
        Vinduer().Katalog = brisna::KatalogApner();
        Tilstand().ValgtMappe = start;
        // The handler and the locals it uses are captured by reference; that holds because it runs
        // inside the call to apne below, before Velg returns.
        svar_->answerExec([&](QDialog& dialog) {
            auto& vindu = static_cast<frmKatalog&>(dialog);
            vindu.show();
            // Pending events are delivered first, so the handler meets a window that has been laid
            // out and can be clicked by position.
            QCoreApplication::processEvents();
            handling(vindu);
        });
        Vinduer().Katalog.apne(vindu_->Hovedvindu());
        return Tilstand().ValgtMappe;
    }

    static void Klikk(QWidget* kontroll, Qt::MouseButton knapp = Qt::LeftButton)
    {
        QTest::mouseClick(kontroll, knapp, Qt::NoModifier,
                          QPoint(kontroll->width() / 2, kontroll->height() / 2));
    }

    static void GaTil(frmKatalog& vindu, const QString& sti)
    {
        // The jump is followed by a round of events, so that work the tree has posted is done
        // before the caller reads the path or presses a button.
        vindu.zqTree1()->setGoToPath(sti);
        QCoreApplication::processEvents();
    }

    QString mapper_;
    platform::ScopedDialogAnswerer svar_;
};

TEST_F(frmKatalogTest, StartsInTheHandedFolderElseInTheMainTreesFolder)
{
    Start(mapper_ + QStringLiteral("/b"));
    const QString latin1 = mapper_ + u'/' + filejob_tests::HostileFolderName();
    const struct {
        QString start;
        QString forventet;
    } tilfeller[] = {
        {QString(), mapper_ + QStringLiteral("/b")},
        {mapper_ + QStringLiteral("/a/under"), mapper_ + QStringLiteral("/a/under")},
        {latin1, latin1},
    };
    // An empty start gives the main tree's folder, here /b, while a named start wins over it, also
    // when its name holds bytes outside UTF-8.
    for (const auto& t : tilfeller) {
        QString vist;
        Velg(t.start, [&](frmKatalog& v) { vist = v.zqTree1()->Path(); });
        EXPECT_EQ(vist, t.forventet) << t.start.toStdString();
    }
}

TEST_F(frmKatalogTest, OnlyOkAnswersWithTheFolderEndingInASlash)
{
    Start(mapper_);
    const QString latin1 = mapper_ + u'/' + filejob_tests::HostileFolderName();
    // Each row closes the picker in one way. The expected answer ends in one slash: /a becomes
    // /a/, but the root stays / and does not become //. The other ways out give an empty text.
    const struct {
        const char* hva;
        QString mappe;
        std::function<void(frmKatalog&)> lukk;
        QString forventet;
    } tilfeller[] = {
        {"Ok", mapper_ + "/a", [](frmKatalog& v) { Klikk(v.findChild<zqCommand*>("cmdOk")); },
         mapper_ + "/a/"},
        {"Ok on a Latin-1 name", latin1, [](frmKatalog& v) { Klikk(v.findChild<zqCommand*>("cmdOk")); },
         latin1 + "/"},
        {"Ok at the file system's root", "/", [](frmKatalog& v) { Klikk(v.findChild<zqCommand*>("cmdOk")); },
         "/"},
        {"Avbryt", mapper_ + "/a", [](frmKatalog& v) { Klikk(v.findChild<zqCommand*>("cmdAvbryt")); }, ""},
        {"Esc", mapper_ + "/a", [](frmKatalog& v) { QTest::keyClick(&v, Qt::Key_Escape); }, ""},
        {"window closed", mapper_ + "/a", [](frmKatalog& v) { v.close(); }, ""},
    };
    for (const auto& t : tilfeller) {
        // The start is /b and the picker moves on to another folder, so an empty answer shows that
        // the start value was cleared too, and not just left standing after a cancel.
        const QString svar = Velg(mapper_ + "/b", [&](frmKatalog& v) {
            GaTil(v, t.mappe);
            t.lukk(v);
        });
        EXPECT_EQ(svar, t.forventet) << t.hva;
    }
    EXPECT_EQ(svar_->unanswered(), 0);
}

TEST_F(frmKatalogTest, StatusBarCountsTheSelectedFoldersFilesAndFoldersHiddenOnesIncluded)
{
    const QString mappe = path(QStringLiteral("tolv"));
    // Ten numbered files, one hidden file and one with a hostile name make 12. Names ending in a
    // slash become folders: en, .to and the hostile one make 3.
    filejob_tests::Tree tre;
    for (int i = 0; i < 10; ++i)
        tre.insert(QStringLiteral("fil%1.txt").arg(i), "x");
    tre.insert(QStringLiteral(".skjult"), "x");
    tre.insert(filejob_tests::HostileNames().first(), "x");
    for (const QString& navn :
         {QStringLiteral("en/"), QStringLiteral(".to/"), filejob_tests::HostileFolderName() + "/"})
        tre.insert(navn, {});
    filejob_tests::WriteTree(mappe, tre);
    Start(mapper_);

    QString status;
    QString tom;
    Velg(mappe, [&](frmKatalog& v) {
        status = v.shbStatus()->Text();
        GaTil(v, mapper_ + "/b");
        tom = v.shbStatus()->Text();
    });
    EXPECT_EQ(status, QStringLiteral("Inneholder 12 filer. + 3 mapper."));
    EXPECT_EQ(tom, QStringLiteral("Inneholder 0 filer. + 0 mapper."));
}

// The rectangle is the window's place with its frame and its inner size.
TEST_F(frmKatalogTest, RectangleIsReadAtOpeningAndStoredAtClosing)
{
    Start(mapper_);
    QRect forste;
    Velg(mapper_, [&](frmKatalog& v) {
        forste = QRect(v.pos(), v.size());
        v.move(30, 45);
        v.resize(300, 400);
        // The window is closed inside the handler so that its rectangle is in the settings when
        // they are read below.
        v.close();
    });
    // The first opening: the top left corner, 4125 x 5700 twips.
    EXPECT_EQ(forste, QRect(0, 0, 275, 380));
    // Settings are kept in twips, 15 to a pixel: 30 * 15 = 450, 45 * 15 = 675, 300 * 15 = 4500 and
    // 400 * 15 = 6000.
    EXPECT_EQ(brisna::Les(brisna::innstilling::KatalogVenstre), "450");
    EXPECT_EQ(brisna::Les(brisna::innstilling::KatalogTopp), "675");
    EXPECT_EQ(brisna::Les(brisna::innstilling::KatalogBredde), "4500");
    EXPECT_EQ(brisna::Les(brisna::innstilling::KatalogHoyde), "6000");

    QRect andre;
    // The second opening turns the stored twips back into the same pixels, so nothing is lost on
    // the way.
    Velg(mapper_, [&](frmKatalog& v) { andre = QRect(v.pos(), v.size()); });
    EXPECT_EQ(andre, QRect(30, 45, 300, 400));
}

// The bounds hold for the whole window, its frame included.
TEST_F(frmKatalogTest, SizeStaysWithinItsTrackingBounds)
{
    Start(mapper_);
    // A wish below the bounds ends at 175 x 180 and one above them at 460 x 800. The last row is
    // within them, and its 0 x 0 marks that the wish itself is expected.
    const struct {
        QSize onsket;
        QSize forventet;
    } tilfeller[] = {
        {{100, 100}, {175, 180}},
        {{1000, 1000}, {460, 800}},
        {{300, 500}, {0, 0}},
    };
    for (const auto& t : tilfeller) {
        QSize fikk;
        QSize ramme;
        Velg(mapper_, [&](frmKatalog& v) {
            v.resize(t.onsket);
            QCoreApplication::processEvents();
            fikk = v.frameGeometry().size();
            ramme = v.frameGeometry().size() - v.size();
        });
        // resize sets the inner size while the bounds count the frame, so an untouched wish must
        // have the frame added before it is compared with the outer size.
        EXPECT_EQ(fikk, t.forventet.isNull() ? t.onsket + ramme : t.forventet);
    }
}

TEST_F(frmKatalogTest, TreeShowsHiddenFoldersExactlyWhenTheMainTreeDoes)
{
    filejob_tests::MakeFolders(mapper_ + QStringLiteral("/.gjemt"));
    Start(mapper_);
    for (const bool vis : {false, true}) {
        vindu_->Mappetreruten().zqTree1()->setShowHidden(vis);
        // Both start as the opposite of what is expected, so the checks fail if the handler never
        // runs.
        bool visesIVelger = !vis;
        bool node = !vis;
        Velg(mapper_, [&](frmKatalog& v) {
            visesIVelger = v.zqTree1()->ShowHidden();
            // The flag alone could be right while the tree was built without it, so the node
            // itself is looked up as well.
            node = v.zqTree1()->findChild<zqTreeView*>()->node(mapper_ + "/.gjemt") != nullptr;
        });
        EXPECT_EQ(visesIVelger, vis);
        EXPECT_EQ(node, vis);
    }
}

TEST_F(frmKatalogTest, F5RebuildsTheTreeAndKeepsTheFolder)
{
    Start(mapper_);
    QString etter;
    bool nyMappeVises = false;
    Velg(mapper_ + "/a", [&](frmKatalog& v) {
        // The folder is made after the tree was built, and F5 is pressed before the tree is sent
        // there. The path read in between shows that the rebuilding kept the selection.
        filejob_tests::MakeFolders(mapper_ + "/a/ny");
        QTest::keyClick(&v, Qt::Key_F5);
        QCoreApplication::processEvents();
        etter = v.zqTree1()->Path();
        GaTil(v, mapper_ + "/a/ny");
        nyMappeVises = v.zqTree1()->Path() == mapper_ + "/a/ny";
    });
    EXPECT_EQ(etter, mapper_ + "/a");
    EXPECT_TRUE(nyMappeVises);
}

TEST_F(frmKatalogTest, NewFolderButtonMakesAFolderInTheSelectedOneOnTheLeftButtonOnly)
{
    Start(mapper_);
    Velg(mapper_ + "/b", [&](frmKatalog& v) {
        // A failing ASSERT leaves only this handler, not the test; the clicks below are then
        // skipped.
        ASSERT_EQ(v.zqTree1()->Path(), mapper_ + "/b");
        // The right button goes first, while the folder cannot yet exist; after a left click its
        // absence could no longer be shown.
        Klikk(v.zqbKatalog(1), Qt::RightButton);
        EXPECT_FALSE(platform::PathExists(mapper_ + "/b/Ny mappe"));
        Klikk(v.zqbKatalog(1));
        EXPECT_TRUE(platform::PathExists(mapper_ + "/b/Ny mappe"));
    });
}

TEST_F(frmKatalogTest, FavouritesMenuSendsTheTreeToTheFolderAndAVanishedOneLeavesItWhereItWas)
{
    filejob_tests::MakeFolders(platform::DataFolder());
    // The row starting with 1 has no path, and the two starting with 2 carry theirs in the fourth
    // field. Giving both paths to one arg call keeps a percent sign in the first from being taken
    // for a place marker.
    const QString fav =
        QStringLiteral("\"1\",\"G\",\"\",\"\"\r\n\"2\",\"G\",\"A\",\"%1\"\r\n\"2\",\"G\",\"B\",\"%2\"\r\n")
            .arg(mapper_ + "/a", mapper_ + "/b");
    platform::WriteFileAtomically(common::Favorittfil(), fav.toUtf8());
    Start(mapper_);
    // The pop-up menu asks the screen to raise it and to take the keyboard.
    testing_support::QuietOffscreenNotices meny;
    QStringList menyen;
    QStringList hoyreklikk;
    QString etterA;
    QString etterBorte;
    Velg(mapper_, [&](frmKatalog& v) {
        auto* meny = v.findChild<QMenu*>(QStringLiteral("mnuFav"));
        Klikk(v.zqbKatalog(0), Qt::RightButton);
        for (QAction* valg : meny->actions())
            hoyreklikk << valg->text().trimmed();
        meny->close();
        Klikk(v.zqbKatalog(0));
        for (QAction* valg : meny->actions())
            menyen << valg->text().trimmed();
        meny->close();
        // Action 0 is the row G without a path, so A and B are actions 1 and 2.
        meny->actions().at(1)->trigger();
        etterA = v.zqTree1()->Path();
        // The folder goes after the menu was filled, so the action still points to it. The tree
        // must then stay in /a, and a message names the missing folder.
        filejob_tests::RemoveTree(mapper_ + "/b");
        meny->actions().at(2)->trigger();
        etterBorte = v.zqTree1()->Path();
    });
    EXPECT_EQ(menyen, QStringList({"G", "A", "B"}));
    // The right button lists the paths (shortened to the menu's width).
    ASSERT_EQ(hoyreklikk.size(), 3);
    EXPECT_TRUE(hoyreklikk[1].startsWith(u'/') && hoyreklikk[1].endsWith("/a"))
        << hoyreklikk[1].toStdString();
    EXPECT_TRUE(hoyreklikk[2].startsWith(u'/') && hoyreklikk[2].endsWith("/b"))
        << hoyreklikk[2].toStdString();
    EXPECT_EQ(etterA, mapper_ + "/a");
    EXPECT_EQ(etterBorte, mapper_ + "/a");
    ASSERT_FALSE(svar_->questions().isEmpty());
    EXPECT_EQ(svar_->questions().last().text, "Finner ikke mappen.\n\n" + mapper_ + "/b");
}

} // namespace
