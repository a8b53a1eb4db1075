#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

namespace platform {

struct MailJob;

// Sends one e-mail over SMTP: sender, recipients (lists separated by ";"), copy and blind
// copy, reply address, subject, a plain or HTML body and MIME attachments, priority and read
// receipt, with an optional SMTP login and an optional POP3 login before sending. A login is
// sent only over TLS (implicit on ports 465 and 995, else STARTTLS or STLS); a server without
// it gets nothing and the sending fails. Without a login STARTTLS is used whenever the server
// offers it. The sending runs on a worker thread; Send returns at
// once and the outcome arrives as SendSuccesful or SendFailed, after the Status lines and
// Progress percentages of the conversation. Status never shows the login.
class SmtpSender : public QObject {
    Q_OBJECT
public:
    explicit SmtpSender(QObject* parent = nullptr);
    // A sending under way is stopped and waited for.
    ~SmtpSender() override;

    // 0: addresses are taken as they are; 1: each must pass IsValidEmailAddress.
    void setEmailAddressValidation(int validation) { addressValidation_ = validation; }
    // The separator of the recipient, name and attachment lists; ";" when empty.
    void setDelimiter(const QString& delimiter) { delimiter_ = delimiter; }
    // "host" or "host:port".
    void setSmtpHost(const QString& host) { smtpHost_ = host; }
    QString SmtpHost() const { return smtpHost_; }
    void setFrom(const QString& address) { from_ = address; }
    void setFromDisplayName(const QString& name) { fromName_ = name; }
    void setRecipient(const QString& addresses) { to_ = addresses; }
    // The names of the recipients, in the order of their addresses.
    void setRecipientDisplayName(const QString& names) { toNames_ = names; }
    void setCcRecipient(const QString& addresses) { cc_ = addresses; }
    void setCcDisplayName(const QString& names) { ccNames_ = names; }
    void setBccRecipient(const QString& addresses) { bcc_ = addresses; }
    void setReplyToAddress(const QString& address) { replyTo_ = address; }
    void setSubject(const QString& subject) { subject_ = subject; }
    void setMessage(const QString& message) { message_ = message; }
    // Full paths of the files to attach, separated by the delimiter.
    void setAttachment(const QString& paths) { attachments_ = paths; }
    void setAsHtml(bool html) { html_ = html; }
    // 0: MIME (base64), the one encoding there is.
    void setEncodeType(int encoding) { encoding_ = encoding; }
    // 1 high, 3 normal, 5 low.
    void setPriority(int priority) { priority_ = priority; }
    void setReceipt(bool receipt) { receipt_ = receipt; }
    // Log in to the SMTP server.
    void setUseAuthentication(bool login) { smtpLogin_ = login; }
    // Log in to the POP3 server before sending.
    void setPopLogin(bool login) { popLogin_ = login; }
    void setUsername(const QString& username) { username_ = username; }
    void setPassword(const QString& password) { password_ = password; }
    void setPop3Host(const QString& host) { pop3Host_ = host; }
    // The most recipients (copies and blind copies included) one message may have.
    void setMaxRecipients(int most) { maxRecipients_ = most; }
    // A file of certificates to trust for STARTTLS instead of the system's.
    void setTrustedCertificates(const QString& file) { trustedCertificates_ = file; }

    // Starts sending; ignored while a sending runs. Settings that cannot be sent give
    // SendFailed before Send returns.
    void Send();
    bool isSending() const { return worker_.joinable(); }

    static bool IsValidEmailAddress(const QString& address);

signals:
    void Status(const QString& text);
    void Progress(int percent);
    void SendSuccesful();
    void SendFailed(const QString& explanation);

private:
    QString prepare(MailJob& job) const;
    QString checkAddresses(const QStringList& addresses) const;
    QString prepareAttachments(MailJob& job) const;
    void finish(const QString& failure);

    int addressValidation_ = 1;
    QString delimiter_ = QStringLiteral(";");
    QString smtpHost_;
    QString from_;
    QString fromName_;
    QString to_;
    QString toNames_;
    QString cc_;
    QString ccNames_;
    QString bcc_;
    QString replyTo_;
    QString subject_;
    QString message_;
    QString attachments_;
    bool html_ = false;
    int encoding_ = 0;
    int priority_ = 3;
    bool receipt_ = false;
    bool smtpLogin_ = false;
    bool popLogin_ = false;
    QString username_;
    QString password_;
    QString pop3Host_;
    int maxRecipients_ = 100;
    QString trustedCertificates_;

    std::thread worker_;
    std::atomic_bool stop_ = false;
};

} // namespace platform
