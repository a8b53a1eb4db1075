#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform {

// Windows metafiles (with or without the placeable header) drawn by libwmf. A metafile
// has no pixels of its own: it is drawn at its frame's size at the screen's 96 dpi.
constexpr int MetafileDotsPerInch = 96;

// The frame's size at 96 dpi; invalid when the bytes are no metafile libwmf can play.
QSize WmfSize(const QByteArray& metafile);
// The metafile drawn at `size` (its own size when invalid) on white; a null picture on failure.
QImage ReadWmf(const QByteArray& metafile, const QSize& size = {});

} // namespace platform
