// How fast the shell's file operation copies and moves a 1 GB tree of mixed file sizes,
// beside `cp -a` and `mv` on the same tree, with the ratios printed at the end of one run.
// The tree is made under $SHELL_BENCH_DIR (the temporary folder when unset); the moves
// across volumes use /dev/shm when it is another volume with room for the tree.

#include "platform/files/ShellFileOperation.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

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

void WriteFile(const QString& path, qint64 size, QRandomGenerator& random)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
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
    QDir().mkpath(root);
    qint64 total = 0;
    const auto folderFor = [&root](int i) {
        const QString folder = QStringLiteral("%1/mappe%2/under%3").arg(root).arg(i % 20).arg(i % 7);
        QDir().mkpath(folder);
        return folder;
    };
    for (int i = 0; i < 4000; ++i) {
        const qint64 size = 1024 + random.bounded(31 * 1024);
        WriteFile(QStringLiteral("%1/liten%2.txt").arg(folderFor(i)).arg(i), size, random);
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
    std::printf("tree: %s, %.0f MB\n", qPrintable(root), double(total) / 1e6);
    ::sync();
}

void Run(const QString& program, const QStringList& arguments)
{
    if (QProcess::execute(program, arguments) != 0)
        qFatal("%s failed", qPrintable(program));
}

void Settle()
{
    ::sync();
}

// The copy is written once per iteration; removing it and flushing the disk is not timed.
void Copy(benchmark::State& state, bool system)
{
    const QString target = Bench().base + "/kopi";
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        QDir().mkpath(target);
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
    }
}

// Moves the tree into a folder and, untimed, back again.
void Move(benchmark::State& state, bool system, const QString& targetBase)
{
    const QString home = Bench().base + "/kilde";
    const QString target = targetBase + "/flyttet";
    for (auto _ : state) {
        state.PauseTiming();
        QDir().mkpath(target);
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

void BM_MoveTreeWithinVolume_ShellFileOperation(benchmark::State& state)
{
    Move(state, false, Bench().base);
}

void BM_MoveTreeWithinVolume_Mv(benchmark::State& state)
{
    Move(state, true, Bench().base);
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
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.bytesAvailable() > bytes;
}

dev_t DeviceOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_dev : dev_t(-1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QString folder = qEnvironmentVariable("SHELL_BENCH_DIR", QDir::tempPath());
    Places& places = Bench();
    places.base = QDir(folder).filePath(QStringLiteral("skallbenk-%1").arg(::getpid()));
    MakeTree(places.tree());
    const QString shm = QStringLiteral("/dev/shm");
    if (DeviceOf(shm) != DeviceOf(places.base) && HasRoom(shm, 3 * 1024 * kMiB)) {
        places.otherBase = shm + QStringLiteral("/skallbenk-%1").arg(::getpid());
        QDir().mkpath(places.otherBase);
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
    registerPair("BM_MoveTreeWithinVolume_Mv", BM_MoveTreeWithinVolume_Mv,
                 "BM_MoveTreeWithinVolume_ShellFileOperation", BM_MoveTreeWithinVolume_ShellFileOperation, 5,
                 10);
    if (!places.otherBase.isEmpty())
        registerPair("BM_MoveTreeAcrossVolumes_Mv", BM_MoveTreeAcrossVolumes_Mv,
                     "BM_MoveTreeAcrossVolumes_ShellFileOperation",
                     BM_MoveTreeAcrossVolumes_ShellFileOperation, 5, 1);

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printRatio("copy, 1 GB tree:", "BM_CopyTree_ShellFileOperation", "BM_CopyTree_CpA", "cp -a");
    reporter.printRatio("move within volume:", "BM_MoveTreeWithinVolume_ShellFileOperation",
                        "BM_MoveTreeWithinVolume_Mv", "mv");
    reporter.printRatio("move across volumes:", "BM_MoveTreeAcrossVolumes_ShellFileOperation",
                        "BM_MoveTreeAcrossVolumes_Mv", "mv");

    QDir(places.base).removeRecursively();
    if (!places.otherBase.isEmpty())
        QDir(places.otherBase).removeRecursively();
    benchmark::Shutdown();
    return 0;
}
