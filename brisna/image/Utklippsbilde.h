#pragma once

#include <QString>

class QWidget;

namespace brisna {

// Puts the whole picture of the file on the clipboard at its own size (a Photoshop or PCX
// file in full), decoded by its image kind; a camera file is read by lRawFlagg, its embedded
// preview (FiRawPreview) or its full picture (FiRawDisplay). The hidden picture box lends its
// surface to the FreeImage kinds and is emptied again. False when the picture could not be read.
bool KopierBildeTilUtklipp(const QString& sFil, QWidget* picOriginal, int lRawFlagg);

} // namespace brisna
