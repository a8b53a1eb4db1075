/*
 * Turns the sender's settings into a MailJob of finished header lines, envelope addresses and open
 * attachments, and runs it on a worker thread. Send calls prepare, which returns an empty text or
 * the first reason to refuse, and only an accepted job starts the thread. The worker emits no
 * signal itself: it posts the status lines, the percentages and at last finish to the sender's own
 * thread, which needs a running event loop to receive them. worker_ stays joinable until finish or
 * the destructor joins it, and isSending rests on that.
 */
#include "platform/mail/SmtpSender.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/mail/MailHeaders.h"
#include "platform/mail/MailTransfer.h"
#include "platform/text/VbError.h"

#include <QDateTime>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A host name, an IPv4 address or a bracketed IPv6 address, with an optional port. The text
// becomes part of a URL, so nothing else may pass.
bool IsHostName(const QString& host)
{
    // An IPv4 address passes as a host name, because a label may consist of digits alone.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*)"
        R"(|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?$)"));
    return pattern.match(host).hasMatch();
}

// The attachments of a list. A Linux file name may hold the separator itself: where a part
// alone names no file, the longest run of parts joined again that names one is taken.
QStringList SplitAttachmentList(const QString& list, const QString& separator)
{
    QStringList parts = list.split(separator.isEmpty() ? QStringLiteral(";") : separator);
    QStringList paths;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        qsizetype last = i;
        // The longest run is tried first. With ";" as separator, "/a/x;y.txt;/a/z.txt" has three
        // parts: if all three joined name no file but "/a/x;y.txt" does, that is taken and the
        // loop goes on at "/a/z.txt". Where no run fits, the part stands alone, and a missing file
        // is reported when it is opened.
        for (qsizetype j = parts.size() - 1; j > i; --j) {
            if (IsFilePath(parts.mid(i, j - i + 1).join(separator))) {
                last = j;
                break;
            }
        }
        const QString path = parts.mid(i, last - i + 1).join(separator);
        // Blanks only decide whether a part is empty; the path itself keeps them, since a file
        // name may begin or end with one.
        if (!path.trimmed().isEmpty())
            paths.append(path);
        i = last;
    }
    return paths;
}

QList<QByteArray> Mailboxes(const QStringList& addresses, const QStringList& names)
{
    QList<QByteArray> mailboxes;
    // Past the end of the names, value gives an empty text, and that address is written without a
    // name.
    for (qsizetype i = 0; i < addresses.size(); ++i)
        mailboxes.append(FormatMailbox(names.value(i), addresses[i]));
    return mailboxes;
}

QByteArray CrLfText(QString text)
{
    // All line ends become a single line feed first, so that an existing CR LF is not doubled:
    // "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.replace(u'\n', QStringLiteral("\r\n")).toUtf8();
}

QString FileName(const QString& path)
{
    return path.section(u'/', -1);
}

} // namespace

SmtpSender::SmtpSender(QObject* parent) : QObject(parent)
{
}

SmtpSender::~SmtpSender()
{
    // The flag must be set before the join, which otherwise waits for the whole transfer. Calls
    // the worker has queued but that have not run yet are discarded with the object.
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

bool SmtpSender::IsValidEmailAddress(const QString& address)
{
    // The qualifier picks the free function; without it the name would mean this member, which
    // would call itself forever.
    return platform::IsValidEmailAddress(address);
}

QString SmtpSender::checkAddresses(const QStringList& addresses) const
{
    for (const QString& address : addresses) {
        // The harmless test applies at either validation setting, since addresses are put
        // unencoded into envelope commands and headers. It also refuses an empty address, and so a
        // missing sender.
        if (!IsHarmlessAddress(address) || (addressValidation_ == 1 && !IsValidEmailAddress(address)))
            return QStringLiteral("Adressen «%1» er ikke en gyldig epostadresse.").arg(address);
    }
    return {};
}

QString SmtpSender::prepareAttachments(MailJob& job) const
{
    QMimeDatabase types;
    for (const QString& path : SplitAttachmentList(attachments_, delimiter_)) {
        const QString shown = DisplayName(FileName(path));
        int descriptor = -1;
        try {
            descriptor = OpenRegularFileForReading(path);
        } catch (const VbError& error) {
            if (error.number() == 53 || error.number() == 76)
                return QStringLiteral("Finner ikke vedlegget «%1».").arg(shown);
            return QStringLiteral("Vedlegget «%1» kunne ikke leses: %2").arg(shown, error.description());
        }
        struct stat status {};
        ::fstat(descriptor, &status);
        // The attachment takes over the descriptor and closes it when the job goes, also when a
        // later attachment is refused. The content type comes from the file name alone, without
        // reading the file.
        job.attachments.push_back(std::make_unique<MailAttachment>(
            descriptor, status.st_size,
            types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8(),
            AttachmentDisposition(FileName(path))));
        // The part's own headers besides its content.
        job.expectedBytes += job.attachments.back()->encodedSize() + 200;
    }
    return {};
}

QString SmtpSender::prepare(MailJob& job) const
{
    if (encoding_ != 0)
        return QStringLiteral("Vedlegg kan bare sendes MIME-kodet.");
    job.smtpHost = smtpHost_.trimmed();
    if (job.smtpHost.isEmpty())
        return QStringLiteral("Ingen SMTP-server er oppgitt.");
    if (!IsHostName(job.smtpHost))
        return QStringLiteral("«%1» er ikke et gyldig servernavn.").arg(job.smtpHost);
    job.popBeforeSmtp = popLogin_;
    job.pop3Host = pop3Host_.trimmed();
    // The POP3 host is checked only when that login is asked for, so job.pop3Host may be used only
    // together with popBeforeSmtp.
    if (popLogin_ && !IsHostName(job.pop3Host))
        return QStringLiteral("«%1» er ikke et gyldig navn på en POP3-server.").arg(job.pop3Host);

    const QString from = from_.trimmed();
    const QStringList to = SplitMailList(to_, delimiter_);
    const QStringList cc = SplitMailList(cc_, delimiter_);
    const QStringList bcc = SplitMailList(bcc_, delimiter_);
    const QStringList all = to + cc + bcc;
    if (all.isEmpty())
        return QStringLiteral("Eposten har ingen mottaker.");
    // Repeated addresses are not merged: one that stands in both To and Cc counts twice.
    if (all.size() > maxRecipients_)
        return QStringLiteral("Eposten har flere enn %1 mottakere.").arg(maxRecipients_);
    const QString replyTo = replyTo_.trimmed();
    QString refused = checkAddresses(replyTo.isEmpty() ? QStringList{from} : QStringList{from, replyTo});
    if (refused.isEmpty())
        refused = checkAddresses(all);
    if (!refused.isEmpty())
        return refused;

    job.smtpLogin = smtpLogin_;
    job.username = username_.toUtf8();
    job.password = password_.toUtf8();
    job.trustedCertificates = EncodeFileName(trustedCertificates_);
    job.mailFrom = '<' + from.toUtf8() + '>';
    // Blind copies appear here among the envelope recipients only. No header is written for them,
    // so the other recipients do not see them.
    for (const QString& address : all)
        job.recipients.append('<' + address.toUtf8() + '>');

    job.headers.append("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    job.headers.append("From: " + FormatMailbox(fromName_, from));
    if (!to.isEmpty())
        job.headers.append("To: " + JoinMailboxes(Mailboxes(to, SplitMailList(toNames_, delimiter_))));
    if (!cc.isEmpty())
        job.headers.append("Cc: " + JoinMailboxes(Mailboxes(cc, SplitMailList(ccNames_, delimiter_))));
    if (!replyTo.isEmpty())
        job.headers.append("Reply-To: " + FormatMailbox({}, replyTo));
    job.headers.append("Subject: " + EncodeHeaderText(subject_));
    // A random UUID makes the identifier unique, and the text after the last "@" of the sender
    // follows it. A sender without "@", possible when addresses are taken as they are, is used
    // whole.
    job.headers.append("Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
                       from.section(u'@', -1).toUtf8() + '>');
    // Other values fall into the three levels as well: 2 is sent as High with 1, and 4 as Low with
    // 5.
    const char* const importance = priority_ <= 2 ? "High" : priority_ >= 4 ? "Low" : "Normal";
    job.headers.append("X-Priority: " + QByteArray::number(priority_ <= 2 ? 1 : priority_ >= 4 ? 5 : 3));
    job.headers.append(QByteArray("Importance: ") + importance);
    if (receipt_)
        job.headers.append("Disposition-Notification-To: " + FormatMailbox(fromName_, from));

    job.body = CrLfText(message_);
    // This assignment must come before prepareAttachments, which adds the size of each attachment
    // to it.
    job.expectedBytes = job.body.size() + job.headers.join("\r\n").size() + 200;
    job.bodyType = html_ ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8";
    // Files are opened last, so a setting refused above costs no file access.
    return prepareAttachments(job);
}

void SmtpSender::Send()
{
    // A thread that has done its work still counts as sending until finish has run; assigning to a
    // joinable std::thread would end the program.
    if (isSending())
        return;
    auto job = std::make_shared<MailJob>();
    const QString refused = prepare(*job);
    if (!refused.isEmpty()) {
        emit SendFailed(refused);
        return;
    }
    stop_ = false;
    worker_ = std::thread([this, job] {
        // Nothing thrown on this thread may end the program. The transfer tells its own want of
        // memory; without memory even to hand the end over, the sender stays busy until it closes.
        try {
            MailTransferReport report;
            // The line is captured by value, because the reference is not sure to be valid when
            // the queued call runs.
            report.status = [this](const QString& line) {
                QMetaObject::invokeMethod(
                    this, [this, line] { emit Status(line); }, Qt::QueuedConnection);
            };
            report.progress = [this](int percent) {
                QMetaObject::invokeMethod(
                    this, [this, percent] { emit Progress(percent); }, Qt::QueuedConnection);
            };
            report.stop = &stop_;
            const QString failure = RunMailTransfer(*job, report);
            // Queued calls to one object run in the order they were posted, so finish comes after
            // the status lines and percentages of this transfer.
            QMetaObject::invokeMethod(
                this, [this, failure] { finish(failure); }, Qt::QueuedConnection);
        } catch (const std::bad_alloc&) {
        }
    });
}

void SmtpSender::finish(const QString& failure)
{
    // The join comes before the signals: isSending is then false, and a slot may call Send again
    // at once. It hardly waits, since posting this call was the last work of the thread.
    worker_.join();
    if (failure.isEmpty())
        emit SendSuccesful();
    else
        emit SendFailed(failure);
}

} // namespace platform
