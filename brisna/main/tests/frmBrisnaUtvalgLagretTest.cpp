/*
 * Drives the selection toolbox of a started main window: button 3 saves the rows of the active tab
 * as a named list, and button 2 opens a saved list as a tab of its own. The fixture plugs in the
 * openers of both selection windows, which the buttons then reach through the shared window table.
 * Lists pass between the windows and the disk as .zub files in the selection folder, and the tests
 * read the outcome back from the tab's header, the name bar and the shared state.
 */
#include "brisna/main/tests/Filkommandostart.h"

#include "brisna/core/UtvalgPanel.h"
#include "brisna/dialogs/frmUtvalg.h"
#include "brisna/dialogs/frmUtvalgLagre.h"

#include "common/Utvalgsliste.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;

// The selection toolbox's save and open buttons with the two selection-list windows behind
// their openers, as the program fills them.
class frmBrisnaUtvalgLagretTest : public brisna_test::Filkommandostart {
protected:
    void SetUp() override
    {
        Filkommandostart::SetUp();
        brisna::Vinduer().UtvalgLagre = brisna::UtvalgLagreApner();
        brisna::Vinduer().Utvalgsliste = brisna::UtvalgslisteApner();
    }
    void TearDown() override
    {
        // The list window is closed while the surroundings set up by the base class still stand,
        // so this comes before the base tears them down.
        brisna::Vinduer().Utvalgsliste.LukkOmApen();
        Filkommandostart::TearDown();
    }

    platform::ScopedDialogAnswerer svar_;
};

TEST_F(frmBrisnaUtvalgLagretTest, ASavedListNamesTheActiveTabAndTheNameBar)
{
    frmBrisna& v = Start();
    v.Faner().FaneNy(2, QString(), true, false);
    zqFileList* liste = v.Faner().lsvRapportA(Tilstand().AktivFane);
    const QString latin = platform::DecodeFileName("/rad/bl\xe5.jpg");
    for (const QString& rad : {QStringLiteral("/rad/a.jpg"), latin, QStringLiteral("/rad/b.mp3")})
        liste->AddItem(rad, {}, {}, {}, {});

    // The answer must be in place before the button is pressed, since the save window is worked
    // inside that call.
    svar_->answerExec([](QDialog& dialog) {
        auto& lagre = static_cast<brisna::frmUtvalgLagre&>(dialog);
        lagre.txtFilnavn()->setText(QStringLiteral("Sommer"));
        lagre.cboType()->setCurrentIndex(1);
        lagre.cmdLagre_Click();
    });
    svar_->answerMessage(platform::vbOK);
    v.Filkommandoene().zqbUtvalg_ButtonClick(3);

    const QString sommer = common::UtvalgMappe() + QStringLiteral("/Sommer.zub");
    // Three rows went in but one is read back: neither the mp3 nor the name with the byte E5,
    // which is not valid UTF-8 by itself, is in the list.
    EXPECT_EQ(common::UtvalgLes(sommer), QStringList{QStringLiteral("/rad/a.jpg")});
    zqCheckBox* hode = v.Faner().chkFaneA(Tilstand().AktivFane);
    EXPECT_EQ(hode->Caption(), QStringLiteral("Sommer"));
    EXPECT_EQ(hode->Tag(), sommer);
    EXPECT_EQ(v.findChild<zqShadeBox*>("shbBoksB")->Text(), QStringLiteral("Sommer") + QString(30, u' '));
    EXPECT_EQ(Tilstand().UtvalgFil, sommer);
    EXPECT_EQ(Tilstand().SisteUtvalg.value(0), sommer);
}

TEST_F(frmBrisnaUtvalgLagretTest, AnOpenedListBecomesANewSelectionTabWithItsRowsCounted)
{
    const QStringList filer = {root() + QStringLiteral("/a.jpg"), root() + QStringLiteral("/b.jpg")};
    for (const QString& fil : filer)
        platform::WriteFileAtomically(fil, "x");
    // The third name has no file behind it, so the opened tab gets two rows out of three.
    common::UtvalgSkriv(common::UtvalgMappe() + QStringLiteral("/Ferie.zub"),
                        filer + QStringList{QStringLiteral("/borte.jpg")});
    frmBrisna& v = Start();
    const int faner = v.Faner().AntallFaner();
    ASSERT_TRUE(v.Filkommandoene().zqbUtvalg(2)->isEnabled());
    v.Filkommandoene().zqbUtvalg_ButtonClick(2);

    auto* vindu = qobject_cast<brisna::frmUtvalg*>(brisna::Vinduer().Utvalgsliste.vindu());
    ASSERT_NE(vindu, nullptr);
    QListWidget* lister = vindu->Panel()->lvw1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lister->count() == 1; }));
    lister->setCurrentRow(0);
    vindu->VisInnhold(vindu->Panel()->ValgtListe());
    vindu->mnuListeApne_Click();

    EXPECT_EQ(v.Faner().AntallFaner(), faner + 1);
    EXPECT_EQ(v.Faner().chkFaneA(Tilstand().AktivFane)->Caption(), QStringLiteral("Ferie"));
    zqFileList* liste = v.Faner().lsvRapportA(Tilstand().AktivFane);
    ASSERT_EQ(liste->GetCount(), 2);
    // Rows count from 1, so row 1 is the first file.
    EXPECT_EQ(liste->GetFile(1), filer.at(0));
    EXPECT_EQ(Tilstand().AntallFiler, 2);
    // An object given to deleteLater goes only when that event is delivered, and no event loop
    // runs here to do so.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(brisna::Vinduer().Utvalgsliste.vindu(), nullptr);
    EXPECT_TRUE(svar_->questions().isEmpty());
}

} // namespace
