#include "platform/files/Paths.h"

namespace platform {

namespace {

constexpr QChar kSeparator = u'/';

QString WithoutLeadingSeparators(const QString& name)
{
    qsizetype start = 0;
    while (start < name.size() && name.at(start) == kSeparator)
        ++start;
    return name.mid(start);
}

} // namespace

QString PathKey(const QString& path)
{
    // Most paths are clean already: they are their own key, shared rather than copied.
    if (!path.contains(QStringView(u"//")) && (path.size() <= 1 || !path.endsWith(kSeparator)))
        return path;
    QString key;
    key.reserve(path.size());
    for (const QChar c : path) {
        if (c == kSeparator && key.endsWith(kSeparator))
            continue;
        key.append(c);
    }
    return WithoutTrailingSeparator(key);
}

QString ExtensionKey(const QString& extension)
{
    return (extension.startsWith(u'.') ? extension.mid(1) : extension).toUpper();
}

QString WithTrailingSeparator(const QString& path)
{
    // An empty path stays empty: turning it into "/" would aim the caller at the root.
    if (path.isEmpty())
        return path;
    // A folder path as a walk makes it, one separator at its end and none doubled, is shared.
    if (path.endsWith(kSeparator) && !path.contains(QStringView(u"//")))
        return path;
    const QString key = PathKey(path);
    return key.endsWith(kSeparator) ? key : key + kSeparator;
}

QString WithoutTrailingSeparator(const QString& path)
{
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == kSeparator)
        --end;
    return path.left(end);
}

QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    return WithTrailingSeparator(folder) + WithoutLeadingSeparators(name);
}

bool IsSameOrBelow(const QString& inner, const QString& outer)
{
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    const QString innerKey = PathKey(inner);
    const QString outerKey = WithTrailingSeparator(outer);
    return innerKey == PathKey(outer) || innerKey.startsWith(outerKey);
}

} // namespace platform
