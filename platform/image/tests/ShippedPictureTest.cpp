#include "platform/image/ShippedPicture.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/QtWarnings.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestEnvironment.h"

#include <QDirIterator>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace image_fixtures;

class ShippedPicture : public testing_support::TempHome {
protected:
    // A file that starts as a PNG and then holds nothing a decoder can read.
    QString BrokenPng(const QString& name)
    {
        return writeFile(name, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'));
    }
};

// A picture that loads gives no warning; one that is missing or does not decode names its
// file in a warning of the picture category; a bare name loads nothing without one.
TEST_F(ShippedPicture, WarnsNamingTheFileOfAPictureThatDoesNotLoad)
{
    const QString folder = platform::DecodeFileName("Res-\xf8");
    const QString good = writeFile(folder + "/God.png", Encoded(Quarters(8, 8), "png"));
    const QString broken = BrokenPng(folder + "/Brukket.png");
    const QString missing = path(folder + "/Borte.png");
    const struct {
        QString path;
        bool loads;
        QString warning;
    } cases[] = {
        {good, true, {}},
        {broken, false, QStringLiteral("The picture %1 does not decode").arg(broken)},
        {missing, false, QStringLiteral("The picture %1 is missing").arg(missing)},
        {QStringLiteral("Brukket.png"), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (const auto& load : {+[](const QString& p) { return !platform::ShippedPicture(p).isNull(); },
                                 +[](const QString& p) { return !platform::ShippedPixmap(p).isNull(); },
                                 +[](const QString& p) { return !platform::ShippedIcon(p).isNull(); }}) {
            const QtWarnings warnings;
            EXPECT_EQ(load(c.path), c.loads);
            EXPECT_EQ(warnings.caught(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        }
    }
}

// The test run counts such a warning as a failure of the test that loads the picture.
TEST_F(ShippedPicture, APictureThatDoesNotLoadFailsTheTest)
{
    const QString broken = writeFile(QStringLiteral("Res/Brukket.png"), "ikke et bilde");
    EXPECT_NONFATAL_FAILURE(platform::ShippedPicture(broken), "Brukket.png does not decode");
    EXPECT_NONFATAL_FAILURE(platform::ShippedPicture(path("Res/Borte.png")), "Borte.png is missing");
}

// Every picture the program folder ships decodes (the names the code loads are checked against
// the folder by Res.PicturesShipped).
TEST(ShippedPictures, EveryPictureOfTheProgramFolderDecodes)
{
    QStringList checked;
    QDirIterator files(testing_support::BuiltProgramFolder(), {"*.png", "*.ico", "*.bmp", "*.jpg", "*.gif"},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QtWarnings warnings;
        EXPECT_FALSE(platform::ShippedPicture(file).isNull()) << file.toStdString();
        EXPECT_TRUE(warnings.caught().isEmpty()) << warnings.caught().join(u'\n').toStdString();
        checked << file;
    }
    EXPECT_FALSE(checked.isEmpty()) << "no pictures in "
                                    << testing_support::BuiltProgramFolder().toStdString();
}

} // namespace
