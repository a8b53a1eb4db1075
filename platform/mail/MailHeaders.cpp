/*
 * Tests addresses and builds header values from typed text. Printable ASCII stays readable, up to
 * a length limit for free text and names; the rest goes through EncodedWords, where line breaks
 * and other control characters vanish into base64. Addresses are never encoded: FormatMailbox
 * inserts them as given, so they must have passed IsHarmlessAddress before.
 */
#include "platform/mail/MailHeaders.h"

#include "platform/files/PathCodec.h"
#include "platform/text/DataText.h"

#include <QRegularExpression>

namespace platform {

namespace {

// Encoded words hold at most 75 characters: 45 bytes of UTF-8 make 60 of base64.
constexpr qsizetype kWordBytes = 45;
constexpr qsizetype kPlainLimit = 900;

bool IsPrintableAscii(const QString& text)
{
    // An empty text passes, so an empty subject stays an empty plain value.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

QList<QByteArray> EncodedWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character, so each word decodes to whole UTF-8
        // characters by itself.
        const qsizetype length = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray character = text.mid(i, length).toUtf8();
        // The word is closed before it would overflow: with 44 bytes collected, a two-byte "å"
        // starts the next word. A full word has 60 characters of base64 and 12 of frame, 72 in
        // all.
        if (bytes.size() + character.size() > kWordBytes) {
            words.append("=?UTF-8?B?" + bytes.toBase64() + "?=");
            bytes.clear();
        }
        bytes += character;
        i += length;
    }
    if (!bytes.isEmpty())
        words.append("=?UTF-8?B?" + bytes.toBase64() + "?=");
    return words;
}

} // namespace

bool IsValidEmailAddress(const QString& address)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*@)"
        R"((([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,}|\[\d{1,3}(\.\d{1,3}){3}\])$)"));
    return address.size() <= 254 && pattern.match(address).hasMatch();
}

bool IsHarmlessAddress(const QString& address)
{
    return !address.isEmpty() && std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("<>,\"").contains(c);
    });
}

QStringList SplitMailList(const QString& list, const QString& separator)
{
    QStringList parts;
    for (const QString& part : list.split(separator.isEmpty() ? QStringLiteral(";") : separator)) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts;
}

QByteArray EncodeHeaderText(const QString& text)
{
    // A typed "=?" is encoded too, since a mail reader could otherwise take it for the start of an
    // encoded word.
    if (IsPrintableAscii(text) && text.size() <= kPlainLimit && !text.contains(QStringLiteral("=?")))
        return text.toLatin1();
    return EncodedWords(text).join("\r\n ");
}

QByteArray FormatMailbox(const QString& name, const QString& address)
{
    const QByteArray bare = address.toUtf8();
    if (name.trimmed().isEmpty())
        return bare;
    if (IsPrintableAscii(name) && name.size() <= kPlainLimit) {
        QByteArray quoted = name.toLatin1();
        // Backslashes are doubled first; the other way round, the backslashes put before the
        // quotes would be doubled as well.
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return '"' + quoted + "\" <" + bare + '>';
    }
    return EncodedWords(name).join("\r\n ") + " <" + bare + '>';
}

QByteArray JoinMailboxes(const QList<QByteArray>& mailboxes)
{
    return mailboxes.join(",\r\n ");
}

QByteArray AttachmentDisposition(const QString& fileName)
{
    const QString name = DecodeDataTextLine(EncodeFileName(fileName));
    const QByteArray shown = IsPrintableAscii(name)
                                 ? QByteArray(name.toLatin1()).replace('\\', "\\\\").replace('"', "\\\"")
                                 : EncodedWords(name).join(' ');
    QByteArray disposition = "Content-Disposition: attachment; filename=\"" + shown + '"';
    // A name such as "å.txt" is given twice: as encoded words in filename, and as
    // filename*=UTF-8''%C3%A5.txt for readers that know the extended form.
    if (!IsPrintableAscii(name))
        disposition += ";\r\n filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
    return disposition;
}

} // namespace platform
