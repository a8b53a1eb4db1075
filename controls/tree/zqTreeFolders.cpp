/*
 * Lists a folder's subfolders for the tree: the path is checked first, the directory is then read
 * once, and each subfolder is kept or dropped by its attribute bits.
 */
#include "controls/tree/zqTreeFolders.h"

#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"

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
    // Tested before the hidden bit: a folder with both bits set is left out when showHidden is on
    // and showSystem off.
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
    platform::SubfolderListing read;
    try {
        read = platform::ReadSubfolders(folder);
    } catch (const platform::VbError&) {
        return listing;
    }
    listing.entries = read.names;
    // Counted before the filter, so files() never takes an invisible folder for a file: 10 entries
    // with 4 folders, 1 of them visible, give 6 files.
    listing.allFolders = int(read.folders.size());
    for (const platform::FolderEntryStatus& entry : read.folders) {
        const int attributes = platform::StatusAttributes(entry.name, entry.status);
        if (IsVisibleFolder(attributes, showHidden, showSystem))
            listing.folders.append({entry.name, attributes});
    }
    return listing;
}

} // namespace zqTreeFolders
