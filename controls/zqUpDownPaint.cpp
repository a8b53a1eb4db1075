// The paint half of zqUpDown: the off-screen paint, the background the open looks show
// and the two arrows every look ends with.

#include "controls/ContainerPicture.h"
#include "controls/zqUpDown.h"
#include "platform/text/Format.h"

#include <QPainter>

namespace {

using zqKontrollerFelles::ArrowKey;
constexpr GdiPaint::RgbColor DisabledArrow = GdiPaint::RGB(150, 150, 150);

} // namespace

QImage zqUpDown::PaintLook(int state) const
{
    QImage bitmap = NewSurfaceBitmap();
    QPainter dc(&bitmap);
    PaintStyle(dc, state);
    dc.end();
    return bitmap;
}

void zqUpDown::ShowLook(int state)
{
    ShowSurface(PaintLook(state));
}

zqUpDown::RgbColor zqUpDown::Face() const
{
    return zqKontrollerFelles::TranslateColor(backColor_);
}

// Where a look leaves the control open, TransparentBG shows what lies behind it, else BackColor.
void zqUpDown::DrawBackground(QPainter& dc) const
{
    ContainerPicture::ControlBackground(dc, this, transparentBG_, Face());
}

// Two small triangles a third of the width wide, the up arrow in the upper half and the
// down arrow in the lower; the shifted half's arrow sits one pixel right and down, as if
// pressed. Without a colour, ForeColor; grey whenever the flag says disabled.
void zqUpDown::DrawArrows(QPainter& dc, bool enabled, std::optional<Half> shifted,
                          std::optional<RgbColor> colour) const
{
    const int w = width();
    const int h = height();
    const int m = h / 2;
    int aw = int(platform::RoundHalfEven(33.3 * w / 100));
    if (aw % 2 != 0)
        ++aw;
    const int ah = aw / 2;
    if (aw <= 0 || ah <= 0)
        return;
    const RgbColor shown = enabled ? colour.value_or(foreColor_) : DisabledArrow;
    const int su = shifted == Half::Upper ? 1 : 0;
    const int sd = shifted == Half::Lower ? 1 : 0;
    const int left = w * 33 / 100;
    QImage work = GdiPaint::MemoryBitmap(aw, ah);
    const auto copyArrow = [&](const QList<QPoint>& triangle, int x, int y) {
        QPainter workDc(&work);
        GdiPaint::Rectangle(workDc, 0, 0, aw, ah, ArrowKey, ArrowKey);
        GdiPaint::Polygon(workDc, triangle, shown, shown);
        workDc.end();
        GdiPaint::TransparentCopy(dc, QRect(x, y, aw, ah), work, work.rect(), ArrowKey);
    };
    copyArrow({QPoint(0, ah), QPoint(aw, ah), QPoint(aw / 2, 0)}, left + su, m * 40 / 100 + su);
    copyArrow({QPoint(1, 0), QPoint(aw - 1, 0), QPoint(aw / 2, ah - 1)}, left + sd,
              h + sd - m * 38 / 100 - ah);
}
