#include "platform/ui/Fonts.h"

#include <QFontDatabase>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// The answers are kept for the run, so each must be the font database's own, whether the
// family was first asked for on the pool thread or here.
TEST(Fonts, InstalledFamiliesAreAnsweredAsTheFontDatabaseAnswers)
{
    const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif"),
                                  QStringLiteral("Ingen slik skrift"), QStringLiteral("Segoe UI")};
    platform::PrepareFontFamilies(families.mid(0, 2));
    for (const QString& family : families)
        EXPECT_EQ(platform::FontFamilyInstalled(family), QFontDatabase::hasFamily(family)) << family.toStdString();
    QThreadPool::globalInstance()->waitForDone();
    for (const QString& family : families)
        EXPECT_EQ(platform::FontFamilyInstalled(family), QFontDatabase::hasFamily(family)) << family.toStdString();
    EXPECT_TRUE(platform::FontFamilyInstalled(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(platform::FontFamilyInstalled(QStringLiteral("Ingen slik skrift")));
}

} // namespace
