#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QMimeData;

// Lists of files on the clipboard, in the forms the desktop's file managers read and
// write: text/uri-list, with the cut or copy marker of x-special/gnome-copied-files and
// application/x-kde-cutselection beside it. A path travels as its bytes, percent-encoded
// in its file URL, so no name is changed on the way.
namespace platform {

struct ClipboardFileList {
    QStringList paths;
    bool cut = false; // the files are to be moved, not copied
};

// The clipboard's contents for a list of files.
QMimeData* FileListMimeData(const QStringList& paths, bool cut);
// The list of local files that data holds; empty when it holds none.
std::optional<ClipboardFileList> FileListFromMimeData(const QMimeData& data);

// A file URL for a path and back; the path of a URL that is not a local file is empty.
QByteArray FileUrlOf(const QString& path);
QString PathOfFileUrl(const QByteArray& url);

bool ClipboardHasFileList();
std::optional<ClipboardFileList> ReadClipboardFiles();
// Puts the list on the clipboard; false when there is no clipboard.
bool WriteClipboardFiles(const QStringList& paths, bool cut);

} // namespace platform
