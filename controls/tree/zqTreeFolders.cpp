#include "controls/tree/zqTreeFolders.h"

#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"

#include <sys/stat.h>

namespace zqTreeFolders {

bool IsAbsolute(const QString& path)
{
    return path.startsWith(u'/');
}

bool FolderExists(const QString& path)
{
    return IsAbsolute(path) && platform::IsFolderPath(path);
}

bool IsVisibleFolder(int attributes, bool showHidden, bool showSystem)
{
    if ((attributes & platform::vbSystem) != 0)
        return showSystem;
    if ((attributes & platform::vbHidden) != 0)
        return showHidden;
    return true;
}

Listing List(const QString& folder, bool showHidden, bool showSystem)
{
    Listing listing;
    if (!FolderExists(folder))
        return listing;
    QList<platform::FolderEntryStatus> entries;
    try {
        entries = platform::ReadFolderStatus(folder);
    } catch (const platform::VbError&) {
        return listing;
    }
    for (const platform::FolderEntryStatus& entry : entries) {
        ++listing.entries;
        if (!S_ISDIR(entry.status.st_mode))
            continue;
        ++listing.allFolders;
        const int attributes = platform::StatusAttributes(entry.name, entry.status);
        if (IsVisibleFolder(attributes, showHidden, showSystem))
            listing.folders.append({entry.name, attributes});
    }
    return listing;
}

} // namespace zqTreeFolders
