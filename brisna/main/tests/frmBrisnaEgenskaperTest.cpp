/*
 * Chooses the properties command from the menu or with Alt+Enter and looks among Qt's top-level
 * widgets for what opened. Marked rows and a volume root give the program's own frmEgenskaper,
 * while an ordinary folder of the tree gives the platform's PropertiesWindow. EgenskaperForListe
 * in the shared Tilstand chooses between list and tree, so it is set before the command. The
 * windows stay open after the command, and TearDown removes them.
 */
#include "brisna/main/tests/Filkommandostart.h"

#include "brisna/dialogs/frmEgenskaper.h"

#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "platform/system/PropertiesWindow.h"

#include <QLabel>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;

// The properties command reaches the properties window: a new one at each opening, on the
// marked rows or on the tree's volume root.
class frmBrisnaEgenskaperTest : public brisna_test::Filkommandostart {
protected:
    void SetUp() override
    {
        Filkommandostart::SetUp();
        // Set after the base's SetUp, so that nothing done there can replace the real opener.
        brisna::Vinduer().Egenskaper = brisna::EgenskaperApner();
    }
    void TearDown() override
    {
        // The list is built before the first delete, so the deletions do not disturb the loop.
        // They come before the base's TearDown, while the main window that owns them still stands.
        for (brisna::frmEgenskaper* vindu : Vinduer())
            delete vindu;
        for (platform::PropertiesWindow* vindu : Skallvinduer())
            delete vindu;
        Filkommandostart::TearDown();
    }
    // The shell's properties windows now open.
    static QList<platform::PropertiesWindow*> Skallvinduer()
    {
        // A closed window can remain among the top-level widgets until it is deleted, hence the
        // test for visibility.
        QList<platform::PropertiesWindow*> vinduer;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* egenskaper = qobject_cast<platform::PropertiesWindow*>(w);
                egenskaper && egenskaper->isVisible())
                vinduer << egenskaper;
        return vinduer;
    }
    // Inside the fixture this name hides brisna::Vinduer, the table of openers, which therefore
    // has to be written in full.
    static QList<brisna::frmEgenskaper*> Vinduer()
    {
        QList<brisna::frmEgenskaper*> vinduer;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* egenskaper = qobject_cast<brisna::frmEgenskaper*>(w))
                vinduer << egenskaper;
        return vinduer;
    }
    static QString Tekst(const QWidget* vindu, const char* navn)
    {
        const auto* etikett = vindu->findChild<QLabel*>(QString::fromLatin1(navn));
        return etikett ? etikett->text() : QStringLiteral("<ingen>");
    }
};

TEST_F(frmBrisnaEgenskaperTest, TheMarkedRowsOpenAWindowOfTheirOwnEachTime)
{
    const QString latin = Navn("bl\xe5.txt");
    frmBrisna& v = StartI("filer", {{"a.txt", "a"}, {latin, "bb"}});
    Merk({mappe_ + "/a.txt"});
    Tilstand().EgenskaperForListe = true;
    ASSERT_TRUE(Velg("mnuFilEgenskaper"));
    ASSERT_EQ(Vinduer().size(), 1);
    brisna::frmEgenskaper* en = Vinduer().first();
    EXPECT_EQ(en->windowTitle(), "Egenskaper for a.txt");
    EXPECT_EQ(en->parentWidget(), &v) << "owned by the main window";
    EXPECT_FALSE(en->isModal());

    Merk({mappe_ + "/a.txt", mappe_ + u'/' + latin});
    ASSERT_TRUE(Velg("mnuFilEgenskaper"));
    ASSERT_EQ(Vinduer().size(), 2) << "the first window stays";
    // Qt promises no order for its top-level widgets, so the new window is found as the one that
    // is not the first.
    brisna::frmEgenskaper* flere = Vinduer().first() == en ? Vinduer().last() : Vinduer().first();
    EXPECT_EQ(Tekst(flere, "lblMsDosNavn2"), "2 filer er merket.");
    EXPECT_FALSE(Tekst(flere, "lblType2").isEmpty()) << "the list's total size";
    EXPECT_EQ(Tekst(en, "lblFilnavn2"), "a.txt") << "each window keeps the files it opened on";
}

TEST_F(frmBrisnaEgenskaperTest, TheTreesVolumeRootOpensTheWindowOnTheVolume)
{
    frmBrisna& v = StartI("volum", {{"a.txt", "a"}, {"under/b.txt", "b"}});
    // Making mappe_ a volume turns it into a volume root; under "/" alone it would be an ordinary
    // folder.
    SettVolumer({Volum("/", platform::DriveType::Fixed), Volum(mappe_, platform::DriveType::Removable)});
    v.Mappetreruten().zqTree1()->setGoToPath(mappe_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->Path() == mappe_; }, 5000));
    Tilstand().Fokuskontroll = 1;
    Tilstand().EgenskaperForListe = false;
    ASSERT_TRUE(Velg("mnuFilEgenskaper"));
    ASSERT_EQ(Vinduer().size(), 1);
    brisna::frmEgenskaper* vindu = Vinduer().first();
    EXPECT_EQ(Tekst(vindu, "lblType"), "Disktype:");
    // The totals are counted while the window is already open, so the test waits: a.txt and
    // under/b.txt make 2 files, and "under" makes 1 folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->Opptatt() && vindu->Totaler().Filer == 2; }, 5000));
    EXPECT_EQ(vindu->Totaler().Mapper, 1);
}

TEST_F(frmBrisnaEgenskaperTest, AltEnterShowsTheWindowTheFileMenusPropertiesCommandShows)
{
    const QString navn = Navn("m\xe5ppe");
    frmBrisna& v = StartI(navn, {{"a.txt", "a"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->Path() == mappe_; }, 5000));
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    auto* tre = v.Mappetreruten().zqTree1()->findChild<zqTreeView*>();
    tre->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tre);
    Tilstand().EgenskaperForListe = false;

    QTest::keyClick(tre, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(Vinduer().isEmpty()) << "a folder of the tree is not the program's to show";
    ASSERT_EQ(Skallvinduer().size(), 1);
    EXPECT_EQ(Skallvinduer().first()->value("Navn"), platform::DisplayName(navn));

    // The list's rows are the program's own window, as the File menu shows them.
    Merk({mappe_ + "/a.txt"});
    Tilstand().EgenskaperForListe = true;
    // The key goes to the tree again and the focus has not moved; the changed flag alone sends the
    // command to the list's row.
    QTest::keyClick(tre, Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(Vinduer().size(), 1);
    EXPECT_EQ(Vinduer().first()->windowTitle(), "Egenskaper for a.txt");
    EXPECT_EQ(Skallvinduer().size(), 1);
}

} // namespace
