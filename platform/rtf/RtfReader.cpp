#include "platform/rtf/RtfReader.h"

#include "platform/text/Format.h"

#include <QImage>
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
    }

    void paragraph(const RtfParaFormat& format) override
    {
        cursor_.setBlockFormat(BlockFormat(format));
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
    }

    void finish(const RtfParaFormat& format) override { cursor_.setBlockFormat(BlockFormat(format)); }

private:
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

} // namespace platform
