#include "platform/media/CdioLog.h"

#include "platform/files/PathCodec.h"

#include <atomic>
#include <cdio/logging.h>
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

// Notes below an error are no news to the player; an error is counted and handed on, never
// turned into an end of the process.
void Handle(cdio_log_level_t level, const char message[])
{
    if (level >= CDIO_LOG_ERROR)
        ReportCdError(QStringLiteral("libcdio: ") + DecodeFileName(QByteArray(message)));
}

} // namespace

void InstallCdioLogHandler()
{
    static const bool installed = [] {
        cdio_log_set_handler(Handle);
        return true;
    }();
    Q_UNUSED(installed);
}

void SetCdErrorSink(CdErrorSink sink)
{
    InstallCdioLogHandler();
    Sink& current = CurrentSink();
    const std::lock_guard<std::mutex> lock(current.mutex);
    current.receive = std::move(sink);
}

void ReportCdError(const QString& message)
{
    ++errors;
    Sink& sink = CurrentSink();
    const std::lock_guard<std::mutex> lock(sink.mutex);
    if (sink.receive)
        sink.receive(message);
}

quint64 CdErrorCount()
{
    return errors.load();
}

} // namespace platform
