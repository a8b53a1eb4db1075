#pragma once

#include <QString>
#include <QStringList>

// Lists of files on the clipboard, so that files copied here paste in the desktop's file
// managers and files copied there paste here.
namespace brisna {

// True when the clipboard holds a list of files.
bool ClipboardHasFiles();
// Puts the paths on the clipboard as files to copy; False when there is no clipboard.
bool ClipboardCopyFiles(const QStringList& sFiler);
// Appends each path of the clipboard's list, followed by a NUL, to sFiler, and one more
// NUL after the last; the number of paths, 0 (sFiler unchanged) when there is no list.
qint32 ClipboardPasteFiles(QString& sFiler);

} // namespace brisna
