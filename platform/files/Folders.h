#pragma once

#include <QString>

namespace platform {

// The places the suite reads and writes. Folder names end without a separator.

// Read-only: the folder holding the executables, with Res/ and Hlp/ beside them.
QString ProgramFolder();
// Tests and tools may point the program folder elsewhere (the built program folder).
void SetProgramFolder(const QString& folder);
QString ResFolder(); // ProgramFolder()/Res
QString HlpFolder(); // ProgramFolder()/Hlp

// Writable, shared by all programs: $XDG_DATA_HOME/Brisna (created when missing).
QString WritableFolder();
QString DataFolder();     // WritableFolder()/Data (created when missing)
QString DataFolderPath(); // where DataFolder() is, without creating it
QString UtvalgFolder();   // DataFolder()/Utvalg (created when missing)

QString DataHomeFolder(); // $XDG_DATA_HOME, or ~/.local/share where that is not set
QString TempFolder();     // the user's temporary folder
QString UserName();       // the login name
QString HomeFolder();

// The user's private temporary folder, <temp>/brisna-<uid>, made with mode 0700 on first use,
// so other users can neither read what is put there nor plant links in it. An existing one is
// taken only when it is a real folder owned by the user (its permissions are then narrowed to
// the owner's); when the name is held by a link or by another user, a fresh private folder
// of a unique name is made instead. Throws VbError when none can be made.
QString PrivateTempFolder();

// Makes the folder, and the folders above it, where missing (0700), and narrows a folder the
// user owns to the owner alone. True when the folder is the user's own and private now; a link
// at the path, or another user's folder, is left as it is (false). Throws VbError when the
// folder cannot be made (76 where a part of the path is a file).
bool MakeOwnFolderPrivate(const QString& path);

} // namespace platform
