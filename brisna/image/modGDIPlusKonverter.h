#pragma once

#include "platform/files/NativeFiles.h"

#include <QImage>
#include <QRect>
#include <QString>

// Converting one image file into another format, with resizing, turning or mirroring (also by
// the file's EXIF orientation) and grey, and the bitmap routines it is built from.
namespace brisna {

// Rotation codes of KonverterBilde beside a plain angle in degrees, clockwise.
constexpr float RoterIngen = 0;
constexpr float RoterSpeilVenstreHoyre = 1;
constexpr float RoterSpeilToppBunn = 2;
constexpr float RoterEtterExif = 361;

// Writes the source as a new file of the format (common::Bildeformat, JPEG at the quality).
// Width and height -1 keep the size; otherwise the picture is fitted into them (never
// enlarged) with `bBeholdForhold`, or stretched to exactly them without it. Transparent pixels
// come out white in BMP and JPEG and stay transparent in PNG, TIFF and GIF. The result keeps
// the source's resolution. The target is written under a temporary name beside it and given
// its name, replacing an existing file or not by the mode, so a failure leaves no file and an
// existing file as it was. Returns 0 when the file was written, a non-zero status otherwise
// (also for a format code outside 1 to 5, an unreadable source, a missing template picture and,
// common::StatusFileExists, a file the mode keeps). An error of the EXIF reader reaches the
// caller.
qint32 KonverterBilde(const QString& sKilde, const QString& sMal, int iFormat, qint32 lKvalitet, float sRoter,
                      float sBredde, float sHoyde, bool bBeholdForhold, bool bGraa,
                      platform::WriteMode mode = platform::WriteMode::Replace);

// A new bitmap of the rounded size, made like "ImgSys.png" in the program folder: filled with
// opaque white unless `bTransparent`, at `sDpi` when that is above 0, else at the template's
// resolution. A null picture when the template cannot be read.
QImage NewBitmapFromTemplate(float sBredde, float sHoyde, bool bTransparent, float sDpi);

// Replaces the picture by a grey copy: red, green and blue each 0.3 R + 0.59 G + 0.11 B, alpha
// as it was, at the template's resolution.
void ConvertToGrey(QImage& bilde);

// Turns or mirrors in place by a rotate-flip code: 0 nothing, 1 90°, 2 180°, 3 270° clockwise;
// 4 to 7 the same, each followed by a mirror left-right.
void RotateFlipImage(QImage& bilde, int iKode);

// The bounding box of the picture turned by the angle (degrees, clockwise) about its centre.
QRect GetRotatedBounds(const QImage& bilde, float sVinkel);

// Draws the source turned by the angle about its centre into the middle of the target of the
// given size; an angle of 0 draws nothing.
void DrawRotated(const QImage& kilde, QImage& mal, float sBredde, float sHoyde, float sVinkel);

// The angle an EXIF orientation text stands for: "Right-Top" 90, "Left-Bottom" -90,
// "Bottom-Right" -180; 0 for any other text.
float ExifVinkel(const QString& sRetning);

} // namespace brisna
