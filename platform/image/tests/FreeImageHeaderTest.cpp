// Photoshop and PCX files at the edges of what FreeImage's readers take: the header's fields,
// the rows of a Photoshop picture compressed by runs, whose byte counts and packets the reader
// trusts, and a PCX file's bytes a line and length. A file they cannot read safely is refused
// before they get it.

#include "platform/files/PathCodec.h"
#include "platform/image/freeimage/FreeImageBitmap.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QtEndian>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The header's fields a file is written with; the default is a 3 × 2 RGB picture.
struct PsdFields {
    quint16 version = 1;
    quint16 channels = 3;
    quint32 height = 2;
    quint32 width = 3;
    quint16 depth = 8;
    quint16 mode = 3;
};

void AppendBigEndian(QByteArray& to, quint64 value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        to += char((value >> shift) & 0xFF);
}

// One row in PackBits packets: runs of a byte as repeat packets, the rest as literal ones, at
// most 128 bytes a packet.
QByteArray PackedRow(const QByteArray& row)
{
    QByteArray packets;
    for (qsizetype at = 0; at < row.size();) {
        qsizetype run = 1;
        while (at + run < row.size() && run < 128 && row[at + run] == row[at])
            ++run;
        if (run >= 2) {
            packets += char(257 - run);
            packets += row[at];
        } else {
            run = 1;
            while (at + run < row.size() && run < 128 && row[at + run] != row[at + run - 1])
                ++run;
            packets += char(run - 1);
            packets += row.mid(at, run);
        }
        at += run;
    }
    return packets;
}

// The channel's byte: red, green and blue make one colour, any further channel is opaque.
char ChannelByte(int channel)
{
    static const char bytes[] = {char(200), char(100), char(50)};
    return channel < 3 ? bytes[channel] : char(255);
}

using RowEdit = std::function<void(QList<QByteArray>& rows)>;

// A file with the header's fields, no colour data, resources or layers, and its rows (one list
// for all channels, each channel's rows in turn) packed by runs, then given to `edit`.
QByteArray PackedPsd(const PsdFields& f, const RowEdit& edit = {}, bool varied = false)
{
    QByteArray bytes("8BPS");
    AppendBigEndian(bytes, f.version, 2);
    bytes += QByteArray(6, '\0');
    AppendBigEndian(bytes, f.channels, 2);
    AppendBigEndian(bytes, f.height, 4);
    AppendBigEndian(bytes, f.width, 4);
    AppendBigEndian(bytes, f.depth, 2);
    AppendBigEndian(bytes, f.mode, 2);
    AppendBigEndian(bytes, 0, 4);
    AppendBigEndian(bytes, 0, 4);
    AppendBigEndian(bytes, 0, f.version == 2 ? 8 : 4);
    AppendBigEndian(bytes, 1, 2);
    const qint64 rowBytes = f.depth == 1 ? (qint64(f.width) + 7) / 8 : qint64(f.width) * (f.depth / 8);
    QList<QByteArray> rows;
    for (int channel = 0; channel < f.channels; ++channel)
        for (quint32 y = 0; y < f.height; ++y) {
            QByteArray row(rowBytes, ChannelByte(channel));
            for (qint64 x = 0; varied && x < rowBytes; x += 2)
                row[x] = char(x);
            rows += PackedRow(row);
        }
    if (edit)
        edit(rows);
    for (const QByteArray& row : rows)
        AppendBigEndian(bytes, quint64(row.size()), f.version == 2 ? 4 : 2);
    for (const QByteArray& row : rows)
        bytes += row;
    return bytes;
}

// A PCX file of `planes` planes of `bits` bits a pixel, each line of `lineBytes` bytes of one
// value packed in runs of at most 63, as the format packs them.
QByteArray PackedPcx(int bits, int planes, int width, int height, int lineBytes)
{
    QByteArray bytes(128, '\0');
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = char(bits);
    qToLittleEndian<quint16>(quint16(width - 1), bytes.data() + 8);
    qToLittleEndian<quint16>(quint16(height - 1), bytes.data() + 10);
    bytes[65] = char(planes);
    qToLittleEndian<quint16>(quint16(lineBytes), bytes.data() + 66);
    qToLittleEndian<quint16>(1, bytes.data() + 68);
    for (int line = 0; line < height * planes; ++line)
        for (int left = lineBytes; left > 0; left -= 63) {
            bytes += char(0xC0 | std::min(left, 63));
            bytes += char(0x2A);
        }
    return bytes;
}

class FreeImageHeader : public testing_support::TempHome {
protected:
    QString psd(const QByteArray& bytes) const
    {
        return writeFile(platform::DecodeFileName("bilde-\xe6\xf8.psd"), bytes);
    }
};

} // namespace

TEST_F(FreeImageHeader, PhotoshopFilesFreeImageWritesAreRead)
{
    // Each form FreeImage writes and reads back. Its files of one bit a pixel carry a wrong
    // length for their colour data, which it cannot read back itself, and are left out.
    const struct {
        const char* what;
        int bits;
        int flags;
        bool red;
    } cases[] = {
        {"RGB packed by runs", 24, PSD_DEFAULT, true},
        {"RGB as it is", 24, PSD_NONE, true},
        {"RGBA packed by runs", 32, PSD_DEFAULT, true},
        {"large form (PSB)", 24, PSD_PSB, true},
        {"CMYK", 32, PSD_CMYK, false},
        {"palette", 8, PSD_DEFAULT, false},
    };
    const platform::FreeImageBitmap quarters =
        platform::FreeImageBitmap::FromImage(image_fixtures::Quarters(300, 3));
    for (const auto& c : cases) {
        const platform::FreeImageBitmap converted(c.bits == 32 ? FreeImage_Clone(quarters.handle())
                                                  : c.bits == 24
                                                      ? FreeImage_ConvertTo24Bits(quarters.handle())
                                                      : FreeImage_ConvertTo8Bits(quarters.handle()));
        const QString navn = platform::DecodeFileName("skrevet-\xe5.psd");
        const QString fil = root() + "/" + navn;
        ASSERT_TRUE(converted.Save(platform::FiPsd, fil, c.flags)) << c.what;
        // FreeImage writes the length of a palette's colour data wrong (0x30000 for its 768
        // bytes) and cannot read such a file back itself: the length is set right here.
        if (c.bits == 8) {
            QByteArray bytes = readFile(fil);
            qToBigEndian<quint32>(768, bytes.data() + 26);
            writeFile(navn, bytes);
        }

        EXPECT_EQ(platform::FreeImageBitmap::StatedSize(platform::FiPsd, fil), QSize(300, 3)) << c.what;
        const platform::FreeImageBitmap lest = platform::FreeImageBitmap::Load(platform::FiPsd, fil);
        ASSERT_TRUE(lest) << c.what;
        EXPECT_EQ(lest.width(), 300) << c.what;
        if (c.red) {
            EXPECT_EQ(lest.toImage().pixel(2, 0), QColor(Qt::red).rgb()) << c.what;
        }
    }
}

TEST_F(FreeImageHeader, PhotoshopHeaderFieldsAreTakenUpToTheEdgesOfTheFormat)
{
    const auto with = [](const std::function<void(PsdFields&)>& set) {
        PsdFields f;
        set(f);
        return f;
    };
    const struct {
        const char* what;
        PsdFields fields;
        bool read;
    } cases[] = {
        {"version 0", with([](PsdFields& f) { f.version = 0; }), false},
        {"version 2, the large form", with([](PsdFields& f) { f.version = 2; }), true},
        {"version 3", with([](PsdFields& f) { f.version = 3; }), false},
        {"no channel", with([](PsdFields& f) { f.channels = 0; }), false},
        {"one grey channel", with([](PsdFields& f) {
             f.channels = 1;
             f.mode = 1;
         }),
         true},
        {"56 channels", with([](PsdFields& f) { f.channels = 56; }), true},
        {"57 channels", with([](PsdFields& f) { f.channels = 57; }), false},
        {"one bit a channel", with([](PsdFields& f) {
             f.channels = 1;
             f.depth = 1;
             f.mode = 0;
         }),
         true},
        {"16 bits a channel", with([](PsdFields& f) { f.depth = 16; }), true},
        {"2 bits a channel", with([](PsdFields& f) { f.depth = 2; }), false},
        {"40 bits a channel", with([](PsdFields& f) { f.depth = 40; }), false},
        {"CMYK", with([](PsdFields& f) {
             f.channels = 4;
             f.mode = 4;
         }),
         true},
        {"Lab", with([](PsdFields& f) { f.mode = 9; }), true},
        {"mode 5", with([](PsdFields& f) { f.mode = 5; }), false},
        {"mode 10", with([](PsdFields& f) { f.mode = 10; }), false},
        {"no width", with([](PsdFields& f) { f.width = 0; }), false},
        {"no height", with([](PsdFields& f) { f.height = 0; }), false},
        {"one pixel", with([](PsdFields& f) {
             f.width = 1;
             f.height = 1;
         }),
         true},
        {"a row of 129 bytes, two packets", with([](PsdFields& f) { f.width = 129; }), true},
    };
    for (const auto& c : cases) {
        const QString fil = psd(PackedPsd(c.fields));
        const QSize stated = platform::FreeImageBitmap::StatedSize(platform::FiPsd, fil);
        EXPECT_EQ(stated.isValid(), c.read) << c.what;
        if (!c.read)
            continue;
        EXPECT_EQ(stated, QSize(int(c.fields.width), int(c.fields.height))) << c.what;
        EXPECT_EQ(platform::FreeImageBitmap::Load(platform::FiPsd, fil).width(), int(c.fields.width))
            << c.what;
    }
    // A width past a signed 32 bits is refused; one just within it is told, as it lies far over
    // the budget, and its rows are never looked at.
    for (const quint32 bredde : {0x80000000u, 0x7FFFFFFFu}) {
        QByteArray hode = PackedPsd({}).left(40);
        qToBigEndian<quint32>(bredde, hode.data() + 18);
        const QSize stated = platform::FreeImageBitmap::StatedSize(platform::FiPsd, psd(hode));
        EXPECT_EQ(stated, bredde > 0x7FFFFFFFu ? QSize() : QSize(0x7FFFFFFF, 2)) << bredde;
    }
}

TEST_F(FreeImageHeader, PhotoshopRowsWhosePacketsDoNotFillThemExactlyAreRefused)
{
    const auto first = [](QByteArray packets) { return [=](QList<QByteArray>& rows) { rows[0] = packets; }; };
    const struct {
        const char* what;
        PsdFields fields;
        RowEdit edit;
    } cases[] = {
        {"an empty row", {}, first(QByteArray())},
        {"a literal packet past the row's count", {}, first(QByteArray("\x02\xc8\xc8", 3))},
        {"a repeat packet whose byte lies past the count", {}, first(QByteArray("\x01\xc8\xc8\xff", 4))},
        {"a row one byte short", {}, first(QByteArray("\x01\xc8\xc8", 3))},
        {"a row one byte long", {}, first(QByteArray("\x03\xc8\xc8\xc8\xc8", 5))},
        {"a packet after the row is full", {}, first(QByteArray("\xfe\xc8\x00", 3))},
        {"a long row cut in its second packet", {1, 3, 1, 300}, first(QByteArray("\x81\xc8\x81", 3))},
        {"an empty row of the large form", {2}, [](QList<QByteArray>& rows) { rows.last().clear(); }},
    };
    for (const auto& c : cases) {
        const QString fil = psd(PackedPsd(c.fields, c.edit));
        EXPECT_FALSE(platform::FreeImageBitmap::StatedSize(platform::FiPsd, fil).isValid()) << c.what;
        EXPECT_FALSE(platform::FreeImageBitmap::Load(platform::FiPsd, fil)) << c.what;
    }
}

TEST_F(FreeImageHeader, PhotoshopFileTheFuzzerFoundIsRefused)
{
    // A 1 × 1 RGB picture whose first row has a count of none: FreeImage copied -1 bytes.
    const QByteArray funnet =
        QByteArray::fromHex("384250530001000000000000000300000001000000010008000300000000000000"
                            "000000000000010000000100080003000000000000000000000000000035");
    ASSERT_EQ(funnet.size(), 63);
    const QString fil = psd(funnet);
    EXPECT_FALSE(platform::FreeImageBitmap::StatedSize(platform::FiPsd, fil).isValid());
    EXPECT_FALSE(platform::FreeImageBitmap::Load(platform::FiPsd, fil));
}

TEST_F(FreeImageHeader, PhotoshopFileCutShortInItsRowsIsRefused)
{
    const QByteArray hel = PackedPsd({});
    // The header and sections take 40 bytes, the six counts 12, the rows 2 bytes each.
    for (const int lengde : {40, 45, 52, 63}) {
        const QString fil = psd(hel.left(lengde));
        EXPECT_FALSE(platform::FreeImageBitmap::StatedSize(platform::FiPsd, fil).isValid()) << lengde;
    }
    EXPECT_EQ(platform::FreeImageBitmap::StatedSize(platform::FiPsd, psd(hel)), QSize(3, 2));
}

TEST_F(FreeImageHeader, PhotoshopPacketsThatFillTheRowExactlyAreReadWhateverTheirKind)
{
    const auto rgb = [](const QByteArray& red) {
        return [=](QList<QByteArray>& rows) { rows[0] = rows[1] = red; };
    };
    const struct {
        const char* what;
        PsdFields fields;
        RowEdit edit;
        bool varied;
    } cases[] = {
        {"no-op packets between and after", {}, rgb(QByteArray("\x80\x00\xc8\x80\xff\xc8\x80", 7)), false},
        {"three literal bytes", {}, rgb(QByteArray("\x02\xc8\xc8\xc8", 4)), false},
        {"runs of 128 and the rest", {1, 3, 2, 300}, {}, false},
        {"literals of 128 and the rest", {1, 3, 2, 300}, {}, true},
        {"the large form", {2, 3, 2, 300}, {}, true},
    };
    for (const auto& c : cases) {
        const QString fil = psd(PackedPsd(c.fields, c.edit, c.varied));
        const platform::FreeImageBitmap bitmap = platform::FreeImageBitmap::Load(platform::FiPsd, fil);
        ASSERT_TRUE(bitmap) << c.what;
        EXPECT_EQ(bitmap.width(), int(c.fields.width)) << c.what;
        EXPECT_EQ(bitmap.toImage().pixel(1, 1), qRgb(200, 100, 50)) << c.what;
    }
}

TEST_F(FreeImageHeader, PcxLinesShorterThanTheirRowAreRefused)
{
    const struct {
        const char* what;
        int bits;
        int planes;
        int width;
        int lineBytes;
        bool read;
    } cases[] = {
        {"24 bits, padded to even", 8, 3, 5, 6, true},
        {"24 bits, unpadded", 8, 3, 5, 5, true},
        {"24 bits, a byte short", 8, 3, 5, 4, false},
        {"256 colours", 8, 1, 5, 5, true},
        {"256 colours, a byte short", 8, 1, 5, 4, false},
        {"two colours", 1, 1, 17, 3, true},
        {"two colours, a byte short", 1, 1, 17, 2, false},
        {"16 colours in planes", 1, 4, 17, 3, true},
        {"16 colours in planes, a byte short", 1, 4, 17, 2, false},

        {"no line at all", 8, 3, 5, 0, false},
        // FreeImage read a row of 64515 pixels from lines of 4 bytes until it met unmapped memory.
        {"the file the fuzzer found", 8, 3, 64515, 4, false},
    };
    for (const auto& c : cases) {
        const QString fil = writeFile(platform::DecodeFileName("linje-\xf8.pcx"),
                                      PackedPcx(c.bits, c.planes, c.width, 4, c.lineBytes));
        const QSize stated = platform::FreeImageBitmap::StatedSize(platform::FiPcx, fil);
        EXPECT_EQ(stated.isValid(), c.read) << c.what;
        const platform::FreeImageBitmap bitmap = platform::FreeImageBitmap::Load(platform::FiPcx, fil);
        EXPECT_EQ(bool(bitmap), c.read) << c.what;
        if (bitmap) {
            EXPECT_EQ(QSize(bitmap.width(), bitmap.height()), QSize(c.width, 4)) << c.what;
        }
    }
}

TEST_F(FreeImageHeader, PcxFileTooShortForItsLinesIsRefused)
{
    // Every line one run after another of 63 bytes: two bytes of the file for each, the most a
    // PCX file can pack.
    const QByteArray tett = PackedPcx(8, 3, 630, 10, 630);
    EXPECT_EQ(platform::FreeImageBitmap::StatedSize(platform::FiPcx, writeFile("tett.pcx", tett)),
              QSize(630, 10));
    EXPECT_TRUE(platform::FreeImageBitmap::Load(platform::FiPcx, writeFile("tett.pcx", tett)));
    EXPECT_FALSE(
        platform::FreeImageBitmap::StatedSize(platform::FiPcx, writeFile("kuttet.pcx", tett.chopped(1)))
            .isValid());
    // The fuzzer's file: 32772 lines of 15420 bytes in each of three planes, in 132 bytes.
    // FreeImage unpacked them all from the end of the file, for seconds.
    QByteArray lang = PackedPcx(8, 3, 4, 1, 15420).left(132);
    qToLittleEndian<quint16>(32771, lang.data() + 10);
    EXPECT_FALSE(
        platform::FreeImageBitmap::StatedSize(platform::FiPcx, writeFile("lang.pcx", lang)).isValid());
    EXPECT_FALSE(platform::FreeImageBitmap::Load(platform::FiPcx, writeFile("lang.pcx", lang)));
}
