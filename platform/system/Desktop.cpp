#include "platform/system/Desktop.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/system/Process.h"
#include "platform/text/VbError.h"

#include <QDesktopServices>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <algorithm>

namespace platform {

namespace {

// The groups of a freedesktop key file that the caller asks for, each a map of key to value.
using KeyGroup = QHash<QString, QString>;

// String values may hold \s, \n, \t, \r and \\.
QString UnescapeValue(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar next = value[++i];
        text += next == u's'   ? QChar(u' ')
                : next == u'n' ? QChar(u'\n')
                : next == u't' ? QChar(u'\t')
                : next == u'r' ? QChar(u'\r')
                               : next;
    }
    return text;
}

KeyGroup ReadGroup(const QString& file, const QString& group)
{
    KeyGroup values;
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(file);
    } catch (const VbError&) {
        return values;
    }
    bool inside = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inside = line == u'[' + group + u']';
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (inside && equals > 0)
            values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

QStringList SplitList(const QString& value)
{
    return value.split(u';', Qt::SkipEmptyParts);
}

// The Norwegian name where the entry has one.
QString LocalName(const KeyGroup& values)
{
    for (const char* key : {"Name[nb]", "Name[no]", "Name[nn]", "Name"}) {
        const QString name = values.value(QString::fromLatin1(key));
        if (!name.isEmpty())
            return UnescapeValue(name);
    }
    return {};
}

// The arguments of an Exec line: blanks separate them, double quotes keep blanks inside
// one, and a backslash keeps the next character as it is. Each is paired with whether
// it was quoted, as field codes stand alone only outside quotes.
std::optional<QList<QPair<QString, bool>>> SplitExec(const QString& exec)
{
    QList<QPair<QString, bool>> arguments;
    QString current;
    bool quoted = false, inQuotes = false, started = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'\\' && i + 1 < exec.size()) {
            current += exec[++i];
            started = true;
        } else if (c == u'"') {
            inQuotes = !inQuotes;
            quoted = started = true;
        } else if (c.isSpace() && !inQuotes) {
            if (started)
                arguments.append({current, quoted});
            current.clear();
            quoted = started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (started)
        arguments.append({current, quoted});
    return arguments;
}

// A value as one word of a POSIX shell: single quotes, a quote inside closed, escaped and
// opened again. Nothing stays nothing.
QString ShellQuoted(const QString& value)
{
    if (value.isEmpty())
        return {};
    return u'\'' + QString(value).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// One argument with its field codes replaced; the files it named are noted. A code inside a
// quoted argument has no meaning of its own: such arguments are, in practice, command lines
// for a shell ("sh -c \"cat %f\""), so each value goes in quoted for the shell, and a file
// name holding "$(...)" or "`...`" stays a name instead of becoming a command.
QString ExpandCodes(const QString& argument, bool quoted, const DesktopEntry& entry, const QStringList& files,
                    bool& namedFiles)
{
    const auto value = [quoted](const QString& v) { return quoted ? ShellQuoted(v) : v; };
    QString text;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != u'%' || i + 1 == argument.size()) {
            text += argument[i];
            continue;
        }
        switch (argument[++i].unicode()) {
        case u'%':
            text += u'%';
            break;
        case u'F':
        case u'U':
            namedFiles = true;
            if (quoted) {
                QStringList words;
                for (const QString& file : files)
                    words.append(ShellQuoted(file));
                text += words.join(u' ');
            } else {
                text += files.value(0);
            }
            break;
        case u'f':
        case u'u':
            namedFiles = true;
            text += value(files.value(0));
            break;
        case u'c':
            text += value(entry.name);
            break;
        case u'k':
            text += value(entry.file);
            break;
        default:
            // %i within a word, and the deprecated codes, stand for nothing.
            break;
        }
    }
    return text;
}

QStringList DataFolders()
{
    QStringList folders{DataHomeFolder()};
    const QString dirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
    folders += SplitList(QString(dirs).replace(u':', u';'));
    if (dirs.isEmpty())
        folders += {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return folders;
}

QStringList ConfigFolders()
{
    QString home = PathFromEnvironment("XDG_CONFIG_HOME");
    if (home.isEmpty())
        home = HomeFolder() + QStringLiteral("/.config");
    QStringList folders{home};
    const QString dirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS"));
    folders +=
        dirs.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : dirs.split(u':', Qt::SkipEmptyParts);
    return folders;
}

// The mimeapps.list files, the user's choices first.
QStringList MimeappsFiles()
{
    QStringList files;
    for (const QString& folder : ConfigFolders())
        files.append(folder + QStringLiteral("/mimeapps.list"));
    for (const QString& folder : DataFolders()) {
        files.append(folder + QStringLiteral("/applications/mimeapps.list"));
        files.append(folder + QStringLiteral("/applications/defaults.list"));
    }
    return files;
}

std::optional<DesktopEntry> EntryById(const QString& id)
{
    for (const QString& folder : DataFolders()) {
        const QString file = folder + QStringLiteral("/applications/") + id;
        if (IsFilePath(file))
            return ReadDesktopEntry(file);
    }
    return std::nullopt;
}

std::unique_ptr<Desktop>& InstalledDesktop()
{
    static std::unique_ptr<Desktop> desktop = std::make_unique<SystemDesktop>();
    return desktop;
}

} // namespace

std::optional<DesktopEntry> ReadDesktopEntry(const QString& file)
{
    const KeyGroup values = ReadGroup(file, QStringLiteral("Desktop Entry"));
    if (values.value(QStringLiteral("Type")) != QStringLiteral("Application") ||
        values.value(QStringLiteral("Hidden")) == QStringLiteral("true") ||
        values.value(QStringLiteral("Exec")).isEmpty())
        return std::nullopt;
    DesktopEntry entry;
    entry.id = file.mid(file.lastIndexOf(u'/') + 1);
    entry.name = LocalName(values);
    entry.exec = UnescapeValue(values.value(QStringLiteral("Exec")));
    entry.icon = UnescapeValue(values.value(QStringLiteral("Icon")));
    entry.file = file;
    entry.mimeTypes = SplitList(values.value(QStringLiteral("MimeType")));
    entry.noDisplay = values.value(QStringLiteral("NoDisplay")) == QStringLiteral("true");
    entry.terminal = values.value(QStringLiteral("Terminal")) == QStringLiteral("true");
    return entry;
}

QStringList ExpandExec(const DesktopEntry& entry, const QStringList& files)
{
    const std::optional<QList<QPair<QString, bool>>> split = SplitExec(entry.exec);
    if (!split || split->isEmpty())
        return {};
    QStringList arguments;
    bool namedFiles = false;
    for (const auto& [argument, quoted] : *split) {
        if (!quoted && (argument == QStringLiteral("%F") || argument == QStringLiteral("%U"))) {
            namedFiles = true;
            arguments += files;
        } else if (!quoted && (argument == QStringLiteral("%f") || argument == QStringLiteral("%u"))) {
            namedFiles = true;
            if (!files.isEmpty())
                arguments.append(files.first());
        } else if (!quoted && argument == QStringLiteral("%i")) {
            if (!entry.icon.isEmpty())
                arguments += {QStringLiteral("--icon"), entry.icon};
        } else {
            const QString expanded = ExpandCodes(argument, quoted, entry, files, namedFiles);
            // An argument that held nothing but a code without a value drops out.
            if (!expanded.isEmpty() || quoted || !argument.contains(u'%'))
                arguments.append(expanded);
        }
    }
    if (!namedFiles)
        arguments += files;
    return arguments;
}

QString MimeTypeOf(const QString& path)
{
    if (IsFolderPath(path))
        return QStringLiteral("inode/directory");
    QByteArray head;
    try {
        QFile file;
        OpenFile(file, path, QIODevice::ReadOnly);
        head = file.read(4096);
    } catch (const VbError&) {
    }
    return QMimeDatabase().mimeTypeForFileNameAndData(path.mid(path.lastIndexOf(u'/') + 1), head).name();
}

Desktop& Desktop::current()
{
    return *InstalledDesktop();
}

std::unique_ptr<Desktop> Desktop::install(std::unique_ptr<Desktop> desktop)
{
    std::unique_ptr<Desktop> previous = std::move(InstalledDesktop());
    InstalledDesktop() = desktop ? std::move(desktop) : std::make_unique<SystemDesktop>();
    return previous;
}

std::optional<DesktopEntry> DefaultApplicationFor(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(MimeTypeOf(path));
    QStringList names{type.name()};
    names += type.allAncestors();
    for (const QString& name : names) {
        if (std::optional<DesktopEntry> entry = Desktop::current().defaultApplication(name))
            return entry;
    }
    return std::nullopt;
}

std::optional<DesktopEntry> TextEditor()
{
    return Desktop::current().defaultApplication(QStringLiteral("text/plain"));
}

QString TerminalProgram()
{
    const QString debian = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    if (!debian.isEmpty())
        return debian;
    const QString chosen = qEnvironmentVariable("TERMINAL");
    return chosen.isEmpty() ? QString() : QStandardPaths::findExecutable(chosen);
}

bool OpenTerminal(const QString& folder)
{
    const QString terminal = TerminalProgram();
    if (terminal.isEmpty())
        return false;
    try {
        StartDetached(terminal, {}, folder);
        return true;
    } catch (const VbError&) {
        return false;
    }
}

std::optional<DesktopEntry> SystemDesktop::defaultApplication(const QString& mimeType) const
{
    for (const QString& file : MimeappsFiles()) {
        for (const QString& id :
             SplitList(ReadGroup(file, QStringLiteral("Default Applications")).value(mimeType))) {
            if (std::optional<DesktopEntry> entry = EntryById(id))
                return entry;
        }
    }
    // Without a choice, the first application that says it handles the type.
    for (const DesktopEntry& entry : applications()) {
        if (entry.mimeTypes.contains(mimeType))
            return entry;
    }
    return std::nullopt;
}

QList<DesktopEntry> SystemDesktop::applications() const
{
    QList<DesktopEntry> entries;
    QStringList seen;
    for (const QString& folder : DataFolders()) {
        const QString applications = folder + QStringLiteral("/applications");
        if (!IsFolderPath(applications))
            continue;
        try {
            for (const FolderEntry& item : ReadFolder(applications)) {
                // An entry of the same id in an earlier folder hides the later ones.
                if (!item.name.endsWith(QStringLiteral(".desktop")) || seen.contains(item.name))
                    continue;
                seen.append(item.name);
                if (std::optional<DesktopEntry> entry = ReadDesktopEntry(applications + u'/' + item.name))
                    entries.append(*entry);
            }
        } catch (const VbError&) {
        }
    }
    std::sort(entries.begin(), entries.end(), [](const DesktopEntry& a, const DesktopEntry& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return entries;
}

bool SystemDesktop::launch(const DesktopEntry& entry, const QStringList& files, const QString& workingFolder)
{
    QStringList arguments = ExpandExec(entry, files);
    if (arguments.isEmpty())
        return false;
    QString program = arguments.takeFirst();
    if (entry.terminal) {
        // Started without a terminal, such a program would find no input and end at once.
        arguments = QStringList{QStringLiteral("-e"), program} + arguments;
        program = TerminalProgram();
        if (program.isEmpty())
            return false;
    }
    try {
        StartDetached(program, arguments, workingFolder);
        return true;
    } catch (const VbError&) {
        return false;
    }
}

bool SystemDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void FakeDesktop::setDefault(const QString& mimeType, const DesktopEntry& entry)
{
    defaults_.append({mimeType, entry});
    if (!std::any_of(applications_.begin(), applications_.end(),
                     [&](const DesktopEntry& e) { return e.id == entry.id; }))
        applications_.append(entry);
}

std::optional<DesktopEntry> FakeDesktop::defaultApplication(const QString& mimeType) const
{
    for (const auto& [type, entry] : defaults_) {
        if (type == mimeType)
            return entry;
    }
    return std::nullopt;
}

bool FakeDesktop::launch(const DesktopEntry& entry, const QStringList& files, const QString& workingFolder)
{
    if (failing_)
        return false;
    launches_.append({entry.id, ExpandExec(entry, files), workingFolder});
    return true;
}

bool FakeDesktop::openUrl(const QUrl& url)
{
    if (failing_)
        return false;
    urls_.append(url);
    return true;
}

} // namespace platform
