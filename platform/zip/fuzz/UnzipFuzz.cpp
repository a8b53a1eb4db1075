// A whole archive listed and extracted as Ulvar and Brisna unzip it: every member, folders kept,
// a password offered for encrypted members. Whatever the archive says, nothing may be written
// outside the target folder.

#include "platform/files/NativeFiles.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/zip/ZipArchiveReader.h"

#include <cstddef>
#include <cstdint>

namespace {

platform::UnzipCallbacks Callbacks()
{
    platform::UnzipCallbacks callbacks;
    callbacks.password = [](QByteArray& buffer, const QString&, const QString&) {
        buffer.replace(0, 8, "hemmelig");
        return 0;
    };
    callbacks.replace = [](const QString&) { return int(platform::UnzipReplaceAll); };
    return callbacks;
}

int Run(const QString& archive, const QString& target, platform::UnzipOptions options)
{
    return platform::ZipArchiveReader(options, Callbacks()).run(archive, target);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::ClearWorkFolder();
    const QString archive =
        fuzz_support::WriteInput(QStringLiteral("arkiv.zip"), fuzz_support::Bytes(data, size));
    const QString target = fuzz_support::WorkFolder() + QStringLiteral("/ut/mappe");
    platform::UnzipOptions list;
    list.listOnly = true;
    Run(archive, target, list);
    platform::UnzipOptions extract;
    extract.overwriteAll = true;
    Run(archive, target, extract);
    platform::UnzipOptions flat;
    flat.keepFolders = false;
    flat.askBeforeOverwrite = true;
    Run(archive, target, flat);
    // Beside the archive only the target's parent, and in that only the target: nothing went
    // outside the target folder.
    const QString ut = fuzz_support::WorkFolder() + QStringLiteral("/ut");
    fuzz_support::Expect(platform::ReadFolder(fuzz_support::WorkFolder()).size() <= 2 &&
                             (!platform::PathExists(ut) || platform::ReadFolder(ut).size() <= 1),
                         "nothing is written outside the target folder");
    return 0;
}
