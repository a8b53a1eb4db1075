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

} // namespace platform
