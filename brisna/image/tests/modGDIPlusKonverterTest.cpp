/*
 * Runs KonverterBilde on small generated pictures and reads the written files back to check size,
 * colours, transparency, resolution and format. A return of 0 means success, and the arguments
 * after the target are format, quality, rotation, width, height, whether to keep the proportions,
 * and whether to make it grey. Colours are compared exactly where the path is lossless and through
 * Naer where scaling, JPEG or a palette may shift them. The helpers that build new bitmaps, turn
 * them and interpret orientation are also called directly. New bitmaps depend on a template found
 * through the program folder, which is process-wide state that one test replaces and must put
 * back.
 */
#include "brisna/image/modGDIPlusKonverter.h"

#include "ExifFixtures.h"
#include "common/SaveHBitmap.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/image/freeimage/FreeImageBitmap.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;
using brisna::KonverterBilde;

constexpr int Bmp = common::FormatBmp;
constexpr int Jpeg = common::FormatJpeg;
constexpr int Png = common::FormatPng;
constexpr int Tiff = common::FormatTiff;
constexpr int Gif = common::FormatGif;

// A picture whose left half is fully transparent and whose right half is opaque blue.
QImage HalvtGjennomsiktig(int bredde, int hoyde)
{
    QImage bilde(bredde, hoyde, QImage::Format_ARGB32);
    bilde.fill(Qt::transparent);
    QPainter dc(&bilde);
    // The width is computed as the remainder so that an odd size leaves no uncovered column: 5
    // gives 2 transparent and 3 blue.
    dc.fillRect(bredde / 2, 0, bredde - bredde / 2, hoyde, Qt::blue);
    return bilde;
}

// Gives each test a temporary home plus helpers for reading a result back, listing a folder and
// comparing colours with some slack.
class KonverterBildeTest : public testing_support::TempHome {
protected:
    QImage les(const QString& fil) const { return platform::ImageFileReader(fil).read(); }
    // The folder's names, so a test sees any temporary file left beside a target.
    QStringList navn(const QString& mappe) const
    {
        QStringList liste;
        for (const platform::FolderEntry& e : platform::ReadFolder(mappe))
            liste.append(e.name);
        // Sorted so that two listings can be compared whatever order the folder was read in.
        liste.sort();
        return liste;
    }
    // Each channel may differ by the slack on its own, alpha included: with 24, a red of 231 still
    // passes for 255 and 230 does not. An opaque and a transparent pixel therefore never match,
    // even with equal colours.
    static bool Naer(const QColor& a, const QColor& b, int slingring = 24)
    {
        return std::abs(a.red() - b.red()) <= slingring && std::abs(a.green() - b.green()) <= slingring &&
               std::abs(a.blue() - b.blue()) <= slingring && std::abs(a.alpha() - b.alpha()) <= slingring;
    }
};

} // namespace

TEST_F(KonverterBildeTest, ResizesByTheBoxOrStretchesToIt)
{
    const QString stor = writeFile("stor.jpg", Encoded(WithDpi(Quarters(4000, 3000), 300), "jpeg"));
    const QString liten = writeFile("liten.jpg", Encoded(Quarters(640, 480), "jpeg"));
    // With proportions kept, the smaller of the two factors decides: 1280/4000 is 0.32 and
    // 1024/3000 about 0.341, so 4000 by 3000 becomes 1280 by 960. A factor above 1 is not used,
    // which leaves 640 by 480 alone.
    const struct {
        QString kilde;
        float bredde, hoyde;
        bool beholdForhold;
        QSize ventet;
    } tilfeller[] = {
        {stor, 1280, 1024, true, {1280, 960}},    // shrunk into the box
        {liten, 1280, 1024, true, {640, 480}},    // never enlarged
        {stor, 1280, 1024, false, {1280, 1024}},  // stretched to exactly the box
        {liten, 1280, 1024, false, {1280, 1024}}, // stretching may enlarge
        {stor, -1, -1, true, {4000, 3000}},       // -1 and -1 keep the size
    };
    for (const auto& t : tilfeller) {
        // The cases share one target, so every conversion after the first also has to replace an
        // existing file.
        const QString mal = path("ut/resultat.png");
        ASSERT_EQ(KonverterBilde(t.kilde, mal, Png, 85, 0, t.bredde, t.hoyde, t.beholdForhold, false), 0)
            << t.ventet.width();
        const QImage bilde = les(mal);
        EXPECT_EQ(bilde.size(), t.ventet) << qPrintable(t.kilde) << " " << t.bredde << " " << t.beholdForhold;
        // The quarters keep their places: the picture is scaled, not cut.
        EXPECT_TRUE(Naer(bilde.pixelColor(5, 5), Qt::red));
        EXPECT_TRUE(Naer(bilde.pixelColor(bilde.width() - 5, bilde.height() - 5), Qt::yellow));
    }
    // The source's resolution goes with it.
    ASSERT_EQ(KonverterBilde(stor, path("dpi.png"), Png, 85, 0, 1280, 1024, true, false), 0);
    EXPECT_EQ(platform::ImageFileReader(path("dpi.png")).dotsPerInch(), 300.0);
}

TEST_F(KonverterBildeTest, TransparencyIsWhiteInBmpAndJpegAndKeptElsewhere)
{
    const QString kilde = writeFile("glass.png", Encoded(HalvtGjennomsiktig(40, 20), "png"));
    const struct {
        int format;
        const char* navn;
        QColor venstre;
    } tilfeller[] = {
        {Bmp, "ut.bmp", Qt::white},        {Jpeg, "ut.jpg", Qt::white},      {Png, "ut.png", Qt::transparent},
        {Tiff, "ut.tif", Qt::transparent}, {Gif, "ut.gif", Qt::transparent},
    };
    for (const auto& t : tilfeller) {
        // Runs each format both at the original size and scaled to 30 by 15, because scaling must
        // not lose the transparency or let the white background go missing. The box has the
        // source's 2:1 shape, so it is filled exactly.
        for (const float bredde : {-1.0f, 30.0f}) {
            const QString mal = path(t.navn);
            ASSERT_EQ(
                KonverterBilde(kilde, mal, t.format, 95, 0, bredde, bredde == -1 ? -1 : 15, true, false), 0)
                << t.navn;
            // Brings palette and opaque formats to one layout, so that alpha can be read the same
            // way for all five.
            const QImage bilde = les(mal).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(bilde.isNull()) << t.navn;
            const QColor venstre = bilde.pixelColor(2, bilde.height() / 2);
            // Only alpha is checked for a transparent pixel, as its colour has no visible meaning
            // and may differ between formats.
            if (t.venstre.alpha() == 0)
                EXPECT_EQ(venstre.alpha(), 0) << t.navn << " " << bredde;
            else
                EXPECT_TRUE(Naer(venstre, t.venstre))
                    << t.navn << " " << bredde << " " << qPrintable(venstre.name(QColor::HexArgb));
            EXPECT_TRUE(Naer(bilde.pixelColor(bilde.width() - 3, bilde.height() / 2), Qt::blue))
                << t.navn << " " << bredde;
        }
    }
}

TEST_F(KonverterBildeTest, TurnsAndMirrors)
{
    const QString kilde = writeFile("kvart.png", Encoded(Quarters(400, 300), "png"));
    // Where the red quarter (top left of the source) ends up, and the size.
    const struct {
        // Angles count clockwise, but 1 and 2 are codes for mirroring and not degrees. At 90 the
        // red corner goes from top left to top right, so in a 300 by 400 result it is looked for
        // at (290, 10).
        float roter;
        QSize storrelse;
        QPoint rod;
        QPoint gul;
    } tilfeller[] = {
        {0, {400, 300}, {10, 10}, {390, 290}},    {90, {300, 400}, {290, 10}, {10, 390}},
        {-90, {300, 400}, {10, 390}, {290, 10}},  {180, {400, 300}, {390, 290}, {10, 10}},
        {-180, {400, 300}, {390, 290}, {10, 10}}, {1, {400, 300}, {390, 10}, {10, 290}}, // mirror left-right
        {2, {400, 300}, {10, 290}, {390, 10}},                                           // mirror top-bottom
    };
    for (const auto& t : tilfeller) {
        const QString mal = path("snudd.png");
        ASSERT_EQ(KonverterBilde(kilde, mal, Png, 0, t.roter, -1, -1, false, false), 0) << t.roter;
        const QImage bilde = les(mal);
        EXPECT_EQ(bilde.size(), t.storrelse) << t.roter;
        // An exact match is possible because quarter turns and mirroring only move pixels, and PNG
        // stores them without loss.
        EXPECT_EQ(bilde.pixelColor(t.rod), QColor(Qt::red)) << t.roter;
        EXPECT_EQ(bilde.pixelColor(t.gul), QColor(Qt::yellow)) << t.roter;
    }
}

TEST_F(KonverterBildeTest, AnyOtherAngleTurnsInsideTheBoundingBox)
{
    const QString kilde = writeFile("kvart.png", Encoded(Quarters(400, 300), "png"));
    const QImage bilde = platform::ImageFileReader(kilde).read();
    EXPECT_EQ(brisna::GetRotatedBounds(bilde, 90).size(), QSize(300, 400));
    // At 45 degrees both sides of the box are (400 + 300) × 0.7071, about 494.97, which becomes
    // 495.
    EXPECT_EQ(brisna::GetRotatedBounds(bilde, 45).size(), QSize(495, 495));

    ASSERT_EQ(KonverterBilde(kilde, path("skra.png"), Png, 0, 45, -1, -1, false, false), 0);
    const QImage skra = les(path("skra.png"));
    EXPECT_EQ(skra.size(), QSize(495, 495));
    // The corners of the box lie outside the turned picture: transparent in a PNG.
    EXPECT_EQ(skra.pixelColor(2, 2).alpha(), 0);
    // The centre is still the picture's centre, where the four quarters meet; just above it
    // lies what was the top edge's middle, turned 45° to the right: red and green meet there.
    EXPECT_EQ(skra.pixelColor(247, 150).alpha(), 255);

    // JPEG has no alpha, so the corners that are transparent in the PNG must come out white here.
    ASSERT_EQ(KonverterBilde(kilde, path("skra.jpg"), Jpeg, 90, 45, -1, -1, false, false), 0);
    EXPECT_TRUE(Naer(les(path("skra.jpg")).pixelColor(2, 2), Qt::white));

    QImage tom(10, 10, QImage::Format_ARGB32);
    tom.fill(Qt::transparent);
    // With 0 as the last argument nothing reaches the middle of the target, although the source is
    // opaque there. A caller cannot use this function for a plain unturned copy.
    brisna::DrawRotated(bilde, tom, 10, 10, 0);
    EXPECT_EQ(tom.pixelColor(5, 5).alpha(), 0);
}

TEST_F(KonverterBildeTest, ExifOrientationTurnsLikeItsAngle)
{
    using exif_fixtures::Blokk;
    const QByteArray ren = Encoded(Quarters(400, 300), "jpeg", 95);
    // Tag 274 is the Exif orientation. Of the values used below, 6 calls for a quarter turn to the
    // right, 8 for one to the left, 3 for a half turn, and 1 for none.
    const Blokk b(true);
    const QString hoyre = writeFile("hoyre.jpg", Blokk::jpeg(b.exif({b.kort(274, 6)}), ren));
    const QString venstre = writeFile("venstre.jpg", Blokk::jpeg(b.exif({b.kort(274, 8)}), ren));
    const QString opp = writeFile("opp.jpg", Blokk::jpeg(b.exif({b.kort(274, 3)}), ren));
    const QString rett = writeFile("rett.jpg", Blokk::jpeg(b.exif({b.kort(274, 1)}), ren));
    const QString uten = writeFile("uten.jpg", ren);
    const struct {
        QString kilde;
        float vinkel;
    } tilfeller[] = {{hoyre, 90}, {venstre, -90}, {opp, -180}, {rett, 0}, {uten, 0}};
    for (const auto& t : tilfeller) {
        // A rotation of 361 is no angle but asks KonverterBilde to take the turn from the
        // picture's orientation tag. The result must equal that of giving the angle outright, and
        // a picture without the tag is left unturned.
        ASSERT_EQ(KonverterBilde(t.kilde, path("exif.png"), Png, 0, 361, -1, -1, false, false), 0);
        ASSERT_EQ(KonverterBilde(t.kilde, path("vinkel.png"), Png, 0, t.vinkel, -1, -1, false, false), 0);
        EXPECT_EQ(les(path("exif.png")), les(path("vinkel.png"))) << t.vinkel;
    }
    // The file is left from the last case, the picture without a tag, and so has kept its size.
    EXPECT_EQ(les(path("exif.png")).size(), QSize(400, 300));
    EXPECT_EQ(brisna::ExifVinkel("Right-Top"), 90);
    // Text that names no known orientation gives 0, so such a picture is not turned.
    EXPECT_EQ(brisna::ExifVinkel("-1"), 0);
}

TEST_F(KonverterBildeTest, GreyKeepsAlphaAndWeighsTheColours)
{
    QImage farger(4, 1, QImage::Format_ARGB32);
    farger.setPixelColor(0, 0, QColor(255, 0, 0));
    farger.setPixelColor(1, 0, QColor(0, 255, 0, 128));
    farger.setPixelColor(2, 0, QColor(0, 0, 255));
    farger.setPixelColor(3, 0, QColor(100, 200, 50, 0));
    const QString kilde = writeFile("farger.png", Encoded(WithDpi(farger, 200), "png"));
    ASSERT_EQ(KonverterBilde(kilde, path("graa.png"), Png, 0, 0, -1, -1, false, true), 0);
    const QImage graa = les(path("graa.png")).convertToFormat(QImage::Format_ARGB32);
    // Pairs of expected grey and alpha. The greys fit weights of 0.30, 0.59 and 0.11: 255 red
    // gives 76.5, rounded to 77, 255 green 150.45 and 255 blue 28.05. The green pixel stays at 150
    // with alpha 128, so alpha is not multiplied into the grey. A grey of -1 means the colour is
    // not checked, as the pixel is fully transparent.
    const int ventet[][2] = {{77, 255}, {150, 128}, {28, 255}, {-1, 0}};
    for (int x = 0; x < 4; ++x) {
        const QRgb p = graa.pixel(x, 0);
        EXPECT_EQ(qAlpha(p), ventet[x][1]) << x;
        if (ventet[x][0] >= 0) {
            EXPECT_EQ(qRed(p), ventet[x][0]) << x;
            EXPECT_EQ(qGreen(p), qRed(p)) << x;
            EXPECT_EQ(qBlue(p), qRed(p)) << x;
        }
    }
    // The grey copy is made at the template's resolution, not the source's.
    EXPECT_EQ(graa.dotsPerMeterX(), DotsPerMetre(96));
}

TEST_F(KonverterBildeTest, QualityCountsForJpegOnly)
{
    const QString kilde = writeFile("kvart.png", Encoded(Quarters(400, 300), "png"));
    QImage stoy(400, 300, QImage::Format_RGB32);
    // Fills the picture with fine detail that JPEG must spend many bytes on at high quality; flat
    // quarters would show the quality setting far less clearly.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            stoy.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    const QString detaljer = writeFile("stoy.png", Encoded(stoy, "png"));
    ASSERT_EQ(KonverterBilde(detaljer, path("q10.jpg"), Jpeg, 10, 0, -1, -1, false, false), 0);
    ASSERT_EQ(KonverterBilde(detaljer, path("q100.jpg"), Jpeg, 100, 0, -1, -1, false, false), 0);
    // Quality 10 must give less than a quarter of the size of quality 100, a margin wide enough
    // not to hang on small encoder differences.
    EXPECT_LT(readFile(path("q10.jpg")).size() * 4, readFile(path("q100.jpg")).size());

    ASSERT_EQ(KonverterBilde(kilde, path("q10.png"), Png, 10, 0, -1, -1, false, false), 0);
    ASSERT_EQ(KonverterBilde(kilde, path("q100.png"), Png, 100, 0, -1, -1, false, false), 0);
    // PNG must ignore the quality, so the two files are the same byte for byte.
    EXPECT_EQ(readFile(path("q10.png")), readFile(path("q100.png")));
}

TEST_F(KonverterBildeTest, EveryFormatWritesWhatItsReaderReadsBack)
{
    const QString kilde =
        writeFile(platform::DecodeFileName("kilde-bl\xe5.png"), Encoded(Quarters(64, 48), "png"));
    const struct {
        int format;
        const char* navn;
        int freeImageFormat;
    } tilfeller[] = {{Bmp, "ut.bmp", platform::FiBmp},
                     {Jpeg, "ut.jpg", platform::FiJpeg},
                     {Png, "ut.png", platform::FiPng},
                     {Tiff, "ut.tif", platform::FiTiff},
                     {Gif, "ut.gif", platform::FiGif}};
    for (const auto& t : tilfeller) {
        // The name has a byte outside ASCII, so the target path is tested as well as the format.
        // The escape ends at the l, which is not a hex digit.
        const QString mal = path(platform::DecodeFileName(QByteArray("m\xe5l/") + t.navn));
        ASSERT_EQ(KonverterBilde(kilde, mal, t.format, 90, 0, -1, -1, false, false), 0) << t.navn;
        // FreeImage judges the type from the file's content, so a file with the right extension
        // but another format inside fails here.
        EXPECT_EQ(FreeImage_GetFileType(platform::EncodeFileName(mal).constData(), 0),
                  FREE_IMAGE_FORMAT(t.freeImageFormat))
            << t.navn;
        const QImage bilde = les(mal);
        EXPECT_EQ(bilde.size(), QSize(64, 48)) << t.navn;
        EXPECT_TRUE(Naer(bilde.pixelColor(5, 5), Qt::red)) << t.navn;
        EXPECT_TRUE(Naer(bilde.pixelColor(60, 44), Qt::yellow)) << t.navn;
    }
    // The GIF must be stored with 8 bits per pixel, that is, with a palette. The loaded bitmap is
    // a temporary that lives to the end of the full expression, so its handle is still valid
    // during the call.
    EXPECT_EQ(FreeImage_GetBPP(platform::FreeImageBitmap::Load(
                                   platform::FiGif, path(platform::DecodeFileName("m\xe5l/ut.gif")))
                                   .handle()),
              8u);
}

TEST_F(KonverterBildeTest, FailuresLeaveNoFileAndAnOldFileAsItWas)
{
    const QString kilde = writeFile("kvart.png", Encoded(Quarters(40, 30), "png"));
    const QString gammel = writeFile("ut/gammel.png", "det gamle innholdet");
    const QString tekst = writeFile("tekst.png", "ikke et bilde");
    // Covers format numbers on either side of the valid ones, a source that is no picture, a
    // source that is missing and a target folder that is missing. The unreadable source is aimed
    // at the existing file, which must survive the failed attempt.
    const struct {
        const char* hva;
        QString kilde;
        QString mal;
        int format;
    } tilfeller[] = {
        {"format 0", kilde, path("ut/null.png"), 0},
        {"format 6", kilde, path("ut/seks.png"), 6},
        {"unreadable source", tekst, gammel, Png},
        {"missing source", root() + "/borte.png", path("ut/borte.png"), Png},
        {"missing target folder", kilde, root() + "/finnes/ikke/ut.png", Png},
    };
    // Taken before the first attempt and compared after each one, so a half-written target or a
    // leftover temporary file shows up at the case that caused it.
    const QStringList for_ = navn(path("ut"));
    for (const auto& t : tilfeller) {
        EXPECT_NE(KonverterBilde(t.kilde, t.mal, t.format, 85, 0, -1, -1, false, false), 0) << t.hva;
        EXPECT_EQ(navn(path("ut")), for_) << t.hva;
    }
    EXPECT_EQ(readFile(gammel), "det gamle innholdet");
    // The missing folder must not be created on the way to failing, not even its first level.
    EXPECT_FALSE(platform::PathExists(root() + "/finnes"));
}

TEST_F(KonverterBildeTest, WithoutTheTemplateEveryConversionFails)
{
    const QString kilde = writeFile("kvart.png", Encoded(Quarters(40, 30), "png"));
    const QString programmappe = platform::ProgramFolder();
    platform::SetProgramFolder(path("tom-programmappe"));
    // Puts the program folder back when the test ends, however it ends. The setting outlives the
    // fixture, and later tests need the template to be found again.
    struct Tilbake {
        QString mappe;
        ~Tilbake() { platform::SetProgramFolder(mappe); }
    } tilbake{programmappe};

    // A null image is how the missing template is reported; KonverterBilde has to turn that into a
    // non-zero result for each format.
    EXPECT_TRUE(brisna::NewBitmapFromTemplate(10, 10, false, 0).isNull());
    for (const int format : {Bmp, Jpeg, Png, Tiff, Gif})
        EXPECT_NE(KonverterBilde(kilde, path("ut/bilde"), format, 85, 0, -1, -1, false, false), 0) << format;
    EXPECT_TRUE(navn(path("ut")).isEmpty());
}

TEST_F(KonverterBildeTest, NewBitmapsFollowTheTemplate)
{
    // Sizes are rounded to whole pixels, 10.4 to 10 and 5.5 to 6. A resolution of 0 keeps the
    // template's 96 dots per inch, while 300 below replaces it, and the third argument chooses a
    // transparent background over a white one.
    const QImage hvit = brisna::NewBitmapFromTemplate(10.4f, 5.5f, false, 0);
    EXPECT_EQ(hvit.size(), QSize(10, 6));
    EXPECT_EQ(hvit.pixelColor(3, 3), QColor(Qt::white));
    EXPECT_EQ(hvit.dotsPerMeterX(), DotsPerMetre(96));
    const QImage klar = brisna::NewBitmapFromTemplate(4, 4, true, 300);
    EXPECT_EQ(klar.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(klar.dotsPerMeterX(), DotsPerMetre(300));
}

// Codes 0 to 3 are that many quarter turns clockwise, and 4 to 7 are the same turns followed by a
// left-right mirroring. The order matters for code 5: turning first puts red at (1, 0) and
// mirroring then moves it to (0, 0), while mirroring first would end at (1, 3).
TEST_F(KonverterBildeTest, RotateFlipCodesTurnThenMirror)
{
    const QImage kilde = Quarters(4, 2);
    const struct {
        int kode;
        QSize storrelse;
        QPoint rod;
    } tilfeller[] = {{0, {4, 2}, {0, 0}}, {1, {2, 4}, {1, 0}}, {2, {4, 2}, {3, 1}}, {3, {2, 4}, {0, 3}},
                     {4, {4, 2}, {3, 0}}, {5, {2, 4}, {0, 0}}, {6, {4, 2}, {0, 1}}, {7, {2, 4}, {1, 3}}};
    for (const auto& t : tilfeller) {
        // RotateFlipImage changes its argument in place, so each code starts from a new copy of
        // the source.
        QImage bilde = kilde;
        brisna::RotateFlipImage(bilde, t.kode);
        EXPECT_EQ(bilde.size(), t.storrelse) << t.kode;
        EXPECT_EQ(bilde.pixelColor(t.rod), QColor(Qt::red)) << t.kode;
    }
}
