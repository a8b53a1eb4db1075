// How fast a page of the overview is made: 60 camera pictures of 12 megapixels, each read for
// its size, fitted into 300 × 300 and decoded and drawn at that size, beside vipsthumbnail
// making 300-pixel thumbnails of the same files into its raw format (decoded, no coding, as ours
// writes nothing), with the ratio printed at the end of one run.
// The pictures are made under $IMAGE_BENCH_DIR (the temporary folder when unset).

#include "brisna/image/modGDIPlusResize.h"
#include "common/bench/Fotografier.h"
#include "common/bench/Vipsthumbnail.h"
#include "common/modFreeImage.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int Antall = 60;
constexpr int Boks = 300;

QString& Base()
{
    static QString base;
    return base;
}

QStringList& Filer()
{
    static QStringList filer;
    return filer;
}

void LagBilder()
{
    Filer() = bench_fotografier::Fotografier(Base() + "/bilder", Antall);
    ::sync();
}

// What a thumbnail page does per picture: the size, the fitted size, the picture at that size.
void BM_Side_gdipLoadPicture(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& fil : Filer()) {
            brisna::Bildeinfo info;
            if (!brisna::GetImageInfo(fil, info)) {
                state.SkipWithError("GetImageInfo failed");
                return;
            }
            qint32 bredde = 0;
            qint32 hoyde = 0;
            common::FitSize(info.Bredde, info.Hoyde, Boks, Boks, bredde, hoyde);
            const QImage bilde = brisna::gdipLoadPicture(fil, bredde, hoyde, Qt::white, true);
            if (bilde.size() != QSize(Boks, 225)) {
                state.SkipWithError("wrong picture");
                return;
            }
            benchmark::DoNotOptimize(bilde.constBits());
        }
    }
}

void BM_Side_vipsthumbnail(benchmark::State& state)
{
    bench_vips::Runder(state, {QStringLiteral("-s"), QString::number(Boks)}, Base() + "/vips", Filer(),
                       bench_vips::Ukodet());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail")).isEmpty()) {
        std::printf("vipsthumbnail is not installed: nothing to compare with.\n");
        return 0;
    }
    Base() = QDir(qEnvironmentVariable("IMAGE_BENCH_DIR", QDir::tempPath()))
                 .filePath(QStringLiteral("bildebenk-%1").arg(::getpid()));
    LagBilder();

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_Side_vipsthumbnail", BM_Side_vipsthumbnail);
        bench_support::RegisterSingleRun("BM_Side_gdipLoadPicture", BM_Side_gdipLoadPicture);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("60 pictures to 300 px:", "BM_Side_gdipLoadPicture", "BM_Side_vipsthumbnail",
                                 "vipsthumbnail");

    QDir(Base()).removeRecursively();
    benchmark::Shutdown();
    return reporter.exitCode();
}
