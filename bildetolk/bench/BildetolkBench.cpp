// What a decode through the decoding process costs: the first decode of a thread (the process
// started, then the picture), a warm decode of a small picture by the running process beside the
// same decode in this process, and a camera-sized JPEG fitted into a thumbnail both ways.
// The pictures are made in the temporary folder.

#include "bildetolk/tests/IProsessen.h"
#include "common/modFreeImage.h"
#include "platform/image/PictureDecoder.h"
#include "platform/image/freeimage/FreeImageBitmap.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <thread>

namespace {

using bildetolk_test::IProsessen;

struct Bilder {
    QTemporaryDir mappe;
    QString liten;
    QString foto;
};

Bilder& Filer()
{
    static Bilder bilder;
    return bilder;
}

QString Lag(const QString& navn, const QSize& storrelse, int format)
{
    QImage bilde(storrelse, QImage::Format_RGB32);
    for (int y = 0; y < bilde.height(); ++y)
        for (int x = 0; x < bilde.width(); ++x)
            bilde.setPixel(x, y, qRgb(x * 255 / bilde.width(), y * 255 / bilde.height(), (x ^ y) & 0xFF));
    const QString sti = Filer().mappe.path() + "/" + navn;
    platform::FreeImageBitmap dib = platform::FreeImageBitmap::FromImage(bilde);
    platform::FreeImageBitmap rgb(FreeImage_ConvertTo24Bits(dib.handle()));
    rgb.Save(format, sti, 0);
    return sti;
}

QImage Tolket(const QString& sti, const QSize& boks)
{
    qint32 bredde = 0;
    qint32 hoyde = 0;
    return common::LoadDib(sti, -1, bredde, hoyde, 0, boks);
}

void Sjekk(benchmark::State& state, const QImage& bilde)
{
    if (bilde.isNull())
        state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(bilde.constBits());
}

// A new thread each time: its first decode starts its own decoding process.
void BM_ForsteDekoding(benchmark::State& state)
{
    for (auto _ : state) {
        QImage bilde;
        std::thread([&] { bilde = Tolket(Filer().liten, {}); }).join();
        Sjekk(state, bilde);
    }
}

void BM_Liten_Bildetolk(benchmark::State& state)
{
    Sjekk(state, Tolket(Filer().liten, {}));
    for (auto _ : state)
        Sjekk(state, Tolket(Filer().liten, {}));
}

void BM_Liten_IProsessen(benchmark::State& state)
{
    for (auto _ : state)
        Sjekk(state, IProsessen(Filer().liten, platform::FiPng, {}));
}

void BM_FotoTilMinibilde_Bildetolk(benchmark::State& state)
{
    Sjekk(state, Tolket(Filer().liten, {}));
    for (auto _ : state)
        Sjekk(state, Tolket(Filer().foto, QSize(300, 300)));
}

void BM_FotoTilMinibilde_IProsessen(benchmark::State& state)
{
    for (auto _ : state)
        Sjekk(state, IProsessen(Filer().foto, platform::FiJpeg, QSize(300, 300)));
}

BENCHMARK(BM_ForsteDekoding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Liten_Bildetolk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Liten_IProsessen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FotoTilMinibilde_Bildetolk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FotoTilMinibilde_IProsessen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    platform::PictureDecoder::SetProgram(QStringLiteral(BENCH_PROGRAM_DIR "/Bildetolk"));
    Filer().liten = Lag(QStringLiteral("liten.png"), QSize(64, 64), platform::FiPng);
    Filer().foto = Lag(QStringLiteral("foto.jpg"), QSize(4000, 3000), platform::FiJpeg);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
