/*
 * Drives the events of the file lists in a running main window and checks what comes of them:
 * programs started, files copied or moved, shortcuts and pictures made, rows, colours and column
 * texts. A test usually writes its files first, starts the window in the folder, sends mouse, key
 * or drop events to the list, and then compares the disk, the rows and the shared state. The base
 * fixture holds the fake desktop and the helpers that turn a path into a row and a row into a
 * point. Double clicks and web addresses are driven by tables of cases. Where a user action cannot
 * single out a step, static helpers call the handlers directly.
 */
#include "brisna/core/modZQFunk.h"
#include "platform/testing/OffscreenNotices.h"
#include "brisna/image/tests/ExifFixtures.h"
#include "brisna/main/tests/Brisnastart.h"

#include "common/SaveHBitmap.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/system/Desktop.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace brisna {

// Brisna in a temporary home, with a fake desktop (a text editor, a web browser and a media
// program) that records what it would have started, and a fake media player.
class frmBrisnaFilhendelserTest : public brisna_test::Brisnastart {
protected:
    // The base runs first, since root() comes from it. The fake desktop is in place before a test
    // calls Start, so launches are recorded by it from the beginning.
    void SetUp() override
    {
        Brisnastart::SetUp();
        auto desktop = std::make_unique<platform::FakeDesktop>();
        desktop->setDefault("text/plain", Program("editor"));
        desktop->setDefault("text/html", Program("nettleser"));
        desktop->setDefault("audio/mpeg", Program("lydspiller"));
        // The pointer is taken before the move below; afterwards the local unique_ptr is empty.
        desktop_ = desktop.get();
        // install hands back the desktop that was in place, and it is kept so that TearDown can
        // put it back.
        forrige_ = platform::Desktop::install(std::move(desktop));
        mappe_ = root() + QStringLiteral("/filer");
        filejob_tests::MakeFolders(mappe_);
    }

    // The order matters: an open menu is closed while the window still stands, the base then tears
    // down with the fake desktop still installed, and the earlier desktop returns last. From then
    // on desktop_ must not be used.
    void TearDown() override
    {
        // A test may leave a menu open, as the one for the menu key does.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
        platform::Desktop::install(std::move(forrige_));
    }

    // Builds an entry from one word: "editor" gives the id "editor.desktop" and the command
    // "editor %f", where %f is the place of the file. The tests compare launches with either the
    // id or the resulting arguments.
    static platform::DesktopEntry Program(const QString& navn)
    {
        platform::DesktopEntry program;
        program.id = navn + QStringLiteral(".desktop");
        program.name = navn;
        program.exec = navn + QStringLiteral(" %f");
        return program;
    }

    // Brisna started in the folder, its first list showing the folder's entries.
    frmBrisna& StartIMappe(bool medMapper = false)
    {
        frmBrisna& v = Start(mappe_);
        zqFileList* liste = v.Faner().lsvRapportA(0);
        // The path is awaited for up to five seconds, because later steps look up rows by full
        // path. The list reports its folder with a trailing separator, so the expected path gets
        // one too. EXPECT is used since ASSERT cannot return from a function with a result.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return liste->Path() == platform::WithTrailingSeparator(mappe_); }, 5000));
        // Folder rows are asked for by the tests that need them; the list is read again so that
        // the setting shows in its rows.
        if (medMapper) {
            liste->setShowFolders(true);
            liste->Refresh();
        }
        return v;
    }

    // Rows count from 1, which leaves 0 free to mean that the path has no row. The match is on the
    // full path, with case.
    static qint32 Rad(zqFileList* liste, const QString& sti)
    {
        for (qint32 r = 1; r <= liste->GetCount(); ++r)
            if (liste->GetFile(r) == sti)
                return r;
        return 0;
    }

    // Gives the middle of the row in viewport coordinates. Rows count from 1 and the model from 0,
    // so row 3 is model index 2. The row is scrolled into view first, or its rectangle could lie
    // outside the visible part and the click would miss.
    static QPoint Punkt(const zqFileList* liste, qint32 rad)
    {
        QAbstractItemView* visning = liste->hWnd();
        const QModelIndex indeks = visning->model()->index(rad - 1, 0);
        visning->scrollTo(indeks);
        return visning->visualRect(indeks).center();
    }

    // A click on the file's row and a double click, as the user gives them.
    static void Dobbeltklikk(frmBrisna& v, zqFileList* liste, const QString& sti)
    {
        const qint32 rad = Rad(liste, sti);
        // A failure here leaves just this helper; the calling test goes on to its own checks.
        ASSERT_GT(rad, 0) << sti.toStdString();
        // The counter is re-armed so that this click counts, whatever clicks came before it.
        NyeKlikk(v);
        QWidget* flate = liste->hWnd()->viewport();
        QTest::mouseClick(flate, Qt::LeftButton, {}, Punkt(liste, rad));
        QTest::mouseDClick(flate, Qt::LeftButton, {}, Punkt(liste, rad));
    }

    // The drop of the data at the point of the list, as the platform hands it over.
    static void Slipp(zqFileList* liste, QMimeData& data, const QPoint& punkt,
                      Qt::KeyboardModifiers taster = {})
    {
        // Enter, move and drop are sent in the order Qt gives them in a real drag. sendEvent
        // delivers at once, so the events can live on the stack; they hold a pointer to the data,
        // which the caller must keep until the call is over.
        QWidget* flate = liste->hWnd()->viewport();
        // Both actions are offered, so the choice is left to the list: the tests expect a copy
        // without a modifier and a move with Ctrl.
        const Qt::DropActions handlinger = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent inn(punkt, handlinger, &data, Qt::LeftButton, taster);
        QApplication::sendEvent(flate, &inn);
        QDragMoveEvent over(punkt, handlinger, &data, Qt::LeftButton, taster);
        QApplication::sendEvent(flate, &over);
        QDropEvent slipp(QPointF(punkt), handlinger, &data, Qt::LeftButton, taster);
        QApplication::sendEvent(flate, &slipp);
    }

    // A point 10 pixels from the left and 10 above the bottom: with a height of 300 it is (10,
    // 290). It lies beside the rows just as long as they do not reach that far down, so the tests
    // keep their lists short.
    static QPoint Tomt(const zqFileList* liste) { return {10, liste->hWnd()->viewport()->height() - 10}; }

public:
    // What the tests reach inside the window.
    static void NyeKlikk(frmBrisna& v) { v.Listehendelsene().ItemClickTeller = -1; }
    // The row becomes the current one and the list reports a click on it, with no mouse release.
    static void ItemClick(frmBrisna& v, zqFileList* liste, qint32 rad)
    {
        // The current row is set first and the handler called after it, as a click would leave
        // things. The 0 passed on is the index of the first tab's list, so the helper fits that
        // list alone.
        liste->hWnd()->setCurrentIndex(liste->hWnd()->model()->index(rad - 1, 0));
        v.Listehendelsene().lsvRapportA_ItemClick(0, rad);
    }
    // With -1 the check removes rows whose files are gone; with 0 it is used here to read the
    // facts of the files anew.
    static void SjekkListe(frmBrisna& v, qint16 bBareFinnes) { v.Listehendelsene().SjekkListe(bBareFinnes); }
    // iInnhold picks what the column shows. The tests below use 0 for the file type, 8 for the
    // size in pixels, 9 for centimetres, 10 for dpi and 11 for the exposure time.
    static void EgenKolonneFyll(frmBrisna& v, int iInnhold) { v.Listehendelsene().EgenKolonneFyll(iInnhold); }
    // Handed out by reference so that a test can shorten the wait instead of sitting through it.
    static QTimer& tmrShift(frmBrisna& v) { return v.Listehendelsene().tmrShift; }
    static zqTButton* Forhandsknapp(frmBrisna& v)
    {
        // The button is found by its object name, index included; findChild gives null if the name
        // does not match exactly.
        return v.findChild<zqTButton*>(QStringLiteral("zqbTopp(12)"));
    }

protected:
    QString mappe_;
    // Borrowed: the installed desktop owns the object, and the pointer holds from SetUp until
    // TearDown puts the earlier one back.
    platform::FakeDesktop* desktop_ = nullptr;
    // Answers are laid in before the action that asks, and the questions that came are read from
    // it afterwards.
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;

private:
    // Owns the desktop that was in place before SetUp, for the time the fake one stands in.
    std::unique_ptr<platform::Desktop> forrige_;
};

namespace {

// The single byte E5 at the end is not valid UTF-8, so the name has to pass through
// DecodeFileName. File names built on it show that paths survive the way from disk to row, to
// program arguments and back.
const QString Latin1 = platform::DecodeFileName("bl\xe5");

// ---- Double clicks ---------------------------------------------------------------------

// One double click: the file (made in the folder), what was done before it, and what must
// follow: the program started ("" none), the tree's folder, a new selection tab, the player.
struct Dobbeltklikktilfelle {
    const char* navn;
    QString fil;
    QByteArray innhold;
    // Runs after the window has started and before the double click, so it can press buttons and
    // send keys.
    std::function<void(frmBrisnaFilhendelserTest&, frmBrisna&)> forut;
    QString program;
    // When true, fil is made as a folder, innhold is left unused, folder rows are shown and the
    // tree is expected to end up at it.
    bool mappe = false;
    bool utvalg = false;
    bool spiller = false;
};

// GoogleTest finds this by the argument type and prints the case name in its messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const Dobbeltklikktilfelle& d, std::ostream* ut)
{
    *ut << d.navn;
}

class frmBrisnaDobbeltklikkTest : public frmBrisnaFilhendelserTest,
                                  public testing::WithParamInterface<Dobbeltklikktilfelle> {};

// Stands in for a missing preparation. The test calls forut without asking, and an empty
// std::function would throw.
const auto Ingenting = [](frmBrisnaFilhendelserTest&, frmBrisna&) {};

std::vector<Dobbeltklikktilfelle> Dobbeltklikktilfeller()
{
    const auto forhandsvisning = [](frmBrisnaFilhendelserTest&, frmBrisna& v) {
        frmBrisnaFilhendelserTest::Forhandsknapp(v)->setValue(true);
    };
    // The release alone is sent, since that is the event the list reacts to; no press is needed to
    // make the next double click use the editor.
    const auto shift = [](frmBrisnaFilhendelserTest&, frmBrisna& v) {
        QTest::keyRelease(v.Faner().lsvRapportA(0)->hWnd(), Qt::Key_Shift);
    };
    // The end of the waiting time is brought forward: the running timer is set to 1 ms and started
    // again, and the case waits until it has stopped. The check before it shows that the Shift
    // release did start the timer.
    const auto shiftUtlopt = [](frmBrisnaFilhendelserTest&, frmBrisna& v) {
        QTest::keyRelease(v.Faner().lsvRapportA(0)->hWnd(), Qt::Key_Shift);
        QTimer& tidtaker = frmBrisnaFilhendelserTest::tmrShift(v);
        EXPECT_TRUE(tidtaker.isActive());
        tidtaker.setInterval(1);
        tidtaker.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tidtaker.isActive(); }, 1000));
    };
    // The release of another key after Shift calls the editor off again.
    const auto shiftSaAnnenTast = [](frmBrisnaFilhendelserTest&, frmBrisna& v) {
        QTest::keyRelease(v.Faner().lsvRapportA(0)->hWnd(), Qt::Key_Shift);
        QTest::keyRelease(v.Faner().lsvRapportA(0)->hWnd(), Qt::Key_Home);
    };
    // The flags at the end of a row are mappe, utvalg and spiller, and those left out are false:
    // "{}, false, true" means no program, no folder, one new selection tab. The content of the
    // .qqq file is given with its length 3, because its first byte is zero and would end a plain C
    // string at once.
    return {
        {"AFolderMovesTheTree", "mappe " + Latin1, {}, Ingenting, {}, true},
        {"ASelectionListOpensATab", "liste.zut", {}, Ingenting, {}, false, true},
        {"ASelectionListOfAnyCase", Latin1 + ".ZuM", {}, Ingenting, {}, false, true},
        {"MediaWithThePreviewButtonPlays", Latin1 + ".mp3", "ID3", forhandsvisning, {}, false, false, true},
        {"MediaWithoutThePreviewOpensItsProgram", Latin1 + ".mp3", "ID3", Ingenting, "lydspiller"},
        {"AnUnassociatedFileAsksAndCancelOpensNothing",
         Latin1 + ".qqq",
         QByteArray("\x00\x01\x02", 3),
         Ingenting,
         {}},
        {"AWebPageOpensInTheBrowser", Latin1 + ".html", "<html></html>", Ingenting, "nettleser"},
        {"ShiftReleasedBeforeOpensTheEditor", Latin1 + ".html", "<html></html>", shift, "editor"},
        {"ShiftAfterFiveSecondsOpensNormally", Latin1 + ".html", "<html></html>", shiftUtlopt, "nettleser"},
        {"ShiftThenAnotherKeyOpensNormally", Latin1 + ".html", "<html></html>", shiftSaAnnenTast,
         "nettleser"},
    };
}

// One body for the whole table: it checks what a case expects and also that the other effects stay
// away, so a media file that plays must not start a program or open a tab as well.
TEST_P(frmBrisnaDobbeltklikkTest, TheDoubleClickDoesWhatTheFileCallsFor)
{
    const Dobbeltklikktilfelle& d = GetParam();
    const QString sti = mappe_ + u'/' + d.fil;
    if (d.mappe)
        filejob_tests::MakeFolders(sti);
    else
        filejob_tests::WriteTree(mappe_, {{d.fil, d.innhold}});
    int spilt = 0;
    QStringList spilleliste;
    // The hook replaces the player. It copies the file buffer at the moment of the call, so that
    // later changes to the shared state cannot alter what is compared.
    Vinduer().Mediaspiller.apne = [&](iHovedvindu&) {
        ++spilt;
        spilleliste = Tilstand().Filbuffer;
    };
    // Set before the double click, since the question comes up and is answered while that click is
    // handled.
    answerer->answerMessage(platform::vbCancel);
    frmBrisna& v = StartIMappe(d.mappe);
    // The count is taken before the click, so the check below is on the difference and not on how
    // many tabs the window starts with.
    const int faner = v.Faner().AntallFaner();
    d.forut(*this, v);
    Dobbeltklikk(v, v.Faner().lsvRapportA(0), sti);

    if (d.program.isEmpty()) {
        EXPECT_TRUE(desktop_->launches().isEmpty());
    } else {
        // A fatal check, because the next line reads element 0.
        ASSERT_EQ(desktop_->launches().size(), 1);
        // The recorded arguments are the program followed by the full path, as "editor %f" unfolds
        // for one file.
        EXPECT_EQ(desktop_->launches()[0].arguments, QStringList({d.program, sti}));
    }
    // The tree may give its path with or without a slash at the end, and both count as being
    // there. For a case without mappe neither form may match.
    EXPECT_EQ(v.Mappetreruten().zqTree1()->Path() == sti || v.Mappetreruten().zqTree1()->Path() == sti + u'/',
              d.mappe)
        << v.Mappetreruten().zqTree1()->Path().toStdString();
    EXPECT_EQ(v.Faner().AntallFaner(), faner + (d.utvalg ? 1 : 0));
    if (d.utvalg) {
        // Tabs count from 0, so the new one, placed last, has the index count minus one.
        EXPECT_EQ(v.Faner().ListeTag(v.Faner().AntallFaner() - 1), QStringLiteral("utvalg"));
    }
    EXPECT_EQ(spilt, d.spiller ? 1 : 0);
    if (d.spiller) {
        EXPECT_EQ(spilleliste, QStringList({sti}));
    }
    // The table has no field for the question; the ending .qqq stands for it. A new case that asks
    // must have that ending too, because the others are held to no question at all.
    const bool spurt = d.fil.endsWith(QStringLiteral(".qqq"));
    ASSERT_EQ(answerer->questions().size(), spurt ? 1 : 0);
    if (spurt) {
        EXPECT_TRUE(
            answerer->questions()[0].text.contains(QStringLiteral(" er ikke koblet mot noen programmer.")));
    }
}

// The case name becomes part of the test name, so the names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Tilfeller, frmBrisnaDobbeltklikkTest, testing::ValuesIn(Dobbeltklikktilfeller()),
                         [](const testing::TestParamInfo<Dobbeltklikktilfelle>& i) { return i.param.navn; });

// One Shift release is followed by two double clicks. The first launch is the editor and the
// second the browser, so the first double click uses the Shift up.
TEST_F(frmBrisnaFilhendelserTest, TheEditorIsUsedOnceAndTheNextDoubleClickOpensNormally)
{
    const QString sti = mappe_ + u'/' + Latin1 + QStringLiteral(".html");
    filejob_tests::WriteTree(mappe_, {{Latin1 + QStringLiteral(".html"), "<p>"}});
    frmBrisna& v = StartIMappe();
    QTest::keyRelease(v.Faner().lsvRapportA(0)->hWnd(), Qt::Key_Shift);
    Dobbeltklikk(v, v.Faner().lsvRapportA(0), sti);
    Dobbeltklikk(v, v.Faner().lsvRapportA(0), sti);
    ASSERT_EQ(desktop_->launches().size(), 2);
    EXPECT_EQ(desktop_->launches()[0].id, QStringLiteral("editor.desktop"));
    EXPECT_EQ(desktop_->launches()[1].id, QStringLiteral("nettleser.desktop"));
}

TEST_F(frmBrisnaFilhendelserTest, AClickMakesTheRowTheCurrentFileUntilTheCounterIsRearmed)
{
    filejob_tests::WriteTree(mappe_,
                             {{Latin1 + QStringLiteral(".Jpg"), "x"}, {QStringLiteral("b.txt"), "y"}});
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QWidget* flate = liste->hWnd()->viewport();
    const qint32 bilde = Rad(liste, mappe_ + u'/' + Latin1 + QStringLiteral(".Jpg"));
    const qint32 tekst = Rad(liste, mappe_ + QStringLiteral("/b.txt"));
    NyeKlikk(v);
    QTest::mouseClick(flate, Qt::LeftButton, {}, Punkt(liste, bilde));
    EXPECT_EQ(Tilstand().AktivFil, Latin1 + QStringLiteral(".Jpg"));
    // The extension is kept in capitals and without its dot: ".Jpg" becomes "JPG".
    EXPECT_EQ(Tilstand().AktivEndelse, QStringLiteral("JPG"));
    EXPECT_EQ(Tilstand().AktivIndeks, bilde);
    // No call to NyeKlikk comes before this click; the mouse release in the one before has
    // re-armed the counter.
    QTest::mouseClick(flate, Qt::LeftButton, {}, Punkt(liste, tekst));
    EXPECT_EQ(Tilstand().AktivIndeks, tekst) << "each release re-arms the counter";
    // Clicks that come without a release between them: two count, a third waits.
    NyeKlikk(v);
    // ItemClick bypasses the mouse, so no release re-arms the counter. From its armed state the
    // clicks on the picture and the text count, and the third, on the picture again, leaves the
    // text row as the current one.
    for (const qint32 rad : {bilde, tekst}) {
        ItemClick(v, liste, rad);
        EXPECT_EQ(Tilstand().AktivIndeks, rad);
    }
    ItemClick(v, liste, bilde);
    EXPECT_EQ(Tilstand().AktivIndeks, tekst) << "a third one waits for the counter";
}

TEST_F(frmBrisnaFilhendelserTest, AnOpenFreePreviewTakesItsCaptionAtAClick)
{
    filejob_tests::WriteTree(mappe_, {{QStringLiteral("a.txt"), "1"}});
    QWidget visning;
    // The hook hands the window a plain widget as its preview, whose title can then be read here.
    Vinduer().Forhandsvisning.vindu = [&] { return &visning; };
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QWidget* flate = liste->hWnd()->viewport();
    // The fixed preview comes first and must keep its title; the free one must get the new one.
    // The title is set back in both rounds, so a leftover cannot pass for a result.
    for (const bool festet : {true, false}) {
        visning.setWindowTitle(QStringLiteral("før"));
        Tilstand().VisningApen = true;
        Tilstand().VisningFeste = festet;
        NyeKlikk(v);
        QTest::mouseClick(flate, Qt::LeftButton, {}, Punkt(liste, 1));
        EXPECT_EQ(visning.windowTitle(), festet ? QStringLiteral("før") : QStringLiteral("Forhåndsvisning"));
    }
}

// ---- Drops ---------------------------------------------------------------------------------

class frmBrisnaListeslippTest : public frmBrisnaFilhendelserTest {
protected:
    // The sources lie in a folder beside the one shown, so a drop has to carry them from one
    // folder to another.
    void SetUp() override
    {
        frmBrisnaFilhendelserTest::SetUp();
        kilde_ = root() + QStringLiteral("/kilde");
        navn_ = {QStringLiteral("a.txt"), Latin1 + QStringLiteral(".txt")};
        filejob_tests::WriteTree(kilde_, {{navn_[0], "en"}, {navn_[1], "to"}});
    }

    // Puts the full paths in the data in the order of navn_; the selection list test relies on
    // that order when it expects navn_[1] in row 2.
    void Filer(QMimeData& data) const
    {
        QStringList stier;
        for (const QString& navn : navn_)
            stier << kilde_ + u'/' + navn;
        DragFiles::Add(data, stier);
    }

    QString kilde_;
    QStringList navn_;
};

TEST_F(frmBrisnaListeslippTest, FilesDroppedOnTheListAreCopiedAndArriveAsBlueRowsOfTheirNewPlace)
{
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QMimeData data;
    Filer(data);
    Slipp(liste, data, Tomt(liste));
    for (const QString& navn : navn_) {
        EXPECT_TRUE(platform::IsFilePath(mappe_ + u'/' + navn));
        // The source must still be there, which tells a copy from a move.
        EXPECT_TRUE(platform::IsFilePath(kilde_ + u'/' + navn));
        const qint32 rad = Rad(liste, mappe_ + u'/' + navn);
        ASSERT_GT(rad, 0);
        // Blue sits in the high byte of this colour value, so 0xFF0000 is pure blue.
        EXPECT_EQ(liste->ItemColor(rad), 0xFF0000u);
    }
    // The folder was empty before, so two rows mean that no file was listed twice.
    EXPECT_EQ(liste->GetCount(), 2);
}

TEST_F(frmBrisnaListeslippTest, CtrlMovesTheFiles)
{
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QMimeData data;
    Filer(data);
    Slipp(liste, data, Tomt(liste), Qt::ControlModifier);
    for (const QString& navn : navn_) {
        EXPECT_TRUE(platform::IsFilePath(mappe_ + u'/' + navn));
        // PathExists is asked instead of IsFilePath, so that nothing of whatever kind may remain
        // at the old place.
        EXPECT_FALSE(platform::PathExists(kilde_ + u'/' + navn));
        EXPECT_GT(Rad(liste, mappe_ + u'/' + navn), 0);
    }
}

TEST_F(frmBrisnaListeslippTest, OnAFolderRowTheFilesGoIntoItAndNoRowsAreAdded)
{
    const QString under = mappe_ + u'/' + Latin1;
    filejob_tests::MakeFolders(under);
    // Without folder rows there would be no row to drop on.
    frmBrisna& v = StartIMappe(true);
    zqFileList* liste = v.Faner().lsvRapportA(0);
    ASSERT_EQ(liste->GetCount(), 1);
    QMimeData data;
    Filer(data);
    Slipp(liste, data, Punkt(liste, Rad(liste, under)));
    for (const QString& navn : navn_) {
        EXPECT_TRUE(platform::IsFilePath(under + u'/' + navn));
        EXPECT_FALSE(platform::PathExists(mappe_ + u'/' + navn));
    }
    // The files now lie one level down, in a folder this list does not show, so its single row
    // stays alone.
    EXPECT_EQ(liste->GetCount(), 1);
}

TEST_F(frmBrisnaListeslippTest, FilesFromElsewhereBecomeRowsOfASelectionListAndAreNotCopied)
{
    frmBrisna& v = StartIMappe();
    // The first argument picks the kind of list: 2 gives a selection list here, 1 a search list
    // and 0 with "r1" the list of all volumes further down. The new tab is the second, hence list
    // index 1.
    v.Faner().FaneNy(2, {}, true, false);
    zqFileList* liste = v.Faner().lsvRapportA(1);
    QMimeData data;
    Filer(data);
    Slipp(liste, data, Tomt(liste));
    ASSERT_EQ(liste->GetCount(), 2);
    EXPECT_EQ(liste->GetFile(2), kilde_ + u'/' + navn_[1]);
    // The empty folder shows that the drop added rows alone and wrote no files.
    EXPECT_TRUE(platform::IsEmptyFolder(mappe_));
}

TEST_F(frmBrisnaListeslippTest, ASearchListsOwnRowsDroppedBackOntoItDoNothing)
{
    frmBrisna& v = StartIMappe();
    v.Faner().FaneNy(1, {}, true, false);
    zqFileList* liste = v.Faner().lsvRapportA(1);
    for (const QString& navn : navn_)
        liste->AddFile(kilde_ + u'/' + navn);
    bool slippet = false;
    // The drop handler is called from inside the signal that starts the drag, while the list still
    // counts as dragging; that is how the drop can be known as the list's own. A failed ASSERT
    // leaves just the lambda, and slippet then stays false for the test to catch.
    QObject::connect(liste, &zqFileList::OLEStartDrag, liste, [&](QMimeData*, qint32&) {
        ASSERT_TRUE(liste->IsDragActive());
        QMimeData data;
        Filer(data);
        qint32 effekt = 1;
        v.Listehendelsene().Slipp().lsvRapportA_OLEDragDrop(1, &data, effekt, 1, 0, 0, 0);
        slippet = true;
    });
    QWidget* flate = liste->hWnd()->viewport();
    const QPoint fra = Punkt(liste, 1);
    // A press followed by moves of 5 and then 30 pixels each way makes the list take the gesture
    // for a drag and send its signal.
    QTest::mousePress(flate, Qt::LeftButton, {}, fra);
    QTest::mouseMove(flate, fra + QPoint(5, 5));
    QTest::mouseMove(flate, fra + QPoint(30, 30));
    QTest::mouseRelease(flate, Qt::LeftButton, {}, fra + QPoint(30, 30));
    ASSERT_TRUE(slippet);
    EXPECT_EQ(liste->GetCount(), 2);
    for (const QString& navn : navn_) {
        // A path joined to an empty folder name would point to the root, such as "/a.txt", so that
        // place is checked as well.
        EXPECT_FALSE(platform::PathExists(QStringLiteral("/") + navn));
        EXPECT_TRUE(platform::IsFilePath(kilde_ + u'/' + navn));
    }
    EXPECT_TRUE(answerer->questions().isEmpty());
}

TEST_F(frmBrisnaListeslippTest, TheListOfAllVolumesTakesNothingBesideItsVolumeRows)
{
    frmBrisna& v = StartIMappe();
    v.Faner().FaneNy(0, QStringLiteral("r1"), true, false);
    zqFileList* liste = v.Faner().lsvRapportA(1);
    // The number of volumes depends on the machine, so the count before the drop is the measure.
    const qint32 for_ = liste->GetCount();
    QMimeData data;
    Filer(data);
    // The data carries files and an address together, so one drop shows that neither is taken.
    data.setText(QStringLiteral("https://example.com/side.html"));
    Slipp(liste, data, Tomt(liste));
    EXPECT_EQ(liste->GetCount(), for_);
    EXPECT_FALSE(platform::PathExists(QStringLiteral("r1")));
    EXPECT_TRUE(platform::IsFilePath(kilde_ + u'/' + navn_[0]));
}

// A picture from a web page: its name from the address, a JPEG file, the clipboard untouched.
TEST_F(frmBrisnaListeslippTest, APictureBecomesAJpegFileNumberedWhenTheNameIsTaken)
{
    // Text laid on the clipboard beforehand, to be found unchanged at the end; a drop that went by
    // way of the clipboard would replace it.
    QApplication::clipboard()->setText(QStringLiteral("brukerens utklipp"));
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QImage bilde(40, 30, QImage::Format_RGB32);
    bilde.fill(Qt::red);
    // The same address is dropped twice: the first picture takes the name with .jpg in place of
    // .png, and the second gets [1] before the extension.
    for (int n = 0; n < 2; ++n) {
        QMimeData data;
        data.setImageData(bilde);
        data.setText(QStringLiteral("https://example.com/bilder/") + Latin1 + QStringLiteral(".png"));
        Slipp(liste, data, Tomt(liste));
    }
    // Without an address there is nothing to take a name from, and the file becomes Image.jpg.
    QMimeData uten;
    uten.setImageData(bilde);
    Slipp(liste, uten, Tomt(liste));
    for (const QString& navn :
         {Latin1 + QStringLiteral(".jpg"), Latin1 + QStringLiteral("[1].jpg"), QStringLiteral("Image.jpg")}) {
        const QString sti = mappe_ + u'/' + navn;
        ASSERT_TRUE(platform::IsFilePath(sti)) << navn.toStdString();
        QByteArray innhold = platform::ReadWholeFile(sti);
        QBuffer buffer(&innhold);
        // The reader sees a buffer without a file name, so the format it reports comes from the
        // content and not from the extension.
        QImageReader leser(&buffer);
        EXPECT_EQ(leser.format(), QByteArray("jpeg"));
        EXPECT_EQ(leser.size(), QSize(40, 30));
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("brukerens utklipp"));
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasUrls());
}

// A web address dropped as text: name, file and lines of the shortcut.
struct Adressetilfelle {
    const char* navn;
    QString tekst;
    QString fil;
    // The address expected in the file. It differs from tekst where line breaks have been taken
    // out.
    QString url;
};

void PrintTo(const Adressetilfelle& a, std::ostream* ut)
{
    *ut << a.navn;
}

class frmBrisnaAdresseTest : public frmBrisnaFilhendelserTest,
                             public testing::WithParamInterface<Adressetilfelle> {};

TEST_P(frmBrisnaAdresseTest, AWebAddressBecomesATwoLineShortcut)
{
    const Adressetilfelle& a = GetParam();
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QMimeData data;
    data.setText(a.tekst);
    Slipp(liste, data, Tomt(liste));
    const QString sti = mappe_ + u'/' + a.fil;
    ASSERT_TRUE(platform::IsFilePath(sti)) << platform::ReadFolder(mappe_).size();
    // The whole file is compared byte for byte, CRLF endings included, so an extra line would
    // show.
    EXPECT_EQ(platform::ReadWholeFile(sti), ("[InternetShortcut]\r\nURL=" + a.url + "\r\n").toUtf8());
}

// The name is what follows the last slash, with its extension replaced: omtale.html gives
// omtale.url. With a query, or with nothing after the slash, it is Link.url. The address with a
// line break is joined into one line first, so its last part is "ikon" and IconFile ends up inside
// the URL instead of on a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Tilfeller, frmBrisnaAdresseTest,
    testing::Values(Adressetilfelle{"APage", "https://example.com/sider/omtale.html", "omtale.url",
                                    "https://example.com/sider/omtale.html"},
                    Adressetilfelle{"ALineBreakAddsNoLine", "https://example.com/a.html\r\nIconFile=/x/ikon",
                                    "ikon.url", "https://example.com/a.htmlIconFile=/x/ikon"},
                    Adressetilfelle{"AQueryIsNoFileName", "https://example.com/finn?q=1", "Link.url",
                                    "https://example.com/finn?q=1"},
                    Adressetilfelle{"NoNameAfterTheLastSlash", "https://example.com/", "Link.url",
                                    "https://example.com/"}),
    [](const testing::TestParamInfo<Adressetilfelle>& i) { return i.param.navn; });

// The old file must keep its content, and the new shortcut goes beside it with [1] in its name.
TEST_F(frmBrisnaFilhendelserTest, ATakenShortcutNameIsNumbered)
{
    filejob_tests::WriteTree(mappe_, {{QStringLiteral("omtale.url"), "gammel"}});
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QMimeData data;
    data.setText(QStringLiteral("https://example.com/omtale.html"));
    Slipp(liste, data, Tomt(liste));
    EXPECT_EQ(platform::ReadWholeFile(mappe_ + QStringLiteral("/omtale.url")), QByteArray("gammel"));
    EXPECT_TRUE(platform::IsFilePath(mappe_ + QStringLiteral("/omtale[1].url")));
}

TEST_F(frmBrisnaFilhendelserTest, PlainTextIsNoAddress)
{
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    QMimeData data;
    data.setText(QStringLiteral("bare tekst"));
    Slipp(liste, data, Tomt(liste));
    EXPECT_TRUE(platform::IsEmptyFolder(mappe_));
}

// ---- The check against the disk, and the archive mark ----------------------------------

TEST_F(frmBrisnaFilhendelserTest, OnlyExistCheckDropsTheRowsOfDeletedFilesFromASelectionList)
{
    const QStringList navn = {QStringLiteral("a.txt"), Latin1 + QStringLiteral(".txt"),
                              QStringLiteral("c.txt")};
    filejob_tests::WriteTree(mappe_, {{navn[0], "1"}, {navn[1], "2"}, {navn[2], "3"}});
    frmBrisna& v = StartIMappe();
    const qint32 iMappen = v.Faner().lsvRapportA(0)->GetCount();
    v.Faner().FaneNy(2, {}, true, false);
    zqFileList* liste = v.Faner().lsvRapportA(1);
    for (const QString& n : navn)
        liste->AddFile(mappe_ + u'/' + n);
    platform::RemoveFile(mappe_ + u'/' + navn[0]);
    platform::RemoveFile(mappe_ + u'/' + navn[1]);
    // The tab just made is the current one, so the check works on the selection list; two of its
    // three files are gone and one row is left.
    SjekkListe(v, -1);
    ASSERT_EQ(liste->GetCount(), 1);
    EXPECT_EQ(liste->GetFile(1), mappe_ + u'/' + navn[2]);

    // Back to the first tab, whose folder lacks the same two files. The same call must leave its
    // rows alone.
    v.Faner().chkFaneA(0)->setValue(true);
    SjekkListe(v, -1);
    EXPECT_EQ(v.Faner().lsvRapportA(0)->GetCount(), iMappen) << "a folder list keeps its rows";
}

TEST_F(frmBrisnaFilhendelserTest, TheCheckGivesTheRowsTheDateSizeAndAttributesOfTheFileNow)
{
    const QString sti = mappe_ + u'/' + Latin1 + QStringLiteral(".txt");
    filejob_tests::WriteTree(mappe_, {{Latin1 + QStringLiteral(".txt"), "kort"}});
    frmBrisna& v = StartIMappe();
    v.Faner().FaneNy(2, {}, true, false);
    zqFileList* liste = v.Faner().lsvRapportA(1);
    liste->AddFile(sti);
    // The file is changed after its row was added, so the row holds old facts. The date is set
    // after the writing, which would otherwise give the file the present time.
    platform::WriteFileAtomically(sti, QByteArray(5000, 'x'));
    ASSERT_TRUE(SettFilDato(sti, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))));
    platform::ClearArchiveMark(sti);
    SjekkListe(v, 0);
    // A new list reads the same file and supplies the expected texts. It gets the same number of
    // decimals, or the sizes could differ in form alone.
    zqFileList fersk;
    fersk.setFileDecimals(liste->FileDecimals());
    fersk.AddFile(sti);
    for (int kolonne = 2; kolonne <= 4; ++kolonne)
        EXPECT_EQ(liste->GetItem(kolonne, 1), fersk.GetItem(kolonne, 1)) << kolonne;
    // Fixed values as well, since two lists that were wrong in the same way would still agree:
    // column 3 holds the date as day, month and year, column 4 the attributes.
    EXPECT_TRUE(liste->GetItem(3, 1).startsWith(QStringLiteral("03.02.2001")));
    EXPECT_FALSE(liste->GetItem(4, 1).contains(u'a'));
}

TEST_F(frmBrisnaFilhendelserTest, CtrlAltAClearsTheArchiveMarkOfTheSelectedFiles)
{
    const QStringList navn = {Latin1 + QStringLiteral(".txt"), QStringLiteral("b.txt"),
                              QStringLiteral("c.txt")};
    filejob_tests::WriteTree(mappe_, {{navn[0], "1"}, {navn[1], "2"}, {navn[2], "3"}});
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    ASSERT_EQ(liste->GetCount(), 3);
    // The new files must carry the mark to begin with, or its absence later would prove nothing.
    for (qint32 r = 1; r <= 3; ++r)
        ASSERT_TRUE(liste->GetItem(4, r).contains(u'a'));
    liste->ListSelectClear();
    liste->ListSelect(Rad(liste, mappe_ + u'/' + navn[0]));
    liste->ListSelect(Rad(liste, mappe_ + u'/' + navn[1]));
    QTest::keyRelease(liste->hWnd(), Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    for (int n = 0; n < 3; ++n) {
        const QString sti = mappe_ + u'/' + navn[n];
        // The third file was not selected and keeps its mark, both on disk and in its row.
        const bool merket = n == 2;
        EXPECT_EQ(platform::HasArchiveMark(sti), merket) << n;
        EXPECT_EQ(liste->GetItem(4, Rad(liste, sti)).contains(u'a'), merket) << n;
    }
}

// ---- The "Egen" column -------------------------------------------------------------------

TEST_F(frmBrisnaFilhendelserTest, ThePictureFactsAreRightAlignedAndBlankForOtherFiles)
{
    QImage bilde(1024, 768, QImage::Format_RGB32);
    bilde.fill(Qt::blue);
    const QString bildesti = mappe_ + u'/' + Latin1 + QStringLiteral(".png");
    common::SkrivBildefil(bilde, bildesti, common::FormatPng, 90);
    filejob_tests::WriteTree(mappe_, {{QStringLiteral("notat.txt"), "tekst"}});
    filejob_tests::MakeFolders(mappe_ + QStringLiteral("/mappe"));
    frmBrisna& v = StartIMappe(true);
    zqFileList* liste = v.Faner().lsvRapportA(0);
    const qint32 mapperad = Rad(liste, mappe_ + QStringLiteral("/mappe"));
    const QString mappetekst = liste->GetItem(1, mapperad);
    // The row is looked up anew at each call, so the checks do not depend on the order of the
    // rows.
    const auto egen = [&](const QString& sti) { return liste->GetItem(1, Rad(liste, sti)); };

    // The number is padded with blanks on the left so that it lines up in a right-aligned column.
    // A file that is not a picture gets a single blank, and a folder is passed over.
    EgenKolonneFyll(v, 8);
    EXPECT_EQ(egen(bildesti), QStringLiteral("  1024 x 768"));
    EXPECT_EQ(egen(mappe_ + QStringLiteral("/notat.txt")), QStringLiteral(" "));
    EXPECT_EQ(liste->GetItem(1, mapperad), mappetekst) << "a folder keeps its text";
    EXPECT_TRUE(liste->rows().columns()[1].alignment & Qt::AlignRight);

    // The picture is measured at the 96 dpi shown below: 1024 / 96 x 2.54 gives 27.09 cm and 768 /
    // 96 x 2.54 gives 20.32 cm, written with a decimal comma.
    EgenKolonneFyll(v, 9);
    EXPECT_EQ(egen(bildesti), QStringLiteral("27,09 x 20,32 cm."));
    EgenKolonneFyll(v, 10);
    EXPECT_EQ(egen(bildesti), QStringLiteral("   96 dpi"));
    EgenKolonneFyll(v, 11);
    EXPECT_EQ(egen(bildesti), QStringLiteral(" ")) << "a picture without EXIF";
    // Going back to the file type also turns the column back to left alignment.
    EgenKolonneFyll(v, 0);
    EXPECT_EQ(egen(bildesti), QStringLiteral("PNG"));
    EXPECT_EQ(egen(mappe_ + QStringLiteral("/notat.txt")), QStringLiteral("TXT"));
    EXPECT_TRUE(liste->rows().columns()[1].alignment & Qt::AlignLeft);
}

TEST_F(frmBrisnaFilhendelserTest, TheExposureTimeComesFromTheExifBlock)
{
    const exif_fixtures::Blokk b(true);
    // The tag 36867 is Exif's DateTimeOriginal, the time the picture was taken; the block is put
    // into a real JPEG of 16 by 16 pixels.
    const QByteArray jpeg =
        exif_fixtures::Blokk::jpeg(b.exif({b.ascii(271, "Kamera")}, {b.ascii(36867, "2019:05:17 14:30:05")}),
                                   image_fixtures::Encoded(image_fixtures::Quarters(16, 16), "jpeg"));
    const QString sti = mappe_ + u'/' + Latin1 + QStringLiteral(".jpg");
    platform::WriteFileAtomically(sti, jpeg);
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    EgenKolonneFyll(v, 11);
    // The colons of the date become dots and two blanks part it from the time, while the time
    // keeps its colons.
    EXPECT_EQ(liste->GetItem(1, Rad(liste, sti)), QStringLiteral("2019.05.17  14:30:05"));
}

// ---- Keys --------------------------------------------------------------------------------

TEST_F(frmBrisnaFilhendelserTest, TheMenuKeyShowsTheListMenuAtTheList)
{
    filejob_tests::WriteTree(mappe_, {{QStringLiteral("a.txt"), "1"}});
    frmBrisna& v = StartIMappe();
    zqFileList* liste = v.Faner().lsvRapportA(0);
    // The number of files is put into the shared state by hand before the key is sent.
    Tilstand().AntallFiler = 1;
    QTest::keyRelease(liste->hWnd(), Qt::Key_Menu);
    // The cast gives null both when no popup is open and when it is not a menu, so the check below
    // covers the two.
    auto* meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(meny, nullptr);
    EXPECT_EQ(meny->objectName(), QStringLiteral("mnuMus"));
    // The menu opens at the upper left corner of the list and not at the mouse, since a key press
    // has no point of its own.
    EXPECT_EQ(meny->pos(), liste->mapToGlobal(QPoint(0, 0)));
}

} // namespace
} // namespace brisna
