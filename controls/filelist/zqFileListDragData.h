#pragma once

#include <QMimeData>
#include <QSet>
#include <functional>

// The data of a drag out of the file list. The host may fill it when the drag starts, or
// only announce a format (SetData with the format alone): a drop target that first wants
// an announced format makes the list ask the host for it (OLESetData), so the paths of a
// large selection are gathered only when a target takes them.
class zqFileListDragData : public QMimeData {
    Q_OBJECT
public:
    // The formats by the system's numbers.
    static constexpr qint16 vbCFText = 1;
    static constexpr qint16 vbCFFiles = 15;

    // `askHost` raises OLESetData with the data and the format.
    explicit zqFileListDragData(std::function<void(zqFileListDragData*, qint16&)> askHost);

    // Announces a format whose data the host gives when it is asked for.
    void SetData(qint16 DataFormat);
    bool GetFormat(qint16 DataFormat) const;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    static QString MimeType(qint16 format);
    static qint16 Format(const QString& mimeType);

    std::function<void(zqFileListDragData*, qint16&)> askHost_;
    QSet<qint16> announced_;
};
