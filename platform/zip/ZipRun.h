#pragma once

#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/ZipSourceFiles.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// What the steps of one zip run share: the caller's callbacks, the first failure, the files
// that could not be read or were left out, and the way the writer's thread reaches the files.
class ZipRun {
public:
    // `root`: the source root held open for the run, when it has one. `leaveOutRefusedNames`:
    // a name the archive cannot hold is left out rather than ending the run.
    ZipRun(const ZipCallbacks& callbacks, bool quiet, const ZipSourceFiles::Root* root = nullptr,
           bool leaveOutRefusedNames = false);

    void print(const QString& message) const;
    // A message that only tells how the run goes; a quiet run leaves it out.
    void inform(const QString& message) const;
    // The "adding" message of a file going in.
    void announce(const QString& entryName) const;
    // The "copying" message of an entry taken over from another archive.
    void announceCopy(const QString& entryName) const;
    // Tells the caller a file goes in now; true once the run must end.
    bool serviceSaysStop(const QString& name, qint64 size);
    // Asks the caller at most every tenth of a second; true once the run must end.
    bool stopAsked();
    void askComment(QString& comment) const;
    // False when the caller gave no password.
    bool askPassword(QByteArray& password) const;

    // The first failure decides the result; later ones follow from it.
    void fail(int result);
    int failure() const { return failure_; }

    void addUnreadable(const QString& path);
    const QStringList& unreadable() const { return unreadable_; }
    // Records, once, what changed below the source root since the caller found it.
    void leaveOut(const QString& path, ZipLeftOut::Reason reason);
    const QList<ZipLeftOut>& leftOut() const { return leftOut_; }
    // A file whose entry name the archive cannot hold, for `why`: left out when the run leaves
    // such names out and `mayLeaveOut`; else the run ends with 16 and the first is kept.
    void refuseName(const QString& path, const QString& entryName, ZipLeftOut::Reason why,
                    bool mayLeaveOut = true);
    const std::optional<ZipLeftOut>& refusedName() const { return refusedName_; }

    const ZipSourceFiles::Root* sourceRoot() const { return root_; }
    // The files as the writer's thread reaches them.
    ZipSourceFiles& files() { return files_; }

private:
    const ZipCallbacks& callbacks_;
    bool quiet_;
    QElapsedTimer sinceAsked_;
    int failure_ = ZipOk;
    QStringList unreadable_;
    QList<ZipLeftOut> leftOut_;
    QSet<QString> leftOutPaths_;
    bool leaveOutRefusedNames_;
    std::optional<ZipLeftOut> refusedName_;
    const ZipSourceFiles::Root* root_;
    ZipSourceFiles files_;
};

} // namespace platform
