/*
 * Runs the overview window's picture notes end to end: set, edit, remove, clean up, rename and
 * search. The fixture writes small images and a note file into a temporary home, opens windows on
 * them, and queues answers for the dialogs that will open. A menu command or marker click then
 * runs its dialog inside the call, where a queued lambda works the controls. Results are checked
 * in several places: the note file read back from disk, the window's own note table, the cell
 * markers, and the recorded questions. Answers have to be queued before the call that opens the
 * dialog.
 */
#include "brisna/overview/frmOversikt.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/overview/Bildemerknad.h"
#include "brisna/overview/MerknadSok.h"
#include "brisna/overview/frmMerknad.h"
#include "brisna/overview/frmSok.h"
#include "brisna/overview/tests/OversiktFixtur.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_oversikt_merknad_test {

namespace {

using brisna::Bildemerknader;
using brisna::frmMerknad;
using brisna::frmOversikt;
using brisna::frmSok;

// A main window that counts the note search's requests to close its active tab.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    int fjernAktiv = 0;
    void FaneFjernAktiv() override { ++fjernAktiv; }
};

class frmOversiktMerknadTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // The base class goes first, since the paths handed to the start-up call below lie inside
        // the temporary home.
        TempHome::SetUp();
        oversikt_test::OversiktStart(path(QStringLiteral("cache/")), path(QStringLiteral("data")));
        // Markor() loads its expected pictures through this setting. The path starts at the test
        // program's own folder, so the working directory does not matter.
        brisna::Tilstand().ResMappe =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../program/Res/");
    }

    void TearDown() override
    {
        // A window that was already destroyed during the test has left its QPointer null, and
        // deleting null does nothing. The windows go while the fake main window, the dialog
        // answerer and the temporary home still exist.
        for (const QPointer<frmOversikt>& vindu : std::as_const(vinduer_))
            delete vindu.data();
        // A help hook set by a test may hold references to that test's local variables, so it must
        // not live on into the next test.
        brisna::Vinduer().Hjelp = {};
        brisna::FargeTemaPalettTom();
        TempHome::TearDown();
    }

    // Returns the full path of the written file. The picture is 40 by 30 pixels and really encoded
    // as PNG, so the overview has something to load.
    QString Bilde(const QString& navn)
    {
        return writeFile(QStringLiteral("bilder/") + navn,
                         image_fixtures::Encoded(image_fixtures::Quarters(40, 30), "png"));
    }

    // Names run from bilde0.png upwards, so filer[i] is bilde<i>.png, and with these lists cell i
    // shows filer[i].
    QStringList Bilder(int antall)
    {
        QStringList filer;
        for (int i = 0; i < antall; ++i)
            filer << Bilde(QStringLiteral("bilde%1.png").arg(i));
        return filer;
    }

    // The fixture keeps ownership through vinduer_. The reference holds until TearDown, so a test
    // may open several windows and use them side by side.
    frmOversikt& Apne(const QStringList& filer)
    {
        frmOversikt* vindu = oversikt_test::ApneOversikt(hoved_, filer);
        vinduer_ << vindu;
        return *vindu;
    }

    static QString Fil() { return brisna::BildemerknadFil(); }
    // Reads the disk anew on each call. A check on Lest() therefore sees what was saved, while
    // Merknad().Merknader() shows what one window holds in memory.
    static Bildemerknader Lest() { return brisna::BildemerknadLes(Fil()); }

    // Runs a menu command as the thumbnail menu does: the menu opens, then the item is chosen.
    static QAction* Vis(frmOversikt& vindu, const char* punkt)
    {
        // Sending the signal by hand lets the window bring the items' enabled state up to date
        // without showing a menu. An action fetched without it could carry the state from an
        // earlier opening.
        emit vindu.mnuMeny()->aboutToShow();
        return vindu.Menypunkt(QString::fromUtf8(punkt));
    }
    static void Velg(frmOversikt& vindu, const char* punkt)
    {
        QAction* handling = Vis(vindu, punkt);
        // A failed ASSERT leaves only this helper, not the calling test. The command is then not
        // triggered, and the caller's later checks fail as well. ASSERT also requires the helper
        // to return void.
        ASSERT_TRUE(handling->isEnabled()) << punkt;
        handling->trigger();
    }

    // The note window worked as the user would.
    void INotevinduet(const std::function<void(frmMerknad&)>& arbeid)
    {
        // Only queues the work; it runs when the next dialog is executed. The cast is unchecked,
        // so the dialog that takes this answer must be a frmMerknad. The lambda is copied, but
        // what it captures by reference must live until the dialog has run.
        svar_->answerExec([arbeid](QDialog& dialog) { arbeid(static_cast<frmMerknad&>(dialog)); });
    }

    QImage Markor(int k) const
    {
        // Markor(3) loads Merknad3.png. A file that cannot be read gives a null image and no
        // error.
        return QImage(brisna::Tilstand().ResMappe + QStringLiteral("Merknad%1.png").arg(k));
    }
    static QImage Vist(QLabel* markor) { return markor->pixmap().toImage(); }

    testing_support::QuietOffscreenNotices stille_;
    // Its questions() list holds executed dialogs as well as messages, in the order they opened.
    // When a message appears from inside the note window, the window is entry 0 and the message
    // entry 1.
    platform::ScopedDialogAnswerer svar_;
    // Passed to each window Apne opens. TearDown deletes those windows before the fixture's
    // members are destroyed, so it is still there while they close down.
    Hovedvindu hoved_;
    QList<QPointer<frmOversikt>> vinduer_;
};

// The markers are the pictures of their marker texts; a text that is not a number shows 0.
TEST_F(frmOversiktMerknadTest, EveryImageWithANoteShowsItsMarker)
{
    const QStringList filer = Bilder(4);
    // The third image is left out on purpose of the table: cell 2 must stay without a marker
    // between neighbours that have one.
    brisna::BildemerknadSkriv(Fil(),
                              {{filer[0], "en", "3"}, {filer[1], "to", "rød"}, {filer[3], "fire", "6"}});
    frmOversikt& vindu = Apne(filer);
    // Two null images compare equal, so without this check a missing picture folder could let the
    // comparisons below pass on nothing.
    ASSERT_FALSE(Markor(0).isNull());
    // Here -1 means no marker at all, which differs from 0, the picture shown for a note whose
    // marker text is "rød".
    const struct {
        int celle;
        int markor;
    } tilfeller[] = {{0, 3}, {1, 0}, {2, -1}, {3, 6}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.celle);
        QLabel* markor = vindu.Cellene().Merknadmarkor(t.celle);
        EXPECT_EQ(markor->isVisible(), t.markor >= 0);
        if (t.markor >= 0) {
            // QImage equality also compares the pixel format, and a trip through QPixmap may
            // change it. The expected picture is converted to the shown one's format so that only
            // the pixels decide.
            EXPECT_EQ(Vist(markor), Markor(t.markor).convertToFormat(Vist(markor).format()));
            EXPECT_EQ(markor->size(), QSize(12, 12));
        }
    }
    EXPECT_EQ(vindu.Merknad().MerknadFinnes(filer[1]), QStringLiteral("to"));
    EXPECT_EQ(vindu.Merknad().MerknadFinnes(filer[2]), QString());
}

// The menu offers setting on an image without a note, editing and removing on one with a
// note, and the search while any note exists.
TEST_F(frmOversiktMerknadTest, TheMenuFollowsTheActiveImagesNote)
{
    const QStringList filer = Bilder(2);
    frmOversikt& vindu = Apne(filer);
    // Each call opens the menu again, so the checks after the note is saved see fresh states and
    // not those of the first opening.
    const auto pa = [&](const char* punkt) { return Vis(vindu, punkt)->isEnabled(); };
    EXPECT_TRUE(pa("mnuMenySettMerknad"));
    EXPECT_FALSE(pa("mnuMenyRedigerMerknad"));
    EXPECT_FALSE(pa("mnuMenySlettMerknad"));
    EXPECT_FALSE(pa("mnuMenySok"));
    // Goes past the note window and changes the table directly. The note lands on filer[0], the
    // image that is active when the window has just opened.
    vindu.Merknad().MerknadLagre([&](Bildemerknader& m) { brisna::MerknadSett(m, filer[0], "en", "0"); });
    EXPECT_FALSE(pa("mnuMenySettMerknad"));
    EXPECT_TRUE(pa("mnuMenyRedigerMerknad"));
    EXPECT_TRUE(pa("mnuMenySlettMerknad"));
    EXPECT_TRUE(pa("mnuMenySok"));
}

// The box takes 200 characters, typed or pasted; OK stays off while the text is blank.
TEST_F(frmOversiktMerknadTest, TheNoteHoldsTwoHundredCharactersAndOkNeedsVisibleText)
{
    const QStringList filer = Bilder(1);
    frmOversikt& vindu = Apne(filer);
    INotevinduet([](frmMerknad& m) {
        EXPECT_FALSE(m.cmdOk()->isEnabled());
        // One key too many: 201 are typed and the last is dropped, leaving 200.
        QTest::keyClicks(m.txtMerknad(), QString(201, u'a'));
        EXPECT_EQ(m.txtMerknad()->toPlainText(), QString(200, u'a'));
        EXPECT_TRUE(m.cmdOk()->isEnabled());
        // Spaces, a line break and a tab are characters but nothing visible, so OK goes off again
        // although the box is not empty.
        m.txtMerknad()->setPlainText(QStringLiteral("   \n\t "));
        EXPECT_FALSE(m.cmdOk()->isEnabled());
        m.txtMerknad()->setPlainText(QString(199, u'b'));
        m.txtMerknad()->moveCursor(QTextCursor::End);
        // At 199 characters there is room for one more. Of the pasted "cde" only "c" is taken; the
        // paste is cut to fit and not refused as a whole.
        m.txtMerknad()->insertPlainText(QStringLiteral("cde"));
        EXPECT_EQ(m.txtMerknad()->toPlainText(), QString(199, u'b') + u'c');
        m.cmdOk_Click();
    });
    Velg(vindu, "mnuMenySettMerknad");
    EXPECT_EQ(svar_->remaining(), 0);
    // No colour was chosen in the window, so the marker is saved as "0".
    EXPECT_EQ(Lest(), Bildemerknader({{filer[0], QString(199, u'b') + u'c', "0"}}));
}

// A new note goes last with the chosen marker, shows on its cell and comes back whole, line
// breaks and all, in a window opened later.
TEST_F(frmOversiktMerknadTest, ANewNoteIsSavedLastAndShowsItsMarker)
{
    const QStringList filer = Bilder(2);
    brisna::BildemerknadSkriv(Fil(), {{path("annet.jpg"), "fra før", "1"}});
    frmOversikt& vindu = Apne(filer);
    // The comma, the inner line break and the trailing one are there to test the file format: each
    // must survive writing and reading.
    const QString tekst = QStringLiteral("Første linje\nandre linje, med komma\n");
    QStringList hjelp;
    // The hook must be in place before the note window opens, because F1 is pressed inside it. It
    // writes to the local list hjelp, and TearDown removes it.
    brisna::Vinduer().Hjelp.apne = [&hjelp](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        hjelp << b.side;
        EXPECT_TRUE(b.modal);
        EXPECT_EQ(b.eier->objectName(), QStringLiteral("frmMerknad"));
    };
    INotevinduet([&](frmMerknad& m) {
        EXPECT_EQ(m.lblToppTekst()->text(), QStringLiteral("Sett merknad på aktivt bilde."));
        EXPECT_TRUE(m.lblBilde()->text().endsWith(QStringLiteral("bilde0.png")));
        EXPECT_TRUE(m.zqbFarge(0)->Value());
        m.txtMerknad()->setPlainText(tekst);
        // The colour buttons exclude one another: choosing 4 releases 0, which was down when the
        // window opened.
        QTest::mouseClick(m.zqbFarge(4), Qt::LeftButton);
        EXPECT_TRUE(m.zqbFarge(4)->Value());
        EXPECT_FALSE(m.zqbFarge(0)->Value());
        QTest::keyClick(&m, Qt::Key_F1);
        m.cmdOk_Click();
    });
    Velg(vindu, "mnuMenySettMerknad");
    EXPECT_EQ(Lest(), Bildemerknader({{path("annet.jpg"), "fra før", "1"}, {filer[0], tekst, "4"}}));
    EXPECT_TRUE(vindu.Cellene().Merknadmarkor(0)->isVisible());
    EXPECT_EQ(Vist(vindu.Cellene().Merknadmarkor(0)),
              Markor(4).convertToFormat(Vist(vindu.Cellene().Merknadmarkor(0)).format()));
    // The shared state must not keep pointing at the image once the note window is done.
    EXPECT_EQ(brisna::Tilstand().MerknadInfo.Fil, QString());
    EXPECT_EQ(hjelp, QStringList({QStringLiteral("Merknad bilder.rtf")}));

    // The second window is opened after the save, so its text can only come from the file.
    frmOversikt& senere = Apne(filer);
    EXPECT_EQ(senere.Merknad().MerknadFinnes(filer[0]), tekst);
}

// A double-click on a marker edits that cell's note: text and marker are replaced and the note
// keeps its place in the file.
TEST_F(frmOversiktMerknadTest, EditingThroughTheMarkerReplacesTheNoteInItsPlace)
{
    const QStringList filer = Bilder(3);
    // The note to edit lies between two others. Had it been removed and appended, it would come
    // last and the comparison of the whole list would fail.
    brisna::BildemerknadSkriv(
        Fil(), {{path("x.jpg"), "x", "0"}, {filer[2], "gammel", "2"}, {path("y.jpg"), "y", "1"}});
    frmOversikt& vindu = Apne(filer);
    INotevinduet([](frmMerknad& m) {
        EXPECT_EQ(m.txtMerknad()->toPlainText(), QStringLiteral("gammel"));
        EXPECT_TRUE(m.zqbFarge(2)->Value());
        EXPECT_TRUE(m.cmdOk()->isEnabled());
        m.txtMerknad()->setPlainText(QStringLiteral("ny"));
        QTest::mouseClick(m.zqbFarge(5), Qt::LeftButton);
        m.cmdOk_Click();
    });
    // The note window opens and closes inside this call. The double-click also makes cell 2 the
    // active one; otherwise the edit would concern the first image, which has no note.
    QTest::mouseDClick(vindu.Cellene().Merknadmarkor(2), Qt::LeftButton);
    EXPECT_EQ(vindu.Cellene().AktivBildefil(), filer[2]);
    EXPECT_EQ(Lest(),
              Bildemerknader({{path("x.jpg"), "x", "0"}, {filer[2], "ny", "5"}, {path("y.jpg"), "y", "1"}}));
    EXPECT_EQ(Vist(vindu.Cellene().Merknadmarkor(2)),
              Markor(5).convertToFormat(Vist(vindu.Cellene().Merknadmarkor(2)).format()));
}

// The file cannot carry a double quote: OK refuses it, says why, and the window stays open.
TEST_F(frmOversiktMerknadTest, ADoubleQuoteIsRefusedAtOkAndTheFileStaysAsItWas)
{
    const QStringList filer = Bilder(1);
    brisna::BildemerknadSkriv(Fil(), {{path("x.jpg"), "x", "0"}});
    // The raw bytes are kept, not the parsed notes, so even a rewrite with the same content in
    // another form would show.
    const QByteArray for_ = readFile(Fil());
    frmOversikt& vindu = Apne(filer);
    INotevinduet([](frmMerknad& m) {
        m.txtMerknad()->setPlainText(QStringLiteral("et \"sitat\""));
        m.cmdOk_Click();
        // QDialog's result is 0 until the dialog is accepted, so this shows that OK did not go
        // through. The reject below is then needed to end the dialog.
        EXPECT_EQ(m.result(), 0);
        EXPECT_TRUE(m.txtMerknad()->hasFocus() || !m.isVisible());
        m.reject();
    });
    svar_->answerMessage(platform::vbOK);
    Velg(vindu, "mnuMenySettMerknad");
    ASSERT_EQ(svar_->questions().size(), 2);
    EXPECT_TRUE(svar_->questions()[1].text.contains(QStringLiteral("anførselstegn")));
    EXPECT_EQ(readFile(Fil()), for_);
    EXPECT_EQ(vindu.Merknad().MerknadFinnes(filer[0]), QString());
}

// With the active image among two or more marked: Yes gives every marked image the note, No
// only the active one, Cancel nothing.
TEST_F(frmOversiktMerknadTest, WithSeveralMarksTheQuestionOffersAllOrTheActiveOne)
{
    const QStringList filer = Bilder(3);
    const struct {
        int svar;
        QList<int> med;
    } tilfeller[] = {{platform::vbYes, {0, 1, 2}}, {platform::vbNo, {0}}, {platform::vbCancel, {}}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.svar);
        // Notes from the round before must go. After the Yes round the active image has one, and
        // the menu would then have "set" disabled, so Velg would stop.
        if (platform::PathExists(Fil()))
            platform::RemoveFile(Fil());
        frmOversikt& vindu = Apne(filer);
        vindu.Merkingen().MerkAlle();
        svar_->answerMessage(t.svar);
        // Cancel opens no note window. Work queued for it would stay unused, and the check on
        // remaining() would fail.
        if (t.svar != platform::vbCancel)
            INotevinduet([&](frmMerknad& m) {
                EXPECT_EQ(m.lblToppTekst()->text(),
                          t.svar == platform::vbYes
                              ? QStringLiteral("Sett samme merknad på alle merkede bildet.")
                              : QStringLiteral("Sett merknad på aktivt bilde."));
                m.txtMerknad()->setPlainText(QStringLiteral("felles"));
                m.cmdOk_Click();
            });
        Velg(vindu, "mnuMenySettMerknad");
        const QList<platform::DialogQuestion>& q = svar_->questions();
        // The questions pile up over the rounds. After Yes or No the note window is the last
        // entry, so the question is second to last; after Cancel it is last itself. The indexes
        // become 0, 2 and 4.
        const platform::DialogQuestion sporsmal = q.value(q.size() - (t.svar == platform::vbCancel ? 1 : 2));
        EXPECT_EQ(sporsmal.title, QStringLiteral("Sett merknad"));
        EXPECT_EQ(sporsmal.text,
                  QStringLiteral("Det er 3 merkede bilder, vil du sette samme merknad på alle som er "
                                 "merket?\nTrykk Nei for å sette merknad bare det bildet du klikket "
                                 "på. (bilde0.png)"));
        // The style is a sum of flags. The second button, No, is the default, so a quick Enter
        // touches only the active image.
        EXPECT_EQ(sporsmal.style,
                  platform::vbYesNoCancel + platform::vbQuestion + platform::vbDefaultButton2);
        Bildemerknader ventet;
        for (int i : t.med)
            ventet.append({filer[i], "felles", "0"});
        EXPECT_EQ(Lest(), ventet);
        EXPECT_EQ(svar_->remaining(), 0);
        vindu.close();
    }
}

// Removing one note asks first; with several marks Yes removes the notes of all of them.
TEST_F(frmOversiktMerknadTest, RemovingAsksFirstAndFollowsTheMarks)
{
    const QStringList filer = Bilder(3);
    // filer[2] gets no note although it is marked later, and x.jpg has a note but is not in the
    // window. Removing by marks must cope with the first and leave the second alone.
    const Bildemerknader alle = {{filer[0], "en", "0"}, {filer[1], "to", "1"}, {path("x.jpg"), "x", "2"}};
    brisna::BildemerknadSkriv(Fil(), alle);
    frmOversikt& vindu = Apne(filer);

    // Nothing is marked yet, so the question concerns the active image alone and names its full
    // path. The two forms of the question have different titles, which shows below which one was
    // asked.
    svar_->answerMessage(platform::vbCancel);
    Velg(vindu, "mnuMenySlettMerknad");
    EXPECT_EQ(svar_->questions().last().title, QStringLiteral("Slette merknad"));
    EXPECT_EQ(svar_->questions().last().text,
              QStringLiteral("Vil du fjerne merknaden på dette bilde?...\n") + filer[0]);
    EXPECT_EQ(Lest(), alle);

    vindu.Merkingen().MerkAlle();
    svar_->answerMessage(platform::vbYes);
    Velg(vindu, "mnuMenySlettMerknad");
    EXPECT_EQ(svar_->questions().last().title, QStringLiteral("Fjern merknad"));
    EXPECT_EQ(Lest(), Bildemerknader({{path("x.jpg"), "x", "2"}}));
    EXPECT_FALSE(vindu.Cellene().Merknadmarkor(0)->isVisible());
    EXPECT_FALSE(vindu.Cellene().Merknadmarkor(1)->isVisible());
}

// "Rydd" counts the notes of vanished images; Cancel leaves file and table as they were, OK
// removes them from the file.
TEST_F(frmOversiktMerknadTest, CleanUpCancelledChangesNothingAndConfirmedRemovesTheDeadNotes)
{
    const QStringList filer = Bilder(2);
    // borte1.jpg and borte2.jpg are never written to disk, so their notes count as dead. They
    // stand on either side of the living one, so the removal has to work at both ends of the list.
    const Bildemerknader alle = {
        {path("borte1.jpg"), "borte", "0"}, {filer[1], "her", "1"}, {path("borte2.jpg"), "borte", "2"}};
    brisna::BildemerknadSkriv(Fil(), alle);
    const QByteArray for_ = readFile(Fil());
    frmOversikt& vindu = Apne(filer);
    INotevinduet([&](frmMerknad& m) {
        // Three rounds against the answers queued below: Cancel keeps all 3 notes, OK leaves 1,
        // and the third finds nothing to remove and only says so.
        m.cmdRydd_Click();
        EXPECT_EQ(readFile(Fil()), for_);
        EXPECT_EQ(vindu.Merknad().Merknader(), alle);
        m.cmdRydd_Click();
        EXPECT_EQ(Lest(), Bildemerknader({{filer[1], "her", "1"}}));
        m.cmdRydd_Click();
        // The note window is dismissed, yet the clean-up stands: it was saved when its own
        // question was confirmed and does not wait for OK.
        m.reject();
    });
    svar_->answerMessage(platform::vbCancel).answerMessage(platform::vbOK).answerMessage(platform::vbOK);
    Velg(vindu, "mnuMenySettMerknad");
    const QList<platform::DialogQuestion>& q = svar_->questions();
    // Entry 0 is the note window and 1 to 3 are the messages from the three clicks.
    ASSERT_EQ(q.size(), 4);
    EXPECT_EQ(q[1].title, QStringLiteral("Urelevante linker"));
    EXPECT_EQ(q[1].text,
              QStringLiteral("Fjernet 2 urelevante linker til bilder som enter er\nflyttet eller slettet.\n"
                             "Vil du lagre endringene?"));
    EXPECT_EQ(q[3].text, QStringLiteral("Fant ingen urelevante linker i merknadsfilen."));
    EXPECT_EQ(vindu.Merknad().Merknader(), Bildemerknader({{filer[1], "her", "1"}}));
    EXPECT_EQ(Lest(), vindu.Merknad().Merknader());
}

// Two windows that read the file before either saved each set a note: both stay in the file.
TEST_F(frmOversiktMerknadTest, TwoWindowsEachSetANoteAndBothStayInTheFile)
{
    const QStringList filer = Bilder(2);
    // Both windows must be open before the loop, so that each starts with an empty note table.
    frmOversikt& a = Apne({filer[0]});
    frmOversikt& b = Apne({filer[1]});
    for (frmOversikt* vindu : {&a, &b}) {
        const QString tekst = vindu == &a ? QStringLiteral("fra A") : QStringLiteral("fra B");
        INotevinduet([tekst](frmMerknad& m) {
            m.txtMerknad()->setPlainText(tekst);
            m.cmdOk_Click();
        });
        Velg(*vindu, "mnuMenySettMerknad");
    }
    const Bildemerknader ventet = {{filer[0], "fra A", "0"}, {filer[1], "fra B", "0"}};
    EXPECT_EQ(Lest(), ventet);
    // B also knows A's note now. Its save has to build on the file as it stands at that moment;
    // writing back B's own old table would have lost "fra A".
    EXPECT_EQ(b.Merknad().Merknader(), ventet);
}

// After a rename the note belongs to the new name, in its place; a new name the file cannot
// hold leaves the note where it was, and the user is told.
TEST_F(frmOversiktMerknadTest, ARenameCarriesTheNote)
{
    const QStringList filer = Bilder(2);
    brisna::BildemerknadSkriv(Fil(), {{filer[0], "en", "3"}, {filer[1], "to", "1"}});
    frmOversikt& vindu = Apne(filer);
    const QString nytt = path("bilder/nytt navn.png");
    // The file itself is renamed first; the note call afterwards only moves the note to the new
    // name.
    platform::RenamePath(filer[0], nytt);
    vindu.Merknad().MerknadEndreFilnavn(filer[0], nytt);
    EXPECT_EQ(Lest(), Bildemerknader({{nytt, "en", "3"}, {filer[1], "to", "1"}}));
    EXPECT_EQ(vindu.Merknad().MerknadFinnes(nytt), QStringLiteral("en"));

    // The byte E5 followed by a full stop is not valid UTF-8, which makes this a name the note
    // file cannot hold.
    const QString latin = path(platform::DecodeFileName("bilder/bl\xe5.png"));
    platform::RenamePath(filer[1], latin);
    vindu.Merknad().MerknadEndreFilnavn(filer[1], latin);
    // The image now has its new name on disk, but the note still stands under the old one. It is
    // neither dropped nor stored with a mangled name.
    EXPECT_EQ(Lest(), Bildemerknader({{nytt, "en", "3"}, {filer[1], "to", "1"}}));
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_TRUE(svar_->questions()[0].text.contains(platform::DisplayName(latin)));
}

// An image whose name is not UTF-8 shows like any other, but its note cannot be stored: the
// user hears so and the file is not touched.
TEST_F(frmOversiktMerknadTest, ALatin1ImageGetsNoNoteAndTheUserIsTold)
{
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, the "b" after E5 would be read as part of the number.
    const QString latin = writeFile(platform::DecodeFileName("bilder/bl\xe5"
                                                             "b\xe6r.png"),
                                    image_fixtures::Encoded(image_fixtures::Quarters(40, 30), "png"));
    frmOversikt& vindu = Apne({latin});
    ASSERT_EQ(vindu.Cellene().AktivBildefil(), latin);
    INotevinduet([](frmMerknad& m) {
        // The text itself is valid, with visible characters and no double quote, so only the
        // image's name stands in the way of saving.
        m.txtMerknad()->setPlainText(QStringLiteral("blåbær"));
        m.cmdOk_Click();
    });
    svar_->answerMessage(platform::vbOK);
    Velg(vindu, "mnuMenySettMerknad");
    EXPECT_FALSE(platform::PathExists(Fil()));
    EXPECT_TRUE(svar_->questions().last().text.contains(platform::DisplayName(latin)));
    EXPECT_FALSE(vindu.Cellene().Merknadmarkor(0)->isVisible());
}

// The search is called directly, since its menu item is disabled without notes. A single recorded
// entry of kind Message shows that no search window was opened.
TEST_F(frmOversiktMerknadTest, WithoutNotesTheSearchOnlySaysSo)
{
    frmOversikt& vindu = Apne(Bilder(1));
    vindu.Merknad().MerknadSok();
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions()[0].kind, platform::DialogQuestion::Message);
    EXPECT_EQ(svar_->questions()[0].text,
              QStringLiteral("Det er ikke lagt inn merknader på noen bilder ennå."));
}

// Each search replaces the overview's images with the ones found, clears the marks and asks
// the main window to close its active tab; a search without hits says so and changes nothing.
TEST_F(frmOversiktMerknadTest, ASearchShowsExactlyTheImagesFound)
{
    const QStringList filer = Bilder(4);
    // The order of the notes differs from that of the images, so the results below reveal which
    // order the search follows: that of the note file.
    brisna::BildemerknadSkriv(Fil(),
                              {{filer[2], "biler", "0"}, {filer[0], "en bil", "1"}, {filer[3], "båt", "2"}});
    frmOversikt& vindu = Apne(filer);
    vindu.Merkingen().MerkAlle();
    svar_->answerExec([&](QDialog& dialog) {
        auto& sok = static_cast<frmSok&>(dialog);
        EXPECT_FALSE(sok.chkAlle()->isEnabled());
        EXPECT_FALSE(sok.cmdTomListen()->isEnabled());
        // The spaces around the text are ignored. With the first criterion part of a word is
        // enough, so both "biler" and "en bil" are found.
        sok.cboSok()->setEditText(QStringLiteral("  bil "));
        sok.cmdSok_Click();
        EXPECT_EQ(vindu.Bildene().Liste(), QStringList({filer[2], filer[0]}));
        EXPECT_EQ(vindu.Leseren().SideAntall(), 2);
        EXPECT_TRUE(vindu.Bildene().Merkede().isEmpty());
        EXPECT_EQ(vindu.Statusfelt(4), QStringLiteral("0 merket"));
        EXPECT_EQ(hoved_.fjernAktiv, 1);

        // The second criterion wants the whole word: "en bil" still matches, "biler" does not. It
        // also makes chkAlle available.
        QTest::mouseClick(sok.zqbKriterie(1), Qt::LeftButton);
        EXPECT_TRUE(sok.chkAlle()->isEnabled());
        sok.cboSok()->setEditText(QStringLiteral("bil"));
        sok.cmdSok_Click();
        EXPECT_EQ(vindu.Bildene().Liste(), QStringList({filer[0]}));

        sok.cboSok()->setEditText(QStringLiteral("fly"));
        sok.cmdSok_Click();
        EXPECT_EQ(vindu.Bildene().Liste(), QStringList({filer[0]}));
        // Still 2, one for each search with hits; the failed one must not close a tab.
        EXPECT_EQ(hoved_.fjernAktiv, 2);

        // Showing all goes back to the first criterion and brings back images the earlier searches
        // had taken out of the list. Searches therefore run over the notes, not over what is
        // shown. The image without a note stays out.
        sok.cboSok()->setEditText(brisna::VisAlleMerknader);
        sok.cmdSok_Click();
        EXPECT_TRUE(sok.zqbKriterie(0)->Value());
        EXPECT_EQ(vindu.Bildene().Liste(), QStringList({filer[2], filer[0], filer[3]}));
        sok.reject();
    });
    svar_->answerMessage(platform::vbOK);
    vindu.Merknad().MerknadSok();
    const platform::DialogQuestion& mislykket = svar_->questions().last();
    EXPECT_EQ(mislykket.title, QStringLiteral("Mislykket søk"));
    EXPECT_EQ(mislykket.text, QStringLiteral("Fant ikke søketeksten i noen merknader."));
    // "bil" was searched twice but is stored once, a text without hits is stored too, and the
    // special entry is not. This list runs oldest first, the opposite of the box.
    EXPECT_EQ(brisna::MerknadSokHistorikk(), QStringList({QStringLiteral("bil"), QStringLiteral("fly")}));
}

// The history shows the newest text first under the unstored special entry; clearing asks
// first, and the next text then goes under key "1".
TEST_F(frmOversiktMerknadTest, TheHistoryIsNewestFirstAndClearingAsksFirst)
{
    const QStringList filer = Bilder(1);
    brisna::BildemerknadSkriv(Fil(), {{filer[0], "ny tur", "0"}});
    // A higher key means a newer text. The settings are written before the search window opens, as
    // it fills its box from them.
    brisna::Lagre(brisna::innstilling::MerknadSok(1), QStringLiteral("eldst"));
    brisna::Lagre(brisna::innstilling::MerknadSok(2), QStringLiteral("nyest"));
    frmOversikt& vindu = Apne(filer);
    const auto innhold = [](QComboBox* boks) {
        QStringList tekster;
        for (int i = 0; i < boks->count(); ++i)
            tekster << boks->itemText(i);
        return tekster;
    };
    svar_->answerExec([&](QDialog& dialog) {
        auto& sok = static_cast<frmSok&>(dialog);
        EXPECT_EQ(innhold(sok.cboSok()), QStringList({brisna::VisAlleMerknader, "nyest", "eldst"}));
        EXPECT_EQ(sok.cboSok()->currentText(), QString());
        ASSERT_TRUE(sok.cmdTomListen()->isEnabled());
        // The first click is answered No and leaves all three entries; the second is answered Yes
        // and leaves only the special one.
        sok.cmdTomListen_Click();
        EXPECT_EQ(innhold(sok.cboSok()).size(), 3);
        sok.cmdTomListen_Click();
        EXPECT_EQ(innhold(sok.cboSok()), QStringList({brisna::VisAlleMerknader}));
        EXPECT_FALSE(sok.cmdTomListen()->isEnabled());
        EXPECT_TRUE(brisna::MerknadSokHistorikk().isEmpty());
        sok.cboSok()->setEditText(QStringLiteral("NY"));
        sok.cmdSok_Click();
        // The repeat differs only in case, so it counts as the same text: no second entry is made,
        // and the first spelling stays.
        sok.cboSok()->setEditText(QStringLiteral("ny"));
        sok.cmdSok_Click();
        EXPECT_EQ(innhold(sok.cboSok()), QStringList({brisna::VisAlleMerknader, "NY"}));
        sok.reject();
    });
    svar_->answerMessage(platform::vbNo).answerMessage(platform::vbYes);
    vindu.Merknad().MerknadSok();
    EXPECT_EQ(svar_->questions()[1].text,
              QStringLiteral("Er du sikker på at du vil tømme innholdet i listen ?"));
    EXPECT_EQ(svar_->questions()[1].style,
              platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2);
    EXPECT_EQ(brisna::Les(brisna::innstilling::MerknadSok(1)), QStringLiteral("NY"));
    // Key 2 held "nyest" before. Empty now, it shows that clearing removed the stored texts and
    // not just the lines in the box, and that "ny" took no key.
    EXPECT_EQ(brisna::Les(brisna::innstilling::MerknadSok(2)), QString());
}

} // namespace

} // namespace frm_oversikt_merknad_test
