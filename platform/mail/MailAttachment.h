#pragma once

#include <QByteArray>

namespace platform {

// An attachment opened for sending: its descriptor, size and MIME headers. It is read and
// base64-encoded in large pieces here: libcurl's own encoder hands the connection a few
// hundred bytes at a time, each a packet and a TLS record of its own.
struct MailAttachment {
    MailAttachment(int descriptor, qint64 size, QByteArray contentType, QByteArray disposition);
    ~MailAttachment();
    MailAttachment(const MailAttachment&) = delete;
    MailAttachment& operator=(const MailAttachment&) = delete;

    // The size as sent: base64 in lines of 76 characters, each ending in CR LF.
    qint64 encodedSize() const;
    // The next encoded bytes, at most `most`; 0 at the end, -1 when the file cannot be read.
    qint64 readEncoded(char* buffer, qint64 most);
    void rewind();

    int descriptor;
    qint64 size;
    QByteArray contentType;
    QByteArray disposition;

private:
    qint64 readOffset_ = 0;
    QByteArray encoded_;
    qint64 encodedPos_ = 0;
};

} // namespace platform
