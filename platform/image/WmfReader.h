#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform {

// Windows metafiles (with or without the placeable header) drawn by libwmf. A metafile
// has no pixels of its own: it is drawn at its frame's size at the screen's 96 dpi.
constexpr int MetafileDotsPerInch = 96;

// The frame's size at 96 dpi, as large as the frame states; invalid when the bytes are no
// metafile libwmf can play.
QSize WmfSize(const QByteArray& metafile);
// The metafile drawn at `size` (its own size when invalid) on white; a null picture on failure
// and for a metafile whose own size or the size asked for lies over the pixel budget.
QImage ReadWmf(const QByteArray& metafile, const QSize& size = {});

} // namespace platform
