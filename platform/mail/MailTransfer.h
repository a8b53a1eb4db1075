#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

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

// Everything one sending needs, checked and prepared, so the transfer itself runs on a worker
// thread without touching the sender's settings.
struct MailJob {
    QString smtpHost;
    QString pop3Host;
    bool popBeforeSmtp = false;
    bool smtpLogin = false;
    QByteArray username;
    QByteArray password;
    QString trustedCertificates;
    QByteArray mailFrom;
    QList<QByteArray> recipients;
    QList<QByteArray> headers;
    QByteArray body;
    QByteArray bodyType;
    std::vector<std::unique_ptr<MailAttachment>> attachments;
    // About the size of the message as sent, for the percentages: the MIME encoders do not
    // tell theirs beforehand.
    qint64 expectedBytes = 0;
};

// What the transfer reports while it runs (called on its own thread), and its stop flag.
struct MailTransferReport {
    std::function<void(const QString&)> status;
    std::function<void(int)> progress;
    const std::atomic_bool* stop = nullptr;
};

// Logs in to the POP3 server first when asked, then sends the message over SMTP. A login goes
// only over TLS (implicit on ports 995 and 465, else STLS or STARTTLS): a server without it is
// refused before the login, with the reason in the status too. Without a login STARTTLS is used
// whenever a server offers it. Returns an empty text on success, else the reason.
QString RunMailTransfer(MailJob& job, const MailTransferReport& report);

} // namespace platform
