#pragma once

#include "platform/mail/MailAttachment.h"
#include "platform/system/ProgramModule.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace platform {

// Everything one sending needs, checked and prepared, so the transfer itself runs on a worker
// thread without touching the sender's settings.
struct MailJob {
    QString smtpHost;
    QString pop3Host;
    bool popBeforeSmtp = false;
    bool smtpLogin = false;
    QByteArray username;
    QByteArray password;
    // The file of the certificates to trust, as its bytes on disk; empty: the system's.
    QByteArray trustedCertificates;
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
// libcurl, its TLS and the libraries below them do this in a module of their own beside the
// programs (MailModule), loaded at the first sending; a module that cannot be loaded fails the
// sending with the reason naming the module.
QString RunMailTransfer(MailJob& job, const MailTransferReport& report);

// The module's one entry, under the name RunMailTransferEntry: RunMailTransfer itself.
using RunMailTransferFunction = QString (*)(MailJob& job, const MailTransferReport& report);
ProgramModule& MailModule();

} // namespace platform
