#pragma once

#include "platform/zip/ZipRecords.h"

#include <QByteArrayView>
#include <memory>
#include <optional>

namespace platform {

// What a deflated stream unpacks to: its checksum and size, and how many bytes it takes.
struct ZipInflated {
    quint64 length = 0;
    quint32 crc = 0;
    quint64 size = 0;
};

// Finds where a deflated stream ends by unpacking it. Its unpacking state serves one stream
// after another.
class ZipDataCheck {
public:
    ZipDataCheck();
    ~ZipDataCheck();
    ZipDataCheck(const ZipDataCheck&) = delete;
    ZipDataCheck& operator=(const ZipDataCheck&) = delete;

    // The deflated stream at the start of `data`; nothing when it does not end within it.
    std::optional<ZipInflated> inflatedStart(QByteArrayView data);

private:
    class Stream;

    std::unique_ptr<Stream> stream_;
};

} // namespace platform
