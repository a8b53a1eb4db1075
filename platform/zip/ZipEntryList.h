#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

class ZipRun;
struct ZipOptions;

// One entry of an archive about to be written, and where its data comes from.
struct ZipEntry {
    enum Kind { File, Folder, Link };
    Kind kind = File;
    QString name;     // relative, "/"-separated; a folder's ends in "/"
    QString path;     // on disk
    quint32 mode = 0; // file type and permission bits
    quint32 owner = 0;
    quint32 group = 0;
    qint64 size = 0;
    qint64 modified = 0;   // seconds since the epoch
    QByteArray linkTarget; // a symbolic link's text: links are stored, never followed
};

// Finds what the names stand for before anything is written: a name is a full path or
// relative to the root folder; folders are walked when the options say so, in name
// order, without following symbolic links; the options' folder-name, folder-entry and
// date rules apply. A relative name that leads out of the root
// folder, or two different files under one entry name, fail the run with 16; a name not
// found is passed over with a warning; files and folders that cannot be read are
// recorded in the run. A name below the options' source root is looked at from there: one
// that is gone, or lies below a folder that is no longer a folder, is recorded in the run as
// left out. The archive itself is never taken.
// The start of the day a date filter names ("mmddyyyy" or "yyyy-mm-dd"), in seconds since
// the epoch at local midnight; nothing when the text is no such date.
std::optional<qint64> ZipFilterDate(const QString& date);

QList<ZipEntry> FindZipEntries(const QStringList& names, const ZipOptions& options,
                               const QString& archivePath, ZipRun& run);

} // namespace platform
