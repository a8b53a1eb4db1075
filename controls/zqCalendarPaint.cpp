// The paint half of zqCalendar: the title band, the frame and the grid of headers and
// days for each look, with today's ring, marked dates, the selected day and the week
// number.

#include "controls/GDIplusDraw.h"
#include "controls/zqCalendar.h"
#include "platform/text/Format.h"

#include <QPainter>

using GdiPaint::GdiRect;
using GdiPaint::RGB;
using GDIplusDraw::Argb;
using GDIplusDraw::MakeARGB;
using zqKontrollerFelles::GradientTriColor;
using zqKontrollerFelles::GradientTwoColor;
using zqKontrollerFelles::PercentToValue;
using zqKontrollerFelles::TriColor;

namespace {

const QString Arial = QStringLiteral("arial");
constexpr int Bold = 1;
constexpr int Regular = 0;
constexpr int TopLeft = 0;
constexpr int Centred = 1;

using GDIplusDraw::OpaqueWhite;
// The first argument is the alpha, 255 being opaque; red, green and blue follow.
const Argb OpaqueBlack = MakeARGB(255, 0, 0, 0);
// The inner edge of the selected cell in Styles 1 to 3.
const Argb SelectionSheen = MakeARGB(125, 255, 255, 255);

// Gives the texts of title, cells and week number one typeface and one place where the coordinates
// are narrowed to float.
void Text(QPainter& dc, double left, double top, double width, double height, const QString& text, float size,
          int fontStyle, int alignment, Argb colour, int renderingHint)
{
    GDIplusDraw::DrawTextGdiPlus(dc, float(left), float(top), float(width), float(height), text, Arial, size,
                                 fontStyle, alignment, colour, renderingHint, false);
}

using GdiPaint::Nearest;

// Two tones for the frame's edges; look 3 uses the same one for both.
struct FrameColours {
    GdiPaint::RgbColor dark;
    GdiPaint::RgbColor light;
};

} // namespace

// The looks beyond 3 have none of their own and show look 0.
qint16 zqCalendar::Look() const
{
    // style_ keeps the number the host set, so painting code has to ask here and not read the
    // field, or a style such as 7 would find no look of its own.
    return style_ >= 0 && style_ <= 3 ? style_ : 0;
}

// A seventh of the grid less one pixel, in each direction.
QSizeF zqCalendar::CellSize() const
{
    // CellAt divides by this same size, so hits and painted columns agree. A grid 141 pixels wide
    // gives cells of 20. A grid one pixel wide or less gives zero or a negative size, which CellAt
    // turns away.
    return QSizeF((grid_->width() - 1) / 7.0, (grid_->height() - 1) / 7.0);
}

// Paints title and week number into an image of their own and copies it onto surface_, inside the
// one-pixel frame. Changes to month, year, selected day or title colour have to end up here to be
// seen, since paintEvent just copies surface_.
void zqCalendar::CalendarRedrawTopp()
{
    const int w = width() - 2;
    const int h = PercentToValue(TitlePercent, height());
    // surface_ is null until the first Layout, and a control two pixels wide or less has no room
    // for a band.
    if (w <= 0 || h <= 0 || surface_.isNull())
        return;
    QImage band = GdiPaint::MemoryBitmap(w, h);
    QPainter dc(&band);
    PaintTitleFill(dc, w, h);
    // Look 2 has a dark band and uses white whatever TitleForeColor says.
    const Argb colour = Look() == 2 ? OpaqueWhite : GDIplusDraw::ColorToARGB(titleForeColor_, 255);
    const QString title = platform::MonthName(cMonth_) + QStringLiteral(" ") + QString::number(cYear_);
    Text(dc, 0, 0, w, h, title, 10, Bold, Centred, colour, renderingStyle_);
    if (showWeekNumber_ == 1 || showWeekNumber_ == 3)
        Text(dc, 0, 0, w, h, QString::number(WeekNumber()), 7, Regular, TopLeft, colour, renderingStyle_);
    dc.end();
    // The band starts at row 1 but is as high as the grid's top, so with the title shown its last
    // row ends up under the grid.
    QPainter surface(&surface_);
    surface.drawImage(1, 1, band);
    surface.end();
    update();
}

void zqCalendar::PaintTitleFill(QPainter& dc, int width, int height) const
{
    const bool on = isEnabled();
    // Paints one vertical stretch of the band between two percentages of its height. Neighbouring
    // stretches compute their common edge from the same percentage, so no gap opens between them
    // through rounding.
    const auto band = [&](GdiPaint::RgbColor top, GdiPaint::RgbColor bottom, int fromPercent, int toPercent) {
        GradientTwoColor(dc, top, bottom, 0, PercentToValue(fromPercent, height), width,
                         PercentToValue(toPercent, height), false);
    };
    switch (Look()) {
    case 0:
        GradientTriColor(
            dc,
            on ? TriColor{RGB(245, 245, 245), RGB(230, 240, 250), RGB(180, 190, 200), RGB(140, 150, 160)}
               : TriColor{RGB(245, 245, 245), RGB(240, 240, 240), RGB(190, 190, 190), RGB(150, 150, 150)},
            {0, 0, width, height});
        break;
    case 1:
        // The colours jump at half height, from (250, 172, 94) to (249, 146, 45), which gives the
        // band a glossy edge. Look 2 has such a jump too.
        band(on ? RGB(252, 211, 167) : RGB(240, 240, 240), on ? RGB(250, 172, 94) : RGB(230, 230, 230), 0,
             50);
        band(on ? RGB(249, 146, 45) : RGB(210, 210, 210), on ? RGB(253, 209, 117) : RGB(230, 230, 230), 50,
             100);
        break;
    case 2:
        if (on) {
            band(RGB(95, 106, 135), RGB(58, 64, 78), 0, 50);
            // Ends in the colour the next stretch starts with, so the change at 70 percent is
            // seamless, unlike the one at 50.
            band(RGB(18, 19, 32), RGB(22, 23, 24), 50, 70);
            band(RGB(22, 23, 24), RGB(150, 161, 243), 70, 100);
        } else {
            band(RGB(140, 140, 140), RGB(130, 130, 130), 0, 50);
            band(RGB(70, 70, 70), RGB(130, 130, 130), 50, 100);
        }
        break;
    default:
        GdiPaint::FillRect(dc, {0, 0, width, height}, on ? RGB(173, 173, 173) : RGB(125, 125, 125));
        break;
    }
}

// Repaints the grid picture as a whole from the cells: background, large week number, then the
// cells on top. The order matters, as later steps cover earlier ones. The frame is redrawn along
// with it, though it belongs to surface_.
void zqCalendar::CalendarRedraw()
{
    const int w = grid_->width();
    const int h = grid_->height();
    if (w <= 0 || h <= 0)
        return;
    QImage bitmap = GdiPaint::MemoryBitmap(w, h);
    QPainter dc(&bitmap);
    PaintGridBackground(dc, w, h);
    // Opens its own painter on surface_, which is possible while dc is active because dc paints
    // another image.
    PaintFrame();
    if (showWeekNumber_ == 2 || showWeekNumber_ == 3)
        PaintWeekBehindGrid(dc, w, h);
    for (int i = 0; i < CellCount; ++i)
        PaintCell(dc, i);
    dc.end();
    // The painter is closed first, so the grid receives a finished image whose pixels it can share
    // instead of copying.
    grid_->setPicture(bitmap);
}

void zqCalendar::PaintGridBackground(QPainter& dc, int width, int height) const
{
    const bool on = isEnabled();
    const GdiPaint::RgbColor greyLight = RGB(245, 245, 245);
    const GdiPaint::RgbColor greyDark = RGB(190, 190, 190);
    TriColor corners;
    switch (Look()) {
    case 0:
        // The same four colours as the title band of this look, in both the enabled and the
        // disabled state.
        corners =
            on ? TriColor{RGB(245, 245, 245), RGB(230, 240, 250), RGB(180, 190, 200), RGB(140, 150, 160)}
               : TriColor{RGB(245, 245, 245), RGB(240, 240, 240), RGB(190, 190, 190), RGB(150, 150, 150)};
        break;
    case 1:
        corners =
            on ? TriColor{RGB(233, 245, 255), RGB(173, 213, 255), RGB(173, 213, 255), RGB(233, 245, 255)}
               : TriColor{greyLight, greyDark, greyDark, greyLight};
        break;
    case 2:
        corners =
            on ? TriColor{RGB(251, 251, 253), RGB(192, 197, 230), RGB(192, 197, 230), RGB(192, 197, 230)}
               : TriColor{greyLight, greyDark, greyDark, greyDark};
        break;
    default: {
        const GdiPaint::RgbColor flat = on ? RGB(225, 225, 225) : RGB(180, 180, 180);
        // Four equal corners turn the gradient below into a flat fill, so look 3 needs no separate
        // drawing.
        corners = {flat, flat, flat, flat};
        break;
    }
    }
    GradientTriColor(dc, corners, {0, 0, width, height});
}

// The frame lies in the control's one-pixel margin around the grid: the dark colour
// along the right and bottom edges, then the light one along the left and top edges.
void zqCalendar::PaintFrame()
{
    // Met in the constructor, where BuildMonth redraws before Layout has made surface_.
    if (surface_.isNull())
        return;
    const bool on = isEnabled();
    const GdiPaint::RgbColor white = RGB(255, 255, 255);
    FrameColours frame;
    switch (Look()) {
    case 0:
        frame = {on ? RGB(64, 64, 64) : RGB(150, 150, 150), white};
        break;
    case 1:
        frame = {on ? RGB(49, 86, 147) : RGB(182, 180, 167), white};
        break;
    case 2:
        frame = {on ? RGB(110, 116, 130) : RGB(182, 180, 167), white};
        break;
    default: {
        const GdiPaint::RgbColor blue = on ? RGB(0, 120, 215) : RGB(150, 150, 150);
        frame = {blue, blue};
        break;
    }
    }
    const int w = surface_.width();
    const int h = surface_.height();
    QPainter dc(&surface_);
    // The lines run to h and w, one past the last pixel, so the corners are covered even if an end
    // point is left out. The light lines come last and take the two corners they share with the
    // dark ones, bottom left and top right.
    GdiPaint::Line(dc, w - 1, 0, w - 1, h, frame.dark);
    GdiPaint::Line(dc, 0, h - 1, w, h - 1, frame.dark);
    GdiPaint::Line(dc, 0, 0, 0, h, frame.light);
    GdiPaint::Line(dc, 0, 0, w, 0, frame.light);
    dc.end();
    update();
}

// The week number in large white figures behind the cells.
void zqCalendar::PaintWeekBehindGrid(QPainter& dc, int width, int height) const
{
    // Half the shorter side: a grid of 140 by 120 gives size 60, and the text box starts 7 percent
    // down, at 8.4.
    const float size = float(std::min(width, height)) / 2;
    Text(dc, 0, height * 0.07, width, height, QString::number(WeekNumber()), size, Regular, Centred,
         OpaqueWhite, renderingStyle_);
}

// Today's ring and a marked date's frame lie under the selection look of the same cell.
void zqCalendar::PaintCell(QPainter& dc, int index) const
{
    const int kind = cellKinds_[index];
    if (kind == KindBlank)
        return;
    const QSizeF cell = CellSize();
    // Column and row are whole numbers before they are multiplied by the fractional cell size, and
    // rounding comes last, so errors do not add up across the grid. With cells of 20, index 10 is
    // column 3 and row 1: x = 60, y = 18, w = 18, h = 20. The header row starts at y = -2.
    const int x = Nearest(index % 7 * cell.width());
    const int y = Nearest(index / 7 * cell.height() - 2);
    const int w = Nearest(cell.width() - 2);
    const int h = Nearest(cell.height());
    const QString text = cellTexts_[index].trimmed();
    // Read at each paint, so after midnight the ring moves with the next repaint.
    const QDate today = QDate::currentDate();
    bool isNumber = false;
    // Weekday names fail the conversion, which keeps the ring off the header row.
    const int number = text.toInt(&isNumber);
    if (viewToday_ && isNumber && number == today.day() && cMonth_ == today.month() && cYear_ == today.year())
        GDIplusDraw::DrawEllipse(dc, x, y, w, h, GDIplusDraw::FillLinear, 1, GDIplusDraw::PenSolid,
                                 MakeARGB(255, 255, 0, 0), 0, 0, MakeARGB(100, 255, 255, 255),
                                 MakeARGB(100, 255, 0, 0));
    // The kind is checked before CellDate, since a header cell would give a date before the month.
    if (showMarkedDates_ && kind >= KindDay && IsMarked(CellDate(index))) {
        // A black outline with a white one a pixel inside it shows up on light and dark
        // backgrounds alike.
        GDIplusDraw::DrawRoundOutline(dc, x, y, x + w, y + h, 0, OpaqueBlack);
        GDIplusDraw::DrawRoundOutline(dc, x + 1, y + 1, x + w - 1, y + h - 1, 0, OpaqueWhite);
    }
    // The kind sets the colour, so a selected Sunday takes the selection's text colour and not
    // red. PaintSelection also fills the cell and must therefore run before the text is drawn.
    Argb colour = OpaqueBlack;
    if (kind == KindHeader)
        colour = MakeARGB(255, 0, 0, 205);
    else if (kind == KindSunday)
        colour = MakeARGB(255, 255, 0, 0);
    else if (kind == KindSelected)
        colour = PaintSelection(dc, x, y, w, h);
    // Days outside MinDate and MaxDate are drawn fainter, with alpha 100 of 255. A selected day
    // keeps its full colour even out of range, where setValue can place it.
    if ((kind == KindDay || kind == KindSunday) && !InRange(CellDate(index)))
        colour = GDIplusDraw::SetAlpha(colour, 100);
    Text(dc, x, y, w, h, text, 8, Regular, Centred, colour, renderingStyle_);
}

// The selected cell's look; gives its text colour.
Argb zqCalendar::PaintSelection(QPainter& dc, int x, int y, int w, int h) const
{
    // Half height of the cell, where looks 1 and 2 change from the upper to the lower gradient.
    // For y = 18 and h = 20 that is 28.
    const int m = y + h / 2;
    switch (Look()) {
    case 0:
        GradientTriColor(dc, {RGB(140, 140, 140), RGB(230, 240, 250), RGB(160, 170, 180), RGB(130, 140, 150)},
                         {x, y, x + w, y + h});
        // Dark along the top and left, white along the bottom and right: the reverse of the
        // control's frame, so the cell looks pressed in.
        GdiPaint::Polyline(dc, {QPoint(x + w, y), QPoint(x, y), QPoint(x, y + h)}, RGB(64, 64, 64));
        GdiPaint::Polyline(dc, {QPoint(x + w, y), QPoint(x + w, y + h), QPoint(x, y + h)},
                           RGB(255, 255, 255));
        return OpaqueWhite;
    case 1: {
        const GdiPaint::RgbColor deep = RGB(249, 146, 45);
        GradientTwoColor(dc, RGB(252, 211, 167), RGB(250, 172, 94), x + 1, y + 1, x + w, m, false);
        // The lower half is two gradients meeting at x + w / 2. Their last two colours are
        // swapped, so the right one mirrors the left; changing one side means changing the other.
        GradientTriColor(dc, {deep, deep, RGB(253, 209, 117), RGB(253, 247, 213)},
                         {x + 1, m, x + w / 2, y + h});
        GradientTriColor(dc, {deep, deep, RGB(253, 247, 213), RGB(253, 209, 117)},
                         {x + w / 2, m, x + w, y + h});
        GDIplusDraw::DrawRoundOutline(dc, x, y, x + w, y + h, 0, MakeARGB(255, 142, 129, 101));
        GDIplusDraw::DrawRoundOutline(dc, x + 1, y + 1, x + w - 1, y + h - 1, 0, SelectionSheen);
        return OpaqueBlack;
    }
    case 2:
        GradientTwoColor(dc, RGB(145, 151, 167), RGB(78, 88, 108), x + 1, y + 1, x + w, m, false);
        GradientTwoColor(dc, RGB(18, 19, 32), RGB(128, 137, 206), x + 1, m, x + w, y + h, false);
        // The outlines come after the fills, which reach the cell's right and bottom edges and
        // would otherwise cover them. The half-transparent sheen lets the gradient show through.
        GDIplusDraw::DrawRoundOutline(dc, x, y, x + w, y + h, 0, OpaqueBlack);
        GDIplusDraw::DrawRoundOutline(dc, x + 1, y + 1, x + w - 1, y + h - 1, 0, SelectionSheen);
        return OpaqueWhite;
    default:
        // Look 3 fills the cell with one gradient and leaves m unused. As in the other looks, the
        // colours do not depend on whether the control is enabled.
        GradientTwoColor(dc, RGB(150, 150, 150), RGB(140, 140, 140), x + 1, y + 1, x + w, y + h, false);
        GDIplusDraw::DrawRoundOutline(dc, x, y, x + w, y + h, 0, MakeARGB(255, 0, 120, 215));
        GDIplusDraw::DrawRoundOutline(dc, x + 1, y + 1, x + w - 1, y + h - 1, 0, SelectionSheen);
        return MakeARGB(255, 0, 0, 139);
    }
}
