#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace platform {

// A file name is a string of bytes, usually but not always UTF-8 (old disks and archives
// bring Latin-1 names). Names travel through the programs as QString without losing a byte:
// a byte that is not part of valid UTF-8 is carried as the lone surrogate U+DC80-U+DCFF
// ("bl\xe5b\xe6r.jpg" becomes "bl" U+DCE5 "b" U+DCE6 "r.jpg"), so every name round-trips
// exactly. Every call that hands a path to the system encodes it here.

// The bytes of a name or path as text; never loses a byte.
QString DecodeFileName(QByteArrayView bytes);
// The bytes a decoded name or path stands for. A surrogate that is not such an escape
// (it cannot come from a file name) becomes the UTF-8 of U+FFFD.
QByteArray EncodeFileName(QStringView name);

// True when the name carries bytes that are not valid UTF-8.
bool HasEscapedBytes(QStringView name);
// The name as shown to the user: each escaped byte shows as U+FFFD.
QString DisplayName(QStringView name);
// The names as shown to the user, one to a line.
QString DisplayNameLines(const QStringList& names);

} // namespace platform
