#include "platform/testing/fuzz/FuzzHarness.h"

#include "platform/files/Folders.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz_support {

namespace {

// The fresh folder of the run, removed at its end whatever the bytes of the names below it. It
// lies in memory where the system has a memory file system: the readers write and flush their
// files for every input.
struct Root {
    QTemporaryDir dir{QDir(QStringLiteral("/dev/shm")).exists()
                          ? QStringLiteral("/dev/shm/fuzz-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/fuzz-XXXXXX")};
    ~Root()
    {
        try {
            filejob_tests::RemoveTree(dir.path());
        } catch (const platform::VbError&) {
        }
    }
};

Root& TheRoot()
{
    static Root root;
    return root;
}

} // namespace

QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString WorkFolder()
{
    static const QString folder = TheRoot().dir.path() + u'/' +
                                  platform::DecodeFileName("Arbeidsomr\xe5"
                                                           "de");
    return folder;
}

QString WriteInput(const QString& name, const QByteArray& bytes)
{
    const QString path = WorkFolder() + u'/' + name;
    platform::WriteFileAtomically(path, bytes);
    return path;
}

void ClearWorkFolder()
{
    for (const platform::FolderEntry& entry : platform::ReadFolder(WorkFolder()))
        filejob_tests::RemoveTree(WorkFolder() + u'/' + entry.name);
}

void Expect(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Fuzz input breaks a property: %s\n", property);
    std::abort();
}

} // namespace fuzz_support

// Freed blocks wait in a small quarantine: with the default one every input's large blocks come
// from fresh pages, and a run takes several times as long.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace fuzz_support;
    testing_support::PrepareTestEnvironment(TheRoot().dir.path());
    // Kept for the whole run: it is never deleted, as inputs run until the process exits.
    static QApplication* const app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    platform::InstallFontSubstitutes();
    platform::SetProgramFolder(QStringLiteral(SUITE_PROGRAM_DIR));
    platform::MakeFolder(WorkFolder());
    return 0;
}
