/*
 * Checks line-end translation in both directions, and the check for binary bytes, against tables
 * of expected results. Each text passes through a new translator as two pieces and a closing
 * finish, and the three outputs are joined, so what the translator remembers between calls decides
 * whether a split shows.
 */
#include "platform/zip/ZipLineEnds.h"

#include <gtest/gtest.h>

using platform::ZipLineEnds;

namespace {

// The text translated as it arrives in two pieces split at `at`.
QByteArray TranslatedInTwo(ZipLineEnds::Direction direction, const QByteArray& text, qsizetype at)
{
    ZipLineEnds lineEnds(direction);
    QByteArray out = lineEnds.translate(QByteArrayView(text).first(at));
    out += lineEnds.translate(QByteArrayView(text).sliced(at));
    // A CR that ends the text can only come out here: until finish, an LF might still follow it.
    return out + lineEnds.finish();
}

} // namespace

// Wherever the file is split into pieces (a CR at the end of one, its LF at the start of
// the next), the translation comes out the same.
TEST(ZipLineEnds, TranslatesTheSameWhereverThePiecesEnd)
{
    // Only the CR directly before an LF belongs to the line end, so "\r\r\n\r" keeps its first and
    // last CR.
    const struct {
        ZipLineEnds::Direction direction;
        QByteArray text;
        QByteArray translated;
    } cases[] = {
        {ZipLineEnds::CrLfToLf, "a\r\nb\r\n", "a\nb\n"},
        {ZipLineEnds::CrLfToLf, "a\nb\r\nc", "a\nb\nc"},
        {ZipLineEnds::CrLfToLf, "lone\rcr\r", "lone\rcr\r"},
        {ZipLineEnds::CrLfToLf, "\r\r\n\r", "\r\n\r"},
        {ZipLineEnds::CrLfToLf, "", ""},
        {ZipLineEnds::LfToCrLf, "a\nb\n", "a\r\nb\r\n"},
        {ZipLineEnds::LfToCrLf, "a\r\nb\nc", "a\r\nb\r\nc"},
        {ZipLineEnds::LfToCrLf, "\n\n\r", "\r\n\r\n\r"},
        {ZipLineEnds::LfToCrLf, "bl\xe5\x62\xe6r\n", "bl\xe5\x62\xe6r\r\n"},
    };
    for (const auto& c : cases) {
        // Both ends are included, so either piece may be empty; "a\r\nb\r\n" split at 2 parts a CR
        // from its LF.
        for (qsizetype at = 0; at <= c.text.size(); ++at) {
            EXPECT_EQ(TranslatedInTwo(c.direction, c.text, at), c.translated)
                << c.text.toPercentEncoding().constData() << " split at " << at;
        }
    }
}

TEST(ZipLineEnds, TranslatingTwiceGivesWhatOnceGave)
{
    // There is no CR CR LF here: it would become CR LF, which a second pass towards LF shortens
    // again.
    const QByteArray text = "en\r\nto\ntre\r\rfire\n";
    for (const auto direction : {ZipLineEnds::CrLfToLf, ZipLineEnds::LfToCrLf}) {
        const QByteArray once = TranslatedInTwo(direction, text, 0);
        EXPECT_EQ(TranslatedInTwo(direction, once, 0), once) << direction;
    }
}

TEST(ZipLineEnds, ControlCharactersOtherThanTextOnesMakeAFileBinary)
{
    // The NUL row gives its length, as a plain literal would end before that byte.
    const struct {
        QByteArray bytes;
        bool binary;
    } cases[] = {
        {"tab\tbell\a, lines\r\n\v\f", false},
        {"ctrl-z at the end\x1a and esc\x1b[0m", false},
        {"bl\xe5\x62\xe6r \xc3\xa5 \xff", false},
        {QByteArray("nul\0", 4), true},
        {"\x01", true},
        {"\x0e", true},
        {"\x1f", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZipLineEnds::HasBinaryBytes(c.bytes), c.binary) << c.bytes.toPercentEncoding().constData();
}
