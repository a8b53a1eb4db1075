/*
 * Checks the slider's percentage and bar width by fixed numbers and its drawing by colours read
 * back from a widget, then does the same for the 3D frame: first the rectangle alone, then the
 * painted pixels. A wrong position thus shows apart from a wrong colour.
 */
#include "rondel/modSlider.h"
#include "rondel/Module1.h"

#include "controls/PersistentSurface.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

namespace slider = rondel::modSlider;

TEST(RondelModSlider, GetPercent_IsNotClampedAndGivesZeroForNoMaximum)
{
    // With one decimal 1 of 3 gives 33.3, without it 2 of 3 rounds to 67; a maximum of 0 gives 0
    // instead of a division.
    const struct {
        double value, maximum;
        bool oneDecimal;
        double percent;
    } cases[] = {
        {50, 200, false, 25}, {300, 200, false, 150}, {-20, 200, false, -10},
        {1, 3, true, 33.3},   {2, 3, false, 67},      {10, 0, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(slider::GetPercent(c.value, c.maximum, c.oneDecimal), c.percent)
            << c.value << " of " << c.maximum;
}

// The filled part's last column is yellow-ish red, the first column after it background blue.
TEST(RondelModSlider, DrawLevel_FillsItsShareAndMayPassTheBar)
{
    QWidget bar;
    bar.resize(72, 9);
    // 30 / 120 of 72 columns is 18; 180 / 120 gives 108, wider than the bar itself.
    EXPECT_EQ(slider::FyltBredde(30, 120, 72), 18);
    EXPECT_EQ(slider::FyltBredde(180, 120, 72), 108);
    slider::DrawLevel(&bar, 30, 120, 0, true);
    const QImage bilde = PersistentSurface::Picture(&bar);
    const QColor fylt = bilde.pixelColor(18, 4);
    const QColor tom = bilde.pixelColor(19, 4);
    EXPECT_GT(fylt.red(), 200);
    EXPECT_LT(tom.red(), 40);
    EXPECT_GT(tom.blue(), 200);
    // Beyond the maximum every column is filled.
    slider::DrawLevel(&bar, 180, 120, 0, true);
    EXPECT_GT(PersistentSurface::Picture(&bar).pixelColor(71, 4).red(), 200);
}

class RondelRamme : public testing_support::TempHome {};

TEST_F(RondelRamme, Tegn3DRamme_PlacesTheFrameByScaleAndRefusesInches)
{
    // At 15 twips to the pixel the box starts at 153, 6 and measures 240 by 54. The frame starts 2
    // pixels before it, and its inclusive far corner is 153 + 240 + 1 = 394 and 6 + 54 + 1 = 61.
    EXPECT_EQ(rondel::Ramme3DRektangel(rondel::vbTwips, 2295, 90, 3600, 810),
              QRect(QPoint(151, 4), QPoint(394, 61)));
    EXPECT_EQ(rondel::Ramme3DRektangel(rondel::vbPixels, 10, 20, 100, 50),
              QRect(QPoint(8, 18), QPoint(111, 71)));
    EXPECT_FALSE(rondel::Ramme3DRektangel(rondel::vbInches, 1, 1, 1, 1));

    QImage flate(300, 100, QImage::Format_RGB32);
    flate.fill(Qt::black);
    // Must exist before the first drawing call, since refusing inches asks a question.
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    QPainter dc(&flate);
    rondel::Tegn3DRamme(dc, rondel::vbInches, rondel::Senket, 1, 1, 1, 1);
    rondel::Tegn3DRamme(dc, rondel::vbPixels, rondel::Senket, 10, 20, 100, 50);
    dc.end();
    // Two calls but one question: only the inches are refused. The assertion also guards the index
    // 0 below.
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].text, "Feil måleenhet for 3d-rammer, velg twips eller pixel");
    EXPECT_EQ(svar->questions()[0].style & platform::vbCritical, platform::vbCritical);
    // A sunken frame: shadow at its top left, white at its bottom right, nothing outside.
    EXPECT_EQ(flate.pixelColor(8, 18), QColor(160, 160, 160));
    EXPECT_EQ(flate.pixelColor(111, 71), QColor(255, 255, 255));
    EXPECT_EQ(flate.pixelColor(7, 17), QColor(Qt::black));
}

} // namespace
