#pragma once

#include "platform/files/Volumes.h"

#include <QIcon>
#include <QString>

namespace platform {

// What the shell tells about files and folders: type names, display names, icons and
// the well-known folders (the XDG user folders here).

enum class SpecialFolder {
    Home,
    Desktop,
    Documents,
    Pictures,
    Music,
    Videos,
    Downloads,
    Templates,
    PublicShare,
    Trash
};

// The folder's path; empty when the user has no such folder.
QString SpecialFolderPath(SpecialFolder folder);
// The folder's path, or the home folder when the user has no such folder: a default place
// built on it never becomes "/" or a path relative to wherever the program runs.
QString SpecialFolderOrHome(SpecialFolder folder);

// The type name of a file or folder ("JPEG-bilde", "Mappe"), from the MIME database; a
// type it does not know is named after the extension in upper case ("XYZ-fil", "-fil"
// without one); a volume's root is named by its kind of drive ("Lokal disk").
QString ShellTypeName(const QString& path, bool isFolder);
// The type name of a folder that is not a volume's root ("Mappe"), read from the MIME
// database at its first use and kept for the run.
const QString& FolderTypeName();

// The name the shell shows for a folder: the Norwegian name of a well-known folder
// ("Dokumenter" for documents, "Papirkurv" for the trash), else its own name.
QString ShellDisplayName(const QString& path);

// The icon of a path from the icon theme, at the size asked for.
QIcon ShellIcon(const QString& path);

// ---- Additions ------------------------------------------------------------------------

// The type name by the file name alone, as the MIME database knows its extension: the
// Norwegian description where the database has one, else its own; empty when the database
// knows no type for the name. The file is never opened.
QString MimeTypeName(const QString& fileName);

// The name of a kind of drive: "Lokal disk", "Flyttbar disk", "Nettverksstasjon",
// "CD-stasjon", "RAM-disk"; "Ukjent" for any other kind.
QString DriveKindName(DriveType type);

// The shell's display name of a volume, its root in brackets at the end as the system
// shows a drive letter: the label, else the drive's kind name, then " (" + root + ")".
QString DriveDisplayName(const Volume& volume);

// An icon as the shell hands it out, with what it tells about the path beside it.
struct ShellIconInfo {
    QIcon icon;
    bool known = false;   // the path exists, so the icon is its own and not the unknown one
    bool link = false;    // a symbolic link: the shortcut arrow goes over the icon
    bool ghosted = false; // a hidden entry, drawn faded by the shell
};

// The icon of a path; without `withAttributes` only the icon is filled (link and ghosted
// stay false), so nothing but the name and type of the path is looked at.
ShellIconInfo ShellIconWithAttributes(const QString& path, bool withAttributes);

// The arrow drawn over the icon of a link.
QIcon ShellLinkOverlay();

// The icon given to a path the shell does not know.
QIcon ShellUnknownIcon();

// The icon of a file by its name alone, as its type's icon: the file need not exist.
QIcon ShellIconByName(const QString& fileName);

} // namespace platform
