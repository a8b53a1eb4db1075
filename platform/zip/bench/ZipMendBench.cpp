// How fast the zip writer junks a self-extractor's program and repairs an archive of 20,000
// entries, beside Info-ZIP's `zip -J` and `zip -F` on the same bytes, with the
// ratios printed at the end of one run. Every result is opened by libzip and must list the
// entries of the archive the damaged ones were made from, each with its name, size and checksum.
// The archives are made under $ZIP_BENCH_DIR (the temporary folder when unset).

#include "platform/files/NativeFiles.h"
#include "platform/testing/RatioReporter.h"
#include "platform/testing/ZipFixtures.h"
#include "platform/zip/LibzipHandle.h"
#include "platform/zip/ZipArchiveWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kEntries = 20000;

QString& Base()
{
    static QString base;
    return base;
}

QString Damaged(const char* kind)
{
    return Base() + "/" + kind + ".zip";
}

QString Work()
{
    return Base() + "/arbeid.zip";
}

QString Out()
{
    return Base() + "/ut.zip";
}

// What an archive lists, entry by entry: name, size and checksum; empty when it cannot be read.
QStringList Listing(const QString& path)
{
    platform::LibzipError error;
    const platform::ZipHandle archive = platform::OpenZipHandle(path, ZIP_RDONLY, error);
    if (!archive)
        return {};
    QStringList listing;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW, &stat) != 0)
            return {};
        listing.append(
            QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(stat.name)).arg(stat.size).arg(stat.crc));
    }
    return listing;
}

// The listing of the archive the damaged ones were made from.
QStringList& Expected()
{
    static QStringList expected;
    return expected;
}

// 20,000 entries of 256 bytes to 4 KiB of text in 200 folders, behind a program of 64 KiB:
// once with offsets that count the program, once with the program put in front afterwards;
// and without the program, its central directory cut off.
void MakeArchives()
{
    QRandomGenerator random(20);
    QByteArray text;
    while (text.size() < (1 << 20))
        text += QByteArray::number(random.bounded(100000)) + (random.bounded(12) == 0 ? "\n" : " ");
    QList<zip_fixtures::Member> members;
    for (int i = 0; i < kEntries; ++i) {
        const int size = 256 + random.bounded(4096 - 256);
        members.append(zip_fixtures::File(QStringLiteral("mappe%1/fil%2.txt").arg(i % 200).arg(i).toUtf8(),
                                          text.mid(random.bounded(int(text.size()) - size), size)));
    }
    const QString plain = Base() + "/vanlig.zip";
    if (!zip_fixtures::WriteZip(plain, members))
        qFatal("cannot write %s", qPrintable(plain));
    Expected() = Listing(plain);
    if (Expected().size() != kEntries)
        qFatal("cannot list %s", qPrintable(plain));
    QByteArray program(64 << 10, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(program.data()), program.size() / 4);
    const QByteArray zip = platform::ReadWholeFile(plain);
    platform::WriteFileAtomically(Damaged("flyttet"), program + zip);
    platform::WriteFileAtomically(Work(), program + zip);
    platform::ZipOptions fix;
    fix.fixSfxOffsets = true;
    if (platform::ZipArchiveWriter(fix, {}).write(Work(), {}) != 0)
        qFatal("cannot fix the offsets");
    platform::RenamePath(Work(), Damaged("selvutpakkende"));
    std::printf("archives: %s, %d entries, %.1f MB\n", qPrintable(Base()), kEntries,
                double(zip.size()) / 1e6);
    ::sync();
}

void Prepare(benchmark::State& state, const char* kind)
{
    state.PauseTiming();
    QFile::remove(Out());
    QFile::remove(Work());
    QFile::copy(Damaged(kind), Work());
    ::sync();
    state.ResumeTiming();
}

// The result holds every entry as libzip reads it.
void Check(benchmark::State& state, const QString& path)
{
    state.PauseTiming();
    const bool whole = Listing(path) == Expected();
    state.ResumeTiming();
    if (!whole)
        state.SkipWithError("the result is not the whole archive");
}

void Ours(benchmark::State& state, const char* kind, const std::function<void(platform::ZipOptions&)>& adjust)
{
    for (auto _ : state) {
        Prepare(state, kind);
        platform::ZipOptions options;
        options.quiet = true; // as the other side's output is thrown away
        adjust(options);
        platform::ZipCallbacks callbacks;
        callbacks.print = [](const QString& message) { std::printf("%s\n", qPrintable(message)); };
        if (const int result = platform::ZipArchiveWriter(options, callbacks).write(Work(), {});
            result != 0) {
            std::printf("result %d\n", result);
            state.SkipWithError("the writer failed");
        }
        Check(state, Work());
    }
}

void Theirs(benchmark::State& state, const char* kind, const QStringList& arguments, const QString& result)
{
    for (auto _ : state) {
        Prepare(state, kind);
        QProcess zip;
        zip.setStandardOutputFile(QProcess::nullDevice());
        zip.start(QStringLiteral("zip"), arguments);
        zip.closeWriteChannel();
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("zip failed");
        Check(state, result);
    }
}

void BM_Junk_Ours(benchmark::State& state)
{
    Ours(state, "selvutpakkende", [](platform::ZipOptions& o) { o.junkSfx = true; });
}

void BM_Junk_InfoZip(benchmark::State& state)
{
    Theirs(state, "selvutpakkende", {"-qJ", Work()}, Work());
}

void BM_Repair_Ours(benchmark::State& state)
{
    Ours(state, "flyttet", [](platform::ZipOptions& o) { o.repair = 1; });
}

void BM_Repair_InfoZip(benchmark::State& state)
{
    Theirs(state, "flyttet", {"-qF", Work(), "--out", Out()}, Out());
}

void Register(const char* name, void (*function)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, function)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        std::printf("Info-ZIP's zip is not installed: nothing to compare with.\n");
        return 0;
    }
    Base() = QDir(qEnvironmentVariable("ZIP_BENCH_DIR", QDir::tempPath()))
                 .filePath(QStringLiteral("zipreparer-%1").arg(::getpid()));
    QDir().mkpath(Base());
    MakeArchives();

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int pair = 0; pair < 7; ++pair) {
        Register("BM_Junk_InfoZip", BM_Junk_InfoZip);
        Register("BM_Junk_Ours", BM_Junk_Ours);
        Register("BM_Repair_InfoZip", BM_Repair_InfoZip);
        Register("BM_Repair_Ours", BM_Repair_Ours);
    }

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("junk the program:", "BM_Junk_Ours", "BM_Junk_InfoZip", "zip -J");
    reporter.printInProcessRatio("repair, moved offsets:", "BM_Repair_Ours", "BM_Repair_InfoZip", "zip -F");

    QDir(Base()).removeRecursively();
    benchmark::Shutdown();
    return reporter.exitCode();
}
