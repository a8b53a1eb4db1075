// Bytes from outside read as the cue sheet a CD image is given by, as Rondel reads its drive:
// the drive opened and looked at twice, its tracks read. Beside the sheet lie the image its name
// gives ("plate.bin"), a second image and a FIFO that a FILE line may name. libcdio's own log
// handler ends the process on an error; the drive's handler must have taken its place, and no
// sheet may hold the drive in an `open` of a file that is not a regular one.

#include "platform/files/PathCodec.h"
#include "platform/media/CdDrive.h"
#include "platform/media/CdioLog.h"
#include "platform/testing/fuzz/FuzzHarness.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <sys/stat.h>

namespace {

// The images beside the sheet hold whole sectors, so a sheet that names them has tracks to read.
constexpr qsizetype kSectorBytes = 2352;

void PrepareBeside()
{
    static const bool prepared = [] {
        platform::SetCdErrorSink({});
        const QString folder = fuzz_support::WorkFolder();
        fuzz_support::WriteInput(QStringLiteral("plate.bin"), QByteArray(2 * kSectorBytes, '\x11'));
        fuzz_support::WriteInput(platform::DecodeFileName("spor\xe5.wav"), QByteArray(kSectorBytes, '\x22'));
        return ::mkfifo(platform::EncodeFileName(folder + QStringLiteral("/ror.wav")).constData(), 0600) == 0;
    }();
    fuzz_support::Expect(prepared, "the FIFO beside the sheet is made");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PrepareBeside();
    const QString cue =
        fuzz_support::WriteInput(QStringLiteral("plate.cue"), fuzz_support::Bytes(data, size));
    platform::CdDrive drive(cue);
    fuzz_support::Expect(drive.open({}) == 0, "a sheet that is there opens");
    for (int look = 0; look < 2; ++look) {
        const bool present = drive.mediaPresent();
        const QList<platform::CdTrack> tracks = drive.tracks();
        fuzz_support::Expect(present == !tracks.isEmpty(), "a drive with tracks has a disc");
        for (const platform::CdTrack& track : tracks)
            fuzz_support::Expect(track.start >= 0 && track.sectors >= 0, "a track lies on the disc");
        drive.mode();
    }
    drive.close();
    return 0;
}
