/*
 * Counts CD errors atomically and hands each to one process-wide receiver, which a mutex guards.
 */
#include "platform/media/CdioLog.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<quint64> errors{0};

struct Sink {
    std::mutex mutex;
    CdErrorSink receive;
};

Sink& CurrentSink()
{
    static Sink sink;
    return sink;
}

} // namespace

void SetCdErrorSink(CdErrorSink sink)
{
    Sink& current = CurrentSink();
    const std::lock_guard<std::mutex> lock(current.mutex);
    current.receive = std::move(sink);
}

void ReportCdError(const QString& message)
{
    ++errors;
    Sink& sink = CurrentSink();
    // The sink runs with the lock held, so it must not call SetCdErrorSink or ReportCdError
    // itself.
    const std::lock_guard<std::mutex> lock(sink.mutex);
    if (sink.receive)
        sink.receive(message);
}

quint64 CdErrorCount()
{
    return errors.load();
}

} // namespace platform
