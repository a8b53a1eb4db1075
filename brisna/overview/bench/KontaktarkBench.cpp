// How fast the overview prints a contact sheet: 300 thumbnails as the grid holds them printed
// to PDF on A4, beside ImageMagick's montage laying the same 300 thumbnail files out six by
// eight a page at 150 × 150 with gaps of 6 and 17 into a PDF (PDF/A). Both sides decode the
// 300 thumbnail files inside the time. Run it under `taskset -c 0,1`. Each run checks the pages
// of the document it timed.

#include "brisna/overview/Kontaktark.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/print/VbPrinter.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/PdfReader.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Antall = 300;
constexpr int Storrelse = 150;
// Six by eight a page.
constexpr int MontageSider = (Antall + 47) / 48;

struct Oppsett {
    QString base;
    QStringList filer;
    brisna::kontaktark::Ark ark;
};

Oppsett& Benk()
{
    static Oppsett oppsett;
    return oppsett;
}

// A thumbnail of a photograph's kind: a landscape picture of soft colour fields, as the cache
// keeps it (JPEG).
QImage Minibilde(int i)
{
    QImage bilde(Storrelse, Storrelse * 3 / 4, QImage::Format_RGB32);
    QPainter dc(&bilde);
    QLinearGradient himmel(0, 0, 0, bilde.height());
    himmel.setColorAt(0, QColor::fromHsv((i * 37) % 360, 120, 240));
    himmel.setColorAt(1, QColor::fromHsv((i * 53 + 120) % 360, 200, 90));
    dc.fillRect(bilde.rect(), himmel);
    dc.setBrush(QColor::fromHsv((i * 71) % 360, 230, 200));
    dc.drawEllipse(QPoint(20 + i % 110, 60), 25, 18);
    return bilde;
}

void LagMinibilder()
{
    QDir().mkpath(Benk().base + QStringLiteral("/cache"));
    Benk().ark.S = Storrelse;
    Benk().ark.overskrift = QStringLiteral("Bilder i listen Ferie");
    for (int i = 0; i < Antall; ++i) {
        const QString fil =
            QStringLiteral("%1/cache/IMG_%2.jpg").arg(Benk().base).arg(i, 4, 10, QLatin1Char('0'));
        const QImage bilde = Minibilde(i);
        QImageWriter skriver(fil, "jpeg");
        skriver.setQuality(80);
        if (!skriver.write(bilde))
            qFatal("cannot write %s", qPrintable(fil));
        Benk().filer.append(fil);
    }
}

// The cells as the grid fills them from the cache: each thumbnail file decoded.
void FyllCeller()
{
    Benk().ark.celler.clear();
    for (int i = 0; i < Antall; ++i) {
        const QString& fil = Benk().filer.at(i);
        Benk().ark.celler.append({i, platform::ImageFileReader(fil).read(),
                                  platform::DisplayName(QFileInfo(fil).fileName()), fil});
    }
}

QString Pdf(const char* navn)
{
    return Benk().base + QStringLiteral("/") + QString::fromLatin1(navn);
}

void BM_Kontaktark(benchmark::State& state)
{
    const QString pdf = Pdf("kontaktark.pdf");
    for (auto _ : state) {
        state.PauseTiming();
        platform::PrinterReset();
        QPrinter& enhet = platform::Printer().device();
        enhet.setOutputFormat(QPrinter::PdfFormat);
        enhet.setOutputFileName(pdf);
        enhet.setPageSize(QPageSize(QPageSize::A4));
        enhet.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        state.ResumeTiming();
        FyllCeller();
        brisna::kontaktark::SkrivUt(platform::Printer(), Benk().ark);
        if (!bench_support::CheckUntimed(
                state,
                [&] {
                    platform::Printer().setScaleMode(platform::vbPoints);
                    const QSizeF side(platform::Printer().ScaleWidth(), platform::Printer().ScaleHeight());
                    const int ventet = brisna::kontaktark::Sider(Benk().ark, side);
                    const bool dekodet =
                        std::all_of(Benk().ark.celler.cbegin(), Benk().ark.celler.cend(),
                                    [](const auto& celle) { return celle.bilde.width() == Storrelse; });
                    return dekodet && testing_support::PdfPageSizes(pdf).size() == ventet;
                },
                "the sheet has the wrong number of pages"))
            return;
    }
}

void BM_montage(benchmark::State& state)
{
    const QString pdf = Pdf("montage.pdf");
    QStringList argumenter = {QStringLiteral("-tile"), QStringLiteral("6x8"), QStringLiteral("-geometry"),
                              QStringLiteral("150x150+6+17")};
    // Debian's ImageMagick policy refuses its PDF coder; the PDF/A one is the same writer.
    argumenter << Benk().filer << QStringLiteral("PDFA:") + pdf;
    for (auto _ : state) {
        QProcess montage;
        montage.start(QStringLiteral("montage"), argumenter);
        if (!montage.waitForFinished(600000) || montage.exitCode() != 0)
            state.SkipWithError("montage failed");
        if (!bench_support::CheckUntimed(
                state, [&] { return testing_support::PdfPageSizes(pdf).size() == MontageSider; },
                "montage made the wrong number of pages"))
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("montage")).isEmpty()) {
        std::printf("montage is not installed: nothing to compare with.\n");
        return 0;
    }
    const QTemporaryDir base;
    Benk().base = base.path();
    LagMinibilder();
    // The sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 3; ++par) {
        bench_support::RegisterSingleRun("BM_montage", BM_montage);
        bench_support::RegisterSingleRun("BM_Kontaktark", BM_Kontaktark);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("300 thumbnails to PDF:", "BM_Kontaktark", "BM_montage", "montage");
    benchmark::Shutdown();
    platform::PrinterReset();
    return reporter.exitCode();
}
