/*
 * Feeds small RTF sources to the reader and checks the end status, the text and the formats of the
 * document that comes out. Les does the reading for nearly all tests, Rtf wraps a body in a fixed
 * font and colour table, and FormatAt fetches the format at a position in the text. Tables of
 * cases drive the parameterised tests, and many of them also compare RtfPlainText with the
 * document's text, since positions found in one are used in the other. The writer is tested by
 * reading its output back and comparing the two documents, and ShownCopy by what is left of a
 * range.
 */
#include "platform/rtf/RtfReader.h"
#include "platform/files/Folders.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/testing/QtPrinters.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::ReadRtf;
using platform::RtfEnd;
using platform::RtfPlainText;

// A case's name as a test name: letters and digits, the rest as underscores.
std::string CaseName(const char* name)
{
    std::string result = name;
    // GoogleTest takes only letters, digits and underscores in a parameter's name, and names
    // within one suite must differ. Two case names that differ only in punctuation would therefore
    // collide: "bold off with b0" becomes bold_off_with_b0, and so would "bold-off with b0".
    std::replace_if(
        result.begin(), result.end(), [](char c) { return !isalnum(c); }, '_');
    return result;
}

// A document with two fonts (the second Cyrillic) and two colours around the body.
QByteArray Rtf(const QByteArray& body)
{
    // The empty entry before the first semicolon is colour 0, the automatic one, which makes red
    // \cf1 and blue \cf2. Font 0 is the default through \deff0. The line end after the tables is
    // not text, so position 0 is the body's first character.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
           "{\\f1\\froman\\fcharset204 Times New Roman;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n" +
           body + "}";
}

// What one read gives. The document is held by pointer because a QTextDocument cannot be copied or
// moved, and this lets the struct be returned by value and own it.
struct Lest {
    RtfEnd end;
    std::unique_ptr<QTextDocument> document;
    QString text;
};

// Reads a whole RTF file into a fresh document. The text is taken from the finished document, not
// from RtfPlainText, so the tests can hold the two against each other.
Lest Les(const QByteArray& rtf)
{
    Lest lest{RtfEnd::Complete, std::make_unique<QTextDocument>(), {}};
    lest.end = ReadRtf(rtf, *lest.document);
    lest.text = platform::DocumentPlainText(*lest.document);
    return lest;
}

// The character format of the character at a position.
QTextCharFormat FormatAt(const QTextDocument& document, int position)
{
    // Qt gives the format of the character before the cursor, so the cursor must end at position +
    // 1. The exception is a cursor at the start of a paragraph with text, where Qt gives the
    // character after it: asking for a paragraph break thus yields the format of the next
    // paragraph's first character. The cast is needed because a cursor takes a non-const document;
    // nothing is changed through it.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// The encoded image as hex digits, the form in which picture data stands in an RTF \pict group.
// Despite the name, the format argument decides the encoding, and the JPEG picture is made here
// too.
QByteArray PngHex(const QImage& image, const char* format = "PNG")
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data.toHex();
}

// A single-coloured image, so one pixel is enough to recognise it after reading. The default 4 by
// 2 differs in width and height, which tells an image's own size apart from a size given in the
// RTF.
QImage Rute(QColor colour, int w = 4, int h = 2)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// One character property. The body goes through Rtf, while the position counts in the resulting
// text, where control words and braces take no room: in "{\b fet} vanlig", 0 is the bold f and 4
// the plain v.
struct TegnCase {
    const char* name;
    QByteArray body;
    QString text;
    int position; // the character the check looks at
    std::function<bool(const QTextCharFormat&)> check;
};

const TegnCase kTegn[] = {
    {"bold", "{\\b fet} vanlig", "fet vanlig", 0, [](auto& f) { return f.fontWeight() == QFont::Bold; }},
    {"bold ends with its group", "{\\b fet} vanlig", "fet vanlig", 4,
     [](auto& f) { return f.fontWeight() == QFont::Normal; }},
    {"bold off with b0", "\\b fet\\b0  vanlig", "fet vanlig", 4,
     [](auto& f) { return f.fontWeight() == QFont::Normal; }},
    {"italic", "\\i kursiv", "kursiv", 0, [](auto& f) { return f.fontItalic(); }},
    {"underline", "\\ul under", "under", 0, [](auto& f) { return f.fontUnderline(); }},
    {"underline none", "\\ul a\\ulnone b", "ab", 1, [](auto& f) { return !f.fontUnderline(); }},
    {"strike", "\\strike borte", "borte", 0, [](auto& f) { return f.fontStrikeOut(); }},
    {"font size in half points", "\\fs40 stor", "stor", 0, [](auto& f) { return f.fontPointSize() == 20; }},
    {"default size 12 points", "liten", "liten", 0, [](auto& f) { return f.fontPointSize() == 12; }},
    {"default font", "tekst", "tekst", 0,
     [](auto& f) { return f.fontFamilies().toStringList() == QStringList{"Arial"}; }},
    {"font", "\\f1 tekst", "tekst", 0,
     [](auto& f) { return f.fontFamilies().toStringList() == QStringList{"Times New Roman"}; }},
    {"colour", "\\cf1 r\\'f8d", "rød", 0, [](auto& f) { return f.foreground().color() == QColor(Qt::red); }},
    {"colour 0 is automatic", "\\cf1 a\\cf0 b", "ab", 1,
     [](auto& f) { return f.foreground().style() == Qt::NoBrush; }},
    {"highlight", "\\highlight2 bl\\'e5", "blå", 0,
     [](auto& f) { return f.background().color() == QColor(Qt::blue); }},
    {"colour beyond the table", "\\cf9 x", "x", 0,
     [](auto& f) { return f.foreground().style() == Qt::NoBrush; }},
    {"superscript", "x{\\super 2}", "x2", 1,
     [](auto& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
    {"subscript", "H{\\sub 2}O", "H2O", 1,
     [](auto& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
    {"plain resets", "\\b\\i\\fs40\\f1 a\\plain b", "ab", 1,
     [](auto& f) {
         // The four values set before \plain all differ from the defaults expected here, so one
         // that survived the reset would show.
         return f.fontWeight() == QFont::Normal && !f.fontItalic() && f.fontPointSize() == 12 &&
                f.fontFamilies().toStringList() == QStringList{"Arial"};
     }},
    {"nested groups inherit", "a{\\b b{\\i c}d}e", "abcde", 2,
     [](auto& f) { return f.fontWeight() == QFont::Bold && f.fontItalic(); }},
    {"inner group ends", "a{\\b b{\\i c}d}e", "abcde", 3,
     [](auto& f) { return f.fontWeight() == QFont::Bold && !f.fontItalic(); }},
    {"outer group ends", "a{\\b b{\\i c}d}e", "abcde", 4,
     [](auto& f) { return f.fontWeight() == QFont::Normal && !f.fontItalic(); }},
};

class RtfTegn : public ::testing::TestWithParam<TegnCase> {};

// Text is compared as well as format, because the position means nothing if a control word leaked
// into the text or swallowed a letter.
TEST_P(RtfTegn, GivesTextAndFormat)
{
    const TegnCase& c = GetParam();
    const Lest lest = Les(Rtf(c.body));
    EXPECT_EQ(lest.end, RtfEnd::Complete);
    EXPECT_EQ(lest.text, c.text);
    EXPECT_TRUE(c.check(FormatAt(*lest.document, c.position)));
}

INSTANTIATE_TEST_SUITE_P(Kontrollord, RtfTegn, ::testing::ValuesIn(kTegn),
                         [](const auto& info) { return CaseName(info.param.name); });

// One piece of text handling. Unlike the character cases, these give the file from its first
// brace, so a case can choose its own header.
struct TekstCase {
    const char* name;
    QByteArray rtf; // a whole document
    QString text;
};

// A document without a font table, so the header's code page is what decides how bytes are read.
// The space between header and body ends the last control word and is not text: \mac with \'8c
// gives "{\rtf1\mac \'8c}" and the text å.
QByteArray Hel(const QByteArray& header, const QByteArray& body)
{
    return "{\\rtf1" + header + " " + body + "}";
}

const TekstCase kTekst[] = {
    {"par ends a paragraph", Rtf("en\\par to"), "en\nto"},
    {"par at the end leaves an empty paragraph", Rtf("en\\par "), "en\n"},
    {"line breaks inside the paragraph", Rtf("en\\line to"), QStringLiteral("en\u2028to")},
    {"tab", Rtf("a\\tab b"), "a\tb"},
    {"line ends in the file are not text", Rtf("a\r\nb\nc"), "abc"},
    {"escaped braces and backslash", Rtf("\\{x\\}\\\\"), "{x}\\"},
    {"non-breaking space", Rtf("a\\~b"), QStringLiteral("a\u00A0b")},
    {"optional hyphen", Rtf("a\\-b"), QStringLiteral("a\u00ADb")},
    {"non-breaking hyphen", Rtf("a\\_b"), QStringLiteral("a\u2011b")},
    {"typographic words", Rtf("\\ldblquote x\\rdblquote \\emdash\\bullet"),
     QStringLiteral("\u201Cx\u201D\u2014\u2022")},
    {"hex in the document's code page", Rtf("bl\\'e5b\\'e6r \\'80"), QStringLiteral("blåbær €")},
    {"hex in code page 1251", Hel("\\ansi\\ansicpg1251", "\\'e0\\'e1"), QStringLiteral("аб")},
    {"hex in the font's charset", Rtf("\\f1\\'e0 \\f0\\'e0"), QStringLiteral("а à")},
    {"mac code page", Hel("\\mac", "\\'8c"), QStringLiteral("å")},
    {"pc code page", Hel("\\pc", "\\'86"), QStringLiteral("å")},
    {"double-byte code page", Hel("\\ansi\\ansicpg932", "\\'82\\'a0"), QStringLiteral("あ")},
    {"raw 8-bit text in the code page", Rtf("bl\xe5"), QStringLiteral("blå")},
    {"u with uc1 skips one", Rtf("\\uc1\\u229?x"), QStringLiteral("åx")},
    {"u with uc0 skips none", Rtf("\\uc0\\u229 x"), QStringLiteral("åx")},
    {"u with uc2 skips two", Rtf("\\uc2\\u229\\'e5\\'e5x"), QStringLiteral("åx")},
    {"u skips a hex escape as one", Rtf("\\u8364\\'80x"), QStringLiteral("€x")},
    {"uc is kept per group", Rtf("{\\uc2 \\u229??}\\u229?x"), QStringLiteral("ååx")},
    {"group end stops skipping", Rtf("{\\uc3\\u229 a}b"), QStringLiteral("åb")},
    {"negative u", Rtf("\\u-3913?"), QStringLiteral("\uF0B7")},
    {"surrogate pair", Rtf("\\u-10179?\\u-8704?"), QStringLiteral("\U0001F600")},
    {"lone surrogate", Rtf("\\u-10179?x"), QStringLiteral("\uFFFDx")},
    {"starred unknown destination skipped", Rtf("{\\*\\ukjent hemmelig {nestet}}synlig"), "synlig"},
    {"known destinations skipped", Rtf("{\\stylesheet{\\s1 Normal;}}{\\info{\\title T}}tekst"), "tekst"},
    {"unknown word ignored", Rtf("\\ukjentord tekst"), "tekst"},
    {"braces inside skipped binary", Rtf("{\\*\\ukjent \\bin3 }}}}x"), "x"},
    {"binary outside a picture is dropped", Rtf("a\\bin2 zzb"), "ab"},
    {"other picture kinds skipped", Rtf("a{\\pict\\wmetafile8 0102}b"), "ab"},
    {"hex line end becomes a paragraph", Rtf("a\\'0ab"), "a\nb"},
    {"control characters dropped", Rtf("a\\'01\\'00b"), "ab"},
    {"text after the document is not read", Rtf("a") + "etter", "a"},
};

class RtfTekst : public ::testing::TestWithParam<TekstCase> {};

TEST_P(RtfTekst, ReadsText)
{
    const Lest lest = Les(GetParam().rtf);
    EXPECT_EQ(lest.end, RtfEnd::Complete);
    EXPECT_EQ(lest.text, GetParam().text);
    // The plain-text path must give the same result as the document, or a hit found in the one
    // would select the wrong characters in the other.
    EXPECT_EQ(RtfPlainText(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Tekst, RtfTekst, ::testing::ValuesIn(kTekst),
                         [](const auto& info) { return CaseName(info.param.name); });

// One paragraph property. The check gets the block format of the document's last paragraph, so a
// case with several paragraphs tests what holds at its end.
struct AvsnittCase {
    const char* name;
    QByteArray body;
    std::function<bool(const QTextBlockFormat&)> check;
};

// Measures are in twips, 1440 to the inch, and the document counts 96 pixels to the inch, so 15
// twips make a pixel: \li720 is 48, \ri1440 is 96 and \fi-360 is -24. Alignment is tested with &
// because it is a set of flags.
const AvsnittCase kAvsnitt[] = {
    {"centred", "\\qc midt", [](auto& f) { return f.alignment() & Qt::AlignHCenter; }},
    {"right", "\\qr høyre", [](auto& f) { return f.alignment() & Qt::AlignRight; }},
    {"justified", "\\qj blokk", [](auto& f) { return f.alignment() & Qt::AlignJustify; }},
    {"left indent in twips", "\\li720 inn", [](auto& f) { return f.leftMargin() == 48; }},
    {"right indent", "\\ri1440 inn", [](auto& f) { return f.rightMargin() == 96; }},
    {"hanging first line", "\\li720\\fi-360 inn", [](auto& f) { return f.textIndent() == -24; }},
    {"pard resets", "\\qc\\li720 a\\par\\pard b",
     [](auto& f) { return !(f.alignment() & Qt::AlignHCenter) && f.leftMargin() == 0; }},
};

class RtfAvsnitt : public ::testing::TestWithParam<AvsnittCase> {};

// The last paragraph carries the properties in force where it ends.
TEST_P(RtfAvsnitt, FormatsTheParagraph)
{
    const Lest lest = Les(Rtf(GetParam().body));
    EXPECT_TRUE(GetParam().check(lest.document->lastBlock().blockFormat()));
}

INSTANTIATE_TEST_SUITE_P(Avsnitt, RtfAvsnitt, ::testing::ValuesIn(kAvsnitt),
                         [](const auto& info) { return CaseName(info.param.name); });

// The first \par closes its paragraph while \qc is in force. The \pard after it clears the
// centring before \qr is set, so neither alignment may reach the other paragraph.
TEST(RtfReader, ParagraphTakesThePropertiesWhereItEnds)
{
    const Lest lest = Les(Rtf("\\qc midt\\par\\pard\\qr høyre"));
    ASSERT_EQ(lest.document->blockCount(), 2);
    EXPECT_TRUE(lest.document->firstBlock().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(lest.document->lastBlock().blockFormat().alignment() & Qt::AlignRight);
}

// The instruction part gives the address but no text; only the result part is shown, with its own
// formatting kept beside the link.
TEST(RtfReader, HyperlinkFieldBecomesALink)
{
    const Lest lest = Les(Rtf("se {\\field{\\*\\fldinst{HYPERLINK \"https://eksempel.no/hjelp\"}}"
                              "{\\fldrslt{\\ul\\cf2 nettsiden}}} her"));
    EXPECT_EQ(lest.text, "se nettsiden her");
    // In "se nettsiden her" the link covers positions 3 to 11. Position 13 is the h of "her", past
    // the space after the field, where the link must have ended with its group.
    const QTextCharFormat lenke = FormatAt(*lest.document, 3);
    EXPECT_TRUE(lenke.isAnchor());
    EXPECT_EQ(lenke.anchorHref(), "https://eksempel.no/hjelp");
    EXPECT_TRUE(lenke.fontUnderline());
    EXPECT_FALSE(FormatAt(*lest.document, 13).isAnchor());
}

// A field that is not a hyperlink still hides its instruction, so PAGE must not appear, and its
// stored result is read as ordinary text.
TEST(RtfReader, OtherFieldsShowTheirResult)
{
    const Lest lest = Les(Rtf("{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}"));
    EXPECT_EQ(lest.text, "7");
    EXPECT_FALSE(FormatAt(*lest.document, 0).isAnchor());
}

// Each picture takes one character, U+FFFC, so in the text the pictures stand at 1 and 3. The
// metafile in \nonshppict takes none; if it did, the second picture would appear twice.
TEST(RtfReader, PngAndJpegPicturesAreShownAtTheirSize)
{
    const QByteArray rtf =
        Rtf("a{\\pict\\pngblip\\picw4\\pich2\\picwgoal300\\pichgoal150 " + PngHex(Rute(Qt::red)) +
            "}b{\\*\\shppict{\\pict\\jpegblip " + PngHex(Rute(Qt::blue, 8, 8), "JPEG") +
            "}}{\\nonshppict{\\pict\\wmetafile8 00}}c");
    const Lest lest = Les(rtf);
    EXPECT_EQ(lest.text, QStringLiteral("a\uFFFCb\uFFFCc"));
    EXPECT_EQ(RtfPlainText(rtf), lest.text);

    const QTextImageFormat png = FormatAt(*lest.document, 1).toImageFormat();
    ASSERT_TRUE(png.isValid());
    // The wanted size wins over the image's own 4 by 2: 300 twips / 15 = 20 pixels and 150 / 15 =
    // 10.
    EXPECT_EQ(png.width(), 20);
    EXPECT_EQ(png.height(), 10);
    // The format holds only a name and a size; the image itself lies in the document's resources
    // under that name.
    const QImage bilde =
        lest.document->resource(QTextDocument::ImageResource, QUrl(png.name())).value<QImage>();
    EXPECT_EQ(bilde.pixelColor(1, 1), QColor(Qt::red));

    const QTextImageFormat jpeg = FormatAt(*lest.document, 3).toImageFormat();
    ASSERT_TRUE(jpeg.isValid());
    // No wanted size was given, so the picture keeps the image's own width in pixels.
    EXPECT_EQ(jpeg.width(), 8);
}

TEST(RtfReader, PictureGivenAsBinary)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Rute(Qt::green).save(&buffer, "PNG");
    // \bin gives the number of raw bytes that follow, and the one space after the number is not
    // among them. The count has to be exact, since image bytes may happen to be braces or
    // backslashes that would otherwise be read as RTF.
    const Lest lest = Les(Rtf("{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}"));
    EXPECT_EQ(lest.text, QStringLiteral("\uFFFC"));
    const QTextImageFormat bilde = FormatAt(*lest.document, 0).toImageFormat();
    EXPECT_EQ(bilde.width(), 4);
}

// A picture whose data is damaged keeps its place, so positions stay as in the plain text.
TEST(RtfReader, DamagedPictureKeepsItsPlace)
{
    // The data is six bytes, too little for an image to be made from it. The picture's place is
    // still one character, so b stays at position 2.
    const QByteArray rtf = Rtf("a{\\pict\\pngblip\\picwgoal150\\pichgoal150 89504e47ffff}b");
    const Lest lest = Les(rtf);
    EXPECT_EQ(lest.text, QStringLiteral("a\uFFFCb"));
}

// A file that is damaged, hostile or oddly closed, with the status the reader must report and the
// text it must still deliver from before it stopped.
struct SluttCase {
    const char* name;
    QByteArray rtf;
    RtfEnd end;
    QString text;
};

QByteArray Dyp(int groups, bool skipped)
{
    return "{\\rtf1 a" + QByteArray(skipped ? "{\\*\\ukjent " : "") + QByteArray(groups, '{') + "x" +
           QByteArray(groups, '}') + QByteArray(skipped ? "}" : "") + "b}";
}

const SluttCase kSlutt[] = {
    {"not rtf", "Hei, jeg er ren tekst", RtfEnd::NotRtf, ""},
    {"empty", "", RtfEnd::NotRtf, ""},
    {"nesting 100000 deep stops at the bound", Dyp(100000, false), RtfEnd::TooDeep, "a"},
    {"nesting within the bound", Dyp(100, false), RtfEnd::Complete, "axb"},
    {"deep nesting inside a skipped group", Dyp(100000, true), RtfEnd::Complete, "ab"},
    {"truncated", "{\\rtf1 halv{\\b fet", RtfEnd::Truncated, "halvfet"},
    {"truncated in a control word", "{\\rtf1 tekst\\pa", RtfEnd::Truncated, "tekst"},
    {"truncated hex escape", "{\\rtf1 tekst\\'e", RtfEnd::Truncated, "tekst"},
    {"bin longer than the file", "{\\rtf1 a\\bin999999 abc}", RtfEnd::Truncated, "a"},
    {"bin longer than the file in a skipped group", "{\\rtf1 a{\\*\\x\\bin999999 abc}}", RtfEnd::Truncated,
     "a"},
    {"negative bin", "{\\rtf1 a\\bin-5 b}", RtfEnd::Complete, "ab"},
    {"huge parameter", "{\\rtf1\\fs99999999999999999999 a\\li-99999999999 b}", RtfEnd::Complete, "ab"},
    {"huge uc", "{\\rtf1\\uc99999999\\u229 abcdefghijklmnopqrstuvwxyz}", RtfEnd::Complete,
     QStringLiteral("åqrstuvwxyz")},
    {"unbalanced close", "{\\rtf1 a}}}}", RtfEnd::Complete, "a"},
    // A skipped destination that closes the outermost group ends the document there too.
    {"hex escape after a skipped outermost group", "{\\rtf\\fldinst}\\'ec", RtfEnd::Complete, ""},
    {"group after a skipped outermost group", "{\\rtf1 a\\fldinst}{\\'ec etter}", RtfEnd::Complete, "a"},
    {"unknown destination as the outermost group", "{\\rtf1 a\\*\\ukjent}b{c}\\par d", RtfEnd::Complete, "a"},
    {"words after a skipped outermost group", "{\\rtf1 a\\stylesheet}\\u229?\\b\\tab\\~\\bin2 xy{\\b x}",
     RtfEnd::Complete, "a"},
    {"picture ended by a skipped destination keeps its place",
     "{\\rtf1 a{\\pict\\pngblip 89504e47\\stylesheet}b{\\i c}d}", RtfEnd::Complete,
     QStringLiteral("a\uFFFCbcd")},
};

class RtfSlutt : public ::testing::TestWithParam<SluttCase> {};

TEST_P(RtfSlutt, EndsCleanly)
{
    const Lest lest = Les(GetParam().rtf);
    EXPECT_EQ(lest.end, GetParam().end);
    EXPECT_EQ(lest.text, GetParam().text);
    EXPECT_EQ(RtfPlainText(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Fiendtlig, RtfSlutt, ::testing::ValuesIn(kSlutt),
                         [](const auto& info) { return CaseName(info.param.name); });

// A rich document for the whole-file checks below.
QByteArray Rik()
{
    return Rtf(
        "{\\b\\fs32 Tittel}\\par\\pard\\qc\\li720\\fi-360 {\\i kursiv \\u229?} \\cf1 r\\'f8d\\tab "
        "{\\field{\\*\\fldinst{HYPERLINK \"https://eksempel.no\"}}{\\fldrslt{\\ul lenke}}}\\line slutt\\par"
        "\\pard\\qr{\\pict\\pngblip\\picwgoal150\\pichgoal75 " +
        PngHex(Rute(Qt::red)) + "} {\\highlight2\\strike x}{\\super 2}\\par ");
}

// Every cut of a file ends cleanly, and the plain text counts positions as the viewer does.
TEST(RtfReader, EveryTruncationReadsCleanlyWithTheViewersPositions)
{
    const QByteArray rtf = Rik();
    // Starts at the empty file and includes the uncut one, so cuts fall inside control words,
    // escapes, picture data and the tables. The asserts stop at the first bad length, whose number
    // is in the message.
    for (int length = 0; length <= rtf.size(); ++length) {
        const QByteArray cut = rtf.left(length);
        RtfEnd plainEnd;
        const QString plain = RtfPlainText(cut, &plainEnd);
        const Lest lest = Les(cut);
        ASSERT_EQ(plain, lest.text) << "cut at " << length;
        ASSERT_EQ(plainEnd, lest.end) << "cut at " << length;
        // "{\rtf" is five bytes, and a shorter cut cannot yet be known as RTF. From there on, the
        // outermost group stays open until the very last byte, so anything but the whole file must
        // be reported as truncated.
        if (length < rtf.size() && length >= 5) {
            ASSERT_EQ(lest.end, RtfEnd::Truncated) << "cut at " << length;
        }
    }
}

TEST(RtfReader, HelpPagesGiveTheViewersPositions)
{
    const QDir hlp(platform::HlpFolder());
    const QStringList sider = hlp.entryList({"*.rtf"}, QDir::Files);
    // Without this, a missing or empty help folder would let the test pass with nothing read.
    ASSERT_FALSE(sider.isEmpty());
    for (const QString& side : sider) {
        QFile fil(hlp.filePath(side));
        ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
        const QByteArray rtf = fil.readAll();
        const Lest lest = Les(rtf);
        EXPECT_EQ(lest.end, RtfEnd::Complete) << side.toStdString();
        EXPECT_EQ(RtfPlainText(rtf), lest.text) << side.toStdString();
    }
}

// The text of the paragraphs a viewer shows, one line each.
QString ShownText(const QTextDocument& document)
{
    // Hidden paragraphs are left out together with their line break, so positions in this text are
    // not positions in the document.
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.isVisible())
            lines << block.text();
    return lines.join(u'\n');
}

struct SkjultCase {
    const char* name;
    QByteArray body;
    QString text;  // the whole text, hidden parts too
    QString shown; // what the page shows
};

// A paragraph is hidden only when all its text is: in "\v skjult\v0  synlig" the hidden word shows
// along with the rest. A paragraph without text is not counted as hidden, so the blank line
// between A and B stays. The escaped braces are text, which makes "\{Ord\{7\}" read as "{Ord{7}".
const SkjultCase kSkjult[] = {
    {"hidden paragraphs between shown ones", "{\\v #Tittel#}\\par Synlig\\par {\\v \\{Ord\\{7\\}}\\par Mer",
     "#Tittel#\nSynlig\n{Ord{7}\nMer", "Synlig\nMer"},
    {"the last paragraph hidden", "Synlig\\par \\v slutt", "Synlig\nslutt", "Synlig"},
    {"\\v0 ends hidden text", "\\v skjult\\par\\v0 synlig", "skjult\nsynlig", "synlig"},
    {"hidden text ends with its group", "{\\v skjult}\\par synlig", "skjult\nsynlig", "synlig"},
    {"hidden text within a shown paragraph shows", "\\v skjult\\v0  synlig", "skjult synlig",
     "skjult synlig"},
    {"an empty paragraph stays", "A\\par\\par B", "A\n\nB", "A\n\nB"},
};

class RtfSkjult : public ::testing::TestWithParam<SkjultCase> {};

// Hidden paragraphs keep their text, so positions and finds still see them, but take no room.
TEST_P(RtfSkjult, KeepsTheTextAndShowsOnlyShownParagraphs)
{
    const SkjultCase& c = GetParam();
    const Lest lest = Les(Rtf(c.body));
    EXPECT_EQ(lest.text, c.text);
    EXPECT_EQ(RtfPlainText(Rtf(c.body)), c.text);
    EXPECT_EQ(ShownText(*lest.document), c.shown);
    // Gives the layout a width to work with before heights are asked for.
    lest.document->setTextWidth(400);
    for (QTextBlock block = lest.document->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible()) {
            EXPECT_EQ(lest.document->documentLayout()->blockBoundingRect(block).height(), 0)
                << block.text().toStdString();
        }
    }
}

// The space between the shown paragraphs is what it would be without the hidden ones among them.
TEST(RtfReader, HiddenParagraphsLeaveTheSpacingAsItWas)
{
    // Hidden paragraphs stand between neighbours with space after or before them (\sa240 is 12
    // points, \sb120 is 6), first in the document, and two in a row. The space between two
    // paragraphs depends on both neighbours, so a hidden one coming between them could change it.
    const QByteArray bodies[] = {
        "\\pard\\sa240 En\\par\\pard{\\v skjult}\\par\\pard\\sb120 To\\par\\pard Tre",
        "\\pard{\\v #Tittel#}\\par\\pard\\sb120\\sa120 Overskrift\\par\\pard{\\v \\{O\\{1\\}}\\par\\pard "
        "Tekst",
        "\\pard\\sa240 En\\par\\pard{\\v a}\\par\\pard{\\v b}\\par\\pard\\sa60 To\\par\\pard Tre",
    };
    // Each shown paragraph's top, from the first shown paragraph's.
    const auto tops = [](QTextDocument& document) {
        document.setTextWidth(400);
        QList<qreal> result;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            if (block.isVisible())
                result << document.documentLayout()->blockBoundingRect(block).top();
        // Runs from the back because the first value is what is subtracted and must stay whole
        // until last: 10, 30, 50 becomes 0, 20, 40. From the front, the first would turn to 0 at
        // once and the others would stay as they were. An empty list is left alone.
        for (qsizetype i = result.size() - 1; i >= 0; --i)
            result[i] -= result.first();
        return result;
    };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        const Lest lest = Les(Rtf(body));
        // The copy has no hidden paragraphs at all, so its layout is the measure. The tops are
        // compared relative to the first shown paragraph, which leaves out any offset above it.
        EXPECT_EQ(tops(*lest.document), tops(*platform::ShownCopy(*lest.document)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfSkjult, ::testing::ValuesIn(kSkjult),
                         [](const auto& info) { return CaseName(info.param.name); });

// What the writer must carry over, character by character and paragraph by paragraph.
void ExpectSameDocument(const QTextDocument& a, const QTextDocument& b)
{
    // Equal texts make a position mean the same character in both documents, which the loop below
    // relies on. A failed assert leaves only this function, not the test that called it.
    ASSERT_EQ(platform::DocumentPlainText(a), platform::DocumentPlainText(b));
    // The character count includes the break that ends the last paragraph, which has no character
    // to look at, hence one less. An empty document counts 1 and gives no rounds.
    for (int pos = 0; pos < a.characterCount() - 1; ++pos) {
        const QTextCharFormat fa = FormatAt(a, pos);
        const QTextCharFormat fb = FormatAt(b, pos);
        SCOPED_TRACE(pos);
        EXPECT_EQ(fa.fontFamilies(), fb.fontFamilies());
        EXPECT_EQ(fa.fontPointSize(), fb.fontPointSize());
        EXPECT_EQ(fa.fontWeight(), fb.fontWeight());
        EXPECT_EQ(fa.fontItalic(), fb.fontItalic());
        EXPECT_EQ(fa.fontUnderline(), fb.fontUnderline());
        EXPECT_EQ(fa.fontStrikeOut(), fb.fontStrikeOut());
        EXPECT_EQ(fa.verticalAlignment(), fb.verticalAlignment());
        EXPECT_EQ(fa.foreground(), fb.foreground());
        EXPECT_EQ(fa.background(), fb.background());
        EXPECT_EQ(fa.anchorHref(), fb.anchorHref());
        EXPECT_EQ(fa.isImageFormat(), fb.isImageFormat());
        if (fa.isImageFormat()) {
            EXPECT_EQ(fa.toImageFormat().width(), fb.toImageFormat().width());
            EXPECT_EQ(fa.toImageFormat().height(), fb.toImageFormat().height());
            // Each picture is looked up in its own document by its own name, because the names
            // need not agree after a round trip. One pixel is enough for the single-coloured test
            // pictures.
            const auto bilde = [](const QTextDocument& d, const QTextCharFormat& f) {
                return d.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()))
                    .value<QImage>();
            };
            EXPECT_EQ(bilde(a, fa).pixelColor(0, 0), bilde(b, fb).pixelColor(0, 0));
        }
    }
    // The loop below checks only x for validity, so the counts must agree before y can be stepped
    // along with it.
    ASSERT_EQ(a.blockCount(), b.blockCount());
    for (QTextBlock x = a.firstBlock(), y = b.firstBlock(); x.isValid(); x = x.next(), y = y.next()) {
        EXPECT_EQ(x.blockFormat().alignment(), y.blockFormat().alignment());
        EXPECT_EQ(x.blockFormat().leftMargin(), y.blockFormat().leftMargin());
        EXPECT_EQ(x.blockFormat().rightMargin(), y.blockFormat().rightMargin());
        EXPECT_EQ(x.blockFormat().textIndent(), y.blockFormat().textIndent());
        EXPECT_EQ(x.isVisible(), y.isVisible()) << x.text().toStdString();
    }
}

TEST(RtfWriter, RoundTripKeepsTheDocument)
{
    // Both sides have been through the reader, so this shows what the writer loses, not what the
    // reader already left out the first time.
    const Lest forst = Les(Rik());
    const QByteArray skrevet = platform::WriteRtf(*forst.document);
    const Lest igjen = Les(skrevet);
    EXPECT_EQ(igjen.end, RtfEnd::Complete);
    ExpectSameDocument(*forst.document, *igjen.document);
}

TEST(RtfWriter, RoundTripOfEveryCharacterKind)
{
    // Mixes characters that RTF must escape with ones beyond code page 1252, special spaces and
    // hyphens, a line separator, a tab and a character that takes two UTF-16 units. The document
    // is built by hand, so the writer also meets text that carries no formats from the reader.
    const QString alt = QStringLiteral("ASCII {}\\ æøå ÆØÅ € \u00A0\u00AD\u2011 \u2028 \t аб あ \U0001F600");
    QTextDocument document;
    QTextCursor(&document).insertText(alt);
    const Lest igjen = Les(platform::WriteRtf(document));
    EXPECT_EQ(igjen.text, alt);
}

TEST(RtfWriter, WritesOnlyTheRange)
{
    const Lest forst = Les(Rtf("Første avsnitt\\par {\\b Andre} avsnitt\\par Tredje"));
    // The ø in the source is two UTF-8 bytes, which the reader takes as two characters of code
    // page 1252. "avsnitt" therefore starts at 8, the paragraph break is at 15 and "Andre" fills
    // 16 to 20, so the range up to 21 is 13 characters long.
    const int fra = 8;
    const int til = 21;
    const Lest del = Les(platform::WriteRtf(*forst.document, fra, til));
    EXPECT_EQ(del.text, forst.text.mid(fra, til - fra));
    EXPECT_EQ(del.text, "avsnitt\nAndre");
    // "avsnitt" and its break take 0 to 7 in the new document, so 8 is the A, whose bold began
    // inside the range.
    EXPECT_EQ(FormatAt(*del.document, 8).fontWeight(), QFont::Bold);
}

TEST(RtfWriter, HiddenParagraphsStayHidden)
{
    const Lest forst = Les(Rtf("{\\v #Tittel#}\\par Synlig {\\b fet}\\par {\\v \\{Ord\\{7\\}}\\par Mer"));
    const Lest igjen = Les(platform::WriteRtf(*forst.document));
    ExpectSameDocument(*forst.document, *igjen.document);
    EXPECT_EQ(ShownText(*igjen.document), "Synlig fet\nMer");
}

// A range handed to ShownCopy, where -1 as the end means the document's end, and the text expected
// to remain. The positions count hidden text too.
struct KopiCase {
    const char* name;
    int from, to;
    QString shown;
};

// The copy that is printed holds what the page shows of the range, in its formats.
class RtfVistKopi : public ::testing::TestWithParam<KopiCase> {};

TEST_P(RtfVistKopi, LeavesHiddenParagraphsOut)
{
    const KopiCase& c = GetParam();
    // "#T#\nEn {\b to}\n{O{7}\nTre\n{S{8}"
    const Lest lest =
        Les(Rtf("{\\v #T#}\\par En {\\b to}\\par {\\v \\{O\\{7\\}}\\par Tre\\par {\\v \\{S\\{8\\}}"));
    const std::unique_ptr<QTextDocument> kopi = platform::ShownCopy(*lest.document, c.from, c.to);
    EXPECT_EQ(platform::DocumentPlainText(*kopi), c.shown);
    // Together with the line above, this demands that hidden paragraphs are gone from the copy and
    // not merely invisible in it.
    EXPECT_EQ(ShownText(*kopi), c.shown);
    // The bold word is not in all the ranges; indexOf then gives -1 and the format check is passed
    // over.
    const int to = int(c.shown.indexOf(QStringLiteral("to")));
    if (to >= 0) {
        EXPECT_EQ(FormatAt(*kopi, to).fontWeight(), QFont::Bold);
    }
}

// The hidden #T# is at 0 to 2, "En to" at 4 to 8, {O{7} at 10 to 14 and "Tre" at 16 to 18. The
// range 7 to 18 thus runs from the t in "to" up to, but not including, the e in "Tre", and loses
// the hidden paragraph with one break. For the whole document, the hidden last paragraph leaves no
// empty line behind.
const KopiCase kKopi[] = {
    {"the whole document", 0, -1, "En to\nTre"},
    {"a range over a hidden paragraph", 7, 18, "to\nTr"},
    {"a range within a shown paragraph", 4, 6, "En"},
    {"a range inside a hidden paragraph", 1, 3, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfVistKopi, ::testing::ValuesIn(kKopi),
                         [](const auto& info) { return CaseName(info.param.name); });

} // namespace
