#pragma once

#include "platform/zip/ZipArchiveWriter.h"

#include <QSet>
#include <QString>
#include <optional>

namespace platform {

struct ZipStoredName;

// True when the name's bytes are ASCII alone, which every reader reads alike.
bool ZipNameIsAscii(QByteArrayView bytes);

// The name as an archive's readers read it, as libzip does: a name marked as UTF-8, or of ASCII
// alone, as that; any other in the old DOS character set, every byte of it (0x01 reads as "☺").
QString ZipNameReading(const ZipStoredName& name);

// The entry names of one archive, checked as each is added, before anything is written: a name
// with a control character other than a tab or a line end (which readers of the DOS character
// set read as another character, and libzip refuses in a UTF-8 name), and a name that reads as
// a name added before it (which an extractor would put in one place with it), cannot go in.
class ZipNameCheck {
public:
    // Nothing when the name may go in; it then counts for the names after it.
    std::optional<ZipLeftOut::Reason> add(const QString& entryName);

private:
    QSet<QString> readings_;
};

} // namespace platform
