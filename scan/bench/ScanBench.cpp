// How fast Scan fills the thumbnail cache: the Scan program run over a list of 200 camera
// pictures of 12 megapixels, beside vipsthumbnail making 300-pixel thumbnails at the same
// quality of the same files in as many processes at once as Scan has threads (xargs -P, one
// per core this process may use: run it under taskset to set the number), with the ratio
// printed at the end of one run. The 200 files are links to 20 pictures made once into the
// build tree. Each run checks the thumbnails it timed: as many as pictures, each decoding at
// its size.

#include "common/Minibildebuffer.h"
#include "common/bench/Fotografier.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"
#include "scan/Arbeidslag.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Antall = 200;
constexpr int Fotografier = 20;

struct Oppsett {
    QString base;
    QStringList filer;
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

QString DataMappe()
{
    return Benk().base + QStringLiteral("/data/Brisna/Data");
}

// The 200 files: links to the pictures, each under a name of its own.
void LagFiler()
{
    Benk().filer = bench_fotografier::Lenker(
        Benk().base + QStringLiteral("/bilder"),
        bench_fotografier::Fotografier(QStringLiteral(BENCH_FOTO_DIR), Fotografier), Antall);
}

void SkrivListe()
{
    QByteArray tekst;
    for (const QString& fil : Benk().filer)
        tekst += "\"" + platform::EncodeFileName(fil) + "\"\r\n";
    platform::MakeFolderPath(DataMappe());
    platform::WriteFileAtomically(DataMappe() + QStringLiteral("/ScanFile.tmp"), tekst);
}

// The thumbnails a side wrote: one per picture in the folder, each decoding at 300 × 225.
bool SjekkMinibilder(const QString& mappe, const QStringList& minibilder)
{
    if (QDir(mappe).entryList(QDir::Files).size() != minibilder.size())
        return false;
    for (const QString& fil : minibilder) {
        if (platform::ImageFileReader(fil).read().size() != QSize(300, 225))
            return false;
    }
    return true;
}

bool SjekkScan()
{
    QStringList minibilder;
    for (const QString& fil : Benk().filer)
        minibilder.append(common::Minibildebuffer::Minibildenavn(Rot(), fil));
    return SjekkMinibilder(minibilder.constFirst().section(u'/', 0, -2), minibilder);
}

// The processes vipsthumbnail runs in at once: as many as Scan's threads.
int Prosesser()
{
    return scan::Arbeidslag::Trader(Antall);
}

void BM_Scan(benchmark::State& state)
{
    QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
    miljo.insert(QStringLiteral("XDG_DATA_HOME"), Benk().base + QStringLiteral("/data"));
    miljo.insert(QStringLiteral("XDG_CONFIG_HOME"), Benk().base + QStringLiteral("/config"));
    miljo.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(Rot()).removeRecursively();
        SkrivListe();
        state.ResumeTiming();
        QProcess scan;
        scan.setProcessEnvironment(miljo);
        scan.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../program/Scan"), {Rot()});
        if (!scan.waitForFinished(-1) || scan.exitCode() != 0) {
            state.SkipWithError("Scan failed");
            return;
        }
        if (!bench_support::CheckUntimed(
                state, [&] { return SjekkScan(); }, "Scan made wrong thumbnails"))
            return;
    }
}

// xargs shares the files out evenly: each process starts once and takes its part.
void BM_vipsthumbnail(benchmark::State& state)
{
    const QString ut = Benk().base + QStringLiteral("/vips");
    const int prosesser = Prosesser();
    const int hver = (Antall + prosesser - 1) / prosesser;
    QByteArray liste;
    QStringList minibilder;
    for (const QString& fil : Benk().filer) {
        liste += platform::EncodeFileName(fil) + '\0';
        minibilder.append(ut + u'/' + QFileInfo(fil).completeBaseName() + QStringLiteral(".jpg"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        QDir(ut).removeRecursively();
        QDir().mkpath(ut);
        state.ResumeTiming();
        QProcess xargs;
        xargs.start(QStringLiteral("xargs"),
                    QStringList{"-0", "-P", QString::number(prosesser), "-n", QString::number(hver),
                                "vipsthumbnail", "-s", "300", "-o", ut + "/%s.jpg[Q=85]"});
        xargs.write(liste);
        xargs.closeWriteChannel();
        if (!xargs.waitForFinished(-1) || xargs.exitCode() != 0) {
            state.SkipWithError("vipsthumbnail failed");
            return;
        }
        if (!bench_support::CheckUntimed(
                state, [&] { return SjekkMinibilder(ut, minibilder); },
                "vipsthumbnail made wrong thumbnails"))
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail")).isEmpty()) {
        std::printf("vipsthumbnail is not installed: nothing to compare with.\n");
        return 0;
    }
    const QTemporaryDir base;
    Benk().base = base.path();
    LagFiler();

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_vipsthumbnail", BM_vipsthumbnail);
        bench_support::RegisterSingleRun("BM_Scan", BM_Scan);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const QByteArray hva = QStringLiteral("200 pictures, %1 CPUs:").arg(Prosesser()).toUtf8();
    const QByteArray mot = QStringLiteral("xargs -P%1 vipsthumbnail").arg(Prosesser()).toUtf8();
    reporter.printRatio(hva.constData(), "BM_Scan", "BM_vipsthumbnail", mot.constData());
    benchmark::Shutdown();
    return reporter.exitCode();
}
