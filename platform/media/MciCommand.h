#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// One media command string split into its words: the command, the device's alias and
// the rest, compared without regard to case. Words are separated by blanks; a word in
// double quotes keeps its blanks.
class MciCommand {
public:
    // With `namesDevice` false the command names no device ("open", whose file travels
    // apart): every word after the command is one of its options.
    static MciCommand parse(const QString& text, bool namesDevice = true);

    const QString& verb() const { return verb_; } // lower case
    const QString& device() const { return device_; }
    // The words after the device, as written, without "wait" and "notify", which change
    // nothing here.
    const QStringList& words() const { return words_; }

    // Whether a word (or a run of words, "time format") stands anywhere after the device.
    bool has(const QString& keyword) const;
    // The word that follows a keyword (or a run of words), if any.
    std::optional<QString> valueAfter(const QString& keyword) const;
    // The whole number that follows a keyword; nullopt when the keyword is missing and
    // `valid` false when what follows is no whole number.
    std::optional<qint64> numberAfter(const QString& keyword, bool* valid) const;

private:
    qsizetype find(const QString& keyword) const;

    QString verb_;
    QString device_;
    QStringList words_;
};

} // namespace platform
