#pragma once

#include "platform/media/MciSender.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace platform {

// A stand-in for the interpreter in tests: it plays nothing, notes every command text
// (and the file an "open" names) and answers from rules the test gives.
class MciRecorder : public MciSender {
public:
    struct Sent {
        QString command;
        QString file;
    };

    // Commands whose whole text matches the pattern ("*" any run of characters, "?" one
    // character, no regard to case) answer this error and reply. Rules given later win;
    // a command no rule matches answers 0 and an empty reply.
    MciRecorder& answer(const QString& pattern, quint32 error, const QString& reply = {});
    // As answer(), for the files an "open" names: an open of a file that matches fails.
    MciRecorder& refuseFile(const QString& pattern, const QString& commandPattern = QStringLiteral("*"));

    quint32 sendString(const QString& command, QString* reply = nullptr, const QString& file = {}) override;

    const QList<Sent>& sent() const { return sent_; }
    // The command texts in the order sent.
    QStringList commands() const;
    void clear() { sent_.clear(); }

private:
    struct Rule {
        QRegularExpression command;
        std::optional<QRegularExpression> file;
        quint32 error;
        QString reply;
    };

    QList<Rule> rules_;
    QList<Sent> sent_;
};

} // namespace platform
