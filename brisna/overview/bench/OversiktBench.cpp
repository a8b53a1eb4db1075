// How fast the overview shows a page: 60 camera pictures of 12 megapixels read by a real
// overview window with an empty thumbnail cache (every thumbnail made and written), beside
// vipsthumbnail making 300-pixel thumbnails of the same files at the same quality; and the same
// page again from the filled cache, beside vipsthumbnail reading the 60 cache files into its
// own raw format (decoding, no coding; ours writes nothing from a filled cache). The 60
// files are links to 20 pictures made once into the build tree. Run it under
// `taskset -c 0,1`. Each run checks the page it timed.

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/overview/OversiktLeser.h"
#include "brisna/overview/Oversiktceller.h"
#include "brisna/overview/frmOversikt.h"
#include "common/Minibildebuffer.h"
#include "common/bench/Fotografier.h"
#include "common/bench/Vipsthumbnail.h"
#include "platform/files/NativeFiles.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Antall = 60;
constexpr int Fotografier = 20;

struct Oppsett {
    QString base;
    QStringList filer;
    brisna_test::FalskHovedvindu hoved;
};

Oppsett& Benk()
{
    static Oppsett oppsett;
    return oppsett;
}

QString Rot()
{
    return Benk().base + QStringLiteral("/cache/");
}

void LagFiler()
{
    Benk().filer = bench_fotografier::Lenker(
        Benk().base + QStringLiteral("/bilder"),
        bench_fotografier::Fotografier(QStringLiteral(BENCH_FOTO_DIR), Fotografier), Antall);
}

// The page as the user sees it: every cell with its 300 × 225 copy, every cache file there.
bool SjekkSiden(const brisna::frmOversikt& vindu)
{
    if (vindu.Cellene().AntallCeller() != Antall || vindu.Leseren().SideAntall() != Antall)
        return false;
    for (int i = 0; i < Antall; ++i) {
        const QString minibilde = common::Minibildebuffer::Minibildenavn(Rot(), Benk().filer[i]);
        if (vindu.Cellene().Kopi(i).size() != QSize(300, 225) ||
            platform::ImageFileReader(minibilde).size() != QSize(300, 225))
            return false;
    }
    return true;
}

// One overview window opened over the 60 pictures and timed until its first page is read.
void LesSiden(benchmark::State& state, bool kald)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (kald)
            QDir(Rot()).removeRecursively();
        brisna::Tilstand().Filbuffer = Benk().filer;
        state.ResumeTiming();
        auto vindu = std::make_unique<brisna::frmOversikt>(Benk().hoved, nullptr);
        QEventLoop lest;
        QObject::connect(vindu.get(), &brisna::frmOversikt::LestFerdig, &lest, &QEventLoop::quit);
        vindu->show();
        lest.exec();
        state.PauseTiming();
        if (!SjekkSiden(*vindu))
            state.SkipWithError("the overview showed a wrong page");
        vindu.reset();
        state.ResumeTiming();
    }
}

void BM_OversiktKald(benchmark::State& state)
{
    LesSiden(state, true);
}

void BM_OversiktVarm(benchmark::State& state)
{
    LesSiden(state, false);
}

void Vips(benchmark::State& state, const QStringList& filer, const QString& monster)
{
    bench_vips::Runder(state, {QStringLiteral("-s"), QStringLiteral("300")},
                       Benk().base + QStringLiteral("/vips"), filer, monster);
}

void BM_vipsKald(benchmark::State& state)
{
    Vips(state, Benk().filer, QStringLiteral("%s.jpg[Q=80]"));
}

void BM_vipsVarm(benchmark::State& state)
{
    QStringList minibilder;
    for (const QString& fil : Benk().filer)
        minibilder << common::Minibildebuffer::Minibildenavn(Rot(), fil);
    Vips(state, minibilder, bench_vips::Ukodet());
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
    const QTemporaryDir base;
    Benk().base = base.path();
    qputenv("XDG_CONFIG_HOME", (base.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (base.path() + QStringLiteral("/data")).toUtf8());
    brisna::FargeTemaSett(0);
    brisna::Tilstand().MinibildeMappe = Rot();
    LagFiler();

    // The sides take turns, so a busy moment of the machine falls on both alike; the warm runs
    // follow a cold one, so the cache is full.
    for (int par = 0; par < 3; ++par) {
        bench_support::RegisterSingleRun("BM_vipsKald", BM_vipsKald);
        bench_support::RegisterSingleRun("BM_OversiktKald", BM_OversiktKald);
        bench_support::RegisterSingleRun("BM_vipsVarm", BM_vipsVarm);
        bench_support::RegisterSingleRun("BM_OversiktVarm", BM_OversiktVarm);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("60 pictures, empty cache:", "BM_OversiktKald", "BM_vipsKald",
                                 "vipsthumbnail");
    reporter.printInProcessRatio("60 pictures, filled cache:", "BM_OversiktVarm", "BM_vipsVarm",
                                 "vipsthumbnail");
    benchmark::Shutdown();
    return reporter.exitCode();
}
