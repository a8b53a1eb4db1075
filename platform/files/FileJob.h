#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

// What a job asks when it cannot go on by itself.
struct FileJobQuestion {
    enum Kind { Error, Collision };
    Kind kind = Error;
    QString source;      // the item being worked on
    QString target;      // where it was going; on a collision the item already there
    int errorNumber = 0; // Error: the system's number (53, 61, 70, 76, ...)
    QString detail;      // Error: a reason of the job's own, when the number alone says too little
};

enum class FileJobAnswer { Retry, Skip, Abort, Replace, KeepBoth };

struct FileJobDecision {
    FileJobAnswer answer = FileJobAnswer::Abort;
    // Give the same answer to every later question of the same kind in this job.
    bool applyToAll = false;
};

struct FileJobProgress {
    int itemsDone = 0;
    int itemsTotal = 0;
    qint64 bytesDone = 0;
    qint64 bytesTotal = 0;
    QString current; // the item being worked on
};

// One long file operation (copy, move, delete, rename): it walks its items on the
// calling thread, reports progress, lets the event loop run now and then, tests its
// stop flag, and asks one callback what to do on an error or a name collision.
class FileJob {
public:
    using Asker = std::function<FileJobDecision(const FileJobQuestion&)>;
    using ProgressReporter = std::function<void(const FileJobProgress&)>;

    virtual ~FileJob() = default;

    // Without an asker every error aborts and every collision is skipped.
    void setAsker(Asker asker) { asker_ = std::move(asker); }
    void setProgressReporter(ProgressReporter reporter) { reporter_ = std::move(reporter); }

    // Ends the job at its next item or block; what is half done is undone.
    void requestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

    void run();

    // 0 when every item was done; otherwise the number of the first error that left an
    // item undone.
    int result() const { return result_; }
    // True when the user stopped the job or declined part of it (a skipped collision,
    // an abort after an error).
    bool aborted() const { return aborted_; }
    const FileJobProgress& progress() const { return progress_; }

protected:
    enum class Outcome { Done, Skipped, Stopped };

    // Counts the items and bytes ahead, for the progress; runs only when a progress
    // reporter is set.
    virtual void prepare() = 0;
    virtual void work() = 0;

    // Runs an action; a VbError it throws goes to the asker: retry runs it again, skip
    // and abort record the error. Stopped means the job must end.
    Outcome attempt(const QString& source, const QString& target, const std::function<void()>& action);
    // Asks about a collision; Retry and Abort answers end the job.
    FileJobAnswer askCollision(const QString& source, const QString& target);
    // Reports progress and lets the event loop run now and then; false when the job
    // must end.
    bool checkpoint(const QString& current);
    void addTotals(int items, qint64 bytes);
    void addDone(int items, qint64 bytes);
    bool ended() const { return stopRequested_ || ended_; }

private:
    FileJobDecision ask(const FileJobQuestion& question);
    void recordError(int number);

    Asker asker_;
    ProgressReporter reporter_;
    FileJobProgress progress_;
    QElapsedTimer sinceYield_;
    std::optional<FileJobDecision> standingError_;
    std::optional<FileJobDecision> standingCollision_;
    int result_ = 0;
    bool aborted_ = false;
    bool stopRequested_ = false;
    bool ended_ = false;
};

} // namespace platform
