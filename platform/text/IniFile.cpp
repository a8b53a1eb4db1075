/*
 * Reads an INI file once, in the constructor, into a flat table keyed by section and key; later
 * lookups use only that table and do not see changes on disk. A file that cannot be read leaves
 * the table empty, so lookups give their defaults.
 */
#include "platform/text/IniFile.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"

#include <QStringDecoder>

namespace platform {

namespace {

constexpr int BufferCharacters = 1024;

QString Key(const QString& section, const QString& key)
{
    // File lines are split at the line feed, so no name read from them contains it and two
    // different pairs cannot join into one key.
    return section.trimmed().toCaseFolded() + QLatin1Char('\n') + key.trimmed().toCaseFolded();
}

QString Text(const QByteArray& bytes)
{
    // Tried first because it detects foreign bytes, which a single-byte code page mostly cannot.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    return windows.isValid() ? QString(windows.decode(bytes)) : QString::fromLatin1(bytes);
}

QString UnquotedValue(const QString& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const VbError&) {
        return;
    }
    QString section;
    bool inSection = false;
    for (QString line : Text(bytes).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            inSection = end > 0;
            section = inSection ? line.mid(1, end - 1) : QString();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSection || equals <= 0)
            continue;
        const QString key = Key(section, line.left(equals));
        // The first of several equal keys wins.
        if (!values_.contains(key))
            values_.insert(key, UnquotedValue(line.mid(equals + 1).trimmed()));
    }
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    // An empty value counts as missing; long ones are cut to 1023 characters.
    const QString found = values_.value(Key(section, key)).left(BufferCharacters - 1);
    return found.isEmpty() ? defaultValue : found;
}

} // namespace platform
