#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace testing_support {

// Whether `shown` is `path` as a menu or status bar shows it: whole, or with a piece of its
// middle replaced by "..." where it is too long for its place (as deep as the temporary
// folder may lie).
inline ::testing::AssertionResult ShowsPath(const QString& shown, const QString& path)
{
    const qsizetype cut = shown.indexOf(QStringLiteral("..."));
    const bool shows = cut < 0 ? shown == path
                               : shown.size() < path.size() && path.startsWith(shown.left(cut)) &&
                                     path.endsWith(shown.mid(cut + 3));
    if (shows)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << '"' << shown.toStdString() << "\" does not show " << path.toStdString();
}

} // namespace testing_support
