/*
 * Computes percentages and paints a level bar from them. DrawLevel turns the value's percentage
 * into a pixel row, then lays the optional background and the level over it through FillGradient,
 * which colours each strip by StripColour and fills it by Box. No state is kept here: the finished
 * picture is handed to PersistentSurface.
 */
#include "controls/modSlider.h"

#include "controls/zqKontrollerFelles.h"
#include "controls/zqShadeForm.h"

#include "platform/text/Format.h"

#include <algorithm>
#include <limits>

namespace modSlider {

namespace {

int Channel(float first, float step, int offset)
{
    return int(platform::RoundHalfEven(double(first + step * float(offset))));
}

// The colour of strip `offset` of `count` steps from colour1 to colour2; the first
// colour alone when there are no steps.
RgbColor StripColour(RgbColor colour1, RgbColor colour2, int offset, int count)
{
    if (count == 0)
        return colour1;
    // The step is a fraction and may be negative: from 100 to 0 over 4 steps it is -25, so offset
    // 3 gives 25 and offset 4 lands on colour2.
    const auto step = [count](int a, int b) { return float(b - a) / float(count); };
    const int r1 = GdiPaint::GetRValue(colour1);
    const int g1 = GdiPaint::GetGValue(colour1);
    const int b1 = GdiPaint::GetBValue(colour1);
    return GdiPaint::RGB(Channel(float(r1), step(r1, GdiPaint::GetRValue(colour2)), offset),
                         Channel(float(g1), step(g1, GdiPaint::GetGValue(colour2)), offset),
                         Channel(float(b1), step(b1, GdiPaint::GetBValue(colour2)), offset));
}

// A filled box whose corners are both inside it.
void Box(QPainter& dc, int x1, int y1, int x2, int y2, RgbColor colour)
{
    // The larger coordinates go one further because the filled rectangle leaves out its right and
    // bottom edges.
    GdiPaint::FillRect(dc, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1},
                       colour);
}

int Half(int extent)
{
    return int(platform::RoundHalfEven(extent / 2.0));
}

} // namespace

qint32 PercentToValue(qint32 percent, qint32 total, bool oneDecimal)
{
    return zqKontrollerFelles::PercentToValue(percent, total, oneDecimal);
}

double GetPercent(qint32 value, qint32 maximum, bool oneDecimal)
{
    // Subtracted in 64 bits, since a far negative value would overflow 32; a difference too large
    // for 32 bits gives 0.
    const qint64 remaining = qint64(maximum) - value;
    if (maximum == 0 || remaining > std::numeric_limits<qint32>::max() ||
        remaining < std::numeric_limits<qint32>::min())
        return 0;
    // Holding the missing share at 0 or more caps the result at 100: 250 of 200 misses -25, taken
    // as 0, while 50 of 200 misses 75 and gives 25.
    const double missing = std::max(double(remaining) / maximum * 100, 0.0);
    QString text =
        platform::Format(100 - missing, oneDecimal ? QStringLiteral("#0.0") : QStringLiteral("#0"));
    return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

void FillGradient(QPainter& dc, qint32 direction, RgbColor colour1, RgbColor colour2, qint16 x1, qint16 y1,
                  qint16 x2, qint16 y2)
{
    if (direction == TopToBottom) {
        for (int y = y1; y <= y2; ++y)
            Box(dc, x1 - 1, y, x2 - 1, y, StripColour(colour1, colour2, y - y1, y2 - y1));
    } else if (direction == LeftToRight) {
        for (int x = x1; x <= x2; ++x)
            Box(dc, x, y1 - 1, x, y2, StripColour(colour1, colour2, x - x1, x2 - x1));
    }
}

void DrawLevel(QWidget* pictureBox, qint32 value, qint32 maximum, qint32 direction, bool background)
{
    const int w = pictureBox->width();
    const int h = pictureBox->height();
    // Counted from the top: 25 of 100 in a box 200 high gives row 50. A maximum of 0 gives row 0,
    // a full bar.
    const int level = int(platform::RoundHalfEven(GetPercent(value, maximum) * h / 100));
    const auto fill = [](QPainter& dc, qint32 dir, RgbColor c1, RgbColor c2, int x1, int y1, int x2, int y2) {
        FillGradient(dc, dir, c1, c2, qint16(x1), qint16(y1), qint16(x2), qint16(y2));
    };
    PersistentSurface::Clear(pictureBox);
    if (pictureBox->size().isEmpty())
        return;
    QImage picture = PersistentSurface::Picture(pictureBox);
    QPainter dc(&picture);
    if (background && direction == LeftToRight) {
        // Both halves paint column Half(w) in the middle colour, so they meet without a seam.
        fill(dc, direction, BackgroundEdge, BackgroundMiddle, 0, 0, Half(w), h);
        fill(dc, direction, BackgroundMiddle, BackgroundEdge, Half(w), 0, w, h);
    } else if (background) {
        fill(dc, direction, BackgroundMiddle, BackgroundMiddle, 0, 0, w, h);
    }
    if (direction == LeftToRight) {
        fill(dc, direction, LevelEdge, LevelMiddle, 0, level, Half(w), h);
        fill(dc, direction, LevelMiddle, LevelEdge, Half(w), level, w, h);
    } else {
        fill(dc, direction, LevelEdge, LevelMiddle, 0, level, w, h);
    }
    dc.end();
    PersistentSurface::Keep(pictureBox, picture);
}

} // namespace modSlider
