#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

// The conversion benchmarks' yardstick: one ImageMagick mogrify process over all the pictures,
// as our converter is one process over all of them (a process per file would time the starts).
namespace bench_mogrify {

// Times one `mogrify -resize 1280x1024 -quality 85` per iteration, writing `format` ("png",
// "jpg") into a fresh folder `ut` under each picture's own name; `sjekk` checks the pictures
// untimed and the run fails the benchmark when mogrify fails or a picture is wrong.
inline void Runder(benchmark::State& state, const QStringList& filer, const QString& ut,
                   const QString& format, const std::function<bool()>& sjekk)
{
    const QStringList argumenter =
        QStringList{"-path", ut, "-format", format, "-resize", "1280x1024", "-quality", "85"} + filer;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(ut).removeRecursively();
        QDir().mkpath(ut);
        state.ResumeTiming();
        QProcess mogrify;
        mogrify.start(QStringLiteral("mogrify"), argumenter);
        if (!mogrify.waitForFinished(-1) || mogrify.exitCode() != 0) {
            state.SkipWithError("mogrify failed");
            return;
        }
        state.PauseTiming();
        if (!sjekk())
            state.SkipWithError("wrong pictures from mogrify");
        state.ResumeTiming();
    }
}

} // namespace bench_mogrify
