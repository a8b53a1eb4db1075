#include "platform/ui/Fonts.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

// The answers are kept for the run, so each must be the font database's own, the first time
// a family is asked about and after.
TEST(Fonts, InstalledFamiliesAreAnsweredAsTheFontDatabaseAnswers)
{
    const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif"),
                                  QStringLiteral("Ingen slik skrift"), QStringLiteral("Segoe UI")};
    for (int round = 0; round < 2; ++round)
        for (const QString& family : families)
            EXPECT_EQ(platform::FontFamilyInstalled(family), QFontDatabase::hasFamily(family))
                << family.toStdString();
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

} // namespace
