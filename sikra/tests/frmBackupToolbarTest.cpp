#include "sikra/frmBackup.h"

#include "sikra/tests/Vinduhjelp.h"

#include "controls/zqTButton.h"
#include "platform/testing/TempHome.h"

#include <string>

namespace {

using sikra::frmBackup;

// An even widening keeps a centred caption on the same fraction of a pixel, so the
// widened button draws the very same glyphs where nothing can clip them.
constexpr int Utvidelse = 200;

// The painted pixels right of the image: the caption's ink.
QRect Blekk(const zqTButton& knapp)
{
    const QImage& bilde = knapp.surfaceImage();
    QRect boks;
    for (int y = 0; y < bilde.height(); ++y) {
        for (int x = knapp.captionRect().left; x < bilde.width(); ++x) {
            if (qAlpha(bilde.pixel(x, y)) > 0)
                boks |= QRect(x, y, 1, 1);
        }
    }
    return boks;
}

// The caption's ink as the button shows it and as the button widened shows it, moved
// back to the button's own place.
std::pair<QRect, QRect> VistOgHelt(zqTButton& knapp)
{
    const QRect vist = Blekk(knapp);
    const QSize storrelse = knapp.size();
    knapp.resize(storrelse.width() + Utvidelse, storrelse.height());
    const QRect helt = Blekk(knapp).translated(-Utvidelse / 2, 0);
    knapp.resize(storrelse);
    return {vist, helt};
}

std::string Kolonner(const QRect& boks)
{
    return "columns " + std::to_string(boks.left()) + ".." + std::to_string(boks.right());
}

class frmBackupToolbar : public testing_support::TempHome {};

} // namespace

// Every toolbar caption keeps its first and last letter, whether the button is enabled
// or not.
TEST_F(frmBackupToolbar, CaptionsAreWholeEnabledAndDisabled)
{
    frmBackup vindu(QString{});
    sikra_test::Vis(vindu);
    QTest::mouseMove(vindu.centralWidget(), QPoint(5, vindu.centralWidget()->height() - 5));
    const QList<zqTButton*> knapper = vindu.findChildren<zqTButton*>();
    ASSERT_EQ(knapper.size(), 6);
    for (zqTButton* knapp : knapper) {
        for (const bool pa : {true, false}) {
            knapp->setEnabled(pa);
            const auto [vist, helt] = VistOgHelt(*knapp);
            ASSERT_FALSE(helt.isEmpty()) << knapp->Caption().toStdString();
            EXPECT_EQ(vist, helt) << knapp->Caption().toStdString() << (pa ? " enabled: " : " disabled: ")
                                  << Kolonner(vist) << " of " << Kolonner(helt);
        }
    }
}
