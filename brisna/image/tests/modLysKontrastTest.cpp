/*
 * Tests the colour adjustment kept for a widget: turning its picture grey sets the value to -100,
 * and only values from -100 to 100 are taken. The widgets are never shown; results are read back
 * through the same functions the program uses.
 */
#include "brisna/image/modLysKontrast.h"

#include "controls/PersistentSurface.h"
#include "platform/testing/ImageFixtures.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(LagSortHvitt, RedrawsThePictureInGreys)
{
    QWidget boks;
    boks.resize(20, 20);
    PersistentSurface::Keep(&boks, image_fixtures::Quarters(20, 20));

    brisna::LagSortHvitt(&boks);

    EXPECT_EQ(brisna::Fargejustering(&boks), -100);
    const QImage bilde = PersistentSurface::Picture(&boks);
    for (const QPoint p : {QPoint(2, 2), QPoint(17, 2), QPoint(2, 17), QPoint(17, 17)}) {
        const QColor c = bilde.pixelColor(p);
        EXPECT_EQ(c.red(), c.green()) << p.x() << "," << p.y();
        EXPECT_EQ(c.green(), c.blue()) << p.x() << "," << p.y();
    }
    // Red and yellow stay told apart by their brightness.
    EXPECT_LT(bilde.pixelColor(2, 2).red(), bilde.pixelColor(17, 17).red());
}

TEST(SettFargejustering, KeepsValuesFromMinus100To100Only)
{
    QWidget boks;
    // One widget serves the cases in order, so a refused value must leave the one before: 101
    // leaves -100, and 250 leaves 0.
    const struct {
        int verdi;
        int etter;
    } tilfeller[] = {{-100, -100}, {101, -100}, {100, 100}, {-101, 100}, {0, 0}, {250, 0}};
    for (const auto& t : tilfeller) {
        brisna::SettFargejustering(&boks, t.verdi);
        EXPECT_EQ(brisna::Fargejustering(&boks), t.etter) << t.verdi;
    }
}
