#pragma once

#include "sikra/Backupkjoring.h"
#include "sikra/modScan.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace sikra {

// The archive of a zip backup made at `tid`: in the target folder, named as a plain
// backup's folder followed by the date and time " yyyy_mm_dd  kl_HhNn" and ".zip".
QString ZipArkivSti(const QString& fraMappe, const QString& tilMappe, const QDateTime& tid);

// The zip backup of the scanned files: one new dated archive in the target folder, the
// files under their full paths, each taken from the source folder the scan listed without
// following a link on the way. Files that cannot be read go to the access errors, and those
// gone since the scan, or whose folder is no longer a folder, to what was left out; the
// archive is made of the others. After the archive is written, each file in it that had the
// archive mark loses it (when it is still the file the scan saw) and is logged. True when
// the archive was made; otherwise nothing new is left in the target folder, the user has
// been told, and the run state says whether the user stopped it or it failed.
bool ZipBackup(const QString& fraMappe, const QString& tilMappe, const Skanning& skanning, Backupvindu& vindu,
               Kjoretilstand& tilstand);

} // namespace sikra
