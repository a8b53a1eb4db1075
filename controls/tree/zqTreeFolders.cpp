#include "controls/tree/zqTreeFolders.h"

#include "platform/files/Attributes.h"
#include "platform/text/VbError.h"

#include <QDir>
#include <QFileInfo>

namespace zqTreeFolders {

bool IsAbsolute(const QString& path)
{
    return path.startsWith(u'/');
}

bool FolderExists(const QString& path)
{
    return IsAbsolute(path) && QFileInfo(path).isDir();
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
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        ++listing.entries;
        if (!entry.isDir())
            continue;
        ++listing.allFolders;
        try {
            const int attributes = platform::GetAttr(entry.filePath());
            if (IsVisibleFolder(attributes, showHidden, showSystem))
                listing.folders.append({entry.fileName(), attributes});
        } catch (const platform::VbError&) {
            // Gone since the listing was read: nothing to show.
        }
    }
    return listing;
}

} // namespace zqTreeFolders
