#pragma once

#include "platform/zip/ZipRecords.h"

#include <QByteArrayView>
#include <memory>
#include <optional>
#include <vector>

struct libdeflate_decompressor;

namespace platform {

// What a deflated stream unpacks to: its checksum and size, and how many bytes it takes.
struct ZipInflated {
    quint64 length = 0;
    quint32 crc = 0;
    quint64 size = 0;
};

// Tells whether an entry's data is what its header or descriptor says it is by unpacking it, or
// finds where a deflated stream ends. Its unpacking state and buffer serve one entry after
// another, so each thread that checks entries keeps one.
class ZipDataCheck {
public:
    ZipDataCheck();
    ~ZipDataCheck();
    ZipDataCheck(const ZipDataCheck&) = delete;
    ZipDataCheck& operator=(const ZipDataCheck&) = delete;

    // True when the data, to its last byte, unpacks to `size` bytes whose checksum is `crc`. Data
    // that cannot be unpacked here (encrypted, or of another method) is taken on its header's word.
    bool checksOut(QByteArrayView data, quint16 method, bool encrypted, quint32 crc, quint64 size);
    // The deflated stream at the start of `data`; nothing when it does not end within it.
    std::optional<ZipInflated> inflatedStart(QByteArrayView data);

private:
    class Stream;
    struct FreeDecompressor {
        void operator()(libdeflate_decompressor* decompressor) const;
    };

    // The data unpacked at once into the buffer; for sizes the buffer may take.
    bool inflatesWhole(QByteArrayView data, quint32 crc, quint64 size);

    std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor_;
    std::vector<unsigned char> buffer_;
    std::unique_ptr<Stream> stream_;
};

} // namespace platform
