#pragma once

#include <QImage>
#include <QRect>

class QWidget;

// The picture a window or a picture box keeps: what is painted into it stays under
// the widget's own painting and its children until it is cleared or painted over, and
// the widget shows its back colour where it keeps no picture. Painters that copy what
// lies under them read it here.
namespace PersistentSurface {

// The widget's picture as a copy reads it: its back colour, the kept picture on top;
// over its whole size or over one area of it.
QImage Picture(const QWidget* target);
QImage Picture(const QWidget* target, const QRect& area);
// The picture kept, without the back colour around it; a null picture when none is kept.
QImage Kept(const QWidget* target);
// Keeps the picture in place of the one kept before and shows it.
void Keep(QWidget* target, const QImage& picture);
// Keeps a picture of `size` whose rows (or columns) are all alike as its one column (or
// row), `strip`, laid down stretched across the size. A window-sized fade then costs one
// line of pixels to keep instead of the whole window.
void KeepStretched(QWidget* target, const QImage& strip, const QSize& size);
// Drops the kept picture, so the widget shows its back colour again.
void Clear(QWidget* target);

} // namespace PersistentSurface
