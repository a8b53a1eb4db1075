/*
 * Drives a long file operation: run() calls the derived class's prepare() and work(), which wrap
 * their steps in attempt() and report through checkpoint(). Errors and collisions pass through
 * ask(), which keeps one standing answer for each kind. Two flags end the job, stopRequested_ from
 * outside and ended_ after an abort, while result_ and aborted_ record the outcome for the caller.
 */
#include "platform/files/FileJob.h"

#include "platform/ui/EventLoop.h"
#include "platform/text/VbError.h"

namespace platform {

namespace {

// Yielding after every small file would cost more than copying it; a window that
// repaints every few dozen milliseconds feels live.
constexpr qint64 kYieldIntervalMs = 40;

bool IsCollisionAnswer(FileJobAnswer answer)
{
    return answer == FileJobAnswer::Replace || answer == FileJobAnswer::KeepBoth ||
           answer == FileJobAnswer::Skip || answer == FileJobAnswer::Abort;
}

} // namespace

void FileJob::run()
{
    const LongLoop loop("FileJob");
    sinceYield_.start();
    try {
        // Counting ahead costs a walk of every tree: only for someone who watches.
        if (reporter_)
            prepare();
        if (!ended())
            work();
    } catch (const VbError& error) {
        // Every step asks through attempt(); one that slipped past still must not be
        // reported as done.
        recordError(error.number());
        aborted_ = true;
    }
    // A requested stop counts as aborted even when work() had just finished its last item.
    if (stopRequested_)
        aborted_ = true;
    if (reporter_)
        reporter_(progress_);
}

FileJob::Outcome FileJob::attempt(const QString& source, const QString& target,
                                  const std::function<void()>& action)
{
    for (;;) {
        // Tested before each try, so a stop requested while the question was open wins over a
        // Retry answer.
        if (ended())
            return Outcome::Stopped;
        try {
            action();
            return Outcome::Done;
        } catch (const VbError& error) {
            const bool ownDetail = error.description() != VbError::standardText(error.number());
            const FileJobQuestion question{FileJobQuestion::Error, source, target, error.number(),
                                           ownDetail ? error.description() : QString()};
            switch (ask(question).answer) {
            case FileJobAnswer::Retry:
                continue;
            case FileJobAnswer::Skip:
                recordError(error.number());
                return Outcome::Skipped;
            // Replace and KeepBoth have no meaning for an error and are taken as Abort.
            default:
                recordError(error.number());
                aborted_ = true;
                ended_ = true;
                return Outcome::Stopped;
            }
        }
    }
}

FileJobAnswer FileJob::askCollision(const QString& source, const QString& target)
{
    FileJobAnswer answer = ask({FileJobQuestion::Collision, source, target, 0, {}}).answer;
    if (!IsCollisionAnswer(answer))
        answer = FileJobAnswer::Abort;
    // A skipped collision sets aborted_ but leaves result_ alone, and the job goes on with the
    // next item.
    if (answer == FileJobAnswer::Skip || answer == FileJobAnswer::Abort)
        aborted_ = true;
    if (answer == FileJobAnswer::Abort)
        ended_ = true;
    return answer;
}

bool FileJob::checkpoint(const QString& current)
{
    progress_.current = current;
    if (reporter_)
        reporter_(progress_);
    // DoEvents may run a handler that calls requestStop(), hence ended() is read after it. The
    // timer restarts only afterwards, so time spent in handlers does not count towards the next
    // interval.
    if (sinceYield_.elapsed() >= kYieldIntervalMs) {
        DoEvents();
        sinceYield_.restart();
    }
    return !ended();
}

void FileJob::addTotals(int items, qint64 bytes)
{
    progress_.itemsTotal += items;
    progress_.bytesTotal += bytes;
}

void FileJob::addDone(int items, qint64 bytes)
{
    progress_.itemsDone += items;
    progress_.bytesDone += bytes;
}

FileJobDecision FileJob::ask(const FileJobQuestion& question)
{
    // The kinds are held apart: skipping all collisions still leaves the first error to be asked
    // about.
    std::optional<FileJobDecision>& standing =
        question.kind == FileJobQuestion::Error ? standingError_ : standingCollision_;
    if (standing)
        return *standing;
    const FileJobDecision decision =
        asker_ ? asker_(question)
               : FileJobDecision{question.kind == FileJobQuestion::Error ? FileJobAnswer::Abort
                                                                         : FileJobAnswer::Skip};
    // A standing retry would loop for ever on a lasting error.
    if (decision.applyToAll && decision.answer != FileJobAnswer::Retry)
        standing = decision;
    return decision;
}

void FileJob::recordError(int number)
{
    // The first error wins: 70 followed by 53 leaves 70.
    if (result_ == 0)
        result_ = number;
}

} // namespace platform
