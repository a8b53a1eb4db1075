/*
 * Tests the main window's two button columns, the drops on them, the drive menu, the status bar
 * and the folder tree's menu, through clicks, emitted signals and triggered actions. A test that
 * needs certain volumes or settings puts them in place before Start, because the window builds its
 * columns from them. Volumes are plain folders below the test's own root, so a button's tag can be
 * compared with a known path. Dialogs are answered from a queue filled beforehand, and the
 * questions asked are kept for checking.
 */
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/modBrisna.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Volumes.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/system/Desktop.h"
#include "platform/system/DriveEjector.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TerminalStandIn.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_brisna_knapper_test {

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;

// Reads the text stored under the setting's own section and key. The tests call it after Avslutt,
// so they see what the program has left behind at exit.
QString Lagret(const brisna::Innstilling& innstilling)
{
    return platform::GetSetting(brisna::ProgramTittel, innstilling.seksjon, innstilling.nokkel);
}

// Counts from index 1, as the buttons in these lists do: a column of five buttons has a list of
// six entries. A list with nothing beyond index 0 gives an empty result.
QStringList Tekster(const QList<zqTButton*>& knapper)
{
    QStringList tekster;
    for (int n = 1; n < knapper.size(); ++n)
        tekster << knapper[n]->Caption();
    return tekster;
}

// Brisna with the user's well-known folders in its home and volumes of folders of its own.
class frmBrisnaKnapperTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        // The folders must exist before Start, since a special folder that is missing from the
        // home gets no button.
        for (const char* mappe : {"Desktop", "Documents", "Pictures", "Music", "Videos"})
            filejob_tests::MakeFolders(home() + u'/' + QString::fromUtf8(mappe));
    }

    void TearDown() override
    {
        // A test that stops at a failed ASSERT may leave a menu open, so it is closed while its
        // window still exists.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
    }

    // Volumes rooted at folders "v1" to "vn" of the test's own folder, made before they mount.
    QList<platform::Volume> Volumer(int antall, platform::DriveType type = platform::DriveType::Fixed)
    {
        // The root volume comes first and is fixed whatever type is asked for, so index n of the
        // result is the volume at "v" plus n. Volumer(2) gives three volumes: "/", v1 and v2.
        QList<platform::Volume> volumer{Volum(QStringLiteral("/"), platform::DriveType::Fixed)};
        for (int n = 1; n <= antall; ++n) {
            const QString rot = root() + QStringLiteral("/v") + QString::number(n);
            filejob_tests::MakeFolders(rot);
            volumer << Volum(rot, type);
        }
        return volumer;
    }

    // Has to build the same path as Volumer, because DriveKnapp compares it with the tag of a
    // button.
    QString Rot(int n) const { return root() + QStringLiteral("/v") + QString::number(n); }

    // The tree sent to a folder, as a button or the path bar sends it.
    bool TreTil(frmBrisna& v, const QString& mappe)
    {
        // The tree may arrive later, so the path is awaited for up to five seconds, and false
        // means it did not get there. The comparison is exact: the folder must be given as the
        // tree reports it, without a trailing separator, or as "r1" for the computer root.
        v.Mappetreruten().zqTree1()->setGoToPath(mappe);
        return QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->Path() == mappe; }, 5000);
    }

    // The first button of the column whose caption is the text.
    static zqTButton* Knapp(const QList<zqTButton*>& knapper, const QString& tekst)
    {
        for (int n = 1; n < knapper.size(); ++n)
            if (knapper[n]->Caption() == tekst)
                return knapper[n];
        return nullptr;
    }

    // Finds a button by the root of its volume, which is its tag, and passes over hidden buttons.
    // Null means that the volume has no button in view, an answer the test of an appearing volume
    // relies on.
    static zqTButton* DriveKnapp(frmBrisna& v, const QString& rot)
    {
        for (zqTButton* knapp : v.Knappekolonnene().zqbDrive())
            if (knapp->Tag() == rot && knapp->isVisible())
                return knapp;
        return nullptr;
    }

    // A right click released on the button opens the drive menu for it.
    static QMenu* HoyreklikkPaa(frmBrisna& v, zqTButton* knapp)
    {
        // The menu is looked up by name after the click, whether or not the click opened it. A
        // caller that has to know checks isVisible or the active popup.
        QTest::mouseClick(knapp, Qt::RightButton, {}, QPoint(5, 5));
        return v.Menyer().PopupMeny(QStringLiteral("Drive"));
    }

    static QAction* Punkt(frmBrisna& v, const QString& navn) { return v.findChild<QAction*>(navn); }

    // Answers are used up in the order they are queued. The recorded questions also let a test
    // show that nothing was asked.
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

// ---- The special-folder column --------------------------------------------------------------

struct Spesialvalg {
    const char* navn;
    // The setting as it is stored: folder numbers counted from 1 with "-" between them. Null
    // stores nothing, so the program's default applies.
    const char* lagret;
    // The captions expected in the column, in order from the first button.
    QStringList knapper;
};

class frmBrisnaSpesvalgTest : public frmBrisnaKnapperTest, public testing::WithParamInterface<Spesialvalg> {};

TEST_P(frmBrisnaSpesvalgTest, TheChosenNumbersGiveTheirButtonsInTheFoldersOrder)
{
    const Spesialvalg& valg = GetParam();
    if (valg.lagret != nullptr)
        brisna::Lagre(brisna::innstilling::ValgteSpesKnapper, QString::fromUtf8(valg.lagret));
    frmBrisna& v = Start();
    EXPECT_EQ(Tekster(v.Knappekolonnene().zqbSpes()), valg.knapper);
}

// The stored numbers are a choice and not an order: "2-8" and "8-2" give the same two buttons.
// Numbers 6 and 7 have no button, so "6-7-1" leaves only the one for number 1.
INSTANTIATE_TEST_SUITE_P(
    Valg, frmBrisnaSpesvalgTest,
    testing::Values(Spesialvalg{"DocumentsAndTemporary", "2-8", {"Mine dokumenter", "Midlertidige filer"}},
                    Spesialvalg{"SameInReverse", "8-2", {"Mine dokumenter", "Midlertidige filer"}},
                    Spesialvalg{"WindowsAndSystem32HaveNoButtons", "6-7-1", {"Skrivebord"}},
                    Spesialvalg{
                        "TheDefault",
                        nullptr,
                        {"Skrivebord", "Mine dokumenter", "Mine bilder", "Min musikk", "Mine videoer"}}),
    [](const testing::TestParamInfo<Spesialvalg>& info) { return std::string(info.param.navn); });

TEST_F(frmBrisnaKnapperTest, ASpecialButtonsTagIsItsFolder)
{
    brisna::Lagre(brisna::innstilling::ValgteSpesKnapper, QStringLiteral("2-8"));
    frmBrisna& v = Start();
    // Number 2 comes before number 8 in the folders' order, so the first button is Documents and
    // the second the temporary folder.
    EXPECT_EQ(v.Knappekolonnene().zqbSpes()[1]->Tag(), home() + QStringLiteral("/Documents"));
    EXPECT_EQ(v.Knappekolonnene().zqbSpes()[2]->Tag(), temp());
}

TEST_F(frmBrisnaKnapperTest, TickingTheTemporaryFolderAddsItsButtonAndStoresTheNumbers)
{
    frmBrisna& v = Start();
    // The menu items count from 0 and the stored numbers from 1, so item 7 stands for number 8.
    QStringList avkrysset;
    for (int n = 0; n < 8; ++n)
        if (Punkt(v, QStringLiteral("mnuDriveSpesialDrop(%1)").arg(n))->isChecked())
            avkrysset << QString::number(n + 1);
    // Number 6 is ticked although it has no button, which is why the default gives six ticks but
    // only five buttons.
    EXPECT_EQ(avkrysset, QStringList({"1", "2", "3", "4", "5", "6"}));
    Punkt(v, QStringLiteral("mnuDriveSpesialDrop(7)"))->trigger();
    EXPECT_TRUE(Punkt(v, QStringLiteral("mnuDriveSpesialDrop(7)"))->isChecked());
    EXPECT_EQ(Tekster(v.Knappekolonnene().zqbSpes()).last(), QStringLiteral("Midlertidige filer"));
    Avslutt();
    // The program writes a "-" after every number, the last one included, whereas the tests store
    // their choices without it.
    EXPECT_EQ(Lagret(brisna::innstilling::ValgteSpesKnapper), QStringLiteral("1-2-3-4-5-6-8-"));
}

// A home without Desktop, Documents and the like gives the column no button; the right button on
// the column itself opens the chooser of its folders, where the temporary folder can be added.
TEST_F(frmBrisnaKnapperTest, AColumnWithoutButtonsOffersTheChooserOnTheRightButton)
{
    // SetUp has just made these folders, and they have to go before Start, which decides the
    // buttons from what exists.
    for (const char* mappe : {"Desktop", "Documents", "Pictures", "Music", "Videos"})
        ASSERT_TRUE(QDir(home() + u'/' + QString::fromUtf8(mappe)).removeRecursively());
    frmBrisna& v = Start();
    ASSERT_TRUE(Tekster(v.Knappekolonnene().zqbSpes()).isEmpty());
    QWidget* kolonne = v.Knappekolonnene().picSpes();
    QWidget* panel = v.Knappekolonnene().shbSpes();
    for (QWidget* flate : {panel, kolonne}) {
        SCOPED_TRACE(flate->objectName().toStdString());
        // The panel is clicked just below its top edge and the column five pixels above its
        // bottom. Each round closes its menu at the end, since activePopupWidget would otherwise
        // give the next round the old one.
        const QPoint sted = flate == panel ? QPoint(5, 2) : QPoint(5, kolonne->height() - 5);
        QTest::mouseClick(flate, Qt::RightButton, {}, sted);
        auto* meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(meny, nullptr);
        EXPECT_EQ(meny->title(), QStringLiteral("Spesialmapper"));
        EXPECT_TRUE(Punkt(v, QStringLiteral("mnuDriveSpesialDrop(7)"))->isVisible());
        EXPECT_TRUE(Punkt(v, QStringLiteral("mnuDriveSpesialDrop(7)"))->isEnabled());
        meny->close();
    }
    // The action belongs to the window and works without an open menu. The empty column then gets
    // the temporary folder's button and no other.
    Punkt(v, QStringLiteral("mnuDriveSpesialDrop(7)"))->trigger();
    EXPECT_EQ(Tekster(v.Knappekolonnene().zqbSpes()), QStringList{QStringLiteral("Midlertidige filer")});
}

// On a button the right button still opens the drive menu, and that menu alone.
TEST_F(frmBrisnaKnapperTest, TheRightButtonOnASpecialButtonOpensTheDriveMenuOnly)
{
    frmBrisna& v = Start();
    QMenu* drive = HoyreklikkPaa(v, v.Knappekolonnene().zqbSpes()[1]);
    // A chooser opened on top by the same click would be the active popup instead, and the
    // comparison would fail.
    EXPECT_EQ(QApplication::activePopupWidget(), drive);
}

TEST_F(frmBrisnaKnapperTest, TheLastSpecialFolderCannotBeTakenAway)
{
    brisna::Lagre(brisna::innstilling::ValgteSpesKnapper, QStringLiteral("8"));
    frmBrisna& v = Start();
    HoyreklikkPaa(v, v.Knappekolonnene().zqbSpes()[1]);
    // Item 7 is number 8, the only folder chosen, so it cannot be unticked, while item 1 is not
    // chosen and can still be added. This keeps a column that has a button from being emptied
    // through its menu.
    EXPECT_FALSE(Punkt(v, QStringLiteral("mnuDriveSpesialDrop(7)"))->isEnabled());
    EXPECT_TRUE(Punkt(v, QStringLiteral("mnuDriveSpesialDrop(1)"))->isEnabled());
    EXPECT_TRUE(Punkt(v, QStringLiteral("mnuDriveSpesial"))->isEnabled());
    EXPECT_FALSE(Punkt(v, QStringLiteral("mnuDriveOversikt"))->isEnabled());
}

// ---- The drive column ---------------------------------------------------------------------

struct Kolonnehoyde {
    const char* navn;
    // Includes the root volume, so the test asks Volumer for one less: 6 here means "/" and v1 to
    // v5.
    int volumer;
    // The stored size choice: "0" for small buttons and "1" for large ones.
    const char* storrelse;
    int panel;
    // The height in pixels expected of a single button, 35 for small and 53 for large.
    int mal;
};

class frmBrisnaDrivehoydeTest : public frmBrisnaKnapperTest,
                                public testing::WithParamInterface<Kolonnehoyde> {};

// n buttons of h pixels, a pixel between each, and 135 twips below the last.
TEST_P(frmBrisnaDrivehoydeTest, ThePanelHoldsEveryVolumesButton)
{
    const Kolonnehoyde& k = GetParam();
    SettVolumer(Volumer(k.volumer - 1));
    brisna::Lagre(brisna::innstilling::DriveViewIndex, QString::fromUtf8(k.storrelse));
    frmBrisna& v = Start();
    // Index 0 comes on top of the volumes' own buttons, so six volumes give a list of seven.
    EXPECT_EQ(v.Knappekolonnene().zqbDrive().size(), k.volumer + 1);
    EXPECT_EQ(v.Knappekolonnene().shbDrive()->height(), k.panel);
    EXPECT_EQ(v.Knappekolonnene().zqbDrive()[1]->height(), k.mal);
    // The distance between two tops equals the height of a button, so the separating pixel is part
    // of that height: 34 + 1 = 35 and 52 + 1 = 53.
    EXPECT_EQ(v.Knappekolonnene().zqbDrive()[2]->y() - v.Knappekolonnene().zqbDrive()[1]->y(),
              k.mal == 35 ? 35 : 53);
}

// The panel heights come to 6 * 34 + 6 + 9 = 219, 6 * 52 + 6 + 9 = 327 and 2 * 34 + 2 + 9 = 79.
// The 9 is the 135 twips below the last button, at 15 twips to the pixel.
INSTANTIATE_TEST_SUITE_P(Storrelser, frmBrisnaDrivehoydeTest,
                         testing::Values(Kolonnehoyde{"SixSmall", 6, "0", 6 * 34 + 6 + 9, 35},
                                         Kolonnehoyde{"SixLarge", 6, "1", 6 * 52 + 6 + 9, 53},
                                         Kolonnehoyde{"TwoSmall", 2, "0", 2 * 34 + 2 + 9, 35}),
                         [](const testing::TestParamInfo<Kolonnehoyde>& info) {
                             return std::string(info.param.navn);
                         });

// A mount point wider than its button keeps its end, which names it, in view; a short one
// stays whole.
TEST_F(frmBrisnaKnapperTest, ALongMountPointShowsItsEndOnItsButton)
{
    const QString lang = root() + QStringLiteral("/media/bruker/en svært lang monteringsmappe/minnepinne");
    SettVolumer({Volum(QStringLiteral("/"), platform::DriveType::Fixed),
                 Volum(lang, platform::DriveType::Removable)});
    frmBrisna& v = Start();
    ASSERT_EQ(v.Knappekolonnene().zqbDrive().size(), 3);
    zqTButton* kort = v.Knappekolonnene().zqbDrive()[1];
    zqTButton* knapp = v.Knappekolonnene().zqbDrive()[2];
    EXPECT_EQ(kort->Caption(), platform::DriveDisplayName(platform::VolumeModel::current().volumes().at(0)));
    EXPECT_TRUE(knapp->Caption().startsWith(QStringLiteral("…"))) << knapp->Caption().toStdString();
    EXPECT_TRUE(knapp->Caption().endsWith(QStringLiteral("minnepinne)"))) << knapp->Caption().toStdString();
    // The shortened caption has to fit between the space kept free on both sides, hence the width
    // less twice AlignSpace.
    EXPECT_LE(knapp->CaptionWidth(), knapp->width() - 2 * knapp->AlignSpace()) << "in the font that draws it";
    // Counted in characters and taken before the column grows by 60 pixels, so that the longer
    // caption can be compared with it.
    const int smal = knapp->Caption().size();
    v.findChild<QWidget*>("picDrive")
        ->resize(v.findChild<QWidget*>("picDrive")->width() + 60,
                 v.findChild<QWidget*>("picDrive")->height());
    // Lets events that the resize has posted run before the caption is read again.
    QCoreApplication::processEvents();
    EXPECT_GT(knapp->Caption().size(), smal) << "a wider column shows more of the name";
}

TEST_F(frmBrisnaKnapperTest, ChoosingSmallButtonsRebuildsOnlyTheDriveColumn)
{
    SettVolumer(Volumer(2));
    frmBrisna& v = Start();
    const int spesHoyde = v.Knappekolonnene().zqbSpes()[1]->height();
    QMenu* meny = HoyreklikkPaa(v, v.Knappekolonnene().zqbDrive()[1]);
    // Nothing is stored in this test, so the tick on item 1 shows that large is the drive column's
    // default and that choosing item 0 is a real change.
    EXPECT_TRUE(Punkt(v, QStringLiteral("mnuDriveVisSub(1)"))->isChecked());
    meny->close();
    // The size items act on the column whose button was last right-clicked. That choice outlasts
    // the closing of the menu, so the trigger reaches the drive column and the special buttons
    // keep their height.
    Punkt(v, QStringLiteral("mnuDriveVisSub(0)"))->trigger();
    EXPECT_EQ(v.Knappekolonnene().zqbDrive()[1]->height(), 35);
    EXPECT_EQ(v.Knappekolonnene().zqbSpes()[1]->height(), spesHoyde);
    Avslutt();
    EXPECT_EQ(Lagret(brisna::innstilling::DriveViewIndex), QStringLiteral("0"));
}

// The sizes are reached through the drive menu as the user reaches them, by the keyboard:
// "&Knappestørrelse" opens its two items, and the size not yet chosen rebuilds the column of
// the button clicked.
TEST_F(frmBrisnaKnapperTest, TheDriveMenuOpensTheButtonSizesOfEitherColumn)
{
    SettVolumer(Volumer(2));
    frmBrisna& v = Start();
    // The drive column starts with large buttons and the special column with small ones, so each
    // row names the size its column does not have yet. The button is fetched by a function because
    // the rebuild may replace it, and a pointer kept from before could then be dangling.
    const struct {
        const char* kolonne;
        std::function<zqTButton*()> knapp;
        const char* valg;
    } kolonner[] = {
        {"drives", [&] { return v.Knappekolonnene().zqbDrive()[1]; }, "mnuDriveVisSub(0)"},
        {"special folders", [&] { return v.Knappekolonnene().zqbSpes()[1]; }, "mnuDriveVisSub(1)"},
    };
    for (const auto& k : kolonner) {
        SCOPED_TRACE(k.kolonne);
        const int hoyde = k.knapp()->height();
        QMenu* meny = HoyreklikkPaa(v, k.knapp());
        ASSERT_TRUE(meny->isVisible());
        QAction* storrelse = Punkt(v, QStringLiteral("mnuDriveKnapp"));
        ASSERT_NE(storrelse, nullptr);
        EXPECT_TRUE(storrelse->isEnabled());
        meny->setActiveAction(storrelse);
        // The right arrow opens the submenu of the active item, so the item has to be made active
        // first.
        QTest::keyClick(meny, Qt::Key_Right);
        QMenu* storrelser = storrelse->menu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return storrelser->isVisible(); }, 2000)) << "the sizes open";
        storrelser->setActiveAction(Punkt(v, QString::fromLatin1(k.valg)));
        QTest::keyClick(storrelser, Qt::Key_Return);
        // Choosing in the submenu has to close the whole chain of menus, not just the submenu.
        EXPECT_FALSE(meny->isVisible());
        EXPECT_NE(k.knapp()->height(), hoyde);
    }
}

TEST_F(frmBrisnaKnapperTest, AnUnreadyVolumeAsksAgainOnRetryUntilCancel)
{
    QList<platform::Volume> volumer = Volumer(1);
    platform::Volume borte = Volum(root() + QStringLiteral("/borte"), platform::DriveType::Removable);
    borte.mediaPresent = false;
    volumer << borte;
    SettVolumer(volumer);
    frmBrisna& v = Start();
    // Both answers have to be queued before the click, because the questions are asked while it is
    // being handled. Retry brings the question back once and Cancel ends it, which makes two
    // questions in all.
    answerer->answerMessage(platform::vbRetry).answerMessage(platform::vbCancel);
    zqTButton* knapp = DriveKnapp(v, borte.root);
    ASSERT_NE(knapp, nullptr);
    QTest::mouseClick(knapp, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(answerer->questions().size(), 2);
    const platform::DialogQuestion& sporsmal = answerer->questions()[0];
    EXPECT_EQ(sporsmal.text, borte.root + QStringLiteral(" er ikke tilgjengelig.\n\nEnheten er ikke klar."));
    EXPECT_EQ(sporsmal.style, platform::vbCritical | platform::vbRetryCancel);
    // After Cancel the right click that follows opens no drive menu.
    QTest::mouseClick(knapp, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(frmBrisnaKnapperTest, AVolumesButtonGoesToItsRootWhenItsLastFolderIsGone)
{
    SettVolumer(Volumer(2));
    const QString borte = Rot(1) + QStringLiteral("/slettet");
    filejob_tests::MakeFolders(borte);
    frmBrisna& v = Start();
    // Visiting the folder and then leaving for another volume makes it the last folder of v1. Once
    // it is removed, the button has a remembered path that no longer exists.
    ASSERT_TRUE(TreTil(v, borte));
    ASSERT_TRUE(TreTil(v, Rot(2)));
    filejob_tests::RemoveTree(borte);
    QTest::mouseClick(DriveKnapp(v, Rot(1)), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->Path() == Rot(1); }, 5000));
    // The button falls back to the root silently; a question about the missing folder would be an
    // error here.
    EXPECT_TRUE(answerer->questions().isEmpty());
}

TEST_F(frmBrisnaKnapperTest, TheButtonsFollowTheTree)
{
    SettVolumer(Volumer(2));
    brisna::Lagre(brisna::innstilling::ValgteSpesKnapper, QStringLiteral("2-8"));
    const QString under = Rot(2) + QStringLiteral("/under");
    filejob_tests::MakeFolders(under);
    filejob_tests::MakeFolders(temp() + QStringLiteral("/inne"));
    frmBrisna& v = Start();
    // The timer a change of folder starts, run at once.
    const auto trykket = [&](const QList<zqTButton*>& knapper) {
        // Calling the handler directly brings the buttons up to date without waiting for the
        // timer. The result is the tags of the buttons that are pressed in the given column.
        v.Knappekolonnene().tmrDrive_Timer();
        QStringList tags;
        for (int n = 1; n < knapper.size(); ++n)
            if (knapper[n]->Value())
                tags << knapper[n]->Tag();
        return tags;
    };
    ASSERT_TRUE(TreTil(v, under));
    // The folder lies below "/" as well as below v2, yet only the button of v2 may be pressed. For
    // drives a folder anywhere below the root counts, while a special button needs the very folder
    // itself.
    EXPECT_EQ(trykket(v.Knappekolonnene().zqbDrive()), QStringList{Rot(2)});
    EXPECT_TRUE(trykket(v.Knappekolonnene().zqbSpes()).isEmpty());
    ASSERT_TRUE(TreTil(v, temp()));
    EXPECT_EQ(trykket(v.Knappekolonnene().zqbSpes()), QStringList{temp()});
    ASSERT_TRUE(TreTil(v, temp() + QStringLiteral("/inne")));
    EXPECT_TRUE(trykket(v.Knappekolonnene().zqbSpes()).isEmpty())
        << "a folder below a special folder is not that folder";
}

// ---- Drops ------------------------------------------------------------------------------

struct Slipp {
    const char* navn;
    // The keys held, as the drop signals pass them: 2 for Ctrl and 0 for none.
    int shift;
    // True when the sources must be gone after the drop, false when they must remain.
    bool flyttet;
};

class frmBrisnaKnappeslippTest : public frmBrisnaKnapperTest, public testing::WithParamInterface<Slipp> {
protected:
    // Files with a plain and a Latin-1 name, dropped as the desktop's file managers drop them.
    QStringList Kilder()
    {
        // In the second name the byte E5 stands alone, which is not valid UTF-8. The path
        // therefore has to get through the mime data and the file job without being changed into
        // another name.
        const QString kilde = root() + QStringLiteral("/kilde");
        const QStringList navn = {QStringLiteral("a.txt"), platform::DecodeFileName("bl\xe5.txt")};
        filejob_tests::WriteTree(kilde, {{navn[0], "a"}, {navn[1], "b"}});
        return {kilde + u'/' + navn[0], kilde + u'/' + navn[1]};
    }

    void SjekkFlyttet(const QStringList& kilder, const QString& mal, bool flyttet)
    {
        // In both cases the file must be in the target under its own name, the part after the last
        // slash. The source may exist only if it was copied. A dialog asked on the way is a
        // failure too, since nothing in the target is in conflict.
        for (const QString& kilde : kilder) {
            EXPECT_TRUE(platform::IsFilePath(mal + u'/' + kilde.mid(kilde.lastIndexOf(u'/') + 1)))
                << platform::DisplayName(kilde).toStdString();
            EXPECT_EQ(platform::PathExists(kilde), !flyttet) << platform::DisplayName(kilde).toStdString();
        }
        for (const platform::DialogQuestion& sporsmal : answerer->questions())
            ADD_FAILURE() << sporsmal.text.toStdString();
    }
};

TEST_P(frmBrisnaKnappeslippTest, FilesDroppedOnAVolumesButtonAreCopiedOrMovedWithCtrl)
{
    SettVolumer(Volumer(1));
    frmBrisna& v = Start();
    const QStringList kilder = Kilder();
    std::unique_ptr<QMimeData> data(platform::FileListMimeData(kilder, false));
    zqTButton* knapp = DriveKnapp(v, Rot(1));
    qint32 effekt = 0;
    // The handler answers through effekt, 1 for copy and 2 for move, and the drop gets that same
    // value, as in a real drag.
    emit knapp->OLEDragOver(data.get(), effekt, 1, GetParam().shift, 0, 0, 2);
    EXPECT_EQ(effekt, GetParam().flyttet ? 2 : 1);
    // The check follows without a wait, so the files must have been copied or moved by the time
    // the emit returns.
    emit knapp->OLEDragDrop(data.get(), effekt, 1, GetParam().shift, 0, 0);
    SjekkFlyttet(kilder, Rot(1), GetParam().flyttet);
}

TEST_P(frmBrisnaKnappeslippTest, FilesDroppedOnATreeNodeAreCopiedOrMovedWithCtrl)
{
    SettVolumer(Volumer(1));
    const QString mal = Rot(1) + u'/' + platform::DecodeFileName("m\xe5l");
    filejob_tests::MakeFolders(mal);
    frmBrisna& v = Start();
    ASSERT_TRUE(TreTil(v, mal));
    const QStringList kilder = Kilder();
    std::unique_ptr<QMimeData> data(platform::FileListMimeData(kilder, false));
    QTreeWidget* tre = v.Mappetreruten().zqTree1()->hWnd();
    const QPoint punkt = tre->visualItemRect(tre->currentItem()).center();
    const Qt::KeyboardModifiers taster = GetParam().shift == 2 ? Qt::ControlModifier : Qt::NoModifier;
    // The button's test emits the drop signals itself; here the drag comes in as Qt events, so the
    // tree's own handling of them is tested as well. The order is that of a real drag: enter,
    // move, drop. Ctrl is given as a keyboard modifier instead of a number.
    QDragEnterEvent inn(punkt, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, taster);
    QCoreApplication::sendEvent(tre->viewport(), &inn);
    QDragMoveEvent over(punkt, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, taster);
    QCoreApplication::sendEvent(tre->viewport(), &over);
    QDropEvent slipp(punkt, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, taster);
    QCoreApplication::sendEvent(tre->viewport(), &slipp);
    SjekkFlyttet(kilder, mal, GetParam().flyttet);
}

INSTANTIATE_TEST_SUITE_P(Taster, frmBrisnaKnappeslippTest,
                         testing::Values(Slipp{"Copy", 0, false}, Slipp{"CtrlMoves", 2, true}),
                         [](const testing::TestParamInfo<Slipp>& info) {
                             return std::string(info.param.navn);
                         });

// ---- The drive menu ------------------------------------------------------------------------

TEST_F(frmBrisnaKnapperTest, ARemovableDriveThatWillNotComeOutSaysWhy)
{
    SettVolumer(Volumer(1, platform::DriveType::Removable));
    // The ejector is shared by the whole process, so install hands back the previous one and the
    // test puts it back at its end.
    auto forrige = platform::DriveEjector::install(
        std::make_unique<platform::FakeDriveEjector>(platform::EjectResult::Refused));
    frmBrisna& v = Start();
    QMenu* meny = HoyreklikkPaa(v, DriveKnapp(v, Rot(1)));
    QAction* losUt = Punkt(v, QStringLiteral("mnuDriveReleaseDrive"));
    EXPECT_TRUE(losUt->isEnabled());
    meny->close();
    losUt->trigger();
    // The installed fake is owned by DriveEjector and is reached through current(). The cast and
    // the reference hold only until the previous ejector is installed again.
    const auto& ejector = static_cast<platform::FakeDriveEjector&>(platform::DriveEjector::current());
    EXPECT_EQ(ejector.ejected(), QStringList{Rot(1)});
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions()[0].text,
              QStringLiteral("Klarte ikke å løse ut disken fordi andre programmer er foreløpig låst til den, "
                             "lukk filer eller programmer som opptar den og prøv igjen."));
    platform::DriveEjector::install(std::move(forrige));
}

TEST_F(frmBrisnaKnapperTest, AFixedDiskCannotBeEjectedButItsOverviewIsOffered)
{
    SettVolumer(Volumer(1));
    frmBrisna& v = Start();
    HoyreklikkPaa(v, DriveKnapp(v, Rot(1)));
    EXPECT_FALSE(Punkt(v, QStringLiteral("mnuDriveReleaseDrive"))->isEnabled());
    // A drive's button gives the reverse of a special folder's button: the overview is offered and
    // the choice of special folders is not.
    EXPECT_FALSE(Punkt(v, QStringLiteral("mnuDriveSpesial"))->isEnabled());
    EXPECT_TRUE(Punkt(v, QStringLiteral("mnuDriveOversikt"))->isEnabled());
    EXPECT_FALSE(Punkt(v, QStringLiteral("mnuDriveNettOn"))->isEnabled());
}

TEST_F(frmBrisnaKnapperTest, TheStatusBarShowsTheTreesVolumeSpace)
{
    QList<platform::Volume> volumer = Volumer(1);
    // Index 1 is v1, as Volumer puts "/" at 0. The qint64 keeps the product from overflowing an
    // int: 500 * 1024 * 1024 * 1024 is far above 2^31.
    volumer[1].totalBytes = qint64(500) * 1024 * 1024 * 1024;
    volumer[1].freeBytes = qint64(100) * 1024 * 1024 * 1024;
    SettVolumer(volumer);
    frmBrisna& v = Start();
    ASSERT_TRUE(TreTil(v, Rot(1)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return v.findChild<QWidget*>("lblStatus(0)")->property("text").toString() == "500,00 Gb. totalt";
        },
        5000));
    EXPECT_EQ(v.findChild<QWidget*>("lblStatus(1)")->property("text").toString(),
              QStringLiteral("100,00 Gb. ledig"));
    // The used space is not given anywhere but worked out by the program: 500 - 100 = 400.
    EXPECT_EQ(v.findChild<QWidget*>("lblStatus(2)")->property("text").toString(),
              QStringLiteral("400,00 Gb. brukt"));
}

// "Datamaskin" lists drives, which are folders, and is no disk of its own: the content field
// counts folders, whichever folder was listed before, and the space fields stay empty.
TEST_F(frmBrisnaKnapperTest, TheComputerRootCountsItsDrivesAsFoldersAndHasNoSpaceFields)
{
    QList<platform::Volume> volumer = Volumer(1);
    volumer[1].totalBytes = qint64(500) * 1024 * 1024 * 1024;
    volumer[1].freeBytes = qint64(100) * 1024 * 1024 * 1024;
    SettVolumer(volumer);
    const QString medMappe = Rot(1) + QStringLiteral("/med mappe");
    filejob_tests::WriteTree(medMappe, {{QStringLiteral("fil.txt"), "x"}, {QStringLiteral("under/"), ""}});
    frmBrisna& v = Start();
    const auto felt = [&](int n) {
        return v.findChild<QWidget*>(QStringLiteral("lblStatus(%1)").arg(n))->property("text").toString();
    };
    // The two starting folders differ in content: the first holds a file and a folder, the second
    // just one folder. A count left over from either of them would not match the text expected for
    // the computer root.
    for (const QString& forrige : {medMappe, Rot(1)}) {
        SCOPED_TRACE(forrige.toStdString());
        ASSERT_TRUE(TreTil(v, forrige));
        // The space field must be filled first; otherwise finding it empty at the computer root
        // would not show that it had been cleared.
        ASSERT_TRUE(QTest::qWaitFor([&] { return felt(0) == QStringLiteral("500,00 Gb. totalt"); }, 5000));
        ASSERT_TRUE(TreTil(v, QStringLiteral("r1")));
        zqFileList* liste = v.Faner().lsvRapportA(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->Path() == QStringLiteral("r1"); }, 5000));
        // The two rows are "/" and v1, which the content field then has to count as two folders
        // and no files.
        ASSERT_EQ(liste->GetCount(), 2);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return felt(3) == QStringLiteral("Ingen filer, 2 mapper."); }, 5000))
            << felt(3).toStdString();
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(felt(n), QString()) << n;
        for (int kolonne = 2; kolonne <= 4; ++kolonne)
            EXPECT_EQ(liste->GetItem(kolonne, 1).trimmed(), QString()) << kolonne;
    }
}

// ---- The tree's menu --------------------------------------------------------------------------

TEST_F(frmBrisnaKnapperTest, TheComputerRootHasNoMenu)
{
    frmBrisna& v = Start();
    ASSERT_TRUE(TreTil(v, QStringLiteral("r1")));
    // The arguments are the button, the keys held and the position: 2 is the right button, and 0
    // means that no key is held.
    v.Mappetreruten().zqTree1_MouseUp(2, 0, 5, 5);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(frmBrisnaKnapperTest, ShiftWithTheRightButtonShowsTheFoldersActionMenuInstead)
{
    const QString mappe = root() + QStringLiteral("/handling");
    filejob_tests::MakeFolders(mappe);
    frmBrisna& v = Start();
    ASSERT_TRUE(TreTil(v, mappe));
    // The 1 is the Shift key. The same click with 0 further down must give the tree's ordinary
    // menu again.
    v.Mappetreruten().zqTree1_MouseUp(2, 1, 5, 5);
    QWidget* meny = QApplication::activePopupWidget();
    ASSERT_NE(meny, nullptr);
    EXPECT_EQ(meny->objectName(), QStringLiteral("mnuExplorer"));
    meny->close();
    v.Mappetreruten().zqTree1_MouseUp(2, 0, 5, 5);
    EXPECT_EQ(QApplication::activePopupWidget(), v.Menyer().PopupMeny(QStringLiteral("Kat")));
}

TEST_F(frmBrisnaKnapperTest, ThePasteItemCountsTheClipboardsFilesAndARootCannotBeDeleted)
{
    SettVolumer(Volumer(1));
    const QString under = Rot(1) + QStringLiteral("/under");
    filejob_tests::MakeFolders(under);
    frmBrisna& v = Start();
    QAction* lim = Punkt(v, QStringLiteral("mnuKatLimInn"));
    QAction* slett = Punkt(v, QStringLiteral("mnuKatSlett"));
    const auto apne = [&] {
        // An open menu is closed first, so that true can only mean that this call opened one.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        v.Mappetreruten().zqTree1_MouseUp(2, 0, 5, 5);
        return QApplication::activePopupWidget() != nullptr;
    };
    // The clipboard is shared by the tests of the process, so earlier contents have to go before
    // the empty case is checked.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(TreTil(v, Rot(1)));
    ASSERT_TRUE(apne());
    EXPECT_EQ(lim->text(), QStringLiteral("&Lim inn"));
    EXPECT_FALSE(lim->isEnabled());
    // The tree stands at the root of v1 here. Further down, in a folder below it, the same item
    // has to be enabled.
    EXPECT_FALSE(slett->isEnabled());
    // None of these files exists: the item's text depends on how many paths the clipboard holds.
    ASSERT_TRUE(platform::WriteClipboardFiles({under + "/a", under + "/b", under + "/c"}, false));
    ASSERT_TRUE(TreTil(v, under));
    ASSERT_TRUE(apne());
    EXPECT_EQ(lim->text(), QStringLiteral("&Lim inn  (3 elementer)"));
    EXPECT_TRUE(lim->isEnabled());
    EXPECT_TRUE(slett->isEnabled());
    ASSERT_TRUE(platform::WriteClipboardFiles({under + "/a"}, false));
    ASSERT_TRUE(apne());
    EXPECT_EQ(lim->text(), QStringLiteral("&Lim inn  (1 element)"));
}

TEST_F(frmBrisnaKnapperTest, AFolderDraggedOutOfTheTreeCarriesItsRealPath)
{
    const QString mappe = root() + u'/' + platform::DecodeFileName("dra-\xf8");
    filejob_tests::MakeFolders(mappe);
    frmBrisna& v = Start();
    ASSERT_TRUE(TreTil(v, mappe));
    QTreeWidget* tre = v.Mappetreruten().zqTree1()->hWnd();
    const QPoint punkt = tre->visualItemRect(tre->currentItem()).center();
    QTest::mousePress(tre->viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseRelease(tre->viewport(), Qt::LeftButton, {}, punkt);
    QMimeData data;
    qint32 effekter = 0;
    emit v.Mappetreruten().zqTree1()->OLEStartDrag(&data, effekter);
    // Copy is 1 and move is 2, so 3 offers the receiver both.
    EXPECT_EQ(effekter, 3);
    EXPECT_EQ(Tilstand().Filbuffer, QStringList{mappe});
    qint16 format = 15;
    // The start of the drag puts the folder in Filbuffer; the file list is read back only after
    // this request for the data. The name holds a lone byte F8, so a path forced through UTF-8 on
    // the way would not compare equal.
    emit v.Mappetreruten().zqTree1()->OLESetData(&data, format);
    const std::optional<platform::ClipboardFileList> filer = platform::FileListFromMimeData(data);
    ASSERT_TRUE(filer.has_value());
    EXPECT_EQ(filer->paths, QStringList{mappe});
}

TEST_F(frmBrisnaKnapperTest, TheTerminalStartsInTheTreesFolder)
{
    const QString bin = root() + QStringLiteral("/bin");
    filejob_tests::MakeFolders(bin);
    const QString rapport = root() + QStringLiteral("/rapport");
    const QString terminal = bin + QStringLiteral("/terminal");
    // The script reports the folder it was started in. It runs even though PATH is cut down to
    // this one folder, because the shell is named by its full path and pwd is built into it.
    filejob_tests::WriteTree(bin, {{"terminal", "#!/bin/sh\npwd > '" + rapport.toUtf8() + "'\n"}});
    QFile::setPermissions(terminal, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray forrigeSti = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    qputenv("TERMINAL", terminal.toUtf8());
    const QString mappe = root() + u'/' + platform::DecodeFileName("mapp\xe6");
    filejob_tests::MakeFolders(mappe);
    frmBrisna& v = Start();
    ASSERT_TRUE(TreTil(v, mappe));
    v.Mappetreruten().mnuKatTerminal_Click();
    // The shell creates the report before pwd writes to it, so the wait is for content and not
    // just for the file to exist.
    const bool skrevet = QTest::qWaitFor([&] { return QFileInfo(rapport).size() > 0; }, 5000);
    // The environment belongs to the whole process. It is put back before the ASSERT, which leaves
    // the test at once on failure and would pass the changed PATH on to later tests.
    qputenv("PATH", forrigeSti);
    qunsetenv("TERMINAL");
    ASSERT_TRUE(skrevet);
    QFile fil(rapport);
    ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
    // Compared as raw bytes, since the folder's name is not valid UTF-8.
    EXPECT_EQ(fil.readAll().trimmed(), platform::EncodeFileName(mappe));
}

// Without a terminal, or without a program that shows folders (or one that does not start),
// the folder commands say so instead of doing nothing.
TEST_F(frmBrisnaKnapperTest, WithoutATerminalOrAFileManagerTheUserIsTold)
{
    const QString mappe = root() + u'/' + platform::DecodeFileName("mapp\xe6");
    filejob_tests::MakeFolders(mappe);
    const platform::ScopedFakeDesktop fake;
    testing_support::TerminalStandIn ingen(root() + QStringLiteral("/ingen"),
                                           testing_support::TerminalStandIn::Kind::None);
    frmBrisna& v = Start();
    ASSERT_TRUE(TreTil(v, mappe));
    // One answer for each of the three failures below: no terminal, no file manager, and a file
    // manager that does not start.
    answerer->answerMessage(platform::vbOK).answerMessage(platform::vbOK).answerMessage(platform::vbOK);
    Punkt(v, QStringLiteral("mnuKatTerminal"))->trigger();
    Punkt(v, QStringLiteral("mnuKatUtforsker"))->trigger();
    platform::DesktopEntry filer;
    filer.id = QStringLiteral("filer.desktop");
    filer.name = QStringLiteral("Filer");
    filer.exec = QStringLiteral("filer %U");
    fake->setDefault(QStringLiteral("inode/directory"), filer);
    fake->setFailing(true);
    Punkt(v, QStringLiteral("mnuKatUtforsker"))->trigger();
    QStringList tekster;
    for (const platform::DialogQuestion& sporsmal : answerer->questions())
        tekster << sporsmal.text;
    EXPECT_EQ(tekster, QStringList({QStringLiteral("Finner ikke noe terminalvindu å åpne mappen i."),
                                    QStringLiteral("Finner ikke noen filbehandler å åpne mappen i."),
                                    QStringLiteral("Finner ikke noen filbehandler å åpne mappen i.")}));
    // With starting possible again, the command must launch without a fourth question. The single
    // launch recorded also shows that the failed attempt was not counted as one.
    fake->setFailing(false);
    Punkt(v, QStringLiteral("mnuKatUtforsker"))->trigger();
    EXPECT_EQ(answerer->questions().size(), 3);
    ASSERT_EQ(fake->launches().size(), 1);
    EXPECT_EQ(fake->launches().first().arguments,
              QStringList({QStringLiteral("filer"), platform::FileUrl(mappe)}));
    // The fakes are local to this test and are destroyed when it returns, before TearDown runs.
    // The window therefore has to end here, while they are still in place.
    vindu_.reset();
}

// Installed, Brisna claims folders and may be the desktop's choice for them: "Åpne i
// filbehandler" still opens the desktop's own file manager, never Brisna once more.
TEST_F(frmBrisnaKnapperTest, TheFileManagerOpenedIsNeverBrisnaItself)
{
    const QString mappe = root() + u'/' + platform::DecodeFileName("mapp\xe6");
    filejob_tests::MakeFolders(mappe);
    const platform::ScopedFakeDesktop fake;
    platform::DesktopEntry brisna;
    brisna.id = platform::BrisnaEntryId;
    brisna.name = QStringLiteral("Brisna");
    brisna.exec = QStringLiteral("brisna %f");
    platform::DesktopEntry filer;
    filer.id = QStringLiteral("filer.desktop");
    filer.name = QStringLiteral("Filer");
    filer.exec = QStringLiteral("filer %U");
    fake->setDefault(QStringLiteral("inode/directory"), brisna);
    fake->setDefault(QStringLiteral("inode/directory"), filer);
    frmBrisna& v = Start();
    ASSERT_TRUE(TreTil(v, mappe));
    Punkt(v, QStringLiteral("mnuKatUtforsker"))->trigger();
    EXPECT_TRUE(answerer->questions().isEmpty());
    ASSERT_EQ(fake->launches().size(), 1);
    EXPECT_EQ(fake->launches().first().id, "filer.desktop");
    vindu_.reset();
}

TEST_F(frmBrisnaKnapperTest, ZippingAFolderWithSubfoldersAsksToShowThemAndCancelOpensNothing)
{
    const QString mappe = root() + QStringLiteral("/pakk");
    filejob_tests::MakeFolders(mappe + QStringLiteral("/under"));
    int apnet = 0;
    bool heleMappen = false;
    // Replaces the opening of the zip window, so the test can count the openings and keep the flag
    // from the order.
    brisna::Vinduer().Zip.apne = [&](brisna::iHovedvindu&, const brisna::ZipBestilling& b) {
        ++apnet;
        heleMappen = b.HeleMappen;
    };
    frmBrisna& v = Start();
    ASSERT_TRUE(TreTil(v, mappe));
    // The question about subfolders depends on this count, which may still be zero when the path
    // has already changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Mappetreruten().zqTree1()->SubFolderCount() > 0; }, 5000));
    // Cancel stops the first attempt before anything opens. No turns down showing the subfolders,
    // but the second attempt still opens and orders the whole folder.
    answerer->answerMessage(platform::vbCancel).answerMessage(platform::vbNo);
    v.Mappetreruten().mnuKatZip_Click();
    EXPECT_EQ(apnet, 0);
    v.Mappetreruten().mnuKatZip_Click();
    EXPECT_EQ(apnet, 1);
    EXPECT_TRUE(heleMappen);
    ASSERT_EQ(answerer->questions().size(), 2);
    EXPECT_EQ(answerer->questions()[0].text,
              QStringLiteral("Visning av undermapper må være på om de skal tas med i zip-filen,\n"
                             "vil du slå på denne funksjonen nå?"));
}

// Also run on a real X server (Xvfb.frmBrisnaKnapper).
class frmBrisnaKnappeskjermTest : public frmBrisnaKnapperTest {};

TEST_F(frmBrisnaKnappeskjermTest, AVolumeThatAppearsGetsItsButton)
{
    SettVolumer(Volumer(1));
    frmBrisna& v = Start();
    EXPECT_EQ(DriveKnapp(v, Rot(2)), nullptr);
    SettVolumer(Volumer(2));
    // Nothing in the test asks for an update: the window has to notice the changed volumes by
    // itself, hence the long wait of up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return DriveKnapp(v, Rot(2)) != nullptr; }, 10000));
    EXPECT_EQ(DriveKnapp(v, Rot(2))->property("Stasjonsnavn").toString(),
              QStringLiteral("Lokal disk (") + Rot(2) + u')');
}

TEST_F(frmBrisnaKnappeskjermTest, ClickingASpecialButtonListsItsFolder)
{
    brisna::Lagre(brisna::innstilling::ValgteSpesKnapper, QStringLiteral("8"));
    filejob_tests::WriteTree(temp(), {{platform::DecodeFileName("midlertidig-\xe6.txt"), "t"}});
    // The window starts in a folder other than the temporary one, so that listing the temporary
    // folder can only come from the click.
    const QString start = root() + QStringLiteral("/start");
    filejob_tests::MakeFolders(start);
    frmBrisna& v = Start(start);
    // value(1) gives null when the button is missing, so the ASSERT can report it, whereas
    // indexing past the end would stop the program.
    zqTButton* knapp = v.Knappekolonnene().zqbSpes().value(1);
    ASSERT_NE(knapp, nullptr);
    QTest::mouseClick(knapp, Qt::LeftButton, {}, QPoint(5, 5));
    zqFileList* liste = v.Faner().lsvRapportA(0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return liste->Path() == platform::WithTrailingSeparator(temp()) && liste->GetCount() >= 1; },
        5000));
    // The temporary folder may hold other files, so the file is looked up by its path instead of
    // by the count. An index above 0 means that it was found, even with a name that is not valid
    // UTF-8.
    EXPECT_GT(liste->GetFileIndex(temp() + u'/' + platform::DecodeFileName("midlertidig-\xe6.txt")), 0);
}

} // namespace

} // namespace frm_brisna_knapper_test
