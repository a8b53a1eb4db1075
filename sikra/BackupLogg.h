#pragma once

#include "sikra/Backupkjoring.h"

#include <QString>
#include <QStringList>

namespace sikra {

// "BackupLoggEnkel.txt" and "BackupLoggAlle.txt": the logs of the last single-template and
// all-templates runs, in the data folder.
inline const QString LoggEnkel = QStringLiteral("BackupLoggEnkel.txt");
inline const QString LoggAlle = QStringLiteral("BackupLoggAlle.txt");

// What a log block's head tells of the template a run took.
struct Logghode {
    QString mal;
    bool bareEndrede = false;
    QString fraMappe;
    bool underkat = false;
    QString tilMappe;
    bool zip = false;
    qsizetype antall = 0;
};

// The head of a template's block: its name, type, folders, options and file count, and when
// the run started (only when the scan found files).
QString LoggHodeTekst(const Logghode& hode, const QString& startet);
// The end of a block: the files that could not be read, what was left out because it changed
// since the scan and the files left out for names a zip file cannot hold, when there are any,
// then the line of asterisks and three empty lines.
QString LoggSlutt(const QStringList& tilgangsfeil, const QList<Utelatt>& utelatte = {});

// The report after a run, with its question whether to show the log.
struct Kjorerapport {
    QString tekst;
    int stil = 0;
};
Kjorerapport KjoreRapport(Avslutning avslutning, bool tilgangsfeil, bool alleMaler);

} // namespace sikra
