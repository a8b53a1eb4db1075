// Bytes read as a desktop entry and, the same bytes, as the user's mimeapps.list, the way the
// programs find and start the application of a file: the list of applications, the default
// of each type the entry names, and its Exec line split by the desktop entry rules and expanded
// for a file whose name holds a shell's command and for a plain one.

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/system/Desktop.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/VbError.h"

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

// The line expanded for the files; nothing when the rules refuse it.
std::optional<QStringList> Expanded(const platform::DesktopEntry& entry, const QStringList& files)
{
    try {
        return platform::ExpandExec(entry, files);
    } catch (const platform::VbError&) {
        return std::nullopt;
    }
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
    const QStringList files{QStringLiteral("/mappe/x$(touch merke)'\" \\.txt"), QStringLiteral("/b c")};
    const std::optional<QStringList> arguments = Expanded(*entry, files);
    const std::optional<QStringList> plain = Expanded(*entry, {QStringLiteral("/a"), QStringLiteral("/b")});
    fuzz_support::Expect(arguments.has_value() == plain.has_value(),
                         "whether a line is refused does not hang on the files");
    if (!arguments)
        return 0;
    fuzz_support::Expect(arguments->size() == plain->size(),
                         "a name never splits into arguments or joins them");
    if (!entry->exec.contains(u'%'))
        fuzz_support::Expect(arguments->mid(arguments->size() - files.size()) == files,
                             "a line that names no file gets the files at its end");
    if (!bytes.contains("touch merke")) {
        for (const QString& argument : *arguments)
            fuzz_support::Expect(!argument.contains(QStringLiteral("touch merke")) ||
                                     argument.contains(files.first()),
                                 "a name goes into an argument whole, never quoted for a shell");
    }
    return 0;
}
