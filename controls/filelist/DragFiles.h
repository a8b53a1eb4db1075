#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMimeData;

// The file list of drag data ("text/uri-list"), as the file list and the folder tree and
// their hosts fill and read it. A path travels as the exact bytes of its name (PathCodec),
// percent-encoded: a Latin-1 name stays Latin-1, and a name and its U+FFFD twin stay two
// files. QUrl::fromLocalFile and QMimeData::urls would take such a name for UTF-8 and lose it.
namespace DragFiles {

// "file://" followed by the percent-encoded bytes of the absolute path.
QByteArray FileUrl(const QString& path);
// Appends the paths to the files the data holds.
void Add(QMimeData& data, const QStringList& paths);
// The local paths the data's file list names, in order; other URLs are left out.
QStringList Files(const QMimeData& data);

} // namespace DragFiles
