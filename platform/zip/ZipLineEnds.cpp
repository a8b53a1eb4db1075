/*
 * Rewrites line ends piece by piece, carrying between pieces only whether the last byte was a CR;
 * pieces must come in file order, with finish() called after the last.
 */
#include "platform/zip/ZipLineEnds.h"

namespace platform {

QByteArray ZipLineEnds::translate(QByteArrayView piece)
{
    QByteArray out;
    out.reserve(direction_ == LfToCrLf ? piece.size() * 2 : piece.size() + 1);
    for (const char c : piece) {
        if (direction_ == LfToCrLf) {
            if (c == '\n' && !afterCr_)
                out += '\r';
            out += c;
            afterCr_ = c == '\r';
            continue;
        }
        // The CR held back was a lone one, so it goes out before this byte: the pieces "a\r" and
        // "b" give "a" and "\rb".
        if (afterCr_ && c != '\n')
            out += '\r';
        afterCr_ = c == '\r';
        if (!afterCr_)
            out += c;
    }
    return out;
}

QByteArray ZipLineEnds::finish()
{
    const bool held = direction_ == CrLfToLf && afterCr_;
    // Cleared so that the next piece starts with nothing held.
    afterCr_ = false;
    return held ? QByteArray(1, '\r') : QByteArray();
}

bool ZipLineEnds::HasBinaryBytes(QByteArrayView piece)
{
    // Tab to CR, Ctrl-Z (an old end-of-file mark) and Esc occur in text; the other controls
    // do not.
    for (const char c : piece) {
        const auto byte = static_cast<quint8>(c);
        if (byte < 0x20 && !(byte >= 0x07 && byte <= 0x0D) && byte != 0x1A && byte != 0x1B)
            return true;
    }
    return false;
}

} // namespace platform
