// How fast the conversion engine makes 1280 × 1024 pictures (aspect kept) of 20 camera pictures
// of 12 megapixels, as PNG and as JPEG at quality 85, beside one ImageMagick
// `mogrify -resize 1280x1024 -quality 85` over the same files (one process for all, as ours is),
// with the ratios printed at the end of one run. Each run checks the files it timed.

#include "brisna/image/modGDIPlusKonverter.h"
#include "common/SaveHBitmap.h"
#include "common/bench/Fotografier.h"
#include "common/bench/Mogrify.h"
#include "platform/files/Folders.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Antall = 20;

QStringList& Filer()
{
    static QStringList filer;
    return filer;
}

QString& Ut()
{
    static QString ut;
    return ut;
}

QString UtFil(const QString& fil, const char* endelse)
{
    return Ut() + "/" + QFileInfo(fil).completeBaseName() + endelse;
}

void TomUt()
{
    QDir(Ut()).removeRecursively();
    QDir().mkpath(Ut());
}

// Every output is there at 1280 × 960.
bool Sjekk(const char* endelse)
{
    for (const QString& fil : Filer())
        if (platform::ImageFileReader(UtFil(fil, endelse)).size() != QSize(1280, 960))
            return false;
    return true;
}

void Konverter(benchmark::State& state, int format, const char* endelse)
{
    for (auto _ : state) {
        state.PauseTiming();
        TomUt();
        state.ResumeTiming();
        for (const QString& fil : Filer()) {
            if (brisna::KonverterBilde(fil, UtFil(fil, endelse), format, 85, 0, 1280, 1024, true, false) !=
                0) {
                state.SkipWithError("KonverterBilde failed");
                return;
            }
        }
        if (!bench_support::CheckUntimed(
                state, [&] { return Sjekk(endelse); }, "wrong pictures"))
            return;
    }
}

void BM_Png_KonverterBilde(benchmark::State& state)
{
    Konverter(state, common::FormatPng, ".png");
}
void BM_Png_mogrify(benchmark::State& state)
{
    bench_mogrify::Runder(state, Filer(), Ut(), QStringLiteral("png"), [] { return Sjekk(".png"); });
}
void BM_Jpeg_KonverterBilde(benchmark::State& state)
{
    Konverter(state, common::FormatJpeg, ".jpg");
}
void BM_Jpeg_mogrify(benchmark::State& state)
{
    bench_mogrify::Runder(state, Filer(), Ut(), QStringLiteral("jpg"), [] { return Sjekk(".jpg"); });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("mogrify")).isEmpty()) {
        std::printf("ImageMagick's mogrify is not installed: nothing to compare with.\n");
        return 0;
    }
    // The template picture lies beside the programs.
    platform::SetProgramFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../program"));
    Filer() = bench_fotografier::Fotografier(QStringLiteral(BENCH_FOTO_DIR), Antall);
    const QTemporaryDir ut;
    Ut() = ut.path();

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 3; ++par) {
        bench_support::RegisterSingleRun("BM_Png_mogrify", BM_Png_mogrify);
        bench_support::RegisterSingleRun("BM_Png_KonverterBilde", BM_Png_KonverterBilde);
        bench_support::RegisterSingleRun("BM_Jpeg_mogrify", BM_Jpeg_mogrify);
        bench_support::RegisterSingleRun("BM_Jpeg_KonverterBilde", BM_Jpeg_KonverterBilde);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("20 to PNG 1280x1024:", "BM_Png_KonverterBilde", "BM_Png_mogrify",
                                 "mogrify");
    reporter.printInProcessRatio("20 to JPEG q85 1280x1024:", "BM_Jpeg_KonverterBilde", "BM_Jpeg_mogrify",
                                 "mogrify");
    benchmark::Shutdown();
    return reporter.exitCode();
}
