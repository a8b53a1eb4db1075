/*
 * Works the options window inside a started main window and checks three things apart: what the
 * window shows, what is in force in Tilstand() and the lists, and what is stored, read back with
 * Les. A test calls StartIMappen first and then Tilpass, which opens the window through its real
 * opener and runs the test's handler in place of the modal loop. The handler has to close the
 * window itself, by OK, Cancel or another way. Since some choices take effect before OK and others
 * after it, most checks compare the state in force with the stored value.
 */
#include "brisna/main/frmTilpass.h"
#include "brisna/main/tests/Brisnastart.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "platform/files/Paths.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {

using brisna::frmTilpass;
using brisna::Tilstand;
using brisna::Vinduer;
namespace innstilling = brisna::innstilling;

// Starts the program in a folder with a plain file, a hidden file, an awkwardly named file, a
// hidden folder and a plain folder, so that a filter hiding too much shows as clearly as one
// hiding too little.
class frmTilpassTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        mappe_ = root() + QStringLiteral("/mappe");
        // A name ending in a slash makes a folder; the others become files with the given content.
        filejob_tests::WriteTree(mappe_, {{QStringLiteral("synlig.txt"), "x"},
                                          {QStringLiteral(".skjult.txt"), "x"},
                                          {filejob_tests::HostileNames().first(), "x"},
                                          {QStringLiteral(".gjemt/"), {}},
                                          {QStringLiteral("under/"), {}}});
    }

    brisna::frmBrisna& StartIMappen()
    {
        brisna::frmBrisna& v = Start(mappe_);
        const QString ventet = platform::WithTrailingSeparator(mappe_);
        // The list fills while events run, so the wait ends when it reports the folder, or after 5
        // seconds. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.Faner().lsvRapportA(0)->Path() == ventet; }, 5000));
        return v;
    }

    // Opens the window through its opener and works it as the user would.
    void Tilpass(const std::function<void(frmTilpass&)>& handling)
    {
        Vinduer().Tilpass = brisna::TilpassApner();
        // The answer is queued before the opener runs, because the opener's exec is what calls it.
        // The captured references hold because the opener is called before this function returns.
        svar_->answerExec([&](QDialog& dialog) {
            // The cast is unchecked and relies on the first dialog executed being the options
            // window.
            auto& vindu = static_cast<frmTilpass&>(dialog);
            vindu.show();
            // One round of events lets the layout settle, so that clicks, visibility and geometry
            // are those of a window on screen.
            QCoreApplication::processEvents();
            handling(vindu);
        });
        Vinduer().Tilpass.apne(vindu_->Hovedvindu());
    }

    static void Klikk(QWidget* kontroll)
    {
        // Sends a real press and release 8 pixels from the left edge at half height; a control 20
        // high is hit at (8, 10). Some switches act differently when changed by mouse, so this is
        // not the same as setValue.
        QTest::mouseClick(kontroll, Qt::LeftButton, Qt::NoModifier, QPoint(8, kontroll->height() / 2));
    }

    static QStringList Rader(zqFileList* liste)
    {
        QStringList navn;
        // The list counts its rows from 1, so the last index equals GetCount.
        for (int i = 1; i <= liste->GetCount(); ++i)
            navn << liste->GetFileName(i);
        return navn;
    }

    bool TreetViser(const QString& sti) const
    {
        // A folder the tree has not loaded yet has no node either, so a false answer means
        // something only once the tree is known to be filled.
        return vindu_->Mappetreruten().zqTree1()->findChild<zqTreeView*>()->node(sti) != nullptr;
    }

    static brisna::FargeTemaPalett Palett(int tema)
    {
        brisna::FargeTemaPalett p;
        // Theme 0 is laid down first, so a field that the second call leaves alone keeps theme 0's
        // value.
        brisna::FargeTemaSett(p, 0);
        brisna::FargeTemaSett(p, tema);
        return p;
    }

    QColor Hovedflate() const
    {
        // The surface is found by its object name and read from its palette, which gives the
        // colour the window really uses, not the one in the settings.
        return vindu_->findChild<QWidget*>(QStringLiteral("flate"))->palette().color(QPalette::Window);
    }

    static QColor Farge(brisna::OleColor farge)
    {
        // Theme colours are OLE values; they are converted so that they can be compared with a
        // widget's palette.
        return zqKontrollerFelles::OleToQColor(farge);
    }

    QString mappe_;
    platform::ScopedDialogAnswerer svar_;
};

TEST_F(frmTilpassTest, TickingHiddenFilesHidesThemInTheTreeAndTheListsOnOk)
{
    // The stored value runs against its name: "True" means that hidden files are shown and the box
    // is unticked. Ticking the box therefore stores "False". It is written before the start so
    // that the program comes up showing them.
    brisna::LagreBool(innstilling::SkjulSkjulte, true);
    brisna::frmBrisna& v = StartIMappen();
    v.Mappetreruten().zqTree1()->setGoToPath(mappe_);
    // Hidden entries must be seen first, or their absence after OK would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return TreetViser(mappe_ + "/.gjemt"); }, 5000));
    ASSERT_TRUE(Rader(v.Faner().lsvRapportA(0)).contains(".skjult.txt"));

    bool uavkrysset = true;
    Tilpass([&](frmTilpass& t) {
        // Read before the click, and checked after the window has closed.
        uavkrysset = !t.chkGenSkjult()->Value();
        Klikk(t.chkGenSkjult());
        Klikk(t.cmdOk());
    });
    EXPECT_TRUE(uavkrysset);
    EXPECT_EQ(brisna::Les(innstilling::SkjulSkjulte), "False");
    EXPECT_FALSE(v.Mappetreruten().zqTree1()->ShowHidden());
    // The tree may finish its rebuild a moment after OK.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TreetViser(mappe_ + "/under"); }, 5000));
    // Tested only after the plain folder is back, since a half-built tree lacks the hidden folder
    // too.
    EXPECT_FALSE(TreetViser(mappe_ + "/.gjemt"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !Rader(v.Faner().lsvRapportA(0)).contains(".skjult.txt"); }, 5000));
    const QStringList rader = Rader(v.Faner().lsvRapportA(0));
    EXPECT_TRUE(rader.contains("synlig.txt"));
    // The awkward name does not count as hidden and has to survive the filter.
    EXPECT_TRUE(rader.contains(filejob_tests::HostileNames().first()));
}

TEST_F(frmTilpassTest, HideBoxesComeBackAndNothingIsStoredWhenTheWindowIsCancelled)
{
    StartIMappen();
    Tilpass([&](frmTilpass& t) {
        Klikk(t.chkGenSkjult());
        Klikk(t.chkGenSystem());
        Klikk(t.cmdAvbryt());
        // Both boxes start ticked and the clicks untick them. The handler still holds the window
        // after Cancel, so their return to ticked can be read here.
        EXPECT_TRUE(t.chkGenSkjult()->Value());
        EXPECT_TRUE(t.chkGenSystem()->Value());
    });
    EXPECT_EQ(brisna::Les(innstilling::SkjulSkjulte), "False");
    EXPECT_FALSE(vindu_->Mappetreruten().zqTree1()->ShowHidden());
}

// Runs one preview for each way of leaving without OK; the surface colour, the palette in force
// and the stored theme must all end as theme 0.
TEST_F(frmTilpassTest, ThemePreviewShowsAtOnceAndEveryCloseButOkTakesItBack)
{
    const struct {
        const char* hva;
        std::function<void(frmTilpass&)> lukk;
    } tilfeller[] = {
        {"Avbryt", [](frmTilpass& t) { Klikk(t.cmdAvbryt()); }},
        {"Esc", [](frmTilpass& t) { QTest::keyClick(&t, Qt::Key_Escape); }},
        {"close box", [](frmTilpass& t) { t.close(); }},
    };
    StartIMappen();
    const QColor blaa = Farge(Palett(0).TemaFormColorA);
    const QColor solvgra = Farge(Palett(1).TemaFormColorA);
    // With equal colours the checks below would pass without any preview.
    ASSERT_NE(blaa, solvgra);
    for (const auto& tilfelle : tilfeller) {
        QColor underVisning;
        bool knapperPa = false;
        Tilpass([&](frmTilpass& t) {
            t.cboTema()->setCurrentIndex(1);
            // Taken while the window is open, because the colour is already taken back when
            // Tilpass returns.
            underVisning = Hovedflate();
            knapperPa = t.cmdOk()->isEnabled() && t.cmdAvbryt()->isEnabled();
            tilfelle.lukk(t);
        });
        EXPECT_EQ(underVisning, solvgra) << tilfelle.hva;
        EXPECT_TRUE(knapperPa) << tilfelle.hva;
        EXPECT_EQ(Hovedflate(), blaa) << tilfelle.hva;
        EXPECT_EQ(brisna::FargeTemaPalettet().TemaFormColorA, Palett(0).TemaFormColorA) << tilfelle.hva;
        EXPECT_EQ(brisna::Les(innstilling::FargeTema), "0") << tilfelle.hva;
    }
}

TEST_F(frmTilpassTest, OkStoresAChangedThemeOnly)
{
    StartIMappen();
    Tilpass([&](frmTilpass& t) {
        // Going from 0 to 2 and back to 0 ends where it began, which OK must treat as no change.
        t.cboTema()->setCurrentIndex(2);
        t.cboTema()->setCurrentIndex(0);
        Klikk(t.cmdOk());
    });
    // Les is given a default of its own here. Getting "ikke lagret" back proves that the key was
    // never written, which reading "0" would not.
    EXPECT_TRUE(brisna::Les({"Tilpass", "FargeTema", "ikke lagret"}) == "ikke lagret");
    Tilpass([&](frmTilpass& t) {
        t.cboTema()->setCurrentIndex(2);
        Klikk(t.cmdOk());
    });
    EXPECT_EQ(brisna::Les(innstilling::FargeTema), "2");
    EXPECT_EQ(Tilstand().FargeTema, 2);
    EXPECT_EQ(Hovedflate(), Farge(Palett(2).TemaFormColorA));
}

TEST_F(frmTilpassTest, PicturesPerCycleAndGridTakeEffectAtOnceButAreStoredOnlyOnOk)
{
    // 150 is a value the list lacks, so the box opens with no row selected, and OK must not
    // replace the number.
    brisna::Lagre(innstilling::MaxThumbnails, QStringLiteral("150"));
    StartIMappen();
    int utenValg = 0;
    Tilpass([&](frmTilpass& t) {
        utenValg = t.cboThumb()->currentIndex();
        Klikk(t.cmdOk());
    });
    // A number the list does not offer is kept as it was.
    EXPECT_EQ(utenValg, -1);
    EXPECT_EQ(brisna::Les(innstilling::MaxThumbnails), "150");

    Tilpass([&](frmTilpass& t) {
        // The controls used next are on the second page, which is hidden until its head is
        // clicked.
        Klikk(t.chkFane(1));
        t.cboThumb()->setCurrentIndex(t.cboThumb()->findText("300"));
        Klikk(t.chkLines());
        Klikk(t.cmdAvbryt());
    });
    // Cancel does not take these two back: 300 and the grid stay in force while 150 and "False"
    // stay stored.
    EXPECT_EQ(Tilstand().MaxThumbnails, 300);
    EXPECT_TRUE(Tilstand().Ruter);
    EXPECT_EQ(brisna::Les(innstilling::MaxThumbnails), "150");
    EXPECT_EQ(brisna::Les(innstilling::Ruter), "False");

    // OK without touching anything must not store the values left in force by the cancelled visit.
    Tilpass([&](frmTilpass& t) { Klikk(t.cmdOk()); });
    EXPECT_EQ(brisna::Les(innstilling::MaxThumbnails), "150");
    EXPECT_EQ(brisna::Les(innstilling::Ruter), "False");
    Tilpass([&](frmTilpass& t) {
        Klikk(t.chkFane(1));
        t.cboThumb()->setCurrentIndex(t.cboThumb()->findText("1000"));
        Klikk(t.chkLines());
        Klikk(t.cmdOk());
    });
    EXPECT_EQ(brisna::Les(innstilling::MaxThumbnails), "1000");
    EXPECT_EQ(brisna::Les(innstilling::Ruter), "True");
}

// The cases run in order and build on each other: the third expects the folder that the second
// stored.
TEST_F(frmTilpassTest, CacheFolderComesFromThePickerAndIsStoredTrimmedWithATrailingSlash)
{
    StartIMappen();
    const struct {
        // " /x/c " loses its blanks and gains a slash, giving "/x/c/"; "/y/d/" already ends in one
        // and gets no second.
        QString valgt;
        QString lagret;
    } tilfeller[] = {
        {QStringLiteral(" /x/c "), QStringLiteral("/x/c/")},
        {QStringLiteral("/y/d/"), QStringLiteral("/y/d/")},
        // The picker cancelled: the folder shown stays.
        {QString(), QStringLiteral("/y/d/")},
    };
    for (const auto& t : tilfeller) {
        QString startmappe;
        // Stands in for the folder picker. ValgtMappe carries the start folder in and the choice
        // out, and an empty choice means cancelled. It is set anew each round because it captures
        // that round's variables.
        Vinduer().Katalog.apne = [&](brisna::iHovedvindu&) {
            startmappe = Tilstand().ValgtMappe;
            Tilstand().ValgtMappe = t.valgt;
        };
        // Read before the window opens; the picker must be started in this folder.
        const QString forrige = Tilstand().MinibildeMappe;
        Tilpass([&](frmTilpass& v) {
            Klikk(v.chkFane(1));
            EXPECT_TRUE(v.zqbEditPath()->isEnabled());
            Klikk(v.zqbEditPath());
            Klikk(v.cmdOk());
        });
        EXPECT_EQ(startmappe, forrige) << t.valgt.toStdString();
        EXPECT_EQ(brisna::Les(innstilling::ZOLK_DefaultFolder()), t.lagret) << t.valgt.toStdString();
        EXPECT_EQ(Tilstand().MinibildeMappe, t.lagret);
    }
}

// A switch changed by a mouse release makes OK refresh the lists; changed otherwise it is
// stored and takes effect in the lists at their next refresh. Local folder names and the
// decimals refresh them in any case.
TEST_F(frmTilpassTest, SwitchesAreStoredAndTheListsTakeThemWhenAChoiceAsksForIt)
{
    brisna::frmBrisna& v = StartIMappen();
    // forventet tells whether the list has followed by the time OK returns, and lagretType what
    // the type text switch must have stored. The decimals case leaves that switch alone, hence
    // "False".
    const struct {
        const char* hva;
        std::function<void(frmTilpass&)> endre;
        std::function<bool()> listenFulgte;
        bool forventet;
        const char* lagretType;
    } tilfeller[] = {
        {"type text by keyboard", [](frmTilpass& t) { t.zqck1(0)->setValue(true); },
         [&] { return v.Faner().lsvRapportA(0)->ShowFileType(); }, false, "True"},
        {"type text by mouse", [](frmTilpass& t) { Klikk(t.zqck1(0)); },
         [&] { return v.Faner().lsvRapportA(0)->ShowFileType(); }, true, "True"},
        {"decimals", [](frmTilpass& t) { t.cboFilDesimaler()->setCurrentIndex(0); },
         [&] { return v.Faner().lsvRapportA(0)->FileDecimals() == 0; }, true, "False"},
    };
    for (const auto& t : tilfeller) {
        // Storage, the state in force and the list are all put back. Otherwise the first case
        // would leave the switch on, and the mouse click in the second would turn it off.
        brisna::LagreBool(innstilling::LangFiltypeBeskrivelse, false);
        Tilstand().LangFiltypeBeskrivelse = false;
        v.Faner().lsvRapportA(0)->setShowFileType(false);
        Tilpass([&](frmTilpass& vindu) {
            t.endre(vindu);
            Klikk(vindu.cmdOk());
        });
        EXPECT_EQ(t.listenFulgte(), t.forventet) << t.hva;
        EXPECT_EQ(brisna::Les(innstilling::LangFiltypeBeskrivelse), t.lagretType) << t.hva;
    }
    EXPECT_EQ(brisna::Les(innstilling::FilDesimaler), "0");
}

TEST_F(frmTilpassTest, SwitchesShowTheOptionsInForceAndTheListScrollsAPixelAStep)
{
    StartIMappen();
    // Set in the running state only, not stored, so the switches can match only if the window
    // reads what is in force.
    Tilstand().OpenLastPath = false;
    Tilstand().VisLokaleMappenavn = true;
    Tilpass([&](frmTilpass& t) {
        EXPECT_EQ(t.zqck1(2)->Caption(), "Start Brisna i sist brukte mappe.");
        EXPECT_FALSE(t.zqck1(2)->Value());
        EXPECT_TRUE(t.zqck1(4)->Value());
        ASSERT_TRUE(t.vsc1()->isVisible());
        // With a range of 0 the position check below would hold without any scrolling.
        ASSERT_GT(t.vsc1()->maximum(), 0);
        t.vsc1()->setValue(t.vsc1()->maximum());
        // One step is one pixel upwards: a maximum of 40 puts the panel at y = -40.
        EXPECT_EQ(t.zqsbDiverse()->y(), -t.vsc1()->maximum());
        // At the bottom of the list the last switch is in view.
        const QWidget* vindu = t.zqsbDiverse()->parentWidget();
        // Maps the lower edge of the last switch into the visible frame; a range too short would
        // leave it below the frame.
        EXPECT_LE(t.zqck1(4)->mapTo(vindu, QPoint(0, t.zqck1(4)->height())).y(), vindu->height());
        Klikk(t.cmdAvbryt());
    });
}

TEST_F(frmTilpassTest, HelpOpensTheOptionsPageModallyOverTheWindow)
{
    StartIMappen();
    QStringList sider;
    // Replaces the help window with a log that adds " modal" and " eid" to the page, so one string
    // comparison covers the page, the modality and the owner.
    Vinduer().Hjelp.apne = [&](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        sider << b.side + (b.modal ? " modal" : "") +
                     (b.eier != nullptr && b.eier->objectName() == "frmTilpass" ? " eid" : "");
    };
    Tilpass([&](frmTilpass& t) {
        QTest::keyClick(&t, Qt::Key_F1);
        Klikk(t.cmdHjelp());
        Klikk(t.cmdAvbryt());
    });
    const QString side = Tilstand().HlpMappe + "Tilpass.rtf modal eid";
    // Two equal entries: one from F1 and one from the button.
    EXPECT_EQ(sider, QStringList({side, side}));
}

TEST_F(frmTilpassTest, TabHeadsShowOnePageAtATime)
{
    StartIMappen();
    Tilpass([&](frmTilpass& t) {
        EXPECT_TRUE(t.shbBoks(0)->isVisible());
        EXPECT_FALSE(t.shbBoks(1)->isVisible());
        // Both pages fill the same rectangle, so changing the tab swaps the contents without
        // moving anything.
        EXPECT_EQ(t.shbBoks(1)->geometry(), t.shbBoks(0)->geometry());
        Klikk(t.chkFane(1));
        EXPECT_FALSE(t.shbBoks(0)->isVisible());
        EXPECT_TRUE(t.shbBoks(1)->isVisible() && t.shbBoks(1)->isEnabled());
        EXPECT_TRUE(t.chkFane(1)->Value());
        EXPECT_FALSE(t.chkFane(0)->Value());
        Klikk(t.cmdAvbryt());
    });
}

} // namespace
