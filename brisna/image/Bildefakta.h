#pragma once

#include "brisna/image/Bildeinfo.h"

#include <QString>
#include <QStringList>

// The facts of a picture that the balloons over files show: its size, print size and
// resolution as whichever decoder knows the file reads them, and the camera lines of its
// EXIF block. Each detail line is a label, a run of blanks that lines the values up, and
// the value.
namespace brisna {

QString Faktalinje(const char* etikett, int blanke, const QString& verdi);

// The GDI+ kinds first; for a file they cannot read, the PSD reader for ".psd" and FreeImage
// for any other. False when none could read it.
bool LesBildeinfo(const QString& sSti, Bildeinfo& info);

// Camera, exposure time, aperture, shutter time, focal length, ISO and flash, each only
// when the file has it; the camera's make is left out when the model already names it.
// None for a file without an EXIF block.
QStringList Exiflinjer(const QString& sSti);

} // namespace brisna
