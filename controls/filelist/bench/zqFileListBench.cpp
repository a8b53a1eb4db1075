// How fast the file list shows a folder of 100,000 files, and one of 100,000 long names that
// are not ASCII, beside `ls -l` on the same folder in the same run (its lines and the list's
// rows counted), how soon the first screen of icons follows, and how fast the rows sort
// by each column; the ratio of the fill time to the time of `ls -l`, the sort times and the
// memory the rows take are printed at the end.
// The folder is made under $FILELIST_BENCH_DIR (the temporary folder when unset).

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "platform/testing/BenchCheck.h"
#include "platform/testing/RatioReporter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int FileCount = 100000;

struct Bench {
    QString folder;
    // The same count of files with long names that are not ASCII.
    QString longNames;
    QString emptyFolder;
    zqFileList* list = nullptr;
    // A second list for the sorts, so that the fill and memory figures stay those of an
    // unsorted list.
    zqFileList* sorting = nullptr;
    zqFileList* foldersFirst = nullptr;
};

Bench& Places()
{
    static Bench bench;
    return bench;
}

// Files of a handful of types and sizes, as a large photo or download folder holds them;
// with `longNames` named as a camera folder sorted by hand is.
void MakeFolder(const QString& folder, bool longNames = false)
{
    QDir().mkpath(folder);
    const char* const extensions[] = {"jpg", "png", "txt", "pdf", "mp3"};
    const QString stem = longNames
                             ? QStringLiteral("Sommerferie på Ærøy og i Tromsø med bestemor, grønnsakshagen "
                                              "og kråkeslottet – bilde ")
                             : QStringLiteral("fil_");
    for (int i = 0; i < FileCount; ++i) {
        QFile file(
            QStringLiteral("%1/%2%3.%4").arg(folder, stem).arg(i, 6, 10, QChar(u'0')).arg(extensions[i % 5]));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.resize((i * 7919) % 3000000);
    }
    ::sync();
}

// The list of the folder shown again from nothing: rows, their texts and the painted screen.
void Fill(zqFileList& list, const QString& folder)
{
    list.setPath(Places().emptyFolder);
    list.setPath(folder);
    list.grab();
}

bool FirstScreenHasIcons(const zqFileList& list)
{
    return !list.rows().data(list.rows().index(0, 0), Qt::DecorationRole).isNull();
}

// `ls -l` of the folder into nothing, as fast as it goes; outside the time, a second listing's
// lines are counted: one for each file and the total.
void LsL(benchmark::State& state, const QString& folder)
{
    const QString quoted = QStringLiteral("'") + folder + QStringLiteral("'");
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("sh"),
                              {QStringLiteral("-c"), "ls -l " + quoted + " > /dev/null"}) != 0)
            state.SkipWithError("ls failed");
        if (!bench_support::CheckUntimed(
                state,
                [&] {
                    QProcess ls;
                    ls.start(QStringLiteral("ls"), {QStringLiteral("-l"), folder});
                    return ls.waitForFinished(-1) && ls.readAllStandardOutput().count('\n') == FileCount + 1;
                },
                "ls did not list every file"))
            return;
    }
}

void FileListFill(benchmark::State& state, const QString& folder)
{
    zqFileList& list = *Places().list;
    for (auto _ : state) {
        Fill(list, folder);
        if (list.rows().count() != FileCount)
            state.SkipWithError("the list does not hold every file");
    }
    state.counters["rows"] = list.rows().count();
}

void BM_LsL(benchmark::State& state)
{
    LsL(state, Places().folder);
}

void BM_FileListFill(benchmark::State& state)
{
    FileListFill(state, Places().folder);
}

void BM_LsLLongNames(benchmark::State& state)
{
    LsL(state, Places().longNames);
}

void BM_FileListFillLongNames(benchmark::State& state)
{
    FileListFill(state, Places().longNames);
}

// From the filled list to the first screen painted with its icons.
void BM_FirstScreenIcons(benchmark::State& state)
{
    zqFileList& list = *Places().list;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(list, Places().folder);
        state.ResumeTiming();
        while (!FirstScreenHasIcons(list))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        list.grab();
    }
}

// A sort as a header click sorts, turning the order over at each round so the rows move,
// with the screen painted afterwards.
void SortBy(benchmark::State& state, zqFileList& list, qint16 column)
{
    qint32 direction = 0;
    for (auto _ : state) {
        list.SortColumn2(column, direction);
        list.grab();
        direction = 1 - direction;
    }
}

// The first sort by a column after a listing, from rows that were listed sorted by size.
void SortFirstBy(benchmark::State& state, qint16 column)
{
    zqFileList& list = *Places().sorting;
    for (auto _ : state) {
        state.PauseTiming();
        list.SortColumn2(2, 0);
        Fill(list, Places().folder);
        state.ResumeTiming();
        list.SortColumn2(column, 1);
        list.grab();
    }
}

// The first sort by name makes the collation keys of the names.
void BM_SortByNameFirst(benchmark::State& state)
{
    SortFirstBy(state, 0);
}

// The first sort by the attributes reads the archive marks, which the listing leaves until
// a row is shown.
void BM_SortByAttributesFirst(benchmark::State& state)
{
    SortFirstBy(state, 4);
}

void BM_SortByName(benchmark::State& state)
{
    SortBy(state, *Places().sorting, 0);
}

void BM_SortByType(benchmark::State& state)
{
    SortBy(state, *Places().sorting, 1);
}

void BM_SortBySize(benchmark::State& state)
{
    SortBy(state, *Places().sorting, 2);
}

void BM_SortByDate(benchmark::State& state)
{
    SortBy(state, *Places().sorting, 3);
}

void BM_SortByAttributes(benchmark::State& state)
{
    SortBy(state, *Places().sorting, 4);
}

// Every row marked: the marks move with their rows.
void BM_SortBySizeAllMarked(benchmark::State& state)
{
    zqFileList& list = *Places().sorting;
    list.ListSelectAll();
    SortBy(state, list, 2);
    list.ListSelectClear();
}

// With the subfolders listed, folder rows stay above the file rows.
void BM_SortFoldersFirstBySize(benchmark::State& state)
{
    SortBy(state, *Places().foldersFirst, 2);
}

zqFileList* NewList(bool showFolders)
{
    auto* list = new zqFileList;
    list->setHideColumnHeaders(false);
    list->setShowFolders(showFolders);
    list->resize(800, 600);
    list->show();
    list->setPath(Places().folder);
    return list;
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap the rows of the folder take, per row.
double BytesPerRow()
{
    zqFileList& list = *Places().list;
    list.setPath(Places().emptyFolder);
    malloc_trim(0);
    const size_t before = HeapInUse();
    list.setPath(Places().folder);
    const size_t after = HeapInUse();
    return double(after - before) / std::max(1, list.rows().count());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QString base = qEnvironmentVariable("FILELIST_BENCH_DIR", QDir::tempPath()) +
                         QStringLiteral("/filliste-%1").arg(::getpid());
    Bench& places = Places();
    places.folder = base + QStringLiteral("/filer");
    places.emptyFolder = base + QStringLiteral("/tom");
    QDir().mkpath(places.emptyFolder);
    places.longNames = base + QStringLiteral("/lange navn");
    MakeFolder(places.folder);
    MakeFolder(places.longNames, true);
    std::printf("folder: %s, %d files\n", qPrintable(places.folder), FileCount);

    zqFileList list;
    list.setHideColumnHeaders(false);
    list.resize(800, 600);
    list.show();
    places.list = &list;

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int pair = 0; pair < 7; ++pair) {
        benchmark::RegisterBenchmark("BM_LsL", BM_LsL)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_FileListFill", BM_FileListFill)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (int pair = 0; pair < 7; ++pair) {
        bench_support::RegisterSingleRun("BM_LsLLongNames", BM_LsLLongNames);
        bench_support::RegisterSingleRun("BM_FileListFillLongNames", BM_FileListFillLongNames);
    }
    benchmark::RegisterBenchmark("BM_FirstScreenIcons", BM_FirstScreenIcons)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const std::unique_ptr<zqFileList> sorting(NewList(false));
    const std::unique_ptr<zqFileList> foldersFirst(NewList(true));
    places.sorting = sorting.get();
    places.foldersFirst = foldersFirst.get();
    const std::pair<const char*, void (*)(benchmark::State&)> sorts[] = {
        {"BM_SortByNameFirst", BM_SortByNameFirst},
        {"BM_SortByName", BM_SortByName},
        {"BM_SortByType", BM_SortByType},
        {"BM_SortBySize", BM_SortBySize},
        {"BM_SortByDate", BM_SortByDate},
        {"BM_SortByAttributesFirst", BM_SortByAttributesFirst},
        {"BM_SortByAttributes", BM_SortByAttributes},
        {"BM_SortBySizeAllMarked", BM_SortBySizeAllMarked},
        {"BM_SortFoldersFirstBySize", BM_SortFoldersFirstBySize}};
    for (const auto& [name, sort] : sorts)
        benchmark::RegisterBenchmark(name, sort)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double fill = reporter.median("BM_FileListFill");
    const double ls = reporter.median("BM_LsL");
    std::printf("\nfill of %d files: %.1f ms, ls -l: %.1f ms, ratio %.2f (target at most 2)\n", FileCount,
                fill, ls, ls > 0 ? fill / ls : 0.0);
    reporter.printInProcessRatio("fill, short names:", "BM_FileListFill", "BM_LsL", "ls -l");
    reporter.printInProcessRatio("fill, long names:", "BM_FileListFillLongNames", "BM_LsLLongNames", "ls -l");
    std::printf("first screen of icons after the fill: %.1f ms (target at most 100)\n",
                reporter.median("BM_FirstScreenIcons"));
    std::printf("sorts of %d rows, ms each:", FileCount);
    for (const auto& [name, sort] : sorts)
        std::printf(" %s %.1f", name + 7, reporter.median(QString::fromLatin1(name)));
    std::printf("\n");
    std::printf("memory: %.0f bytes per row\n", BytesPerRow());

    places.list = nullptr;
    places.sorting = nullptr;
    places.foldersFirst = nullptr;
    QDir(base).removeRecursively();
    benchmark::Shutdown();
    return reporter.exitCode();
}
