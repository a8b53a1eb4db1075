// How fast the zip binding packs a tree of 20,000 files at level "5", beside Info-ZIP's
// `zip -r -5` on the same tree, with the ratio printed at the end of one run. The tree is
// made under $ZIP_BENCH_DIR (the temporary folder when unset).

#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"
#include "platform/zip/VBZipBas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

QString& Base()
{
    static QString base;
    return base;
}

QString Archive()
{
    return Base() + "/arkiv.zip";
}

// The entries both archives must hold: every folder and file of the tree, by its name in it.
QSet<QString>& Entries()
{
    static QSet<QString> entries;
    return entries;
}

QByteArray Output(const QString& program, const QStringList& arguments, bool* ok)
{
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    return process.readAllStandardOutput();
}

// Each side's archive passes unzip's test of every member and holds exactly the tree.
bool ArchiveIsWhole()
{
    bool tested = false;
    bool listed = false;
    Output(QStringLiteral("unzip"), {"-t", "-q", Archive()}, &tested);
    QSet<QString> entries;
    for (const QByteArray& line : Output(QStringLiteral("unzip"), {"-Z1", Archive()}, &listed).split('\n'))
        if (!line.isEmpty())
            entries << QString::fromUtf8(line);
    return tested && listed && entries == Entries();
}

void CheckArchive(benchmark::State& state)
{
    bench_support::CheckUntimed(state, ArchiveIsWhole, "the archive does not hold the tree whole");
}

// Text of made-up words, so the files pack about as well as documents do.
QByteArray WordText(QRandomGenerator& random)
{
    static const char* const words[] = {"backup", "mappe",   "fil",  "bilde",  "dokument",
                                        "og",     "i",       "til",  "sommer", "vinter",
                                        "2018",   "rapport", "side", "tabell", "kopi"};
    QByteArray text;
    while (text.size() < (1 << 20)) {
        text += words[random.bounded(int(std::size(words)))];
        text += random.bounded(12) == 0 ? '\n' : ' ';
    }
    return text;
}

// 20,000 files of 256 bytes to 16 KiB in 200 folders two levels deep; one file in
// twenty holds random bytes (already packed data such as photos), the rest text.
void MakeTree(const QString& tree)
{
    QRandomGenerator random(20);
    const QByteArray text = WordText(random);
    QByteArray noise(16 << 10, Qt::Uninitialized);
    qint64 total = 0;
    const QString root = QFileInfo(tree).fileName();
    Entries() << root + u'/';
    for (int i = 0; i < 20000; ++i) {
        const QString folder = QStringLiteral("%1/mappe%2/under%3").arg(tree).arg(i % 20).arg(i % 10);
        QDir().mkpath(folder);
        Entries() << QStringLiteral("%1/mappe%2/").arg(root).arg(i % 20)
                  << QStringLiteral("%1/mappe%2/under%3/").arg(root).arg(i % 20).arg(i % 10);
        const int size = 256 + random.bounded((16 << 10) - 256);
        QFile file(QStringLiteral("%1/fil%2.%3").arg(folder).arg(i).arg(i % 20 == 0 ? "jpg" : "txt"));
        Entries() << file.fileName().mid(tree.size() - root.size());
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        if (i % 20 == 0) {
            random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
            file.write(noise.constData(), size);
        } else {
            file.write(text.constData() + random.bounded(int(text.size()) - size), size);
        }
        total += size;
    }
    std::printf("tree: %s, 20000 files, %.1f MB\n", qPrintable(tree), double(total) / 1e6);
    ::sync();
}

void StartClean(benchmark::State& state)
{
    state.PauseTiming();
    QFile::remove(Archive());
    ::sync();
    state.ResumeTiming();
}

void BM_ZipTree_LagZipArkiv(benchmark::State& state)
{
    platform::ZipVerdier& zip = platform::VBZipBas();
    zip.ZipOpsjoner.rootFolder = Base();
    zip.ZipOpsjoner.includeHidden = true;
    zip.ZipOpsjoner.recurse = true;
    zip.ZipOpsjoner.level = '5';
    zip.ZipArkivNavn = Archive();
    zip.ZipNavneliste = {QStringLiteral("tre")};
    zip.ZipAntall = 1;
    for (auto _ : state) {
        StartClean(state);
        if (platform::LagZipArkiv() != 0)
            state.SkipWithError("LagZipArkiv failed");
        CheckArchive(state);
    }
}

void BM_ZipTree_InfoZip(benchmark::State& state)
{
    for (auto _ : state) {
        StartClean(state);
        QProcess zip;
        zip.setWorkingDirectory(Base());
        zip.start(QStringLiteral("zip"), {"-r", "-5", "-q", Archive(), "tre"});
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("zip failed");
        CheckArchive(state);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        std::printf("Info-ZIP's zip is not installed: nothing to compare with.\n");
        return 0;
    }

    Base() = QDir(qEnvironmentVariable("ZIP_BENCH_DIR", QDir::tempPath()))
                 .filePath(QStringLiteral("zipbenk-%1").arg(::getpid()));
    MakeTree(Base() + "/tre");

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int pair = 0; pair < 7; ++pair) {
        benchmark::RegisterBenchmark("BM_ZipTree_InfoZip", BM_ZipTree_InfoZip)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_ZipTree_LagZipArkiv", BM_ZipTree_LagZipArkiv)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("zip, 20,000 files:", "BM_ZipTree_LagZipArkiv", "BM_ZipTree_InfoZip",
                                 "zip -r -5");

    QDir(Base()).removeRecursively();
    benchmark::Shutdown();
    return reporter.exitCode();
}
