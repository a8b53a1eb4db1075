#pragma once

#include <QString>

class QWidget;

namespace brisna {

// Puts the whole picture of the file on the clipboard at its own size (a camera file's
// embedded preview, a Photoshop or PCX file in full), decoded by its image kind; the hidden
// picture box lends its surface to the FreeImage kinds and is emptied again. False when the
// picture could not be read.
bool KopierBildeTilUtklipp(const QString& sFil, QWidget* picOriginal);

} // namespace brisna
