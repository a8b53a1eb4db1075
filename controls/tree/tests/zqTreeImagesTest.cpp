/*
 * Looks up pictures by key and checks when they are available, that they are not blank, and which
 * one a key keeps. No key answers until load is called; afterwards the fixed keys do, and
 * addSystemIcon adds others without replacing a picture already held. Pictures are compared as
 * images, by their pixels or their highest alpha.
 */
#include "controls/tree/zqTreeImages.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The highest alpha of a picture, 0 for an empty one.
int MostOpaque(const QPixmap& picture)
{
    // Converting to one 32-bit format gives each pixel an alpha to read, whatever format the
    // picture had.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, qAlpha(image.pixel(x, y)));
    return most;
}

} // namespace

TEST(zqTreeImages, NothingIsOfferedBeforeTheFixedPicturesAreLoaded)
{
    const zqTreeImages images;
    EXPECT_FALSE(images.contains(QStringLiteral("ClosedFolder")));
    EXPECT_TRUE(images.picture(QStringLiteral("ClosedFolder")).isNull());
}

// The fixed pictures are made when first asked for; each must then be there whatever
// order they are asked in, the derived ones built on the picture they derive from.
TEST(zqTreeImages, EveryFixedPictureIsThereOnceLoadedWhateverOrderItIsAskedIn)
{
    // Combined pictures stand before the plain ones: HiddenClosed is asked for ahead of
    // ClosedFolder, so no earlier request has made its base for it.
    const char* keys[] = {"SharedHiddenOpen", "SharedHiddenClosed", "SharedOpen", "SharedClosed",
                          "HiddenOpen",       "HiddenClosed",       "bosskorg",   "OpenFolder",
                          "ClosedFolder",     "ukjent",             "stasjoner",  "music",
                          "desktop",          "documents",          "pictures",   "downloads",
                          "videos"};
    zqTreeImages images;
    images.load();
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        EXPECT_TRUE(images.contains(name)) << key;
        const QPixmap picture = images.picture(name);
        EXPECT_EQ(picture.size(), QSize(zqTreeImages::Size, zqTreeImages::Size)) << key;
        EXPECT_GT(MostOpaque(picture), 0) << key << " is not blank";
    }
    EXPECT_FALSE(images.contains(QStringLiteral("ingen slik")));
    // The margin of 2 allows for rounding in the fading: a highest alpha of 255 halves to 127, so
    // 125 to 129 would pass.
    const int folder = MostOpaque(images.picture(QStringLiteral("ClosedFolder")));
    EXPECT_NEAR(MostOpaque(images.picture(QStringLiteral("HiddenClosed"))), folder / 2, 2)
        << "a hidden folder's picture is the closed folder half faded";
    EXPECT_NE(images.picture(QStringLiteral("SharedClosed")).toImage(),
              images.picture(QStringLiteral("ClosedFolder")).toImage())
        << "the shared folder carries the hand";
}

TEST(zqTreeImages, AKeyKeepsTheFirstPictureItWasGiven)
{
    zqTreeImages images;
    images.load();
    const QImage fixed = images.picture(QStringLiteral("desktop")).toImage();
    images.addSystemIcon(QStringLiteral("/"), QStringLiteral("desktop"));
    EXPECT_EQ(images.picture(QStringLiteral("desktop")).toImage(), fixed);

    // A key that is not among the fixed ones takes the system icon at the first call; the second
    // call, with another path, must leave it in place.
    images.addSystemIcon(QStringLiteral("/"), QStringLiteral("volum"));
    const QImage drive = images.picture(QStringLiteral("volum")).toImage();
    images.addSystemIcon(QStringLiteral("/tmp"), QStringLiteral("volum"));
    EXPECT_EQ(images.picture(QStringLiteral("volum")).toImage(), drive);
}
