/*
 * Feeds samples to the memory graph and reads the pixels of its picture back. A sample takes two
 * columns, a red bar and a white one beside it, and X() tells where the next will go. LeggTil()
 * takes the free percentages, while the bars show the used ones.
 */
#include "holtra/MinneGraf.h"

#include <gtest/gtest.h>

using holtra::MinneGraf;

namespace {

const QRgb Bakgrunn = qRgb(0, 0, 64);
const QRgb Rutenett = qRgb(128, 128, 0);
const QRgb Rod = qRgb(255, 0, 0);
const QRgb Hvit = qRgb(255, 255, 255);

// The height of the bar in a column, counted up from the bottom while it has the colour.
int Stolpe(const QImage& bilde, int x, QRgb farge)
{
    // The row is tested before the pixel is read, so a bar of full height ends the count at the
    // top edge instead of reading outside the picture.
    int hoyde = 0;
    for (int y = MinneGraf::Hoyde - 1; y >= 0 && bilde.pixel(x, y) == farge; --y)
        ++hoyde;
    return hoyde;
}

} // namespace

TEST(MinneGraf, EachSampleAddsBarsAsTallAsTheUsedPercentages)
{
    MinneGraf graf;
    // With 60 and 30 percent free, the bars are 100 - 60 = 40 and 100 - 30 = 70 pixels tall.
    graf.LeggTil(60.0, 30.0);
    EXPECT_EQ(Stolpe(graf.Bilde(), 0, Rod), 40);
    EXPECT_EQ(Stolpe(graf.Bilde(), 1, Hvit), 70);
    EXPECT_EQ(graf.X(), 2);
    graf.LeggTil(100.0, 0.0);
    EXPECT_EQ(Stolpe(graf.Bilde(), 2, Rod), 0);
    EXPECT_EQ(Stolpe(graf.Bilde(), 3, Hvit), 100);
}

TEST(MinneGraf, TheGridLiesEveryTwentyPixels)
{
    MinneGraf graf;
    for (int y : {20, 40, 60, 80})
        EXPECT_EQ(graf.Bilde().pixel(100, y), Rutenett) << y;
    EXPECT_EQ(graf.Bilde().pixel(100, 30), Bakgrunn);
}

TEST(MinneGraf, AFullGraphIsClearedAndStartsAgainAtTheLeft)
{
    MinneGraf graf;
    // A copy of the empty picture, kept to compare with after the clearing.
    const QImage tom = graf.Bilde();
    // Columns 0, 2, ..., 248 lie inside the graph, and 250 just beyond it.
    for (int i = 0; i < 125; ++i)
        graf.LeggTil(50.0, 50.0);
    EXPECT_EQ(graf.X(), 250);
    EXPECT_EQ(Stolpe(graf.Bilde(), 248, Rod), 50);
    EXPECT_EQ(Stolpe(graf.Bilde(), 249, Hvit), 50);
    // After 125 samples X() is 250. The next sample just clears the graph and is not drawn itself;
    // the one after it lands in column 0.
    graf.LeggTil(50.0, 50.0);
    EXPECT_EQ(graf.X(), 0);
    EXPECT_EQ(graf.Bilde(), tom);
    graf.LeggTil(50.0, 50.0);
    EXPECT_EQ(Stolpe(graf.Bilde(), 0, Rod), 50);
}

TEST(MinneGraf, ClearingEmptiesTheGraphAndStartsAtTheLeft)
{
    MinneGraf graf;
    const QImage tom = graf.Bilde();
    graf.LeggTil(10.0, 20.0);
    graf.Tom();
    EXPECT_EQ(graf.X(), 0);
    EXPECT_EQ(graf.Bilde(), tom);
}
