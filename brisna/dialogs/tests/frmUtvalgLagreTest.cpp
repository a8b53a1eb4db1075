/*
 * Drives the save dialog for selection lists over a fake main window and checks what reaches the
 * disk, the user, the main window and the shared state. A test sets UtvalgFil first, since that
 * decides where the dialog starts, then opens it and, where the folder matters, waits for the tree
 * to arrive. Message answers are queued before the save that needs them, and sporsmal() gathers
 * the prompts over the whole test.
 */
#include "brisna/dialogs/frmUtvalgLagre.h"
#include "brisna/core/UtvalgPanel.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/tests/UtvalgFixtur.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "platform/testing/FileSystemFaults.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using utvalg_test::UtvalgFixtur;

// Both texts are compared whole with the recorded prompts, including the line break in the second.
const QString kTomtNavn = QStringLiteral("Du må oppgi et filnavn på utvalgslisten som skal opprettes.");
const QString kOverskrive =
    QStringLiteral("En tilsvarende utvalgsliste med dette navn finnes allerede,\nvil du overskrive den?");

// The save dialog over the active list of a fake main window, shown without blocking.
class frmUtvalgLagreTest : public UtvalgFixtur {
protected:
    void SetUp() override
    {
        UtvalgFixtur::SetUp();
        for (const QString& rad : rader_)
            hoved.liste.AddItem(rad, QStringLiteral("Fil"), {}, {}, {});
    }
    void TearDown() override
    {
        // The dialog was built on hoved, so it goes before the base fixture is torn down; left
        // alone, it would live until the fixture's own destruction.
        vindu_.reset();
        UtvalgFixtur::TearDown();
    }
    brisna::frmUtvalgLagre& Apne()
    {
        // A second call destroys the previous dialog, so references from earlier calls are dead
        // after it.
        vindu_ = std::make_unique<brisna::frmUtvalgLagre>(hoved);
        vindu_->show();
        return *vindu_;
    }
    // Waits until the tree has gone to the dialog's start folder.
    static bool TreVed(brisna::frmUtvalgLagre& vindu, const QString& sMappe)
    {
        // Runs the event loop until the path matches and gives false on timeout, which is why
        // callers assert on it before going on.
        return QTest::qWaitFor([&] { return vindu.Panel()->zqTree1()->Path() == sMappe; });
    }
    void Lagre(brisna::frmUtvalgLagre& vindu, const QString& navn, int type)
    {
        // The index decides both the rows kept and the extension: 1 keeps pictures and gives .zub,
        // 0 keeps mixed files and gives .zut.
        vindu.cboType()->setCurrentIndex(type);
        vindu.txtFilnavn()->setText(navn);
        vindu.cmdLagre_Click();
    }

    // One plain picture, one picture whose name is not valid UTF-8, and one music file. A picture
    // list therefore ends up with the first row, a mixed list with the first and third.
    const QStringList rader_ = {QStringLiteral("/bilder/a.jpg"),
                                platform::DecodeFileName("/bilder/bl\xe5.png"),
                                QStringLiteral("/musikk/sang.mp3")};
    std::unique_ptr<brisna::frmUtvalgLagre> vindu_;
};

struct Startsak {
    const char* hva;
    bool medFil;
    QString navn;
    QString type;
    QStringList rader;
};

TEST_P(frmUtvalgLagreTest, OpensAtTheHandedOverListOrAtTheRootOfTheListFolders)
{
    const QString ferie = liste(QStringLiteral("Ferie.zub"));
    liste(QStringLiteral("Hjem.zut"));
    // With Ferie.zub handed over the type becomes Bildeliste and Hjem.zut in the same folder is
    // not listed. The root case must stay last, as the check after the loop looks at the dialog it
    // leaves open.
    const Startsak saker[] = {
        {"at the list",
         true,
         QStringLiteral("Ferie"),
         QStringLiteral("Bildeliste"),
         {QStringLiteral("Ferie")}},
        {"at the root", false, {}, QStringLiteral("Blandingsliste"), {}},
    };
    for (const Startsak& sak : saker) {
        brisna::Tilstand().UtvalgFil = sak.medFil ? ferie : QString();
        brisna::frmUtvalgLagre& vindu = Apne();
        const QString start = sak.medFil ? mappe : common::UtvalgMappe();
        ASSERT_TRUE(TreVed(vindu, start)) << sak.hva;
        EXPECT_EQ(vindu.Panel()->Mappe(), start) << sak.hva;
        EXPECT_EQ(vindu.txtFilnavn()->text(), sak.navn) << sak.hva;
        // The whole name is selected, so typing replaces it.
        EXPECT_EQ(vindu.txtFilnavn()->selectedText(), sak.navn) << sak.hva;
        EXPECT_EQ(vindu.cboType()->currentText(), sak.type) << sak.hva;
        EXPECT_EQ(rader(vindu.Panel()->lvw1()), sak.rader) << sak.hva;
    }
    EXPECT_EQ(vindu_->Panel()->zqTree1()->NodeText2(), QStringLiteral("Mine utvalgsmapper"));
}

TEST_P(frmUtvalgLagreTest, SavesTheRowsOfItsKindUnderTheNameAsTypedAndTheTabShowsTheList)
{
    brisna::Tilstand().UtvalgFil = liste(QStringLiteral("Ferie.zut"));
    brisna::frmUtvalgLagre& vindu = Apne();
    ASSERT_TRUE(TreVed(vindu, mappe));

    (*svar)->answerMessage(platform::vbOK);
    Lagre(vindu, QStringLiteral("   "), 1);
    EXPECT_EQ(sporsmal(), QStringList{kTomtNavn});
    EXPECT_TRUE(vindu.isVisible());

    // The Latin-1 name cannot stand in a list: it is left out, and the user told so.
    Lagre(vindu, QStringLiteral(" Tur"), 1);
    // The leading space is kept, and type 1 gives .zub although the list handed over was a .zut.
    const QString tur = mappe + QStringLiteral("/ Tur.zub");
    EXPECT_EQ(common::UtvalgLes(tur), rader_.mid(0, 1));
    // One prompt for the blank name and one for the row left out.
    ASSERT_EQ(sporsmal().size(), 2);
    EXPECT_TRUE(sporsmal().at(1).contains(platform::DisplayName(rader_.at(1))))
        << sporsmal().at(1).toStdString();
    EXPECT_EQ(hoved.lagret, QStringList{tur});
    EXPECT_EQ(brisna::Tilstand().UtvalgFil, tur);
    // The newly saved list comes first among the recent ones.
    EXPECT_EQ(brisna::Tilstand().SisteUtvalg.value(0), tur);
    EXPECT_FALSE(vindu.isVisible());
    EXPECT_EQ(vindu.result(), QDialog::Accepted);
}

// A name holding "*" or "?" is refused with a word of why: the dialog stays, and nothing is written.
TEST_P(frmUtvalgLagreTest, ANameOfAPatternIsRefusedAndNothingIsWritten)
{
    brisna::Tilstand().UtvalgFil = liste(QStringLiteral("Ferie.zut"));
    brisna::frmUtvalgLagre& vindu = Apne();
    ASSERT_TRUE(TreVed(vindu, mappe));
    // File names before any attempt; the same list after each refusal shows that nothing was
    // created.
    const QStringList for_ = QDir(mappe).entryList(QDir::Files);
    for (const QString& navn : {QStringLiteral("*"), QStringLiteral("*.png"), QStringLiteral("Tur?")}) {
        SCOPED_TRACE(navn.toStdString());
        // Prompts pile up from round to round, so each round is measured from its own starting
        // count.
        const qsizetype spurt = sporsmal().size();
        (*svar)->answerMessage(platform::vbOK);
        // The dialog stays open between rounds, so the old text is cleared to keep it from mixing
        // with the new name.
        vindu.txtFilnavn()->clear();
        QTest::keyClicks(vindu.txtFilnavn(), navn);
        vindu.cmdLagre_Click();
        // value() gives an empty string when there are no prompts, so a missing one fails the
        // comparison instead of indexing out of range.
        EXPECT_EQ(sporsmal().value(sporsmal().size() - 1),
                  QStringLiteral("Navnet på utvalgslisten kan ikke inneholde * eller ?."));
        EXPECT_EQ(sporsmal().size(), spurt + 1);
        EXPECT_TRUE(vindu.isVisible());
        EXPECT_EQ(QDir(mappe).entryList(QDir::Files), for_);
        EXPECT_TRUE(hoved.lagret.isEmpty());
    }
}

TEST_P(frmUtvalgLagreTest, OverwritingAsksFirstAndCancelKeepsTheDialogAndTheOldList)
{
    const QString ferie = liste(QStringLiteral("Ferie.zut"), {QStringLiteral("/gammel.txt")});
    brisna::Tilstand().UtvalgFil = ferie;
    brisna::frmUtvalgLagre& vindu = Apne();
    ASSERT_TRUE(TreVed(vindu, mappe));

    (*svar)->answerMessage(platform::vbCancel);
    Lagre(vindu, QStringLiteral("Ferie"), 0);
    EXPECT_EQ(sporsmal(), QStringList{kOverskrive});
    EXPECT_EQ(common::UtvalgLes(ferie), QStringList{QStringLiteral("/gammel.txt")});
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_TRUE(hoved.lagret.isEmpty());

    (*svar)->answerMessage(platform::vbOK);
    // Name and type are still in the dialog after the cancel, so a bare click repeats the same
    // save.
    vindu.cmdLagre_Click();
    EXPECT_EQ(common::UtvalgLes(ferie), (QStringList{rader_.at(0), rader_.at(2)}));
    // A single entry: the cancelled attempt never reached the main window.
    EXPECT_EQ(hoved.lagret, QStringList{ferie});
}

TEST_P(frmUtvalgLagreTest, ASaveThatFailsTellsTheUserAndKeepsTheDialogOpen)
{
    brisna::Tilstand().UtvalgFil = liste(QStringLiteral("Ferie.zut"));
    brisna::frmUtvalgLagre& vindu = Apne();
    ASSERT_TRUE(TreVed(vindu, mappe));

    (*svar)->answerMessage(platform::vbOK);
    testing_support::WithReadOnlyFolder(mappe, [&] { Lagre(vindu, QStringLiteral("Ny"), 0); });
    // Only the failure is reported, although the rows also hold the name that cannot be stored.
    ASSERT_EQ(sporsmal().size(), 1);
    EXPECT_TRUE(sporsmal().first().contains(QStringLiteral("ble ikke lagret")))
        << sporsmal().first().toStdString();
    EXPECT_FALSE(platform::PathExists(mappe + QStringLiteral("/Ny.zut")));
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_TRUE(hoved.lagret.isEmpty());
    EXPECT_NE(brisna::Tilstand().UtvalgFil, mappe + QStringLiteral("/Ny.zut"));
}

TEST_P(frmUtvalgLagreTest, F1ShowsTheSelectionListHelpModally)
{
    QStringList hjelp;
    // Records the request in place of opening help. The lambda refers to the local hjelp, so the
    // hook is reset below before the test ends.
    brisna::Vinduer().Hjelp.apne = [&hjelp](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        hjelp << b.side + u'|' + QString::number(b.modal);
    };
    brisna::frmUtvalgLagre& vindu = Apne();
    // Sent to the name field, so the key has to work while the user is typing there.
    QTest::keyClick(vindu.txtFilnavn(), Qt::Key_F1);
    brisna::Vinduer().Hjelp = {};
    EXPECT_EQ(hjelp, QStringList{QStringLiteral("Utvalg.rtf|1")});
}

// Runs each TEST_P above once for every entry in kListemapper.
INSTANTIATE_TEST_SUITE_P(Navn, frmUtvalgLagreTest, ::testing::ValuesIn(utvalg_test::kListemapper));

} // namespace
