/*
 * Cuts both directions of the conversation into lines and decides which may be shown. The two
 * directions share loginExchange_: an AUTH command sets it, and client lines are then dropped
 * until the server sends a reply that is no continuation. Bytes must therefore be passed in the
 * order in which they crossed the connection.
 */
#include "platform/mail/MailDialogue.h"

namespace platform {

namespace {

const QString kMasked = QStringLiteral("********");

// A server reply that asks the client for the next step of a login: SMTP's 334 and
// POP3's "+ " continuation.
bool IsLoginContinuation(const QString& reply)
{
    return reply.startsWith(QStringLiteral("334")) || reply == u'+' || reply.startsWith(QStringLiteral("+ "));
}

} // namespace

QList<QString> MailDialogue::completeLines(QByteArray& pending, const QByteArray& bytes)
{
    pending += bytes;
    QList<QString> lines;
    qsizetype end;
    // A line without its line feed yet stays in pending, and a later call completes it.
    while ((end = pending.indexOf('\n')) >= 0) {
        QByteArray line = pending.left(end);
        pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(QString::fromUtf8(line));
    }
    return lines;
}

QString MailDialogue::shownCommand(const QString& line)
{
    if (loginExchange_)
        return {};
    const QString verb = line.section(u' ', 0, 0).toUpper();
    if (verb == u"AUTH") {
        loginExchange_ = true;
        const QString mechanism = line.section(u' ', 1, 1);
        // "AUTH PLAIN abc" is shown as "AUTH PLAIN ********", while "AUTH LOGIN" has nothing to
        // mask and stays whole.
        return line.section(u' ', 2).isEmpty() ? line : QStringLiteral("AUTH %1 %2").arg(mechanism, kMasked);
    }
    if (verb == u"USER" || verb == u"PASS" || verb == u"APOP")
        return line.contains(u' ') ? verb + u' ' + kMasked : line;
    return line;
}

QStringList MailDialogue::sent(const QByteArray& bytes)
{
    QStringList shown;
    for (const QString& line : completeLines(pendingSent_, bytes)) {
        const QString command = shownCommand(line);
        if (!command.isEmpty())
            shown.append(command);
    }
    return shown;
}

QStringList MailDialogue::received(const QByteArray& bytes)
{
    QStringList shown;
    for (const QString& line : completeLines(pendingReceived_, bytes)) {
        // Success and refusal both end the exchange, so the next command is shown again.
        if (loginExchange_ && !IsLoginContinuation(line))
            loginExchange_ = false;
        lastReply_ = line;
        shown.append(line);
    }
    return shown;
}

} // namespace platform
