// How fast the properties window walks a volume (every folder listed, every entry counted and
// its size added, the event loop let run after each folder) beside `du -s --apparent-size`
// followed by `find | wc -l` over the same tree of 200,000 files, with the ratio printed at the
// end of one run. Each run checks the totals it timed.

#include "brisna/dialogs/Volumvandring.h"

#include "platform/files/NativeFiles.h"
#include "platform/testing/RatioReporter.h"
#include "platform/ui/EventLoop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Mapper = 1000;
constexpr int FilerIMappe = 200;
constexpr int Antall = Mapper * FilerIMappe;

struct Oppsett {
    QString rot;
    qint64 byte = 0;
};

Oppsett& Bench()
{
    static Oppsett oppsett;
    return oppsett;
}

// Folders of 200 files each, ten folders to a parent; the files' sizes set without writing.
void Lag(const QString& rot)
{
    Bench().rot = rot + QStringLiteral("/tre/");
    for (int m = 0; m < Mapper; ++m) {
        const QString mappe = Bench().rot + QStringLiteral("g%1/m%2/").arg(m / 10).arg(m);
        QDir().mkpath(mappe);
        for (int f = 0; f < FilerIMappe; ++f) {
            QFile fil;
            platform::OpenFile(fil, mappe + QStringLiteral("fil%1.jpg").arg(f), QIODevice::WriteOnly);
            const qint64 storrelse = (m * FilerIMappe + f) % 5000;
            fil.resize(storrelse);
            Bench().byte += storrelse;
        }
    }
}

void BM_Vandring(benchmark::State& state)
{
    for (auto _ : state) {
        brisna::Volumtotaler totaler;
        brisna::TellVolumInnhold(Bench().rot, totaler, [] {
            platform::DoEvents();
            return false;
        });
        if (totaler.Filer != Antall || totaler.Mapper != Mapper + Mapper / 10 || totaler.Byte != Bench().byte)
            state.SkipWithError("wrong totals");
    }
}

void BM_du_find(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess du;
        du.start(QStringLiteral("du"),
                 {QStringLiteral("-s"), QStringLiteral("--apparent-size"), Bench().rot});
        QProcess find;
        QProcess wc;
        find.setStandardOutputProcess(&wc);
        find.start(QStringLiteral("find"), {Bench().rot});
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l")});
        const bool ferdig = du.waitForFinished(-1) && find.waitForFinished(-1) && wc.waitForFinished(-1);
        // find lists the root, the folders and the files.
        const int linjer = wc.readAllStandardOutput().trimmed().toInt();
        if (!ferdig || du.exitCode() != 0 || linjer != 1 + Mapper + Mapper / 10 + Antall)
            state.SkipWithError("du or find failed");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir hjem;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const char* verktoy : {"du", "find", "wc"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(verktoy)).isEmpty()) {
            std::printf("%s is not installed: nothing to compare with.\n", verktoy);
            return 0;
        }
    }
    Lag(hjem.path());
    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 4; ++par) {
        bench_support::RegisterSingleRun("BM_du_find", BM_du_find);
        bench_support::RegisterSingleRun("BM_Vandring", BM_Vandring);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("200,000-file volume walk:", "BM_Vandring", "BM_du_find", "du + find");
    benchmark::Shutdown();
    return reporter.exitCode();
}
