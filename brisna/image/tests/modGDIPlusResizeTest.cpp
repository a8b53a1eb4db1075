/*
 * Tests how a picture is scaled into a box: the rectangle arithmetic alone, then loading from a
 * file, and last drawing into a widget's kept surface. The file tests generate small pictures and
 * write them through the fixture's writeFile before loading them. gdipLoadPicture takes width and
 * height by reference, so the tests hold them in variables and some also check what the call
 * leaves there. A null image is the sign of a failed load.
 */
#include "brisna/image/modGDIPlusResize.h"

#include "controls/PersistentSurface.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;

class GdipResize : public testing_support::TempHome {};

// The average colour of a picture, to compare two scalings of one picture.
QColor Snitt(const QImage& bilde)
{
    // The sums are 64-bit: a channel adds up to 255 for each pixel, so a 32-bit int could overflow
    // from about 8.4 million pixels on.
    qint64 r = 0, g = 0, b = 0;
    for (int y = 0; y < bilde.height(); ++y)
        for (int x = 0; x < bilde.width(); ++x) {
            const QRgb p = bilde.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    // An empty picture would make n zero and the divisions below invalid, so the caller checks the
    // size first.
    const qint64 n = qint64(bilde.width()) * bilde.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

} // namespace

TEST(gdipResizeRect, CentresKeepingTheAspectAndWidensShrunkPictures)
{
    // 400 x 200 fits 100 x 100 as 100 x 50, with its top at (100 - 50) / 2 = 25. Being shrunk, it
    // is expected one pixel further left and up and one pixel larger each way: {-1, 24, 101, 51}.
    // Without the aspect the box is filled exactly.
    const struct {
        QSize bilde;
        int bredde, hoyde;
        bool behold;
        QRect rektangel;
    } tilfeller[] = {
        {{400, 200}, 100, 100, false, {0, 0, 100, 100}},
        {{400, 200}, 100, 100, true, {-1, 24, 101, 51}}, // shrunk: one pixel more to the left and top
        {{200, 400}, 100, 100, true, {24, -1, 51, 101}},
        {{50, 25}, 100, 100, true, {0, 25, 100, 50}}, // enlarged: as it is
        {{100, 100}, 100, 100, true, {0, 0, 100, 100}},
        {{300, 100}, 101, 101, true, {-1, 33, 102, 35}}, // 33.67 -> 34 high, (101 - 34) / 2 = 33.5 -> 34
        {{100, 0}, 100, 100, true, {}},                  // would divide by zero: nothing drawn
        {{100, 50}, 100, 0, true, {}},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(brisna::gdipResizeRect(t.bilde, t.bredde, t.hoyde, t.behold), t.rektangel)
            << t.bilde.width() << "x" << t.bilde.height() << " into " << t.bredde << "x" << t.hoyde;
}

TEST_F(GdipResize, LoadPictureDrawsOnTheBackgroundKeepingTheAspect)
{
    const QString fil =
        writeFile(platform::DecodeFileName("fire-\xe5.png"), Encoded(Quarters(40, 20), "png"));

    int bredde = 20;
    int hoyde = 20;
    const QImage bilde = brisna::gdipLoadPicture(fil, bredde, hoyde, Qt::white, true);

    // ASSERT, because the pixel reads below would fall outside a null or smaller image.
    ASSERT_EQ(bilde.size(), QSize(20, 20));
    // 40 x 20 into 20 x 20 gives a band 10 high from y = 5, so y = 1 and y = 18 are background,
    // while (3, 7) and (16, 12) lie in opposite quarters of the picture.
    EXPECT_EQ(bilde.pixelColor(10, 1), QColor(Qt::white));
    EXPECT_EQ(bilde.pixelColor(10, 18), QColor(Qt::white));
    EXPECT_EQ(bilde.pixelColor(3, 7), QColor(Qt::red));
    EXPECT_EQ(bilde.pixelColor(16, 12), QColor(Qt::yellow));

    int strukket = 30;
    int hoy = 30;
    const QImage fylt = brisna::gdipLoadPicture(fil, strukket, hoy, Qt::black, false);
    EXPECT_EQ(fylt.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(fylt.pixelColor(27, 27), QColor(Qt::yellow));
}

TEST_F(GdipResize, LoadPictureTakesItsOwnSizeForMinusOne)
{
    const QString fil = writeFile("gjennomsiktig.png", [] {
        QImage alfa(12, 6, QImage::Format_ARGB32);
        alfa.fill(Qt::transparent);
        return Encoded(alfa, "png");
    }());
    int bredde = -1;
    // Only the width is -1, yet the 50 is replaced as well: both come back as the picture's own
    // size.
    int hoyde = 50;

    const QImage bilde = brisna::gdipLoadPicture(fil, bredde, hoyde, QColor(0, 0, 255), true);

    EXPECT_EQ(bredde, 12);
    EXPECT_EQ(hoyde, 6);
    ASSERT_EQ(bilde.size(), QSize(12, 6));
    EXPECT_EQ(bilde.pixelColor(6, 3), QColor(0, 0, 255)); // the background shows through
}

TEST_F(GdipResize, LoadPictureFailsOnWhatItCannotRead)
{
    // The last case is well-formed BMP data under an .emf name, which must fail like the empty
    // file and the plain text.
    const struct {
        const char* navn;
        QByteArray innhold;
    } tilfeller[] = {
        {"tom.jpg", ""}, {"tekst.jpg", "ingen JPEG\n"}, {"tegning.emf", Encoded(Quarters(8, 8), "bmp")}};
    for (const auto& t : tilfeller) {
        int bredde = 10;
        int hoyde = 10;
        EXPECT_TRUE(
            brisna::gdipLoadPicture(writeFile(t.navn, t.innhold), bredde, hoyde, Qt::white, true).isNull())
            << t.navn;
        EXPECT_EQ(bredde, 10);
    }
}

// A small file that states a huge picture gets no surface of that size: the copy to the
// clipboard asks for the picture's own size.
TEST_F(GdipResize, LoadPictureRefusesSizesOverTheBudget)
{
    // At 4 bytes a pixel 9000 x 9000 comes to 324 million bytes. The 6000 x 6000 picture would be
    // 144 million by that count, but is 288 million at 8 bytes a pixel.
    const QString filer[] = {
        writeFile(platform::DecodeFileName("l\xf8gn.png"), liars::Png(9000, 9000)),
        writeFile("stor.bmp", liars::Bmp(9000, 9000)),
        writeFile("stor.tif", liars::Tiff(9000, 9000)),
        writeFile("stor.wmf", liars::Wmf(9000, 9000)),
        // Within the old count of 4 bytes a pixel, but 64-bit pixels, or the decode and the
        // surface of its size together, lie over the budget.
        writeFile("dyp.tif", liars::Tiff(6000, 6000, 16, 3)),
        writeFile("stor-32.bmp", liars::Bmp(8000, 8000, 32)),
        writeFile("progressiv.jpg", liars::Jpeg(20000, 20000, true)),
    };
    for (const QString& fil : filer) {
        // -1 asks for the picture's own size, 300 for a small one: a small target must not let the
        // large decode through.
        for (const int side : {-1, 300}) {
            int bredde = side;
            int hoyde = side;
            EXPECT_TRUE(brisna::gdipLoadPicture(fil, bredde, hoyde, Qt::white, true).isNull())
                << qPrintable(fil);
            EXPECT_EQ(bredde, side);
        }
    }
    const QString liten = writeFile("liten.png", Encoded(Quarters(20, 20), "png"));
    // The target counts too: a 20 x 20 picture is refused when 9000 x 9000 is asked for.
    int bredde = 9000;
    int hoyde = 9000;
    EXPECT_TRUE(brisna::gdipLoadPicture(liten, bredde, hoyde, Qt::white, true).isNull());
}

TEST_F(GdipResize, AReducedJpegDecodeLooksLikeTheFullOne)
{
    // The picture is eight times as wide as the target, and the block painted in its middle gives
    // a flat colour to measure there.
    QImage foto = Quarters(2400, 1600);
    QPainter(&foto).fillRect(600, 400, 1200, 800, QColor(30, 160, 90));
    const QString fil = writeFile("foto.jpg", Encoded(foto, "jpeg"));

    int bredde = 300;
    int hoyde = 300;
    const QImage redusert = brisna::gdipLoadPicture(fil, bredde, hoyde, Qt::white, true);
    QImage fullt(300, 300, QImage::Format_RGB32);
    fullt.fill(Qt::white);
    QPainter dc(&fullt);
    brisna::gdipResize(platform::ImageFileReader(fil).read(), dc, 300, 300, true);
    dc.end();

    ASSERT_EQ(redusert.size(), QSize(300, 300));
    const QColor a = Snitt(redusert);
    const QColor b = Snitt(fullt);
    // JPEG is lossy and the two ways scale differently, so a small difference in the averages is
    // accepted.
    EXPECT_NEAR(a.red(), b.red(), 3);
    EXPECT_NEAR(a.green(), b.green(), 3);
    EXPECT_NEAR(a.blue(), b.blue(), 3);
    // The picture becomes 300 x 200 and starts at about y = 50, so y = 20 is background.
    EXPECT_EQ(redusert.pixelColor(150, 20), QColor(Qt::white));
    EXPECT_NEAR(redusert.pixelColor(150, 150).green(), 160, 12);
}

TEST_F(GdipResize, LoadPictureBoxShowsThePictureOrNothing)
{
    QWidget boks;
    boks.resize(40, 40);
    const QString fil = writeFile("fire.png", Encoded(Quarters(40, 20), "png"));

    brisna::gdipLoadPictureBox(&boks, fil, 40, 40);
    EXPECT_EQ(PersistentSurface::Picture(&boks).pixelColor(5, 15), QColor(Qt::red));
    EXPECT_EQ(PersistentSurface::Picture(&boks).pixelColor(20, 2), QColor(Qt::white));

    // The widget still holds the red picture from the call above, so a failed load must replace
    // it.
    brisna::gdipLoadPictureBox(&boks, root() + "/borte.png", 40, 40);
    EXPECT_NE(PersistentSurface::Picture(&boks).pixelColor(5, 15), QColor(Qt::red));
}
