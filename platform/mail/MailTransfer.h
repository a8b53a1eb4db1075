#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace platform {

// An attachment opened for sending: its descriptor, size and MIME headers.
struct MailAttachment {
    MailAttachment(int descriptor, qint64 size, QByteArray contentType, QByteArray disposition);
    ~MailAttachment();
    MailAttachment(const MailAttachment&) = delete;
    MailAttachment& operator=(const MailAttachment&) = delete;

    int descriptor;
    qint64 size;
    qint64 offset = 0;
    QByteArray contentType;
    QByteArray disposition;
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

// Logs in to the POP3 server first when asked, then sends the message over SMTP, with
// STARTTLS whenever a server offers it. Returns an empty text on success, else the reason.
QString RunMailTransfer(MailJob& job, const MailTransferReport& report);

} // namespace platform
