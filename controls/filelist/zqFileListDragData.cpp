/*
 * Merges data already stored with formats merely announced: SetData notes a number, formats()
 * lists its MIME name beside the base's own, and the first read of it has the host fill this same
 * object before the base answers.
 */
#include "controls/filelist/zqFileListDragData.h"

zqFileListDragData::zqFileListDragData(std::function<void(zqFileListDragData*, qint16&)> askHost)
    : askHost_(std::move(askHost))
{
}

QString zqFileListDragData::MimeType(qint16 format)
{
    switch (format) {
    case vbCFText:
        return QStringLiteral("text/plain");
    case vbCFFiles:
        return QStringLiteral("text/uri-list");
    default:
        return {};
    }
}

qint16 zqFileListDragData::Format(const QString& mimeType)
{
    for (const qint16 format : {vbCFText, vbCFFiles}) {
        if (mimeType == MimeType(format))
            return format;
    }
    return 0;
}

void zqFileListDragData::SetData(qint16 DataFormat)
{
    // A number without a MIME name, such as 2, is dropped, so formats() never adds an empty name.
    if (!MimeType(DataFormat).isEmpty())
        announced_.insert(DataFormat);
}

bool zqFileListDragData::GetFormat(qint16 DataFormat) const
{
    return hasFormat(MimeType(DataFormat));
}

QStringList zqFileListDragData::formats() const
{
    QStringList all = QMimeData::formats();
    for (const qint16 format : announced_) {
        if (!all.contains(MimeType(format)))
            all.append(MimeType(format));
    }
    return all;
}

bool zqFileListDragData::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QVariant zqFileListDragData::retrieveData(const QString& mimeType, QMetaType type) const
{
    qint16 format = Format(mimeType);
    // The base's own formats are those whose data is there.
    if (announced_.contains(format) && !QMimeData::formats().contains(mimeType)) {
        // The host's answer fills this data object; the announcement is used up by it.
        auto* self = const_cast<zqFileListDragData*>(this);
        // Removed before the host is asked, so a read of the same format during its answer goes to
        // the base instead of asking again.
        self->announced_.remove(format);
        askHost_(self, format);
    }
    return QMimeData::retrieveData(mimeType, type);
}
