#pragma once

#include "platform/image/PictureBudget.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <memory>

namespace platform {

// Reads a picture file by its exact name bytes: the formats Qt's readers know, and Windows
// metafiles through the WMF reader. The format is decided by the file's content, or forced
// ("bmp" for a DIB or RLE, "cur" for a cursor, "wmf" for a metafile).
class ImageFileReader {
public:
    explicit ImageFileReader(const QString& path, const QByteArray& format = {});
    ~ImageFileReader();
    ImageFileReader(const ImageFileReader&) = delete;
    ImageFileReader& operator=(const ImageFileReader&) = delete;

    // The picture's own size from its header; invalid when the file is no readable picture.
    QSize size();
    // The horizontal resolution the file gives, in dots per inch; 0 when it gives none.
    // Reads as little of the picture as the format allows.
    double dotsPerInch();
    // What read(scaledSize) allocates at its peak, from the header alone: the picture at the
    // size the reader decodes it to (a JPEG reduced by its own scaling) and the depth it gives
    // it, the copy scaled to `scaledSize`, and a progressive JPEG's coefficients at its stated
    // size. The whole budget for a reader that cannot tell the size without decoding (Qt's own
    // allocation limit holds it); -1 when the file is no readable picture.
    qint64 cost(const QSize& scaledSize = {});
    // The whole picture; at `scaledSize` when that is valid, decoded reduced where the format
    // can (a JPEG by its own scaling) and scaled smoothly to exactly that size. The decode
    // holds a reservation of its cost from the picture budget, so decodes side by side stay
    // within it together. A null picture when the file cannot be read or its cost lies over
    // the budget. A reader reads once.
    QImage read(const QSize& scaledSize = {});
    // The same under a reservation the caller holds for the decode and what it does with the
    // picture; a null picture when the reservation is smaller than the cost.
    QImage read(const QSize& scaledSize, const PictureBudget::Reservation& held);

private:
    bool open();
    bool isMetafile() const { return format_ == "wmf"; }
    bool isJpeg() const;
    // Qt's readers: the size the picture is decoded to before any scaling of QImageReader's.
    QSize decodedSize(const QSize& own, const QSize& scaledSize);
    // With `oneRow`, the cost of a read clipped to a pixel of the first row.
    qint64 readerCost(const QSize& scaledSize, bool oneRow = false);
    QImage decode(const QSize& scaledSize);

    QString path_;
    QByteArray format_;
    bool opened_ = false;
    QFile file_;
    std::unique_ptr<QImageReader> reader_;
    QByteArray metafile_;
};

// The platform picture loader's reader of the file: by its extension (DIB and RLE files are
// bitmaps, CUR files cursors, WMF files metafiles), any other by its content.
ImageFileReader PictureReader(const QString& path);
// The platform's picture loader: the file's picture read whole by PictureReader.
QImage LoadPicture(const QString& path);

} // namespace platform
