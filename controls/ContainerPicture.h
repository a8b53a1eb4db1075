#pragma once

#include "controls/GdiPaint.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <optional>

class QWidget;

// What lies behind a control on its container, for the controls that show it through
// their own surface (TransparentBG, the panels' shadows and blends).
namespace ContainerPicture {

// A frame's back colour, which a copy from the frame reads; nothing for another container.
std::optional<GdiPaint::RgbColor> FrameBackColour(const QWidget* container);
// What a container shows over an area of it: a panel's off-screen picture, else the picture
// a window or picture box keeps (PersistentSurface) over its back colour.
QImage Picture(const QWidget* container, const QRect& area);
// What lies under the control on its container, over width × height pixels at the control's
// place: a frame's back colour, else the container's picture there. Nothing without a container.
void Background(QPainter& dc, const QWidget* control, int width, int height);
// A control's background as its TransparentBG chooses: what lies under it on its container
// (Background), or the back colour over the whole control. The copy is taken into the
// control's own picture, so focus frames, fades and blends work on the real colours.
void ControlBackground(QPainter& dc, const QWidget* control, bool transparent, GdiPaint::RgbColor back);

} // namespace ContainerPicture
