/*
 * Turns a value, its maximum and a chosen look into a picture kept in surface_. Paint builds it
 * anew in a bitmap, the look before the texts, and paintEvent only copies it to the screen.
 * Setters such as setValue and setText go through PaintOnChange, which can skip the work, while
 * setStyle, Refresh, a resize and an enabled change paint at once. Raise the maximum before
 * setting a larger value, because setValue clamps to the maximum it finds. Mouse events go out as
 * signals.
 */
#include "controls/zqProgress.h"

#include "controls/ContainerPicture.h"
#include "controls/GDIplusDraw.h"

#include "platform/text/Format.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <utility>

using GdiPaint::RGB;
using GDIplusDraw::Argb;
using GDIplusDraw::MakeARGB;
using zqKontrollerFelles::TranslateColor;
using zqKontrollerFelles::VbButton;
using zqKontrollerFelles::VbButtons;
using zqKontrollerFelles::VbShift;

namespace {

constexpr zqKontrollerFelles::RgbColor DisabledText = 0x808080;
constexpr int DefaultTextRendering = 0;
constexpr int SegmentStep = 7;

constexpr zqKontrollerFelles::RgbColor Grey(int level)
{
    return RGB(level, level, level);
}

// The segment colours of Styles 3 to 6: top and bottom of the gradient, and the edge.
struct SegmentColours {
    zqKontrollerFelles::RgbColor top;
    zqKontrollerFelles::RgbColor bottom;
    Argb edge;
};

const SegmentColours& SegmentColoursOf(int style)
{
    // The table is indexed without a check, so style must be 3 to 6, as the cases in PaintLook
    // ensure; Style 5 takes entry 2.
    static const std::array<SegmentColours, 4> colours = {{
        {RGB(171, 237, 172), RGB(46, 211, 49), MakeARGB(255, 0, 132, 73)},
        {RGB(255, 224, 192), RGB(255, 128, 0), MakeARGB(255, 192, 64, 0)},
        {RGB(113, 236, 250), RGB(61, 149, 233), MakeARGB(255, 49, 86, 147)},
        {RGB(82, 192, 236), RGB(22, 51, 156), MakeARGB(255, 49, 86, 147)},
    }};
    return colours[std::size_t(style - 3)];
}

// Every segment of Styles 3 to 6 is the same picture, drawn once on a clear ground a column
// wider on each side and then laid along the bar; its pixels are all opaque, so laying it
// gives the very pixels drawing each segment in place would.
QImage SegmentPicture(const SegmentColours& colours, int h)
{
    // The outer columns stay transparent, so pictures 9 wide can overlap when laid 7 apart without
    // wiping out their neighbours.
    QImage picture(SegmentStep + 2, std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter dc(&picture);
    zqKontrollerFelles::GradientTwoColor(dc, colours.top, colours.bottom, 1, 3, 7, h - 4, false);
    GDIplusDraw::DrawLine(dc, 1, 3, 6, 3, 1, colours.edge, GDIplusDraw::LineCapFlat, GDIplusDraw::LineCapFlat,
                          false);
    GDIplusDraw::DrawLine(dc, 1, h - 4, 6, h - 4, 1, colours.edge, GDIplusDraw::LineCapFlat,
                          GDIplusDraw::LineCapFlat, false);
    return picture;
}

void ArialText(QPainter& dc, float left, float top, float width, float height, const QString& text,
               int alignment, zqKontrollerFelles::RgbColor colour)
{
    GDIplusDraw::DrawTextGdiPlus(dc, left, top, width, height, text, QStringLiteral("Arial"), 8, 0, alignment,
                                 GDIplusDraw::ColorToARGB(colour, 255), DefaultTextRendering, false);
}

} // namespace

zqProgress::zqProgress(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

int zqProgress::Percent() const
{
    if (maxValue_ == 0)
        return 0;
    // Worked in double, so the subtraction cannot overflow and the quotient is not cut to an
    // integer. Value 1 of 3 leaves 66.67 missing, and 33.33 rounds to 33.
    const double missing = (double(maxValue_) - value_) / maxValue_ * 100;
    return int(platform::RoundHalfEven(100 - missing));
}

void zqProgress::setValue(qint32 value)
{
    // The lower bound is applied last, so the stored value is never negative. With a maximum of
    // 100, 150 is stored as 100 and -5 as 0.
    if (value > maxValue_)
        value = maxValue_;
    value_ = value < 0 ? 0 : value;
    PaintOnChange();
}

void zqProgress::setMaxValue(qint32 maxValue)
{
    maxValue_ = maxValue;
    PaintOnChange();
}

void zqProgress::setViewPercent(bool viewPercent)
{
    viewPercent_ = viewPercent;
    PaintOnChange();
}

void zqProgress::setBackColor(OleColor colour)
{
    backColor_ = TranslateColor(colour);
    PaintOnChange();
}

void zqProgress::setForeColor(OleColor colour)
{
    foreColor_ = TranslateColor(colour);
    PaintOnChange();
}

void zqProgress::setColorA(OleColor colour)
{
    colorA_ = TranslateColor(colour);
}

void zqProgress::setColorB(OleColor colour)
{
    colorB_ = TranslateColor(colour);
}

void zqProgress::setStyle(int style)
{
    style_ = style;
    // Painted directly, since a new style leaves the percentage as it was and PaintOnChange could
    // skip the repaint.
    Paint();
}

void zqProgress::setBorder(bool border)
{
    border_ = border;
    PaintOnChange();
}

void zqProgress::setBorderColor(OleColor colour)
{
    borderColor_ = TranslateColor(colour);
    PaintOnChange();
}

void zqProgress::setText(const QString& text)
{
    text_ = text;
    PaintOnChange();
}

void zqProgress::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    zqKontrollerFelles::ApplyMousePointer(this, mousePointer_, mouseIcon_);
}

void zqProgress::setMouseIcon(const QPixmap& icon)
{
    mouseIcon_ = icon;
    zqKontrollerFelles::ApplyMousePointer(this, mousePointer_, mouseIcon_);
}

void zqProgress::Refresh()
{
    Paint();
}

void zqProgress::PaintOnChange()
{
    const int percent = Percent();
    // With a maximum of 1000, going from 500 to 504 stays at 50 percent and returns here, while
    // 506 rounds to 51 and paints.
    if (percent != 0 && percent == lastPercent_)
        return;
    Paint();
    // setValue and setMaxValue, the two setters that can change the percentage, both end here, so
    // Paint itself need not record it.
    lastPercent_ = percent;
}

void zqProgress::Paint()
{
    const int w = width();
    const int h = height();
    const int percent = Percent();
    // The bar's length comes from the whole percentage, so it agrees with the printed number: 33
    // percent of 200 pixels gives 66.
    const int filled = int(platform::RoundHalfEven(double(percent) * w / 100));
    // A painter cannot work on an empty bitmap; the null picture left here makes paintEvent draw
    // nothing.
    if (size().isEmpty()) {
        surface_ = QImage();
        return;
    }
    QImage bitmap = GdiPaint::MemoryBitmap(w, h);
    QPainter dc(&bitmap);
    if (style_ <= 2)
        GdiPaint::Rectangle(dc, 0, 0, w, h, backColor_, backColor_);
    PaintLook(dc, w, h, filled);
    PaintTexts(dc, w, h, percent);
    if (style_ >= 0 && style_ <= 2 && border_)
        GdiPaint::Polyline(dc, {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}}, borderColor_);
    // The painter ends before the assignment because QImage makes a deep copy of an image that is
    // still being painted on.
    dc.end();
    surface_ = bitmap;
    update();
}

void zqProgress::PaintLook(QPainter& dc, int w, int h, int filled) const
{
    const int edge = border_ ? 1 : 0;
    switch (style_) {
    case 0:
        PaintBlocks(dc, h, filled);
        break;
    case 1:
        zqKontrollerFelles::GradientTwoColor(dc, colorA_, colorB_, edge, edge, filled - edge, h - edge, true);
        break;
    case 2: {
        const int middle = zqKontrollerFelles::PercentToValue(50, h);
        // The two halves meet in colorB_ at the middle row and return to colorA_ at the outer
        // edges.
        zqKontrollerFelles::GradientTwoColor(dc, colorA_, colorB_, edge, edge, filled - edge, middle, false);
        zqKontrollerFelles::GradientTwoColor(dc, colorB_, colorA_, edge, middle, filled - edge, h - edge,
                                             false);
        break;
    }
    case 3:
    case 4:
    case 5:
    case 6:
        PaintSegments(dc, w, h, filled);
        break;
    case 7:
        PaintGlossy(dc, w, h, filled);
        break;
    case 8:
        PaintGreen(dc, w, h, filled);
        break;
    default:
        break;
    }
}

void zqProgress::PaintBlocks(QPainter& dc, int h, int filled) const
{
    // With h = 20 a block is 6 wide and blocks start at 2, 9 and 16. The extra pixel in the step
    // is the gap, and it keeps the loop moving when h is below 3 and the width is 0.
    const int blockWidth = h / 3;
    for (int x = 2; x <= filled; x += blockWidth + 1)
        GdiPaint::Rectangle(dc, x, 2, x + blockWidth, h - 2, colorA_, colorB_);
}

void zqProgress::PaintSegments(QPainter& dc, int w, int h, int filled) const
{
    const SegmentColours& colours = SegmentColoursOf(style_);
    ContainerPicture::Background(dc, this, w, h);
    GdiPaint::Rectangle(dc, 3, 2, w - 2, h - 2, Grey(255), Grey(255));
    const QImage segment = SegmentPicture(colours, h);
    // The picture's first column is clear, so laying it at x - 1 starts the segment at x. Segments
    // are drawn whole: with filled at 20 they start at 4, 11 and 18, and the last runs past 20.
    for (int x = 4; x <= filled; x += SegmentStep)
        dc.drawImage(x - 1, 0, segment);
    // A sunken frame: dark above and left, light inside.
    GdiPaint::Line(dc, 2, 1, w - 2, 1, Grey(190));
    GdiPaint::Line(dc, 2, 2, w - 2, 2, Grey(239));
    GdiPaint::Line(dc, 2, h - 2, w - 2, h - 2, Grey(239));
    GdiPaint::Line(dc, 1, 2, 1, h - 2, Grey(190));
    GdiPaint::Line(dc, 2, 3, 2, h - 2, Grey(239));
    GdiPaint::Line(dc, w - 2, 1, w - 2, h - 2, Grey(239));
    GDIplusDraw::DrawRoundRect(dc, 0, 0, w - 1, h - 1, 3, GDIplusDraw::FillNone, 1, GDIplusDraw::PenSolid,
                               MakeARGB(255, 104, 104, 104), 0, 0, 0);
}

// Paints the empty track over the whole width in three bands, split at 45 and 70 percent of the
// height, then lays the filled part over it with the same splits. With h = 20 they fall at rows 9
// and 14.
void zqProgress::PaintGlossy(QPainter& dc, int w, int h, int filled) const
{
    const int upper = zqKontrollerFelles::PercentToValue(45, h);
    const int lower = zqKontrollerFelles::PercentToValue(70, h);
    zqKontrollerFelles::GradientTwoColor(dc, RGB(95, 106, 135), RGB(58, 64, 78), 0, 0, w, upper, false);
    zqKontrollerFelles::GradientTwoColor(dc, RGB(18, 19, 32), RGB(22, 23, 24), 0, upper, w, lower, false);
    zqKontrollerFelles::GradientTwoColor(dc, RGB(22, 23, 24), RGB(150, 161, 243), 0, lower, w, h, false);
    if (border_) {
        GdiPaint::Line(dc, 0, 0, w, 0, RGB(156, 163, 181));
        GdiPaint::Line(dc, 0, h - 2, w, h - 2, RGB(110, 116, 130));
        GdiPaint::Line(dc, 0, 1, 0, h - 1, RGB(148, 158, 188));
        GdiPaint::Line(dc, w - 1, 1, w - 1, h - 1, RGB(148, 158, 188));
    }
    zqKontrollerFelles::GradientTriColor(
        dc, {RGB(116, 129, 156), RGB(218, 238, 255), RGB(76, 90, 114), RGB(144, 196, 255)},
        {1, 2, filled - 1, upper});
    zqKontrollerFelles::GradientTriColor(
        dc, {RGB(35, 47, 68), RGB(118, 179, 240), RGB(39, 50, 62), RGB(109, 175, 238)},
        {1, upper, filled - 1, lower});
    zqKontrollerFelles::GradientTriColor(
        dc, {RGB(39, 50, 62), RGB(118, 179, 240), RGB(139, 157, 213), RGB(191, 255, 255)},
        {1, lower, filled - 1, h - 2});
    GdiPaint::Line(dc, filled - 2, 2, filled - 2, h - 2, RGB(94, 111, 142));
}

// Three boxes, each laid over the one before: outer frame, empty track, filled part. In another
// order the track would hide the fill.
void zqProgress::PaintGreen(QPainter& dc, int w, int h, int filled) const
{
    GdiPaint::Rectangle(dc, 0, 0, w, h, Grey(173), Grey(225));
    GdiPaint::Rectangle(dc, 1, 1, w - 1, h - 1, Grey(200), Grey(225));
    GdiPaint::Rectangle(dc, 1, 1, filled - 1, h - 1, Grey(200), RGB(6, 176, 37));
}

void zqProgress::PaintTexts(QPainter& dc, int w, int h, int percent) const
{
    if (viewPercent_)
        ArialText(dc, float(w - 40), 0, 40, float(h - 4), QString::number(percent) + QLatin1Char('%'), 2,
                  foreColor_);
    if (!text_.isEmpty())
        ArialText(dc, 0, 0, float(w), float(h), text_, 1, isEnabled() ? foreColor_ : DisabledText);
}

void zqProgress::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter dc(this);
    dc.drawImage(0, 0, surface_);
}

void zqProgress::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Raised before Paint, so whatever a slot changes in answer is already in the new picture.
    emit Resize();
    Paint();
}

void zqProgress::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The free text switches between foreColor_ and grey, so the kept picture is out of date.
    if (event->type() == QEvent::EnabledChange)
        Paint();
}

void zqProgress::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit MouseDown(VbButton(event->button()), VbShift(event->modifiers()), float(at.x()), float(at.y()));
}

void zqProgress::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit MouseMove(VbButtons(event->buttons()), VbShift(event->modifiers()), float(at.x()), float(at.y()));
}

void zqProgress::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit MouseUp(VbButton(event->button()), VbShift(event->modifiers()), float(at.x()), float(at.y()));
    // The exchange stands first so that the flag is cleared wherever the button is let go;
    // otherwise a later plain click would be swallowed.
    if (!std::exchange(afterDoubleClick_, false) && rect().contains(at.toPoint()))
        emit Click();
}

// The base class would handle this as another press. It is not called, so the second press raises
// DblClick but no MouseDown.
void zqProgress::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    afterDoubleClick_ = true;
    emit DblClick();
}
