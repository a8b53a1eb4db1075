/*
 * Writes and reads the file list of drag data. Add turns each path into a URL line with FileUrl;
 * Files takes the lines apart, lets LocalPart pick the local ones and decodes them. Names stay
 * bytes between EncodeFileName and DecodeFileName.
 */
#include "controls/filelist/DragFiles.h"

#include "platform/files/PathCodec.h"

#include <QMimeData>
#include <QSysInfo>

namespace {

const QString UriList = QStringLiteral("text/uri-list");
const QByteArray FileScheme = QByteArrayLiteral("file:");

// The path of a file URL ("file:///p", "file://localhost/p" or "file:/p") as bytes, still
// percent-encoded; empty for another scheme or another machine.
QByteArray LocalPart(const QByteArray& url)
{
    if (!url.startsWith(FileScheme))
        return {};
    const QByteArray rest = url.mid(FileScheme.size());
    if (!rest.startsWith("//"))
        return rest.startsWith('/') ? rest : QByteArray();
    // The search starts past the "//": "//localhost/p" has its slash at 11, so the host is
    // "localhost" and the path "/p".
    const qsizetype slash = rest.indexOf('/', 2);
    if (slash < 0)
        return {};
    const QByteArray host = rest.mid(2, slash - 2);
    const bool here = host.isEmpty() || host == "localhost" || host == QSysInfo::machineHostName().toUtf8();
    return here ? rest.mid(slash) : QByteArray();
}

} // namespace

namespace DragFiles {

QByteArray FileUrl(const QString& path)
{
    return "file://" + platform::EncodeFileName(path).toPercentEncoding("/");
}

void Add(QMimeData& data, const QStringList& paths)
{
    // setData replaces the whole list, so the present one is read first.
    QByteArray list = data.data(UriList);
    for (const QString& path : paths)
        list += FileUrl(path) + "\r\n";
    data.setData(UriList, list);
}

QStringList Files(const QMimeData& data)
{
    QStringList files;
    for (QByteArray line : data.data(UriList).split('\n')) {
        // Splitting at "\n" leaves the "\r" behind; trimming drops it.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QByteArray local = LocalPart(line);
        if (!local.isEmpty())
            files.append(platform::DecodeFileName(QByteArray::fromPercentEncoding(local)));
    }
    return files;
}

} // namespace DragFiles
