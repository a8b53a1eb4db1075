#include "brisna/core/ID3Tag.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <QFile>

namespace brisna {

namespace {

constexpr qint64 PostLengde = 128;

ID3v1 Blank()
{
    return {QString(3, u' '),
            QString(30, u' '),
            QString(30, u' '),
            QString(30, u' '),
            QString(4, u' '),
            QString(30, u' '),
            0};
}

} // namespace

bool ReadID3Tag(const QString& sFil, ID3v1& tag)
{
    tag = Blank();
    QByteArray post;
    try {
        QFile fil;
        platform::OpenFile(fil, sFil, QIODevice::ReadOnly);
        if (fil.size() < PostLengde || !fil.seek(fil.size() - PostLengde))
            return false;
        post = fil.read(PostLengde);
    } catch (const platform::VbError&) {
        return false;
    }
    if (post.size() != PostLengde || !post.startsWith("TAG"))
        return false;
    qsizetype plass = 0;
    const auto felt = [&post, &plass](qsizetype lengde) {
        const QString tekst = platform::DecodeWindows1252(post.mid(plass, lengde));
        plass += lengde;
        return tekst;
    };
    tag.Tag = felt(3);
    tag.Tittel = felt(30);
    tag.Artist = felt(30);
    tag.Album = felt(30);
    tag.Aar = felt(4);
    tag.Kommentar = felt(30);
    tag.Sjanger = quint8(post.at(plass));
    return true;
}

} // namespace brisna
