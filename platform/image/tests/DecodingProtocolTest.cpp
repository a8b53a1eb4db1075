/*
 * Passes the protocol's messages through a real socket pair and checks what comes out at the other
 * end. In the normal exchange a request goes from program() to tolk(), a header comes back, a Go
 * follows and the pixels end it. The other tests hand a reader a wrong, oversized, truncated or
 * unknown message and expect an empty result. One thread both writes and reads, so a message must
 * fit in the socket's buffer or its write would block.
 */
#include "platform/image/DecodingProtocol.h"

#include "platform/testing/ImageFixtures.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace platform::decoding;

// The two ends of a socket, as a program and its decoding process hold them.
class DecodingProtocolTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ender_), 0); }
    void TearDown() override
    {
        for (int ende : ender_)
            if (ende >= 0)
                ::close(ende);
    }
    int program() const { return ender_[0]; }
    int tolk() const { return ender_[1]; }
    void lukkTolk()
    {
        ::close(ender_[1]);
        // TearDown skips negative entries; with the old number left here it would close that
        // descriptor a second time.
        ender_[1] = -1;
    }
    void skrivRatt(const QByteArray& bytes) const
    {
        // A fatal assertion leaves only this helper, so the calling test goes on after a failed
        // write.
        ASSERT_EQ(::write(tolk(), bytes.constData(), size_t(bytes.size())), qint64(bytes.size()));
    }

    int ender_[2] = {-1, -1};
};

TEST_F(DecodingProtocolTest, EveryMessageArrivesAsItWasSent)
{
    Request foresporsel;
    foresporsel.path = QByteArray("/bilder/bl\xe5 b\xe6r.psd");
    foresporsel.format = 20;
    // Bits above the 16th are in use too: flags cut to 16 bits would arrive as 8.
    foresporsel.flags = 8 | (300 << 16);
    foresporsel.wanted = Wanted::Pixels;
    foresporsel.box = QSize(300, 300);
    ASSERT_TRUE(WriteRequest(program(), foresporsel));
    const std::optional<Request> lest = ReadRequest(tolk());
    ASSERT_TRUE(lest);
    EXPECT_EQ(lest->path, foresporsel.path);
    EXPECT_EQ(lest->format, 20);
    EXPECT_EQ(lest->flags, foresporsel.flags);
    EXPECT_EQ(lest->wanted, Wanted::Pixels);
    EXPECT_EQ(lest->box, QSize(300, 300));

    Header hode;
    hode.readable = true;
    hode.format = 20;
    hode.stated = QSize(4000, 3000);
    hode.decoded = QSize(500, 375);
    hode.cost = 500 * 375 * 4;
    ASSERT_TRUE(WriteHeader(tolk(), hode));
    const std::optional<Header> svar = ReadHeader(program());
    ASSERT_TRUE(svar);
    EXPECT_TRUE(svar->readable);
    EXPECT_EQ(svar->stated, hode.stated);
    EXPECT_EQ(svar->decoded, hode.decoded);
    EXPECT_EQ(svar->cost, hode.cost);

    ASSERT_TRUE(WriteGo(program(), Go::Decode));
    EXPECT_EQ(ReadGo(tolk()), Go::Decode);

    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        Pixels piksler;
        piksler.image = image_fixtures::Quarters(30, 20, format);
        piksler.native = QSize(600, 400);
        piksler.bitsPerPixel = 24;
        piksler.dotsPerMeterX = piksler.dotsPerMeterY = 5906;
        ASSERT_TRUE(WritePixels(tolk(), piksler));
        const std::optional<Pixels> bilde = ReadPixels(program(), QSize(300, 300));
        ASSERT_TRUE(bilde);
        EXPECT_EQ(bilde->image, piksler.image);
        // QImage's comparison ignores resolution, so it is checked apart. It was given in the
        // fields of Pixels, and the reader has to set it on the image.
        EXPECT_EQ(bilde->image.dotsPerMeterX(), 5906);
        EXPECT_EQ(bilde->native, QSize(600, 400));
        EXPECT_EQ(bilde->bitsPerPixel, 24);
    }
    // A null image is a valid answer: the result holds a value whose image is null, unlike the
    // empty result for nonsense.
    ASSERT_TRUE(WritePixels(tolk(), Pixels()));
    const std::optional<Pixels> ingen = ReadPixels(program(), QSize(300, 300));
    ASSERT_TRUE(ingen);
    EXPECT_TRUE(ingen->image.isNull());
}

// What is not the awaited message is nonsense: another message, pixels larger than asked for,
// an answer cut short, or an end that closed.
TEST_F(DecodingProtocolTest, WhatIsNotTheAwaitedMessageIsNonsense)
{
    Header hode;
    ASSERT_TRUE(WriteHeader(tolk(), hode));
    EXPECT_FALSE(ReadPixels(program(), QSize(300, 300)));

    // One pixel wider than the box of 300 allows, though its 20 rows fit.
    Pixels stort;
    stort.image = image_fixtures::Quarters(301, 20);
    ASSERT_TRUE(WritePixels(tolk(), stort));
    EXPECT_FALSE(ReadPixels(program(), QSize(300, 300)));
    // A new pair drops whatever the refused reads left in the stream. SetUp must follow at once,
    // because TearDown leaves the closed numbers in ender_ and gtest calls it again after the
    // test.
    TearDown();
    SetUp();

    // The mark and the size of 30 × 20 pixels, and then the end.
    QByteArray avkuttet("BITP");
    avkuttet += QByteArray::fromHex("1e000000"
                                    "14000000"
                                    "00"
                                    "00000000"
                                    "00000000"
                                    "00000000"
                                    "00000000"
                                    "00000000");
    // Far too few for 600 pixels, which take 2400 bytes at 32 bits each.
    avkuttet += QByteArray(100, '\x7f');
    skrivRatt(avkuttet);
    lukkTolk();
    EXPECT_FALSE(ReadPixels(program(), QSize(300, 300)));
    EXPECT_FALSE(ReadHeader(program()));
    // Writing to a stream socket whose peer has closed raises SIGPIPE by default, which ends the
    // process; here the call must return false instead.
    EXPECT_FALSE(WriteGo(program(), Go::Decode));
}

TEST_F(DecodingProtocolTest, ARequestOutsideTheWordsIsRefused)
{
    QByteArray feil("BITQ");
    feil += char(7); // no such wish
    feil += QByteArray(25, '\0');
    skrivRatt(feil);
    EXPECT_FALSE(ReadRequest(program()));
}

} // namespace
