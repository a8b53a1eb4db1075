#pragma once

#include "controls/GDIplusDraw.h"
#include "controls/zqKontrollerFelles.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QString>

// Pictures for the painters: a PNG, icon or other image file, or an image already
// loaded, drawn into a memory bitmap, optionally kept to its aspect ratio and
// optionally in the faded (half transparent) look of a disabled control.
namespace GDIPlusPicture {

// The same start and stop pairing as the common routines, and the same alpha routine.
using GDIplusDraw::SetAlpha;
using zqKontrollerFelles::GdiplusStart;
using zqKontrollerFelles::GdiplusStop;

constexpr int InterpolationModeNearestNeighbor = 5;
constexpr int InterpolationModeHighQualityBicubic = 7;

// Loads the file and draws it with DrawPicture. A width or height of -1 becomes the
// image's own, in the caller's variables too. A file that does not load as an image
// throws VbError 999 "Feil ved lasting av bilde " + path.
void DrawPictureFile(QPainter& dc, const QString& path, int x, int y, int& width, int& height, bool enabled,
                     bool keepAspect);

// Draws the whole image into (x, y, width, height), high-quality bicubic: stretched, or
// with keepAspect as large as fits with its top-left corner at (x, y). Not enabled,
// a copy with every alpha halved is drawn; the caller's image stays as it is.
void DrawPicture(const QImage& image, QPainter& dc, int x, int y, int width, int height, bool enabled,
                 bool keepAspect);

// The source rectangle of the image into the destination rectangle; interpolation 5 is
// nearest neighbour, the others smooth.
void DrawImageRectI(const QImage& image, QPainter& dc, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, int destinationX, int destinationY, int destinationWidth,
                    int destinationHeight, int interpolation);
void DrawImageRect(const QImage& image, QPainter& dc, float sourceX, float sourceY, float sourceWidth,
                   float sourceHeight, float destinationX, float destinationY, float destinationWidth,
                   float destinationHeight, int interpolation);
void DrawImageToImage(const QImage& image, QImage& destination, const QRect& source, const QRect& target,
                      int interpolation);

} // namespace GDIPlusPicture
