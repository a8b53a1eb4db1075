#include "brisna/overview/frmOversikt.h"
#include "brisna/overview/tests/OversiktFixtur.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "common/Minibildebuffer.h"
#include "controls/filelist/zqFileList.h"
#include "controls/testing/ToolStripReach.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/NestedDoEvents.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <array>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_oversikt_test {

namespace {

using brisna::frmOversikt;

const QString Slettet = QStringLiteral("**** slettet/flyttet ****");

class frmOversiktTest : public oversikt_test::OversiktFixtur {};

// The thumbnails in the first row of the grid.
int ForsteRad(frmOversikt& vindu)
{
    int antall = 0;
    for (int i = 0; i < vindu.Cellene().AntallCeller(); ++i)
        antall += vindu.Cellene().Tittel(i)->y() == vindu.Cellene().Tittel(0)->y() ? 1 : 0;
    return antall;
}

// Pages of MaxThumbnails: "Neste" while images follow the page, "Første" after a step.
TEST_F(frmOversiktTest, PagesFollowTheListInStepsOfAHundred)
{
    const struct {
        int antall;
        QList<int> sider;
    } tilfeller[] = {{250, {100, 100, 50}}, {101, {100, 1}}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.antall);
        QDir(path(QStringLiteral("bilder"))).removeRecursively();
        const QStringList filer = Bilder(t.antall);
        frmOversikt& vindu = Apne(filer);
        int start = 1;
        for (int side = 0; side < t.sider.size(); ++side) {
            if (side > 0)
                vindu.Knapp(QStringLiteral("neste"));
            const bool siste = side + 1 == t.sider.size();
            EXPECT_EQ(vindu.Leseren().SideAntall(), t.sider[side]);
            EXPECT_EQ(vindu.Cellene().AntallCeller(), t.sider[side]);
            EXPECT_EQ(vindu.Leseren().StartNr(), start);
            EXPECT_EQ(vindu.Leseren().LestNr(), start + t.sider[side] - 1);
            EXPECT_EQ(vindu.Bildene().SideFiler().value(0), filer[start - 1]);
            EXPECT_EQ(Pa(vindu, frmOversikt::Neste), !siste);
            EXPECT_EQ(Pa(vindu, frmOversikt::Forste), side > 0);
            start += t.sider[side];
        }
        vindu.Knapp(QStringLiteral("forste"));
        EXPECT_EQ(vindu.Leseren().StartNr(), 1);
        EXPECT_EQ(vindu.Leseren().SideAntall(), 100);
        EXPECT_FALSE(Pa(vindu, frmOversikt::Forste));
        vindu.close();
    }
    // The main window's lists stop updating themselves during each read and start again after.
    ASSERT_FALSE(hoved_.autoOppdatering.isEmpty());
    for (int i = 0; i < hoved_.autoOppdatering.size(); ++i)
        EXPECT_EQ(hoved_.autoOppdatering[i], i % 2 == 1);
}

TEST_F(frmOversiktTest, EscStopsTheReadAfterTheCurrentImageAndNesteGoesOn)
{
    const QStringList filer = Bilder(30);
    frmOversikt& vindu = Apne(filer);
    // A cold cache, so each thumbnail is made and the read lets events through.
    QDir(Rot()).removeRecursively();
    UnderLesing(vindu, QStringLiteral("skan"), [&] { QTest::keyClick(&vindu, Qt::Key_Escape); });
    const int lest = vindu.Leseren().LestNr();
    EXPECT_LT(lest, 30);
    EXPECT_EQ(vindu.Leseren().SideAntall(), lest);
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_TRUE(Pa(vindu, frmOversikt::Neste));

    vindu.Knapp(QStringLiteral("neste"));
    EXPECT_EQ(vindu.Leseren().StartNr(), lest + 1);
    EXPECT_EQ(vindu.Bildene().SideFiler().value(0), filer[lest]);
    EXPECT_EQ(vindu.Leseren().LestNr(), 30);
    EXPECT_FALSE(Pa(vindu, frmOversikt::Neste));
}

// A read started from a handler that another loop's DoEvents runs takes its Esc too.
TEST_F(frmOversiktTest, EscStopsAReadStartedInsideAnotherLoop)
{
    frmOversikt& vindu = Apne(Bilder(30));
    QDir(Rot()).removeRecursively();
    const QPointer<frmOversikt> apen = &vindu;
    testing_support::RunInsideDoEvents([&] {
        UnderLesing(vindu, QStringLiteral("skan"), [&] { QTest::keyClick(&vindu, Qt::Key_Escape); });
    });
    ASSERT_TRUE(apen) << "the Esc came only after the read and closed the window";
    EXPECT_LT(vindu.Leseren().LestNr(), 30);
    EXPECT_EQ(vindu.Leseren().SideAntall(), vindu.Leseren().LestNr());
}

TEST_F(frmOversiktTest, CloseDuringAReadIsRefusedAndStopsTheRead)
{
    frmOversikt& vindu = Apne(Bilder(30));
    QDir(Rot()).removeRecursively();
    bool lukket = true;
    UnderLesing(vindu, QStringLiteral("skan"), [&] { lukket = vindu.close(); });
    EXPECT_FALSE(lukket);
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_LT(vindu.Leseren().LestNr(), 30);
    EXPECT_EQ(brisna::Tilstand().Oversikter.Antall(), 1);
    EXPECT_TRUE(vindu.close());
}

TEST_F(frmOversiktTest, ListWithoutImagesGivesAnEmptyPageAndSkanStaysOff)
{
    const QString tekst = writeFile(QStringLiteral("les meg.txt"), "x");
    frmOversikt& vindu = Apne({tekst, path(QStringLiteral("borte.jpg")), path(QStringLiteral("bilder"))});
    EXPECT_TRUE(vindu.Bildene().Liste().isEmpty());
    EXPECT_EQ(vindu.Cellene().AntallCeller(), 0);
    EXPECT_FALSE(Pa(vindu, frmOversikt::Skan));
    EXPECT_FALSE(Pa(vindu, frmOversikt::Neste));
    EXPECT_TRUE(Pa(vindu, frmOversikt::Hjelp));

    QTest::keyClick(&vindu, Qt::Key_F1);
    EXPECT_EQ(hoved_.hjelp, QStringList{QStringLiteral("Bildeoversikt.rtf")});
    // Esc outside a read closes the window.
    const QPointer<frmOversikt> apen = &vindu;
    QTest::keyClick(&vindu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !apen; }));
}

// Showing a pane takes a column away: the thumbnails grow or shrink so the others still fill
// the width.
TEST_F(frmOversiktTest, ShowingAPaneKeepsTheColumnsOneFewer)
{
    frmOversikt& vindu = Apne(Bilder(12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vindu.Omleggingen().Kolonner() > 0; }));
    const int kolonner = int(vindu.Omleggingen().Kolonner());
    ASSERT_GE(kolonner, 3);
    EXPECT_EQ(ForsteRad(vindu), kolonner);
    const int storrelse = vindu.Cellene().MiniBredde();

    vindu.Verktoyknapp(frmOversikt::Mapper)->setValue(true);
    EXPECT_EQ(vindu.Omleggingen().Kolonner(), kolonner - 1);
    EXPECT_EQ(ForsteRad(vindu), kolonner - 1);
    EXPECT_NE(vindu.Cellene().MiniBredde(), storrelse);
    vindu.Verktoyknapp(frmOversikt::Mapper)->setValue(false);
    EXPECT_EQ(vindu.Omleggingen().Kolonner(), kolonner);
    EXPECT_EQ(ForsteRad(vindu), kolonner);
}

// The pane is shown under a lock on the whole window while the thumbnails are laid out anew
// under their own: when both are over, no widget of the window is left dark.
TEST_F(frmOversiktTest, AfterShowingTheFolderPaneEveryWidgetStillDraws)
{
    frmOversikt& vindu = Apne(Bilder(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vindu.Omleggingen().Kolonner() > 0; }));
    vindu.Verktoyknapp(frmOversikt::Mapper)->setValue(true);
    for (const QWidget* w : vindu.findChildren<QWidget*>())
        EXPECT_TRUE(w->updatesEnabled())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    const QImage grid = vindu.picBoksInn()->grab().toImage();
    const QRect minibilde = vindu.Cellene().Minibilde(0)->geometry();
    // The picture's red quarter, and the white of the grid beside it.
    EXPECT_EQ(grid.pixelColor(minibilde.topLeft() + QPoint(2, 2)), QColor(Qt::red));
    EXPECT_EQ(grid.pixelColor(minibilde.left() - 3, minibilde.top() + 2), QColor(Qt::white));
}

// A size the program gives the window (tiling, a test) has no drag to wait for: the thumbnails
// take it at once and keep their columns, each row inside the narrower grid.
TEST_F(frmOversiktTest, ASizeGivenByTheProgramRefitsTheThumbnailsInTheirColumns)
{
    frmOversikt& vindu = Apne(Bilder(12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vindu.Omleggingen().Kolonner() > 0; }));
    const int kolonner = int(vindu.Omleggingen().Kolonner());
    const int storrelse = vindu.Cellene().MiniBredde();

    vindu.resize(vindu.width() * 2 / 3, vindu.height());
    EXPECT_LT(vindu.Cellene().MiniBredde(), storrelse);
    EXPECT_EQ(ForsteRad(vindu), kolonner);
    for (int i = 0; i < vindu.Cellene().AntallCeller(); ++i)
        EXPECT_LE(vindu.Cellene().Tittel(i)->geometry().right(), vindu.picBoksInn()->width()) << i;
}

// Whatever size the thumbnails take, a page that needs the scroll bar keeps every column left
// of it: each size here gives columns that fill the outer area to within a few pixels.
TEST_F(frmOversiktTest, EveryColumnStandsLeftOfTheScrollBar)
{
    frmOversikt& vindu = Apne(Bilder(30));
    vindu.resize(1000, 500);
    const int ytre = vindu.picBoksInn()->parentWidget()->width();
    for (int kolonner = 2; kolonner <= 6; ++kolonner) {
        const int storrelse = ytre / kolonner - 8;
        SCOPED_TRACE(storrelse);
        vindu.Omleggingen().JusterMinibilder(storrelse);
        ASSERT_TRUE(vindu.vsc1()->isVisible());
        EXPECT_LE(vindu.picBoksInn()->width(), vindu.vsc1()->x());
        for (int i = 0; i < vindu.Cellene().AntallCeller(); ++i) {
            if (vindu.Cellene().Tittel(i)->isHidden())
                continue;
            EXPECT_LE(vindu.Cellene().Tittel(i)->geometry().right(), vindu.picBoksInn()->width() - 1) << i;
            EXPECT_LE(vindu.Cellene().Minibilde(i)->geometry().right(), vindu.picBoksInn()->width() - 1) << i;
        }
    }
}

// A picture deleted or moved while shown keeps its cell as an empty grey box.
TEST_F(frmOversiktTest, DeletedEntryShowsAGreyBoxWithTheMarkerText)
{
    const QStringList filer = Bilder(2);
    frmOversikt& vindu = Apne({});
    vindu.Leseren().Scan({filer[0], Slettet, filer[1]});
    ASSERT_EQ(vindu.Cellene().AntallCeller(), 3);
    const QImage boks = vindu.Cellene().Kopi(1);
    EXPECT_EQ(boks.size(), QSize(vindu.Cellene().MiniBredde(), vindu.Cellene().MiniBredde()));
    EXPECT_EQ(boks.pixelColor(5, 5), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(vindu.Cellene().Tittel(1)->text(), Slettet);
    EXPECT_EQ(vindu.Cellene().Kopi(2).size(), QSize(40, 30));
}

TEST_F(frmOversiktTest, HeightCapEndsTheReadAndLeavesNesteOn)
{
    frmOversikt& vindu = Apne({});
    brisna::Tilstand().MaxThumbnails = 2000;
    vindu.resize(300, 400);
    vindu.Omleggingen().JusterMinibilder(60);
    vindu.Leseren().Scan(QStringList(1500, Slettet));
    EXPECT_GT(vindu.Leseren().SideAntall(), 0);
    EXPECT_LT(vindu.Leseren().SideAntall(), 1500);
    EXPECT_EQ(vindu.Leseren().LestNr(), vindu.Leseren().SideAntall());
    EXPECT_TRUE(Pa(vindu, frmOversikt::Neste));
    EXPECT_LT(vindu.picBoksInn()->height(), 16383);
    EXPECT_LE(vindu.Cellene().Tittel(vindu.Cellene().AntallCeller() - 1)->geometry().bottom(),
              vindu.picBoksInn()->height());

    // A wheel notch towards the user scrolls one row down, away from the user one row up.
    ASSERT_TRUE(vindu.vsc1()->isVisible());
    const auto hjul = [&](int avstand) {
        QWheelEvent hendelse(QPointF(50, 100), vindu.mapToGlobal(QPointF(50, 100)), QPoint(),
                             QPoint(0, avstand), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&vindu, &hendelse);
    };
    const int rad = vindu.Cellene().MiniBredde() + 27;
    hjul(-120);
    hjul(-120);
    EXPECT_EQ(vindu.vsc1()->value(), 2 * rad);
    EXPECT_EQ(vindu.picBoksInn()->y(), -2 * rad);
    EXPECT_EQ(vindu.Statusfelt(3), QStringLiteral("Pos: %1").arg(2 * rad));
    hjul(120);
    EXPECT_EQ(vindu.vsc1()->value(), rad);
}

TEST_F(frmOversiktTest, InfoFileIsNeverRewritten)
{
    const QString info = writeFile(QStringLiteral("cache/Info.txt"), "egen tekst");
    Apne(Bilder(1));
    EXPECT_EQ(readFile(info), QByteArray("egen tekst"));
}

// The cache may not be written: every thumbnail shows, no file is left, one line in the log.
TEST_F(frmOversiktTest, ReadOnlyCacheShowsEveryThumbnailAndLogsOnce)
{
    const QStringList filer = Bilder(6);
    platform::MakeFolderPath(Rot());
    // The log stays writable for the identity the body runs under.
    QFile::setPermissions(path(QStringLiteral("data")), QFileDevice::Permissions(0x7777));
    testing_support::WithReadOnlyFolder(Rot(), [&] {
        frmOversikt& vindu = Apne(filer);
        ASSERT_EQ(vindu.Cellene().AntallCeller(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(vindu.Cellene().Minibilde(i)->pixmap().isNull()) << i;
    });
    for (const QString& fil : filer)
        EXPECT_FALSE(platform::PathExists(common::Minibildebuffer::Minibildenavn(Rot(), fil)));
    const QByteArray logg = readFile(path(QStringLiteral("data/ERROR_Brisna.txt")));
    EXPECT_EQ(logg.count("General_Scan"), 1) << logg.constData();
    EXPECT_TRUE(svar_->questions().isEmpty());
}

TEST_F(frmOversiktTest, MarksGoToANewSelectionTabAtClose)
{
    const QStringList filer = Bilder(3, "jpg");
    frmOversikt& vindu = Apne(filer);
    QTest::keyClick(&vindu, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(vindu.Bildene().Merkede(), filer);
    EXPECT_EQ(vindu.Statusfelt(4), QStringLiteral("3 merket"));
    vindu.Omleggingen().mnuSkanA_Click(3);
    const int storrelse = vindu.Cellene().MiniBredde();
    ASSERT_TRUE(vindu.close());
    EXPECT_EQ(hoved_.faner, QList<int>{2});
    ASSERT_EQ(hoved_.liste.GetCount(), 3);
    EXPECT_EQ(brisna::Tilstand().StanderMinibilde, storrelse);
    EXPECT_EQ(brisna::Tilstand().Oversikter.Antall(), 0);
    EXPECT_EQ(brisna::Tilstand().Oversikter.Vindu(0), nullptr);
}

TEST_F(frmOversiktTest, ConverterGetsTheMarkedImagesButNoIcon)
{
    QStringList mottatt;
    brisna::Vinduer().Konverter.apne = [&](brisna::iHovedvindu&) {
        mottatt = brisna::Tilstand().KonverterFiler;
    };
    const QString ikon = writeFile(QStringLiteral("bilder/a.ico"),
                                   image_fixtures::Encoded(image_fixtures::Quarters(32, 32), "ICO"));
    const QString jpeg = writeFile(platform::DecodeFileName("bilder/b\xe5t.jpg"),
                                   image_fixtures::Encoded(image_fixtures::Quarters(64, 48), "JPG"));
    frmOversikt& vindu = Apne({ikon, jpeg});
    ASSERT_EQ(vindu.Cellene().AktivBildefil(), ikon);

    svar_->answerMessage(platform::vbOK);
    vindu.Knapp(QStringLiteral("lagre"));
    EXPECT_TRUE(mottatt.isEmpty());
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions()[0].text, QStringLiteral("Ustøttet filtype for JPEG-konvertering."));

    QTest::keyClick(&vindu, Qt::Key_A, Qt::ControlModifier);
    vindu.Knapp(QStringLiteral("lagre"));
    EXPECT_EQ(mottatt, QStringList{jpeg});
}

// The stored place belongs to the first window opened and is written by the last one closed.
TEST_F(frmOversiktTest, FirstWindowOpensAtTheStoredPlaceAndTheLastStoresIt)
{
    using namespace brisna::innstilling;
    brisna::Lagre(OversiktVenstre, 1500);
    brisna::Lagre(OversiktTopp, 1200);
    brisna::Lagre(OversiktBredde, 9000);
    brisna::Lagre(OversiktHoyde, 6000);
    frmOversikt& forste = Apne(Bilder(1));
    // The stored place is the frame's.
    EXPECT_EQ(forste.frameGeometry().topLeft(), QPoint(100, 80));
    EXPECT_EQ(forste.size(), QSize(600, 400));
    // The window is never made smaller than 225 × 210.
    EXPECT_EQ(forste.minimumSize(),
              QSize(225, 210) - (forste.frameGeometry().size() - forste.geometry().size()));
    frmOversikt& andre = Apne({});
    EXPECT_NE(andre.geometry().topLeft(), QPoint(100, 80));
    EXPECT_EQ(andre.geometry().size(), QSize(600, 400));
    andre.move(300, 200);
    andre.resize(500, 350);
    forste.move(50, 60);

    ASSERT_TRUE(forste.close());
    EXPECT_EQ(brisna::LesTall(OversiktVenstre), 1500);
    ASSERT_TRUE(andre.close());
    EXPECT_EQ(brisna::LesTall(OversiktVenstre), 300 * 15);
    EXPECT_EQ(brisna::LesTall(OversiktTopp), 200 * 15);
    EXPECT_EQ(brisna::LesTall(OversiktBredde), 500 * 15);
    EXPECT_EQ(brisna::LesTall(OversiktHoyde), 350 * 15);
}

// Each overview takes a slot of its own at the end of the register as it opens: a closed one
// leaves its slot empty, and the next one takes a new slot, never the slot of a window still open.
TEST_F(frmOversiktTest, EachOverviewKeepsItsOwnSlotAndAClosedOneLeavesItEmpty)
{
    const brisna::Vindusregister& register_ = brisna::Tilstand().Oversikter;
    frmOversikt* forste = &Apne({});
    frmOversikt* andre = &Apne({});
    EXPECT_EQ(register_.Antall(), 2);
    EXPECT_EQ(register_.Plasser(), QList<QWidget*>({forste, andre}));
    EXPECT_EQ(andre->OversiktNr(), 1);
    EXPECT_EQ(brisna::Tilstand().AktivOversikt, 1);

    ASSERT_TRUE(forste->close());
    EXPECT_EQ(register_.Antall(), 1);
    frmOversikt* tredje = &Apne({});
    EXPECT_EQ(register_.Plasser(), QList<QWidget*>({nullptr, andre, tredje}));
    EXPECT_EQ(tredje->OversiktNr(), 2);
    EXPECT_EQ(register_.Antall(), 2);
}

TEST_F(frmOversiktTest, CloseAllReachesTheWindowsStillOpenPastClosedSlots)
{
    QList<QPointer<frmOversikt>> apne;
    for (int i = 0; i < 4; ++i)
        apne << &Apne({});
    ASSERT_TRUE(apne[1]->close());
    ASSERT_TRUE(apne[3]->close());
    EXPECT_EQ(brisna::Tilstand().Oversikter.Antall(), 2);
    EXPECT_EQ(apne[2]->OversiktNr(), 2);

    QAction* lukkAlle = apne[0]->mnuMeny()->findChild<QAction*>(QStringLiteral("mnuLukkAlle"));
    ASSERT_NE(lukkAlle, nullptr);
    const QList<QAction*> punkter = apne[0]->mnuMeny()->actions();
    EXPECT_TRUE(punkter.at(punkter.indexOf(lukkAlle) - 1)->isSeparator());
    lukkAlle->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !apne[0] && !apne[2]; }));
    EXPECT_EQ(brisna::Tilstand().Oversikter.Antall(), 0);
}

// A new size refits every cell from its kept copy, never from the smaller picture shown.
TEST_F(frmOversiktTest, SizeButtonsRefitTheThumbnailsFromTheKeptCopies)
{
    const QStringList filer = {
        writeFile(QStringLiteral("bilder/stort.jpg"),
                  image_fixtures::Encoded(image_fixtures::Quarters(1200, 900), "JPG"))};
    frmOversikt& vindu = Apne(filer);
    ASSERT_EQ(vindu.Cellene().Kopi(0).size(), QSize(300, 225));
    vindu.Omleggingen().JusterMinibilder(60);
    EXPECT_EQ(vindu.Cellene().Minibilde(0)->size(), QSize(60, 45));
    vindu.Omleggingen().JusterMinibilder(280);
    EXPECT_EQ(vindu.Cellene().MiniBredde(), 280);
    EXPECT_EQ(vindu.Cellene().Minibilde(0)->size(), QSize(280, 210));
    vindu.Omleggingen().JusterMinibilder(900);
    EXPECT_EQ(vindu.Cellene().MiniBredde(), 300);
}

// The size buttons show the tool bar's gradient from their first paint on: in a window opened
// wide enough for them, and in one that grows to make room for them. Nothing of them is copied
// from a picture of the bar at a size it no longer has (where it would be black).
TEST_F(frmOversiktTest, TheSizeButtonsArePaintedOnTheToolBarFromTheFirstPaint)
{
    const QStringList filer = Bilder(2);
    const struct {
        const char* hva;
        int forBredde;
    } tilfeller[] = {{"opened wide", 1400}, {"grown after opening", 400}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        brisna::Tilstand().Filbuffer = filer;
        auto* vindu = new frmOversikt(hoved_, nullptr);
        vinduer_ << vindu;
        vindu->resize(t.forBredde, 600);
        vindu->show();
        if (vindu->width() != 1400)
            vindu->resize(1400, 600);
        const QImage forste = vindu->grab().toImage();
        const QWidget* knapper = vindu->findChild<QWidget*>(QStringLiteral("updSize"));
        ASSERT_NE(knapper, nullptr);
        ASSERT_TRUE(knapper->isVisible());
        const QRect flate(knapper->mapTo(vindu, QPoint(0, 0)), knapper->size());
        ASSERT_TRUE(forste.rect().contains(flate));
        int svarte = 0;
        for (int y = flate.top(); y <= flate.bottom(); ++y)
            for (int x = flate.left(); x <= flate.right(); ++x)
                svarte += forste.pixelColor(x, y).rgb() == qRgb(0, 0, 0) ? 1 : 0;
        EXPECT_EQ(svarte, 0) << "of " << flate.width() * flate.height() << " pixels";
        QSignalSpy lest(vindu, &frmOversikt::LestFerdig);
        EXPECT_TRUE(lest.wait(20000));
        delete vindu;
    }
}

// The status fields stand from the right, field 4 at the bar's end and each of the others left
// of a separator; field 0 takes what is left. A narrow window hides fields from the left
// rather than cutting one short: every field shown holds its text whole.
TEST_F(frmOversiktTest, TheStatusFieldsStandFromTheRightAndNoneIsCut)
{
    frmOversikt& vindu = Apne(Bilder(2));
    const struct {
        int bredde;
        std::array<bool, 5> synlig;
    } tilfeller[] = {{640, {true, true, true, true, true}}, {225, {true, false, false, true, true}}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.bredde);
        vindu.resize(t.bredde, 400);
        std::array<QLabel*, 5> felt{};
        for (size_t i = 0; i < felt.size(); ++i) {
            felt[i] = vindu.findChild<QLabel*>(QStringLiteral("lblStatus(%1)").arg(i));
            ASSERT_NE(felt[i], nullptr);
            EXPECT_EQ(felt[i]->isVisible(), t.synlig[i]) << i;
        }
        const QWidget* linje = felt[0]->parentWidget();
        EXPECT_EQ(felt[4]->geometry().right(), linje->width() - 5);
        EXPECT_EQ(vindu.Statusfelt(4), QStringLiteral("0 merket"));
        int forrige = -1;
        for (size_t i = 0; i < felt.size(); ++i) {
            if (!felt[i]->isVisible())
                continue;
            const QRect r = felt[i]->geometry();
            EXPECT_TRUE(linje->rect().contains(r)) << i;
            EXPECT_GT(r.left(), forrige) << i;
            forrige = r.right();
            EXPECT_LE(felt[i]->fontMetrics().horizontalAdvance(felt[i]->text()), r.width()) << i;
        }
    }
}

} // namespace

// At its first size and at its smallest, every tool bar button is in reach: shown whole on the
// bar, or offered by the bar's overflow button.
TEST_F(frmOversiktTest, EveryToolBarButtonIsInReachAtTheFirstAndTheSmallestSize)
{
    frmOversikt& vindu = Apne(Bilder(1));
    auto* bar = vindu.findChild<QWidget*>(QStringLiteral("shbTopp"));
    ASSERT_NE(bar, nullptr);
    QList<QWidget*> knapper;
    for (int i = 0; i < frmOversikt::AntallVerktoy; ++i)
        knapper << vindu.findChild<QWidget*>(QStringLiteral("zqbTopp(%1)").arg(i));
    knapper << vindu.findChild<QWidget*>(QStringLiteral("updSize"));
    ASSERT_FALSE(knapper.contains(nullptr));
    for (const QSize storrelse : {QSize(640, 480), vindu.minimumSize()}) {
        vindu.resize(storrelse);
        ASSERT_EQ(vindu.size(), storrelse);
        EXPECT_TRUE(tool_strip_reach::EveryControlReachable(vindu, *bar, knapper));
    }
}

// In the overflow menu of the smallest window, the size buttons are two commands that change
// the thumbnails' size, and the two switches show whether they are on.
TEST_F(frmOversiktTest, TheOverflowMenuOffersTheSizeCommandsAndShowsTheSwitches)
{
    frmOversikt& vindu = Apne(Bilder(3));
    vindu.resize(vindu.minimumSize());
    auto* bar = vindu.findChild<QWidget*>(QStringLiteral("shbTopp"));
    ASSERT_NE(bar, nullptr);
    Verktoyoverflyt* overflyt = tool_strip_reach::OverflowOf(*bar);
    ASSERT_NE(overflyt, nullptr);
    auto* krymp =
        vindu.findChild<zqTButton*>(QStringLiteral("zqbTopp(%1)").arg(int(frmOversikt::KrympKnapp)));
    auto* roter = vindu.findChild<zqTButton*>(QStringLiteral("zqbTopp(%1)").arg(int(frmOversikt::Roter)));
    ASSERT_TRUE(krymp != nullptr && roter != nullptr);
    ASSERT_FALSE(krymp->isVisible() || roter->isVisible()) << "both are offered by the menu";
    roter->setValue(false);
    ASSERT_TRUE(krymp->Value());
    overflyt->FyllMeny();
    QMap<QString, QAction*> punkter;
    for (QAction* punkt : overflyt->mnuOverflyt()->actions())
        punkter.insert(punkt->text(), punkt);
    ASSERT_TRUE(punkter.contains(QStringLiteral("Krymp")) && punkter.contains(QStringLiteral("Rotér")));
    EXPECT_TRUE(punkter[QStringLiteral("Krymp")]->isCheckable());
    EXPECT_TRUE(punkter[QStringLiteral("Krymp")]->isChecked());
    EXPECT_TRUE(punkter[QStringLiteral("Rotér")]->isCheckable());
    EXPECT_FALSE(punkter[QStringLiteral("Rotér")]->isChecked());
    for (const QAction* punkt : punkter)
        EXPECT_FALSE(punkt->text().startsWith(QStringLiteral("Øker"))) << "no tool tip as an item";
    ASSERT_TRUE(punkter.contains(QStringLiteral("Større thumbnail")));
    ASSERT_TRUE(punkter.contains(QStringLiteral("Mindre thumbnail")));
    const int forst = vindu.Cellene().MiniBredde();
    punkter[QStringLiteral("Større thumbnail")]->trigger();
    const int storre = vindu.Cellene().MiniBredde();
    EXPECT_GT(storre, forst);
    punkter[QStringLiteral("Mindre thumbnail")]->trigger();
    EXPECT_LT(vindu.Cellene().MiniBredde(), storre);
}

} // namespace frm_oversikt_test
