#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Turns the commands and replies of an SMTP or POP3 conversation into status lines, without
// the login: the arguments of AUTH, USER, PASS and APOP are masked, and every line the client
// sends while a login exchange runs (base64 user names, passwords, responses) is left out.
class MailDialogue {
public:
    // Bytes the client sent; returns the lines to show.
    QStringList sent(const QByteArray& bytes);
    // Bytes the server sent; returns the lines to show.
    QStringList received(const QByteArray& bytes);

    // The last complete line the server sent.
    const QString& lastReply() const { return lastReply_; }

private:
    QString shownCommand(const QString& line);
    static QList<QString> completeLines(QByteArray& pending, const QByteArray& bytes);

    QByteArray pendingSent_;
    QByteArray pendingReceived_;
    QString lastReply_;
    bool loginExchange_ = false;
};

} // namespace platform
