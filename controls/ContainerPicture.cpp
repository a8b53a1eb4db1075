/*
 * Paints what lies behind a control, so that the control can look transparent on its own surface.
 * ControlBackground chooses between a plain fill and Background, which fills with a group box's
 * colour or else copies the matching part of the container's picture.
 */
#include "controls/ContainerPicture.h"

#include "controls/PersistentSurface.h"
#include "controls/zqShadeBox.h"

#include <QGroupBox>

namespace ContainerPicture {

std::optional<GdiPaint::RgbColor> FrameBackColour(const QWidget* container)
{
    // The cast also gives null for a null container, which therefore yields nothing.
    if (qobject_cast<const QGroupBox*>(container) == nullptr)
        return std::nullopt;
    return GdiPaint::FromQColor(container->palette().color(container->backgroundRole()));
}

QImage Picture(const QWidget* container, const QRect& area)
{
    if (const auto* panel = qobject_cast<const zqShadeBox*>(container))
        return panel->hDC().copy(area);
    return PersistentSurface::Picture(container, area);
}

void Background(QPainter& dc, const QWidget* control, int width, int height)
{
    const QWidget* container = control->parentWidget();
    if (container == nullptr)
        return;
    if (const auto back = FrameBackColour(container)) {
        GdiPaint::Rectangle(dc, 0, 0, width, height, *back, *back);
        return;
    }
    // The area is in the container's coordinates, the target in the control's: a control at 30,12
    // copies from 30,12 and draws at 0,0.
    dc.drawImage(0, 0, Picture(container, QRect(control->x(), control->y(), width, height)));
}

void ControlBackground(QPainter& dc, const QWidget* control, bool transparent, GdiPaint::RgbColor back)
{
    if (transparent)
        Background(dc, control, control->width(), control->height());
    else
        GdiPaint::Rectangle(dc, 0, 0, control->width(), control->height(), back, back);
}

} // namespace ContainerPicture
