/*
 * Turns a list of paths into clipboard data and back. Writing goes through FileUrlOf and stores
 * the same URLs in two formats, with a separate cut flag. Reading tries the GNOME format first,
 * then the URI list with the KDE flag, and sends each line through PathOfFileUrl, which drops what
 * is not a local file.
 */
#include "platform/system/ClipboardFiles.h"

#include "platform/files/PathCodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

const QString UriList = QStringLiteral("text/uri-list");
const QString GnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString KdeCutSelection = QStringLiteral("application/x-kde-cutselection");

QStringList PathsOfUris(const QList<QByteArray>& lines)
{
    QStringList paths;
    for (QByteArray line : lines) {
        // Splitting at the line feed leaves the carriage return of text/uri-list on the line, so
        // it is trimmed here.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString path = PathOfFileUrl(line);
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

QClipboard* Clipboard()
{
    // A process without a QGuiApplication gets null, which readers treat as no list.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

} // namespace

QByteArray FileUrlOf(const QString& path)
{
    return "file://" + EncodeFileName(path).toPercentEncoding("/");
}

QString PathOfFileUrl(const QByteArray& url)
{
    QByteArray rest;
    if (url.startsWith("file:///"))
        rest = url.mid(7);
    else if (url.startsWith("file://localhost/"))
        rest = url.mid(16);
    else if (url.startsWith("file:/") && !url.startsWith("file://"))
        rest = url.mid(5);
    return rest.isEmpty() ? QString() : DecodeFileName(QByteArray::fromPercentEncoding(rest));
}

QMimeData* FileListMimeData(const QStringList& paths, bool cut)
{
    QByteArrayList urls;
    for (const QString& path : paths)
        urls.append(FileUrlOf(path));
    auto* data = new QMimeData;
    data->setData(UriList, urls.join("\r\n") + "\r\n");
    data->setData(GnomeCopiedFiles, (cut ? QByteArray("cut") : QByteArray("copy")) + '\n' + urls.join('\n'));
    data->setData(KdeCutSelection, cut ? "1" : "0");
    return data;
}

std::optional<ClipboardFileList> FileListFromMimeData(const QMimeData& data)
{
    ClipboardFileList list;
    if (data.hasFormat(GnomeCopiedFiles)) {
        QList<QByteArray> lines = data.data(GnomeCopiedFiles).split('\n');
        // The first line is the verb and must be taken off before the rest are read as URLs.
        list.cut = !lines.isEmpty() && lines.takeFirst().trimmed() == "cut";
        list.paths = PathsOfUris(lines);
    }
    if (list.paths.isEmpty() && data.hasFormat(UriList)) {
        list.paths = PathsOfUris(data.data(UriList).split('\n'));
        // Assigned anew, so a cut read from an unusable GNOME list does not carry over.
        list.cut = data.data(KdeCutSelection).trimmed() == "1";
    }
    if (list.paths.isEmpty())
        return std::nullopt;
    return list;
}

bool ClipboardHasFileList()
{
    return ReadClipboardFiles().has_value();
}

std::optional<ClipboardFileList> ReadClipboardFiles()
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data ? FileListFromMimeData(*data) : std::nullopt;
}

bool WriteClipboardFiles(const QStringList& paths, bool cut)
{
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return false;
    // The clipboard takes ownership of the data object.
    clipboard->setMimeData(FileListMimeData(paths, cut));
    return true;
}

} // namespace platform
