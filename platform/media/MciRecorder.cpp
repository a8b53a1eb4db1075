/*
 * Notes each command sent, then answers from the first rule in the list whose patterns match. Both
 * rule makers put theirs at the front, so a newer rule hides an older one.
 */
#include "platform/media/MciRecorder.h"

namespace platform {

namespace {

// "*" and "?" match any characters, "/" included.
QRegularExpression Wildcard(const QString& pattern)
{
    QString expression = QRegularExpression::escape(pattern);
    // escape() has already put a backslash before each "*" and "?", so the escaped forms are what
    // is replaced here: "a*.avi" ends as "a.*\.avi".
    expression.replace(QLatin1String("\\*"), QLatin1String(".*"))
        .replace(QLatin1String("\\?"), QLatin1String("."));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

MciRecorder& MciRecorder::answer(const QString& pattern, quint32 error, const QString& reply)
{
    rules_.prepend({Wildcard(pattern), std::nullopt, error, reply});
    return *this;
}

MciRecorder& MciRecorder::refuseFile(const QString& pattern, const QString& commandPattern)
{
    // Both patterns must match. The default command pattern "*" fits any text, so the rule then
    // fails whatever command carries a matching file, not just an "open".
    rules_.prepend({Wildcard(commandPattern), Wildcard(pattern), mcierr::InvalidFile, {}});
    return *this;
}

quint32 MciRecorder::sendString(const QString& command, QString* reply, const QString& file)
{
    sent_.append({command, file});
    for (const Rule& rule : rules_) {
        if (!rule.command.match(command).hasMatch())
            continue;
        if (rule.file && !rule.file->match(file).hasMatch())
            continue;
        if (reply)
            *reply = rule.reply;
        return rule.error;
    }
    if (reply)
        reply->clear();
    return mcierr::None;
}

QStringList MciRecorder::commands() const
{
    QStringList texts;
    for (const Sent& sent : sent_)
        texts << sent.command;
    return texts;
}

} // namespace platform
