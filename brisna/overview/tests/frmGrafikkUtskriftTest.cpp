/*
 * Drives the window for picture printing choices through its registered opener and checks what it
 * shows, what it stores and what reaches the paper. The choices travel through the shared
 * Tilstand: SettValg writes them before an opening, the window loads them, and Valg reads them
 * back afterwards. Apne queues a handler that works the dialog while it is open. The last test
 * runs the whole picture print into a PDF instead and measures the page.
 */
#include "brisna/overview/frmGrafikkUtskrift.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"

#include "controls/zqCheckBox.h"
#include "platform/print/VbPrinter.h"
#include "platform/testing/PdfReader.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QFrame>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brisna::Tilstand;

class frmGrafikkUtskriftTest : public testing_support::TempHome {
protected:
    // The state, colour theme, printer and window openers are shared by the whole process, so they
    // are put back to a known start before the real opener is registered.
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::FargeTemaSett(0);
        platform::PrinterReset();
        brisna::Vinduer().Utskriftsvalg = brisna::GrafikkUtskriftApner();
    }
    void TearDown() override
    {
        // Drops the openers, among them the help lambda that holds references to locals of a test
        // that has ended.
        brisna::Vinduer() = brisna::BrisnaVinduer();
        platform::PrinterReset();
        TempHome::TearDown();
    }

    // Opens the window through its opener and lets `arbeid` work it, shown, as the user would.
    void Apne(const std::function<void(QDialog&)>& arbeid)
    {
        platform::ScopedDialogAnswerer svar;
        // Queued before the opener is called, because the opener does not return until the dialog
        // has been answered. The window is shown here since the handler stands in for the user's
        // part of exec.
        svar->answerExec([&](QDialog& vindu) {
            vindu.show();
            arbeid(vindu);
        });
        brisna::Vinduer().Utskriftsvalg.apne(hoved_);
        EXPECT_EQ(svar->unanswered(), 0);
    }

    static void Klikk(QDialog& vindu, const char* navn)
    {
        QWidget* kontroll = vindu.findChild<QWidget*>(QString::fromLatin1(navn));
        // The assertion leaves this helper alone; the calling test goes on after a wrong name.
        ASSERT_NE(kontroll, nullptr) << navn;
        QTest::mouseClick(kontroll, Qt::LeftButton, {}, kontroll->rect().center());
    }

    static bool Verdi(QDialog& vindu, const char* navn)
    {
        // The lookup is used unchecked, so the name must belong to a zqCheckBox in the window; the
        // option buttons are read this way too.
        return vindu.findChild<zqCheckBox*>(QString::fromLatin1(navn))->Value();
    }

    static void SettValg(qint16 retning, bool tilpass, bool midtstill, bool ramme)
    {
        Tilstand().UtskriftRetning = retning;
        Tilstand().UtskriftTilpass = tilpass;
        Tilstand().UtskriftMidtstill = midtstill;
        Tilstand().UtskriftRamme = ramme;
    }

    // The orientation, fit, centre, frame and the stop of the run.
    using Utskriftsvalg = std::tuple<qint16, bool, bool, bool, bool>;
    // Gathers the choices in one tuple, so that a single comparison also shows that the other
    // values did not change.
    static Utskriftsvalg Valg()
    {
        const brisna::BrisnaTilstand& t = Tilstand();
        return {t.UtskriftRetning, t.UtskriftTilpass, t.UtskriftMidtstill, t.UtskriftRamme, t.UtskriftAvbryt};
    }

    brisna_test::FalskHovedvindu hoved_;
};

struct Eksempel {
    // A sum of the choices: 1 for fit, 2 for frame, 4 for centre. Thus 5 is a fitted, centred
    // picture without a frame.
    int s;
    int venstre, topp, bredde, hoyde; // twips within the picture panel
    bool ramme;
};

// Each sample state, loaded from the options and reached by clicking the boxes, puts the
// sample picture where the sheet shows it.
TEST_F(frmGrafikkUtskriftTest, TheSamplePictureFollowsFitFrameAndCentre)
{
    // The frame moves nothing: rows 2 and 0 differ in the flag alone. Fit enlarges 330 by 225 to
    // 495 by 345. Centring shifts the small picture both ways, from 645, 315 to 720, 495, but the
    // fitted one just down, from 315 to 435.
    const Eksempel tabell[] = {
        {0, 645, 315, 330, 225, false}, {1, 645, 315, 495, 345, false}, {2, 645, 315, 330, 225, true},
        {3, 645, 315, 495, 345, true},  {4, 720, 495, 330, 225, false}, {5, 645, 435, 495, 345, false},
        {6, 720, 495, 330, 225, true},  {7, 645, 435, 495, 345, true},
    };
    const auto sjekk = [](QDialog& vindu, const Eksempel& e, const char* hvordan) {
        const auto* pic1 = vindu.findChild<QFrame*>(QStringLiteral("pic1"));
        const QRect forventet(platform::TwipsToPixels(e.venstre), platform::TwipsToPixels(e.topp),
                              platform::TwipsToPixels(e.bredde), platform::TwipsToPixels(e.hoyde));
        EXPECT_EQ(static_cast<brisna::frmGrafikkUtskrift&>(vindu).Eksempel(), e.s) << hvordan;
        EXPECT_EQ(pic1->geometry(), forventet) << hvordan << " s=" << e.s;
        EXPECT_EQ(pic1->frameShape() == QFrame::Box, e.ramme) << hvordan << " s=" << e.s;
        // A child counts as visible only when its window is shown, which Apne sees to.
        EXPECT_TRUE(pic1->isVisible());
    };
    for (const Eksempel& e : tabell) {
        // Takes the sum apart: 6 is 4 + 2, so centre and frame are on and fit is off.
        SettValg(0, (e.s & 1) != 0, (e.s & 4) != 0, (e.s & 2) != 0);
        Apne([&](QDialog& vindu) { sjekk(vindu, e, "loaded"); });
        // The clicks toggle the boxes, so this second way to the same state must start with them
        // off.
        SettValg(0, false, false, false);
        Apne([&](QDialog& vindu) {
            if (e.s & 1)
                Klikk(vindu, "chkTilpassTilArket");
            if (e.s & 2)
                Klikk(vindu, "chkRamme");
            if (e.s & 4)
                Klikk(vindu, "chkMidtplasser");
            sjekk(vindu, e, "clicked");
        });
    }
}

// OK keeps the choices for the run: the next opening shows them; closing the window with its
// close box changes nothing and does not stop the print.
TEST_F(frmGrafikkUtskriftTest, ASecondOpeningShowsTheChoicesLastConfirmed)
{
    Apne([](QDialog& vindu) {
        EXPECT_TRUE(Verdi(vindu, "optAuto"));
        Klikk(vindu, "optLiggende");
        Klikk(vindu, "chkTilpassTilArket");
        Klikk(vindu, "chkRamme");
        Klikk(vindu, "cmdOk");
    });
    EXPECT_EQ(Valg(), (Utskriftsvalg{2, true, false, true, false}));
    Apne([](QDialog& vindu) {
        EXPECT_TRUE(Verdi(vindu, "optLiggende"));
        EXPECT_FALSE(Verdi(vindu, "optAuto"));
        EXPECT_TRUE(Verdi(vindu, "chkTilpassTilArket"));
        EXPECT_TRUE(Verdi(vindu, "chkRamme"));
        EXPECT_FALSE(Verdi(vindu, "chkMidtplasser"));
        // Fit (1) and frame (2) make sample 3.
        EXPECT_EQ(static_cast<brisna::frmGrafikkUtskrift&>(vindu).Eksempel(), 3);
        Klikk(vindu, "optStaende");
        Klikk(vindu, "chkMidtplasser");
        vindu.close();
    });
    EXPECT_EQ(Valg(), (Utskriftsvalg{2, true, false, true, false}));
}

TEST_F(frmGrafikkUtskriftTest, AvbrytKeepsTheOptionsAndStopsTheRun)
{
    SettValg(1, false, true, false);
    Apne([](QDialog& vindu) {
        EXPECT_TRUE(Verdi(vindu, "optStaende"));
        Klikk(vindu, "optAuto");
        Klikk(vindu, "chkTilpassTilArket");
        Klikk(vindu, "chkMidtplasser");
        Klikk(vindu, "cmdAvbryt");
    });
    // The clicks would have given 0, true, false; the stored choices stay and just the stop flag
    // turns true.
    EXPECT_EQ(Valg(), (Utskriftsvalg{1, false, true, false, true}));
}

// The help page opens modally over the window, from the button and from F1 anywhere in it.
TEST_F(frmGrafikkUtskriftTest, HelpOpensItsPageModally)
{
    Tilstand().HlpMappe = QStringLiteral("/hjelp/");
    QStringList sider;
    QList<QWidget*> eiere;
    brisna::Vinduer().Hjelp.apne = [&](brisna::iHovedvindu&, const brisna::HjelpBestilling& hjelp) {
        EXPECT_TRUE(hjelp.modal);
        sider.append(hjelp.side);
        eiere.append(hjelp.eier);
    };
    // Kept beyond the life of the window, but merely as an address to compare with the recorded
    // owners.
    QWidget* vinduet = nullptr;
    Apne([&](QDialog& vindu) {
        vinduet = &vindu;
        Klikk(vindu, "cmdHjelp");
        QTest::keyClick(vindu.findChild<QWidget*>(QStringLiteral("chkRamme")), Qt::Key_F1);
    });
    EXPECT_EQ(sider, QStringList(2, QStringLiteral("/hjelp/Grafikkutskrift.rtf")));
    EXPECT_EQ(eiere, QList<QWidget*>(2, vinduet));
}

// The window between the print dialog and the print: its orientation reaches the paper, and
// Avbryt prints nothing.
TEST_F(frmGrafikkUtskriftTest, ThePictureprintTakesTheWindowsChoices)
{
    // A square picture favours neither orientation, so the shape of the page must come from the
    // button clicked.
    QImage bilde(400, 400, QImage::Format_RGB32);
    bilde.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bilde.save(&buffer, "PNG");
    const QString fil = writeFile(QStringLiteral("kvadrat.png"), png);
    const QString pdf = path(QStringLiteral("ut/bilde.pdf"));
    for (const char* knapp : {"optStaende", "optLiggende", "cmdAvbryt"}) {
        // Removes the page of the round before; otherwise the check that Avbryt leaves no file
        // would find the old one.
        QFile::remove(pdf);
        platform::ScopedDialogAnswerer svar;
        // Two dialogs come in this order: the print dialog, which sends the output to the PDF,
        // then the window with the choices.
        svar->answerPrint(testing_support::PrintToPdf(pdf));
        svar->answerExec([&](QDialog& vindu) {
            vindu.show();
            Klikk(vindu, knapp);
            if (QByteArray(knapp) != "cmdAvbryt")
                Klikk(vindu, "cmdOk");
        });
        brisna::SkrivUtBilder(hoved_, nullptr, {fil});
        EXPECT_EQ(svar->unanswered(), 0) << knapp;
        if (QByteArray(knapp) == "cmdAvbryt") {
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        const QList<QSizeF> sider = testing_support::PdfPageSizes(pdf);
        ASSERT_EQ(sider.size(), 1) << knapp;
        EXPECT_EQ(sider[0].width() > sider[0].height(), QByteArray(knapp) == "optLiggende") << knapp;
    }
    // The last round ended with Avbryt, which sets this flag in the window, so the print run must
    // have cleared it again.
    EXPECT_FALSE(Tilstand().UtskriftAvbryt);
}

} // namespace
