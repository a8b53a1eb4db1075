#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace brisna {

// The frames of an animated cursor: a RIFF file of form "ACON" whose "LIST" chunk of type
// "fram" holds one icon or cursor image per "icon" chunk. The frames come in file order; a
// frame that cannot be decoded is left out, and a file that is no animated cursor (or holds
// chunks running past its end) gives none.
QList<QImage> LesAniBilder(const QByteArray& innhold);
QList<QImage> LesAniFil(const QString& sFil);

} // namespace brisna
