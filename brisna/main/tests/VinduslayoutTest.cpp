/*
 * Opens the program's windows one after another and fails with a description when a control breaks
 * a layout rule that no exemption covers. Windows with an opener run through one table and
 * Kontroller, which measures a modal dialog inside its run and a modeless window once its opener
 * has returned. The main window is measured directly, as the fixture has already opened it, while
 * the full-screen view and the windows without an opener are measured at a single size. An
 * exemption names one control, one reason and one rule, so the other rules still hold for that
 * control.
 */
#include "brisna/core/frmTooltip.h"
#include "brisna/core/modInputBox.h"
#include "brisna/main/frmOppstart.h"
#include "brisna/main/tests/Filkommandostart.h"
#include "brisna/main/tests/Vindusapning.h"

#include "controls/testing/ToolStripReach.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/testing/OffscreenNotices.h"

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

using brisna::Tilstand;
using brisna_test::Av;
using brisna_test::Vindusapning;
using testing_support::Describe;
using testing_support::LayoutExemption;
using testing_support::LayoutFault;
using testing_support::LayoutFaultsAtDefaultAndMinimumSize;
using testing_support::LayoutRules;
using Regel = LayoutExemption::Rule;

// What a window lays over its siblings by design.
LayoutExemption Unntak(const char* kontroll, const char* grunn, Regel regel)
{
    // Both texts are decoded as UTF-8, so a reason may hold letters such as the "Å" in the one for
    // cmdApne.
    return {QString::fromUtf8(kontroll), QString::fromUtf8(grunn), regel};
}

// What the main window lays over its siblings by design.
const QList<LayoutExemption> kHovedvinduUnntak = {
    Unntak("shbFileBox", "the file box starts on the tab strip's last pixel row, as the layout lays it",
           Regel::Overlap),
    Unntak("fokusramme", "the focus frame is drawn round the active list", Regel::Overlap),
};

// The controls navn(0) to navn(antall - 1), laid over their siblings for one reason.
QList<LayoutExemption> Overlagte(const char* navn, int antall, const char* grunn)
{
    // Overlagte("chkMerk", 2, ...) gives exemptions for "chkMerk(0)" and "chkMerk(1)", the form of
    // object name the tests look up. An antall of 0 gives an empty list.
    QList<LayoutExemption> unntak;
    for (int i = 0; i < antall; ++i)
        unntak << LayoutExemption{QStringLiteral("%1(%2)").arg(QString::fromUtf8(navn)).arg(i),
                                  QString::fromUtf8(grunn), Regel::Overlap};
    return unntak;
}

// Each page of a window of tabs lies on the others; only the current one is enabled.
QList<LayoutExemption> Sider(const char* navn, int antall)
{
    // The exemption covers overlap only, so the contents of a page are still checked. antall has
    // to cover all the pages: with 4, "shbBoks(0)" to "shbBoks(3)" are exempt and a page
    // "shbBoks(4)" would be reported.
    return Overlagte(navn, antall, "the tab pages lie on one another");
}

// gtest builds a new fixture for each test, so a tab opened or a size set on vindu_ in one test
// does not reach the next.
class VinduslayoutTest : public brisna_test::Filkommandostart {
protected:
    void SetUp() override
    {
        Filkommandostart::SetUp();
        // The tests read bilder_[0] and bilder_[1], so the start has to give at least two names.
        bilder_ = StartIBilder(QStringLiteral("c.txt"));
    }

    // Opens the window through its opener and checks it while it is open; a modal window is
    // checked inside its run, a modeless one after the opener returns. The window is closed
    // again through the opener.
    QList<LayoutFault> Kontroller(const Vindusapning& apner, bool modal, const QList<LayoutExemption>& unntak)
    {
        // Filled either by the answer below or by the modeless branch, and returned empty when the
        // window has no faults.
        QList<LayoutFault> feil;
        platform::ScopedDialogAnswerer svar;
        // The answer has to be queued before the opener is called, because a modal opener does not
        // return until its dialog has ended. Capturing feil and unntak by reference works since
        // the run is over before this method returns.
        if (modal)
            svar->answerExec([&feil, &unntak](QDialog& dialog) {
                feil = LayoutFaultsAtDefaultAndMinimumSize(dialog, unntak, LayoutRules::Everything);
                // Ends the dialog's run as a cancel, after the measuring, so that the opener
                // returns and nothing in the window is confirmed.
                dialog.done(QDialog::Rejected);
            });
        // Av leaves apne empty when the opener is not filled. Calling it then throws
        // std::bad_function_call, so such a row ends the test here instead of being skipped.
        apner.apne(vindu_->Hovedvindu());
        if (!modal) {
            QWidget* vindu = apner.lukker->vindu();
            // A missing window is recorded without stopping, so the table goes on to its next row.
            // feil stays empty in that case and the failure comes from this line alone.
            EXPECT_NE(vindu, nullptr);
            if (vindu != nullptr)
                feil = LayoutFaultsAtDefaultAndMinimumSize(*vindu, unntak, LayoutRules::Everything);
            apner.lukker->LukkOmApen();
            // A window released with deleteLater goes only when its deferred delete event is
            // handled, and no event loop runs between the rows. Sending these events now keeps a
            // closed window from living on while the next one is measured.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // An answer left over means that a row marked modal opened its window without running it
        // as a dialog. For a modeless row nothing was queued above.
        EXPECT_EQ(svar->remaining(), 0) << "the window ran modally: " << modal;
        return feil;
    }

    // The names StartIBilder gave, used to fill the requests of the openers that need files.
    QStringList bilder_;
    testing_support::QuietOffscreenNotices stille_;
};

TEST_F(VinduslayoutTest, TheMainWindowsControlsLieInsideItAtTheDefaultAndTheMinimumSize)
{
    // The result is a list of all the faults found, so one run reports every misplaced control and
    // not just the first.
    const auto feil =
        LayoutFaultsAtDefaultAndMinimumSize(*vindu_, kHovedvinduUnntak, LayoutRules::Everything);
    EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
}

// At its minimum size the window keeps every tool bar button in reach:
// the last ones give way to the rotating picture and are offered by the overflow button.
TEST_F(VinduslayoutTest, EveryToolBarButtonOfTheMainWindowIsInReachAtItsMinimumSize)
{
    // The layout has to settle after the resize, or the geometry read below could still belong to
    // the larger size.
    vindu_->resize(vindu_->minimumSize());
    testing_support::SettleLayout();
    auto* bar = vindu_->findChild<QWidget*>(QStringLiteral("shbTopp"));
    const auto* roter = vindu_->findChild<QWidget*>(QStringLiteral("zqbRoter"));
    ASSERT_TRUE(bar != nullptr && roter != nullptr);
    QList<QWidget*> knapper;
    // The thirteen buttons are "zqbTopp(0)" to "zqbTopp(12)". findChild gives nullptr for a name
    // it does not find, which the next assertion catches before a button is used.
    for (int i = 0; i < 13; ++i)
        knapper << vindu_->findChild<QWidget*>(QStringLiteral("zqbTopp(%1)").arg(i));
    ASSERT_FALSE(knapper.contains(nullptr));
    EXPECT_TRUE(tool_strip_reach::EveryControlReachable(*vindu_, *bar, knapper));
    // A button that is not visible is left out, since its geometry may still cross the picture
    // although nothing is drawn there. geometry() is relative to the parent, so the comparison
    // rests on the buttons and zqbRoter having the same parent.
    for (const QWidget* knapp : knapper)
        EXPECT_FALSE(knapp->isVisible() && knapp->geometry().intersects(roter->geometry()))
            << knapp->objectName().toStdString();
}

// At the window's minimum size the search tab's pattern box still shows a usual pattern whole.
TEST_F(VinduslayoutTest, TheSearchPatternBoxShowsAPatternAtTheMinimumSize)
{
    // The search tab is opened before the window shrinks, so that its pattern box is laid out for
    // the minimum size.
    vindu_->Faner().FaneNy(1, {}, true, false);
    vindu_->resize(vindu_->minimumSize());
    testing_support::SettleLayout();
    auto* monster = vindu_->findChild<QComboBox*>(QStringLiteral("cboSok"));
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(monster->isVisible());
    // The style is asked for the edit field because the box's full width also holds the frame and
    // the arrow. initFrom copies only the general widget state, so editable has to be set by hand
    // for the style to measure the right kind of box.
    QStyleOptionComboBox valg;
    valg.initFrom(monster);
    valg.editable = monster->isEditable();
    const QRect felt =
        monster->style()->subControlRect(QStyle::CC_ComboBox, &valg, QStyle::SC_ComboBoxEditField, monster);
    EXPECT_GE(felt.width(), monster->fontMetrics().horizontalAdvance(QStringLiteral("*.jpg;*.png")))
        << "the pattern box is " << monster->width() << " pixels wide";
}

// The criteria panel waits hidden until "Avansert" shows it over the search tab's list.
TEST_F(VinduslayoutTest, TheSearchCriteriaPanelIsDrawnWholeAtTheDefaultAndTheMinimumSize)
{
    vindu_->Faner().FaneNy(1, {}, true, false);
    auto* avansert = vindu_->findChild<QWidget*>(QStringLiteral("zqbSok(1)"));
    ASSERT_NE(avansert, nullptr);
    // The click lands 5 pixels in from the button's left edge at half its height: on a button 24
    // pixels high, at (5, 12).
    QTest::mouseClick(avansert, Qt::LeftButton, {}, QPoint(5, avansert->height() / 2));
    auto* panel = vindu_->findChild<QWidget*>(QStringLiteral("shbSeekBox"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisibleTo(vindu_.get()));
    // The sum is a new list, so kHovedvinduUnntak stays as it is for the other tests. Lifting the
    // Contents rule for shbFane2 also lifts it for the active tab's head, which is why that head
    // is measured by hand at the end.
    const QList<LayoutExemption> unntak =
        kHovedvinduUnntak +
        QList<LayoutExemption>{
            Unntak("shbSeekBox", "the criteria panel floats over the tool bar and the list", Regel::Overlap),
            Unntak("lsvRapportA(1)", "the tabs' lists lie on one another, the active one on top",
                   Regel::Overlap),
            Unntak("shbFane2",
                   "the tab heads scroll under the strip's window; the active one is checked below",
                   Regel::Contents)};
    const auto feil = LayoutFaultsAtDefaultAndMinimumSize(*vindu_, unntak, LayoutRules::Everything);
    EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    // Left at the minimum size: the new search tab's head is whole in the strip's window.
    const auto* strimmel = vindu_->findChild<QWidget*>(QStringLiteral("shbFane2"));
    const auto* hode = vindu_->findChild<QWidget*>(QStringLiteral("chkFaneA(1)"));
    ASSERT_TRUE(strimmel != nullptr && hode != nullptr);
    // The head's corner is translated into the strip's coordinates, as the head need not be a
    // direct child of the strip. In a strip 300 pixels wide, a head 60 wide at x 250 would reach
    // column 309 and fail, since the last column is 299.
    const QRect synlig(hode->mapTo(strimmel, QPoint(0, 0)), hode->size());
    EXPECT_TRUE(strimmel->rect().contains(synlig))
        << synlig.x() << " " << synlig.width() << " in " << strimmel->width();
}

TEST_F(VinduslayoutTest, EveryWindowTheOpenersOpenHasItsControlsInsideIt)
{
    brisna::BrisnaVinduer& v = brisna::Vinduer();
    // Av looks at whether an opener is filled when its row is built, and keeps a reference to it,
    // so the openers must be filled before this table and stay in place while it is used. modal
    // has to match how the window really runs, as it decides where Kontroller measures.
    const struct {
        const char* navn;
        Vindusapning apner;
        bool modal;
        QList<LayoutExemption> unntak;
    } vinduer[] = {
        {"Forhandsvisning", Av(v.Forhandsvisning), false, {}},
        {"Lysbildevisning", Av(v.Lysbildevisning), false, {}},
        {"Bildeoversikt",
         Av(v.Bildeoversikt),
         false,
         {Unntak("shp1", "the red frame marks the active thumbnail by lying over it", Regel::Overlap)}},
        {"Konverter", Av(v.Konverter), true, {}},
        {"Sammenligning", Av(v.Sammenligning), false,
         Overlagte("chkMerk", 2,
                   "each picture's check box with its file name lies on the picture's lower edge")},
        {"Ikonviser", Av(v.Ikonviser), false, {}},
        {"KopierFlytt", Av(v.KopierFlytt, brisna::KopiBestilling{bilder_}), false, {}},
        {"Slett",
         Av(v.Slett, brisna::SlettForesporsel{bilder_[0], 1}),
         true,
         {Unntak("shbStatus", "the status line names the file in full", Regel::Text)}},
        {"Egenskaper", Av(v.Egenskaper), false, Sider("shbBoks", 4)},
        {"Masseomdoping", Av(v.Masseomdoping), true,
         Sider("shbBoks", 8) << Unntak("cmdHjelp",
                                       "the help button stands on the panel's last pixel row, where the "
                                       "window places it",
                                       Regel::Overlap)},
        {"Zip", Av(v.Zip, brisna::ZipBestilling{}), true, {}},
        {"Mail", Av(v.Mail), true, Sider("shbBoks", 3)},
        {"Utvalgsliste",
         Av(v.Utvalgsliste),
         false,
         {Unntak("cmdApne",
                 "the ring of \"Å\" reaches one row above the caption's line, which the button shows: the "
                 "caption is not clipped to its line",
                 Regel::Text)}},
        {"UtvalgLagre", Av(v.UtvalgLagre), true, {}},
        {"Hjelp", Av(v.Hjelp, brisna::HjelpBestilling{}), false, {}},
        {"Mediaspiller", Av(v.Mediaspiller), false, {}},
        {"Utskriftsvalg",
         Av(v.Utskriftsvalg),
         true,
         {Unntak("pic1", "the sample picture lies on the sheet it shows", Regel::Overlap)}},
        {"Diskoversikt", Av(v.Diskoversikt), true, {}},
        {"Systeminformasjon", Av(v.Systeminformasjon), true, {}},
        {"Tilpass",
         Av(v.Tilpass),
         true,
         {Unntak("Shape1", "the frame is drawn round the two hide boxes under their heading",
                 Regel::Overlap)}},
        {"Om",
         Av(v.Om),
         true,
         {Unntak("zqtLogo", "the logo stands on the white name band at its left", Regel::Overlap)}},
        {"Katalog",
         Av(v.Katalog),
         true,
         {Unntak("zqbKatalog(0)",
                 "the two buttons keep their place at the header's right end; at the narrowest the first "
                 "touches the centred title's last pixel",
                 Regel::Overlap)}},
    };
    for (const auto& vindu : vinduer) {
        // Puts the row's name on the failures raised inside Kontroller as well as on the one
        // below.
        SCOPED_TRACE(vindu.navn);
        const auto feil = Kontroller(vindu.apner, vindu.modal, vindu.unntak);
        EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    }
}

// The windows Brisna shows by other ways than its openers: the input box, the splash while
// the program starts and the window that follows a drag. They have one size each.
TEST_F(VinduslayoutTest, TheWindowsShownBesideTheOpenersHaveTheirControlsInsideThem)
{
    // Measures the window as it stands, without showing or resizing it, so each caller has to show
    // it first. The one exemption list serves all three windows.
    const auto sjekk = [](const QWidget& vindu) {
        const QList<LayoutExemption> unntak = {
            Unntak("lblPrompt", "the prompt stands in its coloured band", Regel::Overlap),
            Unntak("imgLogo",
                   "the title's box starts just inside the logo's square; the centred name stands clear",
                   Regel::Overlap),
        };
        return testing_support::ControlsOutsideTheirParents(vindu, unntak, LayoutRules::Everything);
    };
    {
        SCOPED_TRACE("frmInputBox");
        platform::ScopedDialogAnswerer svar;
        QList<LayoutFault> feil;
        // VisInputBox returns only after the dialog has ended, so the check has to sit in the
        // queued answer, and feil is complete when the call is over.
        svar->answerExec([&](QDialog& dialog) {
            dialog.show();
            testing_support::SettleLayout();
            feil = sjekk(dialog);
            dialog.done(QDialog::Rejected);
        });
        int venstre = -1;
        int topp = -1;
        brisna::VisInputBox(QStringLiteral("Skriv inn navnet på den nye favorittgruppen:"),
                            QStringLiteral("Ny gruppe"), QStringLiteral("Gruppe 1"), venstre, topp);
        EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    }
    {
        SCOPED_TRACE("frmOppstart");
        // The QPointer turns null if the splash is deleted elsewhere, and the delete at the end
        // then does nothing.
        QPointer<brisna::frmOppstart> splash = new brisna::frmOppstart({});
        splash->show();
        const auto feil = sjekk(*splash);
        EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
        delete splash.data();
    }
    {
        SCOPED_TRACE("frmTooltip");
        // The shared state is filled before the window is made, so its two paths and the text line
        // are in place when it opens.
        Tilstand().Filbuffer = {bilder_[0], bilder_[1], QStringLiteral("2 elementer     ")};
        brisna::frmTooltip::Vis();
        brisna::frmTooltip* vindu = brisna::frmTooltip::Apent();
        ASSERT_NE(vindu, nullptr);
        testing_support::SettleLayout();
        const auto feil = sjekk(*vindu);
        EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
        brisna::frmTooltip::Lukk();
    }
}

// The single-image full-screen view fills the screen and has no size of its own to shrink to.
TEST_F(VinduslayoutTest, TheFullScreenViewHasItsControlsInsideIt)
{
    // This opener is left out of the table above because Kontroller would also measure the window
    // at a minimum size.
    const auto& apner = brisna::Vinduer().Fullskjerm;
    apner.apne(vindu_->Hovedvindu(), {bilder_[0]});
    QWidget* vindu = apner.vindu();
    ASSERT_NE(vindu, nullptr);
    testing_support::SettleLayout();
    const auto feil = testing_support::ControlsOutsideTheirParents(*vindu, {}, LayoutRules::Everything);
    EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    // A fault recorded above does not stop the test, so the view is closed through its opener in
    // that case too.
    apner.LukkOmApen();
}

} // namespace
