/*
 * Wraps a function in a runnable for Qt's global pool and marks the hand-over between the threads
 * for ThreadSanitizer.
 */
#include "platform/system/ThreadPoolJob.h"

#include <QRunnable>
#include <QThreadPool>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace platform {

namespace {

class ThreadPoolJob : public QRunnable {
public:
    explicit ThreadPoolJob(std::function<void()> job) : job_(std::move(job))
    {
#if defined(__SANITIZE_THREAD__)
        // Pairs with the acquire in run() on the same address.
        __tsan_release(this);
#endif
    }

    void run() override
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_acquire(this);
#endif
        job_();
    }

private:
    std::function<void()> job_;
};

} // namespace

void StartOnThreadPool(std::function<void()> job)
{
    // The pool deletes the runnable after run(), as auto-delete is on by default.
    QThreadPool::globalInstance()->start(new ThreadPoolJob(std::move(job)));
}

} // namespace platform
