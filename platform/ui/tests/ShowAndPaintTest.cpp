#include "platform/ui/ShowAndPaint.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using platform::ShowAndPaint;

namespace {

class Filled : public QWidget {
public:
    QSize sizeHint() const override { return {123, 45}; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkCyan); }
};

struct Sizing {
    const char* name;
    QSize given; // empty: the window takes its size hint within the show
};

class ShowAndPaintOf : public ::testing::TestWithParam<Sizing> {};

} // namespace

// The window's picture is the window's size and holds what it painted, to its far corner,
// whether the window was given a size before the show or takes its own within it.
TEST_P(ShowAndPaintOf, PaintsTheWholeWindowIntoAPictureOfItsSize)
{
    Filled window;
    if (!GetParam().given.isEmpty())
        window.resize(GetParam().given);
    ASSERT_TRUE(ShowAndPaint(&window));

    const QSize expected = GetParam().given.isEmpty() ? QSize(123, 45) : GetParam().given;
    EXPECT_EQ(window.size(), expected);
    ASSERT_NE(window.backingStore(), nullptr);
    EXPECT_EQ(window.backingStore()->size(), expected);
    const QImage picture = window.grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::darkCyan));
    EXPECT_EQ(picture.pixelColor(expected.width() - 1, expected.height() - 1), QColor(Qt::darkCyan));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShowAndPaintOf,
                         ::testing::Values(Sizing{"GivenBeforeTheShow", QSize(301, 157)},
                                           Sizing{"TakenWithinTheShow", QSize()}),
                         [](const auto& info) { return std::string(info.param.name); });
