// Where a deflated entry's data ends, found by unpacking it: small and large streams alike.

#include "platform/zip/ZipDataCheck.h"

#include "platform/zip/tests/ZipChecksum.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

using platform::ZipDataCheck;
using zip_tests::Crc;

namespace {

// Text that packs about as well as documents do, and that changes its stream where a byte changes.
QByteArray Text(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray text;
    text.reserve(size + 8);
    while (text.size() < size)
        text += QByteArray::number(random.bounded(100000)) + (random.bounded(12) == 0 ? '\n' : ' ');
    return text.left(size);
}

// The bytes as one raw deflate stream, as a zip entry holds them.
QByteArray Deflated(const QByteArray& bytes)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

} // namespace

// Where an entry's sizes follow its data, the stream's own end says where the data ends: what
// follows it is not taken, and a stream that does not end within the bytes gives no end.
TEST(ZipDataCheck, FindsWhereADeflatedStreamEnds)
{
    for (const qsizetype length : {qsizetype(3000), qsizetype(9 << 20)}) {
        const QByteArray text = Text(length, quint32(length) + 2);
        const QByteArray packed = Deflated(text);
        ZipDataCheck check;

        const auto inflated = check.inflatedStart(packed + "PK\x07\x08 and what follows");

        ASSERT_TRUE(inflated) << length;
        EXPECT_EQ(inflated->length, quint64(packed.size())) << length;
        EXPECT_EQ(inflated->size, quint64(length)) << length;
        EXPECT_EQ(inflated->crc, Crc(text)) << length;
        EXPECT_FALSE(check.inflatedStart(packed.chopped(1))) << length;
        EXPECT_FALSE(check.inflatedStart("PK\x07\x08 no stream")) << length;
    }
}
