// How fast the shell's file operation copies and moves a 1 GB tree of mixed file sizes,
// beside `cp -a` and `mv` on the same tree, with the ratios printed at the end of one run.
// The tree is made under $SHELL_BENCH_DIR (the temporary folder when unset); the moves
// across volumes use /dev/shm when it is another volume with room for the tree. Some of its
// names are Latin-1, as on an old disk; each copy and move is checked to hold every file with
// its content.

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Places {
    QString base;      // holds the source tree and the copies
    QString otherBase; // another volume; empty when there is none with room
    QString tree() const { return base + "/kilde/tre"; }
};

Places& Bench()
{
    static Places places;
    return places;
}

constexpr qint64 kMiB = 1 << 20;

// Each file below a folder by its path there, with a digest of its content; every name
// whatever its bytes.
using Manifest = QMap<QString, QByteArray>;

void AddToManifest(const QString& folder, const QString& inside, Manifest& manifest)
{
    for (const platform::FolderEntry& entry : platform::ReadFolder(folder)) {
        const QString path = folder + u'/' + entry.name;
        if (S_ISDIR(platform::PathStatus(path)->st_mode)) {
            AddToManifest(path, inside + entry.name + u'/', manifest);
            continue;
        }
        QFile file;
        platform::OpenFile(file, path, QIODevice::ReadOnly);
        QCryptographicHash digest(QCryptographicHash::Md5);
        digest.addData(&file);
        manifest.insert(inside + entry.name, digest.result());
    }
}

Manifest ManifestOf(const QString& folder)
{
    Manifest manifest;
    AddToManifest(folder, QString(), manifest);
    return manifest;
}

Manifest& SourceManifest()
{
    static Manifest manifest;
    return manifest;
}

void WriteFile(const QString& path, qint64 size, QRandomGenerator& random)
{
    QFile file;
    platform::OpenFile(file, path, QIODevice::WriteOnly);
    QByteArray block(qMin(size, 4 * kMiB), Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
    for (qint64 left = size; left > 0; left -= block.size())
        file.write(block.constData(), qMin<qint64>(left, block.size()));
}

// About 1 GB: many small files, a few hundred middle-sized ones and a handful of large ones,
// spread over nested folders as photos and documents would be.
void MakeTree(const QString& root)
{
    QRandomGenerator random(18);
    filejob_tests::MakeFolders(root);
    qint64 total = 0;
    // One folder in five and one small file in ten have Latin-1 names.
    const QString latinFolder = platform::DecodeFileName("m\xf8");
    const QString latinFile = platform::DecodeFileName("bl\xe5"
                                                       "b\xe6r");
    const auto folderFor = [&](int i) {
        const QString folder = QStringLiteral("%1/%2%3/under%4")
                                   .arg(root, i % 5 == 0 ? latinFolder : QStringLiteral("mappe"))
                                   .arg(i % 20)
                                   .arg(i % 7);
        filejob_tests::MakeFolders(folder);
        return folder;
    };
    for (int i = 0; i < 4000; ++i) {
        const qint64 size = 1024 + random.bounded(31 * 1024);
        const QString name = i % 10 == 0 ? latinFile : QStringLiteral("liten");
        WriteFile(QStringLiteral("%1/%2%3.txt").arg(folderFor(i), name).arg(i), size, random);
        total += size;
    }
    for (int i = 0; i < 400; ++i) {
        const qint64 size = 128 * 1024 + random.bounded(int(2 * kMiB - 128 * 1024));
        WriteFile(QStringLiteral("%1/bilde%2.jpg").arg(folderFor(i)).arg(i), size, random);
        total += size;
    }
    for (int i = 0; i < 5; ++i) {
        WriteFile(QStringLiteral("%1/film%2.mkv").arg(folderFor(i)).arg(i), 100 * kMiB, random);
        total += 100 * kMiB;
    }
    std::printf("tree: %s, %.0f MB\n", qPrintable(platform::DisplayName(root)), double(total) / 1e6);
    SourceManifest() = ManifestOf(root);
    ::sync();
}

// Runs cp or mv with each path as its bytes (a lossy argument would name another file).
void Run(const QString& program, const QStringList& arguments)
{
    QList<QByteArray> encoded{program.toUtf8()};
    for (const QString& argument : arguments)
        encoded.append(platform::EncodeFileName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s failed", qPrintable(program));
}

void Settle()
{
    ::sync();
}

// Untimed: the tree arrived whole, every file with its content.
void CheckArrived(benchmark::State& state, const QString& tree)
{
    if (ManifestOf(tree) != SourceManifest())
        state.SkipWithError("the result differs from the tree");
}

// The copy is written once per iteration; removing it and flushing the disk is not timed.
void Copy(benchmark::State& state, bool system)
{
    const QString target = Bench().base + "/kopi";
    for (auto _ : state) {
        state.PauseTiming();
        filejob_tests::RemoveTree(target);
        filejob_tests::MakeFolders(target);
        Settle();
        state.ResumeTiming();
        if (system) {
            Run("cp", {"-a", Bench().tree(), target});
        } else {
            const platform::ShellResult result = platform::ShellFileOperation(
                {nullptr, platform::ShellFunction::Copy, {Bench().tree()}, target, platform::FOF_SILENT});
            if (!result.succeeded())
                state.SkipWithError("copy failed");
        }
        state.PauseTiming();
        CheckArrived(state, target + "/tre");
        state.ResumeTiming();
    }
}

// Moves the tree into a folder and, untimed, back again.
void Move(benchmark::State& state, bool system, const QString& targetBase)
{
    const QString home = Bench().base + "/kilde";
    const QString target = targetBase + "/flyttet";
    for (auto _ : state) {
        state.PauseTiming();
        filejob_tests::MakeFolders(target);
        Settle();
        state.ResumeTiming();
        if (system) {
            Run("mv", {Bench().tree(), target + "/"});
        } else {
            const platform::ShellResult result = platform::ShellFileOperation(
                {nullptr, platform::ShellFunction::Move, {Bench().tree()}, target, platform::FOF_SILENT});
            if (!result.succeeded())
                state.SkipWithError("move failed");
        }
        state.PauseTiming();
        CheckArrived(state, target + "/tre");
        Run("mv", {target + "/tre", home + "/"});
        state.ResumeTiming();
    }
}

void BM_CopyTree_ShellFileOperation(benchmark::State& state)
{
    Copy(state, false);
}

void BM_CopyTree_CpA(benchmark::State& state)
{
    Copy(state, true);
}

void BM_MoveTreeAcrossVolumes_ShellFileOperation(benchmark::State& state)
{
    Move(state, false, Bench().otherBase);
}

void BM_MoveTreeAcrossVolumes_Mv(benchmark::State& state)
{
    Move(state, true, Bench().otherBase);
}

bool HasRoom(const QString& folder, qint64 bytes)
{
    struct statvfs space {};
    return ::statvfs(platform::EncodeFileName(folder).constData(), &space) == 0 &&
           qint64(space.f_bavail) * qint64(space.f_frsize) > bytes;
}

dev_t DeviceOf(const QString& path)
{
    struct stat status {};
    return ::stat(platform::EncodeFileName(path).constData(), &status) == 0 ? status.st_dev : dev_t(-1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QString configured = platform::PathFromEnvironment("SHELL_BENCH_DIR");
    const QString folder = configured.isEmpty() ? platform::TempFolder() : configured;
    Places& places = Bench();
    places.base = folder + QStringLiteral("/skallbenk-%1").arg(::getpid());
    MakeTree(places.tree());
    const QString shm = QStringLiteral("/dev/shm");
    if (DeviceOf(shm) != DeviceOf(places.base) && HasRoom(shm, 3 * 1024 * kMiB)) {
        places.otherBase = shm + QStringLiteral("/skallbenk-%1").arg(::getpid());
        filejob_tests::MakeFolders(places.otherBase);
    }

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    const auto registerPair = [](const char* theirs, void (*theirRun)(benchmark::State&), const char* ours,
                                 void (*ourRun)(benchmark::State&), int pairs, int iterations) {
        for (int pair = 0; pair < pairs; ++pair) {
            for (auto* bench :
                 {benchmark::RegisterBenchmark(theirs, theirRun), benchmark::RegisterBenchmark(ours, ourRun)})
                bench->Iterations(iterations)->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    };
    registerPair("BM_CopyTree_CpA", BM_CopyTree_CpA, "BM_CopyTree_ShellFileOperation",
                 BM_CopyTree_ShellFileOperation, 9, 1);
    // A move within one volume is one rename on either side: timed beside `mv` it would only
    // time the start of a process, so only the move across volumes is compared.
    if (!places.otherBase.isEmpty())
        registerPair("BM_MoveTreeAcrossVolumes_Mv", BM_MoveTreeAcrossVolumes_Mv,
                     "BM_MoveTreeAcrossVolumes_ShellFileOperation",
                     BM_MoveTreeAcrossVolumes_ShellFileOperation, 5, 1);

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("copy, 1 GB tree:", "BM_CopyTree_ShellFileOperation", "BM_CopyTree_CpA",
                                 "cp -a");
    reporter.printInProcessRatio("move across volumes:", "BM_MoveTreeAcrossVolumes_ShellFileOperation",
                                 "BM_MoveTreeAcrossVolumes_Mv", "mv");

    filejob_tests::RemoveTree(places.base);
    if (!places.otherBase.isEmpty())
        filejob_tests::RemoveTree(places.otherBase);
    benchmark::Shutdown();
    return reporter.exitCode();
}
