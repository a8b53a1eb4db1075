/*
 * Checks the GDIplusDraw shapes, lines and text by painting each onto a fresh green bitmap and
 * reading single pixels back. The helper Painted owns the bitmap and painter and runs a callback,
 * so a test contains just the drawing call and its checks. Coordinates are treated as pixels
 * throughout: a shape from 0 to 19 fills a 20-pixel bitmap up to its last row and column. Where
 * exact colours depend on smoothing or fonts, the tests use tolerances, ink rectangles or
 * comparisons between two drawings.
 */
#include "controls/GDIplusDraw.h"
#include "controls/GdiPaint.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace gdiplus_draw_test {

using namespace GDIplusDraw;

namespace {

constexpr Argb OpaqueRed = 0xFFFF0000;
constexpr Argb OpaqueBlue = 0xFF0000FF;
constexpr Argb OpaqueYellow = 0xFFFFFF00;
// White in the colour bytes but zero alpha, so a routine that ignored alpha would leave white
// pixels behind.
constexpr Argb InvisibleWhite = 0x00FFFFFF;
// Has no red and no blue, so traces of the red, blue or white used in the tests stand out in those
// channels.
const QColor Ground(0, 128, 0);

QImage Painted(int width, int height, const std::function<void(QPainter&)>& paint)
{
    QImage bitmap = GdiPaint::MemoryBitmap(width, height);
    bitmap.fill(Ground);
    QPainter dc(&bitmap);
    paint(dc);
    dc.end();
    return bitmap;
}

QRgb At(const QImage& image, int x, int y)
{
    // Forces full alpha so that the comparison with the opaque constants rests on colour alone.
    return image.pixel(x, y) | 0xFF000000;
}

QRect Ink(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Ground)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// With FillNone both fill colours are irrelevant and passed as 0; a highlight of 0 means no second
// pen.
void Outline(QPainter& dc, int x1, int y1, int x2, int y2, int radius, Argb pen, Argb highlight = 0)
{
    DrawRoundRect(dc, x1, y1, x2, y2, radius, FillNone, 1, PenSolid, pen, highlight, 0, 0);
}

} // namespace

TEST(GDIplusDraw, ColourRoutinesPlaceTheBytes)
{
    EXPECT_EQ(MakeARGB(255, 1, 2, 3), 0xFF010203u);
    // The low byte 0xFF is red, which moves up to the third byte, and alpha 128 becomes 0x80 at
    // the top: 0x80FF0000.
    EXPECT_EQ(ColorToARGB(0x0000FF, 128), 0x80FF0000u);
    EXPECT_EQ(ColorToARGB(0x123456, 255), 0xFF563412u) << "red sits in the low byte of an RGB colour";
    EXPECT_EQ(SetAlpha(0xFF112233, 0), 0x00112233u);
    // With the top bit set, red comes back as 0 although the low byte holds 0x0F. The plain value
    // below gives its bytes 1, 2 and 3 in turn.
    EXPECT_EQ(GetRed(0x8000000F), 0);
    EXPECT_EQ(GetGreen(0x8000000F), 0);
    EXPECT_EQ(GetRed(0x00030201), 1);
    EXPECT_EQ(GetGreen(0x00030201), 2);
    EXPECT_EQ(GetBlue(0x00030201), 3);
}

TEST(GDIplusDraw, IsFileOnlyForExistingFiles)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("a.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(IsFile(file.fileName()));
    // A directory exists as a path but does not count as a file.
    EXPECT_FALSE(IsFile(dir.path()));
    EXPECT_FALSE(IsFile(dir.filePath("missing.png")));
    EXPECT_FALSE(IsFile(QString()));
}

TEST(GDIplusDraw, OnePixelOutlineLiesOnTheOutermostPixels)
{
    // The end coordinates are inclusive: 19 and 9 name the last column and row of the 20 by 10
    // bitmap.
    const QImage image = Painted(20, 10, [](QPainter& dc) { Outline(dc, 0, 0, 19, 9, 0, OpaqueRed); });
    for (const QPoint& p :
         {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9), QPoint(10, 0), QPoint(0, 5)})
        EXPECT_EQ(At(image, p.x(), p.y()), OpaqueRed) << p.x() << "," << p.y();
    // The next pixels inwards keep the ground, so the pen is one pixel wide and not smeared over
    // two.
    EXPECT_EQ(image.pixelColor(10, 1), Ground);
    EXPECT_EQ(image.pixelColor(1, 5), Ground);
}

TEST(GDIplusDraw, CurvedCornersLeaveTheCornerPixel)
{
    const QImage image = Painted(20, 20, [](QPainter& dc) { Outline(dc, 0, 0, 19, 19, 5, OpaqueRed); });
    EXPECT_EQ(image.pixelColor(0, 0), Ground);
    EXPECT_EQ(image.pixelColor(19, 19), Ground);
    EXPECT_EQ(At(image, 10, 0), OpaqueRed);
    EXPECT_EQ(At(image, 19, 10), OpaqueRed);
}

TEST(GDIplusDraw, RoundRectExCurvesTheChosenCorners)
{
    // With both flags set the top wins, and with neither set all four corners are curved.
    const struct {
        bool topOnly, bottomOnly;
        bool topCurved, bottomCurved;
    } cases[] = {{true, false, true, false},
                 {false, true, false, true},
                 {true, true, true, false},
                 {false, false, true, true}};
    for (const auto& c : cases) {
        const QImage image = Painted(20, 20, [&](QPainter& dc) {
            DrawRoundRectEx(dc, 0, 0, 19, 19, 5, c.topOnly, c.bottomOnly, FillNone, 1, PenSolid, OpaqueRed, 0,
                            0, 0);
        });
        // A curved corner leaves its outermost pixel in the ground colour, while a square one
        // paints it, so the comparison gives the shape directly.
        EXPECT_EQ(image.pixelColor(0, 0) == Ground, c.topCurved) << c.topOnly << c.bottomOnly;
        EXPECT_EQ(image.pixelColor(19, 0) == Ground, c.topCurved) << c.topOnly << c.bottomOnly;
        EXPECT_EQ(image.pixelColor(0, 19) == Ground, c.bottomCurved) << c.topOnly << c.bottomOnly;
        EXPECT_EQ(image.pixelColor(19, 19) == Ground, c.bottomCurved) << c.topOnly << c.bottomOnly;
    }
}

TEST(GDIplusDraw, InvisiblePenStillFills)
{
    const QImage image = Painted(20, 20, [](QPainter& dc) {
        DrawRoundRect(dc, 0, 0, 19, 19, 0, FillSolid, 1, PenSolid, InvisibleWhite, 0, OpaqueRed, 0);
    });
    EXPECT_EQ(At(image, 10, 10), OpaqueRed);
    // Ground and fill both have zero blue, so any white blended into the edge, however faint,
    // would raise it.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(qBlue(image.pixel(x, y)), 0) << "no white outline at " << x << "," << y;
}

TEST(GDIplusDraw, HighlightRedrawsTheLowerRightHalf)
{
    // The reference without a highlight: the right edge has the pen's own colour.
    const QImage plain = Painted(20, 20, [](QPainter& dc) { Outline(dc, 0, 0, 19, 19, 0, OpaqueBlue); });
    EXPECT_EQ(At(plain, 19, 10), OpaqueBlue) << "highlight 0 draws no second pen";

    const QImage lit =
        Painted(20, 20, [](QPainter& dc) { Outline(dc, 0, 0, 19, 19, 0, OpaqueBlue, OpaqueYellow); });
    // The highlight replaces the right and bottom edges, while the left and top edges below keep
    // the pen's blue.
    EXPECT_EQ(At(lit, 19, 10), OpaqueYellow);
    EXPECT_EQ(At(lit, 10, 19), OpaqueYellow);
    EXPECT_EQ(At(lit, 0, 10), OpaqueBlue);
    EXPECT_EQ(At(lit, 10, 0), OpaqueBlue);

    // The same split must hold when the outline is built with curved corners.
    const QImage round =
        Painted(20, 20, [](QPainter& dc) { Outline(dc, 0, 0, 19, 19, 4, OpaqueBlue, OpaqueYellow); });
    EXPECT_EQ(At(round, 19, 10), OpaqueYellow);
    EXPECT_EQ(At(round, 0, 10), OpaqueBlue);
}

TEST(GDIplusDraw, MissingTextureLeavesTheFillOutButNotTheOutline)
{
    const QImage image = Painted(20, 20, [](QPainter& dc) {
        DrawRoundRect(dc, 0, 0, 19, 19, 0, FillTexture, 1, PenSolid, OpaqueRed, 0, 0, 0, ModeVertical,
                      QStringLiteral("/nonexistent/texture.png"));
    });
    // The missing file must drop just the fill: the middle stays ground while the left edge is
    // still drawn.
    EXPECT_EQ(image.pixelColor(10, 10), Ground);
    EXPECT_EQ(At(image, 0, 10), OpaqueRed);
}

TEST(GDIplusDraw, LinearFillRunsFromTheFirstColourAtTheTop)
{
    const QImage image = Painted(20, 40, [](QPainter& dc) {
        DrawRoundRect(dc, 0, 0, 19, 39, 0, FillLinear, 1, PenSolid, InvisibleWhite, 0, 0xFFFFFFFF, 0xFF000000,
                      ModeVertical);
    });
    EXPECT_GT(qRed(image.pixel(10, 1)), 240);
    EXPECT_LT(qRed(image.pixel(10, 38)), 16);
    // The ramp falls from 255 to 0 over 39 rows, so row 20 has about 255 × (1 - 20/39) = 124. Rows
    // 1 and 38 come to about 248 and 7, inside the limits above.
    EXPECT_NEAR(qRed(image.pixel(10, 20)), 124, 8);

    // The same ramp turned sideways: now the column decides the colour.
    const QImage across = Painted(40, 20, [](QPainter& dc) {
        DrawRoundRect(dc, 0, 0, 39, 19, 0, FillLinear, 1, PenSolid, InvisibleWhite, 0, 0xFFFFFFFF, 0xFF000000,
                      ModeHorizontal);
    });
    EXPECT_GT(qRed(across.pixel(1, 10)), 240);
    EXPECT_LT(qRed(across.pixel(38, 10)), 16);
}

TEST(GDIplusDraw, EllipsePathGradientHasTheCentreColourInTheMiddle)
{
    const QImage image = Painted(41, 41, [](QPainter& dc) {
        DrawEllipse(dc, 0, 0, 40, 40, FillPathGradient, 1, PenSolid, InvisibleWhite, 0, 0, OpaqueRed,
                    OpaqueBlue);
    });
    EXPECT_GT(qRed(image.pixel(20, 20)), 240);
    // Row 2 lies 18 of the 20 pixels from the centre to the rim, so blue should be near 0.9 × 255
    // = 229; the limit leaves room for rounding.
    EXPECT_GT(qBlue(image.pixel(20, 2)), 180);
    EXPECT_EQ(image.pixelColor(0, 0), Ground) << "outside the ellipse";
}

TEST(GDIplusDraw, LinesCoverThePixelRowOfTheirCoordinate)
{
    // Both modes must fill row 5 completely. A line centred on the upper edge of that row would
    // instead cover half of row 4 and half of row 5.
    for (bool antiAlias : {true, false}) {
        const QImage image = Painted(14, 10, [&](QPainter& dc) {
            DrawLine(dc, 2, 5, 10, 5, 1, OpaqueRed, LineCapFlat, LineCapFlat, antiAlias);
        });
        EXPECT_EQ(At(image, 6, 5), OpaqueRed) << antiAlias;
        EXPECT_EQ(image.pixelColor(6, 4), Ground) << antiAlias;
        EXPECT_EQ(image.pixelColor(6, 6), Ground) << antiAlias;
        // Pixels 0 and 12 lie beyond the ends at 2 and 10, so flat caps must not lengthen the
        // line.
        EXPECT_EQ(image.pixelColor(0, 5), Ground) << antiAlias;
        EXPECT_EQ(image.pixelColor(12, 5), Ground) << antiAlias;
    }
}

// Level and upright lines are filled as rectangles; every pixel must be the one the
// outline of the pen's stroke gives, on a painter moved or not.
TEST(GDIplusDraw, StraightLinesCoverThePixelsOfTheirStrokesOutline)
{
    // Covers reversed ends, odd, even and fractional widths, a line of no length, one that starts
    // left of the bitmap, and painters moved by whole and by half pixels.
    const struct {
        int x1, y1, x2, y2;
        float width;
        QPointF moved;
    } cases[] = {
        {2, 5, 10, 5, 1, {}},  {10, 5, 2, 5, 1, {}},   {4, 1, 4, 9, 1, {}},     {4, 9, 4, 1, 1, {}},
        {2, 5, 10, 5, 2, {}},  {4, 1, 4, 9, 3, {}},    {2, 5, 10, 5, 1.5, {}},  {3, 3, 3, 3, 1, {}},
        {-4, 0, 6, 0, 1, {}},  {2, 5, 10, 5, 1, {3, 2}}, {4, 1, 4, 9, 2, {-1, 4}}, {2, 5, 10, 5, 1, {0.5, 0}},
    };
    for (const auto& c : cases) {
        const auto paint = [&](QPainter& dc) { dc.translate(c.moved); };
        const QImage drawn = Painted(16, 16, [&](QPainter& dc) {
            paint(dc);
            DrawLine(dc, c.x1, c.y1, c.x2, c.y2, c.width, OpaqueRed, LineCapFlat, LineCapFlat, false);
        });
        const QImage outlined = Painted(16, 16, [&](QPainter& dc) {
            paint(dc);
            // Moves the coordinates to pixel centres: a line at y = 5 of width 1 then covers 5.0
            // to 6.0, which is exactly row 5.
            dc.translate(0.5, 0.5);
            QPainterPath line(QPointF(c.x1, c.y1));
            line.lineTo(c.x2, c.y2);
            const QPen pen(QColor(Qt::red), c.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            dc.fillPath(QPainterPathStroker(pen).createStroke(line), pen.brush());
        });
        // Compares whole bitmaps, so a single differing pixel at an end or edge fails the case.
        EXPECT_EQ(drawn, outlined) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " width "
                                   << c.width << " moved " << c.moved.x() << "," << c.moved.y();
    }
}

TEST(GDIplusDraw, TextAlignmentCodesWithAndWithoutSplitCode)
{
    const auto inkOf = [](int code, bool split) {
        return Ink(Painted(200, 100, [&](QPainter& dc) {
            DrawTextGdiPlus(dc, 0, 0, 200, 100, QStringLiteral("Ok"), QStringLiteral("Arial"), 10, 0, code,
                            OpaqueRed, TextRenderingHintClearTypeGridFit, split);
        }));
    };
    // In the split rows the column is the code modulo 3 and the row is the code divided by 3: 5
    // gives 2 and 1, right and centre. In the unsplit rows, 1 centres both ways and 2 goes to the
    // far end both ways.
    const struct {
        int code;
        bool split;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 top, 1 centre, 2 bottom
    } cases[] = {
        {4, true, 1, 1}, {1, false, 1, 1}, {3, false, 0, 0}, {0, false, 0, 0}, {2, false, 2, 2},
        {8, true, 2, 2}, {5, true, 2, 1},  {6, true, 0, 2},  {7, false, 1, 0},
    };
    for (const auto& c : cases) {
        const QRect ink = inkOf(c.code, c.split);
        ASSERT_FALSE(ink.isEmpty()) << c.code;
        // The text is short against the 200 by 100 area, so the centre of its ink falls clearly
        // into one of three zones, cut at 60 and 140 across and at 30 and 70 down.
        const int column = ink.center().x() < 60 ? 0 : ink.center().x() > 140 ? 2 : 1;
        const int row = ink.center().y() < 30 ? 0 : ink.center().y() > 70 ? 2 : 1;
        EXPECT_EQ(column, c.column) << "code " << c.code << " split " << c.split;
        EXPECT_EQ(row, c.row) << "code " << c.code << " split " << c.split;
    }
}

TEST(GDIplusDraw, TextStaysInsideItsLayoutRectangle)
{
    const QImage image = Painted(200, 60, [](QPainter& dc) {
        // The sentence is far too long for a line of 40 pixels, so it has to be wrapped or cut to
        // stay within the rectangle.
        DrawTextGdiPlus(dc, 10, 10, 40, 20, QStringLiteral("Konverter alle bilder"), QStringLiteral("Arial"),
                        10, 1, 0, OpaqueRed, TextRenderingHintClearTypeGridFit, false);
    });
    const QRect ink = Ink(image);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(10, 10, 40, 20).contains(ink));
}

// The two single-bit hints draw sharp text, only in the pen's colour; every other hint draws
// smooth text, and all alike.
TEST(GDIplusDraw, TextRenderingHintsDrawSmoothOrSharpText)
{
    const auto drawn = [](int hint) {
        return Painted(120, 30, [hint](QPainter& dc) {
            DrawTextGdiPlus(dc, 0, 0, 120, 30, QStringLiteral("Lagre mal"), QStringLiteral("Arial"), 10, 0, 0,
                            OpaqueRed, hint, false);
        });
    };
    // Counts pixels that are neither ground nor pure red. These are the mixed edge pixels that
    // smoothing produces, so sharp text has none.
    const auto blended = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != Ground && At(image, x, y) != qRgb(255, 0, 0) ? 1 : 0;
        return count;
    };
    const QImage systemDefault = drawn(0);
    // Without this the zero expected from the sharp hints would prove nothing, as the counter
    // might never find a mixed pixel.
    ASSERT_GT(blended(systemDefault), 0);
    // Equal bitmaps are required here, not merely some smoothing in each.
    for (const int hint : {3, 4, TextRenderingHintClearTypeGridFit})
        EXPECT_EQ(drawn(hint), systemDefault) << "hint " << hint;
    for (const int hint : {1, 2}) {
        const QImage sharp = drawn(hint);
        EXPECT_FALSE(Ink(sharp).isEmpty()) << "hint " << hint;
        EXPECT_EQ(blended(sharp), 0) << "hint " << hint;
    }
}

TEST(GDIplusDraw, TextInAMissingClassicFaceDrawsAsArial)
{
    const auto drawn = [](const QString& face) {
        return Painted(120, 30, [&face](QPainter& dc) {
            DrawTextGdiPlus(dc, 0, 0, 120, 30, QStringLiteral("Lagre mal"), face, 8.25F, 0, 0, OpaqueRed,
                            TextRenderingHintClearTypeGridFit, false);
        });
    };
    // The substitution applies only to a missing face, so with Tahoma present there is nothing to
    // compare.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        GTEST_SKIP() << "Tahoma is installed and drawn as itself";
    EXPECT_EQ(drawn(QStringLiteral("Tahoma")), drawn(QStringLiteral("Arial")));
}

} // namespace gdiplus_draw_test
