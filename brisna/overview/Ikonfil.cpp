/*
 * Loads a file once and hands out its icons as square images. The content decides the route, not
 * the extension: a file starting with "MZ" is read as a program through program_, anything else by
 * its icon header.
 */
#include "brisna/overview/Ikonfil.h"

#include "platform/files/NativeFiles.h"
#include "platform/image/IconPicture.h"
#include "platform/text/VbError.h"

namespace brisna {

namespace {

// The icon directory's header: reserved 0, type 1 (an icon), the number of pictures.
constexpr int HodeLengde = 6;
constexpr int PostLengde = 16;

// A 38-byte file has room for (38 - 6) / 16 = 2 entries, so a header claiming 5 counts as 2.
int AntallIHodet(const QByteArray& innhold)
{
    if (innhold.size() < HodeLengde)
        return 0;
    // Little-endian 16-bit word; without quint8, bytes from 0x80 up could turn negative.
    const auto ord = [&innhold](int i) { return int(quint8(innhold[i])) | int(quint8(innhold[i + 1])) << 8; };
    if (ord(0) != 0 || ord(2) != 1)
        return 0;
    // A directory that claims more entries than the file holds counts what is there.
    return std::min(ord(4), int((innhold.size() - HodeLengde) / PostLengde));
}

} // namespace

Ikonfil::Ikonfil(const QString& sFil)
{
    if (!platform::PathExists(sFil))
        throw platform::VbError(53);
    innhold_ = platform::ReadWholeFile(sFil);
    if (innhold_.startsWith("MZ")) {
        program_.emplace(innhold_);
        antall_ = program_->IconCount();
    } else {
        antall_ = AntallIHodet(innhold_);
    }
}

// A bad index or an undecodable picture gives a transparent image of the requested size, never a
// null one.
QImage Ikonfil::Ikon(int i, int storrelse) const
{
    QImage tomt(storrelse, storrelse, QImage::Format_ARGB32_Premultiplied);
    tomt.fill(Qt::transparent);
    if (i < 0 || i >= antall_)
        return tomt;
    if (program_) {
        const QImage ikon = program_->Icon(i, storrelse);
        return ikon.isNull() ? tomt : ikon;
    }
    const QImage bilde = platform::ReadIconPicture(innhold_, i);
    if (bilde.isNull())
        return tomt;
    // Premultiplied before smooth scaling, so the colours of transparent pixels do not bleed into
    // the edges.
    return bilde.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(storrelse, storrelse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace brisna
