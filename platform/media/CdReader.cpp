/*
 * Loads the CD module on demand, shares one reader among callers under a lock, and passes
 * libcdio's errors on to ReportCdError().
 */
#include "platform/media/CdReader.h"

#include "platform/files/PathCodec.h"
#include "platform/media/CdioLog.h"

#include <mutex>

namespace platform {

namespace {

void ReceiveCdioError(const QByteArray& message)
{
    ReportCdError(QStringLiteral("libcdio: ") + DecodeFileName(message));
}

} // namespace

ProgramModule& CdModule()
{
    static ProgramModule module("cdmodule.so", "MakeCdReader");
    return module;
}

CdReader* SharedCdReader()
{
    static std::mutex mutex;
    static std::unique_ptr<CdReader> reader;
    static MakeCdReaderFunction madeBy = nullptr;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto make = CdModule().entry<MakeCdReaderFunction>();
    if (!make)
        return nullptr;
    // The same entry keeps the same reader, so repeated calls return one pointer, which stays
    // owned here.
    if (make != madeBy) {
        reader.reset(make(ReceiveCdioError));
        madeBy = make;
    }
    return reader.get();
}

} // namespace platform
