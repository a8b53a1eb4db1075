#pragma once

#include <QHash>
#include <QString>

namespace platform {

// A read-only INI file as the system's private-profile reading sees it: "[Section]" lines,
// "key=value" lines below them, ";" comment lines. Sections and keys compare without regard
// to case, the first of two equal keys counts, blanks around keys and values are dropped and
// a value in matching quotes loses them. Text is UTF-8, or Windows-1252 where the file is not
// valid UTF-8. A missing file reads as an empty one.
class IniFile {
public:
    explicit IniFile(const QString& path);

    // The value, at most 1023 characters (the reader's buffer); `defaultValue` when the
    // section or key is missing or the value is empty.
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;

private:
    QHash<QString, QString> values_; // "section\nkey", both folded
};

} // namespace platform
