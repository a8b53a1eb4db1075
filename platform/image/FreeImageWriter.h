#pragma once

#include "platform/image/FreeImageFormats.h"
#include "platform/system/ProgramModule.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// The depth FreeImage writes a picture at.
enum class FreeImageDepth : int {
    Grey8,
    Rgb24,
    Rgba32,
    // 24 bits, or 32 when the picture has an alpha channel to keep.
    Rgb24UnlessAlpha,
    // An 8-bit palette by Wu's quantiser; with an alpha channel the last entry is kept for the
    // pixels less than half opaque and written as the transparent one.
    Palette8,
};

// The kinds only FreeImage writes as the programs want them (icons, palette GIFs, the BMPs of a
// transcoding). FreeImage and the codec libraries below it live in a module of their own beside
// the programs (FreeImageModule), loaded at the first picture written, not at every start; the
// programs read pictures through the decoding program (PictureDecoder.h).

// The picture written in the format at the depth: the file's bytes. Throws VbError 481 when
// FreeImage cannot write it, or when the module cannot be loaded (the text names the module).
QByteArray EncodeWithFreeImage(const QImage& picture, int format, FreeImageDepth depth, int flags = 0);
// The same written to the file, replacing it; false when nothing was written (the reason, the
// module's failure among them, stays in `failure` when given).
bool SaveWithFreeImage(const QImage& picture, int format, FreeImageDepth depth, const QString& path,
                       QString* failure = nullptr);

// The module's one entry, under the name EncodeWithFreeImageEntry: the file's bytes, empty when
// FreeImage cannot write the picture so.
using EncodeWithFreeImageFunction = QByteArray (*)(const QImage& picture, int format, int depth, int flags);
ProgramModule& FreeImageModule();

} // namespace platform
