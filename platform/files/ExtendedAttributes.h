#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// A file's extended attributes, name and value, in the order the file system lists them.
using ExtendedAttributes = QList<QPair<QByteArray, QByteArray>>;

// The attributes of the file itself (a link is not followed); none when the file has none,
// cannot be read or lives on a file system without them.
ExtendedAttributes ReadExtendedAttributes(const QString& path);
// Gives the file these attributes. A file written anew in one step (a new file put in the
// old one's place) keeps its attributes this way; an attribute the file system or the user's
// rights refuse is passed over.
void WriteExtendedAttributes(const QString& path, const ExtendedAttributes& attributes);

} // namespace platform
