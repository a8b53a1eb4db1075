// An archive's bytes read record by record, as a repair or an offset correction reads them:
// the end records, the central directory, each local header, then every way of writing it anew.

#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/zip/ZipArchiveMender.h"
#include "platform/zip/ZipRecords.h"
#include "platform/zip/ZipRun.h"

#include <cstddef>
#include <cstdint>

namespace {

// Follows the chain a repair follows and stops at the first link that fails: no end record means
// no directory, and no directory means no entries.
void ReadRecords(QByteArrayView archive)
{
    const std::optional<platform::ZipEnd> end = platform::FindZipEnd(archive);
    if (!end)
        return;
    const auto entries = platform::ReadCentralDirectory(archive, *end);
    if (!entries)
        return;
    for (const platform::ZipCentralEntry& entry : *entries) {
        // The stored offset plus the end record's shift gives the header's place in these bytes;
        // the input alone decides both, so ReadLocalHeader is given whatever position the archive
        // claims.
        const qint64 at = qint64(entry.localOffset) + end->shift();
        if (const auto local = platform::ReadLocalHeader(archive, at))
            platform::CentralRecord(platform::CentralEntryFor(*local), entry.localOffset);
        platform::CentralRecord(entry, entry.localOffset);
    }
}

void Mend(QByteArrayView archive)
{
    const platform::ZipCallbacks callbacks;
    // Each pass sets exactly one option: way 0 repairs, way 1 junks the program in front, way 2
    // corrects the offsets. Run and mender are made anew, so no pass sees what an earlier one
    // left.
    for (int way = 0; way < 3; ++way) {
        platform::ZipOptions options;
        options.repair = way == 0 ? 1 : 0;
        options.junkSfx = way == 1;
        options.fixSfxOffsets = way == 2;
        platform::ZipRun run(callbacks, true);
        platform::ZipArchiveMender mender(run, QStringLiteral("fuzz.zip"));
        // Stays empty when the mender has nothing to hand back, so the joined bytes are read only
        // after result 0 with a value.
        std::optional<platform::ZipMended> mended;
        if (mender.mend(archive, options, mended) == 0 && mended)
            ReadRecords(mended->joined(archive));
    }
    platform::ZipRun run(callbacks, true);
    platform::ZipArchiveMender mender(run, QStringLiteral("fuzz.zip"));
    QByteArray joined;
    mender.putInFront(platform::ZipArchiveMender::ProgramInFront(archive), archive, joined);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray archive = fuzz_support::Bytes(data, size);
    ReadRecords(archive);
    Mend(archive);
    return 0;
}
