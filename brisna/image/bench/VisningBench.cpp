// How fast the preview follows the selection: 60 camera pictures of 12 megapixels selected in
// turn with the preview pinned at its 5150 × 3300 twips, each shown as the main window shows it
// (UtklippstavleKnapp, then VisTekstvindu), beside vipsthumbnail making 335 × 210 thumbnails of
// the same files into its raw format (decoded, no coding, as ours writes nothing), with the ratio printed at
// the end of one run. The pictures are made under $IMAGE_BENCH_DIR (the temporary folder when unset).

#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/image/frmVis.h"
#include "common/bench/Fotografier.h"
#include "common/bench/Vipsthumbnail.h"
#include "controls/PersistentSurface.h"
#include "controls/zqTButton.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/RatioReporter.h"
#include "platform/text/Format.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int Antall = 60;

struct Hoved : brisna_test::FalskHovedvindu {
    QWidget* eier = nullptr;
    QWidget* Eier() override { return eier; }
};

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

brisna::frmVis*& Visning()
{
    static brisna::frmVis* visning = nullptr;
    return visning;
}

void BM_Velg_frmVis(benchmark::State& state)
{
    brisna::frmVis& vis = *Visning();
    const QSize flate = vis.picBoks()->size();
    for (auto _ : state) {
        for (const QString& fil : Filer()) {
            brisna::BrisnaTilstand& t = brisna::Tilstand();
            t.AktivFil = fil;
            t.AktivEndelse = brisna::FinnFilendelsen(fil);
            vis.UtklippstavleKnapp(t.AktivEndelse);
            vis.VisTekstvindu(t.AktivEndelse);
            // 4000 × 3000 fitted into the preview's area: as wide as it is, or as high.
            const QImage vist = PersistentSurface::Kept(vis.picBilde());
            const bool passer = !vist.isNull() && vist.width() <= flate.width() &&
                                vist.height() <= flate.height() &&
                                (vist.width() >= flate.width() - 10 || vist.height() >= flate.height() - 10);
            if (!passer) {
                state.SkipWithError("the preview did not show the picture fitted");
                return;
            }
        }
    }
}

void BM_Velg_vipsthumbnail(benchmark::State& state)
{
    bench_vips::Runder(state, {QStringLiteral("-s"), QStringLiteral("335x210")}, Base() + "/vips", Filer(),
                       bench_vips::Ukodet());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const testing_support::QuietOffscreenNotices stille;
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail")).isEmpty()) {
        std::printf("vipsthumbnail is not installed: nothing to compare with.\n");
        return 0;
    }
    Base() = QDir(qEnvironmentVariable("IMAGE_BENCH_DIR", QDir::tempPath()))
                 .filePath(QStringLiteral("visningbenk-%1").arg(::getpid()));
    Filer() = bench_fotografier::Fotografier(Base() + "/bilder", Antall);
    ::sync();

    QWidget eier;
    eier.setGeometry(0, 0, 1200, 800);
    eier.show();
    Hoved hoved;
    hoved.eier = &eier;
    brisna::frmVis vis(hoved, &eier);
    vis.show();
    vis.zqbTopp(0)->setValue(true);
    QCoreApplication::processEvents();
    if (vis.size() != QSize(platform::TwipsToPixels(5150), platform::TwipsToPixels(3300))) {
        std::printf("the preview was not pinned at its size.\n");
        return 1;
    }
    Visning() = &vis;

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_Velg_vipsthumbnail", BM_Velg_vipsthumbnail);
        bench_support::RegisterSingleRun("BM_Velg_frmVis", BM_Velg_frmVis);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("60 pictures selected in the preview:", "BM_Velg_frmVis",
                                 "BM_Velg_vipsthumbnail", "vipsthumbnail");

    QDir(Base()).removeRecursively();
    benchmark::Shutdown();
    return reporter.exitCode();
}
