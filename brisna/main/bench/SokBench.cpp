// How fast Brisna searches and sums folders on a tree of 50,000 files of 0 to 22 KiB (about
// 550 MB) in 2,000 folders three levels deep, with names beyond ASCII and hidden files, each
// beside the tool a user would otherwise take, with the ratios printed at the end of one run:
// - name searches ("*.jpg", one file in six, and "*BLÅBÆR*", one in twelve, written in
//   either case) beside `find -type f -iname` in a UTF-8 locale, timed on the CPUs the bench
//   was given and again on one of them alone;
// - a text search (a word in one file in five hundred, in either case) beside `grep -rliF`;
// - the same with a word beyond ASCII, in capitals in the files, beside `grep -rliF` in a
//   UTF-8 locale;
// - the sizes of the tree's ten top folders beside `du -sb` on them.
// The name searches time the engine alone, its hits gathered; each text search is the engine
// with its hits added to a hidden file list, as a search tab gets them; the sizes are the walk
// the folder-size command makes per row. Ours runs inside this process, the tools as whole
// processes. Every
// run checks its result, on both sides, against what the tree was made with (the same paths,
// the same sizes).
// The tree is made under $BRISNA_BENCH_DIR (the temporary folder when unset); the page cache
// is warmed once before the runs. Run it on two CPUs: taskset -c 0,1 build-dev/bench/brisna_sok_bench

#include "brisna/core/TellMappeInnhold.h"
#include "brisna/core/Tilstand.h"
#include "brisna/main/Sok.h"

#include "controls/filelist/zqFileList.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sched.h>
#include <tuple>
#include <unistd.h>

namespace {

constexpr int AntallFiler = 50000;
constexpr int FilerIMappe = 25;
const QByteArray Nal = "zebrafink";
// Sought in lower case; the files hold it in capitals.
const QByteArray NorskNal = "blåbærsyltetøy";

struct Oppsett {
    QString tre;
    QStringList toppmapper;
    QSet<QString> jpg;
    QSet<QString> blabaer;
    QSet<QString> medNal;
    QList<qint64> filbytes;   // per top folder, the bytes of its files
    QList<qint64> mappebytes; // per top folder, what du counts for its folders themselves
    std::unique_ptr<zqFileList> liste;
};

Oppsett& Benk()
{
    static Oppsett oppsett;
    return oppsett;
}

// The sizes du counts for a folder and the folders below it themselves.
qint64 MappenesEgenStorrelse(const QString& mappe)
{
    qint64 bytes = QFileInfo(mappe).size();
    QDirIterator under(mappe, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (under.hasNext())
        bytes += under.nextFileInfo().size();
    return bytes;
}

// 50,000 files of 0 to 22 KiB of words, 25 in each of 2,000 folders three levels deep, whose
// names carry Norwegian letters; every sixth a ".jpg", every twelfth (another) named for
// blueberries in one of three cases, every fiftieth hidden; every five hundredth holds the word
// sought (every other time in capitals, so both sides fold case).
void LagTre(const QString& tre)
{
    QRandomGenerator tilfeldig(23);
    static const char* const ord[] = {"mappe", "fil", "bilde", "og", "i", "til", "sommer", "rapport", "side"};
    static const char* const blabaer[] = {"blåbærsyltetøy", "BLÅBÆR", "Blåbærtur"};
    QByteArray tekst;
    while (tekst.size() < (1 << 20)) {
        tekst += ord[tilfeldig.bounded(int(std::size(ord)))];
        tekst += tilfeldig.bounded(12) == 0 ? '\n' : ' ';
    }
    Benk().filbytes.fill(0, 10);
    for (int i = 0; i < AntallFiler; ++i) {
        const int m = i / FilerIMappe;
        const QString mappe =
            QStringLiteral("%1/d%2/målt%3/før%4").arg(tre).arg(m / 200).arg(m / 20 % 10).arg(m % 20);
        if (i % FilerIMappe == 0)
            QDir().mkpath(mappe);
        const bool jpg = i % 6 == 0;
        const bool bar = i % 12 == 11;
        const QString navn = QStringLiteral("%1%2_%3.%4")
                                 .arg(i % 50 == 25 ? "." : "")
                                 .arg(bar ? QString::fromUtf8(blabaer[i / 12 % 3]) : QStringLiteral("søknad"))
                                 .arg(i)
                                 .arg(jpg ? "jpg" : "txt");
        QFile fil(mappe + u'/' + navn);
        if (!fil.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(fil.fileName()));
        const int storrelse = tilfeldig.bounded(22 * 1024 + 1);
        QByteArray innhold;
        while (innhold.size() < storrelse)
            innhold += tekst.mid(tilfeldig.bounded(int(tekst.size()) - 4096), 4096);
        innhold.truncate(storrelse);
        if (i % 500 == 7) {
            innhold += ' ' + (i % 1000 == 7 ? Nal : Nal.toUpper()) + ' ' +
                       QString::fromUtf8(NorskNal).toUpper().toUtf8();
            Benk().medNal << fil.fileName();
        }
        fil.write(innhold);
        Benk().filbytes[m / 200] += innhold.size();
        if (jpg)
            Benk().jpg << fil.fileName();
        if (bar)
            Benk().blabaer << fil.fileName();
    }
    for (int d = 0; d < 10; ++d) {
        Benk().toppmapper << QStringLiteral("%1/d%2").arg(tre).arg(d);
        Benk().mappebytes << MappenesEgenStorrelse(Benk().toppmapper.last());
    }
    qint64 bytes = 0;
    for (const qint64 b : std::as_const(Benk().filbytes))
        bytes += b;
    std::printf("tree: %s, %d files, %.0f MB; %lld named *.jpg, %lld *blåbær*\n", qPrintable(tre),
                AntallFiler, double(bytes) / 1e6, qlonglong(Benk().jpg.size()),
                qlonglong(Benk().blabaer.size()));
}

QByteArray Kjor(const QString& program, const QStringList& argumenter)
{
    QProcess prosess;
    prosess.start(program, argumenter);
    prosess.waitForFinished(-1);
    return prosess.readAllStandardOutput();
}

QSet<QString> Linjer(const QByteArray& utskrift)
{
    QSet<QString> linjer;
    for (const QByteArray& linje : utskrift.split('\n'))
        if (!linje.isEmpty())
            linjer << QString::fromUtf8(linje);
    return linjer;
}

// Our search with the hits handed to a hidden file list as the search tab hands them: a
// folder's files together, their texts made when shown.
QSet<QString> VaartSok(const QString& filter, int kriterier, const QByteArray& tekst = Nal)
{
    brisna::Sokekriterier k;
    k.Kriterier = kriterier;
    k.Soketype = 1;
    k.Tekst = tekst;
    zqFileList& liste = *Benk().liste;
    liste.Clear();
    QSet<QString> funnet;
    std::vector<zqFileList::FoundFile> filer;
    const auto legg = [&] {
        liste.AddItems(qsizetype(filer.size()), [&](qsizetype i) { return filer[size_t(i)]; });
        filer.clear();
    };
    brisna::Sok sok(
        filter.isEmpty() ? QStringList() : QStringList{filter}, true, k,
        [&](const brisna::SeekFilInfo& info) {
            filer.push_back(
                {info.Sti, QStringLiteral("JPG"), info.Storrelse, info.Dato, info.Attributter, 2});
            funnet << info.Sti;
        },
        [&](qint32) { legg(); });
    sok.SeekFindFiles(Benk().tre, false);
    legg();
    return funnet;
}

// The engine's own name search: its hits gathered, nothing more.
QSet<QString> VaartNavnesok(const QString& filter)
{
    brisna::Sokekriterier k;
    k.Soketype = 1;
    QStringList funnet;
    brisna::Sok sok({filter}, true, k, [&](const brisna::SeekFilInfo& info) { funnet << info.Sti; });
    sok.SeekFindFiles(Benk().tre, false);
    return QSet<QString>(funnet.cbegin(), funnet.cend());
}

// The process on the first of the CPUs it may use alone while the object lives: its threads
// and programs started meanwhile inherit that.
class EnProsessor {
public:
    EnProsessor()
    {
        ::sched_getaffinity(0, sizeof for_, &for_);
        cpu_set_t en;
        CPU_ZERO(&en);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &for_)) {
                CPU_SET(cpu, &en);
                break;
            }
        ::sched_setaffinity(0, sizeof en, &en);
    }
    ~EnProsessor() { ::sched_setaffinity(0, sizeof for_, &for_); }
    EnProsessor(const EnProsessor&) = delete;
    EnProsessor& operator=(const EnProsessor&) = delete;

private:
    cpu_set_t for_;
};

int Prosessorer()
{
    cpu_set_t mengde;
    return ::sched_getaffinity(0, sizeof mengde, &mengde) == 0 ? CPU_COUNT(&mengde) : 1;
}

void NavnBrisna(benchmark::State& state, const QString& filter, const QSet<QString>& ventet)
{
    for (auto _ : state) {
        const QSet<QString> funnet = VaartNavnesok(filter);
        if (!bench_support::CheckUntimed(
                state, [&] { return funnet == ventet; },
                "the name search found other files than the tree has by that name"))
            return;
    }
}

void NavnFind(benchmark::State& state, const QString& filter, const QSet<QString>& ventet)
{
    for (auto _ : state) {
        const QByteArray utskrift =
            Kjor(QStringLiteral("env"),
                 {QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("find"), Benk().tre,
                  QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-iname"), filter});
        if (!bench_support::CheckUntimed(
                state, [&] { return Linjer(utskrift) == ventet; },
                "find found other files than the tree has by that name"))
            return;
    }
}

const QString Jpg = QStringLiteral("*.jpg");
const QString Blabaer = QStringLiteral("*BLÅBÆR*");

void BM_Navn_Brisna(benchmark::State& state)
{
    NavnBrisna(state, Jpg, Benk().jpg);
}

void BM_Navn_Find(benchmark::State& state)
{
    NavnFind(state, Jpg, Benk().jpg);
}

void BM_Blabaer_Brisna(benchmark::State& state)
{
    NavnBrisna(state, Blabaer, Benk().blabaer);
}

void BM_Blabaer_Find(benchmark::State& state)
{
    NavnFind(state, Blabaer, Benk().blabaer);
}

// A search with the process held to one CPU.
template <void (*Sok)(benchmark::State&)> void PaEnProsessor(benchmark::State& state)
{
    const EnProsessor en;
    Sok(state);
}

void BM_Tekst_Brisna(benchmark::State& state)
{
    for (auto _ : state) {
        if (VaartSok(QString(), 4) != Benk().medNal)
            state.SkipWithError("the text search found other files than those holding the word");
    }
}

void BM_Tekst_Grep(benchmark::State& state)
{
    for (auto _ : state) {
        const QSet<QString> funnet = Linjer(
            Kjor(QStringLiteral("grep"), {QStringLiteral("-rliF"), QString::fromUtf8(Nal), Benk().tre}));
        if (funnet != Benk().medNal)
            state.SkipWithError("grep found other files than those holding the word");
    }
}

void BM_NorskTekst_Brisna(benchmark::State& state)
{
    for (auto _ : state) {
        if (VaartSok(QString(), 4, NorskNal) != Benk().medNal)
            state.SkipWithError("the text search found other files than those holding the word");
    }
}

void BM_NorskTekst_Grep(benchmark::State& state)
{
    for (auto _ : state) {
        const QSet<QString> funnet = Linjer(
            Kjor(QStringLiteral("env"), {QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("grep"),
                                         QStringLiteral("-rliF"), QString::fromUtf8(NorskNal), Benk().tre}));
        if (funnet != Benk().medNal)
            state.SkipWithError("grep found other files than those holding the word");
    }
}

QList<qint64> VaareStorrelser()
{
    QList<qint64> storrelser;
    for (const QString& mappe : std::as_const(Benk().toppmapper)) {
        brisna::MappeTotaler totaler;
        brisna::TellMappeInnhold(mappe + u'/', totaler);
        storrelser << totaler.Storrelse;
    }
    return storrelser;
}

void BM_Storrelser_Brisna(benchmark::State& state)
{
    for (auto _ : state) {
        if (VaareStorrelser() != Benk().filbytes)
            state.SkipWithError("the folder sizes are not the bytes of their files");
    }
}

// du counts each folder's own size beside its files; without them its figures are ours.
void BM_Storrelser_Du(benchmark::State& state)
{
    for (auto _ : state) {
        QList<qint64> storrelser;
        for (const QByteArray& linje :
             Kjor(QStringLiteral("du"), QStringList{QStringLiteral("-sb")} + Benk().toppmapper).split('\n'))
            if (!linje.isEmpty())
                storrelser << linje.split('\t').first().toLongLong() -
                                  Benk().mappebytes.at(storrelser.size());
        if (storrelser != Benk().filbytes)
            state.SkipWithError("du's sizes are not the bytes of the files");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString base = QDir(qEnvironmentVariable("BRISNA_BENCH_DIR", QDir::tempPath()))
                             .filePath(QStringLiteral("soksbenk-%1").arg(::getpid()));
    Benk().tre = base + QStringLiteral("/tre");
    LagTre(Benk().tre);
    Benk().liste = std::make_unique<zqFileList>();
    Kjor(QStringLiteral("du"), {QStringLiteral("-s"), Benk().tre});
    Kjor(QStringLiteral("grep"), {QStringLiteral("-rliF"), QStringLiteral("x"), Benk().tre});

    // The two sides of each pair take turns, so a busy moment of the machine falls on both.
    for (int par = 0; par < 7; ++par) {
        bench_support::RegisterSingleRun("BM_Navn_Find", BM_Navn_Find);
        bench_support::RegisterSingleRun("BM_Navn_Brisna", BM_Navn_Brisna);
        bench_support::RegisterSingleRun("BM_Blabaer_Find", BM_Blabaer_Find);
        bench_support::RegisterSingleRun("BM_Blabaer_Brisna", BM_Blabaer_Brisna);
        bench_support::RegisterSingleRun("BM_Navn1_Find", PaEnProsessor<BM_Navn_Find>);
        bench_support::RegisterSingleRun("BM_Navn1_Brisna", PaEnProsessor<BM_Navn_Brisna>);
        bench_support::RegisterSingleRun("BM_Blabaer1_Find", PaEnProsessor<BM_Blabaer_Find>);
        bench_support::RegisterSingleRun("BM_Blabaer1_Brisna", PaEnProsessor<BM_Blabaer_Brisna>);
    }
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_Tekst_Grep", BM_Tekst_Grep);
        bench_support::RegisterSingleRun("BM_Tekst_Brisna", BM_Tekst_Brisna);
    }
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_NorskTekst_Grep", BM_NorskTekst_Grep);
        bench_support::RegisterSingleRun("BM_NorskTekst_Brisna", BM_NorskTekst_Brisna);
    }
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_Storrelser_Du", BM_Storrelser_Du);
        bench_support::RegisterSingleRun("BM_Storrelser_Brisna", BM_Storrelser_Brisna);
    }
    bench_support::RatioReporter rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    std::printf("\n");
    const QByteArray cpuer = QStringLiteral("%1 CPUs").arg(Prosessorer()).toUtf8();
    for (const auto& [hva, brisna, find] :
         {std::tuple{"*.jpg", "BM_Navn", "BM_Navn1"}, std::tuple{"*BLÅBÆR*", "BM_Blabaer", "BM_Blabaer1"}}) {
        const QByteArray linje =
            QStringLiteral("name search %1, %2:").arg(QString::fromUtf8(hva), cpuer).toUtf8();
        rapport.printInProcessRatio(linje.constData(), brisna + QStringLiteral("_Brisna"),
                                    brisna + QStringLiteral("_Find"), "find -type f -iname");
        const QByteArray en = QStringLiteral("name search %1, 1 CPU:").arg(QString::fromUtf8(hva)).toUtf8();
        rapport.printInProcessRatio(en.constData(), find + QStringLiteral("_Brisna"),
                                    find + QStringLiteral("_Find"), "find -type f -iname");
    }
    rapport.printInProcessRatio("text search:", "BM_Tekst_Brisna", "BM_Tekst_Grep", "grep -rliF");
    rapport.printInProcessRatio("text beyond ASCII:", "BM_NorskTekst_Brisna", "BM_NorskTekst_Grep",
                                "grep -rliF");
    rapport.printInProcessRatio("folder sizes:", "BM_Storrelser_Brisna", "BM_Storrelser_Du", "du -sb");
    Benk().liste.reset();
    QDir(base).removeRecursively();
    benchmark::Shutdown();
    return rapport.exitCode();
}
