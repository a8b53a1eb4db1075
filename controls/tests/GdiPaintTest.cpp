/*
 * Pins down, pixel by pixel, how the GdiPaint functions reproduce the classic drawing rules: which
 * end points and edges are left out, how colours are mixed, and how disabled items are embossed.
 * Each test paints into a memory bitmap through Painted and reads it back as a mask of characters,
 * an ink rectangle or single colours. The gradient tests compute the expected picture on their
 * own, and the last one also paints real widgets and grabs the screen, since painting on a window
 * is limited to the region being updated.
 */
#include "controls/GdiPaint.h"
#include "controls/tests/PixelChecks.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>

namespace GdiPaint {

using pixel_checks::At;

namespace {

constexpr RgbColor Red = RGB(255, 0, 0);
constexpr RgbColor Blue = RGB(0, 0, 255);

// The painter is ended before the bitmap is returned, so every mark is in place. Tests whose
// drawing uses white or has to show highlights pass another ground.
template <typename Paint> QImage Painted(int width, int height, Paint paint, RgbColor ground = White)
{
    QImage bitmap = MemoryBitmap(width, height);
    bitmap.fill(ToQColor(ground));
    QPainter dc(&bitmap);
    paint(dc);
    dc.end();
    return bitmap;
}

// The pixels of one colour, as a picture of "#" and "." rows.
QStringList Mask(const QImage& image, RgbColor colour)
{
    // Just one colour is marked, so a pixel of any other colour, even a near miss, comes out as a
    // dot and shows up in the comparison.
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += At(image, x, y) == colour ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

// The smallest rectangle holding every pixel that differs from the ground.
QRect Ink(const QImage& image, RgbColor ground)
{
    // A bitmap without marks gives the null QRect(), which tests use to check that nothing was
    // drawn or that it was all removed.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) != ground)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST(GdiPaint, MemoryBitmapStartsBlackAt96Dpi)
{
    const QImage bitmap = MemoryBitmap(4, 3);
    EXPECT_EQ(bitmap.size(), QSize(4, 3));
    EXPECT_EQ(At(bitmap, 3, 2), RGB(0, 0, 0));
    // Font heights are computed for 96 dots per inch, so the bitmap must report the same whatever
    // the screen has.
    EXPECT_EQ(bitmap.logicalDpiY(), 96);
}

TEST(GdiPaint, RectangleOutlineStopsOnePixelShort)
{
    // From (2, 1) to (8, 6) the outline covers columns 2 to 7 and rows 1 to 5: the right and
    // bottom coordinates are exclusive.
    const QImage image = Painted(10, 8, [](QPainter& dc) { Rectangle(dc, 2, 1, 8, 6, Red, Blue); });
    EXPECT_EQ(Mask(image, Red), QStringList({
                                    "..........",
                                    "..######..",
                                    "..#....#..",
                                    "..#....#..",
                                    "..#....#..",
                                    "..######..",
                                    "..........",
                                    "..........",
                                }));
    // Inside the outline, row 2 has the brush in columns 3 to 6.
    EXPECT_EQ(Mask(image, Blue)[2], QStringLiteral("...####..."));
}

TEST(GdiPaint, RectangleWithoutPenFillsOneLessEachWay)
{
    const QImage image = Painted(6, 6, [](QPainter& dc) { Rectangle(dc, 1, 1, 5, 5, std::nullopt, Blue); });
    // From 1 to 5 the fill covers just columns and rows 1 to 3. With a pen the outline would reach
    // 4, so the missing pen is not replaced by more fill.
    EXPECT_EQ(Mask(image, Blue), QStringList({"......", ".###..", ".###..", ".###..", "......", "......"}));
}

TEST(GdiPaint, RectangleWithoutBrushKeepsItsInside)
{
    const QImage image = Painted(5, 5, [](QPainter& dc) { Rectangle(dc, 0, 0, 5, 5, Red, std::nullopt); });
    EXPECT_EQ(Mask(image, Red), QStringList({"#####", "#...#", "#...#", "#...#", "#####"}));
}

TEST(GdiPaint, LinesLeaveOutTheirEndPoint)
{
    // Swapping the ends shifts the pixels by one: 1 to 5 paints columns 1 to 4, but 5 to 1 paints
    // 5 down to 2. The slope from (0, 0) to (4, 2) takes two pixels per row, and equal ends paint
    // nothing.
    const struct {
        QPoint from, to;
        QStringList pixels;
    } cases[] = {
        {{1, 1}, {5, 1}, {"......", ".####.", "......", "......", "......", "......"}},
        {{5, 1}, {1, 1}, {"......", "..####", "......", "......", "......", "......"}},
        {{2, 0}, {2, 4}, {"..#...", "..#...", "..#...", "..#...", "......", "......"}},
        {{2, 4}, {2, 0}, {"......", "..#...", "..#...", "..#...", "..#...", "......"}},
        {{0, 0}, {4, 4}, {"#.....", ".#....", "..#...", "...#..", "......", "......"}},
        {{0, 0}, {4, 2}, {"##....", "..##..", "......", "......", "......", "......"}},
        {{3, 3}, {3, 3}, {"......", "......", "......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        const QImage image =
            Painted(6, 6, [&](QPainter& dc) { Line(dc, c.from.x(), c.from.y(), c.to.x(), c.to.y(), Red); });
        EXPECT_EQ(Mask(image, Red), c.pixels)
            << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();
    }
}

TEST(GdiPaint, ClosedPolylineCoversEveryCorner)
{
    // The end point that one segment leaves out is the start of the next, so repeating the first
    // corner at the end closes the square without a gap.
    const QImage image = Painted(5, 5, [](QPainter& dc) {
        Polyline(dc, {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}}, Red);
    });
    EXPECT_EQ(Mask(image, Red), QStringList({"####.", "#..#.", "#..#.", "####.", "....."}));
}

TEST(GdiPaint, PolygonWithPenAndBrushDrawsTheDownArrow)
{
    // The split button's 6 × 3 arrow: (1, 0), (5, 0), (3, 2).
    const QImage image = Painted(6, 3, [](QPainter& dc) { Polygon(dc, {{1, 0}, {5, 0}, {3, 2}}, Red, Red); });
    // The pen draws all three corners, so the top row runs from column 1 to 5 inclusive and the
    // tip at (3, 2) is a single pixel.
    EXPECT_EQ(Mask(image, Red), QStringList({".#####", "..###.", "...#.."}));
}

namespace {

// How a gradient triangle is drawn, pixel by pixel: a pixel belongs to the triangle when
// its corner point lies inside or on an edge, left of and above the rightmost and lowest
// coordinates; its colour is the barycentric mix at that point, (sum / area) >> 8.
std::optional<RgbColor> TrianglePixel(const TriVertex& a, const TriVertex& b, const TriVertex& c, int x,
                                      int y)
{
    // Twice the signed area of the triangle p, q and the point: zero on the line through p and q,
    // with opposite signs on its two sides. It is computed in 64 bits so the products cannot
    // overflow.
    const auto edge = [](const TriVertex& p, const TriVertex& q, qint64 px, qint64 py) {
        return (qint64(q.x) - p.x) * (py - p.y) - (qint64(q.y) - p.y) * (px - p.x);
    };
    qint64 area = edge(a, b, c.x, c.y);
    // A zero area means the corners lie in a line; returning here also keeps the division below
    // from dividing by zero.
    if (area == 0 || x >= std::max({a.x, b.x, c.x}) || y >= std::max({a.y, b.y, c.y}))
        return std::nullopt;
    // Corners may run either way round. Multiplying the area and the weights by the same sign
    // makes them positive inside the triangle in both cases.
    const qint64 sign = area < 0 ? -1 : 1;
    area *= sign;
    // Each weight comes from the edge opposite its corner, and the three add up to the area. At
    // corner a the other two are zero, so a's colour stands alone.
    const qint64 wa = sign * edge(b, c, x, y);
    const qint64 wb = sign * edge(c, a, x, y);
    const qint64 wc = sign * edge(a, b, x, y);
    // Zero is allowed, because points on an edge belong to the triangle; the right and bottom
    // limits were taken out above.
    if (wa < 0 || wb < 0 || wc < 0)
        return std::nullopt;
    // Division binds tighter than the shift, so the weighted mean is cut to a whole number first
    // and then loses its low eight bits: a mean of 64000 gives 250.
    const auto mix = [&](int ca, int cb, int cc) { return int((wa * ca + wb * cb + wc * cc) / area >> 8); };
    return RGB(mix(a.red, b.red, c.red), mix(a.green, b.green, c.green), mix(a.blue, b.blue, c.blue));
}

} // namespace

TEST(GdiPaint, GradientTrianglesPaintExactlyTheirPixelRule)
{
    const RgbColor ground = RGB(1, 2, 3);
    // A null clip means no clipping. The last case has no area, so every pixel must keep the
    // ground.
    const struct {
        const char* name;
        std::array<QPoint, 3> corners;
        QPoint moved;
        QRect clip;
    } cases[] = {
        {"clockwise", {{{2, 1}, {45, 9}, {12, 37}}}, {}, {}},
        {"counter-clockwise", {{{12, 37}, {45, 9}, {2, 1}}}, {}, {}},
        {"a sliver", {{{0, 0}, {47, 2}, {1, 39}}}, {}, {}},
        {"flat top and bottom edges", {{{5, 3}, {40, 3}, {20, 30}}}, {}, {}},
        {"partly outside the image", {{{-20, -7}, {70, 10}, {15, 60}}}, {}, {}},
        {"on a moved painter", {{{2, 1}, {45, 9}, {12, 37}}}, {7, -3}, {}},
        {"on a clipped painter", {{{2, 1}, {45, 9}, {12, 37}}}, {}, {10, 5, 20, 15}},
        {"all in a line", {{{0, 0}, {20, 10}, {40, 20}}}, {}, {}},
    };
    const std::array<RgbColor, 3> colours = {RGB(250, 10, 0), RGB(3, 200, 90), RGB(60, 70, 255)};
    for (const auto& c : cases) {
        // Colours go by position and not by place, so reversing the corners in the second case
        // also swaps which corner gets which colour.
        QList<TriVertex> vertices;
        for (int i = 0; i < 3; ++i)
            vertices.append(Vertex(c.corners[i].x(), c.corners[i].y(), colours[i]));
        const QImage image = Painted(
            50, 40,
            [&](QPainter& dc) {
                // The move comes before the clip, so the clip rectangle is in the moved
                // coordinates, the same ones the vertices use.
                dc.translate(c.moved);
                if (!c.clip.isNull())
                    dc.setClipRect(c.clip);
                GradientFillTriangles(dc, vertices, {{0, 1, 2}});
            },
            ground);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Takes a bitmap pixel back to the painter's coordinates. With a move of (7, -3),
                // pixel (9, 0) is the point (2, 3).
                const QPoint point = QPoint(x, y) - c.moved;
                const bool clipped = !c.clip.isNull() && !c.clip.contains(point);
                const auto expected =
                    clipped ? std::nullopt
                            : TrianglePixel(vertices[0], vertices[1], vertices[2], point.x(), point.y());
                // Every pixel is checked against the rule, and the first mismatch ends the test,
                // so a wrong rule does not give thousands of messages.
                ASSERT_EQ(At(image, x, y), expected.value_or(ground)) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(GdiPaint, TransparentCopyLeavesOutTheKeyColour)
{
    // Key colour and blue alternate, so each second pixel should be copied.
    QImage source = MemoryBitmap(4, 1);
    source.setPixelColor(0, 0, QColor(250, 1, 2));
    source.setPixelColor(1, 0, QColor(0, 0, 255));
    source.setPixelColor(2, 0, QColor(250, 1, 2));
    source.setPixelColor(3, 0, QColor(0, 0, 255));
    const QImage image = Painted(6, 2, [&](QPainter& dc) {
        TransparentCopy(dc, QRect(1, 1, 4, 1), source, source.rect(), RGB(250, 1, 2));
    });
    // The copy starts at column 1, so the blue source pixels 1 and 3 land in columns 2 and 4 of
    // row 1.
    EXPECT_EQ(Mask(image, Blue), QStringList({"......", "..#.#."}));
    // Where the source has the key colour, the white ground must still be there.
    EXPECT_EQ(Mask(image, White), QStringList({"######", "##.#.#"}));
}

TEST(GdiPaint, AlphaBlendUsesOneAlphaForEveryPixel)
{
    QImage source = MemoryBitmap(2, 2);
    source.fill(Qt::white);
    const struct {
        int alpha;
        // White over black shows the alpha itself: 255 × 64 / 255 = 64. Alpha 0 leaves the ground,
        // and 255 replaces it.
        RgbColor expected;
    } cases[] = {{0, RGB(0, 0, 0)}, {128, RGB(128, 128, 128)}, {255, White}, {64, RGB(64, 64, 64)}};
    for (const auto& c : cases) {
        const QImage image = Painted(
            4, 4, [&](QPainter& dc) { AlphaBlend(dc, QRect(1, 1, 2, 2), source, source.rect(), c.alpha); },
            RGB(0, 0, 0));
        EXPECT_EQ(At(image, 1, 1), c.expected) << c.alpha;
        // Both opposite corners of the 2 by 2 destination are read, as one alpha must hold for all
        // of it.
        EXPECT_EQ(At(image, 2, 2), c.expected) << c.alpha;
        EXPECT_EQ(At(image, 0, 0), RGB(0, 0, 0)) << "outside the destination";
    }
}

TEST(GdiPaint, FocusRectInvertsEverySecondEdgePixelAndASecondCallRemovesIt)
{
    // The four numbers are left, top, right and bottom. Right and bottom are exclusive, so the
    // frame runs over columns 1 to 6 and rows 1 to 4.
    QImage image = Painted(8, 6, [](QPainter& dc) { DrawFocusRect(dc, {1, 1, 7, 5}); });
    // On a white ground an inverted pixel is black. The marked edge pixels are those where x + y
    // is even, such as (1, 1), (6, 2) and (1, 3), so the dots continue evenly around the corners.
    EXPECT_EQ(Mask(image, RGB(0, 0, 0)), QStringList({
                                             "........",
                                             ".#.#.#..",
                                             "......#.",
                                             ".#......",
                                             "..#.#.#.",
                                             "........",
                                         }));
    QPainter dc(&image);
    // Inverting the same pixels again restores them, so callers must erase with exactly the
    // rectangle they drew.
    DrawFocusRect(dc, {1, 1, 7, 5});
    dc.end();
    EXPECT_EQ(Ink(image, White), QRect());
}

TEST(GdiPaint, FontHeightsArePointsAt96Dpi)
{
    const struct {
        int points;
        int height;
    } cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FontHeight(c.points), c.height) << c.points;
        // Qt accepts only pixel sizes above zero, so the zero height is left out here.
        if (c.height != 0) {
            EXPECT_EQ(CreateFont(QStringLiteral("Tahoma"), c.height, 400).pixelSize(), -c.height);
        }
    }
    EXPECT_EQ(MulDiv(-3, 1, 2), -2) << "halves round away from zero";
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    // A zero divisor gives -1 and no division fault.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(GdiPaint, CreateFontTakesWeightAndStyleFlags)
{
    const QFont font = CreateFont(QStringLiteral("Arial"), -11, 700, true, true, false);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(CreateFont(QStringLiteral("Arial"), -11, 500).weight(), QFont::Medium);
    // Weight 0 leaves the choice open and comes out as normal, not as the thinnest weight.
    EXPECT_EQ(CreateFont(QStringLiteral("Arial"), -11, 0).weight(), QFont::Normal);
}

// The classic interface faces are not installed here; they must draw at the widths of
// Arial's metric twin, not in the wider default sans, so that captions laid out for them
// still fit. Installed and unknown names are left alone.
TEST(GdiPaint, MissingClassicFacesDrawAtArialsWidths)
{
    const QString caption = QStringLiteral("Lagre mal");
    const auto drawn = [&caption](const QString& face) {
        const QFont font = CreateFont(face, -11, 500);
        return Painted(80, 20, [&](QPainter& dc) {
            GdiRect rect{0, 0, 80, 20};
            DrawText(dc, caption, rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE, font, Red);
        });
    };
    const QImage arial = drawn(QStringLiteral("Arial"));
    // The lower-case name checks that the replacement ignores case.
    for (const char* face : {"Tahoma", "MS Sans Serif", "Microsoft Sans Serif", "tahoma"}) {
        // An installed face is drawn as itself, so the comparison with Arial would not hold.
        if (QFontDatabase::hasFamily(QString::fromUtf8(face)))
            continue;
        EXPECT_EQ(drawn(QString::fromUtf8(face)), arial) << face;
    }
    // Shows that the comparison can tell faces apart; otherwise equal bitmaps above would mean
    // little.
    EXPECT_NE(drawn(QStringLiteral("DejaVu Sans")), arial);
    EXPECT_EQ(CreateFont(QStringLiteral("DejaVu Sans"), -11, 400).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(CreateFont(QStringLiteral("Verdana"), -11, 400).family(), QStringLiteral("Verdana"));
}

TEST(GdiPaint, DisabledIconIsEmbossedInHighlightAndShadow)
{
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            icon.setPixelColor(x, y, Qt::red);
    // The icon is a red 3 by 3 square with a white centre, and its last row and column are
    // transparent. That gives the shape a hole and a clear margin.
    icon.setPixelColor(1, 1, Qt::white);
    const RgbColor shadow = *GetSysColor(COLOR_BTNSHADOW);
    const RgbColor highlight = *GetSysColor(COLOR_BTNHIGHLIGHT);
    const RgbColor ground = RGB(0, 128, 0);

    const QImage enabled = Painted(
        6, 6, [&](QPainter& dc) { DrawStateIcon(dc, 1, 1, icon, false); }, ground);
    EXPECT_EQ(At(enabled, 1, 1), Red);
    EXPECT_EQ(At(enabled, 2, 2), White);

    const QImage disabled = Painted(
        6, 6, [&](QPainter& dc) { DrawStateIcon(dc, 1, 1, icon, true); }, ground);
    // The shadow copy sits at the icon's own place: icon pixel (0, 0) lands on (1, 1) and (2, 2)
    // on (3, 3).
    EXPECT_EQ(At(disabled, 1, 1), shadow);
    EXPECT_EQ(At(disabled, 3, 3), shadow);
    EXPECT_EQ(At(disabled, 2, 2), highlight) << "white drops out of the shape: the highlight shows through";
    EXPECT_EQ(At(disabled, 4, 4), highlight) << "the highlight one pixel right and down";
    // The icon's upper right pixel (2, 0) lands here after the offset of (1, 1) and the further
    // step of (1, 1).
    EXPECT_EQ(At(disabled, 4, 2), highlight);
    EXPECT_EQ(At(disabled, 0, 0), ground);
    // Comes from the transparent corner of the shifted copy, so nothing may be painted.
    EXPECT_EQ(At(disabled, 5, 5), ground);
}

TEST(GdiPaint, DisabledTextIsEmbossed)
{
    // Large and bold, so the strokes are thick enough to hold pixels of the exact colour.
    const QFont font = CreateFont(QStringLiteral("DejaVu Sans"), -16, 700);
    const RgbColor ground = RGB(0, 128, 0);
    const QImage enabled = Painted(
        60, 24, [&](QPainter& dc) { DrawStateText(dc, 2, 2, "Ok", font, Red, false); }, ground);
    const QImage disabled = Painted(
        60, 24, [&](QPainter& dc) { DrawStateText(dc, 2, 2, "Ok", font, Red, true); }, ground);
    const RgbColor shadow = *GetSysColor(COLOR_BTNSHADOW);
    EXPECT_FALSE(Mask(enabled, Red).join("").count('#') == 0);
    EXPECT_EQ(Mask(disabled, Red).join("").count('#'), 0) << "the colour is not used when disabled";
    EXPECT_GT(Mask(disabled, shadow).join("").count('#'), 10);
    // The shadow text covers much of the highlight behind it, hence the lower count.
    EXPECT_GT(Mask(disabled, *GetSysColor(COLOR_BTNHIGHLIGHT)).join("").count('#'), 3);
    const QRect enabledInk = Ink(enabled, ground);
    const QRect disabledInk = Ink(disabled, ground);
    // The shadow copy stays where the enabled text was, and the highlight lies one pixel right and
    // down, so only the lower right corner of the ink moves.
    EXPECT_EQ(disabledInk.topLeft(), enabledInk.topLeft());
    EXPECT_EQ(disabledInk.bottomRight(), enabledInk.bottomRight() + QPoint(1, 1));
}

TEST(GdiPaint, PrefixTextUnderlinesInsteadOfShowingTheAmpersand)
{
    const QFont font = CreateFont(QStringLiteral("DejaVu Sans"), -16, 400);
    const QImage prefixed =
        Painted(80, 24, [&](QPainter& dc) { DrawStateText(dc, 0, 0, "&Ok", font, Red, false); });
    const QImage plain =
        Painted(80, 24, [&](QPainter& dc) { DrawStateText(dc, 0, 0, "Ok", font, Red, false); });
    // The ampersand must take no room: both texts are equally wide.
    EXPECT_EQ(Ink(prefixed, White).width(), Ink(plain, White).width());
    EXPECT_GT(Ink(prefixed, White).bottom(), Ink(plain, White).bottom()) << "the O is underlined";
}

TEST(GdiPaint, DrawTextPlacesSingleLinesByTheFormatFlags)
{
    const QFont font = CreateFont(QStringLiteral("DejaVu Sans"), -11, 400);
    const auto inkOf = [&](uint format) {
        return Ink(Painted(120, 40,
                           [&](QPainter& dc) {
                               GdiRect rect{0, 0, 120, 40};
                               DrawText(dc, "Lagre", rect, format, font, Red);
                           }),
                   White);
    };
    const QRect centred = inkOf(DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Half of the 120 by 40 rectangle, with a few pixels allowed because glyph ink is not centred
    // exactly in its line.
    EXPECT_NEAR(centred.center().x(), 60, 2);
    EXPECT_NEAR(centred.center().y(), 20, 3);
    EXPECT_LE(inkOf(DT_LEFT | DT_SINGLELINE).left(), 1);
    EXPECT_GE(inkOf(DT_RIGHT | DT_SINGLELINE).right(), 117);
    EXPECT_LE(inkOf(DT_LEFT | DT_VCENTER).top(), 4) << "vertical centring needs a single line";
}

TEST(GdiPaint, DrawTextWordBreakAndCalcRect)
{
    const QFont font = CreateFont(QStringLiteral("DejaVu Sans"), -11, 400);
    // One pixel is enough, because DT_CALCRECT measures without drawing.
    QImage probe = MemoryBitmap(1, 1);
    QPainter dc(&probe);
    GdiRect oneLine{0, 0, 400, 0};
    const int lineHeight =
        DrawText(dc, "Konverter alle bilder", oneLine, DT_CALCRECT | DT_SINGLELINE, font, Red);
    GdiRect narrow{0, 0, 50, 0};
    const int wrapped = DrawText(dc, "Konverter alle bilder", narrow, DT_CALCRECT | DT_WORDBREAK, font, Red);
    dc.end();
    EXPECT_GT(lineHeight, 0);
    // The measured rectangle is written back: its bottom started at 0 and now equals the returned
    // height.
    EXPECT_EQ(oneLine.bottom, lineHeight);
    EXPECT_GT(oneLine.right, 50);
    EXPECT_EQ(narrow.right, 50) << "word-broken text keeps the width";
    // At 50 pixels the three words need a line each; the one pixel less allows for rounding of the
    // line height.
    EXPECT_GE(wrapped, 3 * lineHeight - 1);
}

TEST(GdiPaint, MarlettArrowsPointTheirWay)
{
    // Gives the number of red pixels in each row that has any, from top to bottom. Blank rows are
    // dropped, so the result tells the shape and not its place in the box.
    const auto rowsOf = [](QChar glyph) {
        const QImage image =
            Painted(16, 16, [&](QPainter& dc) { DrawMarlett(dc, 0, 0, glyph, FontHeight(12), Red, false); });
        QList<int> widths;
        for (const QString& row : Mask(image, Red))
            if (row.count('#') > 0)
                widths << int(row.count('#'));
        return widths;
    };
    // Rows that get narrower downwards form an arrow pointing down; the next glyph is the same
    // shape the other way up.
    EXPECT_EQ(rowsOf('6'), QList<int>({7, 5, 3, 1}));
    EXPECT_EQ(rowsOf('5'), QList<int>({1, 3, 5, 7}));
    EXPECT_EQ(rowsOf('u'), QList<int>({9, 7, 5, 3, 1}));
    EXPECT_EQ(rowsOf('t'), QList<int>({1, 3, 5, 7, 9}));
    // A sideways arrow is widest in its middle row, so the widths rise to 4 and fall again over
    // seven rows.
    EXPECT_EQ(rowsOf('3'), QList<int>({1, 2, 3, 4, 3, 2, 1})) << "pointing left";
    EXPECT_EQ(rowsOf('4'), QList<int>({1, 2, 3, 4, 3, 2, 1})) << "pointing right";
    EXPECT_TRUE(rowsOf('x').isEmpty()) << "glyphs without a shape draw nothing";
}

TEST(GdiPaint, MarlettCheckMarkFitsTheTwelvePixelBoxAndEmbosses)
{
    // A check box draws the glyph at (-1, 0) over its 12-pixel mark.
    const QImage enabled =
        Painted(14, 14, [](QPainter& dc) { DrawMarlett(dc, -1, 0, 'a', FontHeight(12), Red, false); });
    const QRect ink = Ink(enabled, White);
    EXPECT_FALSE(ink.isEmpty());
    // The rectangle spans pixels 1 to 11 both ways, so the mark must leave row 0 and column 0 free
    // although it is drawn at x = -1.
    EXPECT_TRUE(QRect(1, 1, 11, 11).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_GT(ink.width(), 5);
    EXPECT_GT(ink.height(), 5);

    const QImage disabled =
        Painted(14, 14, [](QPainter& dc) { DrawMarlett(dc, -1, 0, 'a', FontHeight(12), Red, true); });
    // The text colour must not appear in a disabled mark; the shadow takes its place.
    EXPECT_EQ(Mask(disabled, Red).join("").count('#'), 0);
    EXPECT_GT(Mask(disabled, *GetSysColor(COLOR_BTNSHADOW)).join("").count('#'), 0);
}

namespace {

// A control that fills itself with gradients at each paint event, under an opaque control of
// its own: a fill on a window writes only inside the region being painted.
class GradientControl : public QWidget {
public:
    enum Fill { Down, Across, Triangles };

    GradientControl(QWidget* parent, Fill fill) : QWidget(parent), fill_(fill) {}

    // Kept apart from paintEvent so that the test can run the same drawing on a plain bitmap and
    // use the result as the expected picture.
    void paint(QPainter& dc) const
    {
        const TriVertex topLeft = Vertex(0, 0, RGB(250, 10, 0));
        // Placed at the full width and height, one past the last pixel, because the rightmost and
        // lowest coordinates are not painted.
        const TriVertex bottomRight = Vertex(width(), height(), RGB(3, 200, 90));
        // The control's rectangle is split along the diagonal from the first to the third vertex,
        // and both triangles share that edge.
        if (fill_ == Triangles)
            GradientFillTriangles(dc,
                                  {topLeft, Vertex(width(), 0, RGB(60, 70, 255)), bottomRight,
                                   Vertex(0, height(), RGB(9, 9, 9))},
                                  {{0, 1, 2}, {0, 2, 3}});
        else
            GradientFillRect(dc, topLeft, bottomRight, fill_ == Across);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter dc(this);
        paint(dc);
    }

private:
    Fill fill_;
};

} // namespace

TEST(GdiPaint, GradientsOnAWindowPaintOnlyTheRegionBeingPainted)
{
    const RgbColor cover = RGB(0, 255, 0);
    for (const GradientControl::Fill fill : {GradientControl::Down, GradientControl::Across, GradientControl::Triangles}) {
        QWidget window;
        window.resize(300, 200);
        // The parent deletes it, and with it the covering control, when the window goes out of
        // scope at the end of each round.
        auto* control = new GradientControl(&window, fill);
        control->setGeometry(30, 40, 200, 100);
        auto* covering = new QWidget(control);
        covering->setGeometry(60, 20, 80, 50);
        // Without this a child widget does not fill its background, and the gradient would show
        // through instead of the cover colour.
        covering->setAutoFillBackground(true);
        QPalette green = covering->palette();
        green.setColor(QPalette::Window, ToQColor(cover));
        covering->setPalette(green);
        window.show();
        // The screen can be grabbed only after the window has really been exposed and painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Drawn at the control's own size of 200 by 100 with no region to respect, so it holds the
        // full gradient.
        const QImage expected = Painted(200, 100, [&](QPainter& dc) { control->paint(dc); });
        // Painted again left of the covering control only: its pixels must stay.
        control->repaint(QRect(0, 0, 90, 100));
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                // The control sits at (30, 40) in the window, so its coordinates are shifted by
                // that much in the grabbed picture.
                const RgbColor shown = At(screen, 30 + x, 40 + y);
                // The covering control's geometry is in the gradient control's coordinates:
                // columns 60 to 139 and rows 20 to 69 must still show the cover colour after the
                // partial repaint.
                if (covering->geometry().contains(x, y))
                    ASSERT_EQ(shown, cover) << fill << " at " << x << "," << y;
                else
                    ASSERT_EQ(shown, At(expected, x, y)) << fill << " at " << x << "," << y;
            }
    }
}

} // namespace GdiPaint
