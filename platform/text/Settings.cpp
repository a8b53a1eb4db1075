#include "platform/text/Settings.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <QHash>
#include <functional>
#include <mutex>
#include <optional>

namespace platform {

namespace {

// How long a writer waits for another process that holds the file's lock.
constexpr int kLockWaitMs = 10000;

// The file's own escapes, so that any text survives a line-based INI file:
//   \\ backslash   \n line feed   \r carriage return   \t tab   \s space
//   \uHHHH any other character (control characters, other white space, and the half of a
//          surrogate pair that stands alone, as a file name's bytes that are not UTF-8 do)
//   \ followed by any other character: that character (\= \[ \; \# \])
// Spaces and tabs are escaped only at the ends of a text, where a reader trims.
// Keys escape "=" and a leading "[", ";" or "#"; section names escape "]".
enum class TextRole { Section, Key, Value };

bool NeedsPlainEscape(QChar c, TextRole role, bool atStart)
{
    if (c == u'\\')
        return true;
    if (role == TextRole::Key)
        return c == u'=' || (atStart && (c == u'[' || c == u';' || c == u'#'));
    return role == TextRole::Section && c == u']';
}

QString EscapedChar(QChar c, TextRole role, bool atEdge, bool atStart)
{
    if (c == u'\n')
        return QStringLiteral("\\n");
    if (c == u'\r')
        return QStringLiteral("\\r");
    if (c == u'\t')
        return atEdge ? QStringLiteral("\\t") : QString(c);
    if (c == u' ')
        return atEdge ? QStringLiteral("\\s") : QString(c);
    if (NeedsPlainEscape(c, role, atStart))
        return QString(u'\\') + c;
    if (c.category() == QChar::Other_Control || (atEdge && c.isSpace()))
        return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    return QString(c);
}

// A surrogate that is not half of a pair: UTF-8 cannot carry it.
bool IsLoneSurrogate(const QString& text, qsizetype i)
{
    if (text[i].isHighSurrogate())
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    return text[i].isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate());
}

QString Escape(const QString& text, TextRole role)
{
    QString escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsLoneSurrogate(text, i))
            escaped += QStringLiteral("\\u%1").arg(text[i].unicode(), 4, 16, QChar(u'0'));
        else
            escaped += EscapedChar(text[i], role, i == 0 || i == text.size() - 1, i == 0);
    }
    return escaped;
}

// Reads one escape at text[i] (the character after the backslash); returns the
// character and moves i to the escape's last character.
QChar UnescapedChar(QStringView text, qsizetype& i)
{
    switch (text[i].unicode()) {
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    case u's':
        return u' ';
    case u'u': {
        bool ok = false;
        const ushort code = i + 4 < text.size() ? text.mid(i + 1, 4).toUShort(&ok, 16) : 0;
        if (!ok)
            return u'u';
        i += 4;
        return QChar(code);
    }
    default:
        return text[i];
    }
}

QString Unescape(QStringView text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size())
            plain += UnescapedChar(text, ++i);
        else
            plain += text[i];
    }
    return plain;
}

// The position of the first "=" that is not escaped, or -1.
qsizetype EntrySeparator(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u'=')
            return i;
    }
    return -1;
}

// One line of the file. Lines that are neither a section head nor an entry (blank
// lines, comments, damage) are kept byte for byte and written back unchanged.
struct IniLine {
    enum class Kind { Other, Section, Entry };
    Kind kind = Kind::Other;
    QByteArray raw;
    QString section; // the case-folded name of the section the line belongs to
    QString name;    // a section head's name or an entry's key, as spelt in the file
    QString value;
};

QString Folded(const QString& name)
{
    return name.toCaseFolded();
}

// A byte-order mark may open the file and is no part of its first line; anywhere else
// U+FEFF is a character like any other (a key may start with it).
IniLine ParseLine(const QByteArray& raw, const QString& currentSection, bool firstLine)
{
    IniLine line{IniLine::Kind::Other, raw, currentSection, {}, {}};
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray body = firstLine && raw.startsWith(bom) ? raw.mid(bom.size()) : raw;
    const QString text = DecodeDataTextLine(body.endsWith('\r') ? body.chopped(1) : body).trimmed();
    if (text.startsWith(u'[') && text.endsWith(u']') && text.size() >= 2) {
        line.kind = IniLine::Kind::Section;
        line.name = Unescape(QStringView(text).mid(1, text.size() - 2).trimmed());
        line.section = Folded(line.name);
        return line;
    }
    if (text.startsWith(u';') || text.startsWith(u'#'))
        return line;
    const qsizetype separator = EntrySeparator(text);
    const QStringView key = QStringView(text).left(separator).trimmed();
    if (separator < 0 || key.isEmpty())
        return line;
    line.kind = IniLine::Kind::Entry;
    line.name = Unescape(key);
    line.value = Unescape(QStringView(text).mid(separator + 1).trimmed());
    return line;
}

QByteArray EntryBytes(const QString& key, const QString& value)
{
    return (Escape(key, TextRole::Key) + u'=' + Escape(value, TextRole::Value)).toUtf8();
}

// The settings file as lines. Where a damaged file repeats a section or a key, the
// first entry in file order is the one read and changed.
class IniDocument {
public:
    static IniDocument parse(const QByteArray& bytes);
    QByteArray bytes() const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    QList<QPair<QString, QString>> entries(const QString& section) const;
    // Each returns true when the document changed.
    bool set(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

private:
    qsizetype find(const QString& section, const QString& key) const;
    qsizetype endOfSection(const QString& foldedSection) const;
    bool removeLinesIf(const std::function<bool(const IniLine&)>& test);

    QList<IniLine> lines_;
};

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument document;
    QList<QByteArray> raws = bytes.split('\n');
    if (!raws.isEmpty() && raws.last().isEmpty())
        raws.removeLast();
    QString section;
    for (const QByteArray& raw : raws) {
        document.lines_.append(ParseLine(raw, section, document.lines_.isEmpty()));
        section = document.lines_.last().section;
    }
    return document;
}

QByteArray IniDocument::bytes() const
{
    QByteArray bytes;
    for (const IniLine& line : lines_)
        bytes += line.raw + '\n';
    return bytes;
}

qsizetype IniDocument::find(const QString& section, const QString& key) const
{
    const QString foldedSection = Folded(section);
    const QString foldedKey = Folded(key);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const IniLine& line = lines_[i];
        if (line.kind == IniLine::Kind::Entry && line.section == foldedSection &&
            Folded(line.name) == foldedKey)
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const qsizetype index = find(section, key);
    return index < 0 ? std::nullopt : std::optional<QString>(lines_[index].value);
}

QList<QPair<QString, QString>> IniDocument::entries(const QString& section) const
{
    const QString foldedSection = Folded(section);
    QList<QPair<QString, QString>> entries;
    QStringList seen;
    for (const IniLine& line : lines_) {
        if (line.kind != IniLine::Kind::Entry || line.section != foldedSection ||
            seen.contains(Folded(line.name)))
            continue;
        seen.append(Folded(line.name));
        entries.append({line.name, line.value});
    }
    return entries;
}

// Where a new entry of the section goes: after its last entry (or its head), so that
// blank lines and comments that close the section stay below it; -1 when it is absent.
qsizetype IniDocument::endOfSection(const QString& foldedSection) const
{
    qsizetype end = -1;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const IniLine& line = lines_[i];
        if (line.section == foldedSection && line.kind != IniLine::Kind::Other) {
            if (line.kind == IniLine::Kind::Section && end >= 0)
                break;
            end = i + 1;
        }
    }
    return end;
}

bool IniDocument::set(const QString& section, const QString& key, const QString& value)
{
    const qsizetype index = find(section, key);
    if (index >= 0) {
        IniLine& line = lines_[index];
        if (line.value == value)
            return false;
        line.value = value;
        line.raw = EntryBytes(line.name, value);
        return true;
    }
    const QString foldedSection = Folded(section);
    const IniLine entry{IniLine::Kind::Entry, EntryBytes(key, value), foldedSection, key, value};
    const qsizetype end = endOfSection(foldedSection);
    if (end >= 0) {
        lines_.insert(end, entry);
        return true;
    }
    if (!lines_.isEmpty() && !lines_.last().raw.trimmed().isEmpty())
        lines_.append(IniLine{IniLine::Kind::Other, {}, lines_.last().section, {}, {}});
    const QByteArray head = '[' + Escape(section, TextRole::Section).toUtf8() + ']';
    lines_.append(IniLine{IniLine::Kind::Section, head, foldedSection, section, {}});
    lines_.append(entry);
    return true;
}

bool IniDocument::removeLinesIf(const std::function<bool(const IniLine&)>& test)
{
    return lines_.removeIf(test) > 0;
}

bool IniDocument::removeKey(const QString& section, const QString& key)
{
    const QString foldedSection = Folded(section);
    const QString foldedKey = Folded(key);
    return removeLinesIf([&](const IniLine& line) {
        return line.kind == IniLine::Kind::Entry && line.section == foldedSection &&
               Folded(line.name) == foldedKey;
    });
}

bool IniDocument::removeSection(const QString& section)
{
    const QString foldedSection = Folded(section);
    return removeLinesIf([&](const IniLine& line) { return line.section == foldedSection; });
}

// What a reader sees: the file as it stands, or nothing when it is missing or unreadable. A
// window reads dozens of keys as it opens: the file is read each time, but parsed again only
// when its bytes changed.
IniDocument ReadDocument(const QString& title)
{
    const QString path = SettingsFile(title);
    if (!PathExists(path))
        return {};
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const VbError&) {
        return {};
    }
    static std::mutex mutex;
    static QHash<QString, std::pair<QByteArray, IniDocument>> parsed;
    const std::lock_guard<std::mutex> lock(mutex);
    auto& [keptBytes, document] = parsed[path];
    if (keptBytes != bytes || bytes.isEmpty()) {
        document = IniDocument::parse(bytes);
        keptBytes = bytes;
    }
    return document;
}

// One change made safely with other processes writing the same file: under the file's
// lock the current file is read again, the one change applied, and the file replaced in
// one step. A change that changes nothing writes nothing. What writers killed during their
// write left in the folder goes first, so it does not pile up there.
void ChangeSettings(const QString& title, const std::function<bool(IniDocument&)>& change)
{
    const QString path = SettingsFile(title);
    const QString folder = path.left(path.lastIndexOf(u'/'));
    MakeFolderPath(folder);
    const FileLock lock(path + QStringLiteral(".lock"), kLockWaitMs);
    RemoveAbandonedWriteTemporaries(folder);
    const QByteArray old = PathExists(path) ? ReadWholeFile(path) : QByteArray();
    IniDocument document = IniDocument::parse(old);
    if (change(document))
        WriteFileAtomically(path, document.bytes());
}

// The folder as the environment names it, whatever the bytes of its name.
QString FolderVariable(const char* name)
{
    return DecodeFileName(qgetenv(name));
}

QString ConfigHome()
{
    const QString configured = FolderVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty())
        return configured;
    return FolderVariable("HOME") + QStringLiteral("/.config");
}

} // namespace

QString SettingsFile(const QString& title)
{
    return ConfigHome() + QStringLiteral("/Brisna/") + title + QStringLiteral(".ini");
}

QString GetSetting(const QString& title, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    return ReadDocument(title).value(section, key).value_or(defaultValue);
}

qint64 GetSettingLong(const QString& title, const QString& section, const QString& key, qint64 defaultValue)
{
    bool ok = false;
    const qint64 number = GetSetting(title, section, key).trimmed().toLongLong(&ok, 10);
    return ok ? number : defaultValue;
}

void SaveSetting(const QString& title, const QString& section, const QString& key, const QString& value)
{
    if (title.isEmpty() || section.isEmpty() || key.isEmpty())
        throw VbError(5);
    ChangeSettings(title, [&](IniDocument& document) { return document.set(section, key, value); });
}

void DeleteSetting(const QString& title, const QString& section, const QString& key)
{
    if (!PathExists(SettingsFile(title)))
        return;
    ChangeSettings(title, [&](IniDocument& document) {
        return key.isEmpty() ? document.removeSection(section) : document.removeKey(section, key);
    });
}

QList<QPair<QString, QString>> GetAllSettings(const QString& title, const QString& section)
{
    return ReadDocument(title).entries(section);
}

} // namespace platform
