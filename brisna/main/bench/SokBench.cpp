// How fast Brisna searches and sums folders on a tree of 200,000 files, each beside the tool a
// user would otherwise take, with the ratios printed at the end of one run:
// - a name search ("*.jpg", one file in twenty) beside `find -iname`;
// - a text search (a word in one file in five hundred, in either case) beside `grep -rliF`;
// - the same with a word beyond ASCII, in capitals in the files, beside `grep -rliF` in a
//   UTF-8 locale;
// - the sizes of the tree's ten top folders beside `du -sb` on them.
// Each of ours is the engine with its hits added to a hidden file list, as a search tab
// gets them; the sizes are the walk the folder-size command makes per row. Every
// run checks its result, on both sides, against what the tree was made with (the same paths,
// the same sizes).
// The tree is made under $BRISNA_BENCH_DIR (the temporary folder when unset); the page cache
// is warmed once before the runs.

#include "brisna/core/TellMappeInnhold.h"
#include "brisna/core/Tilstand.h"
#include "brisna/main/Sok.h"

#include "controls/filelist/zqFileList.h"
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
#include <unistd.h>

namespace {

constexpr int AntallFiler = 200000;
const QByteArray Nal = "zebrafink";
// Sought in lower case; the files hold it in capitals.
const QByteArray NorskNal = "blåbærsyltetøy";

struct Oppsett {
    QString tre;
    QStringList toppmapper;
    QSet<QString> jpg;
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

// 200,000 files of 0 to 2 KiB of words, a hundred in each of 2,000 folders three levels deep;
// every twentieth a ".jpg", every five hundredth holding the word sought (every other time in
// capitals, so both sides fold case).
void LagTre(const QString& tre)
{
    QRandomGenerator tilfeldig(23);
    static const char* const ord[] = {"mappe", "fil", "bilde", "og", "i", "til", "sommer", "rapport", "side"};
    QByteArray tekst;
    while (tekst.size() < (1 << 20)) {
        tekst += ord[tilfeldig.bounded(int(std::size(ord)))];
        tekst += tilfeldig.bounded(12) == 0 ? '\n' : ' ';
    }
    Benk().filbytes.fill(0, 10);
    for (int i = 0; i < AntallFiler; ++i) {
        const QString mappe =
            QStringLiteral("%1/d%2/e%3/f%4").arg(tre).arg(i / 20000).arg(i / 2000 % 10).arg(i / 100 % 20);
        if (i % 100 == 0)
            QDir().mkpath(mappe);
        const bool jpg = i % 20 == 0;
        QFile fil(mappe + QStringLiteral("/fil%1.%2").arg(i).arg(jpg ? "jpg" : "txt"));
        if (!fil.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(fil.fileName()));
        const int storrelse = tilfeldig.bounded(2049);
        QByteArray innhold = tekst.mid(tilfeldig.bounded(int(tekst.size()) - storrelse), storrelse);
        if (i % 500 == 7) {
            innhold += ' ' + (i % 1000 == 7 ? Nal : Nal.toUpper()) + ' ' +
                       QString::fromUtf8(NorskNal).toUpper().toUtf8();
            Benk().medNal << fil.fileName();
        }
        fil.write(innhold);
        Benk().filbytes[i / 20000] += innhold.size();
        if (jpg)
            Benk().jpg << fil.fileName();
    }
    for (int d = 0; d < 10; ++d) {
        Benk().toppmapper << QStringLiteral("%1/d%2").arg(tre).arg(d);
        Benk().mappebytes << MappenesEgenStorrelse(Benk().toppmapper.last());
    }
    std::printf("tree: %s, %d files\n", qPrintable(tre), AntallFiler);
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

void BM_Navn_Brisna(benchmark::State& state)
{
    for (auto _ : state) {
        const QSet<QString> funnet = VaartSok(QStringLiteral("*.JPG"), 0);
        if (funnet != Benk().jpg || Benk().liste->GetCount() != Benk().jpg.size())
            state.SkipWithError("the name search found other files than the pictures");
    }
}

void BM_Navn_Find(benchmark::State& state)
{
    for (auto _ : state) {
        const QSet<QString> funnet = Linjer(
            Kjor(QStringLiteral("find"), {Benk().tre, QStringLiteral("-iname"), QStringLiteral("*.jpg")}));
        if (funnet != Benk().jpg)
            state.SkipWithError("find found other files than the pictures");
    }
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
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_Navn_Find", BM_Navn_Find);
        bench_support::RegisterSingleRun("BM_Navn_Brisna", BM_Navn_Brisna);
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
    rapport.printRatio("name search:", "BM_Navn_Brisna", "BM_Navn_Find", "find -iname");
    rapport.printRatio("text search:", "BM_Tekst_Brisna", "BM_Tekst_Grep", "grep -rliF");
    rapport.printRatio("text beyond ASCII:", "BM_NorskTekst_Brisna", "BM_NorskTekst_Grep", "grep -rliF");
    rapport.printRatio("folder sizes:", "BM_Storrelser_Brisna", "BM_Storrelser_Du", "du -sb");
    Benk().liste.reset();
    QDir(base).removeRecursively();
    benchmark::Shutdown();
    return rapport.exitCode();
}
