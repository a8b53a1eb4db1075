// How fast the slide show steps through camera pictures: 30 pictures of 12 megapixels, each
// decoded, fitted into a 1920 × 1080 display and shown (transitions off), beside vipsthumbnail
// making 1920 × 1080 pictures of the same files into its raw format (decoded, no coding, as ours
// writes nothing), with the ratio printed at the end of one run.
// The pictures are made under $IMAGE_BENCH_DIR (the temporary folder when unset).

#include "brisna/core/Tilstand.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/image/frmHelskjerm.h"
#include "common/bench/Fotografier.h"
#include "common/bench/Vipsthumbnail.h"
#include "controls/PersistentSurface.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int Antall = 30;
constexpr int VisBredde = 1920;
constexpr int VisHoyde = 1080;
// The toolbar above the display: its 30 pixels and 2 more.
constexpr int ToppHoyde = 32;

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

brisna_test::FalskHovedvindu& Hoved()
{
    static brisna_test::FalskHovedvindu hoved;
    return hoved;
}

// Every step shows the next picture, fitted (4000 × 3000 into 1920 × 1080 is 1440 × 1080).
void BM_Visning_frmHelskjerm(benchmark::State& state)
{
    brisna::Tilstand().Filbuffer = Filer();
    brisna::frmHelskjerm vindu(Hoved(), nullptr);
    vindu.resize(VisBredde, VisHoyde + ToppHoyde);
    vindu.show();
    vindu.Kommando(QStringLiteral("refresh"));
    for (auto _ : state) {
        for (int i = 1; i <= Antall; ++i) {
            vindu.Kommando(QStringLiteral("frem"));
            const QString ventet = Filer()[(vindu.BildeNr() - 1) % Antall];
            const brisna::Bildevending& v = vindu.Vending();
            if (vindu.Bildefil() != ventet || v.BildeBredde != 1440 || v.BildeHoyde != VisHoyde ||
                PersistentSurface::Kept(vindu.picVis()).isNull()) {
                state.SkipWithError("the picture was not shown");
                return;
            }
        }
    }
    vindu.close();
}

void BM_Visning_vipsthumbnail(benchmark::State& state)
{
    bench_vips::Runder(state, {QStringLiteral("-s"), QStringLiteral("%1x%2").arg(VisBredde).arg(VisHoyde)},
                       Base() + "/vips", Filer(), bench_vips::Ukodet());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Base() = QDir(qEnvironmentVariable("IMAGE_BENCH_DIR", QDir::tempPath()))
                 .filePath(QStringLiteral("helskjermbenk-%1").arg(::getpid()));
    // The viewer stores its window settings: they go to a folder of the run's own.
    qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(Base() + "/config"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail")).isEmpty()) {
        std::printf("vipsthumbnail is not installed: nothing to compare with.\n");
        return 0;
    }
    Filer() = bench_fotografier::Fotografier(Base() + "/bilder", Antall);
    ::sync();

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_Visning_vipsthumbnail", BM_Visning_vipsthumbnail);
        bench_support::RegisterSingleRun("BM_Visning_frmHelskjerm", BM_Visning_frmHelskjerm);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("30 pictures of 12 MP shown at 1920 x 1080:", "BM_Visning_frmHelskjerm",
                                 "BM_Visning_vipsthumbnail", "vipsthumbnail");

    QDir(Base()).removeRecursively();
    benchmark::Shutdown();
    return reporter.exitCode();
}
