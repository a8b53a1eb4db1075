/*
 * Drives the overview window's image-list panel end to end, using real images and list files in a
 * temporary home, and checks rows, ticks, files on disk and dialog texts. A test first writes its
 * images and lists, then opens a window through the fixture, acts through the panel's own buttons,
 * menu items or check boxes, and reads the result back from the widgets and the disk. Windows get
 * their files through the shared application state, which is reset before each test, so lists must
 * exist before the window opens. Dialog answers are queued before the action that raises the
 * dialog, because the action does not return until the dialog is answered.
 */
#include "brisna/overview/Oversiktkobling.h"
#include "brisna/overview/frmOversikt.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/frmInputBox.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "common/Utvalgsliste.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_oversikt_utvalg_test {

namespace {

using brisna::frmOversikt;

// A main window that keeps the tabs the overview opens, in a real file list.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    // The type number of each tab asked for, in order; a test compares the whole list, so a tab
    // too many shows up as well.
    QList<int> faner;
    // Handed out by AktivListe, so images sent to a new tab land here and can be counted.
    zqFileList liste;

    // Keeps the type alone and opens nothing; the name and the two flags are dropped.
    void FaneNy(int iType, const QString&, bool, bool) override { faner << iType; }
    zqFileList* AktivListe() override { return &liste; }
};

// Shared ground for the tests: set-up and tear-down of the global state, makers of images and
// lists, and readers and drivers of the panel's widgets. The helpers that look at a window are
// static and take it as an argument, since several tests have two windows open at once.
class frmOversiktUtvalgTest : public testing_support::TempHome {
protected:
    // The base class comes first because path() needs the temporary home. The state is then
    // cleared before its folders are set, as a reset afterwards would wipe them again.
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::FargeTemaSett(0);
        brisna::Tilstand().MinibildeMappe = path(QStringLiteral("cache/"));
        brisna::Tilstand().DataMappe = path(QStringLiteral("data"));
        // Asked for once the home and the state's folders are set. Every list path a test builds
        // or expects starts here.
        rot_ = common::UtvalgMappe();
    }

    // Windows go first, while the state, the theme and the temporary files they may use are still
    // there. A window a test has already deleted is a null QPointer here, and deleting null does
    // nothing.
    void TearDown() override
    {
        for (const QPointer<frmOversikt>& vindu : std::as_const(vinduer_))
            delete vindu.data();
        // Takes out the opener that the new-window test installs, so it cannot reach the next test
        // through the global.
        brisna::Vinduer().Bildeoversikt = {};
        brisna::FargeTemaPalettTom();
        TempHome::TearDown();
    }

    // Writes a real 40 by 30 PNG, so the overview can read it and the panel counts it as a living
    // file. Returns the full path, which is also the text that stands in a list.
    QString Bilde(const QString& navn)
    {
        return writeFile(QStringLiteral("bilder/") + navn,
                         image_fixtures::Encoded(image_fixtures::Quarters(40, 30), "png"));
    }

    // A list below the folder of all lists (sub may name folders below it).
    QString Liste(const QString& sub, const QStringList& oppforinger)
    {
        const QString sti = rot_ + u'/' + sub;
        // Everything up to the last slash is the folder: "2020/ferie.zub" makes the folder 2020
        // below the root, while "x.zub" only makes sure of the root itself.
        platform::MakeFolderPath(sti.left(sti.lastIndexOf(u'/')));
        common::UtvalgSkriv(sti, oppforinger);
        return sti;
    }

    // An overview over the files, its first page read and the image-list panel shown.
    frmOversikt& Apne(const QStringList& filer)
    {
        brisna::BrisnaTilstand& t = brisna::Tilstand();
        // The constructor gets no files, so the shared buffer has to be filled before the window
        // is made.
        t.Filbuffer = filer;
        auto* vindu = new frmOversikt(hoved_, nullptr);
        // Connected before the window is shown, so a page that is read quickly cannot finish
        // unnoticed.
        QSignalSpy lest(vindu, &frmOversikt::LestFerdig);
        vindu->resize(900, 600);
        vindu->show();
        // Runs the event loop until the page is read, for at most 20 seconds. A timeout marks the
        // test as failed but lets it go on.
        EXPECT_TRUE(lest.wait(20000));
        // The button's value has to be set before Knapp is called, since Knapp is told only which
        // button it was, not whether it is down. The same pair with false closes the panel.
        vindu->Verktoyknapp(frmOversikt::Utvalg)->setValue(true);
        vindu->Knapp(QStringLiteral("utvalg"));
        QCoreApplication::processEvents();
        // Held as a QPointer, so TearDown can delete the window and a test may still delete it
        // earlier.
        vinduer_ << vindu;
        return *vindu;
    }

    // The first column of the rows from top to bottom. The order is part of what the tests
    // compare, because ticked lists are moved to the front.
    static QStringList Rader(const frmOversikt& vindu)
    {
        QStringList rader;
        for (int i = 0; i < vindu.picUtvalg()->lsv1()->topLevelItemCount(); ++i)
            rader << vindu.picUtvalg()->lsv1()->topLevelItem(i)->text(0);
        return rader;
    }

    // The ticked rows only, in the same top-to-bottom order as Rader.
    static QStringList Haket(const frmOversikt& vindu)
    {
        QStringList rader;
        for (int i = 0; i < vindu.picUtvalg()->lsv1()->topLevelItemCount(); ++i)
            if (vindu.picUtvalg()->lsv1()->topLevelItem(i)->checkState(0) == Qt::Checked)
                rader << vindu.picUtvalg()->lsv1()->topLevelItem(i)->text(0);
        return rader;
    }

    // The first row with exactly this text. Without one it records a failure and returns null;
    // callers use the result at once, so the row must be there.
    static QTreeWidgetItem* Rad(const frmOversikt& vindu, const QString& tekst)
    {
        for (int i = 0; i < vindu.picUtvalg()->lsv1()->topLevelItemCount(); ++i)
            if (vindu.picUtvalg()->lsv1()->topLevelItem(i)->text(0) == tekst)
                return vindu.picUtvalg()->lsv1()->topLevelItem(i);
        ADD_FAILURE() << "no row " << tekst.toStdString();
        return nullptr;
    }

    // Replaces the selection by the named rows, in the order given.
    static void Velg(const frmOversikt& vindu, const QStringList& tekster)
    {
        vindu.picUtvalg()->lsv1()->clearSelection();
        for (const QString& tekst : tekster) {
            Rad(vindu, tekst)->setSelected(true);
            // The Select flag adds the row to the selection; the plain call would make the new
            // current row the only selected one, and a choice of two lists would shrink to the
            // last.
            vindu.picUtvalg()->lsv1()->setCurrentItem(Rad(vindu, tekst), 0, QItemSelectionModel::Select);
        }
    }

    // The user's tick or untick of the row's check box.
    static void Kryss(const frmOversikt& vindu, const QString& tekst, bool pa)
    {
        // Setting the state in code sends the same itemChanged signal as a click on the box, so
        // the panel's handler runs. Nothing is sent if the row already has that state, so a test
        // must start from the opposite one.
        Rad(vindu, tekst)->setCheckState(0, pa ? Qt::Checked : Qt::Unchecked);
    }

    // Looks the action up by object name, not by its visible text; null if the menu has none of
    // that name.
    static QAction* Punkt(const QMenu* meny, const char* navn)
    {
        return meny->findChild<QAction*>(QString::fromUtf8(navn));
    }

    // Types the answer into the next input box and presses OK.
    void Skriv(const QString& svar)
    {
        // Only queues the answer, so it must be called before the action that opens the box. The
        // text is captured by value because the lambda runs after this method has returned. The
        // cast requires that the next dialog run is an input box.
        svar_->answerExec([svar](QDialog& d) {
            auto& boks = static_cast<brisna::frmInputBox&>(d);
            boks.txtInput()->setText(svar);
            boks.cmdOk()->click();
        });
    }

    // Searches the whole folder tree at any depth and gives the first exact match, or null. The
    // null is a valid answer: the delete test uses it to see that a node is gone.
    static QTreeWidgetItem* Node(const frmOversikt& vindu, const QString& tekst)
    {
        const QList<QTreeWidgetItem*> funnet =
            vindu.picUtvalg()->tvwUtvalg()->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive);
        return funnet.isEmpty() ? nullptr : funnet.first();
    }

    // Files dropped on the node's middle, with Ctrl held or not; true when taken.
    static bool Slipp(const frmOversikt& vindu, QTreeWidgetItem* node, const QStringList& filer, bool ctrl)
    {
        QMimeData data;
        DragFiles::Add(data, filer);
        // visualItemRect is in viewport coordinates, which is why both events are sent to the
        // viewport and not to the tree itself.
        const QPointF punkt = vindu.picUtvalg()->tvwUtvalg()->visualItemRect(node).center();
        const Qt::KeyboardModifiers taster = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        QDragEnterEvent inn(punkt.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, taster);
        // The enter comes before the drop, as in a real drag. sendEvent returns only when the
        // event is handled, so the data on the stack outlives both events.
        QCoreApplication::sendEvent(vindu.picUtvalg()->tvwUtvalg()->viewport(), &inn);
        QDropEvent slipp(punkt, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, taster);
        QCoreApplication::sendEvent(vindu.picUtvalg()->tvwUtvalg()->viewport(), &slipp);
        return slipp.isAccepted();
    }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    Hovedvindu hoved_;
    QList<QPointer<frmOversikt>> vinduer_;
    QString rot_;
};

// The lists that hold the active image are ticked and come first; an entry that only begins
// or ends as the image's path holds another file.
TEST_F(frmOversiktUtvalgTest, TicksTheListsHoldingTheActiveImageWholeEntriesOnly)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    // One entry ends with the image's path and the other begins with it, so a search for the bare
    // path in the file's text would wrongly tick x.
    Liste(QStringLiteral("x.zub"), {QStringLiteral("/annet") + a, a + QStringLiteral("2")});
    Liste(QStringLiteral("y.zub"), {Bilde(QStringLiteral("b.png")), a});
    Liste(QStringLiteral("z.zub"), {});
    frmOversikt& vindu = Apne({a});
    EXPECT_EQ(vindu.Cellene().AktivBildefil(), a);
    // By name x would come before y. The tick moves y to the front, and x and z follow in name
    // order.
    EXPECT_EQ(Rader(vindu), (QStringList{"y", "x", "z"}));
    EXPECT_EQ(Haket(vindu), QStringList{"y"});
    EXPECT_TRUE(Rad(vindu, "y")->font(0).bold());
    EXPECT_EQ(Rad(vindu, "y")->foreground(0).color(), QColor(Qt::blue));
    EXPECT_FALSE(Rad(vindu, "x")->font(0).bold());
}

// A list that went away after the rows were read is passed over, and the lists after it are
// still read.
TEST_F(frmOversiktUtvalgTest, AVanishedListIsPassedOverAndTheLaterListsStillTick)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    // Named to sort first, so that stopping at the vanished list would leave b2 and c3 unread and
    // unticked.
    const QString borte = Liste(QStringLiteral("a1.zub"), {a});
    Liste(QStringLiteral("b2.zub"), {a});
    Liste(QStringLiteral("c3.zub"), {a});
    frmOversikt& vindu = Apne({a});
    ASSERT_EQ(Haket(vindu).size(), 3);
    platform::RemoveFile(borte);
    // Reads the lists again for this image. The row of the removed list stays but loses its tick,
    // and so moves from first place to behind b2 and c3.
    vindu.picUtvalg()->UtvFinnesAllerede(a);
    EXPECT_EQ(Haket(vindu), (QStringList{"b2", "c3"}));
    EXPECT_EQ(Rader(vindu), (QStringList{"b2", "c3", "a1"}));
}

// Without an active image nothing is ticked, and a tick the user makes is taken back with the
// list untouched.
TEST_F(frmOversiktUtvalgTest, WithoutAnActiveImageTicksAreClearedAndATickIsUndone)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString liste = Liste(QStringLiteral("l.zub"), {a});
    // The raw bytes are kept, not the entries, so that even a rewrite with the same content in
    // another form would show.
    const QByteArray for_ = readFile(liste);
    frmOversikt& vindu = Apne({a});
    ASSERT_EQ(Haket(vindu), QStringList{"l"});
    platform::RemoveFile(a);
    // Tells the cells that the file is gone. The active path becomes empty at once, and the panel
    // clears its ticks without being asked.
    vindu.Cellene().MerkAktivSlettet();
    EXPECT_TRUE(vindu.Cellene().AktivBildefil().isEmpty());
    EXPECT_TRUE(Haket(vindu).isEmpty());
    Kryss(vindu, "l", true);
    EXPECT_TRUE(Haket(vindu).isEmpty());
    EXPECT_EQ(readFile(liste), for_);
}

// Ticking adds the active image at the end; unticking takes out its first entry only, the
// others keeping their case; the list stays read-only and gets its archive mark.
TEST_F(frmOversiktUtvalgTest, TickAddsUntickRemovesTheFirstEqualEntryAndReadOnlyStays)
{
    const QString a = Bilde(QStringLiteral("Aa.png"));
    const QString b = Bilde(QStringLiteral("Bb.png"));
    // Holds the image twice, so that removing one entry can be told from removing all equal ones.
    const QString dobbel = Liste(QStringLiteral("dobbel.zub"), {a, b, a});
    const QString tom = Liste(QStringLiteral("tom.zub"), {b});
    // Set before the window opens, with the archive mark cleared, so the mark found after the tick
    // must come from the panel's own write to a read-only list.
    platform::SetAttr(tom, platform::vbReadOnly);
    platform::ClearArchiveMark(tom);
    frmOversikt& vindu = Apne({a});

    Kryss(vindu, "tom", true);
    EXPECT_EQ(common::UtvalgLes(tom), (QStringList{b, a}));
    EXPECT_TRUE(platform::GetAttr(tom) & platform::vbReadOnly);
    EXPECT_TRUE(platform::HasArchiveMark(tom));
    Kryss(vindu, "tom", false);
    EXPECT_EQ(common::UtvalgLes(tom), QStringList{b});
    EXPECT_TRUE(platform::GetAttr(tom) & platform::vbReadOnly);

    Kryss(vindu, "dobbel", false);
    // From {a, b, a} the first a goes and {b, a} is left. The row stops being bold although the
    // image still stands in the list: it follows the user's untick, not a new reading.
    EXPECT_EQ(common::UtvalgLes(dobbel), (QStringList{b, a}));
    EXPECT_FALSE(Rad(vindu, "dobbel")->font(0).bold());
    // One image in the overview leaves nothing to choose between, so no question may come up.
    EXPECT_EQ(svar_->questions().size(), 0);
}

// With the active image among several marked ones the user chooses all of them, the one,
// or nothing (the tick going back as it was).
TEST_F(frmOversiktUtvalgTest, WithSeveralMarkedTheQuestionChoosesAllOneOrNothing)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString b = Bilde(QStringLiteral("b.png"));
    const QString c = Bilde(QStringLiteral("c.png"));
    // The answer, the direction, the list before and after, and the tick expected at the end. The
    // starting list holds a exactly when the case removes, so the row starts in the state opposite
    // to the tick the test makes.
    const struct {
        const char* hva;
        int svar;
        bool leggTil;
        QStringList for_;
        QStringList etter;
        bool haketEtter;
    } tilfeller[] = {
        {"add all", platform::vbYes, true, {b}, {b, a, c}, true},
        {"add one", platform::vbNo, true, {b}, {b, a}, true},
        {"add none", platform::vbCancel, true, {b}, {b}, false},
        {"remove all", platform::vbYes, false, {a, c, b, a}, {a}, false},
        {"remove one", platform::vbNo, false, {a, c, b}, {c, b}, false},
        {"remove none", platform::vbCancel, false, {a, c}, {a, c}, true},
    };
    // "add all" turns {b} into {b, a, c}: b is already there and is not added twice. "remove all"
    // takes one entry for each marked image, so {a, c, b, a} keeps its last a, yet the row ends
    // unticked.
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        // Written anew for each case before the window opens, so a case does not start from what
        // the one before it left.
        const QString liste = Liste(QStringLiteral("l.zub"), t.for_);
        frmOversikt& vindu = Apne({a, b, c});
        vindu.Merkingen().MerkAlle();
        svar_->answerMessage(t.svar);
        // With a, b and c all marked, this raises the question, and the answer queued above is
        // used before the call returns.
        Kryss(vindu, "l", t.leggTil);
        EXPECT_EQ(common::UtvalgLes(liste), t.etter);
        EXPECT_EQ(Rad(vindu, "l")->checkState(0) == Qt::Checked, t.haketEtter);
        ASSERT_FALSE(svar_->questions().isEmpty());
        EXPECT_TRUE(svar_->questions().last().text.startsWith(
            QStringLiteral("Det er 3 merkede bilder, vil du ") +
            (t.leggTil ? QStringLiteral("legge til ALLE") : QStringLiteral("trekke fra ALLE"))));
        // The marks go once the change is made with all of them.
        EXPECT_EQ(vindu.Bildene().Merkede().size(), t.svar == platform::vbYes ? 0 : 3);
        // Closes this case's window before the next one opens. The stored QPointer becomes null,
        // so TearDown does not delete it again.
        delete &vindu;
    }
}

// A list's info counts its links; Yes keeps the living ones in their case and order.
TEST_F(frmOversiktUtvalgTest, InfoCountsDeadLinksAndYesKeepsTheLivingInOrder)
{
    const QString a = Bilde(QStringLiteral("Første.png"));
    const QString b = Bilde(QStringLiteral("ANDRE.png"));
    const QString c = Bilde(QStringLiteral("tredje.png"));
    // Five entries, two of them without a file. The living ones stand as c, a, b, which is not
    // name order, so sorting them on the way would be seen.
    const QString liste = Liste(QStringLiteral("info.zub"), {c, rot_ + QStringLiteral("/borte1.png"), a,
                                                             QStringLiteral("/borte/2.png"), b});
    frmOversikt& vindu = Apne({a});
    Velg(vindu, {"info"});
    // Two dialogs follow each other: the question whether to remove the dead links, then the
    // message with the new count.
    svar_->answerMessage(platform::vbYes).answerMessage(platform::vbOK);
    vindu.picUtvalg()->zqbLister(3)->Click();
    ASSERT_EQ(svar_->questions().size(), 2);
    EXPECT_EQ(svar_->questions()[0].text,
              QStringLiteral(
                  "Bildelisten info inneholder.\n\n5 link(er), hvorav\n2 er ukjent(e).\n\nUkjente linker "
                  "oppstår som følge av at bilder er slettet, flyttet eller endret navn på.\nVil du "
                  "fjerne de ukjente linkene fra denne bildelisten?"));
    EXPECT_EQ(svar_->questions()[1].text,
              QStringLiteral("Bildelisten info inneholder nå\n\n3 kjente link(er)."));
    EXPECT_EQ(common::UtvalgLes(liste), (QStringList{c, a, b}));

    // With the dead links gone, the same command gives the short text: the count alone, without
    // the offer to clean up.
    vindu.picUtvalg()->ListeInfo(liste);
    EXPECT_EQ(svar_->questions().last().text, QStringLiteral("Bildelisten info inneholder.\n\n3 link(er)."));
}

// The pane's note-search button and its list menu's item reach the note search; without notes
// it says so and opens nothing.
TEST_F(frmOversiktUtvalgTest, NoteSearchFromThePaneTellsThatThereAreNoNotes)
{
    frmOversikt& vindu = Apne({Bilde(QStringLiteral("a.png"))});
    const QString ingen = QStringLiteral("Det er ikke lagt inn merknader på noen bilder ennå.");
    // One answer for the button and one for the menu item, as each way shows the message on its
    // own.
    svar_->answerMessage(platform::vbOK).answerMessage(platform::vbOK);
    vindu.picUtvalg()->zqbLister(2)->Click();
    Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2Sok")->trigger();
    ASSERT_EQ(svar_->questions().size(), 2);
    EXPECT_EQ(svar_->questions()[0].text, ingen);
    EXPECT_EQ(svar_->questions()[1].text, ingen);
}

// Opening lists shows their living images; a cross-check only those every list holds, whole
// entries compared; lists without a common image give an empty overview.
TEST_F(frmOversiktUtvalgTest, OpenAndCrossCheckShowTheImagesOfTheLists)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString b = Bilde(QStringLiteral("b.png"));
    const QString c = Bilde(QStringLiteral("c.png"));
    Liste(QStringLiteral("en.zub"), {a, b, c, QStringLiteral("/borte.png")});
    // Here b stands only with an extra "x" on its name, so it neither shows nor counts as b in a
    // cross-check; a stands twice.
    Liste(QStringLiteral("to.zub"), {c, b + QStringLiteral("x"), a, a});
    Liste(QStringLiteral("tre.zub"), {b});
    frmOversikt& vindu = Apne({c});
    // Button 0 opens the lists and button 1 cross-checks them. Opening joins the lists and keeps
    // repeats: {a, b, c} and {c, a, a} give six cells. The cross-check of the same two gives {a,
    // c}, in the order of the first list and with a only once.
    const struct {
        QStringList lister;
        int knapp;
        QStringList vist;
        QString tittel;
    } tilfeller[] = {
        {{"en"}, 0, {a, b, c}, "Innhold i bildelisten en"},
        {{"en", "to"}, 0, {a, b, c, c, a, a}, "Innhold i bildelistene en, to"},
        {{"en", "to"}, 1, {a, c}, "Innhold i bildelistene en, to"},
        {{"to", "tre"}, 1, {}, "Innhold i bildelistene to, tre"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.lister.join(u'+').toStdString() + std::to_string(t.knapp));
        Velg(vindu, t.lister);
        // Brings the buttons in line with the new selection; the cross-check needs at least two
        // lists.
        vindu.picUtvalg()->UtvKnappeStyring();
        EXPECT_EQ(vindu.picUtvalg()->zqbLister(1)->isEnabled(), t.lister.size() > 1);
        vindu.picUtvalg()->zqbLister(t.knapp)->Click();
        EXPECT_EQ(vindu.Bildene().Liste(), t.vist);
        EXPECT_EQ(vindu.windowTitle(), t.tittel);
        EXPECT_EQ(vindu.Cellene().AntallCeller(), t.vist.size());
    }
}

// Marking from a list clears the marks first and marks the page's images the list holds.
TEST_F(frmOversiktUtvalgTest, MarkFoundClearsTheMarksAndMarksWholeEntries)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString b = Bilde(QStringLiteral("b.png"));
    const QString c = Bilde(QStringLiteral("c.png"));
    // Only c stands as a whole entry. The other two contain the paths of a and b with something
    // added before or after.
    Liste(QStringLiteral("l.zub"), {c, QStringLiteral("/x") + a, b + QStringLiteral(".bak")});
    frmOversikt& vindu = Apne({a, b, c});
    // All three are marked beforehand, so a result of c alone also proves that the old marks were
    // cleared.
    vindu.Merkingen().MerkAlle();
    Velg(vindu, {"l"});
    vindu.picUtvalg()->zqbLister(4)->Click();
    EXPECT_EQ(vindu.Bildene().Merkede(), QStringList{c});
    EXPECT_EQ(vindu.Statusfelt(4), QStringLiteral("1 merket"));
}

// The first root lists every list below the folder of all lists, depth first; of equal names
// all but the last show where they lie.
TEST_F(frmOversiktUtvalgTest, AllListsShowsNestedFoldersAndPlacesEqualNames)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    Liste(QStringLiteral("ferie.zub"), {});
    Liste(QStringLiteral("2020/ferie.zub"), {a});
    Liste(QStringLiteral("2020/sommer/dypt/bunn.zub"), {});
    Liste(QStringLiteral("2021/vinter.zub"), {});
    frmOversikt& vindu = Apne({a});
    QTreeWidgetItem* alle = Node(vindu, QStringLiteral("Les alle bildelister samtidig"));
    ASSERT_NE(alle, nullptr);
    // Sent by hand, as a click on the root node would send it.
    emit vindu.picUtvalg()->tvwUtvalg()->itemClicked(alle, 0);
    // The list holding the active image comes first and the rest follow by name. Of the two lists
    // called ferie, the one in 2020 shows its place and the one in the root keeps the bare name.
    EXPECT_EQ(Rader(vindu), (QStringList{".../2020/ferie", "bunn", "ferie", "vinter"}));
    EXPECT_EQ(Haket(vindu), QStringList{".../2020/ferie"});

    vindu.picUtvalg()->lsv1()->clear();
    vindu.picUtvalg()->UtvLesAlleMapper(rot_);
    // Called alone, the folder walk leaves the rows unsorted and both names bare, so the sorting
    // and the places come from the steps around it.
    EXPECT_EQ(Rader(vindu), (QStringList{"vinter", "bunn", "ferie", "ferie"}));
}

// Ticking a folder reads only the ticked folders' lists, and a new window ticks the same.
TEST_F(frmOversiktUtvalgTest, TickedFoldersAreSharedWithTheNextWindow)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    Liste(QStringLiteral("rot.zub"), {});
    Liste(QStringLiteral("A/en.zub"), {a});
    Liste(QStringLiteral("B/to.zub"), {});
    Liste(QStringLiteral("C/tre.zub"), {});
    frmOversikt& forste = Apne({a});
    // Ticking a folder also ticks the second root, which switches the rows from one folder to the
    // ticked ones; rot and to are then not among them.
    Node(forste, "A")->setCheckState(0, Qt::Checked);
    Node(forste, "C")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Node(forste, "Les kun avkryssede bildelister")->checkState(0), Qt::Checked);
    EXPECT_EQ(Rader(forste), (QStringList{"en", "tre"}));
    EXPECT_EQ(Haket(forste), QStringList{"en"});
    // The ticked folders are kept by full path, between a leading marker and a closing entry. When
    // the last folder is unticked, only the closing entry is left.
    EXPECT_EQ(brisna::Tilstand().ValgteBildelister,
              (QStringList{"alle lister", rot_ + "/A", rot_ + "/C", QString()}));

    // The first window is still open, and the new one takes its ticks from the shared state.
    frmOversikt& andre = Apne({a});
    EXPECT_EQ(Node(andre, "A")->checkState(0), Qt::Checked);
    EXPECT_EQ(Node(andre, "B")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Rader(andre), (QStringList{"en", "tre"}));

    Node(forste, "A")->setCheckState(0, Qt::Unchecked);
    Node(forste, "C")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Node(forste, "Les alle bildelister samtidig")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(brisna::Tilstand().ValgteBildelister, QStringList{QString()});
}

// A name taken asks again and leaves the list as it was; a name that is no single file name
// is refused.
TEST_F(frmOversiktUtvalgTest, NewListAsksAgainForATakenNameAndRefusesSeparators)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString finnes = Liste(QStringLiteral("finnes.zub"), {a});
    const QByteArray innhold = readFile(finnes);
    frmOversikt& vindu = Apne({a});
    // Queued in the order the dialogs come: the taken name, the message about it, then the free
    // name. The input box counts as a question too, which is why the message is number 1 and not
    // 0.
    Skriv(QStringLiteral("finnes"));
    svar_->answerMessage(platform::vbOK);
    Skriv(QStringLiteral("ny"));
    Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2NyListe")->trigger();
    EXPECT_EQ(svar_->questions()[1].text,
              QStringLiteral("En bildeliste med navnet  'finnes'  finnes allerede, velg et annet navn"));
    // The bytes are compared to make sure the try with a taken name did not empty or rewrite the
    // existing list.
    EXPECT_EQ(readFile(finnes), innhold);
    EXPECT_TRUE(platform::IsFilePath(rot_ + QStringLiteral("/ny.zub")));
    EXPECT_EQ(Rader(vindu), (QStringList{"finnes", "ny"}));

    // "a/b" would lead into another folder, while "." and ".." name folders themselves. Each is
    // tried for a new list, a new folder and a rename.
    for (const QString& navn : {QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral(".")}) {
        SCOPED_TRACE(navn.toStdString());
        // Files and folders both, so anything created or renamed by the three tries below would
        // change the listing.
        const QStringList for_ = QDir(rot_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (QAction* punkt : {Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2NyListe"),
                               Punkt(vindu.picUtvalg()->mnuUtvalg1(), "mnuUtvalg1NyMappe")}) {
            Skriv(navn);
            svar_->answerMessage(platform::vbOK);
            punkt->trigger();
            EXPECT_EQ(svar_->questions().last().text,
                      QStringLiteral("Navnet ble ikke endret, det inneholdt ugyldige karakterer."));
        }
        // The rename works on the chosen row, so one must be selected first.
        Velg(vindu, {"ny"});
        Skriv(navn);
        svar_->answerMessage(platform::vbOK);
        Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2EndreListenavn")->trigger();
        EXPECT_EQ(QDir(rot_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), for_);
    }
    // No answer is left over, so every refusal really showed its message, also in the rename,
    // whose text is not compared.
    EXPECT_EQ(svar_->remaining(), 0);
}

// A list is renamed in its folder and its row follows; a Latin-1 name included.
TEST_F(frmOversiktUtvalgTest, RenameListKeepsItInItsFolderAlsoALatin1Name)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    // The literal is split because a hex escape takes in every hex digit after it: "\xe5b" would
    // be read as one escape, swallowing the letter b.
    const QString latin = platform::DecodeFileName(QByteArray("bl\xe5"
                                                              "b\xe6r"));
    const QString liste = Liste(latin + QStringLiteral(".zub"), {a});
    frmOversikt& vindu = Apne({a});
    ASSERT_EQ(vindu.picUtvalg()->lsv1()->topLevelItemCount(), 1);
    // The name is read from the row itself, as the shown text need not equal the decoded file
    // name.
    Velg(vindu, {vindu.picUtvalg()->lsv1()->topLevelItem(0)->text(0)});
    Skriv(QStringLiteral("Sommer"));
    Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2EndreListenavn")->trigger();
    EXPECT_FALSE(platform::PathExists(liste));
    EXPECT_EQ(common::UtvalgLes(rot_ + QStringLiteral("/Sommer.zub")), QStringList{a});
    EXPECT_EQ(Rader(vindu), QStringList{"Sommer"});
    EXPECT_EQ(Haket(vindu), QStringList{"Sommer"});
}

// A Latin-1 list takes and gives back images; an image whose name is not UTF-8 cannot stand
// in a list, and the user is told.
TEST_F(frmOversiktUtvalgTest, Latin1ListAndImageNames)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    // The name is joined as bytes and decoded as a whole, since the byte f8 followed by "t" is not
    // valid UTF-8 and cannot be written as ordinary text.
    const QString latinBilde = platform::DecodeFileName(
        platform::EncodeFileName(path(QStringLiteral("bilder"))) + QByteArrayLiteral("/s\xf8t.png"));
    platform::WriteFileAtomically(latinBilde,
                                  image_fixtures::Encoded(image_fixtures::Quarters(40, 30), "png"));
    const QString latin = platform::DecodeFileName(QByteArrayLiteral("gr\xf8nn"));
    const QString liste = Liste(latin + QStringLiteral(".zub"), {});

    frmOversikt& vindu = Apne({a});
    Kryss(vindu, vindu.picUtvalg()->lsv1()->topLevelItem(0)->text(0), true);
    EXPECT_EQ(common::UtvalgLes(liste), QStringList{a});
    // Ticks afresh from the file, which shows that the list can also be read back under its
    // Latin-1 name.
    vindu.picUtvalg()->UtvFinnesAllerede(a);
    EXPECT_EQ(Haket(vindu).size(), 1);

    frmOversikt& latinVindu = Apne({latinBilde});
    ASSERT_EQ(latinVindu.Cellene().AktivBildefil(), latinBilde);
    svar_->answerMessage(platform::vbOK);
    Kryss(latinVindu, latinVindu.picUtvalg()->lsv1()->topLevelItem(0)->text(0), true);
    // The tick in the second window added nothing: the list holds just the image from the first
    // one.
    EXPECT_EQ(common::UtvalgLes(liste), QStringList{a});
    ASSERT_FALSE(svar_->questions().isEmpty());
    EXPECT_TRUE(svar_->questions().last().text.contains(QStringLiteral("ble utelatt")));
}

// Pasting twice gives two copies under new names; the buffer stays.
TEST_F(frmOversiktUtvalgTest, PastingTwiceGivesTwoRenamedCopies)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    Liste(QStringLiteral("kopi.zub"), {a});
    frmOversikt& vindu = Apne({a});
    Velg(vindu, {"kopi"});
    Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2Kopier")->trigger();
    EXPECT_TRUE(Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2LimInn")->isEnabled());
    Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2LimInn")->trigger();
    Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2LimInn")->trigger();
    const QStringList filer = QDir(rot_).entryList({QStringLiteral("*.zub")}, QDir::Files);
    // The original and two copies; had the second paste reused the first copy's name, there would
    // be only two files.
    EXPECT_EQ(filer.size(), 3);
    for (const QString& fil : filer)
        EXPECT_EQ(common::UtvalgLes(rot_ + u'/' + fil), QStringList{a});
    EXPECT_EQ(vindu.picUtvalg()->lsv1()->topLevelItemCount(), 3);
    EXPECT_EQ(Haket(vindu).size(), 3);

    // Closing the panel ends the pasting: after the next update of the buttons the paste item is
    // disabled, although it survived two pastes before.
    vindu.Verktoyknapp(frmOversikt::Utvalg)->setValue(false);
    vindu.Knapp(QStringLiteral("utvalg"));
    vindu.picUtvalg()->UtvKnappeStyring();
    EXPECT_FALSE(Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2LimInn")->isEnabled());
}

// Files dropped on a folder are copied there, moved with Ctrl; the first root takes nothing.
TEST_F(frmOversiktUtvalgTest, DropsCopyOrMoveIntoAFolderButNotOnTheFirstRoot)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    // Made before the window opens, so the folder already has a node to drop on.
    platform::MakeFolderPath(rot_ + QStringLiteral("/Mål"));
    const QString kopi = Liste(QStringLiteral("kopi.zub"), {a});
    const QString flytt = Liste(QStringLiteral("flytt.zub"), {a});
    frmOversikt& vindu = Apne({a});

    EXPECT_FALSE(Slipp(vindu, Node(vindu, "Les alle bildelister samtidig"), {kopi}, false));
    EXPECT_EQ(QDir(rot_ + QStringLiteral("/Mål")).entryList(QDir::Files), QStringList{});

    EXPECT_TRUE(Slipp(vindu, Node(vindu, QStringLiteral("Mål")), {kopi}, false));
    // Without Ctrl the source must stay where it was, next to the new copy.
    EXPECT_TRUE(platform::IsFilePath(kopi));
    EXPECT_TRUE(platform::IsFilePath(rot_ + QStringLiteral("/Mål/kopi.zub")));
    EXPECT_EQ(vindu.picUtvalg()->shbToppB(0)->Text(), QStringLiteral("Utvalgsmapper "));

    // Over the tree the header tells how to move; a drag that leaves takes the hint along.
    QMimeData data;
    // A drag that only enters, since the helper drops at once and the header has its usual text
    // back by then.
    DragFiles::Add(data, {kopi});
    QDragEnterEvent over(
        vindu.picUtvalg()->tvwUtvalg()->visualItemRect(Node(vindu, QStringLiteral("Mål"))).center(),
        Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vindu.picUtvalg()->tvwUtvalg()->viewport(), &over);
    EXPECT_EQ(vindu.picUtvalg()->shbToppB(0)->Text(), QStringLiteral("Hold nede CTRL for flytting"));
    EXPECT_EQ(vindu.picUtvalg()->shbToppB(0)->TextColor(), 255u);
    QDragLeaveEvent ut;
    QCoreApplication::sendEvent(vindu.picUtvalg()->tvwUtvalg()->viewport(), &ut);
    EXPECT_EQ(vindu.picUtvalg()->shbToppB(0)->Text(), QStringLiteral("Utvalgsmapper "));

    EXPECT_TRUE(Slipp(vindu, Node(vindu, QStringLiteral("Mål")), {flytt}, true));
    EXPECT_FALSE(platform::PathExists(flytt));
    // The rows are now those of the target folder: flytt has left the root, and kopi was copied
    // there by the drop before.
    EXPECT_EQ(Rader(vindu), (QStringList{"flytt", "kopi"}));
}

// Lists go to the trash, folders too; the rows and nodes of what went go with them.
TEST_F(frmOversiktUtvalgTest, DeleteListsAndFoldersToTheTrash)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString liste = Liste(QStringLiteral("slett.zub"), {a});
    Liste(QStringLiteral("bli.zub"), {a});
    Liste(QStringLiteral("Mappe/inni.zub"), {});
    frmOversikt& vindu = Apne({a});
    Velg(vindu, {"slett"});
    svar_->answerExec(platform::vbYes);
    Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2Slett")->trigger();
    EXPECT_FALSE(platform::PathExists(liste));
    EXPECT_EQ(Rader(vindu), QStringList{"bli"});
    // Shows that the list was moved to the trash below the data home and not simply erased.
    EXPECT_FALSE(QDir(dataHome() + QStringLiteral("/Trash/files")).entryList(QDir::Files).isEmpty());

    // The folder menu works on the tree's current node, so it has to be set first.
    vindu.picUtvalg()->tvwUtvalg()->setCurrentItem(Node(vindu, "Mappe"));
    svar_->answerExec(platform::vbYes);
    Punkt(vindu.picUtvalg()->mnuUtvalg1(), "mnuUtvalg1Slett")->trigger();
    EXPECT_FALSE(platform::PathExists(rot_ + QStringLiteral("/Mappe")));
    EXPECT_EQ(Node(vindu, "Mappe"), nullptr);
}

// A new folder goes below the current one; a folder renamed in the tree keeps its lists.
TEST_F(frmOversiktUtvalgTest, NewFolderAndFolderRename)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    Liste(QStringLiteral("Gammel/l.zub"), {a});
    frmOversikt& vindu = Apne({a});
    Skriv(QStringLiteral("Ny"));
    // No node has been chosen, so the current folder is still the root and the new one is made
    // directly below it.
    Punkt(vindu.picUtvalg()->mnuUtvalg1(), "mnuUtvalg1NyMappe")->trigger();
    EXPECT_TRUE(platform::IsFolderPath(rot_ + QStringLiteral("/Ny")));
    ASSERT_NE(Node(vindu, "Ny"), nullptr);

    QTreeWidgetItem* gammel = Node(vindu, "Gammel");
    vindu.picUtvalg()->tvwUtvalg()->setCurrentItem(gammel);
    Punkt(vindu.picUtvalg()->mnuUtvalg1(), "mnuUtvalg1EndreMappenavn")->trigger();
    // Stands in for the text typed into the node. The spaces around it are cut off, so the folder
    // on disk becomes "Nyere".
    gammel->setText(0, QStringLiteral(" Nyere "));
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform::IsFilePath(rot_ + QStringLiteral("/Nyere/l.zub")));
    // The current folder follows the rename; with the old path the rows would be read from a
    // folder that no longer exists.
    EXPECT_EQ(vindu.picUtvalg()->UtvKatalog(), rot_ + QStringLiteral("/Nyere"));
    EXPECT_EQ(Rader(vindu), QStringList{"l"});
}

// A double-click opens the lists only away from the check boxes.
TEST_F(frmOversiktUtvalgTest, DoubleClickOpensOnlyRightOfTheCheckBoxes)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString b = Bilde(QStringLiteral("b.png"));
    Liste(QStringLiteral("l.zub"), {b});
    frmOversikt& vindu = Apne({a});
    // Made wide enough for the click at 310 to land inside the list; the check below stops the
    // test if the layout gives it less room.
    vindu.findChild<QWidget*>(QStringLiteral("picUtvalg"))->resize(420, 500);
    QWidget* flate = vindu.picUtvalg()->lsv1()->viewport();
    ASSERT_GT(flate->width(), 320);
    const int y = vindu.picUtvalg()->lsv1()->visualItemRect(Rad(vindu, "l")).center().y();
    Velg(vindu, {"l"});
    // A double-click comes after the press and release of its first click.
    QTest::mouseClick(flate, Qt::LeftButton, {}, QPoint(40, y));
    QTest::mouseDClick(flate, Qt::LeftButton, {}, QPoint(40, y));
    // At 40 the double-click falls in the check box area, so the overview still shows its own
    // image.
    EXPECT_EQ(vindu.Bildene().Liste(), QStringList{a});
    QTest::mouseClick(flate, Qt::LeftButton, {}, QPoint(310, y));
    QTest::mouseDClick(flate, Qt::LeftButton, {}, QPoint(310, y));
    EXPECT_EQ(vindu.Bildene().Liste(), QStringList{b});
}

// The marked images go to a new selection tab, and their marks go.
TEST_F(frmOversiktUtvalgTest, MarkedImagesGoToANewSelectionTab)
{
    const QStringList bilder = {Bilde(QStringLiteral("a.png")), Bilde(QStringLiteral("b.png"))};
    frmOversikt& vindu = Apne(bilder);
    QAction* punkt = vindu.Menypunkt(QStringLiteral("mnuMenyKopierTilUtvalg"));
    // The item is enabled or disabled when the menu is about to show, so the signal is sent again
    // after the marking.
    emit vindu.mnuMeny()->aboutToShow();
    EXPECT_FALSE(punkt->isEnabled());
    vindu.Merkingen().MerkAlle();
    emit vindu.mnuMeny()->aboutToShow();
    ASSERT_TRUE(punkt->isEnabled());
    punkt->trigger();
    // Exactly one tab was opened, of type 2, and both images went into the list the main window
    // gave out.
    EXPECT_EQ(hoved_.faner, QList<int>{2});
    EXPECT_EQ(hoved_.liste.GetCount(), 2);
    EXPECT_TRUE(vindu.Bildene().Merkede().isEmpty());
}

// A chosen list that went away before the command ran is passed over by the cross-check and
// the marking; the other lists still count.
TEST_F(frmOversiktUtvalgTest, AVanishedListIsPassedOverByCrossCheckAndMarking)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString b = Bilde(QStringLiteral("b.png"));
    // Holds only b. Counted as an empty list after its removal, it would leave the cross-check
    // with no common image at all.
    const QString borte = Liste(QStringLiteral("borte.zub"), {b});
    Liste(QStringLiteral("en.zub"), {a, b});
    Liste(QStringLiteral("to.zub"), {b, a});
    frmOversikt& vindu = Apne({a, b});
    Velg(vindu, {"borte", "en", "to"});
    // Removed after the rows were chosen, so the commands meet a selected row whose file is gone.
    platform::RemoveFile(borte);
    vindu.picUtvalg()->zqbLister(4)->Click();
    EXPECT_EQ(vindu.Bildene().Merkede(), (QStringList{a, b}));
    Velg(vindu, {"borte", "en", "to"});
    vindu.picUtvalg()->zqbLister(1)->Click();
    // The order {a, b} is that of en, the first list that can still be read; to holds the same
    // images the other way round.
    EXPECT_EQ(vindu.Bildene().Liste(), (QStringList{a, b}));
}

// "Åpne i nytt vindu" opens another overview over the living images of the chosen lists.
TEST_F(frmOversiktUtvalgTest, OpenInANewWindowShowsTheListsInAnotherOverview)
{
    // The menu item opens the window through this global, which other tests leave empty; TearDown
    // clears it again.
    brisna::Vinduer().Bildeoversikt = brisna::OversiktApner();
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString b = Bilde(QStringLiteral("b.png"));
    Liste(QStringLiteral("en.zub"), {b, QStringLiteral("/borte.png")});
    Liste(QStringLiteral("to.zub"), {a});
    frmOversikt& vindu = Apne({a});
    Velg(vindu, {"en", "to"});
    const int antall = brisna::Tilstand().Oversikter.Antall();
    // The active image a is in to, so to is ticked and stands before en. The title and the images
    // follow that row order: a from to, then b from en, with the dead link dropped.
    Punkt(vindu.picUtvalg()->mnuUtvalg2(), "mnuUtvalg2NyttVindu")->trigger();
    ASSERT_EQ(brisna::Tilstand().Oversikter.Antall(), antall + 1);
    auto* ny = qobject_cast<frmOversikt*>(brisna::Tilstand().Oversikter.Plasser().last());
    ASSERT_NE(ny, nullptr);
    // This window was not opened through the fixture, so it is added by hand for TearDown to
    // delete.
    vinduer_ << ny;
    QSignalSpy lest(ny, &frmOversikt::LestFerdig);
    EXPECT_TRUE(lest.wait(20000));
    EXPECT_EQ(ny->windowTitle(), QStringLiteral("Oversikt for bildelisten(e) to; en"));
    EXPECT_EQ(ny->Bildene().Liste(), (QStringList{a, b}));
}

} // namespace

} // namespace frm_oversikt_utvalg_test
