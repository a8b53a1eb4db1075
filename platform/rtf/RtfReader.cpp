#include "platform/rtf/RtfReader.h"

#include "platform/text/Format.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace platform {

namespace {

int TwipsToDocumentPixels(int twips)
{
    return twips / TwipsPerPixel;
}

QTextCharFormat CharFormat(const RtfCharFormat& f)
{
    QTextCharFormat format;
    if (!f.family.isEmpty())
        format.setFontFamilies({f.family});
    format.setFontPointSize(f.halfPoints / 2.0);
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic);
    format.setFontUnderline(f.underline);
    format.setFontStrikeOut(f.strike);
    if (f.vertical != 0)
        format.setVerticalAlignment(f.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
    if (f.foreground.isValid())
        format.setForeground(f.foreground);
    if (f.background.isValid())
        format.setBackground(f.background);
    if (!f.href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(f.href);
    }
    return format;
}

QTextBlockFormat BlockFormat(const RtfParaFormat& p)
{
    QTextBlockFormat format;
    switch (p.alignment) {
    case RtfParaFormat::Left:
        format.setAlignment(Qt::AlignLeft);
        break;
    case RtfParaFormat::Center:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case RtfParaFormat::Right:
        format.setAlignment(Qt::AlignRight);
        break;
    case RtfParaFormat::Justify:
        format.setAlignment(Qt::AlignJustify);
        break;
    }
    format.setLeftMargin(TwipsToDocumentPixels(p.leftIndent));
    format.setRightMargin(TwipsToDocumentPixels(p.rightIndent));
    format.setTextIndent(TwipsToDocumentPixels(p.firstIndent));
    // A hanging first line has a tab stop where the other lines begin, so a bullet and
    // its tab line the text up with the lines below.
    if (p.firstIndent < 0)
        format.setTabPositions(
            {QTextOption::Tab(-TwipsToDocumentPixels(p.firstIndent), QTextOption::LeftTab)});
    format.setTopMargin(TwipsToDocumentPixels(p.spaceBefore));
    format.setBottomMargin(TwipsToDocumentPixels(p.spaceAfter));
    return format;
}

// Builds the document through one cursor at its end.
class DocumentSink : public RtfSink {
public:
    explicit DocumentSink(QTextDocument& document) : document_(document), cursor_(&document) {}

    void text(const QString& run, const RtfCharFormat& format) override
    {
        cursor_.insertText(run, charFormat(format));
        holds(format);
    }

    void paragraph(const RtfParaFormat& format) override
    {
        cursor_.setBlockFormat(BlockFormat(format));
        hideIfAllHidden();
        cursor_.insertBlock();
    }

    // A picture that does not decode still takes its place, as an empty picture of its
    // size, so that positions stay those of the plain text.
    void picture(const QByteArray& data, int width, int height, const RtfCharFormat& format) override
    {
        QImage image = QImage::fromData(data);
        if (image.isNull()) {
            image = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        const QString name = QStringLiteral("rtfbilde:%1").arg(++pictures_);
        document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat picture;
        picture.merge(charFormat(format));
        picture.setName(name);
        picture.setWidth(width > 0 ? width : image.width());
        picture.setHeight(height > 0 ? height : image.height());
        cursor_.insertImage(picture);
        holds(format);
    }

    void finish(const RtfParaFormat& format) override
    {
        cursor_.setBlockFormat(BlockFormat(format));
        hideIfAllHidden();
    }

private:
    void holds(const RtfCharFormat& format)
    {
        content_ = true;
        shown_ = shown_ || !format.hidden;
    }

    // The viewer hides whole paragraphs only: a paragraph that holds nothing but hidden text
    // keeps its text (positions and finds still see it) and takes no room on the page. Qt puts
    // below a paragraph the space the next laid-out paragraph asks for below the one before it,
    // hidden ones too: a hidden paragraph asks for the space of the paragraph before it.
    void hideIfAllHidden()
    {
        QTextBlock block = cursor_.block();
        if (content_ && !shown_) {
            QTextBlockFormat format = block.blockFormat();
            format.setTopMargin(0);
            format.setBottomMargin(block.previous().isValid() ? block.previous().blockFormat().bottomMargin()
                                                              : 0);
            cursor_.setBlockFormat(format);
            block.setVisible(false);
            document_.markContentsDirty(block.position(), block.length());
        }
        content_ = false;
        shown_ = false;
    }

    const QTextCharFormat& charFormat(const RtfCharFormat& format)
    {
        if (!(format == lastRtf_) || !haveLast_) {
            lastRtf_ = format;
            last_ = CharFormat(format);
            haveLast_ = true;
        }
        return last_;
    }

    QTextDocument& document_;
    QTextCursor cursor_;
    RtfCharFormat lastRtf_;
    QTextCharFormat last_;
    bool haveLast_ = false;
    int pictures_ = 0;
    bool content_ = false;
    bool shown_ = false;
};

class PlainTextSink : public RtfSink {
public:
    void text(const QString& run, const RtfCharFormat&) override { text_ += run; }
    void paragraph(const RtfParaFormat&) override { text_ += u'\n'; }
    void picture(const QByteArray&, int, int, const RtfCharFormat&) override
    {
        text_ += QChar(QChar::ObjectReplacementCharacter);
    }
    void finish(const RtfParaFormat&) override {}

    QString text_;
};

} // namespace

RtfEnd ReadRtf(const QByteArray& rtf, QTextDocument& document)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    DocumentSink sink(document);
    const RtfEnd end = RtfParser(sink).parse(rtf);
    document.setUndoRedoEnabled(undo);
    return end;
}

QString RtfPlainText(const QByteArray& rtf, RtfEnd* end)
{
    PlainTextSink sink;
    const RtfEnd result = RtfParser(sink).parse(rtf);
    if (end != nullptr)
        *end = result;
    return sink.text_;
}

QString DocumentPlainText(const QTextDocument& document)
{
    QString text = document.toRawText();
    text.replace(QChar(QChar::ParagraphSeparator), u'\n');
    return text;
}

namespace {

// Takes a paragraph out whole, with one of the paragraph ends beside it.
void RemoveBlock(QTextCursor& cursor)
{
    cursor.removeSelectedText();
    if (cursor.block().previous().isValid()) {
        cursor.deletePreviousChar();
    } else if (cursor.block().next().isValid()) {
        const QTextBlockFormat next = cursor.block().next().blockFormat();
        cursor.deleteChar();
        cursor.setBlockFormat(next);
    }
}

} // namespace

std::unique_ptr<QTextDocument> ShownCopy(const QTextDocument& document, int from, int to)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    const int end = copy->characterCount() - 1;
    // Cursors follow the edits, so the range and the hidden paragraphs are marked first.
    QTextCursor start(copy.get());
    start.setPosition(std::clamp(from, 0, end));
    QTextCursor stop(copy.get());
    stop.setPosition(to < 0 ? end : std::clamp(to, 0, end));
    QList<QTextCursor> hidden;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.isVisible())
            continue;
        QTextCursor cursor(copy.get());
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        hidden.append(cursor);
    }
    for (QTextCursor& cursor : hidden)
        RemoveBlock(cursor);
    start.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    stop.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    stop.removeSelectedText();
    start.removeSelectedText();
    return copy;
}

} // namespace platform
