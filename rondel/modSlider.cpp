/*
 * Paints a level bar into a widget's persistent picture and works out how wide its filled part is.
 * FyltBredde scales the percentage from GetPercent to the bar's width, and DrawLevel lets Gradient
 * lay the colours over that width. The picture is cleared, fetched, painted on and handed back, in
 * that order.
 */
#include "rondel/modSlider.h"

#include "controls/PersistentSurface.h"
#include "controls/modSlider.h"
#include "platform/text/Format.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

namespace rondel::modSlider {

namespace {

constexpr GdiPaint::RgbColor BakgrunnKant = GdiPaint::RGB(0, 3, 76);
constexpr GdiPaint::RgbColor BakgrunnMidt = GdiPaint::RGB(32, 66, 255);
constexpr GdiPaint::RgbColor Gul = GdiPaint::RGB(255, 255, 0);
constexpr GdiPaint::RgbColor MorkRod = GdiPaint::RGB(100, 10, 10);

// One gradient over the box, or (fade type 0) the upper half from a to b and the lower
// half back from b to a.
void Gradient(QPainter& dc, qint32 fadeType, GdiPaint::RgbColor a, GdiPaint::RgbColor b, int x2, int h)
{
    const auto fill = [&dc](GdiPaint::RgbColor c1, GdiPaint::RgbColor c2, int x1, int y1, int xEnd, int y2) {
        ::modSlider::FillGradient(dc, ::modSlider::TopToBottom, c1, c2, qint16(x1), qint16(y1), qint16(xEnd),
                                  qint16(y2));
    };
    if (fadeType != 0) {
        fill(a, b, 0, 0, x2, h);
        return;
    }
    fill(a, b, 0, 0, x2, h / 2);
    // Both halves meet at h / 2, so an odd height gives its extra row to the lower one: a height
    // of 9 splits at 4.
    fill(b, a, 0, h / 2, x2, h);
}

} // namespace

double GetPercent(double value, double maximum, bool oneDecimal)
{
    if (maximum == 0)
        return 0;
    const double prosent = 100 - (maximum - value) / maximum * 100;
    if (!oneDecimal)
        return double(platform::RoundHalfEven(prosent));
    return double(platform::RoundHalfEven(prosent * 10)) / 10;
}

int FyltBredde(qint32 value, qint32 maximum, int width)
{
    // The percentage is already whole before it is scaled: 1 of 3 gives 33, and so 66 pixels of
    // 200, not 67.
    return int(platform::RoundHalfEven(GetPercent(value, maximum) * width / 100));
}

void DrawLevel(QWidget* pictureBox, qint32 value, qint32 maximum, qint32 fadeType, bool background)
{
    const int w = pictureBox->width();
    const int h = pictureBox->height();
    const int fylt = FyltBredde(value, maximum, w);
    PersistentSurface::Clear(pictureBox);
    // An empty widget has no pixels, so no painter is opened for it.
    if (pictureBox->size().isEmpty())
        return;
    QImage picture = PersistentSurface::Picture(pictureBox);
    QPainter dc(&picture);
    // The background goes first, because the filled part is painted over its left end.
    if (background)
        Gradient(dc, fadeType, BakgrunnKant, BakgrunnMidt, w + 1, h);
    // The upper half runs from the dark red edge to yellow in the middle.
    Gradient(dc, fadeType, fadeType != 0 ? Gul : MorkRod, fadeType != 0 ? MorkRod : Gul, fylt + 1, h);
    // The painter lets go of the image before the finished picture is handed over.
    dc.end();
    PersistentSurface::Keep(pictureBox, picture);
}

} // namespace rondel::modSlider
