/*
 * Decodes a picture by absolute path in one function that the pixmap and icon loaders also call,
 * so its path check and warning cover all three.
 */
#include "platform/image/ShippedPicture.h"

#include "platform/files/NativeFiles.h"
#include "platform/image/ImageFileReader.h"

namespace platform {

Q_LOGGING_CATEGORY(PictureLog, "suite.picture")

const QLoggingCategory& ShippedPictureLog()
{
    return PictureLog();
}

QImage ShippedPicture(const QString& path)
{
    if (!path.startsWith(u'/'))
        return {};
    QImage picture = ImageFileReader(path).read();
    if (picture.isNull())
        qCWarning(PictureLog).noquote()
            << (PathExists(path) ? QStringLiteral("The picture %1 does not decode")
                                 : QStringLiteral("The picture %1 is missing"))
                   .arg(path);
    return picture;
}

QPixmap ShippedPixmap(const QString& path)
{
    return QPixmap::fromImage(ShippedPicture(path));
}

QIcon ShippedIcon(const QString& path)
{
    // This decode serves only as a check and its result is dropped, because a QIcon built from a
    // path reports no load error.
    if (ShippedPicture(path).isNull())
        return {};
    return QIcon(path);
}

} // namespace platform
