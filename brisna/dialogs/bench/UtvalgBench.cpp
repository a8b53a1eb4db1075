// How fast the selection-list window reads a list of 100,000 entries (each looked up on the
// disk, the existing ones listed as rows with their facts, the missing ones apart) beside
// `xargs -a <paths> stat -c %n` looking up the same paths, with the ratio printed at the end of
// one run. Each run checks the rows and the count it timed.

#include "brisna/core/Tilstand.h"
#include "brisna/core/UtvalgPanel.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/dialogs/frmUtvalg.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqShadeBox.h"
#include "platform/files/NativeFiles.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int Antall = 100000;
constexpr int Mapper = 400;
// Every tenth entry names a file that is gone.
constexpr int Borte = Antall / 10;

struct Hovedvindu : brisna_test::FalskHovedvindu {};

struct Oppsett {
    QString liste;
    QString stier; // the same paths, one a line, for xargs
    std::unique_ptr<Hovedvindu> hoved;
    std::unique_ptr<brisna::frmUtvalg> vindu;
};

Oppsett& Bench()
{
    static Oppsett oppsett;
    return oppsett;
}

void Lag(const QString& rot)
{
    QStringList oppforinger;
    oppforinger.reserve(Antall);
    for (int i = 0; i < Antall; ++i) {
        const QString mappe = rot + QStringLiteral("/filer/m%1").arg(i % Mapper);
        if (i < Mapper)
            QDir().mkpath(mappe);
        const QString fil = mappe + QStringLiteral("/bilde%1.jpg").arg(i);
        if (i % 10 != 0) {
            QFile ny;
            platform::OpenFile(ny, fil, QIODevice::WriteOnly);
        }
        oppforinger << fil;
    }
    Bench().liste = common::UtvalgMappe() + QStringLiteral("/Stor.zut");
    common::UtvalgSkriv(Bench().liste, oppforinger);
    Bench().stier = rot + QStringLiteral("/stier.txt");
    platform::WriteFileAtomically(Bench().stier, oppforinger.join(u'\n').toUtf8() + '\n');
}

void BM_VisInnhold(benchmark::State& state)
{
    brisna::frmUtvalg& vindu = *Bench().vindu;
    for (auto _ : state) {
        vindu.VisInnhold(Bench().liste);
        if (!bench_support::CheckUntimed(
                state,
                [&] {
                    const QString venter =
                        QStringLiteral("%1 filer, hvorav %2 er ukjent.").arg(Antall).arg(Borte);
                    return vindu.lvwInnhold()->GetCount() == Antall - Borte &&
                           vindu.shbStatus()->Text() == venter;
                },
                "wrong rows or count"))
            return;
    }
}

void BM_stat(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess xargs;
        xargs.setStandardOutputFile(QProcess::nullDevice());
        xargs.setStandardErrorFile(QProcess::nullDevice());
        xargs.start(QStringLiteral("xargs"), {QStringLiteral("-a"), Bench().stier, QStringLiteral("stat"),
                                              QStringLiteral("-c"), QStringLiteral("%n")});
        // stat's exit status 1 (missing paths) comes back from xargs as 123.
        if (!xargs.waitForFinished(-1) || xargs.exitCode() != 123)
            state.SkipWithError("xargs stat failed");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir hjem;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", (hjem.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (hjem.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("xargs")).isEmpty()) {
        std::printf("xargs is not installed: nothing to compare with.\n");
        return 0;
    }
    Lag(hjem.path());
    Bench().hoved = std::make_unique<Hovedvindu>();
    Bench().vindu = std::make_unique<brisna::frmUtvalg>(*Bench().hoved);

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 3; ++par) {
        bench_support::RegisterSingleRun("BM_stat", BM_stat);
        bench_support::RegisterSingleRun("BM_VisInnhold", BM_VisInnhold);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("100,000-entry list:", "BM_VisInnhold", "BM_stat", "stat");
    Bench().vindu.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
