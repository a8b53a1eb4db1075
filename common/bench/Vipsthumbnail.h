#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>

// The image benchmarks' yardstick: vipsthumbnail run over the same pictures.
namespace bench_vips {

// vips's own raw format: each thumbnail written as decoded, with no coding, for the benchmarks
// whose side of ours decodes and shows but writes no file.
inline QString Ukodet()
{
    return QStringLiteral("%s.v");
}

// Times one vipsthumbnail run over `filer` per iteration, its options `valg` (the size), its
// thumbnails written into a fresh folder `ut` by `monster` ("%s.jpg", "%s.jpg[Q=80]"). The run
// fails the benchmark when vipsthumbnail fails or leaves other than one thumbnail a picture.
inline void Runder(benchmark::State& state, const QStringList& valg, const QString& ut,
                   const QStringList& filer, const QString& monster = QStringLiteral("%s.jpg"))
{
    for (auto _ : state) {
        state.PauseTiming();
        QDir(ut).removeRecursively();
        QDir().mkpath(ut);
        state.ResumeTiming();
        QProcess vips;
        vips.start(QStringLiteral("vipsthumbnail"),
                   valg + QStringList{QStringLiteral("-o"), ut + u'/' + monster} + filer);
        if (!vips.waitForFinished(-1) || vips.exitCode() != 0) {
            state.SkipWithError("vipsthumbnail failed");
            return;
        }
        state.PauseTiming();
        if (QDir(ut).entryList(QDir::Files).size() != filer.size())
            state.SkipWithError("vipsthumbnail made the wrong number of thumbnails");
        state.ResumeTiming();
    }
}

} // namespace bench_vips
