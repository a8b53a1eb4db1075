/*
 * Finds programs through desktop entries, turns an Exec line into an argument list and starts it.
 * A lookup goes from a path to its MIME type and then to the installed desktop, whose system
 * version gathers the ids of the mimeapps files and then the entries that claim the type. A launch
 * goes through ArgumentsToStart to ExpandExec, where SplitExec undoes the quoting before field
 * codes are expanded, so a file name is never read as Exec syntax. The refused-entry sink and the
 * current desktop are shared by the whole process and held in function-local statics.
 */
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

// String values may hold \s, \n, \t, \r and \\. Any other backslash stays as it is: in an Exec
// line it belongs to the line's own quoting, read after this.
QString UnescapeValue(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar next = i + 1 < value.size() ? value[i + 1] : QChar();
        const QChar decoded = next == u's'    ? QChar(u' ')
                              : next == u'n'  ? QChar(u'\n')
                              : next == u't'  ? QChar(u'\t')
                              : next == u'r'  ? QChar(u'\r')
                              : next == u'\\' ? QChar(u'\\')
                                              : QChar();
        // A backslash before a quote or a dollar sign is copied here and the character after it on
        // the next pass, so SplitExec still sees the pair. A backslash that ends the value is
        // copied too.
        if (value[i] != u'\\' || decoded.isNull()) {
            text += value[i];
            continue;
        }
        text += decoded;
        // Skipping the second character keeps it from starting an escape of its own: two
        // backslashes and an s give one backslash and an s, not a backslash and a blank.
        ++i;
    }
    return text;
}

// A file that cannot be read gives the same empty map as one without the group, so callers may
// name files that do not exist. When a key occurs twice in the group, the later value replaces the
// earlier.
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
            // Any other header ends the group, so the Exec line of a group such as [Desktop Action
            // new] does not replace the main one.
            inside = line == u'[' + group + u']';
            continue;
        }
        // The first equals sign divides the line, so Exec=env A=b keeps env A=b as its value. A
        // line that starts with the sign has no key and is dropped.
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
        // An empty translation counts as missing, and the search goes on to the next key.
        if (!name.isEmpty())
            return UnescapeValue(name);
    }
    return {};
}

// One argument of an Exec line with its quoting undone, and whether any of it stood inside
// double quotes.
struct ExecWord {
    QString text;
    bool quoted = false;
};

// Why an entry is not started; its text names the entry for the log.
[[noreturn]] void Refuse(const DesktopEntry& entry, const QString& reason)
{
    const QString where = entry.file.isEmpty() ? entry.id : DisplayName(entry.file);
    throw VbError(5, QStringLiteral("Programmet «%1» startes ikke: %2").arg(where, reason));
}

// The characters a shell acts on; outside double quotes an Exec line may not hold them.
bool IsReserved(QChar c)
{
    return QStringView(u"\t\n\"'\\><~|&;$*?#()`").contains(c);
}

QString CharacterName(QChar c)
{
    return c == u'\t'   ? QStringLiteral("tabulatoren")
           : c == u'\n' ? QStringLiteral("linjeskiftet")
                        : QStringLiteral("«") + c + QStringLiteral("»");
}

// Splits the line into arguments by the desktop entry rules; throws for a line that breaks them.
QList<ExecWord> SplitExec(const DesktopEntry& entry)
{
    const QString& exec = entry.exec;
    QList<ExecWord> words;
    ExecWord word;
    // inWord is kept apart from the text, so a pair of quotes with nothing between them still
    // gives an empty argument, while several blanks in a row give none.
    bool inWord = false, inQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes && c == u'"') {
            inQuotes = false;
        } else if (inQuotes && c == u'\\') {
            // UnescapeValue has run before this, so a file writes two backslashes before a quoted
            // dollar sign: "\\$5" in the file is "\$5" here and gives $5. A backslash that ends
            // the line has a null next character and is refused.
            const QChar next = i + 1 < exec.size() ? exec[i + 1] : QChar();
            if (!QStringView(u"\"`$\\").contains(next) || next.isNull())
                Refuse(entry,
                       QStringLiteral("Inne i anførselstegn kan en omvendt skråstrek bare stå foran \", `, $ "
                                      "og \\."));
            word.text += next;
            ++i;
        } else if (inQuotes && (c == u'$' || c == u'`')) {
            Refuse(entry,
                   CharacterName(c) + QStringLiteral(" står uten omvendt skråstrek inne i anførselstegn."));
        } else if (inQuotes) {
            word.text += c;
        } else if (c == u' ') {
            if (inWord)
                words.append(word);
            word = {};
            inWord = false;
        } else if (c == u'"') {
            // Quotes may open in the middle of an argument: a"b c"d is the single argument ab cd,
            // and the flag then covers all of it, the unquoted parts too.
            inQuotes = inWord = word.quoted = true;
        } else if (IsReserved(c)) {
            Refuse(entry, CharacterName(c) + QStringLiteral(" står utenfor anførselstegn."));
        } else {
            word.text += c;
            inWord = true;
        }
    }
    if (inQuotes)
        Refuse(entry, QStringLiteral("Et anførselstegn lukkes ikke."));
    if (inWord)
        words.append(word);
    // Past this check the list has a first element, which the lines below and ArgumentsToStart
    // rely on.
    if (words.isEmpty())
        Refuse(entry, QStringLiteral("Exec-linjen nevner ikke noe program."));
    const QString& program = words.first().text;
    if (program.contains(u'='))
        Refuse(entry, QStringLiteral("Programnavnet har et likhetstegn."));
    // A file or a name is never the program: the line would run what it was given.
    if (QString(program).remove(QStringLiteral("%%")).contains(u'%'))
        Refuse(entry, QStringLiteral("Programnavnet har en feltkode."));
    return words;
}

// The field codes the rules know, the deprecated ones (dDnNvm, which drop out) among them.
bool IsKnownCode(QChar code)
{
    return QStringView(u"fFuUickdDnNvm").contains(code);
}

bool IsFileCode(QChar code)
{
    return QStringView(u"fFuU").contains(code);
}

// The arguments one field code standing alone gives.
QStringList WholeArgument(QChar code, const DesktopEntry& entry, const QStringList& files)
{
    const auto nonEmpty = [](const QString& value) {
        return value.isEmpty() ? QStringList() : QStringList{value};
    };
    switch (code.unicode()) {
    case u'f':
        // Without files this gives no argument at all rather than an empty string. With several
        // files, only the first is passed.
        return files.mid(0, 1);
    case u'F':
        return files;
    case u'u':
        return files.isEmpty() ? QStringList() : QStringList{FileUrl(files.first())};
    case u'U': {
        QStringList urls;
        for (const QString& file : files)
            urls.append(FileUrl(file));
        return urls;
    }
    case u'i':
        // This gives two arguments, so ExpandWithin cannot put the code inside a longer one.
        return entry.icon.isEmpty() ? QStringList() : QStringList{QStringLiteral("--icon"), entry.icon};
    case u'c':
        return nonEmpty(entry.name);
    case u'k':
        return nonEmpty(entry.file);
    default:
        return {};
    }
}

// An argument whose field codes are parts of it: the values are put in as they are, and the
// argument stays one argument whatever they hold.
QString ExpandWithin(const ExecWord& word, const DesktopEntry& entry, const QStringList& files)
{
    QString text;
    const QString& argument = word.text;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != u'%') {
            text += argument[i];
            continue;
        }
        // A percent sign that ends the argument gives a null code, which is neither known nor a
        // letter, so it is refused with the second message below.
        const QChar code = i + 1 < argument.size() ? argument[++i] : QChar();
        if (code == u'%') {
            text += u'%';
            continue;
        }
        if (!IsKnownCode(code))
            Refuse(entry, code.isLetter()
                              ? QStringLiteral("Feltkoden %%1 er ukjent.").arg(code)
                              : QStringLiteral("Et %-tegn som ikke er en feltkode, må skrives %%."));
        if (word.quoted)
            Refuse(entry, QStringLiteral("Feltkoden %%1 står i et argument med anførselstegn.").arg(code));
        if (code == u'F' || code == u'U' || code == u'i')
            Refuse(entry, QStringLiteral("Feltkoden %%1 må stå som et argument for seg.").arg(code));
        // The codes that get this far give at most one value, and value(0) makes an empty string
        // of none: --file=%f becomes --file=/tmp/a b.txt as one argument, or --file= when there
        // are no files.
        text += WholeArgument(code, entry, files).value(0);
    }
    return text;
}

// A quoted word is never a whole code, so "%f" goes to ExpandWithin and is refused there.
bool IsWholeCode(const ExecWord& word)
{
    return !word.quoted && word.text.size() == 2 && word.text[0] == u'%' && IsKnownCode(word.text[1]);
}

qsizetype FileCodeCount(const QList<ExecWord>& words)
{
    qsizetype count = 0;
    for (const ExecWord& word : words) {
        for (qsizetype i = 0; i + 1 < word.text.size(); ++i) {
            // Steps over the character after the percent sign, so %%f is read as an escaped
            // percent sign and a letter, not as a file code.
            if (word.text[i] == u'%')
                count += IsFileCode(word.text[++i]) ? 1 : 0;
        }
    }
    return count;
}

// Returned by reference so that SetRefusedEntrySink can replace it. It is constructed on first use
// and starts out empty.
RefusedEntrySink& CurrentRefusedEntrySink()
{
    static RefusedEntrySink sink;
    return sink;
}

// The arguments to start the entry with; empty when its line is refused, the reason handed on.
QStringList ArgumentsToStart(const DesktopEntry& entry, const QStringList& files)
{
    try {
        // An accepted line has at least its program, so an empty list can stand for a refusal. A
        // file whose path is not absolute ends up in the same handler.
        return ExpandExec(entry, files);
    } catch (const VbError& reason) {
        // Calling an empty std::function would throw, hence the test.
        if (CurrentRefusedEntrySink())
            CurrentRefusedEntrySink()(reason);
        return {};
    }
}

QStringList DataFolders()
{
    // The user's own folder comes first because EntryById and SystemDesktop::applications let the
    // first folder that has an id win. The two standard folders are used when XDG_DATA_DIRS is
    // unset or empty.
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
    // The order carries meaning: SystemDesktop::applicationsFor puts the applications of earlier
    // files ahead, and the first one becomes the default. Nothing checks that the files exist,
    // since ReadGroup gives an empty map for a missing one.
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
        // The first folder that has the file decides, even when ReadDesktopEntry then gives
        // nothing. A copy with Hidden=true in the user's folder therefore hides the system's entry
        // instead of falling through to it.
        if (IsFilePath(file))
            return ReadDesktopEntry(file);
    }
    return std::nullopt;
}

// The reference lets Desktop::install swap the pointer. It starts as a SystemDesktop, and install
// leaves a desktop in it each time, so Desktop::current can dereference it unchecked.
std::unique_ptr<Desktop>& InstalledDesktop()
{
    static std::unique_ptr<Desktop> desktop = std::make_unique<SystemDesktop>();
    return desktop;
}

} // namespace

std::optional<DesktopEntry> ReadDesktopEntry(const QString& file)
{
    const KeyGroup values = ReadGroup(file, QStringLiteral("Desktop Entry"));
    // An unreadable file is turned away here too, since its empty map has no Type.
    if (values.value(QStringLiteral("Type")) != QStringLiteral("Application") ||
        values.value(QStringLiteral("Hidden")) == QStringLiteral("true") ||
        values.value(QStringLiteral("Exec")).isEmpty())
        return std::nullopt;
    DesktopEntry entry;
    // The bare file name is the form in which mimeapps.list names an entry, so ids from both
    // sources compare equal.
    entry.id = file.mid(file.lastIndexOf(u'/') + 1);
    entry.name = LocalName(values);
    // Only the value's own escapes are undone here; the quoting stays in the text for SplitExec.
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
    // With absolute paths, a file named -x reaches the program as /dir/-x and does not look like
    // an option.
    for (const QString& file : files)
        RequireAbsolutePath(file);
    const QList<ExecWord> words = SplitExec(entry);
    const qsizetype fileCodes = FileCodeCount(words);
    if (fileCodes > 1)
        Refuse(entry, QStringLiteral("Exec-linjen nevner filene mer enn én gang."));
    QStringList arguments;
    for (const ExecWord& word : words) {
        // For the line edit --new %F and the files /a.txt and /b c.txt the result is edit, --new,
        // /a.txt, /b c.txt: a whole code may add several arguments or none, any other word adds
        // exactly one.
        if (IsWholeCode(word))
            arguments += WholeArgument(word.text[1], entry, files);
        else
            arguments.append(ExpandWithin(word, entry, files));
    }
    // A line such as viewer --new would otherwise start the program without the files it was asked
    // to open.
    if (fileCodes == 0)
        arguments += files;
    return arguments;
}

QString FileUrl(const QString& path)
{
    return QStringLiteral("file://") + QString::fromLatin1(EncodeFileName(path).toPercentEncoding("/"));
}

void SetRefusedEntrySink(RefusedEntrySink sink)
{
    CurrentRefusedEntrySink() = std::move(sink);
}

QString MimeTypeOf(const QString& path)
{
    // Folders are settled first, as there is no content to read from them.
    if (IsFolderPath(path))
        return QStringLiteral("inode/directory");
    QByteArray head;
    try {
        QFile file;
        OpenFile(file, path, QIODevice::ReadOnly);
        // The first 4096 bytes serve as the content sample. If the file cannot be opened the
        // sample stays empty and the name has to decide.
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
    // The old desktop is moved out before the slot is filled, so the caller owns it and can hand
    // it back to a later install, as ScopedFakeDesktop does.
    std::unique_ptr<Desktop> previous = std::move(InstalledDesktop());
    InstalledDesktop() = desktop ? std::move(desktop) : std::make_unique<SystemDesktop>();
    return previous;
}

std::optional<DesktopEntry> DefaultApplicationFor(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(MimeTypeOf(path));
    QStringList names{type.name()};
    // The exact type is asked for first and its ancestors after it, so a C source file without an
    // application of its own can still open in the one for text/plain.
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

std::optional<DesktopEntry> FileManager()
{
    // Goes through the whole list instead of asking for the default, because Brisna may itself be
    // the first one.
    for (const DesktopEntry& entry : Desktop::current().applicationsFor(QStringLiteral("inode/directory"))) {
        if (entry.id != BrisnaEntryId)
            return entry;
    }
    return std::nullopt;
}

QString TerminalProgram()
{
    const QString debian = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    if (!debian.isEmpty())
        return debian;
    const QString chosen = qEnvironmentVariable("TERMINAL");
    // A program named by the variable but not found on the search path gives an empty string, the
    // same as no terminal.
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

std::optional<DesktopEntry> Desktop::defaultApplication(const QString& mimeType) const
{
    // The call is virtual, so the order each desktop gives its list also decides its default.
    const QList<DesktopEntry> entries = applicationsFor(mimeType);
    return entries.isEmpty() ? std::nullopt : std::optional<DesktopEntry>(entries.first());
}

QList<DesktopEntry> SystemDesktop::applicationsFor(const QString& mimeType) const
{
    QList<DesktopEntry> entries;
    const auto add = [&entries](const DesktopEntry& entry) {
        // The first entry with an id keeps its place, so an application that is both chosen and
        // claims the type is listed once, among the choices.
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const DesktopEntry& e) { return e.id == entry.id; }))
            entries.append(entry);
    };
    for (const QString& file : MimeappsFiles()) {
        for (const QString& id :
             SplitList(ReadGroup(file, QStringLiteral("Default Applications")).value(mimeType))) {
            // An id without a usable entry, such as that of a removed program, is passed over and
            // the next choice moves up.
            if (std::optional<DesktopEntry> entry = EntryById(id))
                add(*entry);
        }
    }
    // After the choices, every application that says it handles the type.
    for (const DesktopEntry& entry : applications()) {
        if (entry.mimeTypes.contains(mimeType))
            add(entry);
    }
    return entries;
}

QList<DesktopEntry> SystemDesktop::applications() const
{
    QList<DesktopEntry> entries;
    QStringList seen;
    for (const QString& folder : DataFolders()) {
        const QString applications = folder + QStringLiteral("/applications");
        if (!IsFolderPath(applications))
            continue;
        // The handler stands inside the loop, so a folder that cannot be read does not stop the
        // ones after it.
        try {
            for (const FolderEntry& item : ReadFolder(applications)) {
                // An entry of the same id in an earlier folder hides the later ones.
                if (!item.name.endsWith(QStringLiteral(".desktop")) || seen.contains(item.name))
                    continue;
                // Noted before the entry is read, so an entry that is hidden or not an application
                // also masks those of the same id in later folders.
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
    QStringList arguments = ArgumentsToStart(entry, files);
    // The sink, if set, has already been given the reason.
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
    // Appended, not replaced: after two calls for one type, the entry set first is still the
    // default.
    defaults_.append({mimeType, entry});
    // An application already known by this id is kept as it was added, even if the new entry
    // differs.
    if (!std::any_of(applications_.begin(), applications_.end(),
                     [&](const DesktopEntry& e) { return e.id == entry.id; }))
        applications_.append(entry);
}

QList<DesktopEntry> FakeDesktop::applicationsFor(const QString& mimeType) const
{
    QList<DesktopEntry> entries;
    for (const auto& [type, entry] : defaults_) {
        if (type == mimeType)
            entries.append(entry);
    }
    return entries;
}

bool FakeDesktop::launch(const DesktopEntry& entry, const QStringList& files, const QString& workingFolder)
{
    // Tested before the line is expanded, so a failing desktop records nothing and sends no reason
    // to the sink.
    if (failing_)
        return false;
    // The same expansion as in SystemDesktop, so a refused Exec line fails here too and reaches
    // the sink. The terminal flag is not looked at: the record holds the program itself, without a
    // terminal in front.
    const QStringList arguments = ArgumentsToStart(entry, files);
    if (arguments.isEmpty())
        return false;
    launches_.append({entry.id, arguments, workingFolder});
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
