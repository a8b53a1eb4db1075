#pragma once

#include "brisna/image/Bildeinfo.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/image/PictureDecoder.h"

#include <QByteArray>
#include <QString>

class QWidget;

// Brisna's FreeImage routines beside the shared ones (common/modFreeImage.h): information of
// the FreeImage kinds, Photoshop sizes from their XMP text, and painting a bitmap 1:1 into a
// picture box.
namespace brisna {

// The load flags for a file of image kind 1: always 0 for PSD and PCX, else the caller's
// choice (1 the embedded preview of a camera file, 2 the full picture developed for display).
int FreeImageFlagg(const QString& sFil, int lFlagg);

// PSD, PCX and ICO only: width, height and bit depth from FreeImage's reading of the header.
bool GetImageInfoFI(const QString& sFil, Bildeinfo& udtInfo);

// PSD only: width, height and resolution from the XMP text in the file's first 4000 bytes,
// without decoding the picture. True when width and height were both found.
bool GetPsdInfo(const QString& sFil, Bildeinfo& udtInfo);
// The same reading over the bytes already read from the start of a file.
bool LesPsdTekst(const QByteArray& tekst, Bildeinfo& udtInfo);

// Sizes the picture box to the decoded picture and keeps its pixels as the box's picture. Each
// failure is told in a message box titled "RenderDIB Error" and gives False.
bool RenderDIB(const platform::DecodedPicture& hDib, QWidget* picBoks);

// Loads the file (format by the PSD, PCX, JP2 and raw rows, else `lFormat`; the given load
// flags) and paints it 1:1 into the picture box with RenderDIB. False only when it could not be
// loaded.
bool PaintToPictureBox(const QString& sFil, QWidget* picBoks, int lFormat, int lFlagg);

} // namespace brisna
