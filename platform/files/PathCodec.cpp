#include "platform/files/PathCodec.h"

namespace platform {

namespace {

constexpr char16_t EscapeBase = 0xDC00;
constexpr char16_t ReplacementMark = 0xFFFD;

// An escaped byte is a low surrogate U+DC80-U+DCFF that is not the second half of a pair.
bool IsEscapeAt(QStringView name, qsizetype i)
{
    const char16_t unit = name[i].unicode();
    return unit >= 0xDC80 && unit <= 0xDCFF && (i == 0 || !name[i - 1].isHighSurrogate());
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
int ValidSequenceLength(const unsigned char* at, qsizetype left)
{
    const unsigned char lead = at[0];
    int length;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    char32_t code = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(at[i]))
            return 0;
        code = (code << 6) | (at[i] & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool IsAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// How many of the bytes from the start are valid UTF-8.
qsizetype ValidUtf8Length(const unsigned char* data, qsizetype size)
{
    qsizetype i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = ValidSequenceLength(data + i, size - i);
        if (length == 0)
            break;
        i += length;
    }
    return i;
}

} // namespace

QString DecodeFileName(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = ValidUtf8Length(data, size);
    // Most names beyond ASCII are whole UTF-8: converted in one go.
    if (i == size)
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(size);
    qsizetype runStart = 0;
    while (true) {
        if (i > runStart)
            text += QString::fromUtf8(reinterpret_cast<const char*>(data + runStart), i - runStart);
        if (i == size)
            return text;
        // A byte that starts no valid sequence stands for itself.
        text += QChar(char16_t(EscapeBase + data[i]));
        runStart = i + 1;
        i = runStart + ValidUtf8Length(data + runStart, size - runStart);
    }
}

QByteArray EncodeFileName(QStringView name)
{
    if (!HasEscapedBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsEscapeAt(name, i))
            continue;
        bytes += name.mid(runStart, i - runStart).toUtf8();
        bytes += char(name[i].unicode() - EscapeBase);
        runStart = i + 1;
    }
    bytes += name.mid(runStart).toUtf8();
    return bytes;
}

bool HasEscapedBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsEscapeAt(name, i))
            return true;
    }
    return false;
}

QString DisplayName(QStringView name)
{
    QString shown = name.toString();
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsEscapeAt(name, i))
            shown[i] = QChar(ReplacementMark);
    }
    return shown;
}

QString DisplayNameLines(const QStringList& names)
{
    QStringList shown;
    shown.reserve(names.size());
    for (const QString& name : names)
        shown.append(DisplayName(name));
    return shown.join(u'\n');
}

} // namespace platform
