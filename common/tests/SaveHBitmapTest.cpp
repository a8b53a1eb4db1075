/*
 * Tests the writing of a picture to a file in a format chosen by a number from one to five.
 * SaveHBitmap answers with a status, while KodBilde and SkrivBildefil let the error itself
 * through, so the tests call those when the error's number or text matters. Files are read back by
 * their content, and the folder is listed after failures to show that nothing was left behind and
 * that an older file kept its bytes.
 */
#include "common/SaveHBitmap.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/FreeImageWriter.h"
#include "platform/image/ImageFileReader.h"
#include "platform/image/freeimage/FreeImageBitmap.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/MissingModule.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;

class SaveHBitmapTest : public testing_support::TempHome {
protected:
    static QStringList navn(const QString& mappe) { return filejob_tests::SortedNames(mappe); }
};

} // namespace

TEST_F(SaveHBitmapTest, WritesEachFormatByItsCode)
{
    const QImage bilde = Quarters(32, 24);
    const struct {
        int format;
        int freeImageFormat;
    } tilfeller[] = {{common::FormatBmp, platform::FiBmp},
                     {common::FormatJpeg, platform::FiJpeg},
                     {common::FormatPng, platform::FiPng},
                     {common::FormatTiff, platform::FiTiff},
                     {common::FormatGif, platform::FiGif}};
    for (const auto& t : tilfeller) {
        // The name has no extension, so only the format code can decide what is written.
        const QString fil = path(platform::DecodeFileName("bl\xe5/bilde") + QString::number(t.format));
        ASSERT_EQ(common::SaveHBitmap(bilde, fil, t.format, 80), common::StatusOk) << t.format;
        // FreeImage judges the type by the file's leading bytes, independent of the name.
        EXPECT_EQ(FreeImage_GetFileType(platform::EncodeFileName(fil).constData(), 0),
                  FREE_IMAGE_FORMAT(t.freeImageFormat))
            << t.format;
        const QImage lest = platform::ImageFileReader(fil).read();
        EXPECT_EQ(lest.size(), bilde.size()) << t.format;
        // Pixel (4, 4) lies well inside the top left quarter, which is 16 x 12. The limits are
        // loose because JPEG does not keep colours exactly.
        EXPECT_EQ(QColor(lest.pixel(4, 4)).red() > 200 && QColor(lest.pixel(4, 4)).green() < 60, true)
            << t.format;
    }
}

TEST_F(SaveHBitmapTest, AGifKeepsItsTransparentPixels)
{
    QImage bilde(20, 10, QImage::Format_ARGB32);
    bilde.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // picture is saved. Columns 0 to 9 stay transparent and 10 to 19 become red.
    QPainter(&bilde).fillRect(10, 0, 10, 10, Qt::red);
    ASSERT_EQ(common::SaveHBitmap(bilde, path("glass.gif"), common::FormatGif, 0), common::StatusOk);
    const QImage lest = platform::ImageFileReader(path("glass.gif")).read();
    EXPECT_EQ(qAlpha(lest.pixel(2, 5)), 0);
    EXPECT_EQ(lest.pixelColor(15, 5), QColor(Qt::red));
}

// FreeImage comes with the picture-writing module at the first GIF: without it a GIF cannot be
// written, and the reason names the module, while the kinds Qt writes are written still.
TEST_F(SaveHBitmapTest, WithoutTheFreeImageModuleAGifIsRefusedByItsNameAndPngStillWrites)
{
    const QImage bilde = Quarters(32, 24);
    {
        // The module is missing only until the end of this block.
        const testing_support::MissingModule missing(platform::FreeImageModule(), path("modul"),
                                                     testing_support::MissingModule::NoLibrary);
        try {
            common::KodBilde(bilde, common::FormatGif, 0);
            // Reached only if KodBilde did not throw.
            ADD_FAILURE() << "a GIF without the module";
        } catch (const platform::VbError& feil) {
            EXPECT_EQ(feil.number(), platform::VbError::InvalidPicture);
            EXPECT_TRUE(feil.description().startsWith("Modulen freeimagemodule.so kan ikke lastes: "))
                << feil.description().toStdString();
        }
        // The same failure through SaveHBitmap comes back as a status instead of an exception.
        EXPECT_EQ(common::SaveHBitmap(bilde, path("bilde.gif"), common::FormatGif, 0),
                  common::StatusGenericError);
        EXPECT_FALSE(platform::PathExists(path("bilde.gif")));
        EXPECT_EQ(common::SaveHBitmap(bilde, path("bilde.png"), common::FormatPng, 0), common::StatusOk);
    }
    // With the module back the same call succeeds, so a failed load must not be remembered.
    EXPECT_EQ(common::SaveHBitmap(bilde, path("bilde.gif"), common::FormatGif, 0), common::StatusOk);
    EXPECT_EQ(platform::ImageFileReader(path("bilde.gif")).read().size(), bilde.size());
}

TEST_F(SaveHBitmapTest, AFormatOutsideOneToFiveOrNoPictureWritesNothing)
{
    // 0 and 6 lie just outside each end of the valid range.
    for (const int format : {0, 6, -1}) {
        EXPECT_EQ(common::SaveHBitmap(Quarters(8, 8), path("ut/bilde"), format, 80),
                  common::StatusInvalidParameter)
            << format;
    }
    // The code is valid here, so the empty picture alone must cause the refusal.
    EXPECT_EQ(common::SaveHBitmap(QImage(), path("ut/tom.png"), common::FormatPng, 0),
              common::StatusInvalidParameter);
    EXPECT_TRUE(navn(path("ut")).isEmpty());
}

TEST_F(SaveHBitmapTest, AFailedWriteLeavesNoFileAndTheOldOneAsItWas)
{
    const QString gammel = writeFile("ut/gammel.jpg", "gammelt");
    {
        // A PNG of 200 x 200 does not fit in 100 bytes, so one write fails over an old file and
        // the other on a new name.
        const testing_support::FileSizeLimit full(100);
        EXPECT_NE(common::SaveHBitmap(Quarters(200, 200), gammel, common::FormatPng, 0), common::StatusOk);
        EXPECT_NE(common::SaveHBitmap(Quarters(200, 200), path("ut/ny.png"), common::FormatPng, 0),
                  common::StatusOk);
    }
    testing_support::WithReadOnlyFolder(path("ut"), [&] {
        // SkrivBildefil is used because the status from SaveHBitmap would not show the error
        // number.
        EXPECT_EQ(testing_support::ErrorNumberOf([&] {
                      common::SkrivBildefil(Quarters(8, 8), path("ut/sperret.png"), common::FormatPng, 0);
                  }),
                  70);
    });
    // Listed after both kinds of failure, so a leftover from either would show.
    EXPECT_EQ(navn(path("ut")), QStringList{"gammel.jpg"});
    EXPECT_EQ(readFile(gammel), "gammelt");
}
