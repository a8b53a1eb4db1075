/*
 * Checks the functions that turn addresses, names, subjects and file names into mail headers.
 * Values are compared literally where the form is fixed, and otherwise read back: DecodeWords()
 * recovers the text from the encoded words, and ExpectFoldedSafely() checks the line breaks. Many
 * inputs carry a line break of their own, which must not be able to start a new header or SMTP
 * command. No server is needed.
 */
#include "platform/mail/MailHeaders.h"
#include "platform/files/PathCodec.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* address;
    bool valid;
};

class MailAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(MailAddressTest, SyntaxTestTellsAddressesApart)
{
    EXPECT_EQ(platform::IsValidEmailAddress(QString::fromUtf8(GetParam().address)), GetParam().valid)
        << GetParam().address;
}

// A domain needs a dot, so "ola@localhost" fails, while an address in brackets passes. One string
// is one address: a comma, angle brackets or a line break with a further command make it invalid.
// A dot may not come first or twice in a row.
INSTANTIATE_TEST_SUITE_P(
    Addresses, MailAddressTest,
    ::testing::Values(
        AddressCase{"ola@example.org", true}, AddressCase{"ola.nordmann+tur@post.example.no", true},
        AddressCase{"o'brien@mail-1.example.com", true}, AddressCase{"ola@[127.0.0.1]", true},
        AddressCase{"", false}, AddressCase{"ola", false}, AddressCase{"ola@", false},
        AddressCase{"@example.org", false}, AddressCase{"ola@localhost", false},
        AddressCase{"ola nordmann@example.org", false}, AddressCase{"ola..n@example.org", false},
        AddressCase{".ola@example.org", false}, AddressCase{"ola@example..org", false},
        AddressCase{"ola@-example.org", false}, AddressCase{"ola@example.org\r\nRCPT TO:<x@y.no>", false},
        AddressCase{"<ola@example.org>", false}, AddressCase{"ola@example.org,per@example.org", false},
        AddressCase{"åse@example.org", false}));

TEST(MailHeaders, ListsSplitOnTheSeparatorWithoutBlanksOrEmptyParts)
{
    // Cut at ";" this gives four parts, of which one is empty and one is a single blank, so two
    // remain after trimming.
    EXPECT_EQ(platform::SplitMailList(" a@b.no ;; c@d.no; ", ";"), QStringList({"a@b.no", "c@d.no"}));
    EXPECT_EQ(platform::SplitMailList("a@b.no,c@d.no", ","), QStringList({"a@b.no", "c@d.no"}));
    EXPECT_TRUE(platform::SplitMailList("  ", ";").isEmpty());
}

// The text of every encoded word of a header value, decoded and joined.
QString DecodeWords(const QByteArray& value)
{
    static const QRegularExpression word(QStringLiteral(R"(=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=)"));
    QByteArray bytes;
    // The bytes are joined before they are read as UTF-8, so the result does not depend on where
    // the text was cut into words. Anything between the words, such as folding, is passed over.
    for (const QRegularExpressionMatch& match : word.globalMatch(QString::fromLatin1(value)))
        bytes += QByteArray::fromBase64(match.captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

// Every line of a header value after the first continues it, and none is too long.
void ExpectFoldedSafely(const QByteArray& value)
{
    const QList<QByteArray> lines = value.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (i + 1 < lines.size()) {
            // Only the last line may lack the "\r" of its line break. It is chopped off so that it
            // counts neither as a stray "\r" nor towards the length.
            ASSERT_TRUE(line.endsWith('\r')) << value.constData();
            line.chop(1);
        }
        EXPECT_FALSE(line.contains('\r')) << value.constData();
        if (i > 0) {
            // Without the leading blank a mail reader would take the line as a header of its own.
            EXPECT_TRUE(line.startsWith(' ')) << value.constData();
        }
        EXPECT_LE(line.size(), 78) << value.constData();
    }
}

TEST(MailHeaders, TextHeadersStayPlainOrBecomeFoldedEncodedWords)
{
    EXPECT_EQ(platform::EncodeHeaderText("Bilder fra turen"), QByteArray("Bilder fra turen"));
    // Four reasons to encode: a letter outside ASCII, a line break that would otherwise add a Bcc
    // header, a text too long for one line (200 times "ø" is 400 bytes in UTF-8), and plain ASCII
    // that a reader would decode if it were sent as it stands.
    const QStringList texts = {QStringLiteral("Sommerferie på Hvaler"),
                               QStringLiteral("Linje\r\nBcc: spion@example.org"), QString(200, u'ø') + "😀 x",
                               QStringLiteral("=?UTF-8?B?aGVp?= ser kodet ut")};
    for (const QString& text : texts) {
        const QByteArray value = platform::EncodeHeaderText(text);
        ExpectFoldedSafely(value);
        EXPECT_EQ(DecodeWords(value), text);
    }
}

TEST(MailHeaders, MailboxesQuoteOrEncodeTheirNames)
{
    EXPECT_EQ(platform::FormatMailbox("", "ola@example.org"), QByteArray("ola@example.org"));
    // A name with special characters goes in quotes, with a backslash before each quote inside it.
    EXPECT_EQ(platform::FormatMailbox("Ola \"Olsen\" N.", "ola@example.org"),
              QByteArray(R"("Ola \"Olsen\" N." <ola@example.org>)"));
    const QByteArray encoded = platform::FormatMailbox(QStringLiteral("Per Ås\r\nX: y"), "per@example.org");
    EXPECT_TRUE(encoded.endsWith(" <per@example.org>"));
    EXPECT_EQ(DecodeWords(encoded), QStringLiteral("Per Ås\r\nX: y"));
    // Each mailbox is 30 characters, so 100 of them make over 3000 and have to be folded many
    // times.
    ExpectFoldedSafely(platform::JoinMailboxes(QList<QByteArray>(100, "Ola Nordmann <ola@example.org>")));
}

TEST(MailHeaders, AttachmentNamesReadLatin1BytesAsTheirLetters)
{
    // The literal is split because a "b" right after "\xe5" would be read as another hexadecimal
    // digit.
    const QByteArray latin1 = platform::AttachmentDisposition(platform::DecodeFileName("bl\xe5"
                                                                                       "b\xe6r.txt"));
    // Byte E5 is "å", which is C3 A5 in UTF-8, hence %C3%A5. The name is there a second time as an
    // encoded word, which the next check reads.
    EXPECT_TRUE(latin1.contains("filename*=UTF-8''bl%C3%A5b%C3%A6r.txt")) << latin1.constData();
    EXPECT_EQ(DecodeWords(latin1), QStringLiteral("blåbær.txt"));
    EXPECT_EQ(platform::AttachmentDisposition(R"(rapport "mai".pdf)"),
              QByteArray(R"(Content-Disposition: attachment; filename="rapport \"mai\".pdf")"));
}

} // namespace
