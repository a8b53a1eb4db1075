#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace platform {

// The line ends of a text file as it goes into an archive, translated piece by piece as the
// file is read. A line end already in the wanted form is left as it is, so a file translated
// twice comes out the same as once.
class ZipLineEnds {
public:
    enum Direction {
        CrLfToLf, // each CR LF becomes LF; a lone CR stays
        LfToCrLf, // each LF without a CR before it becomes CR LF
    };

    explicit ZipLineEnds(Direction direction) : direction_(direction) {}

    // The next piece of the file, translated. A CR at the end of a piece may be held back
    // until the next piece shows what follows it.
    QByteArray translate(QByteArrayView piece);
    // What is still held back once the file has ended.
    QByteArray finish();

    // True when the bytes hold control characters no text has (NUL among them): such a file
    // is binary and keeps its bytes.
    static bool HasBinaryBytes(QByteArrayView piece);

private:
    Direction direction_;
    bool afterCr_ = false; // the last byte seen was a CR (held back when CR LF becomes LF)
};

} // namespace platform
