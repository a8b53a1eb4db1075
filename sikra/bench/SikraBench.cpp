// How fast Sikra's backup runs go on a tree of 20,000 files, each beside the tool a user would
// otherwise take, with the ratios printed at the end of one run:
// - a full backup (all files) beside `cp -a` of the same tree, run in this process and as a
//   program of its own (started, run and ended, as a user's run goes);
// - an "only new and changed" run with nothing changed, and one after one file in a hundred
//   was written, beside `rsync -a` of the same tree onto its previous copy;
// - a zip backup of the new and changed files beside Info-ZIP's `zip -r -5` (when installed).
// Each Sikra run is the whole run of the real window: scan, result list, copy or zip, archive
// marks, log and report. Every copy is checked against the tree (each file there, with its
// size), and every archive with `unzip -t` and its entries, outside the time. The program's
// runs tell the peak memory a full backup takes above the program's base. SIKRA_BENCH_FILER above 20,000
// makes the tree that many tiny files in deep folders. The tree is made under $SIKRA_BENCH_DIR (the temporary
// folder when unset).

#include "platform/testing/RatioReporter.h"
#include "sikra/Malliste.h"
#include "sikra/frmBackup.h"

#include "platform/files/Attributes.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// 20,000 small files, or with SIKRA_BENCH_FILER set above that many, as many tiny files in
// deep folders.
int AntallFiler()
{
    static const int antall = std::max(20000, qEnvironmentVariableIntValue("SIKRA_BENCH_FILER"));
    return antall;
}

bool SmaFiler()
{
    return AntallFiler() > 20000;
}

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
// The tiny files are 0 to 512 bytes, a hundred in each folder five levels deep.
void LagTre(const QString& tre)
{
    QRandomGenerator tilfeldig(17);
    const QByteArray tekst = Ordtekst(tilfeldig);
    QByteArray stoy(16 << 10, Qt::Uninitialized);
    qint64 totalt = 0;
    for (int i = 0; i < AntallFiler(); ++i) {
        const QString mappe = SmaFiler()
                                  ? QStringLiteral("%1/nivå%2/b%3/c%4/d%5/e%6")
                                        .arg(tre)
                                        .arg(i / 20000)
                                        .arg(i / 5000 % 4)
                                        .arg(i / 1000 % 5)
                                        .arg(i / 500 % 2)
                                        .arg(i / 100 % 5)
                                  : QStringLiteral("%1/mappe%2/under%3").arg(tre).arg(i % 20).arg(i % 10);
        QDir().mkpath(mappe);
        const int storrelse = SmaFiler() ? tilfeldig.bounded(513) : 256 + tilfeldig.bounded((16 << 10) - 256);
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
    std::printf("tree: %s, %d files, %.1f MB\n", qPrintable(tre), AntallFiler(), double(totalt) / 1e6);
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

// Each file by its path below the folder with a digest of its content, hidden files too.
QMap<QString, QByteArray> Innhold(const QString& mappe)
{
    QMap<QString, QByteArray> innhold;
    QDirIterator filer(mappe, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (filer.hasNext()) {
        QFile fil(filer.next());
        QCryptographicHash sum(QCryptographicHash::Md5);
        if (fil.open(QIODevice::ReadOnly))
            sum.addData(&fil);
        innhold.insert(filer.filePath().mid(mappe.size()), sum.result());
    }
    return innhold;
}

// The copy holds every file of the tree with its content, and no other: checked outside the time.
void SjekkKopien(benchmark::State& state)
{
    state.PauseTiming();
    if (Innhold(Kopi()) != Innhold(Benk().tre))
        state.SkipWithError("the copy differs from the tree");
    state.ResumeTiming();
}

// One file in a hundred written to since the last backup: a byte more, so the checked copy
// shows that it was taken along.
void EndreEnProsent()
{
    for (qsizetype i = 0; i < Benk().filer.size(); i += 100) {
        QFile fil(Benk().filer.at(i));
        if (!fil.open(QIODevice::Append) || fil.write("x", 1) != 1)
            qFatal("cannot write %s", qPrintable(fil.fileName()));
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
        SjekkKopien(state);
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
        SjekkKopien(state);
    }
}

// Both sides start from a complete copy of the tree, made by the run before.
void BM_Changed_Sikra(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        EndreEnProsent();
        state.ResumeTiming();
        if (!KjorSikra(BareEndrede, true).startsWith(QStringLiteral("Backup fullført.")))
            state.SkipWithError("the changed-only run failed");
        SjekkKopien(state);
    }
}

void BM_Changed_Rsync(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        EndreEnProsent();
        state.ResumeTiming();
        if (!Kjor("rsync", {"-a", Benk().tre + u'/', Kopi() + u'/'}))
            state.SkipWithError("rsync failed");
        SjekkKopien(state);
    }
}

void BM_Unchanged_Sikra(benchmark::State& state)
{
    for (auto _ : state) {
        if (!KjorSikra(BareEndrede, false).startsWith(QStringLiteral("Fant ingen nye eller endrede filer")))
            state.SkipWithError("the unchanged run found files");
        SjekkKopien(state);
    }
}

void BM_Unchanged_Rsync(benchmark::State& state)
{
    for (auto _ : state) {
        if (!Kjor("rsync", {"-a", Benk().tre + u'/', Kopi() + u'/'}))
            state.SkipWithError("rsync failed");
        SjekkKopien(state);
    }
}

// The archive in the target folder passes `unzip -t`, and its file entries, less the `prefiks`
// each side puts before a path below the tree, are the tree's files: checked outside the time.
void SjekkArkivet(benchmark::State& state, const QString& prefiks)
{
    state.PauseTiming();
    const QStringList arkiver = QDir(Benk().mottaker).entryList({QStringLiteral("*.zip")}, QDir::Files);
    const QString arkiv = arkiver.size() == 1 ? Benk().mottaker + u'/' + arkiver.first() : QString();
    QProcess liste;
    QStringList filer;
    if (!arkiv.isEmpty()) {
        liste.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), arkiv});
        if (liste.waitForFinished(-1) && liste.exitCode() == 0) {
            for (const QByteArray& linje : liste.readAllStandardOutput().split('\n')) {
                const QString navn = QString::fromUtf8(linje);
                if (!navn.isEmpty() && !navn.endsWith(u'/'))
                    filer.append(navn.startsWith(prefiks) ? navn.mid(prefiks.size()) : navn);
            }
        }
    }
    static const QStringList treet = [] {
        QStringList relative;
        for (const QString& fil : std::as_const(Benk().filer))
            relative.append(fil.mid(Benk().tre.size() + 1));
        relative.sort();
        return relative;
    }();
    filer.sort();
    if (filer != treet || !Kjor("unzip", {"-tq", arkiv}))
        state.SkipWithError("the archive does not hold the tree whole");
    state.ResumeTiming();
}

void BM_Zip_Sikra(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BegynnPaNytt(true);
        state.ResumeTiming();
        if (!KjorSikra(Zip, true).startsWith(QStringLiteral("Backup fullført.")))
            state.SkipWithError("the zip backup failed");
        // Each file under its full path.
        SjekkArkivet(state, Benk().tre.mid(1) + u'/');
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
        SjekkArkivet(state, QStringLiteral("tre/"));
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

// The process's peak resident memory so far, in kB: that of its own program, not of the
// process it was started from (which the resource usage would count).
long MaksMinneKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linje : status.readAll().split('\n')) {
        if (linje.startsWith("VmHWM:"))
            return linje.mid(6).trimmed().split(' ').constFirst().toLong();
    }
    return 0;
}

void PekPaTreet(const QString& base)
{
    Benk().base = base;
    Benk().tre = base + "/tre";
    Benk().mottaker = base + "/mottaker";
}

// The program run: in a process of its own, started as Sikra starts, one full backup through
// the window; prints the peak memory before it (the window shown, the templates read) and
// after it, in kB, and whether the run went through.
int MinneKjoring(int argc, char** argv, const QString& base)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::InstallFontSubstitutes();
    IngenVisning ingenVisning;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &ingenVisning, "vis");
    PekPaTreet(base);
    Benk().vindu = std::make_unique<sikra::frmBackup>(QString());
    Benk().vindu->show();
    QCoreApplication::processEvents();
    const long for_ = MaksMinneKb();
    const bool fullfort = KjorSikra(AlleFiler, true).startsWith(QStringLiteral("Backup fullført."));
    const long etter = MaksMinneKb();
    std::printf("%ld %ld %d\n", for_, etter, fullfort);
    std::fflush(stdout);
    Benk().vindu.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    return 0;
}

// One full backup as a program of its own: started, its window shown, the run made and the
// program ended, as a user's run goes. Gives the peaks before and after the run in kB, or
// nothing when the run failed.
std::optional<std::pair<double, double>> KjorSomProgram()
{
    QProcess prosess;
    QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
    miljo.insert(QStringLiteral("SIKRA_BENCH_BASE"), Benk().base);
    prosess.setProcessEnvironment(miljo);
    prosess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--minne")});
    prosess.waitForFinished(-1);
    const QByteArray utskrift = prosess.readAllStandardOutput().trimmed();
    const QList<QByteArray> tall = utskrift.split(' ');
    if (tall.size() != 3 || tall.at(2) != "1") {
        std::printf("the program's run failed: %s\n", utskrift.constData());
        return std::nullopt;
    }
    return std::pair{tall.at(0).toDouble(), tall.at(1).toDouble()};
}

// The peaks of the whole-program runs that went through.
QList<std::pair<double, double>>& Peaker()
{
    static QList<std::pair<double, double>> peaker;
    return peaker;
}

void BM_FullBackup_SikraProgram(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BegynnPaNytt(true);
        state.ResumeTiming();
        const std::optional<std::pair<double, double>> peak = KjorSomProgram();
        if (peak)
            Peaker().append(*peak);
        else
            state.SkipWithError("the program's full backup failed");
        SjekkKopien(state);
    }
}

// How much memory a full backup takes above the program's base, a file: the most any run
// took, and the least.
void MalMinne()
{
    if (Peaker().isEmpty()) {
        std::printf("peak memory: no whole-program run went through\n");
        return;
    }
    const auto over = [](const std::pair<double, double>& peak) {
        return (peak.second - peak.first) * 1024.0;
    };
    const auto [minst, mest] = std::minmax_element(
        Peaker().cbegin(), Peaker().cend(), [&](const auto& a, const auto& b) { return over(a) < over(b); });
    std::printf(
        "peak memory, full backup of %d files: at most %.1f MB above a base of %.1f MB, %.0f B a file "
        "(least of %lld runs %.0f B a file)\n",
        AntallFiler(), over(*mest) / 1e6, mest->first * 1024.0 / 1e6, over(*mest) / AntallFiler(),
        qlonglong(Peaker().size()), over(*minst) / AntallFiler());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && qstrcmp(argv[1], "--minne") == 0)
        return MinneKjoring(argc, argv, qEnvironmentVariable("SIKRA_BENCH_BASE"));
    const QString base = QDir(qEnvironmentVariable("SIKRA_BENCH_DIR", QDir::tempPath()))
                             .filePath(QStringLiteral("sikrabenk-%1").arg(::getpid()));
    EgneMapper(base);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    IngenVisning ingenVisning;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &ingenVisning, "vis");

    PekPaTreet(base);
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
        bench_support::RegisterSingleRun("BM_FullBackup_SikraProgram", BM_FullBackup_SikraProgram);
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
        if (rsync)
            bench_support::RegisterSingleRun("BM_Changed_Rsync", BM_Changed_Rsync);
        bench_support::RegisterSingleRun("BM_Changed_Sikra", BM_Changed_Sikra);
    }
    for (int par = 0; par < 5; ++par) {
        if (zip)
            bench_support::RegisterSingleRun("BM_Zip_InfoZip", BM_Zip_InfoZip);
        bench_support::RegisterSingleRun("BM_Zip_Sikra", BM_Zip_Sikra);
    }

    bench_support::RatioReporter rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    std::printf("\n");
    std::fflush(stdout);
    MalMinne();
    const QByteArray full = QStringLiteral("full backup, %1 files:").arg(AntallFiler()).toUtf8();
    rapport.printRatio(full.constData(), "BM_FullBackup_Sikra", "BM_FullBackup_CpA", "cp -a");
    const QByteArray program =
        QStringLiteral("full backup as a program, %1 files:").arg(AntallFiler()).toUtf8();
    rapport.printRatio(program.constData(), "BM_FullBackup_SikraProgram", "BM_FullBackup_CpA", "cp -a");
    if (rsync) {
        rapport.printRatio("unchanged run:", "BM_Unchanged_Sikra", "BM_Unchanged_Rsync", "rsync -a");
        rapport.printRatio("1% changed:", "BM_Changed_Sikra", "BM_Changed_Rsync", "rsync -a");
    } else {
        std::printf("rsync is not installed: the changed-only runs have nothing to compare with.\n");
    }
    if (zip)
        rapport.printRatio("zip backup:", "BM_Zip_Sikra", "BM_Zip_InfoZip", "zip -r -5");
    else
        std::printf("Info-ZIP's zip is not installed: the zip backup has nothing to compare with.\n");

    Benk().vindu.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDir(base).removeRecursively();
    benchmark::Shutdown();
    return rapport.exitCode();
}

#include "SikraBench.moc"
