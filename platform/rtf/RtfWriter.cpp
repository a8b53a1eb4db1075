/*
 * Turns a range of a QTextDocument into RTF bytes. WriteRtf clamps the two positions and hands
 * them to a Writer, which walks the paragraphs, then the fragments in each, appending to one body
 * buffer. A font or colour gets its table index when a fragment first uses it, so the tables are
 * complete only after the walk, and the header is put together last. The buffer and tables are
 * never reset, so a Writer serves for one write() call.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/text/Format.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace platform {

namespace {

QByteArray Number(qint64 value)
{
    return QByteArray::number(value);
}

// Rounds to whole pixels before scaling, so 10.4 pixels becomes 10 * TwipsPerPixel and a reader
// dividing by the same constant gets 10 back.
QByteArray Twips(qreal pixels)
{
    return Number(qRound(pixels) * TwipsPerPixel);
}

// Writes one document range; the font and colour tables fill while the body is written
// and are put in front of it at the end.
class Writer {
public:
    Writer(const QTextDocument& document, int from, int to) : document_(document), from_(from), to_(to) {}

    QByteArray write()
    {
        // findBlock gives the paragraph around from_, which may start before it. A paragraph
        // starting exactly at to_ is left out: with "ab" at 0 and "cd" at 3, a range of 0 to 3
        // writes "ab" and its paragraph end.
        for (QTextBlock block = document_.findBlock(from_); block.isValid() && block.position() < to_;
             block = block.next())
            writeBlock(block);
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\n{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            rtf += "{\\f" + Number(i) + "\\fnil\\fcharset0 ";
            appendText(rtf, fonts_[i]);
            rtf += ";}";
        }
        // The lone semicolon is the empty entry 0, so colours_[0] becomes entry 1, as colourIndex
        // counts.
        rtf += "}\n{\\colortbl;";
        for (const QColor& colour : colours_)
            rtf += "\\red" + Number(colour.red()) + "\\green" + Number(colour.green()) + "\\blue" +
                   Number(colour.blue()) + ';';
        rtf += "}\n";
        return rtf + body_ + "}\n";
    }

private:
    void writeBlock(const QTextBlock& block)
    {
        writeParagraphFormat(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the fragment to the range: one at 10 with length 5, in a range of 12 to 14,
            // gives offset 2 and length 2.
            const int start = std::max(fragment.position(), from_);
            const int end = std::min(fragment.position() + fragment.length(), to_);
            if (start < end)
                writeFragment(fragment, start - fragment.position(), end - start, !block.isVisible());
        }
        // The paragraph end belongs to the range when the range goes past it.
        if (block.position() + block.length() - 1 < to_ && block.next().isValid())
            body_ += "\\par\n";
    }

    void writeParagraphFormat(const QTextBlockFormat& format)
    {
        // \pard resets the paragraph properties, so left alignment and zero lengths need no word
        // of their own.
        body_ += "\\pard";
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter)
            body_ += "\\qc";
        else if (alignment & Qt::AlignRight)
            body_ += "\\qr";
        else if (alignment & Qt::AlignJustify)
            body_ += "\\qj";
        const std::pair<const char*, qreal> lengths[] = {{"\\li", format.leftMargin()},
                                                         {"\\ri", format.rightMargin()},
                                                         {"\\fi", format.textIndent()},
                                                         {"\\sb", format.topMargin()},
                                                         {"\\sa", format.bottomMargin()}};
        // Tests the rounded value, as Twips does, so 0.4 pixels writes nothing instead of a zero
        // length.
        for (const auto& [word, pixels] : lengths)
            if (qRound(pixels) != 0)
                body_ += word + Twips(pixels);
        body_ += ' ';
    }

    // The braces around each fragment confine its character properties, so writeCharFormat writes
    // just what is switched on and nothing has to be switched off. For a link, that group sits
    // inside the field's result group, and the last two braces close the result and the field.
    void writeFragment(const QTextFragment& fragment, int offset, int length, bool hidden)
    {
        const QTextCharFormat format = fragment.charFormat();
        const QString text = fragment.text().mid(offset, length);
        const bool link = format.isAnchor() && !format.anchorHref().isEmpty();
        if (link) {
            body_ += "{\\field{\\*\\fldinst{HYPERLINK \"";
            appendText(body_, format.anchorHref());
            body_ += "\"}}{\\fldrslt";
        }
        body_ += '{';
        writeCharFormat(format, hidden);
        // Neighbouring pictures of equal format can share a fragment, with one placeholder
        // character each, so the picture is written once per character.
        if (format.isImageFormat())
            for (qsizetype i = 0; i < text.size(); ++i)
                writePicture(format.toImageFormat());
        else
            appendText(body_, text);
        body_ += '}';
        if (link)
            body_ += "}}";
    }

    // Hiding comes from the paragraph's visibility, not from the character format, so each
    // fragment of a hidden paragraph gets \v.
    void writeCharFormat(const QTextCharFormat& format, bool hidden)
    {
        const qsizetype start = body_.size();
        const QString family = format.fontFamilies().toStringList().value(0);
        if (!family.isEmpty())
            body_ += "\\f" + Number(fontIndex(family));
        // \fs counts half points: 10.5 pt becomes \fs21. A size that is not set reads as 0 and is
        // left out.
        if (format.fontPointSize() > 0)
            body_ += "\\fs" + Number(qRound(format.fontPointSize() * 2));
        if (format.fontWeight() > QFont::Normal)
            body_ += "\\b";
        if (format.fontItalic())
            body_ += "\\i";
        if (format.fontUnderline())
            body_ += "\\ul";
        if (format.fontStrikeOut())
            body_ += "\\strike";
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            body_ += "\\super";
        else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            body_ += "\\sub";
        if (format.foreground().style() != Qt::NoBrush)
            body_ += "\\cf" + Number(colourIndex(format.foreground().color()));
        if (format.background().style() != Qt::NoBrush)
            body_ += "\\highlight" + Number(colourIndex(format.background().color()));
        if (hidden)
            body_ += "\\v";
        // The blank ends the last control word; with none written it would be text.
        if (body_.size() > start)
            body_ += ' ';
    }

    void writePicture(const QTextImageFormat& format)
    {
        const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image = resource.value<QPixmap>().toImage();
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The goal sizes carry the displayed size in twips, while \picw and \pich carry the
        // bitmap's own pixels; an unset size falls back to the latter.
        const qreal width = format.width() > 0 ? format.width() : image.width();
        const qreal height = format.height() > 0 ? format.height() : image.height();
        body_ += "{\\pict\\pngblip\\picw" + Number(image.width()) + "\\pich" + Number(image.height()) +
                 "\\picwgoal" + Twips(width) + "\\pichgoal" + Twips(height) + '\n';
        const QByteArray hex = png.toHex();
        // Breaks the hex digits into lines of 128, or 64 bytes; 300 digits give lines of 128, 128
        // and 44.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            body_ += hex.mid(i, 128) + '\n';
        body_ += '}';
    }

    int fontIndex(const QString& family)
    {
        qsizetype index = fonts_.indexOf(family);
        if (index < 0) {
            fonts_.append(family);
            index = fonts_.size() - 1;
        }
        return int(index);
    }

    // Colour table entries count from 1: entry 0 is the automatic colour.
    int colourIndex(const QColor& colour)
    {
        // Comparing by rgb() ignores alpha and the colour model, so an opaque and a
        // half-transparent red share an entry.
        const QColor rgb = colour.toRgb();
        for (qsizetype i = 0; i < colours_.size(); ++i)
            if (colours_[i].rgb() == rgb.rgb())
                return int(i) + 1;
        colours_.append(rgb);
        return int(colours_.size());
    }

    // Serves both the body and the font names in the header, hence the buffer as a parameter. The
    // blank after \tab and \line ends the word and is not text; symbols such as \~ need none.
    static void appendText(QByteArray& out, const QString& text)
    {
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            switch (c) {
            case u'\\':
            case u'{':
            case u'}':
                out += '\\';
                out += char(c);
                continue;
            case u'\t':
                out += "\\tab ";
                continue;
            case 0x2028:
                out += "\\line ";
                continue;
            case 0x00A0:
                out += "\\~";
                continue;
            case 0x00AD:
                out += "\\-";
                continue;
            case 0x2011:
                out += "\\_";
                continue;
            default:
                break;
            }
            if (c >= 0x20 && c < 0x80) {
                out += char(c);
            } else if (c >= 0xA0 && c <= 0xFF) {
                out += "\\'" + QByteArray::number(c, 16).rightJustified(2, '0');
            } else if (c >= 0x20) {
                // Signed 16-bit, as the format has it, with "?" for readers without Unicode.
                out += "\\u" + Number(c > 32767 ? int(c) - 65536 : int(c)) + '?';
            }
        }
    }

    const QTextDocument& document_;
    const int from_;
    const int to_;
    // Append-only while the body is written, because body_ already holds indexes into both lists.
    QStringList fonts_;
    QList<QColor> colours_;
    QByteArray body_;
};

} // namespace

// characterCount includes the final paragraph separator, so the last valid position is one less. A
// `to` below zero means the end, and one before `from` is raised to it, giving an empty range: 8
// and 3 become 8 and 8.
QByteArray WriteRtf(const QTextDocument& document, int from, int to)
{
    const int end = document.characterCount() - 1;
    from = std::clamp(from, 0, end);
    to = to < 0 ? end : std::clamp(to, from, end);
    return Writer(document, from, to).write();
}

} // namespace platform
