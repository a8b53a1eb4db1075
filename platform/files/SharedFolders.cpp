#include "platform/files/SharedFolders.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <QList>

namespace platform {

namespace {

QString WithoutClosingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// An exports path as written: blanks and other bytes may stand as "\ooo" octal escapes.
QByteArray Unescaped(const QByteArray& written)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] == '\\' && i + 3 < written.size() && IsOctalDigit(written[i + 1]) &&
            IsOctalDigit(written[i + 2]) && IsOctalDigit(written[i + 3])) {
            bytes.append(
                char((written[i + 1] - '0') * 64 + (written[i + 2] - '0') * 8 + (written[i + 3] - '0')));
            i += 3;
        } else {
            bytes.append(written[i]);
        }
    }
    return bytes;
}

// The exports file's logical lines: a line ending in "\" goes on in the next one.
QList<QByteArray> LogicalLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    QByteArray current;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.endsWith('\\')) {
            current += line.chopped(1) + ' ';
            continue;
        }
        lines.append(current + line);
        current.clear();
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

// The folder a logical exports line begins with, quoted or not; empty for a blank line
// or a comment.
QByteArray ExportedPath(const QByteArray& line)
{
    const QByteArray text = line.trimmed();
    if (text.isEmpty() || text.startsWith('#'))
        return {};
    if (text.startsWith('"')) {
        const qsizetype close = text.indexOf('"', 1);
        return close < 0 ? QByteArray() : Unescaped(text.mid(1, close - 1));
    }
    qsizetype end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t')
        ++end;
    return Unescaped(text.left(end));
}

std::unique_ptr<SharedFolders>& InstalledSharedFolders()
{
    static std::unique_ptr<SharedFolders> service = std::make_unique<SystemSharedFolders>();
    return service;
}

} // namespace

bool SharedFolders::isShared(const QString& folder) const
{
    const QString wanted = WithoutClosingSlash(folder);
    for (const QString& shared : folders()) {
        if (WithoutClosingSlash(shared) == wanted)
            return true;
    }
    return false;
}

SharedFolders& SharedFolders::current()
{
    return *InstalledSharedFolders();
}

std::unique_ptr<SharedFolders> SharedFolders::install(std::unique_ptr<SharedFolders> service)
{
    std::swap(InstalledSharedFolders(), service);
    return service;
}

SystemSharedFolders::SystemSharedFolders(QString usershareFolder, QString exportsFile)
    : usershareFolder_(std::move(usershareFolder)), exportsFile_(std::move(exportsFile))
{
}

QStringList SystemSharedFolders::folders() const
{
    QStringList shared;
    // A machine without Samba or NFS has neither place; an unreadable one shares nothing
    // that this user can learn of.
    try {
        for (const FolderEntry& entry : ReadFolder(usershareFolder_)) {
            if (entry.name.startsWith(QLatin1Char('.')))
                continue; // Samba's files while it writes a definition
            try {
                const QString folder =
                    UsershareFolder(ReadWholeFile(usershareFolder_ + QLatin1Char('/') + entry.name));
                if (!folder.isEmpty())
                    shared.append(folder);
            } catch (const VbError&) {
                // A definition that cannot be read names no share.
            }
        }
    } catch (const VbError&) {
        // No usershare folder: no Samba user shares.
    }
    try {
        shared += ExportedFolders(ReadWholeFile(exportsFile_));
    } catch (const VbError&) {
        // No exports file: no NFS exports.
    }
    return shared;
}

QString SystemSharedFolders::UsershareFolder(const QByteArray& definition)
{
    for (QByteArray line : definition.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("path="))
            return WithoutClosingSlash(DecodeFileName(line.mid(5)));
    }
    return {};
}

QStringList SystemSharedFolders::ExportedFolders(const QByteArray& exports)
{
    QStringList folders;
    for (const QByteArray& line : LogicalLines(exports)) {
        const QByteArray path = ExportedPath(line);
        if (path.startsWith('/'))
            folders.append(WithoutClosingSlash(DecodeFileName(path)));
    }
    return folders;
}

} // namespace platform
