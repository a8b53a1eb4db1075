// How fast Ulvar lists an archive of 20,000 members (the list run that fills its member text)
// beside `unzip -l`, and extracts it into an empty folder beside `unzip -q -o`, with the ratios
// printed at the end of one run. The list run and the extraction are timed inside this process;
// the opening of the archive is also timed as a program of its own (started with the archive,
// as Ulvar starts, its window shown with every member listed, and ended), as the user waits for
// it. The archive is made under $ULVAR_BENCH_DIR (the temporary folder when unset). Run it on
// two CPUs: taskset -c 0,1 build-dev/bench/ulvar_bench

#include "ulvar/frmUlvar.h"
#include "ulvar/mod1.h"
#include "ulvar/modUlvar.h"

#include "platform/system/SingleInstance.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/RatioReporter.h"
#include "platform/testing/ZipFixtures.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kMedlemmer = 20000;

QString& Base()
{
    static QString base;
    return base;
}

QString Arkiv()
{
    return Base() + "/arkiv.zip";
}

QString Mappe()
{
    return Base() + "/ut";
}

// The members as plain files, for comparing what each side extracted.
QString Kilde()
{
    return Base() + "/kilde";
}

void SkrivKilde(const QString& navn, const QByteArray& innhold)
{
    const QString sti = Kilde() + u'/' + navn;
    QDir().mkpath(QFileInfo(sti).path());
    QFile fil(sti);
    if (!fil.open(QIODevice::WriteOnly) || fil.write(innhold) != innhold.size())
        qFatal("cannot write %s", qPrintable(sti));
}

// 20,000 members of 256 bytes to 8 KiB in 200 folders two levels deep, with the folders'
// own records; one member in twenty holds random bytes (packed data such as photos), the
// rest text of made-up words.
void LagArkiv()
{
    QRandomGenerator tilfeldig(20);
    static const char* const ord[] = {"arkiv", "mappe",   "fil",  "bilde",  "dokument",
                                      "og",    "i",       "til",  "sommer", "vinter",
                                      "2018",  "rapport", "side", "tabell", "kopi"};
    QByteArray tekst;
    while (tekst.size() < (1 << 20)) {
        tekst += ord[tilfeldig.bounded(int(std::size(ord)))];
        tekst += tilfeldig.bounded(12) == 0 ? '\n' : ' ';
    }
    QByteArray stoy(8 << 10, Qt::Uninitialized);
    QList<zip_fixtures::Member> medlemmer;
    for (int m = 0; m < 20; ++m) {
        medlemmer.append(zip_fixtures::Folder(QStringLiteral("mappe%1/").arg(m).toUtf8()));
        for (int u = 0; u < 10; ++u) {
            const QString mappe = QStringLiteral("mappe%1/under%2").arg(m).arg(u);
            medlemmer.append(zip_fixtures::Folder((mappe + u'/').toUtf8()));
            // The archive's folder records make folders that no member fills: the tree the
            // extraction is compared with has them too.
            QDir().mkpath(Kilde() + u'/' + mappe);
        }
    }
    qint64 totalt = 0;
    for (int i = 0; i < kMedlemmer; ++i) {
        const int storrelse = 256 + tilfeldig.bounded((8 << 10) - 256);
        QByteArray innhold;
        if (i % 20 == 0) {
            tilfeldig.fillRange(reinterpret_cast<quint32*>(stoy.data()), stoy.size() / 4);
            innhold = stoy.left(storrelse);
        } else {
            innhold = tekst.mid(tilfeldig.bounded(int(tekst.size()) - storrelse), storrelse);
        }
        const QString navn = QStringLiteral("mappe%1/under%2/fil%3.%4")
                                 .arg(i % 20)
                                 .arg(i % 10)
                                 .arg(i)
                                 .arg(i % 20 == 0 ? "jpg" : "txt");
        medlemmer.append(zip_fixtures::File(navn.toUtf8(), innhold));
        SkrivKilde(navn, innhold);
        totalt += storrelse;
    }
    if (!zip_fixtures::WriteZip(Arkiv(), medlemmer))
        qFatal("cannot write %s", qPrintable(Arkiv()));
    std::printf("archive: %s, %d members, %.1f MB unpacked\n", qPrintable(Arkiv()), kMedlemmer,
                double(totalt) / 1e6);
    ::sync();
}

void TomMappe(benchmark::State& state)
{
    state.PauseTiming();
    filejob_tests::RemoveTree(Mappe());
    ::sync();
    state.ResumeTiming();
}

bool KjorVerktoy(const QString& verktoy, const QStringList& argumenter, QByteArray* utskrift = nullptr)
{
    QProcess prosess;
    if (!utskrift)
        prosess.setStandardOutputFile(QProcess::nullDevice());
    prosess.start(verktoy, argumenter);
    const bool ferdig = prosess.waitForFinished(-1);
    if (utskrift)
        *utskrift = prosess.readAllStandardOutput();
    return ferdig && prosess.exitStatus() == QProcess::NormalExit && prosess.exitCode() == 0;
}

// The extracted tree holds every member with its content, and nothing else; false (the run
// marked failed) when it does not.
bool KontrollerUtpakking(benchmark::State& state)
{
    state.PauseTiming();
    QByteArray forskjell;
    const bool lik = KjorVerktoy(QStringLiteral("diff"), {"-r", "-q", Kilde(), Mappe()}, &forskjell);
    if (!lik)
        std::fprintf(stderr, "%s\n", forskjell.left(600).constData());
    state.ResumeTiming();
    if (!lik)
        state.SkipWithError("the extraction differs from the members");
    return lik;
}

// The first question the program asked, for the failure's message.
std::string ForsteSporsmal(platform::ScopedDialogAnswerer& svar)
{
    const platform::DialogQuestion sporsmal = svar->questions().value(0);
    return (QStringLiteral("the extraction asked: ") + sporsmal.title + QStringLiteral(": ") + sporsmal.text)
        .toStdString();
}

void BM_List_KjorUnzip(benchmark::State& state)
{
    platform::ScopedDialogAnswerer svar;
    for (auto _ : state) {
        ulvar::ForberedListing(Arkiv());
        ulvar::KjorUnzip();
        state.PauseTiming();
        const bool hel =
            svar->questions().isEmpty() && ulvar::Unzip().UnzipInnhold.count(u'\n') == kMedlemmer + 220;
        state.ResumeTiming();
        if (!hel) {
            state.SkipWithError("the listing is not whole");
            break;
        }
    }
}

// unzip -l writes three lines above the members and two below them.
void BM_List_InfoZip(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray liste;
        if (!KjorVerktoy(QStringLiteral("unzip"), {"-l", Arkiv()}, &liste) ||
            liste.count('\n') != kMedlemmer + 220 + 5)
            state.SkipWithError("unzip -l did not list every member");
    }
}

// The program run: started as Ulvar starts, with the archive on its command line; ends with 0
// once its list shows every member, 1 when it did not within a minute.
int ApneSomProgram(int argc, char** argv, const QString& arkiv)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::InstallNorwegianTranslations();
    platform::InstallFontSubstitutes();
    QApplication::setApplicationName(ulvar::Tittel);
    const platform::SingleInstance instans(ulvar::Tittel);
    ulvar::frmUlvar vindu(arkiv, instans.isFirst());
    vindu.show();
    QElapsedTimer ventet;
    ventet.start();
    while (vindu.lvw1()->topLevelItemCount() < kMedlemmer && ventet.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return vindu.lvw1()->topLevelItemCount() >= kMedlemmer ? 0 : 1;
}

// The archive opened by a program of its own, from its start to its end, with settings of its
// own each run.
void BM_Apne_Program(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir hjem;
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        miljo.insert(QStringLiteral("XDG_CONFIG_HOME"), hjem.filePath(QStringLiteral("config")));
        miljo.insert(QStringLiteral("XDG_DATA_HOME"), hjem.filePath(QStringLiteral("data")));
        QProcess program;
        program.setProcessEnvironment(miljo);
        program.setStandardOutputFile(QProcess::nullDevice());
        state.ResumeTiming();
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--program"), Arkiv()});
        const bool listet = program.waitForFinished(-1) && program.exitStatus() == QProcess::NormalExit &&
                            program.exitCode() == 0;
        if (!listet) {
            state.SkipWithError("the program did not list every member");
            break;
        }
    }
}

void BM_Extract_KjorUnzip(benchmark::State& state)
{
    platform::ScopedDialogAnswerer svar;
    for (auto _ : state) {
        TomMappe(state);
        ulvar::ForberedMappeUtpakking(Arkiv(), Mappe() + u'/', {}, false, false, true);
        ulvar::KjorUnzip();
        if (!svar->questions().isEmpty()) {
            state.SkipWithError(ForsteSporsmal(svar).c_str());
            break;
        }
        if (!KontrollerUtpakking(state))
            break;
    }
}

void BM_Extract_InfoZip(benchmark::State& state)
{
    for (auto _ : state) {
        TomMappe(state);
        if (!KjorVerktoy(QStringLiteral("unzip"), {"-q", "-o", Arkiv(), "-d", Mappe()})) {
            state.SkipWithError("unzip -q -o failed");
            break;
        }
        if (!KontrollerUtpakking(state))
            break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--program") == 0)
        return ApneSomProgram(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        std::printf("Info-ZIP's unzip is not installed: nothing to compare with.\n");
        return 0;
    }
    Base() = QDir(qEnvironmentVariable("ULVAR_BENCH_DIR", QDir::tempPath()))
                 .filePath(QStringLiteral("ulvarbenk-%1").arg(::getpid()));
    QDir().mkpath(Base());
    LagArkiv();

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 7; ++par) {
        bench_support::RegisterSingleRun("BM_List_InfoZip", BM_List_InfoZip);
        bench_support::RegisterSingleRun("BM_List_KjorUnzip", BM_List_KjorUnzip);
        bench_support::RegisterSingleRun("BM_Apne_Program", BM_Apne_Program);
    }
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_Extract_InfoZip", BM_Extract_InfoZip);
        bench_support::RegisterSingleRun("BM_Extract_KjorUnzip", BM_Extract_KjorUnzip);
    }

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("list, 20,000 members:", "BM_List_KjorUnzip", "BM_List_InfoZip", "unzip -l");
    reporter.printRatio("open as a program:", "BM_Apne_Program", "BM_List_InfoZip", "unzip -l");
    reporter.printInProcessRatio("extract, 20,000 members:", "BM_Extract_KjorUnzip", "BM_Extract_InfoZip",
                                 "unzip -q -o");

    filejob_tests::RemoveTree(Base());
    benchmark::Shutdown();
    return reporter.exitCode();
}
