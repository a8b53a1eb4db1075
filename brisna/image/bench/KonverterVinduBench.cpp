// How fast "Bildekonvertering" converts a list of 40 camera pictures of 12 megapixels into one
// folder as JPEG at quality 85 inside 1280 × 1024, through its own batch (the button, the
// progress, the yields between files), beside one ImageMagick
// `mogrify -resize 1280x1024 -quality 85` over the same files, with the ratio printed at the end
// of one run. Each run checks the pictures it timed.

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/image/frmKonverter.h"
#include "common/bench/Fotografier.h"
#include "common/bench/Mogrify.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqSlider.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Antall = 40;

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

QString UtFil(const QString& fil)
{
    return Ut() + "/" + QFileInfo(fil).completeBaseName() + ".jpg";
}

void TomUt()
{
    QDir(Ut()).removeRecursively();
    QDir().mkpath(Ut());
}

// Every picture is there at 1280 × 960.
bool Sjekk()
{
    for (const QString& fil : Filer())
        if (platform::ImageFileReader(UtFil(fil)).size() != QSize(1280, 960))
            return false;
    return true;
}

template <typename T> T* Finn(const QWidget& vindu, const char* navn)
{
    return vindu.findChild<T*>(QString::fromLatin1(navn));
}

void BM_Bildekonvertering(benchmark::State& state)
{
    brisna_test::FalskHovedvindu hoved;
    platform::ScopedDialogAnswerer svar;
    for (auto _ : state) {
        state.PauseTiming();
        TomUt();
        brisna::Tilstand().KonverterFiler = Filer();
        brisna::Lagre(brisna::innstilling::EgenBane(), Ut() + "/");
        brisna::frmKonverter vindu(hoved);
        Finn<zqSlider>(vindu, "sldKvalitet")->setValue(85);
        Q_EMIT Finn<zqCheckBox>(vindu, "optSkaler(1)")->Click();
        Finn<zqCheckBox>(vindu, "optBane(1)")->setValue(true);
        state.ResumeTiming();
        Q_EMIT Finn<zqCommand>(vindu, "cmdKonverter(1)")->Click();
        if (!bench_support::CheckUntimed(
                state,
                [&] {
                    return Sjekk() && !svar->questions().isEmpty() &&
                           svar->questions().last().text == QStringLiteral("Konvertering er fullført.");
                },
                "wrong pictures from the converter"))
            return;
    }
}

void BM_mogrify(benchmark::State& state)
{
    bench_mogrify::Runder(state, Filer(), Ut(), QStringLiteral("jpg"), Sjekk);
}

} // namespace

int main(int argc, char** argv)
{
    // The settings and the preview file go to folders of the run's own.
    const QTemporaryDir hjem;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", platform::EncodeFileName(hjem.path()));
    qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(hjem.path() + "/config"));
    qputenv("XDG_DATA_HOME", platform::EncodeFileName(hjem.path() + "/data"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("mogrify")).isEmpty()) {
        std::printf("ImageMagick's mogrify is not installed: nothing to compare with.\n");
        return 0;
    }
    // The template picture and the icons lie beside the programs.
    platform::SetProgramFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../program"));
    brisna::ProgramMapperSett();
    brisna::FargeTemaSett(0);
    Filer() = bench_fotografier::Fotografier(QStringLiteral(BENCH_FOTO_DIR), Antall);
    Ut() = hjem.path() + "/ut";

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 3; ++par) {
        bench_support::RegisterSingleRun("BM_mogrify", BM_mogrify);
        bench_support::RegisterSingleRun("BM_Bildekonvertering", BM_Bildekonvertering);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("40 to JPEG q85 1280x1024:", "BM_Bildekonvertering", "BM_mogrify",
                                 "mogrify");
    benchmark::Shutdown();
    return reporter.exitCode();
}
