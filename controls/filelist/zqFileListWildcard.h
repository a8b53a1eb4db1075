#pragma once

#include <QString>

// One piece of the file list's pattern: "*" stands for any run of characters, "?" for one;
// letters match without regard to case; a piece ending in ".*" also matches names without
// a dot ("*.*" matches every name). An empty piece matches nothing.
class zqFileListWildcard {
public:
    explicit zqFileListWildcard(const QString& piece);

    bool matches(const QString& name) const;

private:
    static bool Matches(QStringView pattern, QStringView name);

    QString folded_;
    bool everything_ = false;
    bool dotOptional_ = false;
};
