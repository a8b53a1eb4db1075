// How fast a series rename goes over 10,000 marked files of one folder, rows updated, beside a
// perl loop calling rename on the same files, with the ratio printed at the end of one run.
// The folder is made under $ENDRE_BENCH_DIR (the temporary folder when unset). Each run gives
// every file a new series name ("A0001.jpg" ..., then "B0001.jpg" ...), so the runs need no
// undoing; each is checked to have renamed every file, and ours to have updated every row.

#include "brisna/dialogs/EndreFilnavn.h"

#include "controls/filelist/zqFileList.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/RatioReporter.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiler = 10000;
constexpr int kSiffer = 4;

struct Benk {
    QString mappe;
    // The series name the files carry now; each run moves them on to the next letter.
    char navn = 'x';
    std::unique_ptr<zqFileList> liste;
    std::unique_ptr<platform::ScopedDialogAnswerer> svar;
};

Benk& Bench()
{
    static Benk benk;
    return benk;
}

char NesteNavn()
{
    Benk& b = Bench();
    b.navn = b.navn == 'Z' ? 'A' : char(b.navn == 'x' ? 'A' : b.navn + 1);
    return b.navn;
}

// Untimed: every file carries the new series name, with the numbers 1 to 10,000 once each.
bool AlleOmdopt(char navn)
{
    const QStringList filer = filejob_tests::SortedNames(Bench().mappe);
    if (filer.size() != kFiler)
        return false;
    std::vector<bool> sett(kFiler + 1, false);
    for (const QString& fil : filer) {
        if (!fil.startsWith(QLatin1Char(navn)) || !fil.endsWith(QStringLiteral(".jpg")))
            return false;
        const int n = fil.mid(1, fil.size() - 5).toInt();
        if (n < 1 || n > kFiler || sett[size_t(n)])
            return false;
        sett[size_t(n)] = true;
    }
    return true;
}

bool RaderOppdatert(char navn)
{
    zqFileList& liste = *Bench().liste;
    for (qint32 i = 1; i <= liste.GetCount(); ++i) {
        const QString tekst = liste.GetItem(0, i);
        if (!tekst.startsWith(QLatin1Char(navn)) || !platform::PathExists(liste.GetItem(0, i, true)))
            return false;
    }
    return liste.GetCount() == kFiler;
}

void BM_Serie_EndreFilnavn(benchmark::State& state)
{
    Benk& b = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        b.liste->Refresh();
        b.liste->ListSelectAll();
        (*b.svar)->answerMessage(platform::vbYes);
        brisna::EndreValg valg;
        const char navn = NesteNavn();
        valg.SerieNavn = QString(QLatin1Char(navn));
        valg.Siffer = kSiffer;
        brisna::EndreFilnavn endre(*b.liste, nullptr);
        state.ResumeTiming();
        endre.EndreSerie(valg);
        if (!bench_support::CheckUntimed(
                state, [&] { return AlleOmdopt(navn) && RaderOppdatert(navn); },
                "not every file and row got its new name"))
            return;
    }
}

// The same renames in one perl process: list the folder, sort it, and rename each file to the
// series name, its number and its extension in lower case.
void BM_Serie_Perl(benchmark::State& state)
{
    const char* skript = "my ($d, $n) = @ARGV; opendir(my $h, $d) or die; "
                         "my @f = sort grep { !/^\\./ } readdir($h); my $i = 1; "
                         "for (@f) { my ($e) = /(\\.[^.\\/]*)$/; $e = defined $e ? lc $e : ''; "
                         "rename(\"$d/$_\", sprintf('%s/%s%04d%s', $d, $n, $i++, $e)) or die \"$_: $!\"; }";
    Benk& b = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        const char navn = NesteNavn();
        QByteArray mappe = platform::EncodeFileName(b.mappe);
        QByteArray serie(1, navn);
        std::vector<char*> argv{const_cast<char*>("perl"),
                                const_cast<char*>("-e"),
                                const_cast<char*>(skript),
                                mappe.data(),
                                serie.data(),
                                nullptr};
        state.ResumeTiming();
        const pid_t barn = ::fork();
        if (barn == 0) {
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        const bool ok =
            barn > 0 && ::waitpid(barn, &status, 0) == barn && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!bench_support::CheckUntimed(
                state, [&] { return ok && AlleOmdopt(navn); }, "perl did not rename every file"))
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Benk& b = Bench();
    const QString valgt = platform::PathFromEnvironment("ENDRE_BENCH_DIR");
    b.mappe =
        (valgt.isEmpty() ? platform::TempFolder() : valgt) + QStringLiteral("/endrebenk-%1").arg(::getpid());
    filejob_tests::MakeFolders(b.mappe);
    for (int i = 0; i < kFiler; ++i)
        platform::WriteFileAtomically(b.mappe + QStringLiteral("/bilde%1.JPG").arg(i), QByteArray("x"));
    b.liste = std::make_unique<zqFileList>();
    b.liste->setMultiSelect(true);
    b.liste->show();
    b.liste->setPath(b.mappe);
    b.svar = std::make_unique<platform::ScopedDialogAnswerer>();

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 5; ++par) {
        for (auto* benk : {benchmark::RegisterBenchmark("BM_Serie_Perl", BM_Serie_Perl),
                           benchmark::RegisterBenchmark("BM_Serie_EndreFilnavn", BM_Serie_EndreFilnavn)})
            benk->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    }

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("series, 10,000 files:", "BM_Serie_EndreFilnavn", "BM_Serie_Perl", "perl");
    reporter.printSpread("BM_Serie_EndreFilnavn");
    b.liste.reset();
    b.svar.reset();
    filejob_tests::RemoveTree(b.mappe);
    return reporter.exitCode();
}
