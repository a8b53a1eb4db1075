#include "brisna/overview/OversiktMinibilde.h"

#include "brisna/image/tests/ExifFixtures.h"
#include "common/Minibildebuffer.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/AddressSpaceCap.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QImage>
#include <QPainter>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using brisna::oversiktminibilde::HentMinibilde;
using brisna::oversiktminibilde::LagMinibilde;
using brisna::oversiktminibilde::Minibilde;
using testing_support::TwoGigabytes;

constexpr long long Megabyte = 1024 * 1024;
// A cap no allocation here meets: the address space a child inherits from a test process that
// has run many tests is large already.
constexpr long long UtenGrense = 1LL << 40;

// The overview's workers in a process of their own under an address space of 2 GB, as a user's
// `ulimit -v` caps it: a worker for each file after the first makes its thumbnail, which must
// fail, and one of the first, an ordinary picture. Reports the failures and the peak resident
// size.
int LagMinibilder(const QStringList& filer, QFile& rapport)
{
    const rlimit grense{rlim_t(TwoGigabytes), rlim_t(TwoGigabytes)};
    ::setrlimit(RLIMIT_AS, &grense);
    const QString vanlig = filer.value(0);
    std::atomic<int> feil = 0;
    std::vector<std::thread> arbeidere;
    for (const QString& logner : filer.mid(1))
        arbeidere.emplace_back([&, logner] {
            if (!LagMinibilde(logner).isNull() || LagMinibilde(vanlig).size() != QSize(300, 200))
                ++feil;
        });
    for (std::thread& arbeider : arbeidere)
        arbeider.join();
    rusage bruk{};
    ::getrusage(RUSAGE_SELF, &bruk);
    rapport.write("feil " + QByteArray::number(int(feil)) + "\n");
    rapport.write("topp " + QByteArray::number(qint64(bruk.ru_maxrss) * 1024) + "\n");
    return 0;
}

[[maybe_unused]] const bool registrert = platform_tests::RegisterChildJob("minibilder", LagMinibilder);

class OversiktMinibildeTest : public testing_support::TempHome {
protected:
    QString Rot() const { return path(QStringLiteral("cache/")); }

    QString Bilde(const QString& navn, const QImage& bilde, const char* format = "JPG")
    {
        return writeFile(QStringLiteral("bilder/") + navn, image_fixtures::Encoded(bilde, format));
    }

    static void SettTid(const QString& sti, qint64 sekunder, long nanosekunder)
    {
        const timespec tider[2] = {{sekunder, nanosekunder}, {sekunder, nanosekunder}};
        ASSERT_EQ(::utimensat(AT_FDCWD, platform::EncodeFileName(sti).constData(), tider, 0), 0);
    }

    static QSize Storrelse(const QString& sti) { return platform::ImageFileReader(sti).size(); }

    // A cache file the reader can tell from any thumbnail it makes itself.
    QString LagKjentMinibilde(const QString& bilde)
    {
        const QString minibilde = common::Minibildebuffer::Minibildenavn(Rot(), bilde);
        QImage kjent(17, 13, QImage::Format_RGB32);
        kjent.fill(Qt::red);
        common::Minibildebuffer::Skriv(minibilde, kjent, 80);
        return minibilde;
    }
};

// The cache counts whole seconds: a cache file of the image's own second is used, one a second
// older is replaced.
TEST_F(OversiktMinibildeTest, CacheFileOfTheSameSecondIsUsedAndAnOlderOneRemade)
{
    const struct {
        const char* hva;
        qint64 bildeSekund;
        long bildeNano;
        qint64 bufferSekund;
        long bufferNano;
        bool brukt;
    } tilfeller[] = {
        {"same second, image later in it", 1'700'000'000, 900'000'000, 1'700'000'000, 100'000'000, true},
        {"cache newer", 1'700'000'000, 0, 1'700'000'100, 0, true},
        {"image changed a second later", 1'700'000'001, 0, 1'700'000'000, 999'000'000, false},
    };
    const QImage kilde = image_fixtures::Quarters(600, 400);
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const QString bilde = Bilde(QString::fromUtf8(t.hva) + QStringLiteral(".jpg"), kilde);
        const QString minibilde = LagKjentMinibilde(bilde);
        SettTid(bilde, t.bildeSekund, t.bildeNano);
        SettTid(minibilde, t.bufferSekund, t.bufferNano);

        const Minibilde svar = HentMinibilde(Rot(), bilde);

        EXPECT_EQ(svar.feilNr, 0);
        EXPECT_EQ(svar.laget, !t.brukt);
        EXPECT_EQ(svar.bilde.size(), t.brukt ? QSize(17, 13) : QSize(300, 200));
        EXPECT_EQ(Storrelse(minibilde), t.brukt ? QSize(17, 13) : QSize(300, 200));
    }
}

TEST_F(OversiktMinibildeTest, NewThumbnailIsFittedAndWrittenUnderTheImagesOwnBytes)
{
    const struct {
        QByteArray navn;
        QImage bilde;
        const char* format;
        QSize ventet;
    } tilfeller[] = {
        {"ferie/strand.jpg", image_fixtures::Quarters(1200, 900), "JPG", {300, 225}},
        {"bl\xe5"
         "b\xe6r.png",
         image_fixtures::Quarters(90, 400),
         "PNG",
         {68, 300}},
        // A picture smaller than the box is never enlarged; a GIF goes through the plain loader.
        {"lite.gif", image_fixtures::Quarters(40, 30), "GIF", {40, 30}},
        {"stor.psd", image_fixtures::Quarters(900, 600), "PSD", {300, 200}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn.constData());
        const QString navn = platform::DecodeFileName(t.navn);
        QString bilde;
        if (qstrcmp(t.format, "GIF") == 0) {
            bilde = path(QStringLiteral("bilder/") + navn);
            ASSERT_TRUE(image_fixtures::WriteWithFreeImage(t.bilde, platform::FiGif, bilde, true));
        } else if (qstrcmp(t.format, "PSD") == 0) {
            bilde = writeFile(QStringLiteral("bilder/") + navn, image_fixtures::Psd(t.bilde));
        } else {
            bilde = Bilde(navn, t.bilde, t.format);
        }
        const Minibilde svar = HentMinibilde(Rot(), bilde);
        EXPECT_TRUE(svar.laget);
        EXPECT_EQ(svar.feilNr, 0);
        EXPECT_EQ(svar.lagreFeilNr, 0);
        EXPECT_EQ(svar.bilde.size(), t.ventet);
        const QString minibilde = Rot() + bilde.mid(1) + QStringLiteral(".ZOLK");
        EXPECT_EQ(Storrelse(minibilde), t.ventet);
    }
}

// Kind 0 is turned upright by its EXIF orientation, whatever the viewers' own switch says.
TEST_F(OversiktMinibildeTest, RightTopJpegIsStoredTurnedRight)
{
    const QByteArray ren = image_fixtures::Encoded(image_fixtures::Quarters(600, 400), "JPG");
    const exif_fixtures::Blokk b(true);
    const struct {
        const char* navn;
        quint16 retning;
        QSize ventet;
    } tilfeller[] = {
        {"right-top.jpg", 6, {200, 300}},
        {"left-bottom.jpg", 8, {200, 300}},
        {"top-left.jpg", 1, {300, 200}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const QString bilde = writeFile(QStringLiteral("bilder/") + QString::fromUtf8(t.navn),
                                        exif_fixtures::Blokk::jpeg(b.exif({b.kort(274, t.retning)}), ren));
        const Minibilde svar = HentMinibilde(Rot(), bilde);
        EXPECT_EQ(svar.bilde.size(), t.ventet);
        EXPECT_EQ(Storrelse(common::Minibildebuffer::Minibildenavn(Rot(), bilde)), t.ventet);
    }
    // Turned right, the picture's top-left quarter ends up top right.
    const QString bilde = path(QStringLiteral("bilder/right-top.jpg"));
    const QImage minibilde = HentMinibilde(Rot(), bilde).bilde;
    const QImage rett = image_fixtures::Quarters(600, 400).scaled(300, 200);
    EXPECT_LT(qAbs(qRed(minibilde.pixel(180, 20)) - qRed(rett.pixel(20, 20))), 40);
}

TEST_F(OversiktMinibildeTest, UndecodableImageGivesNoThumbnailAndNoCacheFile)
{
    const QString bilde = writeFile(QStringLiteral("bilder/skadet.jpg"), QByteArray("ikke et bilde"));
    const Minibilde svar = HentMinibilde(Rot(), bilde);
    EXPECT_TRUE(svar.bilde.isNull());
    EXPECT_EQ(svar.feilNr, 0);
    EXPECT_FALSE(platform::PathExists(common::Minibildebuffer::Minibildenavn(Rot(), bilde)));
}

// A cache that may not be written still gives every thumbnail; the write's failure is told.
TEST_F(OversiktMinibildeTest, ReadOnlyCacheStillGivesTheThumbnailAndWritesNothing)
{
    const QString bilde =
        Bilde(platform::DecodeFileName("\xe6\xf8\xe5.jpg"), image_fixtures::Quarters(800, 600));
    platform::MakeFolderPath(Rot());
    Minibilde svar;
    testing_support::WithReadOnlyFolder(Rot(), [&] { svar = HentMinibilde(Rot(), bilde); });
    EXPECT_EQ(svar.bilde.size(), QSize(300, 225));
    EXPECT_EQ(svar.feilNr, 0);
    EXPECT_EQ(svar.lagreFeilNr, 70);
    EXPECT_FALSE(platform::PathExists(common::Minibildebuffer::Minibildenavn(Rot(), bilde)));
}

} // namespace

// Eight workers make thumbnails side by side, as the overview's do, of files that state pictures
// the old count of 4 bytes a pixel let through (deeper pixels, the copies of the chain, a
// progressive JPEG's coefficients): under an address space of 2 GB the process lives on far
// under the 1.2 GB they took, and the ordinary picture each worker also makes comes out whole.
TEST_F(OversiktMinibildeTest, WorkersSideBySideRefuseWhatTheBudgetDoesNotHold)
{
    using namespace image_fixtures;
    const QStringList lognere = {
        writeFile("bilder/progressiv.jpg", liars::Jpeg(20000, 20000, true)),
        writeFile("bilder/stor.bmp", liars::Bmp(8000, 8000, 32)),
        writeFile("bilder/dyp.tif", liars::Tiff(8000, 8000, 16, 3)),
        writeFile("bilder/flyt.tif", liars::Tiff(8000, 8000, 32, 3, true)),
        writeFile("bilder/dyp.psd", liars::Psd(8000, 8000, 3, 16)),
        writeFile("bilder/flyt.psd", liars::Psd(8000, 8000, 3, 32)),
        writeFile("bilder/kanaler.psd", liars::Psd(8000, 8000, 56, 8)),
        writeFile("bilder/dyp.jp2", liars::Jp2(8000, 8000, 16)),
    };
    // The names go to the child on its command line: plain ones, which every encoding keeps.
    const QString vanlig = Bilde("vanlig.jpg", Quarters(2400, 1600));
    platform_tests::ChildProcess barn("minibilder", QStringList{vanlig} + lognere);
    ASSERT_TRUE(barn.waitForFinished(120000));
    const QStringList linjer = barn.reportLines();
    ASSERT_EQ(linjer.size(), 2) << qPrintable(linjer.join('/'));
    EXPECT_EQ(linjer[0], "feil 0");
    ASSERT_TRUE(linjer[1].startsWith("topp ")) << qPrintable(linjer[1]);
    EXPECT_LT(linjer[1].mid(5).toLongLong(), 200 * Megabyte);
}

// A real JPEG of 9000 × 9000 states more than the old count of its stated size allowed; decoded
// at an eighth by the JPEG's own scaling it costs a few megabytes, and gets its thumbnail.
TEST_F(OversiktMinibildeTest, ALargeJpegGetsItsThumbnailDecodedReduced)
{
    const QString fil = path(platform::DecodeFileName("bilder/stor-\xf8.jpg"));
    ASSERT_EQ(testing_support::InCappedChild(
                  UtenGrense,
                  [&] {
                      QImage foto = image_fixtures::Quarters(9000, 9000);
                      QPainter(&foto).fillRect(2250, 2250, 4500, 4500, QColor(30, 160, 90));
                      platform::WriteFileAtomically(fil, image_fixtures::Encoded(foto, "jpeg", 85));
                      return true;
                  }),
              0);
    const QImage minibilde = LagMinibilde(fil);
    ASSERT_EQ(minibilde.size(), QSize(300, 300));
    EXPECT_NEAR(minibilde.pixelColor(150, 150).green(), 160, 12);
    EXPECT_GT(minibilde.pixelColor(20, 20).red(), 240);
}
