// How long the four-corner gradient and a Style 0 panel with FadeType 2 take at 1920 × 1080.
// Both run on every repaint of a panel, so a full-screen panel that is being resized must
// repaint well inside one frame. Each benchmark checks the pixels it timed.

#include "controls/zqKontrollerFelles.h"
#include "controls/zqShadeBox.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using GdiPaint::RGB;
using GdiPaint::RgbColor;

constexpr int Width = 1920;
constexpr int Height = 1080;
const zqKontrollerFelles::TriColor Corners{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                           RGB(255, 255, 255)};

RgbColor At(const QImage& image, int x, int y)
{
    return GdiPaint::FromQColor(image.pixelColor(x, y));
}

// The corners show their own colours and the centre, on the diagonal from the top-right to
// the bottom-left corner, the mean of those two.
bool ShowsTheCorners(const QImage& image)
{
    return image.size() == QSize(Width, Height) && At(image, 0, 0) == Corners.topLeft &&
           At(image, Width / 2, Height / 2) == RGB(0, 127, 127) &&
           GdiPaint::GetBValue(At(image, 0, Height - 1)) > 250 &&
           GdiPaint::GetGValue(At(image, Width - 1, 0)) > 250;
}

void BM_GradientTriColor(benchmark::State& state)
{
    QImage image = GdiPaint::MemoryBitmap(Width, Height);
    for (auto _ : state) {
        QPainter dc(&image);
        zqKontrollerFelles::GradientTriColor(dc, Corners, {0, 0, Width, Height});
        dc.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    if (!ShowsTheCorners(image))
        state.SkipWithError("the gradient's pixels are wrong");
}
BENCHMARK(BM_GradientTriColor)->Unit(benchmark::kMillisecond);

void BM_ShadeBoxFourCorners(benchmark::State& state)
{
    QWidget host;
    host.resize(Width, Height);
    auto* panel = new zqShadeBox(&host);
    panel->setStyle(0);
    panel->setFadeType(2);
    panel->setBorder(false);
    panel->setTriColorTL(Corners.topLeft);
    panel->setTriColorTR(Corners.topRight);
    panel->setTriColorBL(Corners.bottomLeft);
    panel->setTriColorBR(Corners.bottomRight);
    panel->setGeometry(0, 0, Width, Height);
    for (auto _ : state) {
        panel->Refresh();
        benchmark::DoNotOptimize(panel->hDC().constBits());
    }
    if (!ShowsTheCorners(panel->hDC()))
        state.SkipWithError("the panel's pixels are wrong");
}
BENCHMARK(BM_ShadeBoxFourCorners)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
