#include "platform/image/PngPlugin.h"

#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// 3 x 2 pixels with a text chunk ("Title": "Hei"), written out by hand so that no image writer
// runs in the test (Qt's writer loads every image plugin): red, green and blue over yellow,
// half-clear cyan and clear.
const QByteArray
    Png("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02"
        "\x08\x06\x00\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x09\x74\x45\x58\x74\x54\x69\x74\x6c\x65\x00\x48"
        "\x65\x69\x64\x92\x7b\x5b\x00\x00\x00\x18\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x0c\x19"
        "\xfe\xff\x07\x23\x20\xd1\xc0\x00\x04\x00\xa0\xfb\x0b\x76\x03\x61\x48\x1a\x00\x00\x00\x00\x49\x45"
        "\x4e\x44\xae\x42\x60\x82",
        102);

const QColor Pixels[2][3] = {{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)},
                             {QColor(255, 255, 0), QColor(0, 255, 255, 128), QColor(0, 0, 0, 0)}};

// The image plugins this process has loaded, by their files.
qsizetype LoadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/"))
            plugins.insert(line.mid(line.indexOf('/')));
    }
    return plugins.size();
}

// Every pixel of `image` from `from` on, as `Pixels` holds them.
void ExpectPixels(const QImage& image, const QPoint& from, const char* how)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            EXPECT_EQ(argb.pixelColor(x, y), Pixels[from.y() + y][from.x() + x])
                << how << " at " << x << "," << y;
    }
}

struct ReadPath {
    const char* name;
    std::function<QImage(const QString&)> read;
    QSize size;
    QPoint from;
    bool latinOneName = false;
};

QImage ReadClipped(const QString& file)
{
    QImageReader reader(file);
    reader.setClipRect(QRect(1, 0, 2, 2));
    return reader.read();
}

QImage ReadScaled(const QString& file)
{
    QImageReader reader(file);
    reader.setScaledSize(QSize(6, 4));
    return reader.read();
}

// The platform's own reader, which opens a file by its name's bytes and names the reader
// from the extension.
QImage ReadByNameBytes(const QString& path)
{
    return platform::ImageFileReader(path).read();
}

class PngPlugin : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        platform::InstallPngPlugin();
    }
};

} // namespace

// A PNG file named by its suffix reads whole by every way Qt reads a file, keeps its text and
// its size, and is still clipped and scaled as asked, without any image plugin loaded for it.
TEST_F(PngPlugin, ReadsPngFilesWithoutLoadingTheImagePlugins)
{
    if (LoadedImagePlugins() != 0)
        GTEST_SKIP() << "an earlier test of this process loaded the image plugins";
    const QString file = writeFile(QStringLiteral("bilde.png"), Png);
    const QString latinOne = writeFile(platform::DecodeFileName("bl\xe5.png"), Png);
    const ReadPath paths[] = {
        {"QImage", [](const QString& f) { return QImage(f); }, {3, 2}, {0, 0}},
        {"QPixmap", [](const QString& f) { return QPixmap(f).toImage(); }, {3, 2}, {0, 0}},
        {"QIcon", [](const QString& f) { return QIcon(f).pixmap(QSize(3, 2)).toImage(); }, {3, 2}, {0, 0}},
        {"QImageReader", [](const QString& f) { return QImageReader(f).read(); }, {3, 2}, {0, 0}},
        {"clipped", ReadClipped, {2, 2}, {1, 0}},
        {"by its name's bytes", ReadByNameBytes, {3, 2}, {0, 0}, true},
    };
    for (const ReadPath& path : paths) {
        const QImage image = path.read(path.latinOneName ? latinOne : file);
        ASSERT_EQ(image.size(), path.size) << path.name;
        ExpectPixels(image, path.from, path.name);
    }
    EXPECT_EQ(ReadScaled(file).size(), QSize(6, 4));
    EXPECT_EQ(QImage(file).text(QStringLiteral("Title")), QStringLiteral("Hei"));
    QImageReader reader(file);
    EXPECT_EQ(reader.size(), QSize(3, 2));
    EXPECT_EQ(reader.format(), QByteArray("png"));

    EXPECT_EQ(LoadedImagePlugins(), 0);
}

// A file named .png that holds another format, Qt's own or a plugin's, is read by its content
// as before; one that holds no picture reads as none.
TEST_F(PngPlugin, AFileNamedPngThatHoldsAnotherFormatIsReadByItsContent)
{
    const QImage picture = image_fixtures::Quarters(8, 6);
    const struct {
        const char* name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"bmp.png", image_fixtures::Encoded(picture, "bmp"), {8, 6}},
        {"jpeg.png", image_fixtures::Encoded(picture, "jpeg"), {8, 6}},
        {"tekst.png", QByteArray("ikke et bilde"), {0, 0}},
    };
    for (const auto& c : cases) {
        const QString file = writeFile(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(QImage(file).size(), c.size) << c.name;
        EXPECT_EQ(QPixmap(file).size(), c.size) << c.name;
    }
}
