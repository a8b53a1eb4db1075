#pragma once

#include "sikra/Backupkjoring.h"
#include "sikra/modScan.h"

#include <QList>
#include <QString>

namespace sikra {

// The name of what a backup makes below the target folder: "Backup av " and the source
// folder's own name, or for the root of a volume "Backup av disk " and the volume's name.
QString BackupNavn(const QString& fraMappe);
// The plain-copy backup of the scanned files into the backup folder below the target: each
// file keeps its path below the source folder. A copied file loses its archive mark when it is still the
// file the scan saw, and is logged; one that cannot be read goes to the access errors and the
// copy goes on. Esc is asked about after the current file. A full disk asks for room and
// tries the file again. A folder that cannot be made, a full disk given up and any other
// failure end the copy as failed, told and logged. The files are taken from the source folder
// the scan listed: when another stands in its place now, nothing is copied (ApneKilden).
void Kopier(const QString& fraMappe, const QString& tilMappe, const Skanning& skanning, Backupvindu& vindu,
            Kjoretilstand& tilstand);

} // namespace sikra
