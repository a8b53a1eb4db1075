#pragma once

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
    // The whole picture; at `scaledSize` when that is valid, decoded reduced where the format
    // can (a JPEG by its own scaling) and scaled smoothly to exactly that size. A null picture
    // when the file cannot be read, or when the size it states or `scaledSize` lies over the
    // pixel budget. A reader reads once.
    QImage read(const QSize& scaledSize = {});

private:
    bool open();
    bool isMetafile() const { return format_ == "wmf"; }
    // Qt's readers: false when the picture's stated size or the size asked for lies over the pixel budget.
    bool withinBudget(const QSize& scaledSize);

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
