/*
 * Drives the viewer's list panel through its keys, buttons, menus and rows, and checks the list
 * files on disk against the rows that show them. Apne puts the folder setting and the file buffer
 * in place before it builds the window, so a test writes its pictures and lists first. Menu
 * choices and ticks run at once and may raise dialogs, so the answers are queued on svar before
 * the step that needs them. State passes from one viewer to the next through the stored settings,
 * which the viewer writes while it is being destroyed.
 */
#include "brisna/image/frmHelskjerm.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/frmInputBox.h"
#include "brisna/core/tests/UtvalgFixtur.h"
#include "controls/PersistentSurface.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Trash.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/LayoutCheck.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_helskjerm_liste_test {

namespace {

using brisna::frmHelskjerm;
using brisna::Tilstand;
using utvalg_test::UtvalgFixtur;

QImage Ensfarget(const QColor& farge)
{
    QImage bilde(200, 100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill is what makes the encoded picture the same on
    // every run.
    bilde.fill(farge);
    return bilde;
}

// The viewer over generated pictures, its panel open on the list folder of the test.
class frmHelskjermListeTest : public UtvalgFixtur {
protected:
    // The viewer goes first: it was built over hoved and still writes its settings while it is
    // destroyed, so the fixture must be whole at that point.
    void TearDown() override
    {
        vindu_.reset();
        UtvalgFixtur::TearDown();
    }

    // Writes a PNG under the test's root and returns its path. The same string serves as the file
    // to show and as a list entry, which matters because ticks depend on exact equality.
    QString Bilde(const QString& navn, const QColor& farge = Qt::red) const
    {
        return writeFile(navn, image_fixtures::Encoded(Ensfarget(farge), "png"));
    }

    // The first of filer must be readable if any of them is, since the wait below expects that
    // very file to be shown. With bPanel false the panel stays as the stored settings left it.
    frmHelskjerm& Apne(const QStringList& filer, bool bPanel = true)
    {
        // The old viewer stores the folder it showed when it is destroyed. Done after the next
        // line, that would overwrite mappe and the new viewer would start in the wrong folder.
        vindu_.reset();
        brisna::Lagre(brisna::innstilling::HelskjermAktivUtvKatalog(), mappe);
        Tilstand().Filbuffer = filer;
        vindu_ = std::make_unique<frmHelskjerm>(hoved, nullptr);
        vindu_->resize(900, 600);
        vindu_->show();
        // A show whose files are all missing has no picture to wait for, and the wait would only
        // run into its timeout.
        if (vindu_->AntallBilder() > 0) {
            EXPECT_TRUE(VentPaBilde(filer.first()));
        }
        if (bPanel) {
            QTest::keyClick(vindu_.get(), Qt::Key_L);
            // The tree reaches its folder some time after the key press. The tests read rows and
            // ticks straight after Apne, so it must not return before that.
            EXPECT_TRUE(QTest::qWaitFor([this] { return vindu_->tvw1()->Path() == mappe; }));
        }
        return *vindu_;
    }

    // The name alone is not enough, so picVis must also have a kept surface. qWaitFor keeps the
    // event loop running while it polls and gives false after its default five seconds.
    bool VentPaBilde(const QString& sFil) const
    {
        return QTest::qWaitFor([&] {
            return vindu_->Bildefil() == sFil && !PersistentSurface::Kept(vindu_->picVis()).isNull();
        });
    }

    // The captions come in the order shown, so a comparison with a list of names checks the order
    // too. They are display names without the .zub ending.
    QStringList Rader() const
    {
        QStringList tekster;
        for (int i = 0; i < vindu_->lsv1()->topLevelItemCount(); ++i)
            tekster << vindu_->lsv1()->topLevelItem(i)->text(0);
        return tekster;
    }
    // Goes by the check state alone. Bold type and the blue colour are separate properties of a
    // row, and a test that cares about them must ask for them itself.
    QStringList Merket() const
    {
        QStringList tekster;
        for (int i = 0; i < vindu_->lsv1()->topLevelItemCount(); ++i)
            if (vindu_->lsv1()->topLevelItem(i)->checkState(0) == Qt::Checked)
                tekster << vindu_->lsv1()->topLevelItem(i)->text(0);
        return tekster;
    }
    // The match covers the whole caption, and null means no such row. The tree owns the item, so
    // the pointer lasts only as long as the row does.
    QTreeWidgetItem* Rad(const QString& tekst) const
    {
        const QList<QTreeWidgetItem*> funnet = vindu_->lsv1()->findItems(tekst, Qt::MatchExactly);
        return funnet.isEmpty() ? nullptr : funnet.first();
    }
    // Ticks or unticks a row as a click on its box does.
    void Kryss(const QString& tekst, bool bMerket) const
    {
        QTreeWidgetItem* rad = Rad(tekst);
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, so later
        // expectations may fail as well.
        ASSERT_NE(rad, nullptr) << tekst.toStdString();
        // Only a real change of state is signalled. Ticking a row that is already ticked therefore
        // does nothing, and a test must start from the opposite state.
        rad->setCheckState(0, bMerket ? Qt::Checked : Qt::Unchecked);
    }
    // Opening, renaming and deleting a list work on the current row, so this comes before Valg for
    // those choices.
    void Velg(const QString& tekst) const { vindu_->lsv1()->setCurrentItem(Rad(tekst)); }
    // The trigger returns only when the action is done, its dialogs included. An answer queued
    // after this call would come too late.
    void Valg(const char* navn) const { vindu_->Meny(QString::fromUtf8(navn))->trigger(); }
    // Answers the next input box with `navn`; `standard` gets the text the box offered.
    void SvarNavn(const QString& navn, QString* standard = nullptr) const
    {
        (*svar)->answerExec([navn, standard](QDialog& boks) {
            // The cast to a reference throws if the next dialog is of another kind, so answers
            // queued in the wrong order do not pass unnoticed.
            auto& input = dynamic_cast<brisna::frmInputBox&>(boks);
            if (standard != nullptr)
                *standard = input.txtInput()->text();
            // This replaces the offered text, which is why standard is filled first. The lambda
            // runs later, inside Valg, so the string behind standard must live until then.
            input.txtInput()->setText(navn);
            input.cmdOk()->click();
        });
    }

    // Null until Apne is called. Some tests reset it themselves to make the viewer store its
    // settings, and references from Apne are dead from then on.
    std::unique_ptr<frmHelskjerm> vindu_;
};

TEST_P(frmHelskjermListeTest, TheListsThatHoldTheCurrentPictureAsAWholeEntryAreTickedBoldAndBlue)
{
    const QString a = Bilde(QStringLiteral("a.png"), Qt::red);
    const QString b = Bilde(QStringLiteral("b.png"), Qt::green);
    // A lone Latin-1 byte is not valid UTF-8, so this list's file name differs from the caption
    // its row shows.
    const QString latin = platform::DecodeFileName("Bl\xe5");
    struct Sak {
        QString liste;
        QStringList oppforinger;
        bool forA;
    };
    // Three of the lists hold near misses: one entry ends with the path of a, one begins with it,
    // and one differs only in case. A search for a substring or without regard to case would tick
    // them. Hel has a in second place, so looking at the first entry only would fail too.
    const Sak saker[] = {
        {QStringLiteral("Hel"), {b, a}, true},
        {latin, {a}, true},
        {QStringLiteral("Lengre"), {QStringLiteral("/x") + a}, false},
        {QStringLiteral("Forlenget"), {a + QStringLiteral(".bak")}, false},
        {QStringLiteral("Storebokstaver"), {a.toUpper()}, false},
        {QStringLiteral("Tom"), {}, false},
    };
    QStringList forA;
    for (const Sak& sak : saker) {
        liste(sak.liste + QStringLiteral(".zub"), sak.oppforinger);
        if (sak.forA)
            forA << platform::DisplayName(sak.liste);
    }
    frmHelskjerm& v = Apne({a, b});
    EXPECT_EQ(Rader().size(), 6);
    QStringList merket = Merket();
    // Both sides are sorted because this test is about which lists are ticked, not about the order
    // of the rows.
    merket.sort();
    forA.sort();
    EXPECT_EQ(merket, forA);
    const QTreeWidgetItem* hel = Rad(QStringLiteral("Hel"));
    EXPECT_TRUE(hel->font(0).bold());
    EXPECT_EQ(hel->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_FALSE(Rad(QStringLiteral("Lengre"))->font(0).bold());

    // The ticks follow the picture shown.
    QTest::keyClick(&v, Qt::Key_Right);
    ASSERT_TRUE(VentPaBilde(b));
    // The list with the Latin-1 name holds only a, so its tick must go, while Hel holds both
    // pictures and keeps its own.
    EXPECT_EQ(Merket(), QStringList{QStringLiteral("Hel")});
}

TEST_P(frmHelskjermListeTest, WithoutAPictureNothingIsTickedAndATickWritesNothing)
{
    // The list holds exactly the path the viewer is given, but no such file exists. A tick resting
    // on equal paths alone would show up here.
    const QString liste1 = liste(QStringLiteral("Hel.zub"), {root() + QStringLiteral("/borte.png")});
    const QByteArray for_ = readFile(liste1);
    frmHelskjerm& v = Apne({root() + QStringLiteral("/borte.png")});
    EXPECT_TRUE(v.zqbTopp(18)->isEnabled());
    EXPECT_TRUE(v.picListe()->isVisible());
    EXPECT_TRUE(Merket().isEmpty());
    Kryss(QStringLiteral("Hel"), true);
    // The viewer takes the tick back, so the row does not claim an entry that was never written.
    EXPECT_TRUE(Merket().isEmpty());
    EXPECT_EQ(readFile(liste1), for_);
}

TEST_P(frmHelskjermListeTest, ATickAppendsThePictureAndAnUntickTakesOutEveryEqualEntry)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    // The picture stands twice, with other entries between. Unticking turns Annen, a, ok, a into
    // Annen, ok, with order and case kept; ticking again gives Annen, ok, a, with the picture once
    // and last.
    const QString sti = liste(QStringLiteral("Ferie.zub"),
                              {QStringLiteral("/B/Annen.PNG"), a, QStringLiteral("/c/ok.png"), a});
    Apne({a});
    EXPECT_EQ(Merket(), QStringList{QStringLiteral("Ferie")});

    Kryss(QStringLiteral("Ferie"), false);
    EXPECT_EQ(common::UtvalgLes(sti),
              (QStringList{QStringLiteral("/B/Annen.PNG"), QStringLiteral("/c/ok.png")}));
    EXPECT_FALSE(Rad(QStringLiteral("Ferie"))->font(0).bold());

    Kryss(QStringLiteral("Ferie"), true);
    EXPECT_EQ(common::UtvalgLes(sti),
              (QStringList{QStringLiteral("/B/Annen.PNG"), QStringLiteral("/c/ok.png"), a}));
    EXPECT_TRUE(Rad(QStringLiteral("Ferie"))->font(0).bold());
    // The ticked row is also the current one, so the next choice in the list menu concerns that
    // list.
    EXPECT_EQ(vindu_->lsv1()->currentItem(), Rad(QStringLiteral("Ferie")));
}

TEST_P(frmHelskjermListeTest, AReadOnlyListStaysReadOnlyAfterAnAddAndARemove)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString sti = liste(QStringLiteral("Fast.zub"), {QStringLiteral("/b.png")});
    // Set before the viewer opens, so both the add and the remove have to write to a protected
    // file and leave it protected.
    platform::SetAttr(sti, platform::vbReadOnly);
    Apne({a});

    Kryss(QStringLiteral("Fast"), true);
    EXPECT_EQ(common::UtvalgLes(sti), (QStringList{QStringLiteral("/b.png"), a}));
    // The mask picks out the read-only bit, so other attributes of the file do not disturb the
    // check.
    EXPECT_TRUE(platform::GetAttr(sti) & platform::vbReadOnly);
    Kryss(QStringLiteral("Fast"), false);
    EXPECT_EQ(common::UtvalgLes(sti), QStringList{QStringLiteral("/b.png")});
    EXPECT_TRUE(platform::GetAttr(sti) & platform::vbReadOnly);
}

TEST_P(frmHelskjermListeTest, APictureWhoseNameIsNotUtf8IsLeftOutAndTheUserTold)
{
    // The name is split in two literals because a hex escape takes in every hex digit that
    // follows. In one piece the b would be read as part of the escape.
    const QString latin = Bilde(platform::DecodeFileName("bl\xe5"
                                                         "b\xe6r.png"));
    const QString sti = liste(QStringLiteral("Ferie.zub"), {QStringLiteral("/b.png")});
    Apne({latin});
    (*svar)->answerMessage(platform::vbOK);
    // The message comes up inside this call, which is why its answer is already queued. Afterwards
    // the tick is gone and the list is as before.
    Kryss(QStringLiteral("Ferie"), true);
    ASSERT_EQ(sporsmal().size(), 1);
    EXPECT_TRUE(sporsmal().first().contains(QStringLiteral("kan ikke stå i en utvalgsliste")));
    EXPECT_TRUE(Merket().isEmpty());
    EXPECT_EQ(common::UtvalgLes(sti), QStringList{QStringLiteral("/b.png")});
}

TEST_P(frmHelskjermListeTest, OpeningAListReplacesTheShowByItsExistingPictures)
{
    const QString a = Bilde(QStringLiteral("a.png"), Qt::red);
    const QString b = Bilde(QStringLiteral("b.png"), Qt::green);
    const QString c = Bilde(platform::DecodeFileName("c\xe6.png"), Qt::blue);
    // Three entries with a missing file in the middle leave two pictures. They keep the order of
    // the list, b before a, which sorting by name would turn round.
    liste(QStringLiteral("Ferie.zub"), {b, root() + QStringLiteral("/borte.png"), a});
    liste(QStringLiteral("Borte.zub"), {root() + QStringLiteral("/borte.png")});
    // The viewer starts on a picture that neither list holds, so what it shows later can only come
    // from the opened list.
    frmHelskjerm& v = Apne({c});

    Velg(QStringLiteral("Ferie"));
    Valg("mnuUtvalg2Apne");
    EXPECT_EQ(v.shbToppB(2)->Text(), QStringLiteral("Bildelisten Ferie"));
    ASSERT_EQ(v.AntallBilder(), 2);
    // GetFile counts from 1, like BildeNr, while the buttons below count from 0.
    EXPECT_EQ(v.lstListe()->GetFile(1), b);
    EXPECT_EQ(v.lstListe()->GetFile(2), a);
    ASSERT_TRUE(VentPaBilde(b));
    EXPECT_EQ(v.BildeNr(), 1);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(v.zqbTopp(i)->isEnabled(), i != 1 && i != 2) << i;
    EXPECT_EQ(Merket(), QStringList{QStringLiteral("Ferie")});

    // A list of vanished pictures leaves an empty show: only the list button is left.
    Velg(QStringLiteral("Borte"));
    Valg("mnuUtvalg2Apne");
    EXPECT_EQ(v.AntallBilder(), 0);
    EXPECT_TRUE(v.Bildefil().isEmpty());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(v.zqbTopp(i)->isEnabled(), i == 18) << i;
    // The bytes are read before the tick, so the comparison at the end shows that an empty show
    // writes nothing, even to a list that could be written.
    const QByteArray for_ = readFile(mappe + QStringLiteral("/Ferie.zub"));
    EXPECT_TRUE(Merket().isEmpty());
    Kryss(QStringLiteral("Ferie"), true);
    EXPECT_TRUE(Merket().isEmpty());
    EXPECT_EQ(readFile(mappe + QStringLiteral("/Ferie.zub")), for_);
}

TEST_P(frmHelskjermListeTest, AListThatWasDeletedMeanwhileIsReportedAndTheShowStays)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString sti = liste(QStringLiteral("Ferie.zub"), {a});
    frmHelskjerm& v = Apne({a});
    // The file goes after the panel has read the folder, so its row is still there to be chosen.
    platform::RemoveFile(sti);
    (*svar)->answerMessage(platform::vbOK);
    Velg(QStringLiteral("Ferie"));
    Valg("mnuUtvalg2Apne");
    ASSERT_EQ((*svar)->questions().size(), 1);
    EXPECT_EQ((*svar)->questions().first().text, QStringLiteral("Finner ikke den valgte listen."));
    EXPECT_EQ((*svar)->questions().first().style, platform::vbExclamation);
    EXPECT_EQ(v.AntallBilder(), 1);
    EXPECT_EQ(v.Bildefil(), a);
}

TEST_P(frmHelskjermListeTest, AListGoneDuringAPassIsPassedOverAndTheLaterListsAreTicked)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    for (const char* navn : {"A.zub", "B.zub", "C.zub"})
        liste(QString::fromUtf8(navn), {a});
    frmHelskjerm& v = Apne({a});
    EXPECT_EQ(Merket().size(), 3);
    platform::RemoveFile(mappe + QStringLiteral("/B.zub"));
    // Runs the ticking pass directly over the rows already there. B must lose its tick without a
    // dialog, and the pass must still reach C.
    v.UtvFinnesAllerde(a);
    EXPECT_EQ(Merket(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ((*svar)->questions().size(), 0);
}

TEST_P(frmHelskjermListeTest, NestedFoldersAreInTheTreeAndTheChosenOnesListsAreShown)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString indre = mappe + QStringLiteral("/Indre");
    const QString innerst = indre + platform::DecodeFileName("/Inn\xe6rst");
    // The outer folder is made first, since the inner one lies in it.
    platform::MakeFolder(indre);
    platform::MakeFolder(innerst);
    common::UtvalgSkriv(innerst + QStringLiteral("/Dyp.zub"), {a});
    liste(QStringLiteral("Topp.zub"));
    frmHelskjerm& v = Apne({a});
    // The panel shows the lists of its own folder only; Dyp lies two levels further down and must
    // not appear yet.
    EXPECT_EQ(Rader(), QStringList{QStringLiteral("Topp")});

    v.tvw1()->setGoToPath(innerst);
    // The move through the tree is not finished when setGoToPath returns, and rows read before the
    // wait could still be those of the old folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.AktivUtvKatalog() == innerst; }));
    EXPECT_EQ(Rader(), QStringList{QStringLiteral("Dyp")});
    EXPECT_EQ(Merket(), QStringList{QStringLiteral("Dyp")});
    const QTreeWidget* tre = v.tvw1()->hWnd();
    for (const QString& navn :
         {QStringLiteral("Indre"), platform::DisplayName(platform::DecodeFileName("Inn\xe6rst"))})
        EXPECT_FALSE(tre->findItems(navn, Qt::MatchExactly | Qt::MatchRecursive).isEmpty())
            << navn.toStdString();

    // The folder shown is the one the next viewer starts in.
    vindu_.reset();
    EXPECT_EQ(brisna::Les(brisna::innstilling::HelskjermAktivUtvKatalog()), innerst);
}

TEST_P(frmHelskjermListeTest, TheRootCannotBeRenamedOrDeletedAndTheListMenuNeedsLists)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    frmHelskjerm& v = Apne({a});
    QMenu* mappemeny = v.findChild<QMenu*>(QStringLiteral("mnuUtvalg1"));
    QMenu* listemeny = v.findChild<QMenu*>(QStringLiteral("mnuUtvalg2"));
    // The viewer sets which choices are enabled when the menu is about to show. Sending the signal
    // alone does that without opening a popup that would have to be closed again.
    emit mappemeny->aboutToShow();
    EXPECT_TRUE(v.Meny(QStringLiteral("mnuUtvalg1EndreMappenavn"))->isEnabled());
    EXPECT_TRUE(v.Meny(QStringLiteral("mnuUtvalg1Slett"))->isEnabled());
    // No list has been written to the folder, so nothing can be opened or deleted, while making a
    // new list must still be possible.
    emit listemeny->aboutToShow();
    EXPECT_FALSE(v.Meny(QStringLiteral("mnuUtvalg2Apne"))->isEnabled());
    EXPECT_FALSE(v.Meny(QStringLiteral("mnuUtvalg2Slett"))->isEnabled());
    EXPECT_TRUE(v.Meny(QStringLiteral("mnuUtvalg2NyBildeliste"))->isEnabled());

    v.tvw1()->setGoToPath(common::UtvalgMappe());
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.AktivUtvKatalog() == common::UtvalgMappe(); }));
    emit mappemeny->aboutToShow();
    EXPECT_TRUE(v.Meny(QStringLiteral("mnuUtvalg1NyMappe"))->isEnabled());
    EXPECT_FALSE(v.Meny(QStringLiteral("mnuUtvalg1EndreMappenavn"))->isEnabled());
    EXPECT_FALSE(v.Meny(QStringLiteral("mnuUtvalg1Slett"))->isEnabled());
}

TEST_P(frmHelskjermListeTest, ANewListAsksAgainForATakenNameAndLeavesThatListAlone)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString ferie = liste(QStringLiteral("Ferie.zub"), {a});
    const QByteArray for_ = readFile(ferie);
    Apne({a});
    // The answers are used in the order they are queued: the taken name, the warning, then the new
    // name. That gives three questions, with the warning at index 1.
    SvarNavn(QStringLiteral("Ferie"));
    (*svar)->answerMessage(platform::vbOK);
    SvarNavn(QStringLiteral("Ny"));
    Valg("mnuUtvalg2NyBildeliste");
    ASSERT_EQ(sporsmal().size(), 3);
    EXPECT_EQ(sporsmal().at(1),
              QStringLiteral("En bildeliste med navnet  'Ferie'  finnes allerede, velg et annet navn"));
    EXPECT_EQ(readFile(ferie), for_);
    EXPECT_TRUE(common::UtvalgLes(mappe + QStringLiteral("/Ny.zub")).isEmpty());
    EXPECT_EQ(Rader(), (QStringList{QStringLiteral("Ferie"), QStringLiteral("Ny")}));
    EXPECT_EQ(Merket(), QStringList{QStringLiteral("Ferie")});

    // Cancel on the warning makes nothing.
    SvarNavn(QStringLiteral("Ny"));
    (*svar)->answerMessage(platform::vbCancel);
    Valg("mnuUtvalg2NyBildeliste");
    EXPECT_EQ(Rader().size(), 2);
}

TEST_P(frmHelskjermListeTest, ATypedNameThatWouldLeaveTheFolderIsRefused)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    // With this folder in place a/b would name a path that can be written. Without it the write
    // could fail by itself and hide a missing check of the name.
    platform::MakeFolder(mappe + QStringLiteral("/a"));
    const QString ferie = liste(QStringLiteral("Ferie.zub"), {a});
    Apne({a});
    const QString ugyldig = QStringLiteral("Navnet ble ikke endret, det inneholdt ugyldige karakterer.");
    for (const QString& navn :
         {QStringLiteral("a/b"), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("x:y")}) {
        SvarNavn(navn);
        (*svar)->answerMessage(platform::vbOK);
        Valg("mnuUtvalg2NyBildeliste");
        // Renaming needs a current row, so the list is chosen in every round. Each round has two
        // name boxes and two refusals, four questions, with the refusals at 1 and 3.
        Velg(QStringLiteral("Ferie"));
        SvarNavn(navn);
        (*svar)->answerMessage(platform::vbOK);
        Valg("mnuUtvalg2EndreListenavn");
        ASSERT_EQ(sporsmal().size(), 4) << navn.toStdString();
        EXPECT_EQ(sporsmal().at(1), ugyldig);
        EXPECT_EQ(sporsmal().at(3), ugyldig);
        // The old answerer goes before the new one is made, so two never exist together. The new
        // one starts with no questions, which keeps the count at four in every round.
        svar.reset();
        svar = std::make_unique<platform::ScopedDialogAnswerer>();
    }
    EXPECT_FALSE(platform::PathExists(mappe + QStringLiteral("/a/b.zub")));
    // The name of two dots with the ending .zub added gives three dots and zub, the file an
    // unchecked name would have made.
    EXPECT_FALSE(platform::PathExists(mappe + QStringLiteral("/...zub")));
    EXPECT_TRUE(platform::PathExists(ferie));
    EXPECT_EQ(Rader(), QStringList{QStringLiteral("Ferie")});
}

TEST_P(frmHelskjermListeTest, ARenamedListKeepsItsRowAndTheHeadThatNamedIt)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString ferie = liste(QStringLiteral("Ferie.zub"), {a});
    frmHelskjerm& v = Apne({a});
    // The list is opened first so that the head carries its name; only then can the rename be seen
    // to update the head.
    Velg(QStringLiteral("Ferie"));
    Valg("mnuUtvalg2Apne");
    ASSERT_TRUE(VentPaBilde(a));
    QString standard;
    // The spaces round the name are dropped before the file is named, so the file becomes
    // Sommer.zub.
    SvarNavn(QStringLiteral("  Sommer "), &standard);
    Valg("mnuUtvalg2EndreListenavn");
    EXPECT_EQ(standard, QStringLiteral("Ferie"));
    EXPECT_FALSE(platform::PathExists(ferie));
    EXPECT_EQ(common::UtvalgLes(mappe + QStringLiteral("/Sommer.zub")), QStringList{a});
    EXPECT_EQ(Rader(), QStringList{QStringLiteral("Sommer")});
    EXPECT_EQ(v.shbToppB(2)->Text(), QStringLiteral("Bildelisten Sommer"));

    // The new name is where the ticks go.
    Kryss(QStringLiteral("Sommer"), false);
    EXPECT_TRUE(common::UtvalgLes(mappe + QStringLiteral("/Sommer.zub")).isEmpty());
}

TEST_P(frmHelskjermListeTest, ADeletedListGoesToTheTrashAfterItsQuestion)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    const QString ferie = liste(QStringLiteral("Ferie.zub"), {a});
    Apne({a});
    Velg(QStringLiteral("Ferie"));
    (*svar)->answerExec(platform::vbNo);
    (*svar)->answerMessage(platform::vbOK);
    Valg("mnuUtvalg2Slett");
    // The refusal brings a second dialog saying that the deletion was called off, hence two
    // questions for one choice.
    ASSERT_EQ(sporsmal().size(), 2);
    EXPECT_EQ(sporsmal().at(1), QStringLiteral("Sletting avbrutt."));
    EXPECT_EQ(Rader(), QStringList{QStringLiteral("Ferie")});

    (*svar)->answerExec(platform::vbYes);
    Valg("mnuUtvalg2Slett");
    EXPECT_FALSE(platform::PathExists(ferie));
    // The trash keeps deleted files in its files folder, so finding the list there shows that it
    // was moved and not erased.
    EXPECT_TRUE(platform::PathExists(platform::HomeTrashFolder() + QStringLiteral("/files/Ferie.zub")));
    EXPECT_TRUE(Rader().isEmpty());
}

TEST_P(frmHelskjermListeTest, TheListButtonTheKeyAndTheCloseButtonShowAndHideThePanel)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    frmHelskjerm& v = Apne({a}, false);
    // The width without the panel is noted first, as hiding the panel must give the picture
    // exactly this width back.
    const int hel = v.picVis()->width();
    EXPECT_FALSE(v.picListe()->isVisible());
    QTest::keyClick(&v, Qt::Key_L);
    EXPECT_TRUE(v.picListe()->isVisible());
    EXPECT_TRUE(v.Meny(QStringLiteral("mnuMenyListe"))->isChecked());
    EXPECT_EQ(v.picListe()->width(), v.Splitter(1));
    // QRect's right edge is the last pixel inside it, one less than left plus width.
    EXPECT_EQ(v.picListe()->geometry().right(), v.width() - 1);
    EXPECT_LT(v.picVis()->width(), hel);

    QTest::mouseClick(v.zqbLukkUtvalg(), Qt::LeftButton);
    EXPECT_FALSE(v.zqbTopp(18)->Value());
    EXPECT_FALSE(v.picListe()->isVisible());
    EXPECT_EQ(v.picVis()->width(), hel);

    // The panel that was open when the viewer closed is open in the next one.
    v.Meny(QStringLiteral("mnuMenyListe"))->trigger();
    EXPECT_TRUE(v.picListe()->isVisible());
    // This Apne presses no key, so the panel can only come from the stored setting. It also
    // destroys the viewer behind v, which must not be used from here on.
    frmHelskjerm& ny = Apne({a}, false);
    EXPECT_TRUE(ny.zqbTopp(18)->Value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ny.picListe()->isVisible(); }));
}

TEST_P(frmHelskjermListeTest, AClickInThePictureListShowsThatPictureAndItsTicks)
{
    const QString a = Bilde(QStringLiteral("a.png"), Qt::red);
    const QString b = Bilde(QStringLiteral("b.png"), Qt::green);
    liste(QStringLiteral("B.zub"), {b});
    frmHelskjerm& v = Apne({a, b});
    EXPECT_TRUE(Merket().isEmpty());
    QAbstractItemView* visning = v.lstListe()->hWnd();
    // The model counts rows from 0, so row 1 is b, the picture BildeNr calls 2. visualRect is in
    // viewport coordinates, which is why the click goes to the viewport.
    const QRect rad = visning->visualRect(visning->model()->index(1, 0));
    QTest::mouseClick(visning->viewport(), Qt::LeftButton, {}, rad.center());
    ASSERT_TRUE(VentPaBilde(b));
    EXPECT_EQ(v.BildeNr(), 2);
    EXPECT_EQ(Merket(), QStringList{QStringLiteral("B")});
}

TEST_P(frmHelskjermListeTest, TheSplittersKeepTheirDistances)
{
    const QString a = Bilde(QStringLiteral("a.png"));
    frmHelskjerm& v = Apne({a});
    // Presses near the corner of a splitter, moves and lets go, with til relative to the splitter.
    // The move is built by hand so that it carries the held left button. Distances of 2000
    // overshoot on purpose, so the splitter stops at its limit.
    const auto dra = [](QWidget* grep, QPoint til) {
        QTest::mousePress(grep, Qt::LeftButton, {}, QPoint(2, 2));
        QMouseEvent flytt(QEvent::MouseMove, QPointF(til), grep->mapToGlobal(QPointF(til)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grep, &flytt);
        QTest::mouseRelease(grep, Qt::LeftButton, {}, til);
    };
    QWidget* ovre = v.lblSplitter(1);
    QWidget* nedre = v.lblSplitter(2);
    const int panelhoyde = v.picListe()->height();

    dra(ovre, {2, 2000});
    // The upper splitter stops 24 pixels short of the lower one, which has not been moved yet.
    EXPECT_EQ(ovre->y(), nedre->y() - 24);
    dra(ovre, {2, -2000});
    EXPECT_EQ(ovre->y(), 21);
    EXPECT_EQ(v.tvw1()->height(), 0);
    dra(nedre, {2, 2000});
    EXPECT_EQ(nedre->y(), panelhoyde - 120);
    // The upper splitter already stands at its highest, 21, so the lower one can go up to 21 + 24
    // = 45. There Splitter(2) is 0, the value checked in the settings at the end.
    dra(nedre, {2, -2000});
    EXPECT_EQ(nedre->y(), ovre->y() + 24);
    EXPECT_EQ(v.lsv1()->geometry().bottom() + 1, nedre->y());
    EXPECT_EQ(v.Splitter(2), 0);

    QWidget* loddrett = v.lblSplitter(0);
    dra(loddrett, {-2000, 2});
    EXPECT_EQ(loddrett->x(), 80);
    EXPECT_EQ(v.picVis()->width(), 80);
    dra(loddrett, {2000, 2});
    // The picture and the panel each keep at least 80 pixels; in a window 900 wide the splitter
    // stops at 80 and at 820.
    EXPECT_EQ(loddrett->x(), v.width() - 80);
    EXPECT_EQ(v.picListe()->x(), v.width() - v.Splitter(1));
    // Copied while the viewer lives, since the next step destroys it to make it store the widths.
    const qint32 bredde = v.Splitter(1);

    vindu_.reset();
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::HelskjermSplitter1), bredde);
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::HelskjermSplitter2), 0);
}

// The panel's heads at the panel's first width: each caption whole, the close button clear
// of the first one's.
TEST_P(frmHelskjermListeTest, ThePanelHeadsShowTheirCaptionsClearOfTheCloseButton)
{
    frmHelskjerm& v = Apne({Bilde(QStringLiteral("a.png"))});
    testing_support::SettleLayout();
    // The check is about the first width of the panel, so with any other width the faults below
    // would say nothing about it.
    ASSERT_EQ(v.picListe()->width(), 200);
    QList<testing_support::LayoutFault> feil;
    for (const testing_support::LayoutFault& f :
         testing_support::ControlsOutsideTheirParents(v, {}, testing_support::LayoutRules::Everything))
        if (f.control.contains(QStringLiteral("shbToppB")))
            feil << f;
    EXPECT_TRUE(feil.isEmpty()) << testing_support::Describe(feil).toStdString();
}

// Each test above runs once for every list folder given here, so expected paths are built from
// mappe and root() and not written out.
INSTANTIATE_TEST_SUITE_P(Navn, frmHelskjermListeTest, ::testing::ValuesIn(utvalg_test::kListemapper));

} // namespace

} // namespace frm_helskjerm_liste_test
