// How fast the zip dialog packs 5,000 small files in nested folders at its default level 1,
// with its status line and the event loop's turns during the run, beside Info-ZIP's `zip -1`
// on the same tree (the headline) and `zip -q -r` at zip's default level 6, with the ratios
// printed at the end of one run. The dialog runs inside this process; zip is a whole process
// each run. Run it on two CPUs: taskset -c 0,1 build-dev/bench/zip_dialog_bench. The
// tree is made under $ZIP_BENCH_DIR (the temporary folder when unset); the settings go to a
// folder of the run's own.

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/dialogs/frmZip.h"

#include "controls/filelist/zqFileList.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"
#include "platform/text/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kFiler = 5000;
constexpr int kMapper = 50;
constexpr int kUndermapper = 10;

// The main window as the dialog sees it: a folder tab listing the tree's folders, all marked.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    zqFileList* AktivListe() override { return &liste; }

    zqFileList liste;
};

QString& Base()
{
    static QString base;
    return base;
}

QString Tre()
{
    return Base() + QStringLiteral("/tre");
}

QString Arkiv()
{
    return Base() + QStringLiteral("/arkiv.zip");
}

// Every file and folder of the tree by its name below the tree, folders ending in "/", sorted.
QStringList& TreetsNavn()
{
    static QStringList navn;
    return navn;
}

// 5,000 files of 200 bytes to 4 KiB of text, ten to a folder, in 50 folders of ten
// subfolders each.
void LagTre()
{
    QRandomGenerator slump(47);
    const QByteArray ord = "mappe fil bilde dokument og i til sommer vinter rapport side tabell kopi ";
    QByteArray tekst;
    while (tekst.size() < 8192)
        tekst += ord.mid(slump.bounded(int(ord.size()) / 2), 20);
    for (int i = 0; i < kFiler; ++i) {
        const QString mappe =
            QStringLiteral("%1/mappe%2/under%3").arg(Tre()).arg(i % kMapper).arg(i / kMapper % kUndermapper);
        QDir().mkpath(mappe);
        if (i < kMapper * kUndermapper) {
            TreetsNavn().append(QStringLiteral("mappe%1/under%2/").arg(i % kMapper).arg(i / kMapper));
            if (i < kMapper)
                TreetsNavn().append(QStringLiteral("mappe%1/").arg(i));
        }
        TreetsNavn().append(QStringLiteral("mappe%1/under%2/fil%3.txt")
                                .arg(i % kMapper)
                                .arg(i / kMapper % kUndermapper)
                                .arg(i));
        QFile fil(QStringLiteral("%1/fil%2.txt").arg(mappe).arg(i));
        if (!fil.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(fil.fileName()));
        const int storrelse = 200 + slump.bounded(4096 - 200);
        fil.write(tekst.constData() + slump.bounded(int(tekst.size()) - storrelse), storrelse);
    }
    TreetsNavn().sort();
    std::printf("tree: %s, %d files in %d folders\n", qPrintable(Tre()), kFiler,
                kMapper * (kUndermapper + 1));
    ::sync();
}

void StartRent(benchmark::State& state)
{
    state.PauseTiming();
    QFile::remove(Arkiv());
    ::sync();
    state.ResumeTiming();
}

// The archive passes `unzip -t` and its entries are the tree's files and folders, each once,
// under their names below the tree.
bool Fullstendig()
{
    QProcess liste;
    liste.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), Arkiv()});
    if (!liste.waitForFinished(-1) || liste.exitCode() != 0)
        return false;
    QStringList navn = QString::fromUtf8(liste.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    navn.sort();
    return navn == TreetsNavn() &&
           QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tqq"), Arkiv()}) == 0;
}

// Made in main, so its list goes before the application does.
Hovedvindu* hovedvindu = nullptr;

Hovedvindu& Hoved()
{
    return *hovedvindu;
}

void BM_ZipDialog_PakkFiler(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(Arkiv());
        ::sync();
        brisna::frmZip vindu(Hoved(), brisna::ZipBestilling{});
        vindu.show();
        vindu.findChild<QLineEdit*>(QStringLiteral("txtFilnavn"))->setText(QStringLiteral("arkiv.zip"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!vindu.PakkFiler()) {
            state.SkipWithError("PakkFiler failed");
            return;
        }
        if (!bench_support::CheckUntimed(
                state, [&] { return Fullstendig(); }, "the archive is not the tree whole"))
            return;
    }
}

void KjorZip(benchmark::State& state, const QStringList& valg)
{
    for (auto _ : state) {
        StartRent(state);
        QProcess zip;
        zip.setWorkingDirectory(Tre());
        zip.start(QStringLiteral("zip"), valg + QStringList{Arkiv(), QStringLiteral(".")});
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0) {
            state.SkipWithError("zip failed");
            return;
        }
        if (!bench_support::CheckUntimed(
                state, [&] { return Fullstendig(); }, "zip's archive is not the tree whole"))
            return;
    }
}

void BM_ZipDialog_InfoZip(benchmark::State& state)
{
    KjorZip(state, {QStringLiteral("-q"), QStringLiteral("-r")});
}

void BM_ZipDialog_InfoZip1(benchmark::State& state)
{
    KjorZip(state, {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-1")});
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir innstillinger;
    qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(innstillinger.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        std::printf("Info-ZIP's zip is not installed: nothing to compare with.\n");
        return 0;
    }

    Base() = QDir(qEnvironmentVariable("ZIP_BENCH_DIR", QDir::tempPath()))
                 .filePath(QStringLiteral("zipdialogbenk-%1").arg(::getpid()));
    LagTre();
    Hovedvindu hoved;
    hovedvindu = &hoved;
    brisna::FargeTemaPalettTom();
    brisna::FargeTemaSett(0);
    brisna::BrisnaTilstand& t = brisna::Tilstand();
    t.ResMappe = platform::ResFolder() + QStringLiteral("/");
    t.ListeType = QStringLiteral("filer");
    t.AktivSti = Tre();
    zqFileList& liste = Hoved().liste;
    liste.setMultiSelect(true);
    liste.setShowFolders(true);
    liste.show();
    liste.setPath(Tre());
    liste.ListSelectAll();
    // The archive goes beside the tree, into the own folder.
    platform::SaveSetting(brisna::ProgramTittel, QStringLiteral("ZipVindu"), QStringLiteral("EgenBane"),
                          Base());
    platform::SaveSetting(brisna::ProgramTittel, QStringLiteral("ZipVindu"), QStringLiteral("BaneValg"),
                          QStringLiteral("1"));

    // The sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 7; ++par) {
        bench_support::RegisterSingleRun("BM_ZipDialog_InfoZip", BM_ZipDialog_InfoZip);
        bench_support::RegisterSingleRun("BM_ZipDialog_PakkFiler", BM_ZipDialog_PakkFiler);
        bench_support::RegisterSingleRun("BM_ZipDialog_InfoZip1", BM_ZipDialog_InfoZip1);
    }

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // The headline compares the same work: the dialog's default level 1 with zip's level 1.
    // Beside it, zip's own default (level 6), which packs harder and so takes longer.
    reporter.printInProcessRatio("zip dialog, 5,000 files:", "BM_ZipDialog_PakkFiler",
                                 "BM_ZipDialog_InfoZip1", "zip -1");
    reporter.printInProcessRatio("  beside it, level 6:", "BM_ZipDialog_PakkFiler", "BM_ZipDialog_InfoZip",
                                 "zip -q -r");

    QDir(Base()).removeRecursively();
    benchmark::Shutdown();
    return reporter.exitCode();
}
