// How fast Sikra's backup runs go on a tree of 20,000 files, each beside the tool a user would
// otherwise take, with the ratios printed at the end of one run:
// - a full backup (all files) beside `cp -a` of the same tree, run in this process and as a
//   program of its own (started, run and ended, as a user's run goes);
// - an "only new and changed" run with nothing changed, and one after one file in a hundred
//   was written, beside `rsync -a` of the same tree onto its previous copy;
// - a zip backup of the new and changed files beside Info-ZIP's `zip -r -5` (when installed), on
//   two trees: 20,000 files of 256 B to 16 KiB, and 100,000 tiny files (0 to 512 bytes, a
//   hundred a folder, five levels deep), in this process and as a program of its own, with the
//   processor time each side took.
// Each Sikra run is the whole run of the real window: scan, result list, copy or zip, archive
// marks, log and report. Every copy is checked against the tree (each file there, with its
// size), and every archive with `unzip -t` and its entries, outside the time. The program's
// runs tell the peak memory a full backup takes above the program's base. SIKRA_BENCH_FILER above 20,000
// makes the tiny-file tree that many files, and the tree of the other runs that one. The trees are made
// under $SIKRA_BENCH_DIR (the temporary folder when unset). Lines marked "in-process" time Sikra inside
// this running process against the other tool's whole process. Run it on two CPUs:
//   taskset -c 0,1 build-dev/bench/sikra_bench

#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"
#include "sikra/Malliste.h"
#include "sikra/frmBackup.h"

#include "platform/files/Attributes.h"
#include "platform/files/Folders.h"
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
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kSmaFiler = 20000;

// The tiny files: 100,000, or as many as SIKRA_BENCH_FILER sets above 20,000.
int AntallSmaaFiler()
{
    static const int antall = qEnvironmentVariableIntValue("SIKRA_BENCH_FILER") > kSmaFiler
                                  ? qEnvironmentVariableIntValue("SIKRA_BENCH_FILER")
                                  : 100000;
    return antall;
}

// The tree of the full and the changed-only runs: the tiny files when SIKRA_BENCH_FILER asks for them.
bool SmaFiler()
{
    return qEnvironmentVariableIntValue("SIKRA_BENCH_FILER") > kSmaFiler;
}

int AntallFiler()
{
    return SmaFiler() ? AntallSmaaFiler() : kSmaFiler;
}

// The picker positions of the four templates, in name order.
enum Mal { AlleFiler = 1, BareEndrede = 2, Zip = 3, ZipSmaa = 4 };

// A tree of files: its folder's name below the base, and its files by their full paths.
struct Tre {
    QString navn;
    QString sti;
    QStringList filer;
    int antall = 0;
    bool smaa = false;
};

struct Oppsett {
    QString base;
    QString tre;
    QString mottaker;
    QStringList filer;
    // The trees of the zip backups: the small files, and the tiny ones; the tree above is one of them.
    Tre vanlig;
    Tre smaa;
    std::unique_ptr<sikra::frmBackup> vindu;
};

Oppsett& Benk()
{
    static Oppsett oppsett;
    return oppsett;
}

QString Kopi()
{
    return Benk().mottaker + "/Backup av " + QFileInfo(Benk().tre).fileName();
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
void LagTre(Tre& treet)
{
    const QString& tre = treet.sti;
    QRandomGenerator tilfeldig(17);
    const QByteArray tekst = Ordtekst(tilfeldig);
    QByteArray stoy(16 << 10, Qt::Uninitialized);
    qint64 totalt = 0;
    for (int i = 0; i < treet.antall; ++i) {
        const QString mappe = treet.smaa
                                  ? QStringLiteral("%1/nivå%2/b%3/c%4/d%5/e%6")
                                        .arg(tre)
                                        .arg(i / 20000)
                                        .arg(i / 5000 % 4)
                                        .arg(i / 1000 % 5)
                                        .arg(i / 500 % 2)
                                        .arg(i / 100 % 5)
                                  : QStringLiteral("%1/mappe%2/under%3").arg(tre).arg(i % 20).arg(i % 10);
        QDir().mkpath(mappe);
        const int storrelse = treet.smaa ? tilfeldig.bounded(513) : 256 + tilfeldig.bounded((16 << 10) - 256);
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
        treet.filer.append(fil.fileName());
        totalt += storrelse;
    }
    std::printf("tree: %s, %d files, %.1f MB\n", qPrintable(tre), treet.antall, double(totalt) / 1e6);
    ::sync();
}

void SkrivMaler()
{
    const QString til = Benk().mottaker + u'/';
    QString tekst;
    for (const auto& [navn, fra, endrede, zip] :
         {std::tuple{"Alle filer", Benk().tre, 0, 0}, std::tuple{"Bare endrede", Benk().tre, -1, 0},
          std::tuple{"Zip", Benk().vanlig.sti, -1, -1}, std::tuple{"Zip små", Benk().smaa.sti, -1, -1}})
        tekst += QStringLiteral("\"%1\",\"%2\",\"%3\",-1,%4,\"\",%5\r\n")
                     .arg(QString::fromUtf8(navn), fra + u'/', til)
                     .arg(endrede)
                     .arg(zip);
    QFile fil(sikra::BackupMalFil());
    if (!fil.open(QIODevice::WriteOnly) || fil.write(tekst.toUtf8()) < 0)
        qFatal("cannot write the templates");
}

// Every file new again, and nothing in the target folder.
void BegynnPaNytt(bool merk, const QStringList& filer = Benk().filer)
{
    QDir(Benk().mottaker).removeRecursively();
    QDir().mkpath(Benk().mottaker);
    if (merk) {
        for (const QString& fil : filer)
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
    bench_support::CheckUntimed(
        state, [] { return Innhold(Kopi()) == Innhold(Benk().tre); }, "the copy differs from the tree");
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

// Ends the side's runs with what the run answered, for the failure's message.
void Feilet(benchmark::State& state, const char* hva, const QString& svar)
{
    state.SkipWithError((QString::fromLatin1(hva) + QStringLiteral(": ") + svar).toStdString().c_str());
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
        if (const QString svar = KjorSikra(AlleFiler, true);
            !svar.startsWith(QStringLiteral("Backup fullført.")))
            Feilet(state, "the full backup failed", svar);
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
        if (const QString svar = KjorSikra(BareEndrede, true);
            !svar.startsWith(QStringLiteral("Backup fullført.")))
            Feilet(state, "the changed-only run failed", svar);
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
        if (const QString svar = KjorSikra(BareEndrede, false);
            !svar.startsWith(QStringLiteral("Fant ingen nye eller endrede filer")))
            Feilet(state, "the unchanged run found files", svar);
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
bool HolderTreet(const Tre& tre, const QString& prefiks)
{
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
    QStringList treet;
    for (const QString& fil : tre.filer)
        treet.append(fil.mid(tre.sti.size() + 1));
    treet.sort();
    filer.sort();
    return filer == treet && Kjor("unzip", {"-tq", arkiv});
}

void SjekkArkivet(benchmark::State& state, const Tre& tre, const QString& prefiks)
{
    bench_support::CheckUntimed(
        state, [&] { return HolderTreet(tre, prefiks); }, "the archive does not hold the tree whole");
}

// The processor time of each zip side's timed runs, in seconds: every thread of this process for
// ours in-process, the whole program started and waited for otherwise.
QMap<QString, QList<double>>& Prosessortid()
{
    static QMap<QString, QList<double>> tider;
    return tider;
}

double Brukt(int hvem)
{
    rusage bruk{};
    ::getrusage(hvem, &bruk);
    const auto sekunder = [](const timeval& tid) { return double(tid.tv_sec) + double(tid.tv_usec) / 1e6; };
    return sekunder(bruk.ru_utime) + sekunder(bruk.ru_stime);
}

// The sides of a tree's zip runs.
enum Side { Inne, Program, InfoZip };

// The run's answer; the processor time `hvem` (RUSAGE_SELF or RUSAGE_CHILDREN) took meanwhile
// goes to the side's list.
template <typename Kjoring> auto MedProsessortid(const Tre& tre, Side side, int hvem, Kjoring kjoring)
{
    const double for_ = Brukt(hvem);
    auto svar = kjoring();
    Prosessortid()[tre.navn + QString::number(side)].append(Brukt(hvem) - for_);
    return svar;
}

double Median(QList<double> verdier)
{
    std::sort(verdier.begin(), verdier.end());
    return verdier.isEmpty() ? 0 : verdier.at(verdier.size() / 2);
}

void SkrivProsessortid(const char* hva, const Tre& tre)
{
    const auto median = [&](Side side) {
        return Median(Prosessortid().value(tre.navn + QString::number(side)));
    };
    std::printf("%s processor time (median s): ours in-process %.2f, as a program %.2f, zip -r -5 %.2f\n",
                hva, median(Inne), median(Program), median(InfoZip));
}

void ZipSikra(benchmark::State& state, const Tre& tre, Mal mal)
{
    for (auto _ : state) {
        state.PauseTiming();
        BegynnPaNytt(true, tre.filer);
        state.ResumeTiming();
        if (const QString svar =
                MedProsessortid(tre, Inne, RUSAGE_SELF, [&] { return KjorSikra(mal, true); });
            !svar.startsWith(QStringLiteral("Backup fullført.")))
            Feilet(state, "the zip backup failed", svar);
        // Each file under its full path.
        SjekkArkivet(state, tre, tre.sti.mid(1) + u'/');
    }
}

void ZipInfoZip(benchmark::State& state, const Tre& tre)
{
    for (auto _ : state) {
        state.PauseTiming();
        BegynnPaNytt(true, tre.filer);
        state.ResumeTiming();
        if (!MedProsessortid(tre, InfoZip, RUSAGE_CHILDREN, [&] {
                return Kjor("zip", {"-r", "-5", "-q", Benk().mottaker + "/arkiv.zip", tre.navn});
            }))
            state.SkipWithError("zip failed");
        SjekkArkivet(state, tre, tre.navn + u'/');
    }
}

std::optional<std::pair<double, double>> KjorSomProgram(Mal mal);

void ZipSikraProgram(benchmark::State& state, const Tre& tre, Mal mal)
{
    for (auto _ : state) {
        state.PauseTiming();
        BegynnPaNytt(true, tre.filer);
        state.ResumeTiming();
        if (!MedProsessortid(tre, Program, RUSAGE_CHILDREN, [&] { return KjorSomProgram(mal); }))
            state.SkipWithError("the program's zip backup failed");
        SjekkArkivet(state, tre, tre.sti.mid(1) + u'/');
    }
}

void BM_Zip_Sikra(benchmark::State& state)
{
    ZipSikra(state, Benk().vanlig, Zip);
}

void BM_Zip_SikraProgram(benchmark::State& state)
{
    ZipSikraProgram(state, Benk().vanlig, Zip);
}

void BM_Zip_InfoZip(benchmark::State& state)
{
    ZipInfoZip(state, Benk().vanlig);
}

void BM_ZipSmaa_Sikra(benchmark::State& state)
{
    ZipSikra(state, Benk().smaa, ZipSmaa);
}

void BM_ZipSmaa_SikraProgram(benchmark::State& state)
{
    ZipSikraProgram(state, Benk().smaa, ZipSmaa);
}

void BM_ZipSmaa_InfoZip(benchmark::State& state)
{
    ZipInfoZip(state, Benk().smaa);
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

// The trees under the base: "tre" with the small files, "smaa" with the tiny ones; the full
// and changed-only runs take the one SIKRA_BENCH_FILER picks.
void PekPaTreet(const QString& base)
{
    Benk().base = base;
    Benk().vanlig = {QStringLiteral("tre"), base + "/tre", {}, kSmaFiler, false};
    Benk().smaa = {QStringLiteral("smaa"), base + QStringLiteral("/smaa"), {}, AntallSmaaFiler(), true};
    Benk().tre = SmaFiler() ? Benk().smaa.sti : Benk().vanlig.sti;
    Benk().mottaker = base + "/mottaker";
}

// The program run: in a process of its own, started as Sikra starts, one run of the template
// through the window; prints the peak memory before it (the window shown, the templates read)
// and after it, in kB, and whether the run went through.
int MinneKjoring(int argc, char** argv, const QString& base, Mal mal)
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
    const bool fullfort = KjorSikra(mal, true).startsWith(QStringLiteral("Backup fullført."));
    const long etter = MaksMinneKb();
    std::printf("%ld %ld %d\n", for_, etter, fullfort);
    std::fflush(stdout);
    Benk().vindu.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    return 0;
}

// One run of the template as a program of its own: started, its window shown, the run made and
// the program ended, as a user's run goes. Gives the peaks before and after the run in kB, or
// nothing when the run failed.
std::optional<std::pair<double, double>> KjorSomProgram(Mal mal)
{
    QProcess prosess;
    QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
    miljo.insert(QStringLiteral("SIKRA_BENCH_BASE"), Benk().base);
    prosess.setProcessEnvironment(miljo);
    prosess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--minne"), QString::number(mal)});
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
        const std::optional<std::pair<double, double>> peak = KjorSomProgram(AlleFiler);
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
    // The window's pictures as the built program finds them beside itself.
    platform::SetProgramFolder(QStringLiteral(SIKRA_PROGRAM_DIR));
    if (argc == 3 && qstrcmp(argv[1], "--minne") == 0)
        return MinneKjoring(argc, argv, qEnvironmentVariable("SIKRA_BENCH_BASE"), Mal(std::atoi(argv[2])));
    const QString base = QDir(qEnvironmentVariable("SIKRA_BENCH_DIR", QDir::tempPath()))
                             .filePath(QStringLiteral("sikrabenk-%1").arg(::getpid()));
    EgneMapper(base);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    IngenVisning ingenVisning;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &ingenVisning, "vis");

    PekPaTreet(base);
    for (Tre* tre : {&Benk().vanlig, &Benk().smaa})
        LagTre(*tre);
    Benk().filer = SmaFiler() ? Benk().smaa.filer : Benk().vanlig.filer;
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
        bench_support::RegisterSingleRun("BM_Zip_SikraProgram", BM_Zip_SikraProgram);
    }
    for (int par = 0; par < 5; ++par) {
        if (zip)
            bench_support::RegisterSingleRun("BM_ZipSmaa_InfoZip", BM_ZipSmaa_InfoZip);
        bench_support::RegisterSingleRun("BM_ZipSmaa_Sikra", BM_ZipSmaa_Sikra);
        bench_support::RegisterSingleRun("BM_ZipSmaa_SikraProgram", BM_ZipSmaa_SikraProgram);
    }

    bench_support::RatioReporter rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    std::printf("\n");
    std::fflush(stdout);
    MalMinne();
    const QByteArray full = QStringLiteral("full backup, %1 files:").arg(AntallFiler()).toUtf8();
    rapport.printInProcessRatio(full.constData(), "BM_FullBackup_Sikra", "BM_FullBackup_CpA", "cp -a");
    const QByteArray program =
        QStringLiteral("full backup as a program, %1 files:").arg(AntallFiler()).toUtf8();
    rapport.printRatio(program.constData(), "BM_FullBackup_SikraProgram", "BM_FullBackup_CpA", "cp -a");
    if (rsync) {
        rapport.printInProcessRatio("unchanged run:", "BM_Unchanged_Sikra", "BM_Unchanged_Rsync", "rsync -a");
        rapport.printInProcessRatio("1% changed:", "BM_Changed_Sikra", "BM_Changed_Rsync", "rsync -a");
    } else {
        std::printf("rsync is not installed: the changed-only runs have nothing to compare with.\n");
    }
    if (zip) {
        const QByteArray smaa = QStringLiteral("zip backup, %1 tiny files:").arg(AntallSmaaFiler()).toUtf8();
        rapport.printInProcessRatio(smaa.constData(), "BM_ZipSmaa_Sikra", "BM_ZipSmaa_InfoZip", "zip -r -5");
        rapport.printRatio("  as a program:", "BM_ZipSmaa_SikraProgram", "BM_ZipSmaa_InfoZip", "zip -r -5");
        rapport.printInProcessRatio("zip backup, 20,000 files:", "BM_Zip_Sikra", "BM_Zip_InfoZip",
                                    "zip -r -5");
        rapport.printRatio("  as a program:", "BM_Zip_SikraProgram", "BM_Zip_InfoZip", "zip -r -5");
        SkrivProsessortid("tiny files,", Benk().smaa);
        SkrivProsessortid("20,000 files,", Benk().vanlig);
    } else
        std::printf("Info-ZIP's zip is not installed: the zip backup has nothing to compare with.\n");

    Benk().vindu.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDir(base).removeRecursively();
    benchmark::Shutdown();
    return rapport.exitCode();
}

#include "SikraBench.moc"
