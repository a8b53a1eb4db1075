#pragma once

#include <QByteArray>
#include <zlib.h>

namespace zip_tests {

// The checksum a zip archive records for these bytes, as zlib computes it.
inline quint32 Crc(const QByteArray& bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

} // namespace zip_tests
