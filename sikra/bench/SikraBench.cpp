// How fast Sikra's backup runs go on a tree of 20,000 files, each beside the tool a user would
// otherwise take, with the ratios printed at the end of one run:
// - a full backup (all files) beside `cp -a` of the same tree;
// - an "only new and changed" run with nothing changed beside `rsync -a` of the same tree onto
//   its previous copy;
// - a zip backup of the new and changed files beside Info-ZIP's `zip -r -5` (when installed).
// Each Sikra run is the whole run of the real window: scan, result list, copy or zip, archive
// marks, log and report. The tree is made under $SIKRA_BENCH_DIR (the temporary folder when
// unset).

#include "platform/testing/RatioReporter.h"
#include "sikra/Malliste.h"
#include "sikra/frmBackup.h"

#include "platform/files/Attributes.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kFiler = 20000;

// The picker positions of the three templates, in name order.
enum Mal { AlleFiler = 1, BareEndrede = 2, Zip = 3 };

struct Oppsett {
    QString base;
    QString tre;
    QString mottaker;
    QStringList filer;
    std::unique_ptr<sikra::frmBackup> vindu;
};

Oppsett& Benk()
{
    static Oppsett oppsett;
    return oppsett;
}

QString Kopi()
{
    return Benk().mottaker + "/Backup av tre";
}

// Made-up words, so that the files pack about as well as documents do.
QByteArray Ordtekst(QRandomGenerator& tilfeldig)
{
    static const char* const ord[] = {"backup", "mappe",   "fil",  "bilde",  "dokument",
                                      "og",     "i",       "til",  "sommer", "vinter",
                                      "2018",   "rapport", "side", "tabell", "kopi"};
    QByteArray tekst;
    while (tekst.size() < (1 << 20)) {
        tekst += ord[tilfeldig.bounded(int(std::size(ord)))];
        tekst += tilfeldig.bounded(12) == 0 ? '\n' : ' ';
    }
    return tekst;
}

// 20,000 files of 256 bytes to 16 KiB, a thousand in each of 20 folders two levels deep, one
// in a hundred hidden; one file in twenty holds random bytes (already packed, as photos are).
void LagTre(const QString& tre)
{
    QRandomGenerator tilfeldig(17);
    const QByteArray tekst = Ordtekst(tilfeldig);
    QByteArray stoy(16 << 10, Qt::Uninitialized);
    qint64 totalt = 0;
    for (int i = 0; i < kFiler; ++i) {
        const QString mappe = QStringLiteral("%1/mappe%2/under%3").arg(tre).arg(i % 20).arg(i % 10);
        QDir().mkpath(mappe);
        const int storrelse = 256 + tilfeldig.bounded((16 << 10) - 256);
        const QString navn = i % 100 == 0
                                 ? QStringLiteral(".skjult%1.txt").arg(i)
                                 : QStringLiteral("fil%1.%2").arg(i).arg(i % 20 == 0 ? "jpg" : "txt");
        QFile fil(mappe + u'/' + navn);
        if (!fil.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(fil.fileName()));
        if (i % 20 == 0) {
            tilfeldig.fillRange(reinterpret_cast<quint32*>(stoy.data()), stoy.size() / 4);
            fil.write(stoy.constData(), storrelse);
        } else {
            fil.write(tekst.constData() + tilfeldig.bounded(int(tekst.size()) - storrelse), storrelse);
        }
        Benk().filer.append(fil.fileName());
        totalt += storrelse;
    }
    std::printf("tree: %s, %d files, %.1f MB\n", qPrintable(tre), kFiler, double(totalt) / 1e6);
    ::sync();
}

void SkrivMaler()
{
    const QString fra = Benk().tre + u'/';
    const QString til = Benk().mottaker + u'/';
    QString tekst;
    for (const auto& [navn, endrede, zip] :
         {std::tuple{"Alle filer", 0, 0}, std::tuple{"Bare endrede", -1, 0}, std::tuple{"Zip", -1, -1}})
        tekst += QStringLiteral("\"%1\",\"%2\",\"%3\",-1,%4,\"\",%5\r\n")
                     .arg(navn, fra, til)
                     .arg(endrede)
                     .arg(zip);
    QFile fil(sikra::BackupMalFil());
    if (!fil.open(QIODevice::WriteOnly) || fil.write(tekst.toUtf8()) < 0)
        qFatal("cannot write the templates");
}

// Every file new again, and nothing in the target folder.
void BegynnPaNytt(bool merk)
{
    QDir(Benk().mottaker).removeRecursively();
    QDir().mkpath(Benk().mottaker);
    if (merk) {
        for (const QString& fil : std::as_const(Benk().filer))
            platform::SetArchiveMark(fil);
    }
    ::sync();
}

bool Kjor(const char* program, const QStringList& argumenter, const QString& mappe = {})
{
    QProcess prosess;
    prosess.setWorkingDirectory(mappe.isEmpty() ? Benk().base : mappe);
    prosess.start(QString::fromLatin1(program), argumenter);
    return prosess.waitForFinished(-1) && prosess.exitStatus() == QProcess::NormalExit &&
           prosess.exitCode() == 0;
}

// A whole run of the template through the window, answered as the user answers: start it, and
// do not show the log. The first question's text tells whether the run did its work.
QString KjorSikra(Mal mal, bool startes)
{
    platform::ScopedDialogAnswerer svar;
    if (startes)
        svar->answerMessage(platform::vbYes).answerMessage(platform::vbNo);
    else
        svar->answerMessage(platform::vbOK);
    Benk().vindu->findChild<QComboBox*>(QStringLiteral("cboMal"))->setCurrentIndex(mal);
    Benk().vindu->zqbStart_Click();
    return svar->questions().isEmpty() ? QString() : svar->questions().constLast().text;
}

void BM_FullBackup_Sikra(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BegynnPaNytt(true);
        state.ResumeTiming();
        if (!KjorSikra(AlleFiler, true).startsWith(QStringLiteral("Backup fullført.")))
            state.SkipWithError("the full backup failed");
    }
}

void BM_FullBackup_CpA(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BegynnPaNytt(true);
        state.ResumeTiming();
        if (!Kjor("cp", {"-a", Benk().tre, Kopi()}))
            state.SkipWithError("cp failed");
    }
}

void BM_Unchanged_Sikra(benchmark::State& state)
{
    for (auto _ : state) {
        if (!KjorSikra(BareEndrede, false).startsWith(QStringLiteral("Fant ingen nye eller endrede filer")))
            state.SkipWithError("the unchanged run found files");
    }
}

void BM_Unchanged_Rsync(benchmark::State& state)
{
    for (auto _ : state) {
        if (!Kjor("rsync", {"-a", Benk().tre + u'/', Kopi() + u'/'}))
            state.SkipWithError("rsync failed");
    }
}

void BM_Zip_Sikra(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BegynnPaNytt(true);
        state.ResumeTiming();
        if (!KjorSikra(Zip, true).startsWith(QStringLiteral("Backup fullført.")))
            state.SkipWithError("the zip backup failed");
    }
}

void BM_Zip_InfoZip(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BegynnPaNytt(true);
        state.ResumeTiming();
        if (!Kjor("zip", {"-r", "-5", "-q", Benk().mottaker + "/arkiv.zip", "tre"}))
            state.SkipWithError("zip failed");
    }
}

// Settings, templates and logs of the runs go to folders of the benchmark's own.
void EgneMapper(const QString& base)
{
    for (const auto& [variabel, mappe] : {std::pair{"HOME", "hjem"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                          std::pair{"XDG_DATA_HOME", "data"}}) {
        QDir().mkpath(base + u'/' + mappe);
        qputenv(variabel, (base + u'/' + mappe).toLocal8Bit());
    }
}

// Nothing of the runs may start a program: the log is never shown.
class IngenVisning : public QObject {
    Q_OBJECT
public slots:
    void vis(const QUrl&) {}
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString base = QDir(qEnvironmentVariable("SIKRA_BENCH_DIR", QDir::tempPath()))
                             .filePath(QStringLiteral("sikrabenk-%1").arg(::getpid()));
    EgneMapper(base);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    IngenVisning ingenVisning;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &ingenVisning, "vis");

    Benk().base = base;
    Benk().tre = base + "/tre";
    Benk().mottaker = base + "/mottaker";
    LagTre(Benk().tre);
    SkrivMaler();
    Benk().vindu = std::make_unique<sikra::frmBackup>(QString());
    Benk().vindu->show();

    const bool rsync = !QStandardPaths::findExecutable(QStringLiteral("rsync")).isEmpty();
    const bool zip = !QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty();
    // The two sides of each pair take turns, so a busy moment of the machine falls on both.
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_FullBackup_CpA", BM_FullBackup_CpA);
        bench_support::RegisterSingleRun("BM_FullBackup_Sikra", BM_FullBackup_Sikra);
    }
    benchmark::RegisterBenchmark(
        "BM_PrepareUnchanged",
        [](benchmark::State& state) {
            for (auto _ : state) {
                BegynnPaNytt(true);
                if (!KjorSikra(BareEndrede, true).startsWith(QStringLiteral("Backup fullført.")))
                    state.SkipWithError("the first run of the changed files failed");
            }
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (int par = 0; par < 5; ++par) {
        if (rsync)
            bench_support::RegisterSingleRun("BM_Unchanged_Rsync", BM_Unchanged_Rsync);
        bench_support::RegisterSingleRun("BM_Unchanged_Sikra", BM_Unchanged_Sikra);
    }
    for (int par = 0; par < 5; ++par) {
        if (zip)
            bench_support::RegisterSingleRun("BM_Zip_InfoZip", BM_Zip_InfoZip);
        bench_support::RegisterSingleRun("BM_Zip_Sikra", BM_Zip_Sikra);
    }

    bench_support::RatioReporter rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    std::printf("\n");
    rapport.printRatio("full backup, 20,000 files:", "BM_FullBackup_Sikra", "BM_FullBackup_CpA", "cp -a");
    if (rsync)
        rapport.printRatio("unchanged run:", "BM_Unchanged_Sikra", "BM_Unchanged_Rsync", "rsync -a");
    else
        std::printf("rsync is not installed: the unchanged run has nothing to compare with.\n");
    if (zip)
        rapport.printRatio("zip backup:", "BM_Zip_Sikra", "BM_Zip_InfoZip", "zip -r -5");
    else
        std::printf("Info-ZIP's zip is not installed: the zip backup has nothing to compare with.\n");

    Benk().vindu.reset();
    QDir(base).removeRecursively();
    benchmark::Shutdown();
    return 0;
}

#include "SikraBench.moc"
