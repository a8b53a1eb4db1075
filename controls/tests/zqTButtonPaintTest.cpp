/*
 * Checks what a button paints by reading single pixels and bounding boxes from its surface image.
 * The helpers make one-colour icons, which are easy to find again in the picture, and reduce an
 * image to a rectangle or a colour that can be compared with worked-out numbers. The fixture shows
 * a form, parks the pointer away from the buttons and places each button at the same spot, so a
 * loop has to delete its button before making the next. A test sets properties or moves the
 * pointer and then reads the surface again; a press has to be followed by a release before the
 * test ends.
 */
#include "controls/zqTButton.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/QtWarnings.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImageWriter>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_tbutton_paint_test {

using GdiPaint::RGB;

namespace {

// The top byte is alpha, so these are opaque; each has one full channel and two empty ones, which
// keeps them apart from black text and from each other.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Green = 0xFF00FF00;

QImage Solid(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Writes the image as a complete icon file in memory; MultiIco takes such files apart again.
QByteArray IcoBytes(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    writer.write(image);
    return buffer.data();
}

// One icon file holding several images: the single-image files Qt writes, joined under
// one directory (6 bytes of header, 16 bytes per entry, then the images).
QByteArray MultiIco(const QList<QImage>& images)
{
    // The bytes left at zero are the reserved field. Type 1 at offset 2 marks an icon, and the
    // number of images follows at offset 4, both little-endian.
    QByteArray header(6, '\0');
    qToLittleEndian<quint16>(1, header.data() + 2);
    qToLittleEndian<quint16>(quint16(images.size()), header.data() + 4);
    QByteArray entries;
    QByteArray data;
    // Where the image data begins in the joined file: with two images 6 + 2 * 16 = 38.
    const int first = 6 + 16 * int(images.size());
    for (const QImage& image : images) {
        const QByteArray single = IcoBytes(image);
        // The only directory entry of a single-image file follows its header. Within it the data
        // size is at byte 8 and the data offset at byte 12.
        QByteArray entry = single.mid(6, 16);
        const quint32 offset = qFromLittleEndian<quint32>(entry.constData() + 12);
        const quint32 size = qFromLittleEndian<quint32>(entry.constData() + 8);
        // Only the offset changes in the joined file. It has to be taken before this image is
        // appended: data then holds just the earlier images, so the first one gets 38 and the
        // second 38 plus the size of the first.
        qToLittleEndian<quint32>(quint32(first + data.size()), entry.data() + 12);
        entries += entry;
        data += single.mid(int(offset), int(size));
    }
    return header + entries + data;
}

// The bounding box of the pixels the predicate accepts.
QRect InkBox(const QImage& image, const std::function<bool(QColor)>& ink)
{
    // Starts as a null rectangle, which leaves the other operand unchanged in a union. If no pixel
    // is accepted the result equals QRect(), and the tests compare with that.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (ink(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool IsRed(QColor c)
{
    // Full opacity is required, so an icon faded by transparency is not counted as red.
    return c.alpha() == 255 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool IsDarkText(QColor c)
{
    // Faint antialiased edge pixels are left out, so the box can be slightly tighter than the full
    // extent of the glyphs.
    return c.alpha() > 128 && c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// The colour of the text drawn over `below` where it covers most: antialiased text
// shows its own colour only where a glyph covers a pixel fully.
QColor MostOpaqueInk(const QImage& image, const QRect& area, QColor below = Qt::transparent)
{
    QColor best = below;
    // Below every real distance, so the first pixel is taken even if it equals the background. An
    // empty area gives back `below`.
    int bestDistance = -1;
    // Over a transparent background the alpha tells how far a glyph covers the pixel. Over an
    // opaque one alpha says nothing, so the channel differences are added: white over (18, 19, 32)
    // gives 237 + 236 + 223 = 696.
    const auto distance = [&below](QColor c) {
        return below.alpha() == 0 ? c.alpha()
                                  : std::abs(c.red() - below.red()) + std::abs(c.green() - below.green()) +
                                        std::abs(c.blue() - below.blue());
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (distance(c) > bestDistance) {
                bestDistance = distance(c);
                best = c;
            }
        }
    }
    return best;
}

::testing::AssertionResult Near(QColor actual, QColor expected, int tolerance)
{
    // The tolerance holds for each colour channel by itself, while alpha has to be exactly 255: a
    // half-transparent pixel of the right colour is not near.
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance && actual.alpha() == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rgba(" << actual.red() << "," << actual.green() << "," << actual.blue() << ","
           << actual.alpha() << ") is not near rgb(" << expected.red() << "," << expected.green() << ","
           << expected.blue() << ")";
}

class TButtonPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqKontrollerFelles::MouseDownEnd();
        ASSERT_TRUE(folder.isValid());
        form.resize(300, 200);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The form's far corner lies outside the buttons, which start at (10, 10) and are at most
        // 100 pixels wide and 70 high here. Without this a pointer left over a button by an
        // earlier test could make it hot from the start.
        QTest::mouseMove(&form, QPoint(290, 190));
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    // The form owns the button, so a test that makes only one need not delete it. The black text
    // colour is what IsDarkText looks for. A pixel (x, y) of the button is at (x + 10, y + 10) in
    // the form.
    zqTButton* makeButton(int width, int height, const QString& caption = {})
    {
        auto* made = new zqTButton(&form);
        made->setGeometry(10, 10, width, height);
        made->setCaption(caption);
        made->setForeColor(RGB(0, 0, 0));
        made->show();
        return made;
    }

    QString saved(const QString& name, const QImage& image)
    {
        const QString path = folder.filePath(name);
        // A failed save is recorded but does not stop the test, since a fatal assertion cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QString savedIco(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        // The file is closed when this object goes out of scope at the return, so the bytes are on
        // disk before a button loads them.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static void hover(zqTButton* button, QPoint at = {5, 5}) { QTest::mouseMove(button, at); }
    // Leaves the left button held down; the calling test releases it after reading the pressed
    // look.
    static void press(zqTButton* button, QPoint at = {5, 5})
    {
        QTest::mouseMove(button, at);
        QTest::mousePress(button, Qt::LeftButton, {}, at);
    }

    // Members are destroyed in reverse order, so the form and its buttons go before the folder
    // removes the icon files.
    QTemporaryDir folder;
    ManuellKlokke clock;
    QWidget form;
};

} // namespace

TEST_F(TButtonPaint, IconAboveTheCaptionOnAToolbarButton)
{
    zqTButton* button = makeButton(54, 37, QStringLiteral("Zoom ut"));
    button->setIconAlign(1);
    button->setIconEdgeSpace(4);
    button->setIconTextSpace(1);
    // The blanks around the path check that they are trimmed before the file is opened. The icon
    // is centred across the button, (54 - 16) / 2 = 19, and sits 4 pixels below the top edge.
    button->IconFromPNG(QStringLiteral("  ") + saved("red.png", Solid(16, Red)) + QStringLiteral(" "), 16);
    EXPECT_EQ(button->iconRect(), QRect(19, 4, 16, 16));
    const GdiPaint::GdiRect caption = button->captionRect();
    // The rectangle's right and bottom edges are passed as width and height only to compare four
    // numbers at once. The top is 4 + 16 + 1 = 21 and the other sides keep 3 pixels from the edge:
    // 54 - 3 = 51 and 37 - 3 = 34.
    EXPECT_EQ(QRect(caption.left, caption.top, caption.right, caption.bottom), QRect(3, 21, 51, 34));
    EXPECT_EQ(InkBox(button->surfaceImage(), IsRed), QRect(19, 4, 16, 16));
    const QRect text = InkBox(button->surfaceImage(), IsDarkText);
    EXPECT_GE(text.top(), 21);
    EXPECT_LT(std::abs(text.center().x() - 27), 3) << "centred on one line";
}

TEST_F(TButtonPaint, TheDownArrowReservesItsWidthAndSitsInIt)
{
    zqTButton* button = makeButton(54, 37, QStringLiteral("Zoom ut"));
    button->setIconAlign(1);
    button->setIconTextSpace(1);
    button->setDrawDownIcon(true);
    button->IconFromPNG(saved("red.png", Solid(16, Red)), 16);
    // The arrow takes 16 pixels from the width: the icon is centred in the rest, (54 - 16 - 16) /
    // 2 = 11, and the caption ends at 51 - 16 = 35.
    EXPECT_EQ(button->iconRect().topLeft(), QPoint(11, 4));
    EXPECT_EQ(button->captionRect().right, 35);
    // Only pixels of the arrow's exact colour count. Blended pixels along its slanted sides drop
    // out, so the box is held between an outer limit and a least width instead of being compared
    // exactly.
    const QRect arrow = InkBox(button->surfaceImage(), [](QColor c) { return c == QColor(21, 66, 139); });
    EXPECT_TRUE(QRect(43, 16, 6, 3).contains(arrow))
        << arrow.x() << "," << arrow.y() << " " << arrow.width() << "x" << arrow.height();
    EXPECT_EQ(arrow.top(), 16) << "17.5 - 1.5 = 16.5 rounds to the even 16";
    EXPECT_GE(arrow.width(), 4);
}

TEST_F(TButtonPaint, ACaptionlessIconIsCentred)
{
    zqTButton* button = makeButton(24, 24);
    button->IconFromPNG(saved("red.png", Solid(16, Red)));
    // Without a caption the spare space is shared equally: (24 - 16) / 2 = 4 on each side.
    EXPECT_EQ(InkBox(button->surfaceImage(), IsRed), QRect(4, 4, 16, 16));
}

TEST_F(TButtonPaint, TheIconSitsWhereIconAlignPutsItAgainstTheCaption)
{
    const QString png = saved("red.png", Solid(16, Red));
    // The values put the icon at the left, top, right and bottom in turn, 4 pixels from that edge,
    // with the caption on the other side of it.
    for (qint32 align : {0, 1, 2, 3}) {
        zqTButton* button = makeButton(90, 70, QStringLiteral("Mm"));
        button->setIconAlign(align);
        button->IconFromPNG(png);
        const QRect icon = InkBox(button->surfaceImage(), IsRed);
        const QRect text = InkBox(button->surfaceImage(), IsDarkText);
        // An empty text box would make the comparisons below meaningless, so the test stops here.
        ASSERT_FALSE(text.isEmpty()) << align;
        switch (align) {
        case 0:
            EXPECT_EQ(icon.left(), 4);
            EXPECT_LT(icon.right(), text.left());
            break;
        case 1:
            EXPECT_EQ(icon.top(), 4);
            EXPECT_LT(icon.bottom(), text.top());
            break;
        case 2:
            // QRect's right and bottom are the last pixel inside, hence the extra 1: 90 - 4 - 1 =
            // 85.
            EXPECT_EQ(icon.right(), 90 - 4 - 1);
            EXPECT_GT(icon.left(), text.right());
            break;
        default:
            EXPECT_EQ(icon.bottom(), 70 - 4 - 1);
            EXPECT_GT(icon.top(), text.bottom());
            break;
        }
        delete button;
    }
}

TEST_F(TButtonPaint, TheIcoIconWinsOverALaterPng)
{
    zqTButton* button = makeButton(24, 24);
    button->IconFromICO(savedIco("blue.ico", IcoBytes(Solid(16, Blue))));
    button->IconFromPNG(saved("red.png", Solid(16, Red)));
    // The pixel lies well inside the centred icon, which covers 4 to 19 both ways.
    EXPECT_EQ(button->surfaceImage().pixel(8, 8), Blue);
}

TEST_F(TButtonPaint, AnIcoFileGivesItsImageThatFitsTheSizeBest)
{
    // The two sizes have different colours, so the colour drawn tells which image was chosen.
    const QString path = savedIco("two.ico", MultiIco({Solid(16, Green), Solid(32, Blue)}));
    struct Case {
        int size;
        QRgb colour;
    };
    // Size 24 matches neither image: the expected blue means the 32-pixel image is scaled down
    // rather than the 16-pixel one scaled up. The pixel at (20, 20) is inside the icon in all
    // three cases.
    for (const Case& c : {Case{16, Green}, Case{32, Blue}, Case{24, Blue}}) {
        zqTButton* button = makeButton(40, 40);
        button->IconFromICO(path, c.size);
        const QRect drawn =
            InkBox(button->surfaceImage(), [](QColor colour) { return colour.alpha() == 255; });
        EXPECT_EQ(drawn.size(), QSize(c.size, c.size)) << c.size;
        EXPECT_EQ(button->surfaceImage().pixel(20, 20), c.colour) << c.size;
        delete button;
    }
}

TEST_F(TButtonPaint, AMissingIconFileDrawsNoIconButKeepsItsPlace)
{
    zqTButton* button = makeButton(80, 30, QStringLiteral("Mm"));
    // Has to exist before the icon is loaded, or the message would not be caught.
    const QtWarnings warnings;
    button->IconFromPNG(folder.filePath("missing.png"));
    EXPECT_EQ(InkBox(button->surfaceImage(), IsRed), QRect());
    // The caption still starts after the absent icon: 16 for the icon, 4 for the edge space and 3
    // for the text space.
    EXPECT_EQ(button->captionRect().left, 16 + 4 + 3);
    EXPECT_EQ(warnings.caught(),
              QStringList{QStringLiteral("The picture %1 is missing").arg(folder.filePath("missing.png"))});
}

TEST_F(TButtonPaint, AFileIconOfAnOddSizeIsNotDrawnButTheCaptionMakesRoomForIt)
{
    zqTButton* button = makeButton(80, 30, QStringLiteral("Mm"));
    // The temporary folder serves as a path that surely exists, so the icon is left out because of
    // its size and not because of a missing file. The caption starts at 24 + 4 + 3 = 31 all the
    // same.
    button->IconFromFile(folder.path(), 24);
    EXPECT_EQ(button->captionRect().left, 24 + 4 + 3);
    const QImage look = button->surfaceImage();
    EXPECT_EQ(InkBox(look,
                     [](QColor c) {
                         // The caption is black, so a visible pixel with a channel above 60 could
                         // only come from an icon.
                         return c.alpha() > 0 && std::max({c.red(), c.green(), c.blue()}) > 60;
                     }),
              QRect())
        << "only the black caption is drawn";
    EXPECT_GE(InkBox(look, [](QColor c) { return c.alpha() > 0; }).left(), 24 + 4 + 3);
}

TEST_F(TButtonPaint, DisabledIconsFadeByTheirSource)
{
    const QString png = saved("red.png", Solid(16, Red));
    const QString ico = savedIco("blue.ico", IcoBytes(Solid(16, Blue)));
    // Makes a fresh button for each reading, so no icon or state carries over from the previous
    // one. The source is set first and the state after it; the pixel (8, 8) is inside the icon,
    // which starts at 4.
    const auto iconPixel = [this](const std::function<void(zqTButton*)>& source, bool enabled) {
        zqTButton* button = makeButton(24, 24);
        source(button);
        button->setEnabled(enabled);
        const QColor pixel = button->surfaceImage().pixelColor(8, 8);
        delete button;
        return pixel;
    };
    const auto pngSource = [&](zqTButton* b) { b->IconFromPNG(png); };
    EXPECT_EQ(iconPixel(pngSource, true).alpha(), 255);
    EXPECT_NEAR(iconPixel(pngSource, false).alpha(), 128, 2) << "half transparent";
    const auto icoSource = [&](zqTButton* b) { b->IconFromICO(ico); };
    EXPECT_EQ(iconPixel(icoSource, true).rgba(), Blue);
    const QColor embossed = iconPixel(icoSource, false);
    // The source is pure blue, red 0 and blue 255, so equal channels show that its own colour is
    // gone.
    EXPECT_EQ(embossed.red(), embossed.blue()) << "embossed in the shadow colour, not blue";
    const auto defaultSource = [](zqTButton* b) { b->setIconDefault(Solid(16, Blue)); };
    EXPECT_EQ(iconPixel(defaultSource, true).rgba(), Blue);
    // An icon given as an image has to fade exactly like one from an ICO file, not become
    // transparent as a PNG does.
    EXPECT_EQ(iconPixel(defaultSource, false), embossed);
}

TEST_F(TButtonPaint, ADisabledFileIconIsDarkenedByHalf)
{
    zqTButton* button = makeButton(24, 24);
    button->IconFromFile(folder.path(), 16);
    // Kept as its own copy, so the repaint after disabling the button cannot change it.
    const QImage enabled = button->surfaceImage();
    const QRect icon = InkBox(enabled, [](QColor c) { return c.alpha() == 255; });
    ASSERT_FALSE(icon.isEmpty()) << "the icon theme gives folders an icon";
    button->setEnabled(false);
    const QImage disabled = button->surfaceImage();
    // Counts the pixels compared, since a loop that skipped them all would otherwise pass without
    // checking anything.
    int compared = 0;
    for (int y = icon.top(); y <= icon.bottom(); ++y) {
        for (int x = icon.left(); x <= icon.right(); ++x) {
            const QColor on = enabled.pixelColor(x, y);
            // Edge pixels are skipped because their colour is mixed with transparency, and halving
            // could not be read from them precisely.
            if (on.alpha() != 255)
                continue;
            EXPECT_NEAR(disabled.pixelColor(x, y).red(), on.red() / 2, 1);
            EXPECT_NEAR(disabled.pixelColor(x, y).green(), on.green() / 2, 1);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

// The drive icons of the disk overview: each drive type's number of the system's icon
// library shows the theme's icon of that kind, and in greys when the button is disabled.
TEST_F(TButtonPaint, DriveIconsOfTheSystemLibraryShowTheThemesIconsAndGreyWhenDisabled)
{
    const struct {
        qint32 number;
        const char* themeName;
    } drives[] = {{-7, "drive-removable-media"}, {-9, "drive-harddisk"}, {-10, "network-server"},
                  {-12, "drive-optical"},        {-13, "media-flash"},   {0, "text-x-generic"}};
    for (const auto& drive : drives) {
        zqTButton* button = makeButton(40, 40);
        qint32 number = drive.number;
        // The library is recognised with blanks around the path, a folder in front and capital
        // letters.
        button->IconFromDLL(QStringLiteral(" C:\\WINDOWS\\system32\\SHELL32.dll "), number, 32);
        EXPECT_EQ(button->iconRect(), QRect(4, 4, 32, 32)) << drive.themeName;
        const QImage theme = QIcon::fromTheme(QString::fromLatin1(drive.themeName)).pixmap(32, 32).toImage();
        // If the theme lacked the icon, the pixel loops below would have nothing to compare, so
        // the test stops with the name.
        ASSERT_EQ(theme.size(), QSize(32, 32)) << drive.themeName << " is in the icon theme";
        const QImage enabled = button->surfaceImage();
        button->setEnabled(false);
        const QImage disabled = button->surfaceImage();
        int opaque = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The theme icon has its own coordinates; in the button it is shifted by (40 - 32)
                // / 2 = 4 both ways.
                const QColor icon = theme.pixelColor(x, y);
                if (icon.alpha() != 255)
                    continue;
                ++opaque;
                EXPECT_EQ(enabled.pixelColor(x + 4, y + 4), icon)
                    << drive.themeName << " at " << x << "," << y;
                // The grey is the plain mean of the channels, rounded to the nearest whole number:
                // (200, 100, 50) gives 350 / 3 = 116.67, so 117. Dividing by 3.0 keeps the
                // fraction that the rounding needs.
                const int grey = qRound((icon.red() + icon.green() + icon.blue()) / 3.0);
                EXPECT_EQ(disabled.pixelColor(x + 4, y + 4), QColor(grey, grey, grey))
                    << drive.themeName << " at " << x << "," << y;
            }
        }
        // Out of 1024 pixels; a nearly empty icon would prove little.
        EXPECT_GT(opaque, 100) << drive.themeName;
        delete button;
    }
}

TEST_F(TButtonPaint, ALibraryIconTheTableLacksKeepsTheIconAsItWas)
{
    const struct {
        const char* library;
        qint32 number;
    } unknown[] = {{"shell32.dll", -9999}, {"C:\\WINDOWS\\system32\\imageres.dll", -9}, {"", -9}};
    for (const auto& c : unknown) {
        zqTButton* button = makeButton(24, 24);
        // A known icon is loaded first, so that there is something to keep.
        button->IconFromPNG(saved("red.png", Solid(16, Red)));
        qint32 number = c.number;
        button->IconFromDLL(QString::fromLatin1(c.library), number, 32);
        // The failed call asks for size 32, and that must not stick either: the old 16-pixel icon
        // stays centred at 4.
        EXPECT_EQ(button->iconRect(), QRect(4, 4, 16, 16)) << c.library << " " << c.number;
        EXPECT_EQ(InkBox(button->surfaceImage(), IsRed), QRect(4, 4, 16, 16)) << c.library << " " << c.number;
        delete button;
    }
}

TEST_F(TButtonPaint, PlainTextIsDrawnAtTheNearestWholePoint)
{
    const auto drawn = [this](double points, qint32 rendering) {
        zqTButton* button = makeButton(90, 30, QStringLiteral("Hg"));
        QFont font = button->font();
        font.setPointSizeF(points);
        button->setFont(font);
        button->setRenderingStyle(rendering);
        const QImage image = button->surfaceImage();
        delete button;
        return image;
    };
    // 8.25 points goes down to 8 and 8.6 goes up to 9. The last check shows that the two sizes do
    // differ in the picture, without which the equalities would mean nothing.
    EXPECT_EQ(drawn(8.25, 0), drawn(8.0, 0));
    EXPECT_EQ(drawn(8.6, 0), drawn(9.0, 0));
    EXPECT_NE(drawn(8.0, 0), drawn(9.0, 0));
}

TEST_F(TButtonPaint, AntiAliasedTextWithAlignZeroSitsAtTheTopLeftPlainTextInTheMiddle)
{
    // Returns the whole box of the caption's ink, of which both the top and the left edge are
    // checked below.
    const auto inkTop = [this](qint32 rendering) {
        zqTButton* button = makeButton(90, 60, QStringLiteral("Hg"));
        button->setAlign(0);
        button->setRenderingStyle(rendering);
        const QRect ink = InkBox(button->surfaceImage(), IsDarkText);
        delete button;
        return ink;
    };
    const QRect plain = inkTop(0);
    const QRect smooth = inkTop(4);
    // In a button 60 pixels high, ink that begins above 12 is at the top, and ink that begins
    // below 18 has been centred. Both start at the left, so only the vertical place differs.
    EXPECT_LT(smooth.top(), 12);
    EXPECT_GT(plain.top(), 18);
    EXPECT_LT(plain.left(), 8);
    EXPECT_LT(smooth.left(), 8);
}

TEST_F(TButtonPaint, ADisabledCaptionIsGrey)
{
    zqTButton* button = makeButton(90, 30, QStringLiteral("HHH"));
    button->setEnabled(false);
    const QColor grey = GdiPaint::ToQColor(*GdiPaint::GetSysColor(GdiPaint::COLOR_GRAYTEXT));
    // rgb() leaves alpha out, so the colour is compared even if no glyph pixel is covered
    // completely.
    EXPECT_EQ(MostOpaqueInk(button->surfaceImage(), button->captionRect().toQRect()).rgb(), grey.rgb());
}

TEST_F(TButtonPaint, StyleEightWhenHotHasANavyFrameAndAWarmGradient)
{
    zqTButton* button = makeButton(40, 30);
    hover(button);
    const QImage look = button->surfaceImage();
    for (QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 29), QPoint(39, 29)})
        EXPECT_EQ(look.pixelColor(corner), QColor(0, 0, 128));
    // The frame takes the outermost pixel, so the gradient runs from row 1 to row 28 of 30. Its
    // first row is exact, while the last is interpolated and gets a small tolerance.
    EXPECT_EQ(look.pixelColor(20, 1), QColor(255, 241, 198));
    EXPECT_TRUE(Near(look.pixelColor(20, 28), QColor(255, 213, 154), 2));
}

TEST_F(TButtonPaint, StyleEightSelectedToggleHasAWhiteInnerFrame)
{
    zqTButton* button = makeButton(40, 30);
    button->setMode(zqTButton::ModeToggle);
    button->setValue(true);
    const QImage look = button->surfaceImage();
    EXPECT_EQ(look.pixelColor(0, 0), QColor(0, 0, 128));
    // The white frame lies one pixel inside the navy one, at 1 and at 40 - 2 = 38 and 30 - 2 = 28.
    // The gradient is therefore read from row 2 to row 27.
    EXPECT_EQ(look.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(look.pixelColor(38, 28), QColor(Qt::white));
    EXPECT_EQ(look.pixelColor(20, 2), QColor(255, 211, 138));
    EXPECT_TRUE(Near(look.pixelColor(20, 27), QColor(255, 175, 88), 3));
}

TEST_F(TButtonPaint, StyleTenLooks)
{
    zqTButton* button = makeButton(40, 30);
    button->setStyle(zqTButton::StyleLightBlue);
    hover(button);
    EXPECT_EQ(button->surfaceImage().pixelColor(0, 0), QColor(164, 206, 249));
    EXPECT_EQ(button->surfaceImage().pixelColor(20, 15), QColor(232, 239, 247));
    // The pointer is already over the button, so this changes the hot look directly into the
    // pressed one.
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(button->surfaceImage().pixelColor(20, 15), QColor(201, 224, 247));
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(TButtonPaint, StyleTenSplitButtonHotOverItsSplitPart)
{
    zqTButton* button = makeButton(100, 30);
    button->setStyle(zqTButton::StyleLightBlue);
    button->setDownButton(true);
    // The split part begins at x = 83 of 100, so the pointer at 95 is over it and not over the
    // main part.
    hover(button, {95, 5});
    const QImage look = button->surfaceImage();
    EXPECT_EQ(look.pixelColor(0, 0), QColor(164, 206, 249));
    EXPECT_EQ(look.pixelColor(40, 15), QColor(232, 239, 247));
    EXPECT_EQ(look.pixelColor(83, 15), QColor(164, 206, 249)) << "the split part's own frame";
    EXPECT_EQ(look.pixelColor(97, 5), QColor(201, 224, 247));
}

TEST_F(TButtonPaint, StyleZeroIsUnderlinedLinkTextThatLightensWhenHot)
{
    zqTButton* button = makeButton(90, 30, QStringLiteral("Lenke"));
    button->setForeColor(RGB(26, 61, 112));
    button->setStyle(zqTButton::StyleLink);
    // Collects the colours of fully opaque pixels only. Antialiased edges are left out, so text in
    // one colour gives a set with exactly one member.
    const auto solidColours = [](const QImage& image) {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    colours.insert(image.pixel(x, y));
        return colours;
    };
    EXPECT_EQ(solidColours(button->surfaceImage()), QSet<QRgb>{qRgb(26, 61, 112)});
    hover(button);
    const QImage hot = button->surfaceImage();
    // The hot colour is the resting one with 100 added to each channel: 26, 61, 112 becomes 126,
    // 161, 212.
    EXPECT_EQ(solidColours(hot), QSet<QRgb>{qRgb(126, 161, 212)});
    const QRect text = InkBox(hot, [](QColor c) { return c.alpha() == 255; });
    // Finds the longest unbroken row of opaque pixels. Gaps between letters break a run, so only a
    // line under the text can reach nearly the full width; two pixels are allowed for its ends.
    int longestRun = 0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        int run = 0;
        for (int x = text.left(); x <= text.right(); ++x) {
            run = hot.pixelColor(x, y).alpha() == 255 ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GE(longestRun, text.width() - 2) << "an underline runs under the whole caption";
    // Changing to another style does not undo what the link style did to the button's font.
    button->setStyle(zqTButton::StyleOrange);
    EXPECT_TRUE(button->font().underline()) << "the underline stays with the font";
}

TEST_F(TButtonPaint, StyleOneKeepsItsRestingLookWhileHoveredAndPressedAndStillClicks)
{
    zqTButton* button = makeButton(40, 30, QStringLiteral("Flat"));
    button->setStyle(zqTButton::StyleFlat);
    // Taken before the pointer comes near; the whole image is then compared, so a change in any
    // pixel shows.
    const QImage resting = button->surfaceImage();
    int clicks = 0;
    QObject::connect(button, &zqTButton::Click, [&] { ++clicks; });
    hover(button);
    EXPECT_EQ(button->surfaceImage(), resting);
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(button->surfaceImage(), resting);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TButtonPaint, StyleNineSplitsItsBandsAtHalfTheHeightRoundedToEven)
{
    // The odd height makes the half 18.5, which rounds to the even 18. Rounding halves up would
    // start the lower band at 19 and fail the check at row 18.
    zqTButton* button = makeButton(40, 37);
    button->setStyle(zqTButton::StyleBands);
    hover(button);
    const QImage look = button->surfaceImage();
    EXPECT_EQ(look.pixelColor(20, 18), QColor(255, 215, 76)) << "the lower band starts at y = 18";
    EXPECT_TRUE(Near(look.pixelColor(20, 17), QColor(255, 231, 141), 8));
}

TEST_F(TButtonPaint, StyleNinePressedGlowsTowardsTheMiddle)
{
    zqTButton* button = makeButton(40, 30);
    button->setStyle(zqTButton::StyleBands);
    press(button);
    const QImage look = button->surfaceImage();
    // The pressed look has two shaded rows below the top frame, a darker one and then a lighter
    // one, and a separate colour down the left side.
    EXPECT_EQ(look.pixelColor(20, 1), QColor(182, 154, 120));
    EXPECT_EQ(look.pixelColor(20, 2), QColor(222, 183, 136));
    EXPECT_EQ(look.pixelColor(1, 20), QColor(250, 191, 98));
    // Both pixels are in the same row, so only the distance from the middle can make them differ.
    EXPECT_GT(look.pixelColor(20, 26).blue(), look.pixelColor(4, 26).blue()) << "lighter in the middle below";
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(TButtonPaint, StyleNineDisabledSelectedToggleIsGreyWithoutArrow)
{
    zqTButton* button = makeButton(40, 30);
    button->setStyle(zqTButton::StyleBands);
    button->setDrawDownIcon(true);
    button->setMode(zqTButton::ModeToggle);
    button->setValue(true);
    // The arrow and the toggle value are set while the button is enabled; disabling it last has to
    // remove the arrow and turn the selected look grey.
    button->setEnabled(false);
    const QImage look = button->surfaceImage();
    EXPECT_EQ(look.pixelColor(20, 2), QColor(250, 250, 250));
    EXPECT_EQ(look.pixelColor(20, 0), QColor(140, 140, 140));
    // Looks for the arrow in its usual blue and in a grey, so a merely greyed arrow would fail
    // too.
    EXPECT_TRUE(InkBox(look, [](QColor c) {
                    return c == QColor(21, 66, 139) || c == QColor(150, 150, 150);
                }).isEmpty());
}

TEST_F(TButtonPaint, StyleSevenIsDarkGlass)
{
    zqTButton* button = makeButton(40, 30, QStringLiteral("HH"));
    button->setStyle(zqTButton::StyleDarkGlass);
    hover(button);
    // The bands are read left of the caption, whose glyphs cover the middle of these rows.
    EXPECT_EQ(button->surfaceImage().pixelColor(5, 15), QColor(18, 19, 32)) << "the hot look's lower band";
    // The glass behind the caption is opaque, so the text is found by its distance from the band's
    // colour, not by alpha.
    EXPECT_TRUE(
        Near(MostOpaqueInk(button->surfaceImage(), button->captionRect().toQRect(), QColor(18, 19, 32)),
             QColor(Qt::white), 3))
        << "white caption";
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(Near(button->surfaceImage().pixelColor(30, 3), QColor(100, 138, 218), 6));
    // Row 16 is near the top of the lower band and row 27 near its end; green has to rise by more
    // than 100 between them.
    EXPECT_GT(button->surfaceImage().pixelColor(5, 27).green(),
              button->surfaceImage().pixelColor(5, 16).green() + 100)
        << "the pressed lower band brightens downwards";
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(TButtonPaint, StylesWithoutALookPaintNothing)
{
    // The button gets both a caption and an icon, so an empty picture cannot come from having
    // nothing to draw. It is checked at rest, hot and pressed.
    for (qint32 style : {2, 3, 4, 5, 6}) {
        zqTButton* button = makeButton(40, 30, QStringLiteral("Mm"));
        button->setStyle(style);
        button->IconFromPNG(saved("red.png", Solid(16, Red)));
        const auto empty = [&] {
            return InkBox(button->surfaceImage(), [](QColor c) { return c.alpha() != 0; }).isEmpty();
        };
        EXPECT_TRUE(empty()) << style;
        hover(button);
        EXPECT_TRUE(empty()) << style;
        QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
        EXPECT_TRUE(empty()) << style;
        QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
        delete button;
    }
}

TEST_F(TButtonPaint, TheBackgroundIsTheContainerOrBackColor)
{
    form.setAutoFillBackground(true);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    form.setPalette(palette);
    zqTButton* button = makeButton(40, 30);
    // The form's pixel (30, 25) is the button's (20, 15). Grabbing the form shows the button
    // together with what lies behind it, which the surface image alone does not.
    EXPECT_EQ(form.grab().toImage().pixelColor(30, 25), QColor(0, 128, 0)) << "the container shows through";
    button->setBackColor(RGB(10, 200, 30));
    // The back colour fills the surface once transparency is off; both the surface and the grabbed
    // form must then show it.
    button->setTransparentBG(false);
    EXPECT_EQ(button->surfaceImage().pixelColor(20, 15), QColor(10, 200, 30));
    EXPECT_EQ(form.grab().toImage().pixelColor(30, 25), QColor(10, 200, 30));
}

TEST_F(TButtonPaint, SplitButtonsLightThePartUnderThePointer)
{
    struct Probe {
        QPoint at;
        QColor colour;
    };
    // x is where the pointer goes: 20 is in the main part and 95 in the split part, which begins
    // at 83.
    struct Case {
        qint32 style;
        bool pressed;
        int x;
        QList<Probe> probes;
    };
    const QColor warmTop(255, 175, 88);
    const QColor splitBase(255, 241, 248);
    const QColor navy(0, 0, 128);
    const QColor blueFrame(98, 162, 228);
    const QColor blueFill(173, 207, 242);
    const QColor blueHot(232, 239, 247);
    const QColor shade(182, 154, 120);
    const QColor bandsBase(255, 254, 247);
    const QColor glassLit(18, 19, 32);
    const QColor glassBase(65, 68, 115);
    // The cases come in pairs that differ in the pointer's place. The lit colour moves with the
    // pointer and the base colour takes the other part, read at x = 40 and x = 87. In style 8 the
    // dividing line at 83 stays navy either way.
    for (const Case& c : {
             Case{8, true, 20, {{{40, 1}, warmTop}, {{87, 1}, splitBase}, {{83, 10}, navy}}},
             Case{8, true, 95, {{{87, 1}, warmTop}, {{40, 1}, splitBase}, {{83, 10}, navy}}},
             Case{10, true, 20, {{{0, 0}, blueFrame}, {{40, 15}, blueFill}, {{87, 15}, blueHot}}},
             Case{10, true, 95, {{{83, 0}, blueFrame}, {{87, 15}, blueFill}, {{40, 15}, blueHot}}},
             Case{9, true, 20, {{{40, 1}, shade}, {{87, 1}, bandsBase}}},
             Case{9, true, 95, {{{87, 1}, shade}, {{40, 1}, bandsBase}}},
             Case{7, false, 20, {{{40, 15}, glassLit}, {{87, 15}, glassBase}}},
             Case{7, false, 95, {{{87, 15}, glassLit}, {{40, 15}, glassBase}}},
         }) {
        zqTButton* button = makeButton(100, 30);
        button->setStyle(c.style);
        button->setDownButton(true);
        // Style 7 is probed while hot and the others while pressed.
        if (c.pressed)
            press(button, {c.x, 5});
        else
            hover(button, {c.x, 5});
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(button->surfaceImage().pixelColor(probe.at), probe.colour)
                << "style " << c.style << " at x " << c.x << ", pixel " << probe.at.x() << ","
                << probe.at.y();
        }
        // The release comes before the button is deleted, so no press is still open when the next
        // case begins.
        if (c.pressed)
            QTest::mouseRelease(button, Qt::LeftButton, {}, {c.x, 5});
        delete button;
    }
}

} // namespace zq_tbutton_paint_test
