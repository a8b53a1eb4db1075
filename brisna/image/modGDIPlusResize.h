#pragma once

#include "brisna/image/Bildeinfo.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

class QWidget;

// Image information and scaled loading of the pictures Qt's readers know (image kind 0, and
// GIF), drawn smoothly at the size the caller asks for.
namespace brisna {

// Width, height and resolution of the picture: the dpi rounded to a whole number, the
// centimetres from the unrounded dpi with two decimals; 96 dpi where the file gives none.
// False without touching the record for DIB, CUR and RLE files, for EMF files (no reader
// here) and for files that are no readable picture.
bool GetImageInfo(const QString& sFil, Bildeinfo& udtInfo);

// Where gdipResize draws a picture of the given size into width × height: the whole area,
// or with `bBeholdForhold` the largest centred rectangle of the picture's aspect, widened by
// one pixel to the left and top when that shrinks the picture. Empty where the sizes would
// divide by zero.
QRect gdipResizeRect(const QSize& bilde, int lBredde, int lHoyde, bool bBeholdForhold);
// Draws the whole picture smoothly into gdipResizeRect. Unexpected errors go to the error log.
void gdipResize(const QImage& bilde, QPainter& dc, int lBredde, int lHoyde, bool bBeholdForhold);

// The file's picture drawn as gdipResize draws it on a new picture of width × height filled
// with the background colour; a width or height of -1 gives the picture's own size, written
// back. The file is decoded reduced to the drawn size where its format allows, under one
// reservation from the picture budget for the decode and the new picture. A null picture when
// the file cannot be read, or when the decode and the new picture together cost more than the
// budget.
QImage gdipLoadPicture(const QString& sFil, int& lBredde, int& lHoyde, const QColor& lBakgrunn,
                       bool bBeholdForhold);

// The file's picture at width × height on white, aspect kept, as the picture box's picture;
// the box keeps no picture when the file cannot be read.
void gdipLoadPictureBox(QWidget* picBoks, const QString& sFil, int lBredde, int lHoyde);

} // namespace brisna
