/*
 * Checks the turning and flipping of the picture shown on a widget, the translation of orientation
 * texts into turns, and the turning of thumbnails. A test on the display first calls Vis, which
 * keeps a picture on the widget and tells the Bildevending object where it lies; then it calls
 * Vend and reads the result back from the widget with Vist or Bilderamme. SomVisning adds the
 * steps of the viewer; without it the object behaves as in the single-image window.
 */
#include "brisna/image/Bildevending.h"

#include "ExifFixtures.h"
#include "controls/PersistentSurface.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using brisna::Bildevending;

// A picture in which every pixel has its own colour, so any misplaced pixel shows.
QImage Rutenett(int bredde, int hoyde)
{
    // Red follows the column and green the row; sides of up to 8 keep both within 255 (20 + 7 × 30
    // = 230). The fixed blue of 200 means that no pixel is black, which Bilderamme relies on.
    QImage bilde(bredde, hoyde, QImage::Format_RGB32);
    for (int y = 0; y < hoyde; ++y)
        for (int x = 0; x < bredde; ++x)
            bilde.setPixel(x, y, qRgb(20 + x * 30, 20 + y * 30, 200));
    return bilde;
}

// The expected pixel of each code: where in the source the pixel (x, y) of the result comes from.
QPoint Kilde(qint16 iKode, const QSize& kilde, int x, int y)
{
    // For a turn the result has the sides swapped, so x runs over the source's height. With a 6 ×
    // 4 source, the result's (0, 0) comes from (5, 0) after a left turn and from (0, 3) after a
    // right turn.
    switch (iKode) {
    case Bildevending::VendHorisontalt:
        return {kilde.width() - 1 - x, y};
    case Bildevending::VendVertikalt:
        return {x, kilde.height() - 1 - y};
    case Bildevending::RoterVenstre:
        return {kilde.width() - 1 - y, x};
    default:
        return {y, kilde.height() - 1 - x};
    }
}

// A display surface with a picture drawn at a place, as a window draws one.
class BildevendingTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The background is black because Bilderamme takes black for empty display.
        flate_.setAutoFillBackground(true);
        QPalette palett = flate_.palette();
        palett.setColor(QPalette::Window, Qt::black);
        flate_.setPalette(palett);
    }

    void Vis(const QImage& bilde, const QSize& flate, const QPoint& plass)
    {
        flate_.resize(flate);
        QImage vist(flate, QImage::Format_RGB32);
        vist.fill(Qt::black);
        // The unnamed painter ends with this statement, so the drawing is finished before the
        // picture is handed to Keep.
        QPainter(&vist).drawImage(plass, bilde);
        PersistentSurface::Keep(&flate_, vist);
        vending_.BildeX = plass.x();
        vending_.BildeY = plass.y();
        vending_.BildeBredde = bilde.width();
        vending_.BildeHoyde = bilde.height();
        vending_.VisBredde = qint16(flate.width());
        vending_.VisHoyde = qint16(flate.height());
    }
    QImage Vist() const { return PersistentSurface::Kept(&flate_); }
    // The rectangle of the display that is not black.
    QRect Bilderamme() const
    {
        // Grows a rectangle by each pixel that is not black; a display without a picture gives an
        // empty one. Black pixels along a picture's edge would make it too small.
        const QImage vist = Vist();
        QRect ramme;
        for (int y = 0; y < vist.height(); ++y)
            for (int x = 0; x < vist.width(); ++x)
                if (vist.pixel(x, y) != qRgb(0, 0, 0))
                    ramme |= QRect(x, y, 1, 1);
        return ramme;
    }
    // The viewer's fit: picReserve centred and fitted, the shown rectangle following it.
    void SomVisning(int* rammer = nullptr, int* zoomAv = nullptr)
    {
        // The first step fits the picture and copies the rectangle now visible into the Bilde
        // fields, so the next turn starts from what is really shown. The other two only count
        // their calls, through pointers that must stay valid until the last Vend.
        vending_.setVisningstrinn({[this] {
                                       vending_.Krymp();
                                       const QRect r = Bilderamme();
                                       vending_.BildeX = r.x();
                                       vending_.BildeY = r.y();
                                       vending_.BildeBredde = r.width();
                                       vending_.BildeHoyde = r.height();
                                   },
                                   [rammer](qint32, qint32) {
                                       if (rammer)
                                           ++*rammer;
                                   },
                                   [zoomAv] {
                                       if (zoomAv)
                                           ++*zoomAv;
                                   }});
    }

    // Declared before vending_, which takes its address, so it is made first and destroyed last.
    QWidget flate_;
    Bildevending vending_{&flate_, QStringLiteral("frmTest")};
};

} // namespace

TEST_F(BildevendingTest, EachCodeMovesEveryPixelWhereItBelongs)
{
    // The display is 6 × 6 so that the 6 × 4 picture fits either way round without scaling, and
    // pixels can be compared exactly. A turned picture is 4 wide and lies centred at x = (6 - 4) /
    // 2 = 1.
    const QImage kilde = Rutenett(6, 4);
    const struct {
        qint16 kode;
        QRect vist; // where the result lies on the 6 × 6 display
    } tilfeller[] = {
        {Bildevending::VendHorisontalt, {0, 1, 6, 4}},
        {Bildevending::VendVertikalt, {0, 1, 6, 4}},
        {Bildevending::RoterVenstre, {1, 0, 4, 6}},
        {Bildevending::RoterHoyre, {1, 0, 4, 6}},
    };
    for (const auto& t : tilfeller) {
        Vis(kilde, {6, 6}, {0, 1});
        vending_.Vend(t.kode);
        const QImage vist = Vist();
        EXPECT_EQ(Bilderamme(), t.vist) << t.kode;
        for (int y = 0; y < t.vist.height(); ++y)
            for (int x = 0; x < t.vist.width(); ++x) {
                const QPoint fra = Kilde(t.kode, kilde.size(), x, y);
                ASSERT_EQ(vist.pixel(t.vist.x() + x, t.vist.y() + y), kilde.pixel(fra))
                    << "code " << t.kode << " at " << x << "," << y;
            }
    }

    Vis(kilde, {6, 6}, {0, 1});
    const QImage for_ = Vist();
    // A code that names no turn must leave the display as it was.
    vending_.Vend(7);
    EXPECT_EQ(Vist(), for_);
}

TEST_F(BildevendingTest, HalfTurnIsTwoFlipsAndBottomRightIsAHalfTurn)
{
    // A square that fills the display is neither moved nor scaled by a turn, so two right turns
    // must equal the two flips pixel for pixel.
    const QImage kilde = Rutenett(5, 5);
    Vis(kilde, {5, 5}, {0, 0});
    vending_.Vend(Bildevending::VendVertikalt);
    vending_.Vend(Bildevending::VendHorisontalt);
    const QImage toVendinger = Vist();

    Vis(kilde, {5, 5}, {0, 0});
    vending_.Vend(Bildevending::RoterHoyre);
    vending_.Vend(Bildevending::RoterHoyre);
    EXPECT_EQ(Vist(), toVendinger);
    EXPECT_EQ(Vist().pixel(0, 0), kilde.pixel(4, 4));

    EXPECT_EQ(brisna::ExifVendinger("Bottom-Right"),
              (QList<qint16>{Bildevending::VendVertikalt, Bildevending::VendHorisontalt}));
    EXPECT_EQ(brisna::ExifVendinger("Left-Bottom"), QList<qint16>{Bildevending::RoterVenstre});
    EXPECT_EQ(brisna::ExifVendinger("Right-Top"), QList<qint16>{Bildevending::RoterHoyre});
    EXPECT_TRUE(brisna::ExifVendinger("Top-Left").isEmpty());
    // "-1" is what clsEXIF answers for a file without readable EXIF data; it must not turn
    // anything.
    EXPECT_TRUE(brisna::ExifVendinger("-1").isEmpty());
}

TEST_F(BildevendingTest, FourRightTurnsInTheViewerGiveTheFirstOrientationLockingTheZoom)
{
    int rammer = 0;
    int zoomAv = 0;
    SomVisning(&rammer, &zoomAv);
    const QImage kvadrat = Rutenett(6, 6);
    Vis(kvadrat, {6, 6}, {0, 0});
    for (int i = 0; i < 4; ++i)
        vending_.Vend(Bildevending::RoterHoyre);
    EXPECT_EQ(Vist(), kvadrat);
    EXPECT_TRUE(vending_.ZoomSperret);
    EXPECT_EQ(zoomAv, 4);
    EXPECT_EQ(rammer, 0) << "the frame is redrawn after flips only";
    EXPECT_EQ(vending_.picReserve, kvadrat) << "the shown picture is the new working picture";
    EXPECT_TRUE(vending_.picVend.isNull());

    vending_.Vend(Bildevending::VendHorisontalt);
    EXPECT_EQ(rammer, 1);

    // A landscape picture comes back the same way round, no larger than it was.
    const QImage landskap = image_fixtures::Quarters(200, 100);
    Vis(landskap, {200, 100}, {0, 0});
    for (int i = 0; i < 4; ++i)
        vending_.Vend(Bildevending::RoterHoyre);
    // Turning 200 × 100 in a box only 100 high forces a reduction, so the pixels cannot be
    // compared as for the square. Instead the shape must be 2:1 again, and the middle of each
    // quarter, away from the smoothed borders, must have its first colour.
    const QRect ramme = Bilderamme();
    EXPECT_LE(ramme.width(), 200);
    EXPECT_EQ(ramme.width(), 2 * ramme.height());
    const QImage vist = Vist();
    const auto farge = [&](double fx, double fy) {
        return QColor(vist.pixel(ramme.x() + int(ramme.width() * fx), ramme.y() + int(ramme.height() * fy)));
    };
    EXPECT_EQ(farge(0.25, 0.25), QColor(Qt::red));
    EXPECT_EQ(farge(0.75, 0.25), QColor(Qt::green));
    EXPECT_EQ(farge(0.25, 0.75), QColor(Qt::blue));
    EXPECT_EQ(farge(0.75, 0.75), QColor(Qt::yellow));
}

TEST_F(BildevendingTest, TurnedLandscapeFitsCentredIntoTheLandscapeBox)
{
    Vis(image_fixtures::Quarters(200, 100), {200, 100}, {0, 0});
    vending_.Vend(Bildevending::RoterHoyre);
    // The turned picture is 100 × 200 and is halved to 50 × 100 to fit the height; (200 - 50) / 2
    // = 75 centres it. picReserve keeps the turned picture at full size.
    EXPECT_EQ(Bilderamme(), QRect(75, 0, 50, 100));
    EXPECT_EQ(vending_.picReserve.size(), QSize(100, 200));
    // The single-image window keeps the shown rectangle and no zoom lock.
    EXPECT_EQ(vending_.BildeBredde, 200);
    EXPECT_FALSE(vending_.ZoomSperret);
    // Red was the top left quarter: a right turn puts it top right.
    EXPECT_EQ(QColor(Vist().pixel(112, 25)), QColor(Qt::red));
}

TEST_F(BildevendingTest, DisplayWithoutPictureStaysEmptyWithoutMessage)
{
    platform::ScopedDialogAnswerer svar;
    flate_.resize(50, 50);
    // A size is set although no picture is kept, so the turns cannot stop merely because the size
    // is 0.
    vending_.BildeBredde = 50;
    vending_.BildeHoyde = 50;
    for (qint16 kode = 0; kode < 4; ++kode)
        vending_.Vend(kode);
    vending_.Krymp();
    EXPECT_TRUE(Vist().isNull());
    EXPECT_TRUE(svar->questions().isEmpty());

    // A picture dropped from the display under a turn leaves it empty too.
    Vis(Rutenett(4, 4), {4, 4}, {0, 0});
    // The Bilde fields still say 4 × 4 after this; only the kept picture is gone.
    PersistentSurface::Clear(&flate_);
    vending_.Vend(Bildevending::RoterVenstre);
    EXPECT_TRUE(Vist().isNull());
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(BildevendingTest, ThumbnailsTurnWholeByTheirOrientationOnlyForKindZero)
{
    using exif_fixtures::Blokk;
    const Blokk b(true);
    const QByteArray ren = image_fixtures::Encoded(image_fixtures::Quarters(40, 20), "jpeg", 95);
    const QImage kilde = Rutenett(6, 4);
    // Orientation 6 needs a right turn, 8 a left turn, 3 a half turn and 1 nothing. raw.psd has
    // the same kind of contents as the others but stays unturned because of its name. The name
    // with two special letters is written as two strings because the b after \xe5 is a hexadecimal
    // digit and would be read as part of the escape.
    const struct {
        const char* navn;
        quint16 retning;
        QImage ventet;
    } tilfeller[] = {
        {"hoyre.jpg", 6, kilde.transformed(QTransform().rotate(90))},
        {"venstre.jpg", 8, kilde.transformed(QTransform().rotate(-90))},
        {"opp.jpg", 3, kilde.transformed(QTransform().rotate(180))},
        {"rett.jpg", 1, kilde},
        {"bl\xe5"
         "b\xe6r.jpg",
         6, kilde.transformed(QTransform().rotate(90))},
        {"raw.psd", 6, kilde},
    };
    for (const auto& t : tilfeller) {
        const QString fil =
            writeFile(platform::DecodeFileName(t.navn), Blokk::jpeg(b.exif({b.kort(274, t.retning)}), ren));
        // The thumbnail is not the picture in the file: the file supplies only the orientation,
        // and the image passed in is turned.
        QImage minibilde = kilde;
        brisna::VendMinibildeEtterExif(minibilde, fil);
        EXPECT_EQ(minibilde, t.ventet) << t.navn;
    }

    QImage minibilde = kilde;
    brisna::VendMinibilde(minibilde, Bildevending::RoterVenstre);
    EXPECT_EQ(minibilde.size(), QSize(4, 6));
    brisna::VendMinibilde(minibilde, Bildevending::VendHorisontalt);
    EXPECT_EQ(minibilde.size(), QSize(4, 6));
}
