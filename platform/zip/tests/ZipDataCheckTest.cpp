// An entry's data checked by unpacking it: the same verdict whether the data is unpacked at once
// or, being large, in pieces; anything but the exact stream with its exact size and checksum is
// refused.

#include "platform/zip/ZipDataCheck.h"

#include "platform/zip/tests/ZipChecksum.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

using platform::ZipDataCheck;
using zip_tests::Crc;

namespace {

constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;
constexpr quint16 kBzip2 = 12;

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

QByteArray Flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(~bytes.at(at));
    return bytes;
}

} // namespace

// Small entries are unpacked at once, large ones (more than a thread's buffer takes) in pieces:
// every case gives the same verdict on both.
TEST(ZipDataCheck, RefusesAnythingButTheExactDataOnEverySize)
{
    for (const qsizetype length : {qsizetype(3000), qsizetype(9 << 20)}) {
        const QByteArray text = Text(length, quint32(length));
        const QByteArray packed = Deflated(text);
        const quint32 crc = Crc(text);
        const quint64 size = quint64(text.size());
        const struct {
            const char* what;
            QByteArray data;
            quint16 method;
            bool encrypted;
            quint32 crc;
            quint64 size;
            bool sound;
        } cases[] = {
            {"deflated", packed, kDeflated, false, crc, size, true},
            {"deflated, another checksum", packed, kDeflated, false, crc ^ 1, size, false},
            {"deflated, a byte more", packed, kDeflated, false, crc, size + 1, false},
            {"deflated, a byte less", packed, kDeflated, false, crc, size - 1, false},
            // The stream then makes more than it is said to: past a buffer of the stated size, or not.
            {"deflated, 300 bytes less", packed, kDeflated, false, crc, size - 300, false},
            {"deflated, 2000 bytes less", packed, kDeflated, false, crc, size - 2000, false},
            {"deflated, no size", packed, kDeflated, false, crc, 0, false},
            {"deflated, bytes after the stream", packed + "PK", kDeflated, false, crc, size, false},
            {"deflated, cut short", packed.chopped(1), kDeflated, false, crc, size, false},
            {"deflated, cut in half", packed.first(packed.size() / 2), kDeflated, false, crc, size, false},
            {"deflated, a byte changed", Flipped(packed, packed.size() / 2), kDeflated, false, crc, size,
             false},
            {"deflated, no data", QByteArray(), kDeflated, false, 0, 0, false},
            {"stored", text, kStored, false, crc, size, true},
            {"stored, a byte changed", Flipped(text, text.size() / 3), kStored, false, crc, size, false},
            {"stored, a byte more", text + "x", kStored, false, crc, size, false},
            {"encrypted: taken on its word", packed.first(100), kDeflated, true, crc, size, true},
            {"another method: taken on its word", packed.first(100), kBzip2, false, crc, size, true},
        };
        ZipDataCheck check;
        for (const auto& c : cases) {
            EXPECT_EQ(check.checksOut(c.data, c.method, c.encrypted, c.crc, c.size), c.sound)
                << c.what << ", " << length << " bytes";
        }
    }
}

TEST(ZipDataCheck, EmptyDataChecksOut)
{
    ZipDataCheck check;
    EXPECT_TRUE(check.checksOut(Deflated({}), kDeflated, false, 0, 0));
    EXPECT_TRUE(check.checksOut(QByteArrayView(), kStored, false, 0, 0));
}

// One thread's check serves one entry after another: a large entry after small ones, and small
// ones after it, are judged as they would be alone.
TEST(ZipDataCheck, EntriesCheckedOneAfterAnotherAreJudgedAlone)
{
    ZipDataCheck check;
    for (const qsizetype length :
         {qsizetype(5000), qsizetype(100), qsizetype(9 << 20), qsizetype(4000), qsizetype(8 << 20)}) {
        const QByteArray text = Text(length, quint32(length) + 1);
        const QByteArray packed = Deflated(text);
        EXPECT_TRUE(check.checksOut(packed, kDeflated, false, Crc(text), quint64(length))) << length;
        EXPECT_FALSE(check.checksOut(packed, kDeflated, false, Crc(text) + 1, quint64(length))) << length;
    }
}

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
