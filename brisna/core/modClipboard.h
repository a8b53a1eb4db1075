#pragma once

#include <QString>
#include <QStringList>

class QTextEdit;

// Lists of files on the clipboard, so that files copied here paste in the desktop's file
// managers and files copied there paste here.
namespace brisna {

// True when the clipboard holds a list of files.
bool ClipboardHasFiles();
// Puts the paths on the clipboard as files to copy, or with bFlytt as files to move (the cut
// marker the file managers read); False when there is no clipboard.
bool ClipboardCopyFiles(const QStringList& sFiler, bool bFlytt = false);
// Appends each path of the clipboard's list, followed by a NUL, to sFiler, and one more
// NUL after the last; the number of paths, 0 (sFiler unchanged) when there is no list.
// bFlytt, when given, tells whether whoever filled the clipboard marked the files as cut.
qint32 ClipboardPasteFiles(QString& sFiler, bool* bFlytt = nullptr);
// Empties the clipboard.
void ClipboardClear();
// Puts the box's marked text, or its whole document when nothing is marked, on the clipboard
// as rich text.
void ClipboardCopyRtf(const QTextEdit& boks);

} // namespace brisna
