// A cross-check of two image lists of 50,000 entries each (a benchmark, not a test): the
// panel's reading of both lists and keeping the entries both hold, beside sort + comm -12 over
// the same files. Ours runs inside this process, sort and comm as a shell's whole processes. Both
// sides' results are checked whole: sort + comm's output against the entries the lists share,
// and ours, sorted as sort sorts, against sort + comm's.
// Run it on two CPUs: taskset -c 0,1 build-dev/bench/utvalg_kryss_bench
#include "brisna/overview/Bildelistesjekk.h"
#include "common/Utvalgsliste.h"
#include "platform/files/NativeFiles.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kAntall = 50000;
// Every third entry of the first list stands in the second too.
constexpr int kFelles = (kAntall + 2) / 3;

struct Filer {
    QString a;
    QString b;
    QString mappe;
};

Filer& Benkfiler()
{
    static Filer filer;
    return filer;
}

QString Bildesti(int n)
{
    return QStringLiteral("/home/bruker/Bilder/%1/IMG_%2.jpg").arg(n % 97).arg(n, 6, 10, QLatin1Char('0'));
}

void LagLister()
{
    QStringList a;
    QStringList b;
    for (int n = 0; n < kAntall; ++n) {
        a << Bildesti(n);
        // The second list's own entries begin as the first list's do, so a test on the beginning
        // of an entry alone would find them.
        b << (n % 3 == 0 ? Bildesti(n) : Bildesti(n) + QStringLiteral(".bak"));
    }
    common::UtvalgSkriv(Benkfiler().a, a);
    common::UtvalgSkriv(Benkfiler().b, b);
}

// The entries both lists hold, in the byte order sort gives them.
QStringList& Felles()
{
    static QStringList felles;
    return felles;
}

QStringList ByteOrden(QStringList linjer)
{
    std::sort(linjer.begin(), linjer.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    return linjer;
}

void BM_Kryss_Bildelister(benchmark::State& state)
{
    for (auto _ : state) {
        const QStringList a = common::UtvalgLes(Benkfiler().a);
        const QStringList b = common::UtvalgLes(Benkfiler().b);
        const QStringList felles = brisna::bildelistesjekk::KryssSjekk(a + b, {a, b});
        if (!bench_support::CheckUntimed(
                state, [&] { return ByteOrden(felles) == Felles(); },
                "the cross-check kept other entries than sort and comm"))
            return;
    }
}

// sort a > a.s; sort b > b.s; comm -12 a.s b.s, through a shell as one would type it.
QStringList SortComm()
{
    const QString skript =
        QStringLiteral("LC_ALL=C sort \"$1\" > \"$3/a.s\" && LC_ALL=C sort \"$2\" > \"$3/b.s\" && "
                       "LC_ALL=C comm -12 \"$3/a.s\" \"$3/b.s\"");
    QProcess sh;
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), skript, QStringLiteral("sh"), Benkfiler().a,
                                    Benkfiler().b, Benkfiler().mappe});
    sh.waitForFinished(-1);
    if (sh.exitStatus() != QProcess::NormalExit || sh.exitCode() != 0)
        return {};
    // Each line is a list's record: the entry in quotes, ended by CR LF.
    QStringList felles;
    for (QByteArray linje : sh.readAllStandardOutput().split('\n')) {
        if (linje.endsWith('\r'))
            linje.chop(1);
        if (linje.size() >= 2 && linje.startsWith('"') && linje.endsWith('"'))
            felles << QString::fromUtf8(linje.mid(1).chopped(1));
        else if (!linje.isEmpty())
            felles << QString::fromUtf8(linje);
    }
    return felles;
}

void BM_Kryss_SortComm(benchmark::State& state)
{
    for (auto _ : state) {
        const QStringList felles = SortComm();
        if (!bench_support::CheckUntimed(
                state, [&] { return felles == Felles(); },
                "sort and comm gave other entries than the lists share"))
            return;
    }
}

// The entries the lists were made to share, in byte order; sort + comm must give just these.
QStringList Laget()
{
    QStringList laget;
    for (int n = 0; n < kAntall; n += 3)
        laget << Bildesti(n);
    return ByteOrden(laget);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("comm")).isEmpty()) {
        std::printf("comm is not installed: nothing to compare with.\n");
        return 0;
    }
    QTemporaryDir mappe;
    Benkfiler() = {mappe.filePath(QStringLiteral("a.zub")), mappe.filePath(QStringLiteral("b.zub")),
                   mappe.path()};
    LagLister();
    Felles() = SortComm();
    if (Felles() != Laget())
        qFatal("sort and comm do not give the entries both lists hold");
    std::printf("two lists of %d entries, %d in both\n", kAntall, kFelles);

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 9; ++par) {
        bench_support::RegisterSingleRun("BM_Kryss_SortComm", BM_Kryss_SortComm);
        bench_support::RegisterSingleRun("BM_Kryss_Bildelister", BM_Kryss_Bildelister);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("Cross-check, 2 x 50,000:", "BM_Kryss_Bildelister", "BM_Kryss_SortComm",
                                 "sort+comm");
    benchmark::Shutdown();
    return reporter.exitCode();
}
