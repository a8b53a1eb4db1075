#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// What the shell tells about files and folders: type names, display names, icons and
// the well-known folders (the XDG user folders here).

enum class SpecialFolder { Home, Desktop, Documents, Pictures, Music, Videos, Downloads, Templates, PublicShare, Trash };

// The folder's path; empty when the user has no such folder.
QString SpecialFolderPath(SpecialFolder folder);

// The type name of a file or folder ("JPEG-bilde", "Mappe"), from the MIME database.
QString ShellTypeName(const QString& path, bool isFolder);

// The name the shell shows for a folder: the Norwegian name of a well-known folder
// ("Dokumenter" for documents, "Papirkurv" for the trash), else its own name.
QString ShellDisplayName(const QString& path);

// The icon of a path from the icon theme, at the size asked for.
QIcon ShellIcon(const QString& path);

} // namespace platform
