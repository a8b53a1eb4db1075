/*
 * Streams an open file as lines of base64 through a buffer of one piece. readEncoded refills
 * encoded_ only when the caller has taken all of it, so memory use stays near one piece whatever
 * the size of the file. readOffset_ counts raw bytes of the file, encodedPos_ the bytes handed out
 * of the current piece, and rewind resets both for another pass.
 */
#include "platform/mail/MailAttachment.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// 57 bytes make one line of 76 base64 characters; a piece of whole lines keeps the lines
// whole across pieces.
constexpr qint64 kLineBytes = 57;
constexpr qint64 kPieceBytes = kLineBytes * 1152;

} // namespace

MailAttachment::MailAttachment(int descriptor, qint64 size, QByteArray contentType, QByteArray disposition)
    : descriptor(descriptor), size(size), contentType(std::move(contentType)),
      disposition(std::move(disposition))
{
}

MailAttachment::~MailAttachment()
{
    ::close(descriptor);
}

qint64 MailAttachment::encodedSize() const
{
    // 58 bytes give 60 / 3 * 4 = 80 characters on two lines, so 80 + 4 = 84 bytes as sent.
    const qint64 characters = (size + 2) / 3 * 4;
    return characters + (characters + 75) / 76 * 2;
}

qint64 MailAttachment::readEncoded(char* buffer, qint64 most)
{
    qint64 given = 0;
    while (given < most) {
        if (encodedPos_ == encoded_.size()) {
            QByteArray piece(std::min(kPieceBytes, size - readOffset_), Qt::Uninitialized);
            if (piece.isEmpty())
                break;
            const ssize_t got =
                ::pread(descriptor, piece.data(), static_cast<size_t>(piece.size()), readOffset_);
            // A file that has shrunk below the size given at construction counts as unreadable,
            // not as ended.
            if (got != piece.size())
                return -1;
            readOffset_ += got;
            const QByteArray characters = piece.toBase64();
            encoded_.clear();
            for (qsizetype line = 0; line < characters.size(); line += 76)
                encoded_.append(characters.mid(line, 76)).append("\r\n");
            encodedPos_ = 0;
        }
        const qint64 part = std::min(most - given, encoded_.size() - encodedPos_);
        std::memcpy(buffer + given, encoded_.constData() + encodedPos_, static_cast<size_t>(part));
        given += part;
        encodedPos_ += part;
    }
    return given;
}

void MailAttachment::rewind()
{
    readOffset_ = 0;
    encoded_.clear();
    encodedPos_ = 0;
}

} // namespace platform
