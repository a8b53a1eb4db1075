#include "ulvar/Utdrag.h"

#include "platform/system/ClipboardFiles.h"

namespace ulvar {

namespace {

const QString kFilliste = QStringLiteral("text/uri-list");

} // namespace

Utdrag::Utdrag(std::function<QStringList()> pakkUt) : pakkUt_(std::move(pakkUt))
{
}

QStringList Utdrag::formats() const
{
    return {kFilliste};
}

bool Utdrag::hasFormat(const QString& mimeType) const
{
    return mimeType == kFilliste;
}

QVariant Utdrag::retrieveData(const QString& mimeType, QMetaType) const
{
    if (mimeType != kFilliste)
        return {};
    // Asked for more than once during a drop: the members are extracted the first time.
    if (!filliste_) {
        QByteArray liste;
        for (const QString& sti : pakkUt_())
            liste += platform::FileUrlOf(sti) + "\r\n";
        filliste_ = liste;
    }
    return *filliste_;
}

} // namespace ulvar
