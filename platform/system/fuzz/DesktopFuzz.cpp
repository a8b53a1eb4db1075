// Bytes read as a desktop entry and, the same bytes, as the user's mimeapps.list, the way the
// programs find and start the application of a file: the list of applications, the default
// of each type the entry names, and its Exec line expanded for a file whose name holds a
// shell's command.

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/system/Desktop.h"
#include "platform/testing/fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>

namespace {

// The system's folders of entries and choices lie in the work folder too, so that only the
// input is read.
void PointSystemFoldersAtTheWorkFolder()
{
    static const bool done = [] {
        qputenv("XDG_DATA_DIRS",
                platform::EncodeFileName(fuzz_support::WorkFolder() + QStringLiteral("/system")));
        qputenv("XDG_CONFIG_DIRS",
                platform::EncodeFileName(fuzz_support::WorkFolder() + QStringLiteral("/etc")));
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PointSystemFoldersAtTheWorkFolder();
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    const QString applications = platform::DataHomeFolder() + QStringLiteral("/applications");
    const QString config = platform::PathFromEnvironment("XDG_CONFIG_HOME");
    platform::MakeFolderPath(applications);
    platform::MakeFolderPath(config);
    const QString file = applications + QStringLiteral("/fuzz.desktop");
    platform::WriteFileAtomically(file, bytes);
    platform::WriteFileAtomically(config + QStringLiteral("/mimeapps.list"), bytes);

    platform::SystemDesktop desktop;
    const std::optional<platform::DesktopEntry> entry = platform::ReadDesktopEntry(file);
    const QList<platform::DesktopEntry> listed = desktop.applications();
    fuzz_support::Expect(listed.size() == (entry ? 1 : 0), "the entry is listed when it is an application");
    if (!entry)
        return 0;
    for (const QString& type : entry->mimeTypes.mid(0, 8)) {
        const std::optional<platform::DesktopEntry> chosen = desktop.defaultApplication(type);
        fuzz_support::Expect(chosen && chosen->id == entry->id, "the only application of a type opens it");
    }
    const QStringList files{QStringLiteral("/mappe/x$(touch merke)'\".txt"), QStringLiteral("/b c")};
    const QStringList arguments = platform::ExpandExec(*entry, files);
    if (!arguments.isEmpty() && !entry->exec.contains(u'%'))
        fuzz_support::Expect(arguments.mid(arguments.size() - files.size()) == files,
                             "a line that names no file gets the files at its end");
    return 0;
}
