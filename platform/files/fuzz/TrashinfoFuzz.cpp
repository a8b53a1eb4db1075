// An info file's bytes in the home trash, beside an item of its name, read as the trash's list
// reads them.

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Trash.h"
#include "platform/files/Volumes.h"
#include "platform/testing/fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>

// Writes each input as the info file of one trashed item and checks that listing the trash still
// gives exactly one entry for that item. The item in files/ is there for every input, so even
// bytes that make no sense as an info file must neither hide it nor list it twice.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString trash = platform::HomeTrashFolder();
    platform::MakeFolderPath(trash + QStringLiteral("/files"));
    platform::MakeFolderPath(trash + QStringLiteral("/info"));
    const QString name = QStringLiteral("slettet.txt");
    platform::WriteFileAtomically(trash + QStringLiteral("/files/") + name, "innhold");
    platform::WriteFileAtomically(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"),
                                  fuzz_support::Bytes(data, size));
    // The list is asked for by volume, so the root that holds the home trash is found first.
    const QString root = platform::VolumeModel::current().volumeOf(trash).root;
    int found = 0;
    for (const platform::TrashEntry& entry : platform::TrashEntries(root)) {
        if (entry.trashFolder != trash)
            continue;
        ++found;
        fuzz_support::Expect(entry.name == name, "the entry is the item in files/");
        // Empty stands for no usable path.
        fuzz_support::Expect(entry.originalPath.isEmpty() || entry.originalPath.startsWith(u'/'),
                             "an item came from a full path");
    }
    fuzz_support::Expect(found == 1, "the item is listed once");
    return 0;
}
