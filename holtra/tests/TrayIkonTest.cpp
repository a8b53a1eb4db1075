/*
 * Draws the tray gauge at its levels and checks single pixels of the 16 by 16 picture. Maaler()
 * draws a level from 0 to 14, and SelectIcon() turns a percentage into the icon of its level.
 * Counting the rows of the bar's middle colour ties the two together.
 */
#include "holtra/modIkoner.h"

#include <gtest/gtest.h>

namespace holtra {

namespace {

const QRgb Felt = qRgb(0, 0, 150);
const QRgb Merke = qRgb(0, 0, 255);
const QRgb Kant = qRgb(115, 74, 0);
const QRgb Midt = qRgb(255, 170, 0);

// The number of the field's 14 rows, counted from the bottom, that the orange bar fills.
int FylteRader(const QImage& maaler)
{
    int rader = 0;
    // Column 7 lies in the middle of the bar, and rows 14 to 1 are the field inside the frame. The
    // first row of another colour ends the count.
    for (int y = 14; y >= 1 && maaler.pixel(7, y) == Midt; --y)
        ++rader;
    return rader;
}

} // namespace

TEST(TrayIkon, EachLevelFillsAsManyRowsAsItsNumber)
{
    for (int nivaa = 0; nivaa <= 14; ++nivaa) {
        const QImage maaler = Maaler(nivaa);
        ASSERT_EQ(maaler.size(), QSize(16, 16));
        EXPECT_EQ(FylteRader(maaler), nivaa) << nivaa;
    }
}

TEST(TrayIkon, TheGaugeHasItsFrameMarksAndShadedBar)
{
    // An empty gauge leaves the field and its marks bare. The frame is grey at the top and left
    // and white at the right and bottom.
    const QImage tom = Maaler(0);
    EXPECT_EQ(tom.pixel(0, 8), qRgb(0, 0, 0));
    EXPECT_EQ(tom.pixel(15, 8), qRgb(0, 0, 0));
    EXPECT_EQ(tom.pixel(1, 8), qRgb(128, 128, 128));
    EXPECT_EQ(tom.pixel(8, 0), qRgb(128, 128, 128));
    EXPECT_EQ(tom.pixel(14, 8), qRgb(255, 255, 255));
    EXPECT_EQ(tom.pixel(8, 15), qRgb(255, 255, 255));
    for (int y = 1; y <= 14; ++y) {
        const bool merke = y == 3 || y == 7 || y == 11;
        EXPECT_EQ(tom.pixel(2, y), merke ? Merke : Felt) << y;
        EXPECT_EQ(tom.pixel(13, y), merke ? Merke : Felt) << y;
    }
    // At the top level the bar covers the field and its marks from column 2 to 13, and is lighter
    // towards the middle columns, 7 and 8.
    const QImage full = Maaler(14);
    EXPECT_EQ(full.pixel(2, 1), Kant);
    EXPECT_EQ(full.pixel(13, 1), Kant);
    EXPECT_EQ(full.pixel(3, 14), qRgb(150, 98, 0));
    EXPECT_EQ(full.pixel(7, 14), Midt);
    EXPECT_EQ(full.pixel(8, 14), Midt);
}

TEST(TrayIkon, TheIconForAPercentageIsTheGaugeOfItsLevel)
{
    const struct {
        int prosent;
        int rader;
    } tilfeller[] = {{3, 0}, {25, 4}, {75, 10}, {97, 14}};
    for (const auto& t : tilfeller) {
        // The icon's own pixel format may differ, so it is brought to RGB32 before its colours are
        // compared with the opaque ones above.
        const QImage bilde =
            SelectIcon(t.prosent).pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(FylteRader(bilde), t.rader) << t.prosent;
    }
}

} // namespace holtra
