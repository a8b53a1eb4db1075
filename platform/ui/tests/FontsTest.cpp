#include "platform/ui/Fonts.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// The answers are kept for the run, so each must be the font database's own, whether the
// family was first asked for on the pool thread or here.
TEST(Fonts, InstalledFamiliesAreAnsweredAsTheFontDatabaseAnswers)
{
    const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif"),
                                  QStringLiteral("Ingen slik skrift"), QStringLiteral("Segoe UI")};
    platform::PrepareFontFamilies(families.mid(0, 2), families.mid(0, 3));
    for (const QString& family : families)
        EXPECT_EQ(platform::FontFamilyInstalled(family), QFontDatabase::hasFamily(family)) << family.toStdString();
    QThreadPool::globalInstance()->waitForDone();
    for (const QString& family : families)
        EXPECT_EQ(platform::FontFamilyInstalled(family), QFontDatabase::hasFamily(family)) << family.toStdString();
    EXPECT_TRUE(platform::FontFamilyInstalled(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(platform::FontFamilyInstalled(QStringLiteral("Ingen slik skrift")));
}

// A family is drawn in itself where installed, else in the stand-in it was given when that is
// installed; a family with neither is not drawn as itself.
TEST(Fonts, FamiliesAreDrawnWhereInstalledOrStoodInFor)
{
    const struct {
        const char* family;
        bool drawn;
    } cases[] = {
        {"Liberation Sans", true}, {"Tahoma", true}, {"MS Sans Serif", true}, {"Ingen slik skrift", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FontFamilyDrawn(QString::fromLatin1(c.family)), c.drawn) << c.family;
    EXPECT_EQ(platform::FontFamilyDrawn(QStringLiteral("Segoe UI")), QFontDatabase::hasFamily(QStringLiteral("Segoe UI")));
}

// The first candidate drawn in itself or its stand-in is taken with its size; with none, the last.
TEST(Fonts, FirstDrawnFontTakesTheFirstDrawnCandidateElseTheLast)
{
    const QFont stoodIn = platform::FirstDrawnFont({{QStringLiteral("Ingen slik skrift"), 9}, {QStringLiteral("Tahoma"), 8}});
    EXPECT_EQ(stoodIn.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(stoodIn.pointSize(), 8);
    const QFont last = platform::FirstDrawnFont({{QStringLiteral("Ingen slik skrift"), 9}, {QStringLiteral("Heller ingen"), 7}});
    EXPECT_EQ(last.family(), QStringLiteral("Heller ingen"));
    EXPECT_EQ(last.pointSize(), 7);
}

QImage Caption(const QString& family, int weight)
{
    QImage image(80, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QFont font(family);
    font.setPixelSize(11);
    font.setWeight(QFont::Weight(weight));
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Filer og mapper"));
    return image;
}

// A weight the family has no face for is answered as normal where the normal face is the
// nearest one, and so drawn the same; a weight the family has a face of, and those from
// demibold up (which Qt draws bolder), stay as asked.
TEST(Fonts, WeightsWithoutAFaceOfTheirOwnAreDrawnInTheNormalFace)
{
    const struct {
        const char* family;
        int weight;
        int drawn;
    } cases[] = {
        {"Liberation Sans", QFont::Medium, QFont::Normal}, {"Tahoma", QFont::Medium, QFont::Normal},
        {"Liberation Sans", QFont::Light, QFont::Normal},  {"Liberation Sans", QFont::Normal, QFont::Normal},
        {"Liberation Sans", QFont::DemiBold, QFont::DemiBold}, {"Liberation Sans", QFont::Bold, QFont::Bold},
        {"Ingen slik skrift", QFont::Medium, QFont::Medium},
    };
    for (const auto& c : cases) {
        const QString family = QString::fromLatin1(c.family);
        EXPECT_EQ(platform::DrawnWeight(family, c.weight), c.drawn) << c.family << " " << c.weight;
        if (c.drawn != c.weight && platform::FontFamilyInstalled(QStringLiteral("Liberation Sans"))) {
            EXPECT_EQ(Caption(family, c.weight), Caption(family, c.drawn)) << c.family << " " << c.weight;
        }
    }
    for (const QString& family : QFontDatabase::families())
        for (const QString& style : QFontDatabase::styles(family))
            if (QFontDatabase::weight(family, style) == QFont::Medium && !QFontDatabase::italic(family, style)) {
                EXPECT_EQ(platform::DrawnWeight(family, QFont::Medium), QFont::Medium) << family.toStdString();
                return;
            }
}

} // namespace
