/*
 * Reads single pixels from the calendar's two pictures after changing style, enabled state, dates
 * or marks: gridImage holds the day cells, surfaceImage the frame and title band. CalendarPaint
 * takes its calendar from the Calendar fixture and adds pixel readers and the cell geometry. The
 * expected positions rest on the control's size and on the selected day, 5 March 2019, so a change
 * to either moves nearly all of them.
 */
#include "controls/tests/zqCalendarTest.h"

#include <algorithm>

namespace {

// The looks painted on the calendar of the fixture: the grid picture, and the control's
// own surface with the frame and the title band.
class CalendarPaint : public Calendar {
protected:
    // Asks for the picture at each call, so a test can change a property and read the same pixel
    // again.
    QColor grid(int x, int y) const { return calendar->gridImage().pixelColor(x, y); }
    QColor surface(int x, int y) const { return calendar->surfaceImage().pixelColor(x, y); }

    // The cell rectangle (x, y, w, h) of a cell in the 30 × 22 grid.
    static QRect cellRect(int index) { return QRect(index % 7 * 30, index / 7 * 22 - 2, 28, 22); }

    // The darkest pixel of a cell by the sum of its channels, and the least green one.
    int darkest(int index) const
    {
        // Starts at 765, the sum for white, the highest value a pixel can have.
        int least = 3 * 255;
        // The header cells 0 to 6 start at y -2, above the picture, so the rectangle is cut to the
        // image before its pixels are read.
        const QRect cell = cellRect(index).intersected(calendar->gridImage().rect());
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = grid(x, y);
                least = std::min(least, c.red() + c.green() + c.blue());
            }
        return least;
    }
    // Finds red figures: pure red has a channel sum of 255 and so doesn't count as dark, but its
    // green is 0, while a light background has high green. Fading a red figure raises this value.
    int leastGreen(int index) const
    {
        int least = 255;
        const QRect cell = cellRect(index).intersected(calendar->gridImage().rect());
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                least = std::min(least, grid(x, y).green());
        return least;
    }
    int whitePixels() const
    {
        // Counts exact white, so the softened edges of figures are left out.
        int count = 0;
        const QImage& image = calendar->gridImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(255, 255, 255) ? 1 : 0;
        return count;
    }
};

} // namespace

// Style 7 has the same row as style 0, so an unknown style gets the default look. Dark frame
// colour is expected on the right and bottom edges and light on the left and top; style 3 uses one
// colour all round.
TEST_F(CalendarPaint, LooksOfGridFrameAndTitleByStyle)
{
    struct Case {
        qint16 style;
        bool enabled;
        QColor gridTopLeft, gridBottomRight, frameDark, frameLight, titleTop;
    };
    const QColor white(255, 255, 255);
    const Case cases[] = {
        {0, true, {245, 245, 245}, {140, 150, 160}, {64, 64, 64}, white, {245, 245, 245}},
        {0, false, {245, 245, 245}, {150, 150, 150}, {150, 150, 150}, white, {245, 245, 245}},
        {1, true, {233, 245, 255}, {233, 245, 255}, {49, 86, 147}, white, {252, 211, 167}},
        {1, false, {245, 245, 245}, {245, 245, 245}, {182, 180, 167}, white, {240, 240, 240}},
        {2, true, {251, 251, 253}, {192, 197, 230}, {110, 116, 130}, white, {95, 106, 135}},
        {2, false, {245, 245, 245}, {190, 190, 190}, {182, 180, 167}, white, {140, 140, 140}},
        {3, true, {225, 225, 225}, {225, 225, 225}, {0, 120, 215}, {0, 120, 215}, {173, 173, 173}},
        {3, false, {180, 180, 180}, {180, 180, 180}, {150, 150, 150}, {150, 150, 150}, {125, 125, 125}},
        {7, true, {245, 245, 245}, {140, 150, 160}, {64, 64, 64}, white, {245, 245, 245}},
    };
    for (const Case& c : cases) {
        // Both properties are set for each case, since the one calendar carries its state from row
        // to row.
        calendar->setEnabled(c.enabled);
        calendar->setStyle(c.style);
        const int w = calendar->width();
        const int h = calendar->height();
        const QString name =
            QStringLiteral("Style %1 %2").arg(c.style).arg(c.enabled ? "enabled" : "disabled");
        EXPECT_EQ(grid(0, 0), c.gridTopLeft) << name.toStdString();
        // The last pixel lies just short of the gradient's end colour, hence the tolerance of 3 on
        // this corner, while the first pixel must match exactly.
        const QColor corner = grid(calendar->grid()->width() - 1, calendar->grid()->height() - 1);
        EXPECT_NEAR(corner.red(), c.gridBottomRight.red(), 3) << name.toStdString();
        EXPECT_NEAR(corner.blue(), c.gridBottomRight.blue(), 3) << name.toStdString();
        EXPECT_EQ(surface(w - 1, 100), c.frameDark) << name.toStdString();
        EXPECT_EQ(surface(100, h - 1), c.frameDark) << name.toStdString();
        EXPECT_EQ(surface(0, 100), c.frameLight) << name.toStdString();
        EXPECT_EQ(surface(100, 0), c.frameLight) << name.toStdString();
        EXPECT_EQ(surface(1, 1), c.titleTop) << name.toStdString();
    }
}

// Half of 39 is 19.5, so offset 20 is in the lower half. 70 % is 27.3, and offset 27 already shows
// the third colour, so the split falls on whole row 27.
TEST_F(CalendarPaint, TheTitleBandsSplitAtTheirShares)
{
    // The title band is 39 pixels high and lies at (1, 1) of the control.
    calendar->setStyle(1);
    EXPECT_EQ(surface(1, 1 + 20), QColor(249, 146, 45)) << "the lower half starts at 50 %";
    calendar->setStyle(2);
    EXPECT_EQ(surface(1, 1 + 20), QColor(18, 19, 32)) << "50 to 70 %";
    EXPECT_EQ(surface(1, 1 + 27), QColor(22, 23, 24)) << "70 to 100 %";
}

TEST_F(CalendarPaint, TheSelectedDayByStyle)
{
    // 5 March 2019 is cell 15: x 30, y 42, w 28, h 22, middle row 53. Row 43 carries the
    // inner edge, so the upper band shows from row 44 on, one step into its gradient.
    struct Case {
        qint16 style;
        QPoint pixel;
        QColor colour;
        int tolerance;
    };
    // x 58 is x + w, 30 + 28, so style 0 has its light right line just outside the cell width,
    // against dark lines at the left and top. The tolerance of 8 is for row 44, which lies one
    // step into a gradient; flat colours must match exactly.
    const Case cases[] = {
        {0, {30, 47}, {64, 64, 64}, 0},    {0, {40, 42}, {64, 64, 64}, 0},
        {0, {58, 47}, {255, 255, 255}, 0}, {1, {30, 47}, {142, 129, 101}, 0},
        {1, {35, 44}, {252, 211, 167}, 8}, {1, {35, 53}, {249, 146, 45}, 0},
        {2, {30, 47}, {0, 0, 0}, 0},       {2, {35, 44}, {145, 151, 167}, 8},
        {2, {35, 53}, {18, 19, 32}, 0},    {3, {30, 47}, {0, 120, 215}, 0},
        {3, {35, 44}, {150, 150, 150}, 1},
    };
    for (const Case& c : cases) {
        calendar->setStyle(c.style);
        const QColor shown = grid(c.pixel.x(), c.pixel.y());
        const std::string where =
            QStringLiteral("Style %1 at %2, %3").arg(c.style).arg(c.pixel.x()).arg(c.pixel.y()).toStdString();
        EXPECT_NEAR(shown.red(), c.colour.red(), c.tolerance) << where;
        EXPECT_NEAR(shown.green(), c.colour.green(), c.tolerance) << where;
        EXPECT_NEAR(shown.blue(), c.colour.blue(), c.tolerance) << where;
    }
}

// 12 March is cell 22, with its rectangle at x 30, y 64. A mark is a black line with white inside
// it, and it needs both the date in the list and ShowMarkedDates switched on.
TEST_F(CalendarPaint, MarkedDatesAreFramedWhileTheyAreShown)
{
    calendar->setStyle(3);
    const int cell = cellOfDay(12);
    const QRect r = cellRect(cell);
    calendar->AddMarkedDate(QDate(2019, 3, 12));
    EXPECT_NE(grid(r.left(), r.top() + 5), QColor(0, 0, 0)) << "ShowMarkedDates is off";
    calendar->setShowMarkedDates(true);
    calendar->Refresh();
    EXPECT_EQ(grid(r.left(), r.top() + 5), QColor(0, 0, 0));
    EXPECT_EQ(grid(r.left() + 1, r.top() + 5), QColor(255, 255, 255));
    // QRect::bottom() is y + h - 1, here 85, so one more gives y + h = 86.
    EXPECT_EQ(grid(r.left() + 14, r.bottom() + 1), QColor(0, 0, 0)) << "the frame's bottom edge at y + h";
    calendar->AddMarkedDate(QDate(2019, 3, 5));
    EXPECT_EQ(grid(30, 47), QColor(0, 120, 215)) << "the selection look covers the mark";
    calendar->RemoveMarkedDate(QDate(2019, 3, 12));
    EXPECT_NE(grid(r.left(), r.top() + 5), QColor(0, 0, 0));
}

// Uses the real current date, as the ring follows the clock and not the fixture's date.
TEST_F(CalendarPaint, TodayIsRingedUnlessSelected)
{
    calendar->setStyle(3);
    const QDate today = QDate::currentDate();
    calendar->setValue(today);
    const int cell = cellOfDay(today.day());
    // setValue has just selected today, which hides the ring, so the selection moves to another
    // day of the same month: day 1, or day 2 when today is the first.
    calendar->setcDay(qint16(today.day() == 1 ? 2 : 1));
    const QRect r = cellRect(cell);
    // Half way down the left side is where a ring touches its rectangle, so its pen is found there
    // and not in the corners.
    const QColor edge = grid(r.left(), r.top() + r.height() / 2);
    EXPECT_GT(edge.red(), 200);
    EXPECT_LT(edge.green(), 120) << "the ring's red pen";
    calendar->setViewToday(false);
    // Equal red and green mean a neutral pixel, so the red pen is gone whatever the background
    // shade.
    EXPECT_EQ(grid(r.left(), r.top() + r.height() / 2).red(),
              grid(r.left(), r.top() + r.height() / 2).green());
    calendar->setViewToday(true);
    calendar->setcDay(qint16(today.day()));
    EXPECT_EQ(grid(r.left(), r.top() + 5), QColor(0, 120, 215)) << "selected, only the selection look shows";
}

// 25 March is a Monday with black figures and 24 March a Sunday with red ones, so both colours are
// checked. Black at alpha 100 over this style's grey of 225 gives about 137 a channel, a sum near
// 411 and above the limit of 350; faded red keeps a green near 137, above 100.
TEST_F(CalendarPaint, DaysOutsideTheRangeAreFaded)
{
    calendar->setStyle(3);
    const int darkBefore = darkest(cellOfDay(25));
    const int redBefore = leastGreen(cellOfDay(24));
    EXPECT_LT(darkBefore, 150) << "black figures";
    EXPECT_LT(redBefore, 80) << "a red Sunday";
    calendar->setMaxDate(QDate(2019, 3, 20));
    calendar->Refresh();
    EXPECT_GT(darkest(cellOfDay(25)), 350) << "figures at alpha 100";
    EXPECT_GT(leastGreen(cellOfDay(24)), 100) << "a faded red Sunday";
    EXPECT_LT(darkest(cellOfDay(18)), 150) << "days in the range stay black";
}

TEST_F(CalendarPaint, WeekNumbersInTheTitleAndBehindTheGrid)
{
    calendar->setStyle(3);
    // Held by value, so later painting leaves these copies as they were and the comparisons have
    // an unchanged base.
    const QImage plainGrid = calendar->gridImage();
    const QImage plainSurface = calendar->surfaceImage();
    const int plainWhite = whitePixels();
    // The setting works like two switches: 1 puts the number in the title, 2 behind the grid, 3 in
    // both. Each step checks the picture that must stay the same as well as the one that must
    // change.
    calendar->setShowWeekNumber(1);
    EXPECT_NE(calendar->surfaceImage(), plainSurface);
    EXPECT_EQ(calendar->gridImage(), plainGrid);
    calendar->setShowWeekNumber(2);
    EXPECT_EQ(calendar->surfaceImage(), plainSurface);
    EXPECT_GT(whitePixels(), plainWhite + 200) << "large white figures behind the cells";
    calendar->setShowWeekNumber(3);
    EXPECT_NE(calendar->surfaceImage(), plainSurface);
    EXPECT_NE(calendar->gridImage(), plainGrid);
}

// The grid takes over the title's 39 pixels: its height grows from 155 to 194 and its top moves
// from 39 to 0, while x and width stay.
TEST_F(CalendarPaint, WithoutTitleTheGridFillsTheControl)
{
    calendar->setTitleShow(false);
    EXPECT_EQ(calendar->grid()->geometry(), QRect(1, 0, 211, 194));
    calendar->setTitleShow(true);
    EXPECT_EQ(calendar->grid()->geometry(), QRect(1, 39, 211, 155));
}
