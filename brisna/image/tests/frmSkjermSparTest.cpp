/*
 * Tests the full-screen picture view by composing what the screen would show and measuring it.
 * Apne writes no file itself: it takes a path, builds a view in shrink or pan mode and leaves it
 * unshown, so a test that needs visibility or clicks calls show(). Skjermbilde then paints the
 * kept picture on black, Bilderamme finds its bounds, and Farge and Naer check that each quarter's
 * colour landed in the right place. The view also publishes to the global Tilstand, which the
 * fixture resets around each test. The last test goes through the opener in Vinduer instead of
 * Apne.
 */
#include "brisna/image/frmSkjermSpar.h"

#include "ExifFixtures.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "controls/PersistentSurface.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brisna::Tilstand;
using namespace image_fixtures;

class frmSkjermSparTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
    }
    void TearDown() override
    {
        // The view goes before the state is reset, because its closing writes to Tilstand and
        // would otherwise mark the state the next test starts from.
        vindu_.reset();
        brisna::Vinduer().Fullskjerm = {};
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    // The two switches are numbers where -1 means on; any other value, such as 0, means off.
    brisna::frmSkjermSpar& Apne(const QString& fil, qint16 panorer, qint16 autoRoter = 0)
    {
        // A view closing publishes that no view is up, so the last one goes first.
        vindu_.reset();
        vindu_ = std::make_unique<brisna::frmSkjermSpar>(
            brisna::FullskjermBestilling{fil, false, panorer == -1, autoRoter == -1});
        return *vindu_;
    }
    QWidget* picFull() const { return vindu_->picFull(); }
    static QSize Skjerm() { return QGuiApplication::primaryScreen()->geometry().size(); }
    // Halves each length separately, so odd sizes round differently from halving the difference. A
    // 225 wide picture in 400 starts at 200 - 112 = 88, where (400 - 225) / 2 would give 87.
    static int Midt(int skjerm, int bilde) { return skjerm / 2 - bilde / 2; }

    // What the screen shows: the window's black with picFull's picture at its place.
    QImage Skjermbilde() const
    {
        QImage bilde(Skjerm(), QImage::Format_RGB32);
        bilde.fill(Qt::black);
        // The position may be negative for a picture larger than the screen; the painter then
        // clips it to the visible part. The temporary painter ends with this statement, so the
        // image is finished before it is returned.
        QPainter(&bilde).drawImage(picFull()->pos(), PersistentSurface::Kept(picFull()));
        return bilde;
    }
    // The part of the screen that is not black.
    static QRect Bilderamme(const QImage& bilde)
    {
        // Grows from a null rectangle to the bounds of every pixel whose channels sum to more than
        // 60, which lets near-black JPEG noise pass as black. An all-black screen leaves it empty.
        QRect ramme;
        for (int y = 0; y < bilde.height(); ++y) {
            const auto* rad = reinterpret_cast<const QRgb*>(bilde.constScanLine(y));
            for (int x = 0; x < bilde.width(); ++x)
                if (qRed(rad[x]) + qGreen(rad[x]) + qBlue(rad[x]) > 60)
                    ramme |= QRect(x, y, 1, 1);
        }
        return ramme;
    }
    // Takes the position as fractions of the frame: 0.25 and 0.25 in a 200 by 100 frame is 50
    // right and 25 down, the middle of the upper left quarter.
    static QColor Farge(const QImage& bilde, const QRect& ramme, double fx, double fy)
    {
        return bilde.pixelColor(ramme.x() + int(ramme.width() * fx), ramme.y() + int(ramme.height() * fy));
    }
    // Allows each channel to be up to 39 off, since JPEG does not store colours exactly.
    static bool Naer(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    std::unique_ptr<brisna::frmSkjermSpar> vindu_;
};

} // namespace

TEST_F(frmSkjermSparTest, SmallPictureOfEachKindIsCentredNotEnlarged)
{
    const QImage kilde = Quarters(200, 100);
    const struct {
        // Names are raw bytes that DecodeFileName turns into a QString. The literal with two
        // Norwegian letters is split because a hex escape runs on through hex digits, and the b
        // after \xe5 is one.
        QByteArray navn;
        QByteArray innhold;
    } tilfeller[] = {
        {"liten.png", Encoded(kilde, "png")},
        {"bl\xe5"
         "b\xe6r.jpg",
         Encoded(kilde, "jpeg", 95)},
        {"liten.dib", Encoded(kilde, "bmp")},
        {"liten.pcx", Pcx(kilde)},
    };
    for (const auto& t : tilfeller) {
        Apne(writeFile(platform::DecodeFileName(t.navn), t.innhold), 0);
        EXPECT_TRUE(Tilstand().FullskjermAktiv);
        const QImage skjerm = Skjermbilde();
        const QRect ramme = Bilderamme(skjerm);
        // On a 1920 by 1080 screen this is x 960 - 100 = 860 and y 540 - 50 = 490, with the size
        // unchanged.
        EXPECT_EQ(ramme, QRect(Midt(Skjerm().width(), 200), Midt(Skjerm().height(), 100), 200, 100))
            << t.navn.data();
        EXPECT_TRUE(Naer(Farge(skjerm, ramme, 0.25, 0.25), Qt::red)) << t.navn.data();
        EXPECT_TRUE(Naer(Farge(skjerm, ramme, 0.75, 0.75), Qt::yellow)) << t.navn.data();
    }
    EXPECT_TRUE(svar_->questions().isEmpty());
}

TEST_F(frmSkjermSparTest, PanModeCentresTheFullSizePictureAndIgnoresClicks)
{
    const QString fil = writeFile("stor.png", Encoded(Quarters(6000, 4000), "png"));
    brisna::frmSkjermSpar& vindu = Apne(fil, -1);
    vindu.show();
    const QPoint plass(Midt(Skjerm().width(), 6000), Midt(Skjerm().height(), 4000));
    EXPECT_EQ(Tilstand().FullskjermVenstre, plass.x());
    EXPECT_EQ(Tilstand().FullskjermTopp, plass.y());
    EXPECT_EQ(picFull()->geometry(), QRect(plass, QSize(6000, 4000)));
    // The literal values guard against an error shared by Midt and the view: 960 - 3000 = -2040
    // and 540 - 2000 = -1460. They hold for this screen size alone.
    if (Skjerm() == QSize(1920, 1080)) {
        EXPECT_EQ(Tilstand().FullskjermVenstre, -2040);
        EXPECT_EQ(Tilstand().FullskjermTopp, -1460);
    }

    // Click positions are local to picFull, whose corner lies off screen. Subtracting plass turns
    // screen point 10, 10 into picture point 2050, 1470 on a 1920 by 1080 screen.
    QTest::mouseClick(picFull(), Qt::LeftButton, {}, -plass + QPoint(10, 10));
    QTest::mouseClick(&vindu, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_TRUE(Tilstand().FullskjermAktiv);
    EXPECT_EQ(vindu.Bestilling().Fil, fil);

    QTest::keyClick(&vindu, Qt::Key_Escape);
    EXPECT_FALSE(vindu.isVisible());
    EXPECT_FALSE(Tilstand().FullskjermAktiv);
}

TEST_F(frmSkjermSparTest, RightTopJpegShowsUprightInsideItsStoredShapeOnlyWithAutoTurning)
{
    using exif_fixtures::Blokk;
    const Blokk b(true);
    // Tag 274 is the EXIF orientation, and 6 says that the stored top row belongs on the right, so
    // the picture needs a quarter turn clockwise.
    const QString fil = writeFile(
        "hoyre.jpg", Blokk::jpeg(b.exif({b.kort(274, 6)}), Encoded(Quarters(400, 300), "jpeg", 95)));

    Apne(fil, 0, -1);
    const QRect boks(Midt(Skjerm().width(), 400), Midt(Skjerm().height(), 300), 400, 300);
    EXPECT_EQ(picFull()->geometry(), boks);
    QImage skjerm = Skjermbilde();
    QRect ramme = Bilderamme(skjerm);
    // Turned, 400 by 300 becomes 300 by 400 and must shrink to the stored height: 300 * 300 / 400
    // = 225 wide, starting 200 - 112 = 88 into the box.
    EXPECT_EQ(ramme, QRect(boks.x() + 88, boks.y(), 225, 300));
    // A clockwise turn moves the lower left blue to the upper left and the upper left red to the
    // upper right.
    EXPECT_TRUE(Naer(Farge(skjerm, ramme, 0.25, 0.25), Qt::blue));
    EXPECT_TRUE(Naer(Farge(skjerm, ramme, 0.75, 0.25), Qt::red));
    EXPECT_TRUE(Naer(Farge(skjerm, ramme, 0.25, 0.75), Qt::yellow));
    EXPECT_TRUE(Naer(Farge(skjerm, ramme, 0.75, 0.75), Qt::green));

    Apne(fil, 0, 0);
    skjerm = Skjermbilde();
    ramme = Bilderamme(skjerm);
    EXPECT_EQ(ramme, boks);
    EXPECT_TRUE(Naer(Farge(skjerm, ramme, 0.25, 0.25), Qt::red));
}

TEST_F(frmSkjermSparTest, ClickClosesInShrinkModeAndSTogglesBlackAndWhite)
{
    brisna::frmSkjermSpar& vindu = Apne(writeFile("liten.png", Encoded(Quarters(200, 100), "png")), 0);
    vindu.show();
    const QImage farger = PersistentSurface::Kept(picFull());
    QTest::keyClick(&vindu, Qt::Key_S);
    EXPECT_TRUE(vindu.SortHvitt());
    const QColor gra = PersistentSurface::Kept(picFull()).pixelColor(10, 10);
    EXPECT_EQ(gra.red(), gra.green());
    EXPECT_EQ(gra.green(), gra.blue());
    QTest::keyClick(&vindu, Qt::Key_S);
    EXPECT_FALSE(vindu.SortHvitt());
    // The comparison is exact, so the second press must bring the colours back and not merely
    // something close to them.
    EXPECT_EQ(PersistentSurface::Kept(picFull()), farger);

    QTest::mouseClick(picFull(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(vindu.isVisible());
    EXPECT_FALSE(Tilstand().FullskjermAktiv);
}

TEST_F(frmSkjermSparTest, UndecodableFileLeavesABlackScreenThatAClickCloses)
{
    brisna::frmSkjermSpar& vindu = Apne(writeFile("odelagt.jpg", "ikke et bilde"), 0);
    vindu.show();
    // Holds whether the surface has no picture or a black one, since a null image draws nothing.
    EXPECT_TRUE(Bilderamme(Skjermbilde()).isEmpty());
    EXPECT_TRUE(svar_->questions().isEmpty());
    QTest::mouseClick(&vindu, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(vindu.isVisible());
}

TEST_F(frmSkjermSparTest, OpenerShowsModallyOrKeepsOneModelessView)
{
    brisna::Vinduer().Fullskjerm = brisna::SkjermSparApner();
    brisna_test::FalskHovedvindu hoved;
    const QString fil = writeFile("liten.png", Encoded(Quarters(200, 100), "png"));

    bool sett = false;
    // The checks run inside the callback because a modal view is gone once VisFullskjerm returns.
    // A failed ASSERT here leaves only the lambda, so sett stays false and the test fails below as
    // well.
    svar_->answerExec([&](QDialog& dialog) {
        auto* vindu = dynamic_cast<brisna::frmSkjermSpar*>(&dialog);
        ASSERT_NE(vindu, nullptr);
        sett = !PersistentSurface::Kept(vindu->picFull()).isNull() && Tilstand().FullskjermAktiv;
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    brisna::VisFullskjerm(hoved, fil, true);
    EXPECT_TRUE(sett);
    EXPECT_FALSE(Tilstand().FullskjermAktiv);
    EXPECT_EQ(brisna::Vinduer().Fullskjerm.vindu(), nullptr);

    brisna::VisFullskjerm(hoved, fil, false);
    QWidget* forste = brisna::Vinduer().Fullskjerm.vindu();
    ASSERT_NE(forste, nullptr);
    EXPECT_TRUE(forste->isVisible());
    EXPECT_TRUE(forste->isFullScreen());
    brisna::VisFullskjerm(hoved, fil, false);
    EXPECT_EQ(brisna::Vinduer().Fullskjerm.vindu(), forste);
    brisna::Vinduer().Fullskjerm.LukkOmApen();
    // Delivers deferred deletions by hand, as no event loop runs between closing the view and
    // asking the opener for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(brisna::Vinduer().Fullskjerm.vindu(), nullptr);
    EXPECT_FALSE(Tilstand().FullskjermAktiv);
}
