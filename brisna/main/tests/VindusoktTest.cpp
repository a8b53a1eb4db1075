#include "brisna/main/Vindusokt.h"
#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/main/Hovedmenyer.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/main/tests/Brisnastart.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/Volumes.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <span>
#include <stdexcept>

namespace {

using brisna::Tilstand;

// Settings are compared as text, so a number is expected as "400" and a truth value as "True".
QString LagretVerdi(const brisna::Innstilling& innstilling)
{
    return platform::GetSetting(brisna::ProgramTittel, innstilling.seksjon, innstilling.nokkel);
}

// The session under a plain window that is no main window: what the window hands the exit
// is what the exit stores, and what the exit asks of the window is written down.
class VindusoktAleneTest : public brisna_test::Brisnagrunn {
protected:
    // The members are open so that a test can change an answer between two calls, as the exit test
    // does with splittere.
    struct Vindu : brisna_test::FalskHovedvindu, brisna::iHovedmenyer, brisna::Vindusokt::iVert {
        QWidget* Eier() override { return &eier; }
        zqFileList* AktivListe() override { return liste; }
        // Looks the action up by object name below eier. SetUp names only mnuFilAvslutt, so other
        // names give nullptr.
        QAction* Meny(const char* navn) const override
        {
            return eier.findChild<QAction*>(QString::fromUtf8(navn));
        }
        // Does nothing, so the exit item has to be connected by the session on the action itself.
        void Koble(QAction*, const std::function<void()>&) override {}
        QMenu* PopupMeny(const QString&) const override { return nullptr; }
        void VisPopupMeny(const brisna::PopupMenyInfo&) override {}

        void Form_Resize() override { hendelser << "Form_Resize"; }
        void SetSubclass(bool) override { hendelser << "SetSubclass"; }
        void SettTastaturkjede() override { hendelser << "SettTastaturkjede"; }
        brisna::Splittere::Plass Splitterne() const override { return splittere; }
        void SettSplitterne(const brisna::Splittere::Plass& plass) override { splittere = plass; }
        QTimer& Husholdningstimer() override { return husholdning; }
        // The window has one tab: index 0 gives the list here and the check box in chkFaneA, and
        // other indexes give nullptr.
        zqFileList* Faneliste(int i) override { return i == 0 ? liste : nullptr; }
        zqCheckBox* chkFaneA(int i) const override { return i == 0 ? fane : nullptr; }
        zqTree* Mappetre() override { return tre; }
        void KatalogInnhold() override
        {
            // Number 70 and the text are what the loading test expects to find again in the log.
            if (feilendeInnhold)
                throw platform::VbError(70, QStringLiteral("Innholdet kan ikke telles"));
        }
        void FaneJuster() override {}
        // Differs from DriveViewIndex, so that the two settings cannot be swapped without the exit
        // test noticing.
        int SpesViewIndex() const override { return 1; }
        int DriveViewIndex() const override { return 0; }
        void setViewIndex(int, int) override {}
        QString ValgteSpesKnapper() const override { return QStringLiteral("1-3-8"); }
        void setValgteSpesKnapper(const QString&) override {}
        void SettKnappehoyder(int) override {}
        void SpesMenu() override {}
        void SpesListFill() override {}
        void SpesKnappBredde() override {}
        void DriveKnappBredde() override {}
        void GetDiskSpaceInfo() override {}
        void FavoritterLes() override {}
        void HurtigFilterMenyLes() override {}
        void LastDocLes() override {}
        void LastDocLagre() override
        {
            // Noted before the throw, so a failed call is listed too. The exception is no VbError
            // and carries no number of its own.
            hendelser << "LastDocLagre";
            if (feilendeLagring)
                throw std::runtime_error("Dokumentlisten kan ikke lagres");
        }
        void LagKriteriepanel() override {}
        void zqTree1_PathChange(const QString&, const QString&, int) override {}
        void zqTree1_DriveChange() override {}
        void HistorikkStart() override {}

        // Parent of the controls made in SetUp and AlleRuter, which Qt deletes along with it. The
        // pointers below own nothing.
        QWidget eier;
        zqFileList* liste = nullptr;
        zqCheckBox* fane = nullptr;
        zqTree* tre = nullptr;
        bool feilendeInnhold = false;
        bool feilendeLagring = false;
        QTimer husholdning;
        // Four different values, so each stored setting can be traced to its own splitter.
        brisna::Splittere::Plass splittere{400, 900, 1000, 800};
        // The noted calls in the order they came. Only Form_Resize, SetSubclass, SettTastaturkjede
        // and LastDocLagre write here.
        QStringList hendelser;
    };

    void SetUp() override
    {
        Brisnagrunn::SetUp();
        // The name holds a space and an "å", so the stored path is also tested with characters
        // outside ASCII.
        mappe_ = root() + QStringLiteral("/sist åpnet");
        QDir().mkpath(mappe_);
        // Made before the session, because the exit tests trigger it without calling Form_Load
        // first: it has to work from the session's construction on.
        auto* avslutt = new QAction(QStringLiteral("&Avslutt"), &vindu_.eier);
        avslutt->setObjectName(QStringLiteral("mnuFilAvslutt"));
        vindu_.liste = new zqFileList(&vindu_.eier);
        vindu_.liste->setPath(mappe_);
        vindu_.fane = new zqCheckBox(&vindu_.eier);
        vindu_.tre = new zqTree(&vindu_.eier);
        const brisna::Vindusokt::Ruter ruter = AlleRuter();
        ruter.zqbTopp[12]->setMode(zqTButton::ModeToggle);
        ruter.zqbTopp[12]->setValue(true);
        // The same object is passed three times, once for each interface the session takes.
        okt_ = std::make_unique<brisna::Vindusokt>(vindu_, vindu_, vindu_, ruter, QString());
        // The window is shown and the timer started so that the exit has something to undo.
        // Otherwise the checks for a hidden window and a stopped timer would hold from the start.
        vindu_.eier.show();
        vindu_.husholdning.start(2000);
    }

    void TearDown() override
    {
        // The session goes first, while the window and controls it was given still exist. The
        // openers are shared by the whole program, so they are put back to an unfilled set before
        // the next test.
        okt_.reset();
        brisna::Vinduer() = brisna::BrisnaVinduer();
        Brisnagrunn::TearDown();
    }

    // Every control the loading fills, each of its kind, on the window.
    brisna::Vindusokt::Ruter AlleRuter()
    {
        QWidget* eier = &vindu_.eier;
        brisna::Vindusokt::Ruter r;
        r.flate = new QWidget(eier);
        r.shfForm = new QWidget(eier);
        // The loop runs over the addresses of the fields, so that each new button is stored in r
        // itself.
        for (zqTButton** knapp : {&r.zqbRoter, &r.zqbFilFiltre, &r.zqbKatalog, &r.zqbAutoKolonne,
                                  &r.zqbParentFolder, &r.zqbGoto, &r.zqbLastDoc})
            *knapp = new zqTButton(eier);
        // The spans let rows of different lengths go through one loop. knapp must be a reference
        // to the slot, as a copy would leave the arrays without their buttons.
        for (const std::span<zqTButton*> rekke :
             {std::span<zqTButton*>(r.zqbTopp), std::span<zqTButton*>(r.zqbVisMapper),
              std::span<zqTButton*>(r.zqbFaneknapp), std::span<zqTButton*>(r.zqbUtvalg)})
            for (zqTButton*& knapp : rekke)
                knapp = new zqTButton(eier);
        r.shfSpes = new zqShadeForm(eier);
        r.picSpes = new QWidget(eier);
        r.shfDrive = new zqShadeForm(eier);
        r.picDrive = new QWidget(eier);
        r.cboSok1 = new QComboBox(eier);
        r.picSeekSkille = new QLabel(eier);
        r.tvw1 = new QWidget(eier);
        return r;
    }

    // Declared before okt_ and therefore destroyed after it, so the window outlives the session
    // even without the reset in TearDown.
    Vindu vindu_;
    QString mappe_;
    std::unique_ptr<brisna::Vindusokt> okt_;
};

TEST_F(VindusoktAleneTest, TheExitItemStoresWhatTheWindowHandsItAndClosesTheWindowOnce)
{
    namespace inn = brisna::innstilling;
    Tilstand().ListeType = QStringLiteral("filer");
    // trigger() runs directly connected slots before it returns, so the results can be read at
    // once.
    vindu_.Meny("mnuFilAvslutt")->trigger();

    EXPECT_FALSE(vindu_.eier.isVisible());
    EXPECT_FALSE(vindu_.husholdning.isActive());
    EXPECT_TRUE(Tilstand().Avbryt);
    // The first four rows follow the order of the values in splittere: 400, 900, 1000 and 800. The
    // view indexes and the button list are the fixed answers of Vindu, and the path is the folder
    // the list was set to.
    const struct {
        const brisna::Innstilling& innstilling;
        QString ventet;
    } lagret[] = {
        {inn::Splitter, "400"},
        {inn::SplitterSpes, "900"},
        {inn::SplitterDrive, "1000"},
        {inn::SplitterFav, "800"},
        {inn::SpesViewIndex, "1"},
        {inn::DriveViewIndex, "0"},
        {inn::ValgteSpesKnapper, "1-3-8"},
        {inn::Visning, "True"},
        {inn::LastPath(), mappe_},
    };
    for (const auto& l : lagret)
        EXPECT_EQ(LagretVerdi(l.innstilling), l.ventet) << l.innstilling.nokkel.toStdString();
    // The whole list is compared, so a second save or a noted call such as Form_Resize during the
    // exit would fail here.
    EXPECT_EQ(vindu_.hendelser, QStringList{"LastDocLagre"});

    // The window's close request that follows the exit lets the window go without storing again.
    vindu_.splittere.lblSplitter = 999;
    // A QCloseEvent starts out accepted, so it is ignored first: isAccepted() is then true only if
    // the session accepted it. The splitter now stands at 999, and a second store would replace
    // the 400 checked below.
    QCloseEvent lukk;
    lukk.ignore();
    okt_->Form_QueryUnload(&lukk);
    EXPECT_TRUE(lukk.isAccepted());
    EXPECT_EQ(LagretVerdi(inn::Splitter), "400");
    EXPECT_EQ(vindu_.hendelser, QStringList{"LastDocLagre"});
}

// A step of the loading that fails is passed over as before, but no longer unseen: its error
// is in the log, without a box, and the tree and the pointer the waiting took come back all the
// same.
TEST_F(VindusoktAleneTest, AFailedLoadingStepIsLoggedAndTheWaitingEndsAllTheSame)
{
    Tilstand().DataMappe = root() + QStringLiteral("/Data");
    vindu_.feilendeInnhold = true;
    // No answer is queued. The object is there to collect the questions asked, and an empty list
    // shows that no box came up.
    platform::ScopedDialogAnswerer svar;
    okt_->Form_Load(nullptr);

    // Qt gives nullptr only when no override cursor is left, so each one set during the loading
    // must have been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(vindu_.tre->isEnabled());
    EXPECT_TRUE(vindu_.husholdning.isActive()) << "the steps before the failing one ran";
    EXPECT_TRUE(svar->questions().isEmpty());
    const QString logg = QString::fromUtf8(readFile(brisna::BrisnaFeillogg().variant().logFile));
    // The log has to hold these lines together and in this order, with CRLF line ends, and name
    // the procedure in which the error was caught.
    EXPECT_TRUE(logg.contains("Feil nr: 70\r\nBeskrivelse: Innholdet kan ikke telles\r\nModul: frmBrisna\r\n"
                              "Prosedyre: Form_Load"))
        << logg.toStdString();
}

// A step of the exit that fails is logged the same way, and the exit goes on to its end.
TEST_F(VindusoktAleneTest, AFailedExitStepIsLoggedAndTheWindowStillCloses)
{
    // Makes LastDocLagre throw a std::runtime_error. The log shows it as number 5, with the
    // exception's own text as the description.
    vindu_.feilendeLagring = true;
    platform::ScopedDialogAnswerer svar;
    vindu_.Meny("mnuFilAvslutt")->trigger();

    // The window is hidden although the saving of the document list threw, so the error did not
    // break off the exit.
    EXPECT_FALSE(vindu_.eier.isVisible());
    EXPECT_TRUE(svar->questions().isEmpty());
    const QString logg = QString::fromUtf8(readFile(brisna::BrisnaFeillogg().variant().logFile));
    EXPECT_TRUE(
        logg.contains("Feil nr: 5\r\nBeskrivelse: Dokumentlisten kan ikke lagres\r\nModul: frmBrisna\r\n"
                      "Prosedyre: mnuFilAvslutt_Click"))
        << logg.toStdString();
}

} // namespace
