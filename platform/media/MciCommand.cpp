/*
 * Splits a command string into words once, then answers questions about them by searching for
 * keywords. parse takes the verb and, if asked, the device from the front, and the lookups all go
 * through find, which sees only the words that remain.
 */
#include "platform/media/MciCommand.h"

namespace platform {

namespace {

QStringList SplitWords(const QString& text)
{
    QStringList words;
    QString word;
    bool inQuotes = false;
    bool started = false;
    for (const QChar c : text) {
        if (c == u'"') {
            inQuotes = !inQuotes;
            // A quote alone begins a word, so "" yields an empty word instead of vanishing.
            started = true;
        } else if (c.isSpace() && !inQuotes) {
            if (started)
                words << word;
            word.clear();
            started = false;
        } else {
            word += c;
            started = true;
        }
    }
    if (started)
        words << word;
    return words;
}

} // namespace

MciCommand MciCommand::parse(const QString& text, bool namesDevice)
{
    MciCommand command;
    QStringList words = SplitWords(text);
    if (!words.isEmpty())
        command.verb_ = words.takeFirst().toLower();
    if (namesDevice && !words.isEmpty())
        command.device_ = words.takeFirst();
    // Done after the verb and device are taken, so a device called "wait" keeps its name.
    words.removeIf([](const QString& word) {
        return word.compare(QLatin1String("wait"), Qt::CaseInsensitive) == 0 ||
               word.compare(QLatin1String("notify"), Qt::CaseInsensitive) == 0;
    });
    command.words_ = words;
    return command;
}

qsizetype MciCommand::find(const QString& keyword) const
{
    const QStringList parts = keyword.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + parts.size() <= words_.size(); ++i) {
        bool match = true;
        for (qsizetype k = 0; k < parts.size() && match; ++k)
            match = words_[i + k].compare(parts[k], Qt::CaseInsensitive) == 0;
        // The index is that of the word after the run, and equals the word count when nothing
        // follows. In "time format ms", "time format" gives 2.
        if (match)
            return i + parts.size();
    }
    return -1;
}

bool MciCommand::has(const QString& keyword) const
{
    return find(keyword) >= 0;
}

std::optional<QString> MciCommand::valueAfter(const QString& keyword) const
{
    const qsizetype at = find(keyword);
    if (at < 0 || at >= words_.size())
        return std::nullopt;
    return words_[at];
}

std::optional<qint64> MciCommand::numberAfter(const QString& keyword, bool* valid) const
{
    *valid = true;
    const qsizetype at = find(keyword);
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    // A keyword at the very end leaves ok false, so it counts as an invalid number, not as a
    // missing keyword.
    const qint64 number = at < words_.size() ? words_[at].toLongLong(&ok) : 0;
    *valid = ok;
    return number;
}

} // namespace platform
