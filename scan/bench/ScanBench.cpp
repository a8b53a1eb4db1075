// How fast Scan fills the thumbnail cache: the Scan program run over a list of 200 camera
// pictures of 12 megapixels, beside vipsthumbnail making 300-pixel thumbnails at the same
// quality of the same files, with the ratio printed at the end of one run. The 200 files are
// links to 20 pictures made once into the build tree. Each run checks the thumbnails it timed.

#include "common/Minibildebuffer.h"
#include "common/bench/Fotografier.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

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
    const QStringList fotografier =
        bench_fotografier::Fotografier(QStringLiteral(BENCH_FOTO_DIR), Fotografier);
    QDir().mkpath(Benk().base + QStringLiteral("/bilder"));
    for (int i = 0; i < Antall; ++i) {
        const QString fil =
            QStringLiteral("%1/bilder/IMG_%2.jpg").arg(Benk().base).arg(i, 4, 10, QLatin1Char('0'));
        if (::link(platform::EncodeFileName(fotografier[i % Fotografier]).constData(),
                   platform::EncodeFileName(fil).constData()) != 0)
            qFatal("cannot link %s", qPrintable(fil));
        Benk().filer.append(fil);
    }
}

void SkrivListe()
{
    QByteArray tekst;
    for (const QString& fil : Benk().filer)
        tekst += "\"" + platform::EncodeFileName(fil) + "\"\r\n";
    platform::MakeFolderPath(DataMappe());
    platform::WriteFileAtomically(DataMappe() + QStringLiteral("/ScanFile.tmp"), tekst);
}

bool SjekkMinibilder()
{
    for (const QString& fil : Benk().filer) {
        const QSize storrelse =
            platform::ImageFileReader(common::Minibildebuffer::Minibildenavn(Rot(), fil)).size();
        if (storrelse != QSize(300, 225))
            return false;
    }
    return true;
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
        state.PauseTiming();
        if (!SjekkMinibilder())
            state.SkipWithError("Scan made wrong thumbnails");
        state.ResumeTiming();
    }
}

void BM_vipsthumbnail(benchmark::State& state)
{
    const QString ut = Benk().base + QStringLiteral("/vips");
    for (auto _ : state) {
        state.PauseTiming();
        QDir(ut).removeRecursively();
        QDir().mkpath(ut);
        state.ResumeTiming();
        QProcess vips;
        vips.start(QStringLiteral("vipsthumbnail"),
                   QStringList{"-s", "300", "-o", ut + "/%s.jpg[Q=85]"} + Benk().filer);
        if (!vips.waitForFinished(-1) || vips.exitCode() != 0) {
            state.SkipWithError("vipsthumbnail failed");
            return;
        }
        state.PauseTiming();
        if (QDir(ut).entryList(QDir::Files).size() != Antall ||
            platform::ImageFileReader(ut + QStringLiteral("/IMG_0007.jpg")).size() != QSize(300, 225))
            state.SkipWithError("vipsthumbnail made wrong thumbnails");
        state.ResumeTiming();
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
    for (int par = 0; par < 3; ++par) {
        bench_support::RegisterSingleRun("BM_vipsthumbnail", BM_vipsthumbnail);
        bench_support::RegisterSingleRun("BM_Scan", BM_Scan);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printRatio("200 pictures to 300 px:", "BM_Scan", "BM_vipsthumbnail", "vipsthumbnail");
    benchmark::Shutdown();
    return reporter.exitCode();
}
