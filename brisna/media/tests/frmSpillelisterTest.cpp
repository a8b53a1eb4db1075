/*
 * Drives the playlist manager dialog the way a user would, against real list files in a temporary
 * folder, and checks the files, the widgets and the player afterwards. Each fixture test first
 * writes its sound and list files, fills the shared SpillelisteFiler when it adds files, and then
 * builds the dialog through Manager in one of two modes: Apne to open a list or LeggTil to add to
 * one. Answers to modal boxes are queued before the action that opens them, because that action
 * does not return until the box is closed. The last test needs no dialog and checks the static
 * lookup in a list file.
 */
#include "brisna/media/frmSpillelister.h"
#include "brisna/media/tests/FilmFixtur.h"

#include "brisna/core/UtvalgPanel.h"
#include "brisna/core/frmInputBox.h"
#include "brisna/media/Spilleliste.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Attributes.h"
#include "platform/files/Folders.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/LayoutCheck.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using brisna::frmSpillelister;
using film_test::FilmFixtur;

// The manager over the list folder, owned by a player with an empty list.
class frmSpillelisterTest : public FilmFixtur {
protected:
    // The base fixture runs first, and the folder is stored as the active list folder before any
    // manager is built: a manager starts in the stored folder, and Manager waits for exactly that
    // one.
    void SetUp() override
    {
        FilmFixtur::SetUp();
        brisna::Lagre(brisna::innstilling::AktivSpillelisteMappe(), mappe);
        Apne();
    }
    // The order matters: the dialog was built on hoved and *vindu, so it goes before the base
    // fixture tears down. The list of files to add is global state and is emptied so that nothing
    // carries over to the next test.
    void TearDown() override
    {
        dialog.reset();
        brisna::SpillelisteFiler().clear();
        FilmFixtur::TearDown();
    }
    // Builds and shows the dialog, then runs the event loop until the folder tree has arrived at
    // mappe, since it gets there only after the constructor has returned. Files must exist before
    // this call to be among the lists shown at the start.
    frmSpillelister& Manager(frmSpillelister::Modus modus)
    {
        dialog = std::make_unique<frmSpillelister>(hoved, *vindu, modus, vindu.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return dialog->panel->zqTree1()->Path() == mappe; }));
        return *dialog;
    }
    // Selects the row by its name without the extension, then calls VisInnhold directly, so the
    // contents and the status are filled in without relying on what the selection itself sets off.
    void velgListe(const QString& navn)
    {
        velg(dialog->panel->lvw1(), {navn});
        dialog->VisInnhold(dialog->panel->ValgtListe());
    }
    // Queues the answer to the next modal input box; call it before the action that opens the box.
    // The name is captured by value because the lambda runs after this method has returned.
    void svarNavn(const QString& navn)
    {
        (*svar)->answerExec([navn](QDialog& boks) {
            // A cast to a reference throws std::bad_cast if some other dialog turns up, so a wrong
            // box cannot pass as answered.
            auto& input = dynamic_cast<brisna::frmInputBox&>(boks);
            input.txtInput()->setText(navn);
            input.cmdOk()->click();
        });
    }

    // Owned here and reset in TearDown, ahead of the window it was given.
    std::unique_ptr<frmSpillelister> dialog;
};

// The dialog's heading carries its 32-pixel logo; its frame offers only closing; its headers
// read clear of their buttons, and nothing overlaps or is cut.
TEST_P(frmSpillelisterTest, TheDialogIsLaidOutWholeWithItsLogoAndOnlyAClosingButton)
{
    // Set before the dialog is built, so that the logo's picture can be found while it is being
    // constructed.
    brisna::Tilstand().ResMappe = platform::ResFolder() + QLatin1Char('/');
    frmSpillelister& d = Manager(frmSpillelister::Apne);
    auto* logo = d.findChild<zqTButton*>(QStringLiteral("zqtLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->iconRect().size(), QSize(32, 32));
    // The picture changes what the window shows there.
    const QImage med = d.grab(logo->geometry()).toImage();
    // The same rectangle is grabbed with and without the logo; the pixels that differ are those
    // the logo painted.
    logo->hide();
    const QImage uten = d.grab(logo->geometry()).toImage();
    logo->show();
    int ulike = 0;
    for (int y = 0; y < med.height(); ++y)
        for (int x = 0; x < med.width(); ++x)
            ulike += med.pixel(x, y) != uten.pixel(x, y) ? 1 : 0;
    EXPECT_GT(ulike, 100) << "the logo's picture is painted, not its bare background";
    const Qt::WindowFlags flagg = d.windowFlags();
    EXPECT_TRUE(flagg.testFlag(Qt::CustomizeWindowHint)) << "only the buttons asked for";
    EXPECT_FALSE(flagg.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flagg.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flagg.testFlag(Qt::WindowCloseButtonHint));
    testing_support::ExpectLaidOutWhole(
        d,
        {{QStringLiteral("cmdApne"),
          QStringLiteral(
              "the ring of \"Å\" reaches one row above the caption's line, which the button shows: "
              "the caption is not clipped to its line"),
          testing_support::LayoutExemption::Text}},
        testing_support::LayoutRules::Everything);
}

TEST_P(frmSpillelisterTest, AddsOnlyTheFilesNotInTheListAndKeepsThemAllOffered)
{
    const QString a = wav(QStringLiteral("a.wav")), b = wav(QStringLiteral("bø.wav")),
                  c = wav(QStringLiteral("c.wav"));
    const QString sti = liste(QStringLiteral("Jazz.zum"), {b});
    liste(QStringLiteral("Rock.zum"));
    // These are the files the dialog offers to add, in this order; b is already in Jazz and none
    // of them is in Rock.
    brisna::SpillelisteFiler() = QStringList{a, b, c};
    frmSpillelister& d = Manager(frmSpillelister::LeggTil);
    EXPECT_TRUE(d.cmdApne->isHidden());
    // In this mode the save button takes the place of the hidden open button.
    EXPECT_EQ(d.cmdLagre->pos(), d.cmdApne->pos());
    velgListe(QStringLiteral("Jazz"));
    ASSERT_TRUE(d.cmdLagre->isEnabled());
    QTest::mouseClick(d.cmdLagre, Qt::LeftButton);
    // The old entry b keeps its place and the new files a and c follow in the order offered; b is
    // not written twice.
    EXPECT_EQ(common::UtvalgLes(sti), (QStringList{b, a, c}));
    EXPECT_EQ(rader(d.lst1),
              (QStringList{platform::DisplayName(QStringLiteral("bø.wav")), "a.wav", "c.wav"}));
    EXPECT_FALSE(d.cmdLagre->isEnabled());
    // Nothing is dropped after saving: the files just added come first and b, which the list
    // already held, moves last. That is why Rock can still take all three.
    EXPECT_EQ(brisna::SpillelisteFiler(), (QStringList{a, c, b}));
    // Another list takes all three again.
    velgListe(QStringLiteral("Rock"));
    EXPECT_TRUE(d.cmdLagre->isEnabled());

    // Closing the manager ends the offer, so the shared list is empty afterwards.
    dialog.reset();
    EXPECT_TRUE(brisna::SpillelisteFiler().isEmpty());
}

TEST_P(frmSpillelisterTest, AListThatCannotBeWrittenIsToldAndKeptAsItWas)
{
    const QString a = wav(QStringLiteral("a.wav")), b = wav(QStringLiteral("b.wav"));
    const QString sti = liste(QStringLiteral("Jazz.zum"), {a});
    brisna::SpillelisteFiler() = QStringList{b};
    frmSpillelister& d = Manager(frmSpillelister::LeggTil);
    velgListe(QStringLiteral("Jazz"));
    // The folder is read-only just during the click, so the setup before it and the reading back
    // after it work normally.
    testing_support::WithReadOnlyFolder(mappe, [&] { QTest::mouseClick(d.cmdLagre, Qt::LeftButton); });
    EXPECT_EQ(common::UtvalgLes(sti), QStringList{a});
    EXPECT_EQ(sporsmal().last(), QStringLiteral("Spillelisten Jazz kunne ikke lagres."));
    EXPECT_EQ(rader(d.lst1), QStringList{"a.wav"});
}

TEST_P(frmSpillelisterTest, ShowsTheMissingEntriesApart)
{
    const QString a = wav(QStringLiteral("a.wav")), b = wav(QStringLiteral("b.wav"));
    liste(QStringLiteral("Blandet.zum"),
          {a, QStringLiteral("/borte/x.wav"), b, QStringLiteral("/borte/y.wav")});
    liste(QStringLiteral("Hel.zum"), {a});
    frmSpillelister& d = Manager(frmSpillelister::Apne);
    EXPECT_TRUE(d.cmdLagre->isHidden());
    // The complete list comes first, to show that the menu item is disabled with nothing missing
    // and enabled once Blandet is chosen.
    velgListe(QStringLiteral("Hel"));
    EXPECT_EQ(d.shbStatus->Text(), QStringLiteral("1 fil(er)."));
    EXPECT_FALSE(d.mnuListeUkjente->isEnabled());
    velgListe(QStringLiteral("Blandet"));
    // Two of the four entries exist on disk and two do not, so they are counted separately.
    EXPECT_EQ(d.shbStatus->Text(), QStringLiteral("2 fil(er) + 2 ukjent(e)."));
    EXPECT_EQ(d.lblInnhold->text(), QStringLiteral("Innhold i listen (Blandet)"));
    ASSERT_TRUE(d.mnuListeUkjente->isEnabled());
    // The menu item switches the view to the missing entries, with a red heading that says so.
    d.mnuListeUkjente->trigger();
    EXPECT_TRUE(d.lstUkjente->isVisible());
    EXPECT_EQ(rader(d.lstUkjente), (QStringList{"/borte/x.wav", "/borte/y.wav"}));
    EXPECT_EQ(d.lblInnhold->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_EQ(d.lblInnhold->text(), QStringLiteral("Ukjente i listen (Blandet)"));
}

TEST_P(frmSpillelisterTest, OpensTheChosenListInThePlayer)
{
    const QString a = wav(QStringLiteral("a.wav"));
    liste(QStringLiteral("Kveld.zum"), {a});
    frmSpillelister& d = Manager(frmSpillelister::Apne);
    velgListe(QStringLiteral("Kveld"));
    QTest::mouseClick(d.cmdApne, Qt::LeftButton);
    EXPECT_EQ(vindu->Spillelistefil(), mappe + QStringLiteral("/Kveld.zum"));
    EXPECT_EQ(stier(), QStringList{a});
    // A list that was opened also closes the manager.
    EXPECT_FALSE(d.isVisible());
}

TEST_P(frmSpillelisterTest, MakesANewListByItsTrimmedName)
{
    frmSpillelister& d = Manager(frmSpillelister::Apne);
    // The spaces around the name must not reach the file name: the file is Jazz.zum, and the new
    // list is selected at once.
    svarNavn(QStringLiteral(" Jazz "));
    d.mnuListeNy->trigger();
    const QString sti = mappe + QStringLiteral("/Jazz.zum");
    EXPECT_TRUE(platform::PathExists(sti));
    EXPECT_EQ(d.panel->ValgtListe(), sti);
    EXPECT_EQ(d.shbStatus->Text(), QStringLiteral("0 fil(er)."));

    // A blank answer makes nothing.
    svarNavn(QStringLiteral("   "));
    d.mnuListeNy->trigger();
    EXPECT_EQ(rader(d.panel->lvw1()), QStringList{"Jazz"});
}

TEST_P(frmSpillelisterTest, AnExistingListIsEmptiedOnlyAfterTheQuestion)
{
    const QString a = wav(QStringLiteral("a.wav"));
    const QString sti = liste(QStringLiteral("Jazz.zum"), {a});
    // The read-only mark tests both answers: Cancel must leave it alone, and OK must empty the
    // file in spite of it and still leave it set.
    platform::SetAttr(sti, platform::vbReadOnly);
    frmSpillelister& d = Manager(frmSpillelister::Apne);
    // Two answers are queued in the order the boxes appear: first the name, then the question
    // about overwriting.
    svarNavn(QStringLiteral("Jazz"));
    (*svar)->answerMessage(platform::vbCancel);
    d.mnuListeNy->trigger();
    EXPECT_EQ(common::UtvalgLes(sti), QStringList{a});
    EXPECT_TRUE(platform::GetAttr(sti) & platform::vbReadOnly);
    const platform::DialogQuestion sporsmal = (*svar)->questions().last();
    EXPECT_EQ(
        sporsmal.text,
        QStringLiteral("En spilleliste med navnet  'Jazz.zum'  finnes allerede,\nvil du overskrive denne?"));
    // The second button, Cancel, is the default, so pressing Enter without reading does not empty
    // the list.
    EXPECT_EQ(sporsmal.style, platform::vbOKCancel | platform::vbCritical | platform::vbDefaultButton2);

    svarNavn(QStringLiteral("Jazz"));
    (*svar)->answerMessage(platform::vbOK);
    d.mnuListeNy->trigger();
    EXPECT_TRUE(common::UtvalgLes(sti).isEmpty());
    EXPECT_TRUE(platform::GetAttr(sti) & platform::vbReadOnly);
}

TEST_P(frmSpillelisterTest, DeletingWithNothingMarkedWarns)
{
    liste(QStringLiteral("Jazz.zum"));
    frmSpillelister& d = Manager(frmSpillelister::Apne);
    // Cleared explicitly, so the test holds even if a row is marked when the dialog opens.
    d.panel->lvw1()->clearSelection();
    d.UtvSlettListe();
    EXPECT_EQ(sporsmal().last(), QStringLiteral("Du må først merke filen du vil slette."));
    EXPECT_EQ(rader(d.panel->lvw1()), QStringList{"Jazz"});
}

TEST_P(frmSpillelisterTest, RemembersTheFolderAtClose)
{
    const QString under = mappe + QStringLiteral("/Under");
    platform::MakeFolder(under);
    frmSpillelister& d = Manager(frmSpillelister::Apne);
    d.panel->zqTree1()->setGoToPath(under);
    // The panel follows the tree with a delay; closing before it has arrived could store the old
    // folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.panel->Mappe() == under; }));
    QTest::mouseClick(d.cmdLukk, Qt::LeftButton);
    // SetUp stored mappe in this setting, so finding the subfolder here shows that closing wrote
    // it.
    EXPECT_EQ(brisna::Les(brisna::innstilling::AktivSpillelisteMappe()), under);
}

// Runs each TEST_P above once per entry of kListemapper; without this line none of them would run.
INSTANTIATE_TEST_SUITE_P(Mapper, frmSpillelisterTest, testing::ValuesIn(utvalg_test::kListemapper));

TEST(UtvFinnesAllereDeTest, MatchesWholeEntriesOnly)
{
    testing_support::QuietOffscreenNotices skjermmeldinger;
    QTemporaryDir rot;
    const QString sti = rot.path() + QStringLiteral("/Liste.zum");
    common::UtvalgSkriv(sti, {QStringLiteral("/old/music/a.mp3"), QStringLiteral("/music/B.mp3")});
    // The first case is the tail of a stored path and the third differs from one only in case;
    // neither counts as a match. An empty path matches nothing.
    const struct {
        const char* fil;
        bool finnes;
    } tilfeller[] = {{"/music/a.mp3", false},
                     {"/old/music/a.mp3", true},
                     {"/music/b.mp3", false},
                     {"/music/B.mp3", true},
                     {"", false}};
    for (const auto& t : tilfeller)
        EXPECT_EQ(frmSpillelister::UtvFinnesAllerede(QString::fromUtf8(t.fil), sti), t.finnes) << t.fil;
    // A list file that does not exist holds no entries: the answer is false, not an exception.
    EXPECT_FALSE(
        frmSpillelister::UtvFinnesAllerede(QStringLiteral("/music/B.mp3"), rot.path() + "/borte/x.zum"));
}

} // namespace
