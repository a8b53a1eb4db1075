/*
 * Drives the file list of a Brisna window with keys, clicks, drag signals and prepared dialog
 * answers, then reads the outcome back from the status labels, the shared Tilstand() values, the
 * clipboard and the disk. The fixture writes a folder to disk, starts the window in it and waits
 * until the list reports that folder, so StartI has to run before any helper that reads liste_.
 * Two parameterised suites reuse the fixture with tables of renames and folder contents. The later
 * tests go on to tabs, the path bar and the tip windows, with the same list as their starting
 * point.
 */
#include "brisna/core/Vinduer.h"
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListDragData.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/system/Desktop.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;
using filejob_tests::Tree;

// Brisna started in a folder of the test's own, its list filled.
class frmBrisnaListehendelserTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        // The raw pointer is taken before ownership moves into install, so tests can read the
        // recorded launches while the fake desktop is in place.
        auto desktop = std::make_unique<platform::FakeDesktop>();
        desktop_ = desktop.get();
        forrigeDesktop_ = platform::Desktop::install(std::move(desktop));
    }
    void TearDown() override
    {
        // A test may end with a context menu still open, either by design or after a failed
        // ASSERT. The active popup belongs to the whole application, so it is closed before the
        // window is torn down.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
        // Put back only after the base class has torn down, so the fake desktop stays installed,
        // and desktop_ stays valid, for as long as the base teardown runs.
        platform::Desktop::install(std::move(forrigeDesktop_));
    }

    // Rebuilds the folder, starts the window in it and points liste_ at the list of tab 0. A list
    // that is not there within five seconds is reported by an EXPECT, so the test body still runs
    // on.
    frmBrisna& StartI(const Tree& innhold, bool visMapper = false)
    {
        mappe_ = root() + QStringLiteral("/liste");
        // Clearing first makes the folder hold exactly innhold, with nothing left from an earlier
        // start.
        filejob_tests::RemoveTree(mappe_);
        filejob_tests::MakeFolders(mappe_);
        filejob_tests::WriteTree(mappe_, innhold);
        frmBrisna& v = Start(mappe_);
        liste_ = v.Faner().lsvRapportA(0);
        // The list reports its folder with a trailing separator while mappe_ has none; compared as
        // they stand, the two would never match and the wait would run out.
        const QString ventet = platform::WithTrailingSeparator(mappe_);
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste_->Path() == ventet; }, 5000));
        // The button gets its value first, because the handler is then called directly and has to
        // find visMapper already set.
        v.findChild<zqTButton*>("zqbVisMapper(0)")->setValue(visMapper);
        v.Listeverktoyet().zqbVisMapper_Click(0);
        return v;
    }

    QAbstractItemView* Visning() const { return liste_->hWnd(); }
    // Rows are numbered from 1 here and in the list's own calls, but from 0 in the model, so row 1
    // becomes index 0. The point is in viewport coordinates, which is why the clicks go to the
    // viewport and not to the view.
    QPoint Radpunkt(int rad) const
    {
        return Visning()->visualRect(Visning()->model()->index(rad - 1, 0)).center();
    }
    QString Sti(const QString& navn) const { return mappe_ + u'/' + navn; }
    QString Status(frmBrisna& v, int n) const
    {
        return v.findChild<QLabel*>(QStringLiteral("lblStatus(%1)").arg(n))->text();
    }
    // The full paths of the rows in list order, from row 1 up to and including GetCount().
    QStringList Rader() const
    {
        QStringList rader;
        for (int r = 1; r <= liste_->GetCount(); ++r)
            rader << liste_->GetFile(r);
        return rader;
    }
    // A click on the first row and Ctrl-clicks on the others. A click on a row marked
    // already would start editing its name.
    void Merk(const QList<int>& rader)
    {
        // Clearing first keeps the plain click from landing on a marked row. With {1, 2, 3}, row 1
        // gets the plain click and rows 2 and 3 the Ctrl-clicks. The list of rows must not be
        // empty, since first() is called on it.
        liste_->ListSelectClear();
        QTest::mouseClick(Visning()->viewport(), Qt::LeftButton, {}, Radpunkt(rader.first()));
        for (const int rad : rader.mid(1))
            QTest::mouseClick(Visning()->viewport(), Qt::LeftButton, Qt::ControlModifier, Radpunkt(rad));
    }
    // The row editor is a line edit placed in the viewport, so null means that no name is being
    // edited.
    QLineEdit* Redigering() const { return Visning()->viewport()->findChild<QLineEdit*>(); }

    QString mappe_;
    // Null until StartI has run. A test that moves on to another tab must point it at that tab's
    // list before using Rader.
    zqFileList* liste_ = nullptr;
    // Borrowed from the installed desktop, which owns the object.
    platform::FakeDesktop* desktop_ = nullptr;
    std::unique_ptr<platform::Desktop> forrigeDesktop_;
    // Answers are queued before the step that opens the dialog; the questions asked are kept and
    // can be checked afterwards.
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

// A rename in the row: what is typed, then the names on the disk and the row's name.
struct Omdoping {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // that GoogleTest accepts in a name.
    const char* navn;
    QString fra;
    QString skrevet;
    // Compared as a list with the keys read back from the disk, so the order counts as well as the
    // names.
    QStringList ventetPaDisken;
    // One value checked in three places: the text of the row's first column, the end of its full
    // path and the current file in Tilstand().
    QString ventetRad;
    // Whether any dialog at all is expected. With melding left empty, the wording is not checked.
    bool sporsmal;
    // The warning the user is given, if any.
    QString melding = {};
};

class frmBrisnaOmdopingTest : public frmBrisnaListehendelserTest,
                              public testing::WithParamInterface<Omdoping> {};

TEST_P(frmBrisnaOmdopingTest, F2OnOneRowRenamesItInPlace)
{
    const Omdoping& o = GetParam();
    frmBrisna& v = StartI({{o.fra, "a"}, {"b.txt", "b"}});
    // Found once and used again after the rename, so the checks below also require the row to keep
    // its place: a.txt renamed to ny.txt must not move past b.txt.
    const int rad = liste_->GetFileIndex(Sti(o.fra));
    ASSERT_GT(rad, 0);
    Merk({rad});
    // The click publishes the current file.
    Tilstand().AktivFil = liste_->GetFileName();
    // A refused name raises its message while the Return key is being handled, so the answer has
    // to be waiting beforehand. Cases without a question leave it unused.
    answerer->answerExec(platform::vbOK);
    QTest::keyClick(Visning(), Qt::Key_F2);
    QLineEdit* felt = Redigering();
    ASSERT_NE(felt, nullptr) << "one marked row opens the editor";
    felt->setText(o.skrevet);
    QTest::keyClick(felt, Qt::Key_Return);
    // Lets work posted by the end of the edit run before the disk and the row are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(desktop_->launches().isEmpty()) << "the Enter that ends the edit opens nothing";

    QStringList paDisken = filejob_tests::ReadTree(mappe_).keys();
    EXPECT_EQ(paDisken, o.ventetPaDisken);
    EXPECT_EQ(liste_->GetItem(0, rad), o.ventetRad);
    EXPECT_EQ(liste_->GetFile(rad), Sti(o.ventetRad));
    EXPECT_EQ(Tilstand().AktivFil, o.ventetRad);
    EXPECT_TRUE(liste_->IsSelected(rad)) << "the row stays marked";
    // Both files hold a single byte, so one marked row gives a size of 1 in every case, whatever
    // the file is called by then.
    EXPECT_EQ(Status(v, 4), QStringLiteral("1 merket. (") + platform::FormatByteSize(1) + u')')
        << "the status line counts the marked row";
    EXPECT_EQ(Tilstand().AntallMerket, 1);
    EXPECT_EQ(!answerer->questions().isEmpty(), o.sporsmal);
    if (!o.melding.isEmpty()) {
        ASSERT_EQ(answerer->questions().size(), 1);
        EXPECT_EQ(answerer->questions()[0].kind, platform::DialogQuestion::Message);
        EXPECT_EQ(answerer->questions()[0].text, o.melding);
    }
}

const QString UlovligNavn =
    QStringLiteral("Det nye navnet inneholder tegn som ikke er lovlig i filnavn, fjern disse og prøv igjen.");

// Neither byte sequence is valid UTF-8, so an ordinary conversion could not carry these names
// through a QString and back to the same file. The two cases that use them rename away from such a
// name and to one.
const QString Latin1 = platform::DecodeFileName("bl\xe5.txt");
const QString Latin1Ny = platform::DecodeFileName("\xe6\xf8\xe5.txt");

// Blanks around a typed name are dropped, so "  ny.txt " gives ny.txt, and a name of blanks alone
// changes nothing and asks nothing. A name already taken raises a question and leaves both files
// alone. A slash is refused with the warning whether it points into a subfolder or out of the
// folder, as "../a.txt" does.
INSTANTIATE_TEST_SUITE_P(
    Navn, frmBrisnaOmdopingTest,
    testing::Values(
        Omdoping{"NewName", "a.txt", "  ny.txt ", {"b.txt", "ny.txt"}, "ny.txt", false},
        Omdoping{"Blank", "a.txt", "   ", {"a.txt", "b.txt"}, "a.txt", false},
        Omdoping{"ExistingName", "a.txt", "b.txt", {"a.txt", "b.txt"}, "a.txt", true},
        Omdoping{"SlashInTheName", "a.txt", "a/b.txt", {"a.txt", "b.txt"}, "a.txt", true, UlovligNavn},
        Omdoping{"SlashOutOfTheFolder", "a.txt", "../a.txt", {"a.txt", "b.txt"}, "a.txt", true, UlovligNavn},
        Omdoping{"FromLatin1", Latin1, "ny.txt", {"b.txt", "ny.txt"}, "ny.txt", false},
        Omdoping{"ToLatin1", "a.txt", Latin1Ny, {"b.txt", Latin1Ny}, Latin1Ny, false}),
    [](const testing::TestParamInfo<Omdoping>& info) { return std::string(info.param.navn); });

TEST_F(frmBrisnaListehendelserTest, OnlyTheCurrentFileOfAFolderListIsRenamed)
{
    // Two conditions are tried one at a time. First the current file differs from the marked row;
    // then the name is put right, so that only the list type is left to keep the editor closed.
    StartI({{"a.txt", "a"}});
    Merk({1});
    Tilstand().AktivFil = QStringLiteral("annen.txt");
    QTest::keyClick(Visning(), Qt::Key_F2);
    EXPECT_EQ(Redigering(), nullptr);
    Tilstand().AktivFil = QStringLiteral("a.txt");
    Tilstand().ListeType = QStringLiteral("søk");
    QTest::keyClick(Visning(), Qt::Key_F2);
    EXPECT_EQ(Redigering(), nullptr);
}

TEST_F(frmBrisnaListehendelserTest, F2WithSeveralMarkedRowsLeavesTheRowEditorClosed)
{
    StartI({{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
    Merk({1, 2, 3});
    // The current file is set correctly, so the number of marked rows is the only thing that can
    // keep the editor from opening.
    Tilstand().AktivFil = liste_->GetFileName();
    QTest::keyClick(Visning(), Qt::Key_F2);
    EXPECT_EQ(Redigering(), nullptr) << "several rows go to the mass rename";
}

TEST_F(frmBrisnaListehendelserTest, CtrlCXAndVAreTheWindowsNotTheListViews)
{
    StartI({{"a.txt", "a"}});
    Merk({1});
    for (const Qt::Key tast : {Qt::Key_C, Qt::Key_X}) {
        // Plain text is put back in each round, so the file URLs found afterwards can only come
        // from the key just pressed and not from the round before.
        QApplication::clipboard()->setText(QStringLiteral("før"));
        QTest::keyClick(Visning(), tast, Qt::ControlModifier);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ASSERT_TRUE(data->hasUrls()) << "the window puts the marked file on the clipboard";
        EXPECT_TRUE(data->urls().value(0).path().endsWith(QStringLiteral("/a.txt")));
        EXPECT_NE(data->text(), QStringLiteral("a.txt")) << "not the list view's row name";
    }
    // Text without file URLs gives the paste nothing to work on; both the clipboard and the number
    // of rows have to stay as they were.
    QApplication::clipboard()->setText(QStringLiteral("før"));
    QTest::keyClick(Visning(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("før"))
        << "nothing to paste, nothing changed";
    EXPECT_EQ(liste_->GetCount(0), 1);
}

// The content field for what a folder holds, with folder rows shown or not.
struct Innhold {
    const char* navn;
    Tree tre;
    bool visMapper;
    // %3 and %9 are markers of this table and not QString::arg places: they stand for the
    // formatted sizes of 3 and 9 bytes.
    QString ventet;
};

class frmBrisnaInnholdTest : public frmBrisnaListehendelserTest,
                             public testing::WithParamInterface<Innhold> {};

TEST_P(frmBrisnaInnholdTest, TheContentFieldCountsFilesAndFolders)
{
    frmBrisna& v = StartI(GetParam().tre, GetParam().visMapper);
    QString ventet = GetParam().ventet;
    // Filled in here so the expected text follows the program's own size format. For "Several",
    // three files of three bytes turn "3 filer (%9), 2 mapper." into a text with the size of 9
    // bytes.
    ventet.replace(QStringLiteral("%3"), platform::FormatByteSize(3))
        .replace(QStringLiteral("%9"), platform::FormatByteSize(9));
    EXPECT_EQ(Status(v, 3), ventet);
    EXPECT_EQ(Tilstand().AntallFiler, liste_->GetCount());
}

// A key ending in a slash makes a folder. "FoldersHidden" has the same contents as
// "OneFileOneFolder" but expects no folder part, so folders that are not shown are not counted.
// With no files the text has no size, and with no folders either it is just "Ingen filer".
INSTANTIATE_TEST_SUITE_P(
    Mapper, frmBrisnaInnholdTest,
    testing::Values(
        Innhold{"Empty", {}, true, QStringLiteral("Ingen filer")},
        Innhold{
            "OneFileOneFolder", {{"a.txt", "abc"}, {"u/", ""}}, true, QStringLiteral("1 fil (%3), 1 mappe.")},
        Innhold{"FoldersHidden", {{"a.txt", "abc"}, {"u/", ""}}, false, QStringLiteral("1 fil (%3)")},
        Innhold{"Several",
                {{"a.txt", "abc"}, {"b.txt", "abc"}, {"c.txt", "abc"}, {"u/", ""}, {"v/", ""}},
                true,
                QStringLiteral("3 filer (%9), 2 mapper.")},
        Innhold{"FoldersOnly", {{"u/", ""}, {"v/", ""}}, true, QStringLiteral("Ingen filer, 2 mapper.")}),
    [](const testing::TestParamInfo<Innhold>& info) { return std::string(info.param.navn); });

TEST_F(frmBrisnaListehendelserTest, TheMarkedFieldCountsTheMarkedRowsAndTheirSize)
{
    frmBrisna& v = StartI({{"a.txt", "abc"}, {"b.txt", "abcdef"}, {"c.txt", "x"}});
    // The marked files hold 3 and 6 bytes, which gives 9; counting the unmarked c.txt as well
    // would give 10.
    Merk({1, 2});
    EXPECT_EQ(Status(v, 4), QStringLiteral("2 merket. (") + platform::FormatByteSize(9) + u')');
    EXPECT_EQ(Tilstand().AntallMerket, 2);
}

TEST_F(frmBrisnaListehendelserTest, TheReleaseEnablesTheCommandsOfMarkedRowsAndShowsTheListMenu)
{
    frmBrisna& v = StartI({{"a.txt", "a"}});
    // Reads the "Styrt" property of the action and not isEnabled().
    const auto styrt = [&](const char* navn) {
        return v.findChild<QAction*>(QString::fromUtf8(navn))->property("Styrt").toBool();
    };
    // The row is not marked beforehand: the right click itself has to mark it, enable the commands
    // and open the menu.
    QTest::mouseClick(Visning()->viewport(), Qt::RightButton, {}, Radpunkt(1));
    EXPECT_TRUE(styrt("mnuMusSlett"));
    EXPECT_TRUE(styrt("mnuMusEgenskaper"));
    EXPECT_TRUE(styrt("mnuUtforskerMeny"));
    auto* meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(meny, nullptr);
    EXPECT_EQ(meny->objectName(), QStringLiteral("mnuMus"));
    // An open popup takes the mouse, so it has to go before the list is clicked again.
    meny->close();

    liste_->ListSelectClear();
    // Five pixels above the bottom of the viewport lies well below the only row, so this release
    // happens with nothing marked.
    QTest::mouseClick(Visning()->viewport(), Qt::LeftButton, {},
                      QPoint(5, Visning()->viewport()->height() - 5));
    EXPECT_FALSE(styrt("mnuMusSlett"));
    EXPECT_FALSE(styrt("mnuMusKopier"));
}

TEST_F(frmBrisnaListehendelserTest, TheRightButtonOnAnEmptyListShowsNoListMenu)
{
    StartI({});
    QTest::mouseClick(Visning()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    const QWidget* meny = QApplication::activePopupWidget();
    // Either no menu or the edit menu will do; what must not appear is the menu for marked rows. A
    // menu left open here is closed in TearDown.
    EXPECT_TRUE(meny == nullptr || meny->objectName() == QStringLiteral("mnuRediger"));
}

TEST_F(frmBrisnaListehendelserTest, DraggingEightFilesShowsFiveAndTheCountButHandsOverAllEight)
{
    Tree tre;
    QStringList navn;
    for (int n = 1; n <= 7; ++n)
        navn << QStringLiteral("fil%1.txt").arg(n);
    // The eighth name is the one that is not valid UTF-8, so the drag has to hand over such a path
    // unchanged too.
    navn << Latin1;
    for (const QString& n : navn)
        tre.insert(n, "x");
    StartI(tre);
    liste_->ListSelectAll();
    const QStringList stier = Rader();
    ASSERT_EQ(stier.size(), 8);

    // The callback passes a request for a format on to the list's OLESetData signal. The signals
    // are emitted by hand, so the drag handling runs without a mouse drag.
    zqFileListDragData data(
        [this](zqFileListDragData* spurt, qint16& format) { emit liste_->OLESetData(spurt, format); });
    // Old text is put in first, so its absence after OLEStartDrag shows that the data was emptied.
    data.setText(QStringLiteral("gammelt"));
    qint32 tillatt = 0;
    emit liste_->OLEStartDrag(&data, tillatt);
    EXPECT_EQ(tillatt, 3);
    EXPECT_FALSE(data.formats().contains(QStringLiteral("text/plain"))) << "the data starts empty";
    EXPECT_TRUE(data.hasFormat(QStringLiteral("text/uri-list")));
    // Filbuffer holds the first five paths and then a line with the full count, here six entries
    // for eight files. The blanks that end the count line are part of the expected text.
    EXPECT_EQ(Tilstand().Filbuffer, stier.mid(0, 5) + QStringList{QStringLiteral("8 elementer     ")});
    EXPECT_EQ(DragFiles::Files(data), stier);

    liste_->ListSelectClear();
    liste_->ListSelect(8);
    // A fresh data object, since the first one already carries eight files. Row 8 is stier[7], and
    // the count line changes to the singular.
    zqFileListDragData en(
        [this](zqFileListDragData* spurt, qint16& format) { emit liste_->OLESetData(spurt, format); });
    emit liste_->OLEStartDrag(&en, tillatt);
    EXPECT_EQ(Tilstand().Filbuffer, (QStringList{stier[7], QStringLiteral("1 element     ")}));
    EXPECT_EQ(DragFiles::Files(en), QStringList{stier[7]});
}

TEST_F(frmBrisnaListehendelserTest, ASelectionListOpensWithTheEntriesThatStillExist)
{
    frmBrisna& v = StartI({});
    QStringList oppforinger;
    for (int n = 1; n <= 10; ++n) {
        const QString sti = Sti(QStringLiteral("f%1.txt").arg(n));
        filejob_tests::WriteTree(mappe_, {{QStringLiteral("f%1.txt").arg(n), "abc"}});
        oppforinger << sti;
    }
    const QString listefil = root() + QStringLiteral("/Ferie.zut");
    ASSERT_TRUE(common::UtvalgSkriv(listefil, oppforinger).isEmpty());
    // Removed after the list file is written, so the file still names all ten and the opening has
    // to leave out f3.txt and f7.txt.
    QFile::remove(oppforinger[2]);
    QFile::remove(oppforinger[6]);
    v.Faner().UtvalgOpen(listefil);
    EXPECT_EQ(Tilstand().AktivFane, 1);
    EXPECT_EQ(v.Faner().ListeTag(1), QStringLiteral("utvalg"));
    // The selection list opened in tab 1, and Rader reads whatever list liste_ points at.
    liste_ = v.Faner().lsvRapportA(1);
    QStringList ventet = oppforinger;
    // The higher index goes first; removing index 2 first would move f7.txt down to index 5. Eight
    // files of three bytes are left, hence the 24 below.
    ventet.removeAt(6);
    ventet.removeAt(2);
    EXPECT_EQ(Rader(), ventet);
    EXPECT_EQ(Status(v, 3), QStringLiteral("8 filer (") + platform::FormatByteSize(24) + u')');
}

TEST_F(frmBrisnaListehendelserTest, MarkedFoldersOpenInTabsOfTheirOwn)
{
    frmBrisna& v = StartI({{"a.txt", "a"}, {"u/", ""}, {"v/", ""}, {Latin1 + u'/', ""}}, true);
    // Marks a.txt along with the three folders. Four tabs in the end means the starting tab plus
    // three, so the file was passed over.
    liste_->ListSelectAll();
    v.findChild<QAction*>("mnuMusNyFane")->trigger();
    ASSERT_EQ(v.Faner().AntallFaner(), 4) << "one tab per folder, none for the file";
    QStringList mapper;
    for (int n = 1; n < 4; ++n)
        mapper << v.Faner().chkFaneA(n)->Tag();
    // Both lists are sorted because only the set of folders matters here, not the order of the
    // tabs.
    mapper.sort();
    QStringList ventet = {Sti("u"), Sti("v"), Sti(Latin1)};
    ventet.sort();
    EXPECT_EQ(mapper, ventet);
    EXPECT_EQ(Tilstand().AktivFane, 0) << "several folders open behind the active tab";

    liste_->ListSelectClear();
    liste_->ListSelect(liste_->GetFileIndex(Sti("u")));
    v.findChild<QAction*>("mnuMusNyFane")->trigger();
    // Four tabs were open with indexes 0 to 3, so the new one is 4. It opens even though a tab for
    // the same folder is there already.
    EXPECT_EQ(Tilstand().AktivFane, 4) << "one folder opens in front";
}

TEST_F(frmBrisnaListehendelserTest, EscStopsOpeningTheMarkedFoldersAfterTheTabBeingOpened)
{
    frmBrisna& v = StartI({{"u/", ""}, {"v/", ""}, {"w/", ""}}, true);
    liste_->ListSelectAll();
    // Queued before the trigger, so it can only run if the opening lets events through while it
    // works. The tab under way is finished and the other two folders are dropped: one starting tab
    // plus one new makes 2.
    QTimer::singleShot(0, &v, [&v] { v.Vindusvakten().Form_KeyUp(Qt::Key_Escape, 0); });
    v.findChild<QAction*>("mnuMusNyFane")->trigger();
    EXPECT_EQ(v.Faner().AntallFaner(), 2);
}

TEST_F(frmBrisnaListehendelserTest, EscReachesOpeningTheMarkedFoldersStartedInsideAnotherLoop)
{
    frmBrisna& v = StartI({{"u/", ""}, {"v/", ""}, {"w/", ""}}, true);
    liste_->ListSelectAll();
    // The condition in the last lambda holds once the first new tab exists, so a final count of 2
    // means that no further folder was opened after it.
    InnenforEnAnnenLokke(
        v, [&] { v.findChild<QAction*>("mnuMusNyFane")->trigger(); },
        [&] { return v.Faner().AntallFaner() >= 2; });
    EXPECT_EQ(v.Faner().AntallFaner(), 2);
}

TEST_F(frmBrisnaListehendelserTest, ThePathBarTakesAFolderTypedIntoIt)
{
    const QString annen = root() + u'/' + Latin1;
    filejob_tests::MakeFolders(annen);
    frmBrisna& v = StartI({});
    v.Faner().chkFaneA_Click(0);
    auto* boks = v.findChild<QLineEdit*>("txtPath");
    ASSERT_NE(boks, nullptr);
    QTest::mouseDClick(v.findChild<QWidget*>("shbBoksB"), Qt::LeftButton, {}, QPoint(300, 10));
    ASSERT_FALSE(boks->isHidden());
    EXPECT_EQ(boks->text(), mappe_) << "the path in the bar's one form";
    // The whole path is selected, so typing replaces it at once.
    EXPECT_EQ(boks->selectedText(), boks->text());
    const QWidget* siste = v.findChild<QWidget*>("zqbVisMapper(0)");
    // On a folder tab the box starts four pixels to the right of zqbVisMapper(0); on a search tab
    // the button to measure from is zqbLastDoc.
    EXPECT_EQ(boks->x(), siste->x() + siste->width() + 4);

    boks->setText(root() + QStringLiteral("/finnes ikke"));
    QTest::keyClick(boks, Qt::Key_Return);
    EXPECT_FALSE(boks->isHidden()) << "a folder that does not exist leaves the box open";
    // The blanks around the path must be dropped, since the tree is expected to end up at exactly
    // annen.
    boks->setText(QStringLiteral("  ") + annen + QStringLiteral(" "));
    QTest::keyClick(boks, Qt::Key_Return);
    EXPECT_TRUE(boks->isHidden());
    EXPECT_EQ(v.Mappetreruten().zqTree1()->Path(), annen);

    QTest::mouseDClick(v.findChild<QWidget*>("shbBoksB"), Qt::LeftButton, {}, QPoint(300, 10));
    QTest::keyClick(boks, Qt::Key_Escape);
    EXPECT_TRUE(boks->isHidden());
}

// A path wider than the bar's room right of its buttons shows its end, which names the folder,
// and more of it as the window grows; editing it starts from the whole path.
TEST_F(frmBrisnaListehendelserTest, ALongPathShowsItsEndRightOfThePathBarsButtons)
{
    const QString lang = root() +
                         QStringLiteral("/en svært lang mappe som ikke får plass i stilinjen/og enda en "
                                        "mappe med et langt navn under den/") +
                         Latin1;
    filejob_tests::MakeFolders(lang);
    frmBrisna& v = StartI({});
    // Shrunk before the path is set, so the path has to be shortened to fit.
    v.resize(v.minimumSize());
    v.Mappetreruten().zqTree1()->setGoToPath(lang);
    auto* linje = v.findChild<zqShadeBox*>("shbBoksB");
    // The last folder name with its slash, taken from the display form, because the name on disk
    // is not valid UTF-8 and the bar shows readable text.
    const QString slutt = platform::DisplayName(lang).mid(platform::DisplayName(lang).lastIndexOf(u'/'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return linje->Text().trimmed().endsWith(slutt); }, 5000))
        << linje->Text().toStdString();
    const QString kort = linje->Text().trimmed();
    EXPECT_TRUE(kort.startsWith(QStringLiteral("…"))) << kort.toStdString();
    // Rendering the bar settles its pending layout first, so the check below sees the final
    // positions.
    linje->grab();
    const auto feil =
        testing_support::ControlsOutsideTheirParents(*linje, {}, testing_support::LayoutRules::Everything);
    EXPECT_TRUE(feil.isEmpty()) << testing_support::Describe(feil).toStdString();

    v.resize(v.width() + 200, v.height());
    QCoreApplication::processEvents();
    EXPECT_GT(linje->Text().trimmed().size(), kort.size()) << "a wider bar shows more of the path";

    auto* boks = v.findChild<QLineEdit*>("txtPath");
    // Measured from the right edge because the bar has just been widened; this keeps the click
    // clear of the buttons on the left.
    QTest::mouseDClick(linje, Qt::LeftButton, {}, QPoint(linje->width() - 20, 10));
    ASSERT_FALSE(boks->isHidden());
    EXPECT_EQ(platform::DisplayName(boks->text()), platform::DisplayName(lang)) << "the whole path";
}

// Another program made the folder after the tree had read its parent: the tree goes there
// with the list and the title.
TEST_F(frmBrisnaListehendelserTest, ThePathBarReachesAFolderMadeAfterTheTreeReadItsParent)
{
    frmBrisna& v = StartI({});
    const QString ny = Sti(platform::DecodeFileName("Vid\xe9o"));
    filejob_tests::MakeFolders(ny);
    auto* boks = v.findChild<QLineEdit*>("txtPath");
    QTest::mouseDClick(v.findChild<QWidget*>("shbBoksB"), Qt::LeftButton, {}, QPoint(300, 10));
    ASSERT_FALSE(boks->isHidden());
    boks->setText(ny);
    QTest::keyClick(boks, Qt::Key_Return);
    EXPECT_TRUE(boks->isHidden());
    // The tree has to be there as soon as the key press returns, while the list is given up to
    // five seconds to follow.
    EXPECT_EQ(v.Mappetreruten().zqTree1()->findChild<zqTreeView*>()->selectedKey(), platform::PathKey(ny));
    EXPECT_TRUE(QTest::qWaitFor([&] { return liste_->Path() == platform::WithTrailingSeparator(ny); }, 5000));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Brisna - ") + platform::DisplayName(ny));
}

// The tip windows over the list.
int Tips(const zqFileList& liste)
{
    // A tip closed with deleteLater stays a child of the viewport until its deferred delete is
    // handled, and would otherwise still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int tips = 0;
    // Direct children only, so widgets inside a tip are not counted as tips of their own.
    for (const QWidget* w : liste.hWnd()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        tips += w->windowType() == Qt::ToolTip ? 1 : 0;
    return tips;
}

// "Ja" to a delete leaves the pointer over the row that took the deleted one's place: the tip
// names that row once the pointer moves, and nothing before.
TEST_F(frmBrisnaListehendelserTest, AfterADeleteTheTipNamesTheRowUnderThePointer)
{
    StartI({{"del1.txt", "1"}, {"del2.txt", "2"}, {"del3.txt", "3"}});
    Tilstand().ShowFileTooltip = true;
    QWidget* flate = Visning()->viewport();
    const QPoint punkt(10, Radpunkt(2).y());
    const auto beveg = [&] {
        // Sent straight to the viewport with no button held, so the test does not depend on where
        // the real pointer is.
        QMouseEvent flytt(QEvent::MouseMove, QPointF(punkt), QPointF(flate->mapToGlobal(punkt)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(flate, &flytt);
    };
    beveg();
    ASSERT_EQ(liste_->zqToolTipHeader().trimmed(), QStringLiteral("del2.txt  (Linje 2)"));
    ASSERT_EQ(Tips(*liste_), 1);

    Merk({2});
    Tilstand().Fokuskontroll = 2;
    // Handles two kinds of dialog: one with a cmdOk control, which is clicked, and one where the
    // button is found by its text "&Ja".
    const auto ja = [](QDialog& dialog) {
        if (auto* ok = dialog.findChild<QWidget*>(QStringLiteral("cmdOk"))) {
            QTest::mouseClick(ok, Qt::LeftButton);
            return;
        }
        for (QAbstractButton* knapp : dialog.findChildren<QAbstractButton*>())
            if (knapp->text() == QStringLiteral("&Ja"))
                knapp->click();
    };
    // Queued twice, so that a second question during the delete is answered as well.
    answerer->answerExec(ja).answerExec(ja);
    QTest::keyClick(Visning(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste_->GetCount() == 2; }, 5000));
    ASSERT_FALSE(filejob_tests::ReadTree(mappe_).contains(QStringLiteral("del2.txt")));
    EXPECT_EQ(Tips(*liste_), 0) << "no tip for the deleted file";

    beveg();
    // The position is the same as before, but del3.txt has moved up to row 2: the line number
    // stays and the name changes.
    EXPECT_EQ(liste_->zqToolTipHeader().trimmed(), QStringLiteral("del3.txt  (Linje 2)"));
    EXPECT_EQ(Tips(*liste_), 1);
}

TEST_F(frmBrisnaListehendelserTest, ThePathBarRenamesASearchTab)
{
    frmBrisna& v = StartI({});
    v.Faner().FaneNy(1, {}, true, false);
    auto* boks = v.findChild<QLineEdit*>("txtPath");
    v.findChild<QAction*>("mnuListerEndreNavn")->trigger();
    ASSERT_FALSE(boks->isHidden());
    EXPECT_EQ(boks->text(), QStringLiteral("Søk (1)"));
    const QWidget* siste = v.findChild<QWidget*>("zqbLastDoc");
    EXPECT_EQ(boks->x(), siste->x() + siste->width() + 4);
    boks->setText(QStringLiteral("Bilder"));
    QTest::keyClick(boks, Qt::Key_Return);
    EXPECT_TRUE(boks->isHidden());
    EXPECT_EQ(v.Faner().chkFaneA(1)->Caption(), QStringLiteral("Bilder"));
    // The bar pads the caption with thirty blanks, which is why other tests trim its text before
    // comparing.
    EXPECT_EQ(v.findChild<zqShadeBox*>("shbBoksB")->Text(), QStringLiteral("Bilder") + QString(30, u' '));
}

} // namespace
