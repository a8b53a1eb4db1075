/*
 * Checks what the slider draws by reading single pixels of its surface image: thumb, track, tick
 * marks, colours, border, transparent background and focus frame across the Styles 0 to 5. The
 * fixture builds on the common Slider fixture, whose helpers send mouse events and whose clock the
 * tests advance by hand. States are therefore reached through real events, and the look after a
 * release through 50 ms on that clock. Focus is switched off at the start, so that its inverted
 * pixels don't disturb the colour checks.
 */
#include "controls/PersistentSurface.h"
#include "controls/tests/zqSliderTest.h"
#include "controls/zqShadeBox.h"

#include <optional>

using GdiPaint::RGB;

namespace {

// The looks painted on the 130 × 28 slider of the fixture, without the focus frame.
class SliderPaint : public Slider {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so the base one has to be called here before the
        // slider is changed.
        Slider::SetUp();
        slider->setFocusRectangle(false);
        slider->clearFocus();
    }

    // A point outside the image gives an invalid QColor, which equals none of the expected
    // colours: a wrong coordinate fails an EXPECT_EQ but slips through an EXPECT_NE.
    QColor at(int x, int y) const { return slider->surfaceImage().pixelColor(x, y); }

    // The columns of the row that show the tick colour.
    QList<int> tickColumns(int y) const
    {
        QList<int> columns;
        for (int x = 0; x < slider->width(); ++x) {
            // The match is exact, so a pixel blended with its surroundings does not count as a
            // tick.
            if (at(x, y) == QColor(86, 86, 89))
                columns << x;
        }
        return columns;
    }
    QList<int> tickRows(int x) const
    {
        QList<int> rows;
        for (int y = 0; y < slider->height(); ++y) {
            if (at(x, y) == QColor(86, 86, 89))
                rows << y;
        }
        return rows;
    }

    // Without a button the move counts as hovering and not as a drag.
    void hover(QPointF point) { send(slider, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton); }
};

// Steps(10, 11, 11) gives 10, 21, 32 and so on up to 120, the two ends of the track included.
QList<int> Steps(int first, int step, int count)
{
    QList<int> positions;
    for (int i = 0; i < count; ++i)
        positions << first + i * step;
    return positions;
}

} // namespace

TEST_F(SliderPaint, TheThumbStandsAtTheValuesPlaceOnTheTrack)
{
    const QColor outline(77, 149, 226);
    struct Case {
        qint32 value;
        int left, right;
    };
    // The thumb box reaches from P - 5 to P + 6; its outline ends one pixel short.
    for (const Case& c : {Case{0, 5, 15}, Case{10, 115, 125}, Case{5, 60, 70}}) {
        slider->setValue(c.value);
        EXPECT_EQ(at(c.left, 10), outline) << c.value;
        EXPECT_EQ(at(c.right, 10), outline) << c.value;
        EXPECT_NE(at(c.left - 1, 10), outline) << c.value;
        EXPECT_NE(at(c.right + 1, 10), outline) << c.value;
    }
    // SettPos moves the drawn thumb without touching Value. 11 lies outside 0 to 10, so the thumb
    // falls back to the track's start at 10, with its left outline at 5.
    slider->SettPos(11);
    EXPECT_EQ(at(5, 10), outline) << "a value outside the range shows the thumb at the start";
    EXPECT_EQ(slider->Value(), 5);
}

TEST_F(SliderPaint, ThumbColoursByLookAndState)
{
    enum Act { Rest, Hover, Press, Disable };
    struct Case {
        qint32 style;
        Act act;
        int x, dy; // dy: rows from the middle row
        QColor colour;
    };
    // Value 5 puts the thumb at x 65; a press at x 40 draws it there.
    const Case cases[] = {
        {1, Rest, 65, -7, QColor(211, 225, 244)},    {1, Rest, 65, 0, QColor(77, 149, 226)},
        {1, Hover, 65, -7, QColor(211, 225, 244)},   {1, Press, 40, -7, QColor(199, 200, 219)},
        {1, Press, 40, 0, QColor(55, 108, 184)},     {1, Disable, 65, -4, QColor(211, 211, 211)},
        {1, Disable, 60, -4, QColor(182, 180, 167)}, {2, Rest, 65, -5, QColor(211, 225, 244)},
        {2, Press, 40, -5, QColor(211, 225, 244)},   {2, Rest, 65, 0, QColor(77, 149, 226)},
        {2, Rest, 61, 0, QColor(77, 149, 226)},      {3, Rest, 65, -7, QColor(252, 211, 167)},
        {3, Rest, 65, -8, QColor(142, 129, 101)},    {4, Press, 40, 0, QColor(249, 146, 45)},
        {0, Rest, 65, -8, QColor(181, 196, 205)},    {0, Rest, 65, -7, QColor(111, 209, 110)},
        {0, Hover, 65, -7, QColor(251, 206, 124)},   {0, Press, 40, -7, QColor(111, 209, 110)},
        {0, Rest, 65, 7, QColor(110, 126, 136)},     {0, Disable, 65, -8, QColor(194, 194, 194)},
        {0, Disable, 65, -7, QColor(181, 181, 181)}, {5, Rest, 65, -4, QColor(0, 120, 215)},
        {5, Hover, 65, -4, QColor(0, 143, 255)},     {5, Press, 40, -4, QColor(0, 78, 140)},
        {5, Rest, 30, 0, QColor(0, 120, 215)},       {5, Disable, 65, -4, QColor(210, 210, 210)},
        {5, Disable, 30, 0, QColor(231, 234, 234)},
    };
    for (const Case& c : cases) {
        // Each case undoes the one before it: the held button, the disabled state and, with the
        // move to x -5, the hover.
        zqKontrollerFelles::MouseDownEnd();
        slider->setEnabled(true);
        slider->setStyle(c.style);
        // A new style alone does not resize. This resize lets the looks of fixed thickness snap to
        // their own height, so the middle row is 14 in Style 1 and 7 in Style 2, while Style 5
        // keeps the 40 and gets 20.
        slider->resize(130, 40);
        slider->setValue(5);
        const int middle = slider->height() / 2;
        hover({-5, 5});
        if (c.act == Hover)
            hover({100, qreal(middle)});
        else if (c.act == Press)
            press({40, qreal(middle)});
        else if (c.act == Disable)
            slider->setEnabled(false);
        EXPECT_EQ(at(c.x, middle + c.dy), c.colour)
            << "Style " << c.style << " act " << c.act << " at " << c.x << ", " << middle + c.dy;
        if (c.act == Press)
            release({40, qreal(middle)});
    }
}

TEST_F(SliderPaint, TheFlatLookFillsTheTrackUpToThePressedThumb)
{
    slider->setStyle(5);
    // Value 2 stands at x 32. The press at 80 fills the track beyond it, so blue at x 70 can't
    // come from the value.
    slider->setValue(2);
    press({80, 14});
    EXPECT_EQ(at(70, 14), QColor(0, 78, 140)) << "the track part follows the pointer, not the value";
    EXPECT_EQ(at(14, 13), QColor(0, 78, 140)) << "three pixels thick";
    EXPECT_EQ(at(14, 15), QColor(0, 78, 140));
    EXPECT_NE(at(14, 12), QColor(0, 78, 140));
    EXPECT_EQ(at(12, 14), QColor(190, 190, 190)) << "the track's own outline before the filled part";
    release({80, 14});
    // x 80 lies 70 pixels into the 110 of the track, which is 6.36 of 10 values and rounds to 6;
    // value 6 stands at 10 + 66 = 76.
    clock.advance(50);
    EXPECT_EQ(at(70, 14), QColor(0, 120, 215)) << "the release settled the value at 6, under x 76";
    EXPECT_EQ(slider->Value(), 6);
}

TEST_F(SliderPaint, TheReleaseTimerRestoresTheNormalLook)
{
    slider->setValue(5);
    const QImage normal = slider->surfaceImage();
    // x 65 is just where value 5 stands, so press and release leave the value alone and the
    // pictures can differ only in the look.
    press({65, 10});
    release({65, 10});
    clock.advance(49);
    EXPECT_NE(slider->surfaceImage(), normal);
    clock.advance(1);
    EXPECT_EQ(slider->surfaceImage(), normal);
}

TEST_F(SliderPaint, TickMarksStandAtEveryFrequencyOfTheRange)
{
    struct Case {
        qint32 tickStyle, min, max, frequency;
        QList<int> below, above;
    };
    const QList<int> every11 = Steps(10, 11, 11);
    // Nine steps share 110 pixels, 12.22 each, and every place is rounded by itself: 46.67 becomes
    // 47 and 95.56 becomes 96. Adding up a rounded step of 12 would end at 118 instead of 120.
    const QList<int> tenOfRange90 = {10, 22, 34, 47, 59, 71, 83, 96, 108, 120};
    // TickStyle 0 marks below, 1 above, 2 on both sides and 3 nowhere. Frequency 3 on 0 to 10
    // marks 0, 3, 6 and 9, with none added at the end. 1001 ticks on 111 columns fill every
    // column, and a frequency of zero or less draws none.
    const Case cases[] = {
        {2, 0, 100, 10, every11, every11},
        {0, 10, 100, 10, tenOfRange90, {}},
        {1, 0, 10, 1, {}, every11},
        {0, 0, 10, 3, {10, 43, 76, 109}, {}},
        {0, 0, 1000, 1, Steps(10, 1, 111), {}},
        {3, 0, 100, 10, {}, {}},
        {2, 0, 10, 0, {}, {}},
        {2, 0, 10, -5, {}, {}},
    };
    for (const Case& c : cases) {
        // Min can't reach Max, so Max goes far up first; otherwise a Min of 10 set while Max is
        // still 10 would land at 9.
        slider->setMax(1000000);
        slider->setMin(c.min);
        slider->setMax(c.max);
        slider->setTickFrequency(c.frequency);
        slider->setTickStyle(c.tickStyle);
        slider->setValue(c.max);
        const QString name = QStringLiteral("TickStyle %1, %2..%3 every %4")
                                 .arg(c.tickStyle)
                                 .arg(c.min)
                                 .arg(c.max)
                                 .arg(c.frequency);
        EXPECT_EQ(tickColumns(25), c.below) << name.toStdString();
        EXPECT_EQ(tickColumns(2), c.above) << name.toStdString();
        if (c.tickStyle == zqSlider::TicksBottomRight && !c.below.isEmpty()) {
            // Column 10 is clear of the thumb, which the value at Max puts at 115 to 125.
            EXPECT_EQ(tickRows(c.below.first()), (QList<int>{23, 24, 25, 26}))
                << name.toStdString() << ": four pixels";
        }
    }
}

TEST_F(SliderPaint, AVerticalSliderTicksRightAndLeftFromTheTop)
{
    // Turning swaps the sides to 28 by 130, so columns 25 and 2 take the part that rows 25 and 2
    // have on a horizontal slider.
    slider->setOrientation(zqSlider::Vertical);
    slider->setMax(100);
    slider->setTickFrequency(10);
    slider->setTickStyle(zqSlider::TicksBoth);
    QList<int> right;
    QList<int> left;
    for (int y = 0; y < slider->height(); ++y) {
        if (at(25, y) == QColor(86, 86, 89))
            right << y;
        if (at(2, y) == QColor(86, 86, 89))
            left << y;
    }
    EXPECT_EQ(right, Steps(10, 11, 11));
    EXPECT_EQ(left, Steps(10, 11, 11));
}

TEST_F(SliderPaint, ForeColourBackColourAndBorder)
{
    slider->setTickStyle(zqSlider::TicksBottomRight);
    slider->setForeColor(RGB(200, 0, 0));
    // ForeColor colours the ticks; 10, 25 is on the first one below the track.
    EXPECT_EQ(at(10, 25), QColor(200, 0, 0));
    slider->setBackColor(RGB(10, 20, 30));
    // x 2 lies left of both track and thumb, so it shows plain background.
    EXPECT_EQ(at(2, 10), QColor(10, 20, 30));
    slider->setBackColor(0x8000000F);
    EXPECT_EQ(at(2, 10), slider->palette().color(QPalette::Button)) << "a system colour follows the palette";

    slider->setStyle(0);
    slider->setBorderColor(RGB(0, 0, 255));
    slider->setBorder(true);
    EXPECT_EQ(at(0, 10), QColor(0, 0, 255));
    EXPECT_EQ(at(129, 27), QColor(0, 0, 255));
    slider->setEnabled(false);
    // Disabled, the frame takes a fixed grey in place of BorderColor.
    EXPECT_EQ(at(0, 10), QColor(182, 180, 167));
    slider->setEnabled(true);
    slider->setStyle(1);
    // Checked at half height, away from the corners where the arc leaves the edge.
    EXPECT_EQ(at(0, 14), QColor(0, 0, 255)) << "the arc-cornered frame";
    slider->setStyle(5);
    EXPECT_NE(at(0, 14), QColor(0, 0, 255)) << "Style 5 has no frame";
}

TEST_F(SliderPaint, ATransparentSliderShowsThePanelBehindIt)
{
    auto* panel = new zqShadeBox(&form);
    panel->setGeometry(0, 100, 300, 60);
    panel->setFadeType(0);
    panel->setColorA(RGB(255, 0, 0));
    panel->setColorB(RGB(0, 0, 255));
    panel->Refresh();
    slider->setParent(panel);
    slider->move(40, 10);
    // setParent hides a widget in Qt, so it has to be shown again.
    slider->show();
    slider->setTransparentBG(true);
    const QImage& behind = panel->hDC();
    ASSERT_FALSE(behind.isNull());
    // The slider stands at 40, 10 in the panel, so its pixel 2, 2 covers the panel's 42, 12.
    EXPECT_EQ(at(2, 2), behind.pixelColor(42, 12));
    EXPECT_EQ(at(127, 2), behind.pixelColor(167, 12));
    EXPECT_NE(at(2, 2), at(127, 2)) << "the panel's gradient runs behind the track";
}

TEST_F(SliderPaint, ATransparentSliderShowsTheWindowsKeptPicture)
{
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    // The picture is kept before the slider turns transparent, so it is there when the slider
    // paints its background.
    PersistentSurface::Keep(&form, picture);
    slider->setTransparentBG(true);
    EXPECT_EQ(at(2, 2), QColor(10, 200, 30));
}

// The dotted focus frame inverts pixels on the edge of its rectangle only.
TEST_F(SliderPaint, TheFocusFrameByLook)
{
    // A widget gets the keyboard focus only in an active window, so the test stops here if
    // activation fails.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    slider->setFocusRectangle(true);
    struct Case {
        qint32 style;
        bool border;
        // Right and bottom lie just outside the frame: 3, 5, 127, 23 covers columns 3 to 126 and
        // rows 5 to 22. No value means the look has no focus frame.
        std::optional<GdiPaint::GdiRect> frame;
    };
    const Case cases[] = {{1, false, GdiPaint::GdiRect{3, 5, 127, 23}},
                          {3, false, GdiPaint::GdiRect{3, 5, 127, 23}},
                          {0, false, GdiPaint::GdiRect{0, 0, 130, 28}},
                          {0, true, GdiPaint::GdiRect{1, 1, 129, 27}},
                          {5, false, GdiPaint::GdiRect{0, 0, 130, 28}},
                          {2, false, std::nullopt},
                          {4, false, std::nullopt}};
    for (const Case& c : cases) {
        slider->setStyle(c.style);
        // Style 2 shrinks the slider to 14 rows, so the size is set anew for the style that
        // follows.
        slider->resize(130, 28);
        slider->setBorder(c.border);
        slider->clearFocus();
        // The same slider is taken without and with focus; what differs between the two pictures
        // is the frame alone.
        const QImage unfocused = slider->surfaceImage();
        slider->setFocus();
        ASSERT_TRUE(slider->hasFocus());
        const QImage focused = slider->surfaceImage();
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == unfocused.pixel(x, y))
                    continue;
                ++changed;
                ASSERT_TRUE(c.frame.has_value()) << "Style " << c.style << " has no focus frame";
                const GdiPaint::GdiRect& r = *c.frame;
                const bool onEdge = ((x == r.left || x == r.right - 1) && y >= r.top && y < r.bottom) ||
                                    ((y == r.top || y == r.bottom - 1) && x >= r.left && x < r.right);
                EXPECT_TRUE(onEdge) << "Style " << c.style << " changed " << x << ", " << y;
            }
        }
        if (c.frame) {
            // The smallest frame, 124 by 18, has 280 edge pixels. Inverting every second one
            // changes about 140, so more than 100 means a real frame and not a few stray dots.
            EXPECT_GT(changed, 100) << "Style " << c.style;
        }
    }
    // Style 1 does have a focus frame, so here it can be missing only because of the property.
    slider->setStyle(1);
    slider->setFocusRectangle(false);
    slider->clearFocus();
    const QImage unfocused = slider->surfaceImage();
    slider->setFocus();
    EXPECT_EQ(slider->surfaceImage(), unfocused) << "FocusRectangle False";
}
