#pragma once

#include <QString>

namespace platform {

// Paths keep their exact case: the file system is case-sensitive.

// The key under which a path is compared, stored and looked up.
QString PathKey(const QString& path);
// Extensions compare in upper case, without the dot.
QString ExtensionKey(const QString& extension);
// The path with exactly one trailing separator ("/" stays "/").
QString WithTrailingSeparator(const QString& path);
// The path without a trailing separator ("/" stays "/").
QString WithoutTrailingSeparator(const QString& path);
// Joins a folder and a name with one separator.
QString JoinPath(const QString& folder, const QString& name);
// True when `inner` is `outer` or lies below it.
bool IsSameOrBelow(const QString& inner, const QString& outer);

} // namespace platform
